/*
 * A one-shot timer robot: each update counts sfDt off the remaining time, and once none is left it
 * writes the value, then fires the event.
 */
#include "framework/robots/QC_BOT_SLEEP.h"

#include "framework/SERVICE/QEL_GLOBALS.h"

namespace QEL {

QC_BOT_SLEEP::QC_BOT_SLEEP(float* target, QS_EVENT* event, float time, float value)
    : _pTarget(target), _fValue(value), _fTime(time), _pEvent(event) {
  _sName = "bot_sleep";
  _fSortKey = LAST_SORT_KEY;
  _ucRenderLayer = 0;
}

int QC_BOT_SLEEP::fMessage(int message, float, float, float, unsigned long data) {
  if (message == MSG_UPDATE) return fUpdate();
  if (message == MSG_ATTACH_EVENT) _pEvent = reinterpret_cast<QS_EVENT*>(data);
  return RUNNING;
}

int QC_BOT_SLEEP::fUpdate() {
  _fTime -= sfDt;
  if (_fTime > 0.0f) return RUNNING;
  // The write comes before the event, so whatever the event runs already sees the new value.
  if (_pTarget) *_pTarget = _fValue;
  if (_pEvent) QS_EVENT::fRun(_pEvent, 0);
  return FINISHED;
}

}  // namespace QEL
