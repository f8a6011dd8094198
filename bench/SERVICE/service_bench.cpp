// Cost of one loop pass of an idle service: an update and a render with no game attached.
#include <benchmark/benchmark.h>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/platform/QC_CLOCK.h"

using namespace QEL;

static void BM_IdleLoopPass(benchmark::State& state) {
  PLATFORM::QC_FAKE_CLOCK clock(0);
  PLATFORM::fSetClock(&clock);
  QC_GAME* game = QC_GAME::fGetGame();
  qcGAME = game;
  qcTIMER = new QC_TIMER();
  qcTIMER->fSetGlobalDt(&sfDt);
  qcRANDOM = new QC_RANDOM(0);
  game->_tLoopTimer = QC_TIMER();
  game->fEngineUpsLimitSet(static_cast<int>(state.range(0)));
  game->fEngineFpsLimitSet(static_cast<int>(state.range(1)));
  game->_bRunning = true;
  for (auto _ : state) {
    clock.fAdvance(1);
    benchmark::DoNotOptimize(QC_GAME::sGameFunction(0));
  }
  game->_bRunning = false;
  delete qcTIMER;
  delete qcRANDOM;
  qcTIMER = nullptr;
  qcRANDOM = nullptr;
  PLATFORM::fSetClock(nullptr);
}
// Unlimited (every pass updates and renders) and the game's limits of 120 updates and 60 renders.
BENCHMARK(BM_IdleLoopPass)->Args({0, 0})->Args({120, 60});
