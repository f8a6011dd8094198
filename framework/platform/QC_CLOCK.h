// Millisecond clock and whole-millisecond sleep of the engine.
// The real clock reads the platform's millisecond counter (an unsigned 32-bit value that wraps);
// tests install a QC_FAKE_CLOCK, whose time moves only when the test or a sleep moves it.
// The installed clock is not owned; it must outlive every reader. Main thread only, except
// fSleep, which any thread may call on the real clock.
#pragma once

#include <cstdint>

namespace QEL {
namespace PLATFORM {

class QC_CLOCK {
 public:
  virtual ~QC_CLOCK() = default;
  // Milliseconds since an arbitrary start, wrapping at 2^32.
  virtual uint32_t fTicks() = 0;
  // Sleeps the given whole milliseconds (0 yields at most).
  virtual void fSleep(uint32_t ms) = 0;
};

// Clock of the platform, used unless another is installed.
QC_CLOCK& fGetSystemClock();

// The clock in use; null restores the system clock. Returns the previous one.
QC_CLOCK* fSetClock(QC_CLOCK* clock);
QC_CLOCK& fGetClock();

// Test clock: time advances only through fAdvance and fSleep. Counts the sleeps it was asked for.
class QC_FAKE_CLOCK : public QC_CLOCK {
 public:
  explicit QC_FAKE_CLOCK(uint32_t start = 0) : _ulNow(start) {}
  uint32_t fTicks() override { return _ulNow; }
  void fSleep(uint32_t ms) override {
    _ulNow += ms;
    _ulSleptMs += ms;
    ++_iSleeps;
  }
  void fAdvance(uint32_t ms) { _ulNow += ms; }
  void fSetNow(uint32_t ms) { _ulNow = ms; }

  uint32_t _ulNow;
  uint64_t _ulSleptMs = 0;  // total of all sleeps
  int _iSleeps = 0;         // number of sleep calls, including 0 ms sleeps
};

}  // namespace PLATFORM
}  // namespace QEL
