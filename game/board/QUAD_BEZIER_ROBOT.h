// The flight curve of removed tiles: a quadratic curve from each tile's start to one end point on
// the screen, bent by one control point, over a fixed duration. The per-tile state (elapsed time,
// running flag, start) lives with the caller, so one curve serves every tile. Owns nothing; main
// thread only. A duration of 0 (or one not longer than a step) ends a flight at its end point at once.
#pragma once

#include "framework/types/QS_VECTOR2.h"

class QUAD_BEZIER_ROBOT {
 public:
  void SetUp(QEL::QS_VECTOR2 mid, QEL::QS_VECTOR2 end, float duration);
  // One step of a flight: the point on the curve after adding dt to *time; once *time has reached
  // the duration the next step clears *active. A flight that is not active stays at `current`.
  QEL::QS_VECTOR2 Update(QEL::QS_VECTOR2 start, QEL::QS_VECTOR2 current, float* time, bool* active, float dt) const;

  float _fDuration = 0.0f;
  QEL::QS_VECTOR2 _vEnd;
  QEL::QS_VECTOR2 _vMid;
};
