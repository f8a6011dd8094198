/*
 * A damped scale animation driven one tick at a time through fMessage. The constructor sets the
 * start scale at once. Each update first spends the delay, then writes a growing or wobbling scale
 * to the transform. At the end the robot either finishes or rewinds for another run.
 */
#include "framework/robots/QC_BOT_BLOB.h"

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/TOOLS_MATH.h"

namespace QEL {

// _fDelay starts at the restart delay, so the first run waits as long as each repeat.
QC_BOT_BLOB::QC_BOT_BLOB(QS_TRANSFORM3* transform, float duration, float amplitude, float frequency, float damping,
                         float startScale, float endScale, float restartDelay, bool loop)
    : _fDuration(duration),
      _fFrequency(frequency),
      _fAmplitude(amplitude),
      _fDamping(damping),
      _fStartScale(startScale),
      _fEndScale(endScale),
      _fRestartDelay(restartDelay),
      _bLoop(loop),
      _pTransform(transform),
      _fDelay(restartDelay) {
  _sName = "bot_blob";
  _fSortKey = LAST_SORT_KEY;
  _ucRenderLayer = 0;
  fSetScale(startScale);
}

void QC_BOT_BLOB::fSetScale(float scale) {
  if (_pTransform) _pTransform->fSetScale(scale, scale, 0.0f);
}

int QC_BOT_BLOB::fMessage(int message, float, float, float, unsigned long data) {
  if (message == MSG_UPDATE) return fUpdate();
  if (message == MSG_ATTACH_EVENT) _pEvent = reinterpret_cast<QS_EVENT*>(data);
  return RUNNING;
}

int QC_BOT_BLOB::fUpdate() {
  if (_fDelay > 0.0f) {
    _fDelay -= sfDt;
    return RUNNING;
  }
  // Using <= lets the tick where the elapsed time equals the duration still write a scale.
  if (_fElapsed <= _fDuration) {
    const float x = _fElapsed / _fDuration;
    const float wobble = TOOLS::MATH::fDecay(x, _fFrequency, _fAmplitude, _fDamping);
    float scale = 0.0f;
    if (_bSettled) {
      scale = _fEndScale + wobble;
    } else {
      // The growth keeps its value even when it passes the end scale.
      scale = _fStartScale + (_fEndScale - _fStartScale) * x * _fFrequency;
      if (scale >= _fEndScale) _bSettled = true;
    }
    fSetScale(scale);
    _fElapsed += sfDt;
    return RUNNING;
  }
  if (!_bLoop) return FINISHED;
  _bSettled = false;
  _fElapsed = 0.0f;
  _fDelay = _fRestartDelay;
  fSetScale(_fStartScale);
  return RUNNING;
}

}  // namespace QEL
