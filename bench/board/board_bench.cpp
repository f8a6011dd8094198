// The board model and the deal on a 144-tile, five-layer level: loading from a parsed document, one
// free-status pass, and a full deal (the load before each deal is not timed).
#include <benchmark/benchmark.h>

#include "tests/board/board_test_support.h"

namespace {

// Fixture shared by the three benchmarks: it resets the board state with its own seeded random,
// builds the 144-tile pyramid with tiles 70 and 100 marked special, and parses that level document
// once, so each benchmark only loads the board from the parsed document.
struct BENCH_BOARD {
  BENCH_BOARD() {
    board_test::fResetBoardState(random, 1);
    std::vector<board_test::TILE_SPEC> tiles = board_test::fPyramid144();
    tiles[70].special = true;
    tiles[100].special = true;
    document.load_string(board_test::fLevelXml(tiles, "tilesDistance=\"100\"").c_str());
  }
  // Leaves the global QEL::qcRANDOM null once the fixture, with its random member, is destroyed.
  ~BENCH_BOARD() { QEL::qcRANDOM = nullptr; }

  QEL::QC_RANDOM random{1};
  pugi::xml_document document;
  MAHJONG_LAYOUT board{"", nullptr, false, nullptr, nullptr};
};

void BM_LoadLevel144(benchmark::State& state) {
  BENCH_BOARD bench;
  for (auto _ : state) {
    // Each pass reloads the whole level from the same parsed document; DoNotOptimize on the chip
    // data keeps the load from being dropped.
    bench.board.fLoadLevel(bench.document, "pk1lv1.xml");
    benchmark::DoNotOptimize(bench.board._vChips.data());
  }
  state.counters["tiles"] = static_cast<double>(bench.board._vChips.size());
}
BENCHMARK(BM_LoadLevel144)->Unit(benchmark::kMicrosecond);

void BM_FreeStatusPass144(benchmark::State& state) {
  BENCH_BOARD bench;
  // Loaded once, so every pass recomputes free status on the same board.
  bench.board.fLoadLevel(bench.document, "pk1lv1.xml");
  for (auto _ : state) {
    bench.board.fCheckIsFreeForAll();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FreeStatusPass144)->Unit(benchmark::kMicrosecond);

void BM_Deal144FiveLayers(benchmark::State& state) {
  BENCH_BOARD bench;
  int fallbacks = 0;
  for (auto _ : state) {
    // The load is untimed, but it is needed before every deal because BuildPath deals the loaded
    // board.
    state.PauseTiming();
    bench.board.fLoadLevel(bench.document, "pk1lv1.xml");
    state.ResumeTiming();
    bench.board.BuildPath(false);
    // The comparison adds 1 for each deal that needed a fallback.
    fallbacks += bench.board._iDealFallbacks != MAHJONG_LAYOUT::DEAL_CLEAN;
  }
  // For example, 3 fallback deals in 200 iterations give 0.015.
  state.counters["fallback_share"] =
      benchmark::Counter(static_cast<double>(fallbacks) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Deal144FiveLayers)->Unit(benchmark::kMillisecond);

}  // namespace
