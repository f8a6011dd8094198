// The 20-byte point vertex of particles, in the layout handed to the graphics device: position
// x, y, z (logical units), point size (back-buffer pixels) and packed ARGB colour. Plain value.
#pragma once

#include <cstddef>
#include <type_traits>

#include "framework/types/QS_COLOR.h"

namespace QEL {

struct QS_POINT_VERTEX {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float size = 0.0f;
  QS_COLOR color;
};

static_assert(sizeof(QS_POINT_VERTEX) == 20, "point vertex format is 20 bytes");
static_assert(std::is_standard_layout<QS_POINT_VERTEX>::value, "point vertex layout is fixed");
static_assert(offsetof(QS_POINT_VERTEX, size) == 12, "size at 12");
static_assert(offsetof(QS_POINT_VERTEX, color) == 16, "colour at 16");

}  // namespace QEL
