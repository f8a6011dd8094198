// Cost of building a sprite's local matrix and of flattening a transform with its parents, the two
// geometry steps every drawn sprite and every widget hit test pays.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/types/QS_MATRIX4.h"
#include "framework/types/QS_TRANSFORM3.h"

namespace QEL {
namespace {

QS_TRANSFORM3 MakeTransform(float seed) {
  QS_TRANSFORM3 t;
  t.fSetPos(100.0f + seed, 200.0f - seed, 0.0f);
  t.fSetHot(16.0f, 16.0f, 0.0f);
  t.fSetScale(1.5f, 1.5f, 1.0f);
  t.fSetRotation(0.3f + seed * 0.01f);
  return t;
}

void BM_ApplyTransform(benchmark::State& state) {
  const QS_TRANSFORM3 t = MakeTransform(1.0f);
  for (auto _ : state) {
    QS_MATRIX4 m;
    QS_MATRIX4::fApplyTransform(m, t);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_ApplyTransform);

// A chain of the given depth: the measured transform has that many ancestors.
void BM_GetAbsoluteTransform(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  std::vector<QS_TRANSFORM3> chain;
  for (int i = 0; i <= depth; ++i) chain.push_back(MakeTransform(static_cast<float>(i)));
  for (int i = 1; i <= depth; ++i) chain[static_cast<size_t>(i)].fSetParent(&chain[static_cast<size_t>(i) - 1]);
  const QS_TRANSFORM3& leaf = chain.back();
  for (auto _ : state) {
    QS_TRANSFORM3 absolute = leaf.fGetAbsoluteTransform(false, false, false);
    benchmark::DoNotOptimize(absolute);
  }
}
BENCHMARK(BM_GetAbsoluteTransform)->Arg(1)->Arg(3);

}  // namespace
}  // namespace QEL
