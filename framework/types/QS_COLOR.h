// Packed 32-bit ARGB colour as the graphics device takes it: alpha in bits 24-31, red 16-23, green
// 8-15, blue 0-7 (in memory: blue, green, red, alpha). A plain value; any thread. Byte arithmetic
// wraps around; dividing by a zero byte gives 0 in every component instead of stopping the program.
// A default-built colour is 0 (transparent black), never an unread value.
#pragma once

#include <cstdint>

namespace QEL {

struct QS_COLOR {
  uint32_t _ulColor = 0;

  QS_COLOR() = default;
  QS_COLOR(uint32_t argb) : _ulColor(argb) {}
  QS_COLOR(uint8_t a, uint8_t r, uint8_t g, uint8_t b);

  operator unsigned long() const { return _ulColor; }
  QS_COLOR& operator=(uint32_t argb) { _ulColor = argb; return *this; }

  // Byte-wise, each component modulo 256.
  QS_COLOR operator+(const QS_COLOR& c) const;
  QS_COLOR operator-(const QS_COLOR& c) const;
  QS_COLOR operator*(uint8_t n) const;
  QS_COLOR operator/(uint8_t n) const;
};

}  // namespace QEL
