// Board play on a dealt 144-tile, five-layer board: one play step (fUpdate) with the pointer moving
// over the board, so that the hover changes tiles on the way (goal: at most 50 us CPU), and the
// hint's choice of a pair on the same board.
#include <benchmark/benchmark.h>

#include "framework/SERVICE/QC_INPUT.h"
#include "game/hud/GAME_MENU.h"
#include "tests/board/board_test_support.h"

namespace {

// The game's board size in tiles, so that the pointer's board rectangle covers the pyramid.
constexpr int kRows = 10;
constexpr int kColumns = 16;
constexpr float kStepDt = 1.0f / 120.0f;

struct PLAY_BENCH {
  PLAY_BENCH() {
    board_test::fResetBoardState(random, 1);
    layout_rows = kRows;
    layout_cols = kColumns;
    board.reset(new MAHJONG_LAYOUT("", nullptr, true, nullptr, nullptr));
    std::vector<board_test::TILE_SPEC> tiles = board_test::fPyramid144();
    tiles[70].special = true;
    tiles[100].special = true;
    board_test::fLoad(*board, board_test::fLevelXml(tiles));
    board->StartGame(1, 1);
    board->BugCheckTilesInPlaceAfterShuffle();  // no fly-in: every tile at rest
    board->_iMultiTimeDecr = 10;
    QEL::qcINPUT = &input;
    QEL::sfDt = kStepDt;
  }
  ~PLAY_BENCH() {
    QEL::qcINPUT = nullptr;
    QEL::qcRANDOM = nullptr;
    ResetChipGeometry();
  }

  QEL::QC_RANDOM random{1};
  QEL::QC_INPUT input;
  std::unique_ptr<MAHJONG_LAYOUT> board;
};

void BM_PlayStep144PointerMoving(benchmark::State& state) {
  PLAY_BENCH bench;
  const QEL::QS_VECTOR2 origin = bench.board->_vOrigin;
  const int width = kColumns * layout_chip_width;
  const int height = kRows * layout_chip_height;
  int step = 0;
  int hoverChanges = 0;
  const MAHJONG_CHIP* hovered = nullptr;
  for (auto _ : state) {
    // Sweeps the board in rows, 7 pixels per step.
    const int along = (step * 7) % width;
    const int row = (step * 7 / width) % (height / 16);
    bench.input.fEventMouseMove(static_cast<int>(origin.x) + along, static_cast<int>(origin.y) + row * 16);
    benchmark::DoNotOptimize(bench.board->fUpdate());
    if (bench.board->_pHovered != hovered) ++hoverChanges;
    hovered = bench.board->_pHovered;
    ++step;
  }
  state.counters["tiles"] = static_cast<double>(bench.board->_vChips.size());
  state.counters["hover_changes"] = static_cast<double>(hoverChanges);
}
BENCHMARK(BM_PlayStep144PointerMoving)->Unit(benchmark::kMicrosecond);

void BM_FindTipChips144(benchmark::State& state) {
  PLAY_BENCH bench;
  for (auto _ : state) {
    bench.board->FindTipChips();
    benchmark::DoNotOptimize(bench.board->_pTip1);
  }
  state.counters["found"] = bench.board->_pTip1 ? 1.0 : 0.0;
}
BENCHMARK(BM_FindTipChips144)->Unit(benchmark::kMicrosecond);

}  // namespace
