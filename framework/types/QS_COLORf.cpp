/*
 * Converts between packed ARGB and float colours one byte at a time.
 */
#include "framework/types/QS_COLORf.h"

namespace QEL {

namespace {

constexpr float kByteToUnit = 0.003921569f;  // the float nearest to 1/255
constexpr float kUnitToByte = 255.0f;
constexpr uint32_t kByteMax = 255u;

float sUnit(uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & kByteMax) * kByteToUnit; }

uint32_t sByte(float c) {
  if (c >= 1.0f) return kByteMax;
  if (!(c > 0.0f)) return 0;  // also not-a-number
  // Adding 0.5 before truncating rounds to nearest: 0.5 gives 128 and 0.2 gives 51.
  return static_cast<uint32_t>(c * kUnitToByte + 0.5f);
}

}  // namespace

// Byte positions follow QS_COLOR: alpha at bit 24, red 16, green 8, blue 0.
QS_COLORf::QS_COLORf(uint32_t argb) : r(sUnit(argb, 16)), g(sUnit(argb, 8)), b(sUnit(argb, 0)), a(sUnit(argb, 24)) {}

QS_COLORf::operator unsigned long() const {
  return sByte(a) << 24 | sByte(r) << 16 | sByte(g) << 8 | sByte(b);
}

}  // namespace QEL
