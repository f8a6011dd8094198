// Millisecond timer over the platform clock: measures the time between two fUpdate calls as the
// frame delta, and optionally writes it to a global (qcTIMER writes sfDt). The clock is an unsigned
// 32-bit millisecond counter; deltas are taken modulo 2^32, so a wrap gives the true small delta.
// There is no upper bound on a delta. fElapsedFine measures the same way on the microsecond clock,
// for the loop's pacing. Main thread only.
#pragma once

#include <cstdint>

namespace QEL {

class QC_TIMER {
 public:
  QC_TIMER();

  void fSetGlobalDt(float* globalDt) { _pGlobalDt = globalDt; }
  // Reads the clock, computes the delta since the previous update and returns it in seconds.
  float fUpdate();
  // Clock value of the last update, in seconds.
  double fCurrentTimeGet() const { return _ulCurrentTime / 1000.0; }
  // Seconds since the previous fElapsedFine (or construction), read from the microsecond clock.
  double fElapsedFine();

  float* _pGlobalDt = nullptr;  // not owned
  uint32_t _ulStartTime = 0;
  uint32_t _ulCurrentTime = 0;
  uint32_t _ulLastTime = 0;
  float _fTotalTime = 0.0f;
  float _fDt = 0.0f;
  uint32_t _ulDtMs = 0;
  uint64_t _ulLastFineTime = 0;  // microsecond clock at the last fElapsedFine
};

}  // namespace QEL
