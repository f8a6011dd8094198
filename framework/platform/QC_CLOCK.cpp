/*
 * Provides the platform clock, built on SDL ticks and delays plus the steady clock, and lets one
 * other clock be installed in its place. fGetClock returns the installed clock when there is one,
 * else the system clock.
 */
#include "framework/platform/QC_CLOCK.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace QEL {
namespace PLATFORM {

namespace {
class QC_SDL_CLOCK : public QC_CLOCK {
 public:
  uint32_t fTicks() override { return SDL_GetTicks(); }
  void fSleep(uint32_t ms) override { SDL_Delay(ms); }
  uint64_t fMicros() override {
    // The steady clock never runs backwards, even when the wall time is changed.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
  void fSleepMicros(uint64_t us) override {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
};

// Null means the system clock is in use.
QC_CLOCK* installedClock = nullptr;
}  // namespace

QC_CLOCK& fGetSystemClock() {
  // Built on first use and kept for the rest of the process.
  static QC_SDL_CLOCK clock;
  return clock;
}

QC_CLOCK* fSetClock(QC_CLOCK* clock) {
  QC_CLOCK* previous = installedClock;
  installedClock = clock;
  return previous;
}

QC_CLOCK& fGetClock() { return installedClock ? *installedClock : fGetSystemClock(); }

}  // namespace PLATFORM
}  // namespace QEL
