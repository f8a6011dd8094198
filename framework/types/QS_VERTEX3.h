// The vertex of every textured quad and point list, in the exact layout handed to the graphics
// device: position x, y, z; normal x, y, z; packed ARGB colour; texture coordinates u, v (36 bytes).
// A plain value; any thread. A default-built vertex is all zero. The normal is carried but never
// changed by the engine's operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "framework/types/QS_COLOR.h"

namespace QEL {

struct QS_MATRIX4;

struct QS_VERTEX3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float nx = 0.0f;
  float ny = 0.0f;
  float nz = 0.0f;
  QS_COLOR color;
  float u = 0.0f;
  float v = 0.0f;

  void fSetPos(float px, float py, float pz) { x = px; y = py; z = pz; }
  void fSetColor(QS_COLOR c) { color = c; }
  void fSetTexels(float tu, float tv) { u = tu; v = tv; }
  // position <- M * position, with translation; normal, colour and texels unchanged.
  void fApplyMatrix(const QS_MATRIX4& m);
};

static_assert(std::is_same<decltype(QS_COLOR::_ulColor), uint32_t>::value && sizeof(QS_COLOR) == 4,
              "QS_COLOR is one 32-bit value");
static_assert(std::is_standard_layout<QS_VERTEX3>::value, "vertex layout is fixed");
static_assert(std::is_trivially_copyable<QS_VERTEX3>::value, "vertices are copied as bytes to the device");
static_assert(sizeof(QS_VERTEX3) == 36, "vertex format is 36 bytes");
static_assert(offsetof(QS_VERTEX3, x) == 0, "position at 0");
static_assert(offsetof(QS_VERTEX3, nx) == 12, "normal at 12");
static_assert(offsetof(QS_VERTEX3, color) == 24, "colour at 24");
static_assert(offsetof(QS_VERTEX3, u) == 28, "u at 28");
static_assert(offsetof(QS_VERTEX3, v) == 32, "v at 32");

}  // namespace QEL
