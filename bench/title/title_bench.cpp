// Start-up of the real game to its title screen without the splashes, in the headless harness with
// the real content: the work from the program's entry to the first update that shows the title
// (wall clock of the loading stages, fonts, menus and their pictures; the harness's clock does not
// sleep, so waits between updates are not counted), and the updates it took (at 120 a second they
// set a floor on the time a player waits). Goal: the title within 1.0 s. One run per process (the
// game service starts once), so the benchmark runs one iteration.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/shell/LOADING_SCREEN.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "tests/harness/GAME_HARNESS.h"

namespace {

constexpr int kMaxUpdates = 10 * MAHJONG_MAIN::UPDATES_PER_SECOND;

void BM_StartToTitleWithoutSplashes(benchmark::State& state) {
  if (!GAME_HARNESS::fCanStart()) return state.SkipWithError("the game runs once per process");
  GAME_HARNESS harness;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!harness.fStart(MAHJONG_GAME_DIR)) return state.SkipWithError("the game does not start");
    harness.fOnGame([] {
      if (load_screen) load_screen->_iCurrentSplash = static_cast<int>(load_screen->_vSplashes.size());
    });
    const bool title = harness.fRunUntil(
        [] { return is_loaded && ptr_manager && ptr_manager->_iGameState == MAHJONG_GAME_MANAGER::GS_TITLE; },
        kMaxUpdates);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!title) return state.SkipWithError("no title");
    state.SetIterationTime(seconds);
    state.counters["updates"] = harness.fUpdates();
    state.counters["paced_s"] = static_cast<double>(harness.fUpdates()) / MAHJONG_MAIN::UPDATES_PER_SECOND;
  }
}
BENCHMARK(BM_StartToTitleWithoutSplashes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
