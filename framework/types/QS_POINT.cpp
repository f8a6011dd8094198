/*
 * Guarded integer division for the point's / operators, and text conversion through a static
 * buffer and the shared integer reader.
 */
#include "framework/types/QS_POINT.h"

#include <cstdio>

#include "framework/types/TOOLS_STRINGS.h"

namespace QEL {

namespace {

constexpr int kTextPrecision = 3;
// Two printed 32-bit integers with signs, a blank and the terminator.
constexpr size_t kTextBufferSize = 32;

}  // namespace

int32_t QS_POINT::sDivide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  // The true quotient 2147483648 does not fit in 32 bits, so the result saturates instead.
  if (b == -1 && a == INT32_MIN) return INT32_MAX;
  return a / b;
}

const char* QS_POINT::c_str() const {
  static char text[kTextBufferSize];
  // Precision 3 on %i pads with zeros, so -5 prints as -005.
  std::snprintf(text, sizeof(text), "%.*i %.*i", kTextPrecision, static_cast<int>(x), kTextPrecision,
                static_cast<int>(y));
  return text;
}

bool QS_POINT::by_str(const char* text) {
  int32_t values[2];
  if (!TOOLS::STRINGS::fReadInts(text, values, 2)) return false;
  fSet(values[0], values[1]);
  return true;
}

}  // namespace QEL
