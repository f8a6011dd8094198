// The engine's pseudo-random generator: a 32-bit linear congruential generator whose exact sequence
// decides the deals of the board. The program makes one instance (qcRANDOM, seed 0, never reseeded);
// code without access to it draws through _context, the most recently constructed instance.
// Main thread only.
#pragma once

#include <cstdint>

#include "framework/types/QS_POINT.h"

namespace QEL {

class QC_RANDOM {
 public:
  explicit QC_RANDOM(uint32_t seed);
  // Clears _context when it points here.
  ~QC_RANDOM();
  QC_RANDOM(const QC_RANDOM&) = delete;
  QC_RANDOM& operator=(const QC_RANDOM&) = delete;

  void fSetSeed(uint32_t seed) { _ulSeed = seed; }
  // Next state masked to 31 bits: 0 ... 2147483647.
  int32_t fRandomI();
  // a when a == b (no draw); otherwise a + (draw mod (b - a)): a ... b-1 for a < b, a ... 2a-b-1 for a > b.
  int32_t fRandomI(int32_t a, int32_t b);
  // a + (state >> 16) * k * (b - a) with k the float nearest 1/65535: both ends reachable.
  float fRandomF(float a, float b);
  float fRandomF() { return fRandomF(-10000.0f, 10000.0f); }
  // (fRandomI(p1.x, p2.x), fRandomI(p1.y, p2.y)), x drawn first.
  QS_POINT fRandomPoint(const QS_POINT& p1, const QS_POINT& p2);
  void fUpdate() {}

  static QC_RANDOM* _context;  // not owned
  uint32_t _ulSeed;

 private:
  uint32_t fNext();
};

}  // namespace QEL
