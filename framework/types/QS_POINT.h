// Integer point (signed 32-bit x, y): resolutions and integer screen positions. A plain value,
// copied freely; any thread, except c_str, whose one static text buffer belongs to the main thread.
// Integer division truncates toward zero; dividing by a zero component gives 0 in that component
// instead of stopping the program. by_str leaves the point as it was on short text.
#pragma once

#include <cstdint>
#include <string>

namespace QEL {

struct QS_POINT {
  int32_t x = 0;
  int32_t y = 0;

  QS_POINT() = default;
  QS_POINT(int32_t px, int32_t py) : x(px), y(py) {}

  void fSet(int32_t px, int32_t py) { x = px; y = py; }
  void fSetZero() { x = 0; y = 0; }

  QS_POINT operator+(const QS_POINT& p) const { return QS_POINT(x + p.x, y + p.y); }
  QS_POINT operator-(const QS_POINT& p) const { return QS_POINT(x - p.x, y - p.y); }
  QS_POINT operator*(const QS_POINT& p) const { return QS_POINT(x * p.x, y * p.y); }
  QS_POINT operator/(const QS_POINT& p) const { return QS_POINT(sDivide(x, p.x), sDivide(y, p.y)); }
  QS_POINT operator+(int32_t n) const { return QS_POINT(x + n, y + n); }
  QS_POINT operator-(int32_t n) const { return QS_POINT(x - n, y - n); }
  QS_POINT operator*(int32_t n) const { return QS_POINT(x * n, y * n); }
  QS_POINT operator/(int32_t n) const { return QS_POINT(sDivide(x, n), sDivide(y, n)); }
  QS_POINT& operator+=(const QS_POINT& p) { return *this = *this + p; }
  QS_POINT& operator-=(const QS_POINT& p) { return *this = *this - p; }
  QS_POINT& operator*=(const QS_POINT& p) { return *this = *this * p; }
  QS_POINT& operator/=(const QS_POINT& p) { return *this = *this / p; }
  QS_POINT& operator+=(int32_t n) { return *this = *this + n; }
  QS_POINT& operator-=(int32_t n) { return *this = *this - n; }
  QS_POINT& operator*=(int32_t n) { return *this = *this * n; }
  QS_POINT& operator/=(int32_t n) { return *this = *this / n; }
  QS_POINT& operator=(int32_t n) { x = n; y = n; return *this; }

  // "x y", each with at least three digits ("005 768", "-005 000"), in a static buffer overwritten
  // by the next call.
  const char* c_str() const;
  // Reads x and y from the first two blank-separated tokens; false (point unchanged) when fewer.
  bool by_str(const char* text);
  bool by_str(const std::string& text) { return by_str(text.c_str()); }

  // Truncating division; 0 for a zero divisor; INT32_MIN / -1, which does not fit, gives INT32_MAX.
  static int32_t sDivide(int32_t a, int32_t b);
};

}  // namespace QEL
