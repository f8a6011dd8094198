// Float colour (red, green, blue, alpha, nominally 0..1) used where colours are interpolated:
// particles and colour robots. A plain value; any thread. Arithmetic never clamps; only the
// conversion to the packed 32-bit ARGB form does (components outside 0..1 and not-a-number give
// 255 / 0 / 0 respectively, never an undefined byte).
#pragma once

#include <cstdint>

namespace QEL {

struct QS_COLORf {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  QS_COLORf() = default;
  QS_COLORf(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  // Each byte of the ARGB value times the float nearest to 1/255; 255 gives exactly 1.
  explicit QS_COLORf(uint32_t argb);

  // Packed ARGB: per component 255 when >= 1, 0 when <= 0, else truncate(c * 255 + 0.5).
  operator unsigned long() const;

  QS_COLORf operator+(const QS_COLORf& c) const { return QS_COLORf(r + c.r, g + c.g, b + c.b, a + c.a); }
  QS_COLORf operator-(const QS_COLORf& c) const { return QS_COLORf(r - c.r, g - c.g, b - c.b, a - c.a); }
  QS_COLORf operator*(const QS_COLORf& c) const { return QS_COLORf(r * c.r, g * c.g, b * c.b, a * c.a); }
  QS_COLORf operator*(float f) const { return QS_COLORf(r * f, g * f, b * f, a * f); }
  QS_COLORf operator/(float f) const { return QS_COLORf(r / f, g / f, b / f, a / f); }
  QS_COLORf& operator+=(const QS_COLORf& c) { return *this = *this + c; }
  QS_COLORf& operator-=(const QS_COLORf& c) { return *this = *this - c; }
  QS_COLORf& operator*=(float f) { return *this = *this * f; }

  bool operator==(const QS_COLORf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
  bool operator!=(const QS_COLORf& c) const { return !(*this == c); }
};

}  // namespace QEL
