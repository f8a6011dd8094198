/*
 * Packs INTCHAR ids, and steps or deletes a vector of robots owned by the caller.
 */
#include "framework/robots/QC_BASE.h"

namespace QEL {

INTCHAR::operator int() const {
  // Byte 0 is lowest, so 'n','o','i','d' gives 0x64696F6E. The top byte is widened to unsigned
  // before its shift.
  const unsigned value = static_cast<unsigned char>(_c[0]) | (static_cast<unsigned char>(_c[1]) << 8) |
                         (static_cast<unsigned char>(_c[2]) << 16) |
                         (static_cast<unsigned>(static_cast<unsigned char>(_c[3])) << 24);
  return static_cast<int>(value);
}

void QC_BASE::fUpdateAll(std::vector<QC_BASE*>& robots) {
  for (size_t i = 0; i < robots.size();) {
    if (robots[i]->fUpdate() == FINISHED) {
      delete robots[i];
      robots.erase(robots.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void QC_BASE::fDeleteAll(std::vector<QC_BASE*>& robots) {
  for (QC_BASE* robot : robots) delete robot;
  robots.clear();
}

}  // namespace QEL
