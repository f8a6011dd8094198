/*
 * Out-of-line vector operations: lengths, products, angles and text; the planar angle rules come
 * from QS_VECTOR2, applied to x and y.
 */
#include "framework/types/QS_VECTOR3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/types/QS_VECTOR2.h"
#include "framework/types/TOOLS_STRINGS.h"

namespace QEL {

namespace {

constexpr int kTextPrecision = 3;
// Three printed floats of any magnitude.
constexpr size_t kTextBufferSize = 3 * 48;

}  // namespace

float QS_VECTOR3::fLength() const {
  // Double precision keeps the squares from overflowing float for large components.
  const double dx = x;
  const double dy = y;
  const double dz = z;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

float QS_VECTOR3::fNormalize() {
  const float length = fLength();
  if (length == 0.0f) return 0.0f;
  x /= length;
  y /= length;
  z /= length;
  return length;
}

float QS_VECTOR3::fDistance(const QS_VECTOR3& a, const QS_VECTOR3& b) {
  // (3, 4, 0) and (0, 0, 5) both have length 5, so for them the result is 0.
  return std::fabs(a.fLength() - b.fLength());
}

float QS_VECTOR3::fMin() const { return std::min(x, std::min(y, z)); }

float QS_VECTOR3::fMax() const { return std::max(x, std::max(y, z)); }

QS_VECTOR3 QS_VECTOR3::qCrossProduct(const QS_VECTOR3& a, const QS_VECTOR3& b) {
  // (1, 0, 0) x (0, 1, 0) gives (0, 0, 1).
  return QS_VECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float QS_VECTOR3::fAngleX() const { return QS_VECTOR2(x, y).fAngleX(); }

float QS_VECTOR3::fAngleBetween(const QS_VECTOR3& a, const QS_VECTOR3& b) {
  // The dot product and lengths use all three components, but the side uses only x and y: a = (1,
  // 0, 0), b = (0, 0, 1) has side 0 and answers 2*pi - pi/2 = 3*pi/2.
  return QS_VECTOR2::sAngleBetween(qDotProduct(a, b), a.fLength(), b.fLength(), a.x * b.y - a.y * b.x);
}

float QS_VECTOR3::operator[](int index) const {
  if (index == 0) return x;
  if (index == 1) return y;
  if (index == 2) return z;
  return 0.0f;
}

const char* QS_VECTOR3::c_str() const {
  static char text[kTextBufferSize];
  std::snprintf(text, sizeof(text), "%.*f %.*f %.*f", kTextPrecision, static_cast<double>(x), kTextPrecision,
                static_cast<double>(y), kTextPrecision, static_cast<double>(z));
  return text;
}

bool QS_VECTOR3::by_str(const char* text) {
  float values[3];
  if (!TOOLS::STRINGS::fReadFloats(text, values, 3)) return false;
  fSet(values[0], values[1], values[2]);
  return true;
}

}  // namespace QEL
