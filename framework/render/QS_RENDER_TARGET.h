// An off-screen drawing destination made by the renderer: id, size, the native colour texture
// (usable as a sprite's texture once drawn), its drawing surface and depth buffer, and the
// projection used while it is the destination. Owned by the renderer; its texture handle stays the
// same across a device reset (the content is lost then). Main thread only.
#pragma once

#include "framework/types/QS_MATRIX4.h"

namespace QEL {

struct QS_RENDER_TARGET {
  unsigned _uiId = 0;
  int _iWidth = 0;
  int _iHeight = 0;
  unsigned long _hTexture = 0;  // native colour texture
  unsigned long _hSurface = 0;  // native drawing surface of the texture
  unsigned long _hDepth = 0;    // native depth buffer of the surface
  QS_MATRIX4 _mProjection;
};

}  // namespace QEL
