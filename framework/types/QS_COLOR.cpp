/*
 * Builds packed ARGB colours and does component-wise arithmetic. Each operand is split into four
 * bytes, the operation is applied to each pair, and the low eight bits of every result are packed
 * back in place.
 */
#include "framework/types/QS_COLOR.h"

namespace QEL {

namespace {

constexpr int kChannels = 4;
constexpr int kBitsPerChannel = 8;
constexpr uint32_t kChannelMask = 0xFFu;

// Index 0 is blue, 1 green, 2 red and 3 alpha.
uint32_t sChannel(uint32_t argb, int index) { return (argb >> (index * kBitsPerChannel)) & kChannelMask; }

// Applies op to each pair of channels and packs the low byte of each result.
template <typename OP>
QS_COLOR sByteWise(uint32_t a, uint32_t b, OP op) {
  uint32_t packed = 0;
  for (int i = 0; i < kChannels; ++i) {
    // The mask keeps carries and borrows inside their component: 0xC8 + 0x64 = 0x12C stores 0x2C,
    // and 0x10 - 0x20 stores 0xF0.
    packed |= (op(sChannel(a, i), sChannel(b, i)) & kChannelMask) << (i * kBitsPerChannel);
  }
  return QS_COLOR(packed);
}

}  // namespace

QS_COLOR::QS_COLOR(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
    : _ulColor(static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
               static_cast<uint32_t>(b)) {}

QS_COLOR QS_COLOR::operator+(const QS_COLOR& c) const {
  return sByteWise(_ulColor, c._ulColor, [](uint32_t p, uint32_t q) { return p + q; });
}

QS_COLOR QS_COLOR::operator-(const QS_COLOR& c) const {
  return sByteWise(_ulColor, c._ulColor, [](uint32_t p, uint32_t q) { return p - q; });
}

QS_COLOR QS_COLOR::operator*(uint8_t n) const {
  return sByteWise(_ulColor, 0, [n](uint32_t p, uint32_t) { return p * n; });
}

QS_COLOR QS_COLOR::operator/(uint8_t n) const {
  if (n == 0) return QS_COLOR(0u);
  return sByteWise(_ulColor, 0, [n](uint32_t p, uint32_t) { return p / n; });
}

}  // namespace QEL
