// Clock and sleep of the engine: a millisecond counter with whole-millisecond sleeps (what timers
// and frame deltas read) and a microsecond counter with microsecond sleeps (what the loop paces
// itself with, so it never has to spin through the last fraction of a millisecond).
// The real clock reads the platform's counters (the millisecond one is an unsigned 32-bit value
// that wraps); tests install a QC_FAKE_CLOCK, whose time moves only when the test or a sleep moves it.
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
  // Microseconds since an arbitrary start (64-bit, never wraps in practice).
  virtual uint64_t fMicros() = 0;
  // Sleeps at least the given microseconds (0 returns at once).
  virtual void fSleepMicros(uint64_t us) = 0;
};

// Clock of the platform, used unless another is installed.
QC_CLOCK& fGetSystemClock();

// The clock in use; null restores the system clock. Returns the previous one.
QC_CLOCK* fSetClock(QC_CLOCK* clock);
QC_CLOCK& fGetClock();

// Test clock: time advances only through fAdvance, fAdvanceMicros and the sleeps, which move both
// counters together; fSetNow moves only the millisecond counter (to test its wrap). Counts the
// sleeps it was asked for.
class QC_FAKE_CLOCK : public QC_CLOCK {
 public:
  explicit QC_FAKE_CLOCK(uint32_t start = 0) : _ulNow(start), _ulMicros(static_cast<uint64_t>(start) * 1000u) {}
  uint32_t fTicks() override { return _ulNow; }
  void fSleep(uint32_t ms) override { fSleepMicros(static_cast<uint64_t>(ms) * 1000u); }
  uint64_t fMicros() override { return _ulMicros; }
  void fSleepMicros(uint64_t us) override {
    fAdvanceMicros(us);
    _ulSleptMicros += us;
    ++_iSleeps;
  }
  void fAdvance(uint32_t ms) { fAdvanceMicros(static_cast<uint64_t>(ms) * 1000u); }
  void fAdvanceMicros(uint64_t us) {
    const uint64_t fraction = _ulFraction + us;
    _ulNow += static_cast<uint32_t>(fraction / 1000u);  // wraps like the real counter
    _ulFraction = fraction % 1000u;
    _ulMicros += us;
  }
  void fSetNow(uint32_t ms) {
    _ulNow = ms;
    _ulFraction = 0;
  }
  // Total of all sleeps in whole milliseconds.
  uint64_t fSleptMs() const { return _ulSleptMicros / 1000u; }

  uint32_t _ulNow;               // the millisecond counter
  uint64_t _ulMicros;            // the microsecond counter
  uint64_t _ulFraction = 0;      // microseconds past _ulNow, below 1000
  uint64_t _ulSleptMicros = 0;   // total of all sleeps
  int _iSleeps = 0;              // number of sleep calls, including 0 sleeps
};

}  // namespace PLATFORM
}  // namespace QEL
