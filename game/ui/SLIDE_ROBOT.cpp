/*
 * Interpolates a value from _fStart toward _fTarget by elapsed time over duration, capped at the
 * target. Start resets the elapsed time and Stop snaps the value to the target.
 */
#include "game/ui/SLIDE_ROBOT.h"

#include <algorithm>

void SLIDE_ROBOT::Start(float from, float to, float duration) {
  _fTarget = to;
  _fValue = _fStart = from;
  _fDuration = duration;
  _fElapsed = 0.0f;
  _bActive = true;
}

void SLIDE_ROBOT::Stop() {
  _bActive = false;
  _fValue = _fTarget;
}

float SLIDE_ROBOT::Update(float dt) {
  if (!_bActive) return _fTarget;
  if (_fDuration <= 0.0f) {
    Stop();
    return _fValue;
  }
  // Example: 0 to 10 over 1 s in steps of 0.4 gives 4, 8 and 10; the fourth step stops the slide
  // and still returns 10.
  if (_fElapsed > _fDuration) Stop();
  _fElapsed += dt;
  const float f = std::min(_fElapsed / _fDuration, 1.0f);
  _fValue = _fStart + (_fTarget - _fStart) * f;
  return _fValue;
}
