// One particle: the point-vertex head the renderer copies to the device, the remaining life (1 at
// birth, falling below 0), the lifetime in seconds, the velocity in logical units per second and the
// links of the particle system's list. Plain record; the particle system owns every particle.
#pragma once

#include "framework/render/QS_POINT_VERTEX.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {

struct QS_PARTICLE : QS_POINT_VERTEX {
  float _fLife = 1.0f;
  float _fLifeTime = 2.0f;
  QS_VECTOR3 _vVelocity;
  QS_PARTICLE* _pNext = nullptr;  // not owned: list links
  QS_PARTICLE* _pPrev = nullptr;
};

}  // namespace QEL
