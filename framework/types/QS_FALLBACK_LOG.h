// Counts the requests that were answered with a fallback (a default picture, the missing-text
// marker, silence) and keeps the first few names asked for, so checks of a whole run can tell
// what content was missing. A plain value owned by the class that hands the fallback out; the
// same thread as its owner. An empty name is kept as it is; names past the first few only count.
#pragma once

#include <string>
#include <vector>

namespace QEL {

struct QS_FALLBACK_LOG {
  // How many names are kept.
  static constexpr size_t KEPT_NAMES = 8;

  int _iCount = 0;
  std::vector<std::string> _vNames;  // the first KEPT_NAMES names, in request order
  std::string _sLastName;            // the latest name noted

  void fNote(const std::string& name);
};

}  // namespace QEL
