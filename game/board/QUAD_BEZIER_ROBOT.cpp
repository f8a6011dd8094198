/*
 * Steps one tile's flight along a quadratic curve set once by SetUp; the tile's own time and
 * running flag are passed in and updated by each Update call.
 */
#include "game/board/QUAD_BEZIER_ROBOT.h"

#include <algorithm>

#include "framework/types/TOOLS_MATH.h"

void QUAD_BEZIER_ROBOT::SetUp(QEL::QS_VECTOR2 mid, QEL::QS_VECTOR2 end, float duration) {
  _vMid = mid;
  _vEnd = end;
  _fDuration = duration;
}

QEL::QS_VECTOR2 QUAD_BEZIER_ROBOT::Update(QEL::QS_VECTOR2 start, QEL::QS_VECTOR2 current, float* time, bool* active,
                                          float dt) const {
  if (!*active) return current;
  if (dt >= _fDuration) {
    // Too short to be seen: the flight ends where it would have ended.
    *time = _fDuration;
    *active = false;
    return _vEnd;
  }
  // With duration 1 and dt 0.4, time runs 0.4, 0.8, then 1.2 clipped to 1. The next call finds
  // time at the duration, clears *active and still returns the end point.
  if (*time < _fDuration) {
    *time += dt;
  } else {
    *time = _fDuration;
    *active = false;
  }
  *time = std::min(*time, _fDuration);
  return QEL::TOOLS::MATH::fQuadBezier(start, _vMid, _vEnd, *time / _fDuration);
}
