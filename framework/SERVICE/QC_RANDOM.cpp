/*
 * The generator's state advances as seed * 1664525 + 1013904223 modulo 2^32 on each draw, and the
 * integer, float and point draws are taken from that state.
 */
#include "framework/SERVICE/QC_RANDOM.h"

#include "framework/types/QS_CONSTANTS.h"

namespace QEL {

namespace {
constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kIncrement = 1013904223u;
// The single-precision value nearest to 1/65535, used at double precision.
constexpr double kInv65535 = static_cast<double>(static_cast<float>(1.0 / 65535.0));
}  // namespace

QC_RANDOM* QC_RANDOM::_context = nullptr;

// The newest instance becomes _context.
QC_RANDOM::QC_RANDOM(uint32_t seed) : _ulSeed(seed) { _context = this; }

QC_RANDOM::~QC_RANDOM() {
  if (_context == this) _context = nullptr;
}

uint32_t QC_RANDOM::fNext() {
  _ulSeed = _ulSeed * kMultiplier + kIncrement;
  return _ulSeed;
}

int32_t QC_RANDOM::fRandomI() { return static_cast<int32_t>(fNext() & static_cast<uint32_t>(siMAX)); }

int32_t QC_RANDOM::fRandomI(int32_t a, int32_t b) {
  if (a == b) return a;
  // Signed 32-bit arithmetic with wrap-around, remainder with the sign of the dividend.
  const int32_t range = static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
  const int32_t draw = fRandomI();
  // Worked values: for a=10, b=4, range is -6 and draw 17 gives 17 % -6 = 5, so the result is 15.
  // For a=4, b=10, range is 6 and 17 % 6 = 5, so the result is 9.
  const int32_t rest = draw % range;
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(rest));
}

float QC_RANDOM::fRandomF(float a, float b) {
  // The top 16 bits give 0 to 65535, and 65535 times kInv65535 is about 1, so b is reached up to
  // rounding.
  const uint32_t high = fNext() >> 16;
  const double value = static_cast<double>(a) +
                       static_cast<double>(high) * kInv65535 * (static_cast<double>(b) - static_cast<double>(a));
  return static_cast<float>(value);
}

QS_POINT QC_RANDOM::fRandomPoint(const QS_POINT& p1, const QS_POINT& p2) {
  const int32_t x = fRandomI(p1.x, p2.x);
  const int32_t y = fRandomI(p1.y, p2.y);
  return QS_POINT(x, y);
}

}  // namespace QEL
