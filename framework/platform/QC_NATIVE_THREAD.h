// A platform thread started at once with the highest priority the process may ask for (the raise is
// skipped quietly where the system refuses it). Records the body's exit code when the body returns,
// and can end the thread by force (cancellation at its next sleep or wait). The handle is owned by
// the creator; it is never freed by the engine, as threads live until the process ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace QEL {
namespace PLATFORM {

class QC_NATIVE_THREAD {
 public:
  // The value fExitCode reports while the thread still runs.
  static constexpr unsigned long kStillActive = 259;

  // Starts body(data) on a new thread; null when the thread cannot be created.
  static QC_NATIVE_THREAD* fStart(std::function<unsigned long()> body);

  // The thread's id (the same value the thread itself sees in fCurrentId).
  unsigned long fId() const { return _ulId.load(); }
  // kStillActive while running, the body's result once it returned, or the forced code after fKill.
  unsigned long fExitCode() const { return _ulExitCode.load(); }
  bool fIsRunning() const { return _bRunning.load(); }
  // Ends the thread by force with the given exit code; false when the system refuses.
  bool fKill(unsigned long exitCode);
  // The id of the calling thread, in the same numbering as fId.
  static unsigned long fCurrentId();

 private:
  QC_NATIVE_THREAD() = default;
  static void* sEntry(void* self);

  std::function<unsigned long()> _fBody;
  std::atomic<unsigned long> _ulId{0};
  std::atomic<unsigned long> _ulExitCode{kStillActive};
  std::atomic<bool> _bRunning{false};
  unsigned long _hThread = 0;  // pthread handle
};

}  // namespace PLATFORM
}  // namespace QEL
