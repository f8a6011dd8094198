// Float tools of the engine: interpolation (numbers and transforms), Bezier curves, rotation about
// a centre, a damped oscillation and the inverse transform used by hit tests. Free functions
// without state; any thread. Bad input gets a quiet answer: an empty point list gives the zero
// vector, and integer results are clamped into 32 bits.
#pragma once

#include <vector>

#include "framework/types/QS_POINT.h"
#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/QS_VECTOR2.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {
namespace TOOLS {
namespace MATH {

// a at t == 0, b at t == 1, else a + t * (b - a).
float fLerp(float a, float b, float t);
// t <= 0 copies the 12 numbers of from (hot, rotation, scale, position), t >= 1 those of to;
// otherwise only the numbers that differ between from and to are written, the others in out stay
// as they are. out's parent is never touched.
void fLerp(QS_TRANSFORM3& out, const QS_TRANSFORM3& from, const QS_TRANSFORM3& to, float t);

// Quadratic Bezier: a at t == 0, c at t == 1, else u^2 a + 2 t u b + t^2 c with u = 1 - t.
float fQuadBezier(float a, float b, float c, float t);
QS_VECTOR2 fQuadBezier(const QS_VECTOR2& a, const QS_VECTOR2& b, const QS_VECTOR2& c, float t);
QS_VECTOR3 fQuadBezier(const QS_VECTOR3& a, const QS_VECTOR3& b, const QS_VECTOR3& c, float t);
// Cubic Bezier: p0 at t == 0, p3 at t == 1.
QS_VECTOR3 fCubeBezier(const QS_VECTOR3& p0, const QS_VECTOR3& p1, const QS_VECTOR3& p2, const QS_VECTOR3& p3,
                       float t);
// Bezier curve of all the points: the first at t == 0, the last at t == 1.
QS_VECTOR3 fBezier(const std::vector<QS_VECTOR3>& points, float t);

// Turns (x, y) about (cx, cy) by angle (single precision); nothing when the angle is exactly 0.
void fRelativeRotate(float cx, float cy, float& x, float& y, float angle);
// The same on an integer point; each result truncated toward zero.
void fRelativeRotate(float cx, float cy, QS_POINT& point, float angle);
// The same in double precision, returning the turned point.
QS_VECTOR2 fRelativeRotate(const QS_VECTOR2& centre, const QS_VECTOR2& point, float angle);

// c * sin(2 pi a b) / exp(2 pi a d): a sine of frequency b and amplitude c that dies away with rate
// d as time a grows. When exp(2 pi a d) falls below 0.001 (the oscillation would blow up) it is 0.
float fDecay(float a, float b, float c, float d);

// Into the transform's own units: turns (x, y) about the position by minus the z rotation, then
// x <- (pos.x - x + hot.x) * scale.x and y <- (pos.y - y + hot.y) * scale.y.
void fToLocalTransform(float& x, float& y, const QS_TRANSFORM3& transform);

}  // namespace MATH
}  // namespace TOOLS
}  // namespace QEL
