/*
 * Vector operations that need square roots or angles, and text conversion; fAngleBetween reduces
 * to sAngleBetween, which QS_VECTOR3 reuses.
 */
#include "framework/types/QS_VECTOR2.h"

#include <cmath>
#include <cstdio>

#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/TOOLS_STRINGS.h"

namespace QEL {

namespace {

constexpr int kTextPrecision = 3;
// Two printed floats of any magnitude ("-3.4e38" in full with three decimals is 44 characters).
constexpr size_t kTextBufferSize = 2 * 48;

}  // namespace

float QS_VECTOR2::fLength() const {
  // Squares are formed in double so that large components such as 1e20 do not overflow float
  // before the root is taken.
  const double dx = x;
  const double dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float QS_VECTOR2::fNormalize() {
  const float length = fLength();
  if (length == 0.0f) return 0.0f;
  x /= length;
  y /= length;
  return length;
}

float QS_VECTOR2::fDistance(const QS_VECTOR2& a, const QS_VECTOR2& b) { return (a - b).fLength(); }

float QS_VECTOR2::fAngleX() const {
  if (x > 0.0f) {
    const float angle = std::atan(y / x);
    // atan gives -pi/2 .. pi/2 here; a negative result is moved up a full turn, so (1, -1) gives
    // -pi/4 + 2*pi = 7*pi/4.
    return y >= 0.0f ? angle : angle + sf2PI;
  }
  // Adding pi puts the left half plane in pi/2 .. 3*pi/2: (-1, 1) gives -pi/4 + pi = 3*pi/4.
  if (x < 0.0f) return std::atan(y / x) + sfPI;
  if (y > 0.0f) return sfPI2;
  if (y < 0.0f) return sfPI + sfPI2;
  return 0.0f;
}

float QS_VECTOR2::fAngleBetween(const QS_VECTOR2& a, const QS_VECTOR2& b) {
  return sAngleBetween(qDotProduct(a, b), a.fLength(), b.fLength(), a.x * b.y - a.y * b.x);
}

float QS_VECTOR2::sAngleBetween(float dot, float lengthA, float lengthB, float side) {
  if (lengthA == 0.0f || lengthB == 0.0f) return sf2PI;
  // Rounding can push the cosine of (anti)parallel vectors just past +-1.
  const float cosine = std::fmax(-1.0f, std::fmin(1.0f, dot / (lengthA * lengthB)));
  const float angle = std::acos(cosine);
  // a = (1, 0), b = (0, 1) gives side 1 and pi/2; swapped, the side is -1 and the answer 3*pi/2. A
  // side of exactly 0 also takes the second branch, so equal directions give 2*pi.
  return side > 0.0f ? angle : sf2PI - angle;
}

float QS_VECTOR2::operator[](int index) const {
  if (index == 0) return x;
  if (index == 1) return y;
  return 0.0f;
}

const char* QS_VECTOR2::c_str() const {
  static char text[kTextBufferSize];
  std::snprintf(text, sizeof(text), "%.*f %.*f", kTextPrecision, static_cast<double>(x), kTextPrecision,
                static_cast<double>(y));
  return text;
}

bool QS_VECTOR2::by_str(const char* text) {
  float values[2];
  if (!TOOLS::STRINGS::fReadFloats(text, values, 2)) return false;
  fSet(values[0], values[1]);
  return true;
}

}  // namespace QEL
