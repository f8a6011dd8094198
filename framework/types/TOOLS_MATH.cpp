/*
 * Implements the float helpers: number and transform interpolation, Bezier curves, rotation about
 * a centre, the damped oscillation and the inverse transform. One pointer-table helper reaches the
 * twelve numbers of a transform in a fixed order, and it works the same for const and non-const
 * transforms. The integer-point rotation computes in floats and converts back through a clamping
 * truncation. The local-transform conversion reuses the float rotation, then shifts and scales.
 */
#include "framework/types/TOOLS_MATH.h"

#include <cmath>
#include <cstdint>

#include "framework/types/QS_CONSTANTS.h"

namespace QEL {
namespace TOOLS {
namespace MATH {

namespace {

// Below this exp(2 pi a d) the damped oscillation counts as having no divisor.
constexpr float kDecayFloor = 0.001f;
// Four vectors of three numbers each: hot, rotation, scale and position.
constexpr int kTransformNumbers = 12;

// The 12 numbers of a transform, in the order hot, rotation, scale, position.
template <typename TRANSFORM, typename NUMBER>
void sNumbers(TRANSFORM& t, NUMBER* numbers[kTransformNumbers]) {
  // decltype keeps the constness of t, so a const transform yields const float pointers and one
  // template serves both cases.
  decltype(&t._vHot) parts[] = {&t._vHot, &t._vRotation, &t._vScale, &t._vPos};
  for (int p = 0; p < 4; ++p) {
    numbers[p * 3] = &parts[p]->x;
    numbers[p * 3 + 1] = &parts[p]->y;
    numbers[p * 3 + 2] = &parts[p]->z;
  }
}

// Truncation toward zero, clamped into 32 bits (not-a-number gives 0).
int32_t sTruncate(float value) {
  // Only not-a-number compares unequal to itself, so this catches it before any comparison with
  // the bounds.
  if (!(value == value)) return 0;
  // 2147483647.0f rounds to 2^31 in float, so any value reaching it cannot fit; clamping before
  // the cast avoids an out-of-range conversion, which is undefined.
  if (value >= 2147483647.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

float fLerp(float a, float b, float t) {
  // The end points come back exactly, without the rounding of a + t * (b - a).
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  return a + t * (b - a);
}

void fLerp(QS_TRANSFORM3& out, const QS_TRANSFORM3& from, const QS_TRANSFORM3& to, float t) {
  float* target[kTransformNumbers];
  const float* a[kTransformNumbers];
  const float* b[kTransformNumbers];
  sNumbers(out, target);
  sNumbers(from, a);
  sNumbers(to, b);
  for (int i = 0; i < kTransformNumbers; ++i) {
    // t is tested per number; between the ends, equal numbers are skipped, so out keeps its own
    // value there even when it differs from both.
    if (t <= 0.0f) {
      *target[i] = *a[i];
    } else if (t >= 1.0f) {
      *target[i] = *b[i];
    } else if (*a[i] != *b[i]) {
      *target[i] = fLerp(*a[i], *b[i], t);
    }
  }
}

float fQuadBezier(float a, float b, float c, float t) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return c;
  const float u = 1.0f - t;
  const float t2 = t * t;
  // With a = 0, b = 1, c = 0 and t = 0.5: u = 0.5, giving 0.25 * 0 + 2 * 0.5 * 0.5 * 1 + 0.25 * 0
  // = 0.5.
  return u * u * a + 2.0f * t * u * b + t2 * c;
}

QS_VECTOR2 fQuadBezier(const QS_VECTOR2& a, const QS_VECTOR2& b, const QS_VECTOR2& c, float t) {
  return QS_VECTOR2(fQuadBezier(a.x, b.x, c.x, t), fQuadBezier(a.y, b.y, c.y, t));
}

QS_VECTOR3 fQuadBezier(const QS_VECTOR3& a, const QS_VECTOR3& b, const QS_VECTOR3& c, float t) {
  return QS_VECTOR3(fQuadBezier(a.x, b.x, c.x, t), fQuadBezier(a.y, b.y, c.y, t), fQuadBezier(a.z, b.z, c.z, t));
}

QS_VECTOR3 fCubeBezier(const QS_VECTOR3& p0, const QS_VECTOR3& p1, const QS_VECTOR3& p2, const QS_VECTOR3& p3,
                       float t) {
  if (t == 0.0f) return p0;
  if (t == 1.0f) return p3;
  const float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * t * u * u) + p2 * (3.0f * t * t * u) + p3 * (t * t * t);
}

QS_VECTOR3 fBezier(const std::vector<QS_VECTOR3>& points, float t) {
  if (points.empty()) return QS_VECTOR3();
  if (t == 0.0f) return points.front();
  if (t == 1.0f) return points.back();
  // Bernstein weights are built step by step: weight starts at u^n and gains a factor t/u per
  // point, while binomial follows C(n, i + 1) = C(n, i) (n - i) / (i + 1). For three points at t =
  // 0.5 the weights are 0.25, 0.5 and 0.25. The t == 1 case returns earlier, so u is not zero at
  // the division.
  const int last = static_cast<int>(points.size()) - 1;
  const float u = 1.0f - t;
  float weight = 1.0f;
  for (int i = 0; i < last; ++i) weight *= u;
  const float step = t / u;
  float binomial = 1.0f;
  QS_VECTOR3 sum;
  for (int i = 0; i <= last; ++i) {
    sum += points[static_cast<size_t>(i)] * (binomial * weight);
    weight *= step;
    binomial = binomial * static_cast<float>(last - i) / static_cast<float>(i + 1);
  }
  return sum;
}

void fRelativeRotate(float cx, float cy, float& x, float& y, float angle) {
  // An exact zero angle leaves the point as it is, skipping the rounding of cos and sin.
  if (angle == 0.0f) return;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float dx = x - cx;
  const float dy = y - cy;
  x = cx + c * dx - s * dy;
  y = cy + s * dx + c * dy;
}

void fRelativeRotate(float cx, float cy, QS_POINT& point, float angle) {
  if (angle == 0.0f) return;
  float x = static_cast<float>(point.x);
  float y = static_cast<float>(point.y);
  fRelativeRotate(cx, cy, x, y, angle);
  // Truncation goes toward zero with clamping, so 2.9 gives 2 and -2.9 gives -2.
  point.fSet(sTruncate(x), sTruncate(y));
}

QS_VECTOR2 fRelativeRotate(const QS_VECTOR2& centre, const QS_VECTOR2& point, float angle) {
  if (angle == 0.0f) return point;
  // Computed in double and rounded to float only once, at the end.
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));
  const double dx = static_cast<double>(point.x) - centre.x;
  const double dy = static_cast<double>(point.y) - centre.y;
  return QS_VECTOR2(static_cast<float>(centre.x + c * dx - s * dy), static_cast<float>(centre.y + s * dx + c * dy));
}

float fDecay(float a, float b, float c, float d) {
  const float e = static_cast<float>(std::exp(static_cast<double>(sf2PI * a * d)));
  // A large negative a * d drives e toward zero; returning 0 here avoids dividing by it.
  if (std::fabs(e) < kDecayFloor) return 0.0f;
  return c * std::sin(sf2PI * a * b) / e;
}

void fToLocalTransform(float& x, float& y, const QS_TRANSFORM3& transform) {
  // First undoes the z rotation about the position, then measures from the position plus the hot
  // point and scales. With pos.x = 10, hot.x = 0, scale.x = 1, no rotation and x = 4, x becomes 6.
  fRelativeRotate(transform._vPos.x, transform._vPos.y, x, y, -transform._vRotation.z);
  x = (transform._vPos.x - x + transform._vHot.x) * transform._vScale.x;
  y = (transform._vPos.y - y + transform._vHot.y) * transform._vScale.y;
}

}  // namespace MATH
}  // namespace TOOLS
}  // namespace QEL
