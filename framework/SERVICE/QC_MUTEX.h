// The engine's lock: recursive (the holding thread may take it again and must release it as often).
// fIsLock tells whether any thread holds or waits for it. Any thread may call it.
#pragma once

#include <atomic>
#include <mutex>

namespace QEL {

class QC_MUTEX {
 public:
  // Tries to enter without blocking; when that fails, blocks until the lock is free.
  void fLock();
  void fUnlock();
  // True while any thread holds or waits for the lock.
  bool fIsLock() const { return _iUsers.load() > 0; }

 private:
  std::recursive_mutex _mSection;
  std::atomic<int> _iUsers{0};  // holds and waits in progress
};

}  // namespace QEL
