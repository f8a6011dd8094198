// Three-component float vector: positions with depth, rotations and scales of transforms. A plain
// value, copied freely; any thread, except c_str, whose one static text buffer belongs to the main
// thread. == and != compare components; <, >, <=, >= and comparisons with an integer compare
// lengths; fDistance is the difference of two lengths. fNormalize leaves a zero vector as it is and
// answers 0; by_str leaves the vector as it was on short text.
#pragma once

#include <string>

namespace QEL {

struct QS_VECTOR3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  QS_VECTOR3() = default;
  explicit QS_VECTOR3(float value) : x(value), y(value), z(value) {}
  QS_VECTOR3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

  void fSet(float vx, float vy, float vz) { x = vx; y = vy; z = vz; }
  void fSetZero() { x = 0.0f; y = 0.0f; z = 0.0f; }
  void fMove(float dx, float dy, float dz) { x += dx; y += dy; z += dz; }
  void fMove(const QS_VECTOR3& d) { x += d.x; y += d.y; z += d.z; }

  // sqrt(x^2 + y^2 + z^2), computed in double precision.
  float fLength() const;
  float fUnsquaredLenght() const { return x * x + y * y + z * z; }
  // Makes the vector unit length and returns the old length; a zero vector stays and answers 0.
  float fNormalize();
  // |length(a) - length(b)|: the difference of the lengths, not the length of the difference.
  static float fDistance(const QS_VECTOR3& a, const QS_VECTOR3& b);
  float fMin() const;
  float fMax() const;
  // (-y, x, z): the x, y part turned by a quarter.
  QS_VECTOR3 fSkew() const { return QS_VECTOR3(-y, x, z); }
  static float qDotProduct(const QS_VECTOR3& a, const QS_VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static QS_VECTOR3 qCrossProduct(const QS_VECTOR3& a, const QS_VECTOR3& b);
  // Angle of the x, y part against the x axis in 0 .. 2*pi; 0 when x and y are 0.
  float fAngleX() const;
  // Angle from a to b in 0 .. 2*pi, with the side from the sign of the cross product's z;
  // 2*pi when either vector has zero length.
  static float fAngleBetween(const QS_VECTOR3& a, const QS_VECTOR3& b);

  QS_VECTOR3 operator-() const { return QS_VECTOR3(-x, -y, -z); }
  QS_VECTOR3 operator+(const QS_VECTOR3& v) const { return QS_VECTOR3(x + v.x, y + v.y, z + v.z); }
  QS_VECTOR3 operator-(const QS_VECTOR3& v) const { return QS_VECTOR3(x - v.x, y - v.y, z - v.z); }
  QS_VECTOR3 operator*(const QS_VECTOR3& v) const { return QS_VECTOR3(x * v.x, y * v.y, z * v.z); }
  QS_VECTOR3 operator/(const QS_VECTOR3& v) const { return QS_VECTOR3(x / v.x, y / v.y, z / v.z); }
  QS_VECTOR3 operator+(float f) const { return QS_VECTOR3(x + f, y + f, z + f); }
  QS_VECTOR3 operator-(float f) const { return QS_VECTOR3(x - f, y - f, z - f); }
  QS_VECTOR3 operator*(float f) const { return QS_VECTOR3(x * f, y * f, z * f); }
  QS_VECTOR3 operator/(float f) const { return QS_VECTOR3(x / f, y / f, z / f); }
  QS_VECTOR3& operator+=(const QS_VECTOR3& v) { x += v.x; y += v.y; z += v.z; return *this; }
  QS_VECTOR3& operator-=(const QS_VECTOR3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  QS_VECTOR3& operator*=(const QS_VECTOR3& v) { x *= v.x; y *= v.y; z *= v.z; return *this; }
  QS_VECTOR3& operator/=(const QS_VECTOR3& v) { x /= v.x; y /= v.y; z /= v.z; return *this; }
  QS_VECTOR3& operator+=(float f) { x += f; y += f; z += f; return *this; }
  QS_VECTOR3& operator-=(float f) { x -= f; y -= f; z -= f; return *this; }
  QS_VECTOR3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
  QS_VECTOR3& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
  QS_VECTOR3& operator=(float f) { x = f; y = f; z = f; return *this; }
  // 0, 1, 2 give x, y, z; any other index 0.
  float operator[](int index) const;

  // Component comparisons.
  bool operator==(const QS_VECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const QS_VECTOR3& v) const { return !(*this == v); }
  // Length comparisons.
  bool operator<(const QS_VECTOR3& v) const { return fLength() < v.fLength(); }
  bool operator>(const QS_VECTOR3& v) const { return fLength() > v.fLength(); }
  bool operator<=(const QS_VECTOR3& v) const { return fLength() <= v.fLength(); }
  bool operator>=(const QS_VECTOR3& v) const { return fLength() >= v.fLength(); }
  bool operator==(int n) const { return fLength() == static_cast<float>(n); }
  bool operator!=(int n) const { return fLength() != static_cast<float>(n); }
  bool operator<(int n) const { return fLength() < static_cast<float>(n); }
  bool operator>(int n) const { return fLength() > static_cast<float>(n); }
  bool operator<=(int n) const { return fLength() <= static_cast<float>(n); }
  bool operator>=(int n) const { return fLength() >= static_cast<float>(n); }
  // True when x and y are exactly 0 (z is not looked at).
  bool operator!() const { return x == 0.0f && y == 0.0f; }

  // "x y z" with three decimals, in a static buffer overwritten by the next call.
  const char* c_str() const;
  // Reads x, y, z from the first three blank-separated tokens; false (vector unchanged) when fewer.
  bool by_str(const char* text);
  bool by_str(const std::string& text) { return by_str(text.c_str()); }
};

}  // namespace QEL
