/*
 * Turns the platform's millisecond and microsecond clocks into step deltas in seconds, and keeps a
 * running total.
 */
#include "framework/SERVICE/QC_TIMER.h"

#include "framework/platform/QC_CLOCK.h"

namespace QEL {

QC_TIMER::QC_TIMER() {
  _ulStartTime = PLATFORM::fGetClock().fTicks();
  _ulCurrentTime = _ulStartTime;
  _ulLastTime = _ulStartTime;
  _ulLastFineTime = PLATFORM::fGetClock().fMicros();
}

float QC_TIMER::fUpdate() {
  _ulCurrentTime = PLATFORM::fGetClock().fTicks();
  // Example: last 4294967290 and now 6 give 12 ms.
  _ulDtMs = _ulCurrentTime - _ulLastTime;  // modulo 2^32
  _fDt = static_cast<float>(static_cast<double>(_ulDtMs) / 1000.0);
  _ulLastTime = _ulCurrentTime;
  if (_pGlobalDt) *_pGlobalDt = _fDt;
  _fTotalTime += _fDt;
  return _fDt;
}

double QC_TIMER::fElapsedFine() {
  const uint64_t now = PLATFORM::fGetClock().fMicros();
  // A clock reading earlier than the last one gives 0.
  const uint64_t elapsed = now >= _ulLastFineTime ? now - _ulLastFineTime : 0;
  _ulLastFineTime = now;
  return static_cast<double>(elapsed) / 1e6;
}

}  // namespace QEL
