#include "framework/platform/QC_CLOCK.h"

#include <SDL.h>

namespace QEL {
namespace PLATFORM {

namespace {
class QC_SDL_CLOCK : public QC_CLOCK {
 public:
  uint32_t fTicks() override { return SDL_GetTicks(); }
  void fSleep(uint32_t ms) override { SDL_Delay(ms); }
};

QC_CLOCK* installedClock = nullptr;
}  // namespace

QC_CLOCK& fGetSystemClock() {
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
