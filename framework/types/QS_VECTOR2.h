// Two-component float vector: positions, sizes and directions on the logical screen. A plain value,
// copied freely; any thread, except c_str, whose one static text buffer belongs to the main thread.
// Comparisons between vectors (and with an integer) compare lengths, except != between vectors,
// which compares components. Division by zero follows float rules; fNormalize and fAngleBetween
// answer 0 / 2*pi for zero-length vectors; by_str leaves the vector as it was on short text.
#pragma once

#include <string>

namespace QEL {

struct QS_VECTOR2 {
  float x = 0.0f;
  float y = 0.0f;

  QS_VECTOR2() = default;
  explicit QS_VECTOR2(float value) : x(value), y(value) {}
  QS_VECTOR2(float vx, float vy) : x(vx), y(vy) {}

  void fSet(float vx, float vy) { x = vx; y = vy; }
  void fSetZero() { x = 0.0f; y = 0.0f; }
  void fMove(float dx, float dy) { x += dx; y += dy; }
  void fMove(const QS_VECTOR2& d) { x += d.x; y += d.y; }

  // sqrt(x^2 + y^2), computed in double precision.
  float fLength() const;
  float fUnsquaredLenght() const { return x * x + y * y; }
  // Makes the vector unit length and returns the old length; a zero vector stays and answers 0.
  float fNormalize();
  // Length of a - b.
  static float fDistance(const QS_VECTOR2& a, const QS_VECTOR2& b);
  float fMin() const { return x < y ? x : y; }
  float fMax() const { return x > y ? x : y; }
  // The vector turned by a quarter: (-y, x).
  QS_VECTOR2 fSkew() const { return QS_VECTOR2(-y, x); }
  static float qDotProduct(const QS_VECTOR2& a, const QS_VECTOR2& b) { return a.x * b.x + a.y * b.y; }
  // Angle against the x axis in 0 .. 2*pi; 0 for the zero vector.
  float fAngleX() const;
  // Angle from a to b in 0 .. 2*pi (the side from the sign of a.x*b.y - a.y*b.x); 2*pi when either
  // vector has zero length.
  static float fAngleBetween(const QS_VECTOR2& a, const QS_VECTOR2& b);
  // The angle rule of fAngleBetween from its parts: the dot product, both lengths and the side
  // (a.x*b.y - a.y*b.x); shared with QS_VECTOR3.
  static float sAngleBetween(float dot, float lengthA, float lengthB, float side);

  QS_VECTOR2 operator-() const { return QS_VECTOR2(-x, -y); }
  QS_VECTOR2 operator+(const QS_VECTOR2& v) const { return QS_VECTOR2(x + v.x, y + v.y); }
  QS_VECTOR2 operator-(const QS_VECTOR2& v) const { return QS_VECTOR2(x - v.x, y - v.y); }
  QS_VECTOR2 operator*(const QS_VECTOR2& v) const { return QS_VECTOR2(x * v.x, y * v.y); }
  QS_VECTOR2 operator/(const QS_VECTOR2& v) const { return QS_VECTOR2(x / v.x, y / v.y); }
  QS_VECTOR2 operator+(float f) const { return QS_VECTOR2(x + f, y + f); }
  QS_VECTOR2 operator-(float f) const { return QS_VECTOR2(x - f, y - f); }
  QS_VECTOR2 operator*(float f) const { return QS_VECTOR2(x * f, y * f); }
  QS_VECTOR2 operator/(float f) const { return QS_VECTOR2(x / f, y / f); }
  QS_VECTOR2& operator+=(const QS_VECTOR2& v) { x += v.x; y += v.y; return *this; }
  QS_VECTOR2& operator-=(const QS_VECTOR2& v) { x -= v.x; y -= v.y; return *this; }
  QS_VECTOR2& operator*=(const QS_VECTOR2& v) { x *= v.x; y *= v.y; return *this; }
  QS_VECTOR2& operator/=(const QS_VECTOR2& v) { x /= v.x; y /= v.y; return *this; }
  QS_VECTOR2& operator+=(float f) { x += f; y += f; return *this; }
  QS_VECTOR2& operator-=(float f) { x -= f; y -= f; return *this; }
  QS_VECTOR2& operator*=(float f) { x *= f; y *= f; return *this; }
  QS_VECTOR2& operator/=(float f) { x /= f; y /= f; return *this; }
  QS_VECTOR2& operator=(float f) { x = f; y = f; return *this; }
  // 0 gives x, 1 gives y, any other index 0.
  float operator[](int index) const;

  // Length comparisons.
  bool operator==(const QS_VECTOR2& v) const { return fLength() == v.fLength(); }
  bool operator<(const QS_VECTOR2& v) const { return fLength() < v.fLength(); }
  bool operator>(const QS_VECTOR2& v) const { return fLength() > v.fLength(); }
  bool operator<=(const QS_VECTOR2& v) const { return fLength() <= v.fLength(); }
  bool operator>=(const QS_VECTOR2& v) const { return fLength() >= v.fLength(); }
  bool operator==(int n) const { return fLength() == static_cast<float>(n); }
  bool operator!=(int n) const { return fLength() != static_cast<float>(n); }
  bool operator<(int n) const { return fLength() < static_cast<float>(n); }
  bool operator>(int n) const { return fLength() > static_cast<float>(n); }
  bool operator<=(int n) const { return fLength() <= static_cast<float>(n); }
  bool operator>=(int n) const { return fLength() >= static_cast<float>(n); }
  // Component comparison: true when x or y differ.
  bool operator!=(const QS_VECTOR2& v) const { return x != v.x || y != v.y; }
  // True when both components are exactly 0.
  bool operator!() const { return x == 0.0f && y == 0.0f; }

  // "x y" with three decimals, in a static buffer overwritten by the next call.
  const char* c_str() const;
  // Reads x and y from the first two blank-separated tokens; false (vector unchanged) when fewer.
  bool by_str(const char* text);
  bool by_str(const std::string& text) { return by_str(text.c_str()); }
};

}  // namespace QEL
