/*
 * Every note counts and sets the latest name; only eight are listed.
 */
#include "framework/types/QS_FALLBACK_LOG.h"

namespace QEL {

void QS_FALLBACK_LOG::fNote(const std::string& name) {
  ++_iCount;
  _sLastName = name;
  if (_vNames.size() < KEPT_NAMES) _vNames.push_back(name);
}

}  // namespace QEL
