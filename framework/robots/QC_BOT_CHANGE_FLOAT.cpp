/*
 * A timed linear change of one float. The constructor settles speed and run time. Each update
 * spends the delay, then the run time, adding speed * sfDt while time remains.
 */
#include "framework/robots/QC_BOT_CHANGE_FLOAT.h"

#include "framework/SERVICE/QEL_GLOBALS.h"

namespace QEL {

QC_BOT_CHANGE_FLOAT::QC_BOT_CHANGE_FLOAT(float* target, float delta, float time, float speed, float delay)
    : _pTarget(target), _fSpeed(speed), _fTime(time), _fDelta(delta), _fDelay(delay) {
  _sName = "bot_blink_change_float";
  _fSortKey = LAST_SORT_KEY;
  _ucRenderLayer = 0;
  // With time 2, speed 0 and delta 10, the speed becomes 5. With both zero, the whole delta is the
  // rate for one second. With both given, delta is not used.
  if (time != 0.0f && speed == 0.0f) {
    _fSpeed = delta / time;
  } else if (time == 0.0f && speed != 0.0f) {
    _fTime = delta / speed;
  } else if (time == 0.0f && speed == 0.0f) {
    _fTime = 1.0f;
    _fSpeed = delta;
  }
}

int QC_BOT_CHANGE_FLOAT::fMessage(int message, float, float, float, unsigned long data) {
  if (message == MSG_UPDATE) return fUpdate();
  if (message == MSG_ATTACH_EVENT) _pEvent = reinterpret_cast<QS_EVENT*>(data);
  return RUNNING;
}

int QC_BOT_CHANGE_FLOAT::fUpdate() {
  if (_fDelay > 0.0f) {
    // The tick that ends the delay changes nothing.
    _fDelay -= sfDt;
    return RUNNING;
  }
  if (_fTime > 0.0f) _fTime -= sfDt;
  if (_fTime > 0.0f) {
    if (_pTarget) *_pTarget += _fSpeed * sfDt;
    return RUNNING;
  }
  if (_pEvent) QS_EVENT::fRun(_pEvent, 0);
  return FINISHED;
}

}  // namespace QEL
