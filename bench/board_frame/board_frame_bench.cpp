// One in-play frame of the board on the real content: the turtle level (144 tiles dealt, five
// layers) with a hovered tile, a pair in flight with its trail and pop-up, and the darkening of
// blocked tiles on. Goal: at most 0.5 ms CPU to build and submit the frame, at most 12 submissions.
// The whole frame (presentation by the machine's GL driver) is measured beside it. Runs headless
// (SDL_VIDEODRIVER=offscreen) in the staged game folder through the tests' game rig.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "tests/gui/GAME_RIG.h"

namespace {

constexpr float kStep = 1.0f / 120.0f;

struct BOARD_FRAME {
  BOARD_FRAME() {
    rig = QT::GAME_RIG::fGet();
    if (!rig) return;
    icon = std::make_unique<QEL::QC_SPRITE>(rig->fPicture("Money_icon.png"));
    fade = std::make_unique<QEL::QC_SPRITE>(rig->fPicture("Dark_back.png"));
    QEL::qcRANDOM->fSetSeed(11);
    show_level_time = 0.5f;
    board = std::make_unique<MAHJONG_LAYOUT>("", nullptr, false, nullptr, fade.get());
    board->LoadFromXML("pk6lv4.xml");
    board->StartGame(6, 4);
    fRun(4.0f);  // the fly-in ends
    MAHJONG_CHIP* hovered = nullptr;
    MAHJONG_CHIP* first = nullptr;
    MAHJONG_CHIP* second = nullptr;
    for (MAHJONG_CHIP* a : board->_vChips) {
      for (MAHJONG_CHIP* b : board->_vChips) {
        if (!first && a->IsFree() && b->IsFree() && a->IsPairFor(b)) {
          first = a;
          second = b;
        }
      }
    }
    for (MAHJONG_CHIP* tile : board->_vChips) {
      if (tile->IsFree() && tile != first && tile != second) hovered = tile;
    }
    if (!first || !hovered) return;
    first->StartKillTile();
    second->StartKillTile();
    second->_iPoints = 120;
    second->_sPoints = "120";
    board->fCheckIsFreeForAll();
    board->DarkenTiles(true);
    fRun(0.3f);  // the pair halfway, the darkening near its end
    board->DarkenTiles(true);
    fRun(0.5f - 0.3f + kStep);
    board->_pHovered = hovered;
    hovered->_iHighlight = MAHJONG_LAYOUT::additive_transparency;
    ready = true;
  }
  void fRun(float seconds) {
    QEL::sfDt = kStep;
    for (float t = 0.0f; t < seconds; t += kStep) {
      board->fUpdate();
      board->UpdateShowRobot();
      board->UpdateEffects();
    }
  }

  QT::GAME_RIG* rig = nullptr;
  std::unique_ptr<QEL::QC_SPRITE> icon;
  std::unique_ptr<QEL::QC_SPRITE> fade;
  std::unique_ptr<MAHJONG_LAYOUT> board;
  bool ready = false;
};

BOARD_FRAME& sFrame() {
  static BOARD_FRAME frame;
  return frame;
}

void sReport(benchmark::State& state) {
  state.counters["draws"] = QEL::qcRENDER->_iDrawCalls;
  state.counters["submissions"] = QEL::qcRENDER->_iFlushes;
}

// CPU time of our code: every draw of the board batched and handed to the device.
void BM_BoardFrameBuildAndSubmit(benchmark::State& state) {
  BOARD_FRAME& frame = sFrame();
  if (!frame.ready) return state.SkipWithError("no game content or no pair in flight");
  QEL::QC_RENDER* render = QEL::qcRENDER;
  for (auto _ : state) {
    state.PauseTiming();
    render->fBeginScene();
    state.ResumeTiming();
    frame.board->fRender(frame.rig->fRegularFont(), frame.icon.get());
    render->Render();
    state.PauseTiming();
    sReport(state);
    render->fEndScene();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoardFrameBuildAndSubmit)->Unit(benchmark::kMicrosecond);

// The whole frame, presentation by the GL driver included.
void BM_BoardFrameWhole(benchmark::State& state) {
  BOARD_FRAME& frame = sFrame();
  if (!frame.ready) return state.SkipWithError("no game content or no pair in flight");
  QEL::QC_RENDER* render = QEL::qcRENDER;
  for (auto _ : state) {
    render->fBeginScene();
    frame.board->fRender(frame.rig->fRegularFont(), frame.icon.get());
    render->fEndScene();
    sReport(state);
  }
}
BENCHMARK(BM_BoardFrameWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
