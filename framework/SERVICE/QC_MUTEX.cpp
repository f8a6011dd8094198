/*
 * Counts holds and waits around a recursive mutex, for fIsLock.
 */
#include "framework/SERVICE/QC_MUTEX.h"

namespace QEL {

void QC_MUTEX::fLock() {
  ++_iUsers;
  if (!_mSection.try_lock()) _mSection.lock();
}

void QC_MUTEX::fUnlock() {
  _mSection.unlock();
  --_iUsers;
}

}  // namespace QEL
