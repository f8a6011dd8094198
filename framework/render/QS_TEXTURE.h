// A texture as the renderer hands it out: the native texture handle (0 when the record carries no
// image), the size in texels read from the image and whether every texel is opaque. Plain record, created by the renderer (or by a
// caller wrapping a render target's texture); the renderer files and frees the ones it made.
// Main thread only, like every renderer object.
#pragma once

#include "framework/types/QS_POINT.h"

namespace QEL {

struct QS_TEXTURE {
  unsigned long _hTexture = 0;  // native handle (the renderer's key for the record)
  QS_POINT _ptSize;
  bool _bOpaque = false;  // every texel of the image is fully opaque

  QS_TEXTURE() = default;
  QS_TEXTURE(unsigned long handle, const QS_POINT& size) : _hTexture(handle), _ptSize(size) {}

  operator QS_POINT() const { return _ptSize; }
  operator unsigned long() const { return _hTexture; }
  int fGetWidth() const { return _ptSize.x; }
  int fGetHeight() const { return _ptSize.y; }
};

}  // namespace QEL
