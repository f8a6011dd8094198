// The render options of one mesh, 8 bytes compared as a whole so that draws with equal options
// share one submission: blending, texture filter, depth test, texturing, primitive kind, camera
// choice and texture address mode. Plain value; any thread. Unknown values are carried and compared
// like the others; the renderer reads an unknown filter as the nearest known one, refuses to draw an
// unknown primitive kind and samples an unknown address mode clamped, counting both.
#pragma once

#include <cstdint>

namespace QEL {
namespace QETEC {

enum FILTER_TYPE { FILTER_NONE = 0, FILTER_POINT = 1, FILTER_LINEAR = 2, FILTER_ANISOTROPIC = 3 };
enum PRIMITIVE_TYPE {
  PRIMITIVE_POINTLIST = 0,
  PRIMITIVE_LINELIST = 1,
  PRIMITIVE_TRIANGLELIST = 2,
  PRIMITIVE_POINTSPRITE = 3,
};
// Texture address modes: clamp or wrap per axis.
enum ADDRESS_MODE { ADDRESS_CLAMP = 0, ADDRESS_WRAP_U = 1, ADDRESS_WRAP_V = 2, ADDRESS_WRAP = 3 };

}  // namespace QETEC

struct QS_DRAWSET {
  // Byte 0, from the lowest bit.
  uint8_t _bOpaque : 1;      // blending off (the renderer sets it on solid draws over opaque pictures)
  uint8_t _bAlphaBlend : 1;  // source over destination by source alpha
  uint8_t _bAdditive : 1;    // destination factor one: adds light
  uint8_t _bReserved0 : 1;
  uint8_t _uiFilter : 4;  // QETEC::FILTER_TYPE
  // Byte 1.
  uint8_t _bReserved1 : 1;
  uint8_t _bDepthTest : 1;
  uint8_t _bTextured : 1;
  uint8_t _bLighting : 1;    // carried and compared; no device state on this backend
  uint8_t _uiPrimitive : 3;  // QETEC::PRIMITIVE_TYPE
  uint8_t _bScene2D : 1;     // 2D camera (set) or 3D camera (clear)
  uint8_t _ucUnused[2];
  int32_t _iAddressMode;  // QETEC::ADDRESS_MODE

  QS_DRAWSET() { fDrop(); }
  // Clears all eight bytes.
  void fDrop();

  bool operator==(const QS_DRAWSET& other) const;
  bool operator!=(const QS_DRAWSET& other) const { return !(*this == other); }
};

static_assert(sizeof(QS_DRAWSET) == 8, "a draw set is 8 bytes");

}  // namespace QEL
