// The idle cost of each screen of the real game, in the headless harness with the real content and
// the real renderer (on a desktop without graphics hardware: Mesa's software rasteriser): the CPU
// time of the whole process (every thread, the rasteriser's included) over 10 s of game time in
// which nothing is clicked, as a share of one core, beside its goal. The harness's clock does not
// sleep, so the figure is the work the game does for 10 s of play, not its waits. Also the frames
// presented in that time (the rest were equal to the last one and were left out).
// Usage: build/bench/idle_screens_bench  (one run per process: the game service starts once)
#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <string>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/render/QC_RENDER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/TUTORIAL.h"
#include "tests/robust/ROBUST_GAME.h"

namespace {

using M = MAHJONG_GAME_MANAGER;
constexpr int kMeasuredUpdates = 10 * robust::UPDATES_PER_SECOND;
constexpr int kSettleUpdates = 3 * robust::UPDATES_PER_SECOND;

double sCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int sPresented(robust::GAME_DRIVER& game) {
  int presented = 0;
  game._harness.fOnGame([&presented] { presented = QEL::qcRENDER ? QEL::qcRENDER->_iPresentedFrames : 0; });
  return presented;
}

// Lets the screen settle, then measures 10 s of it; false when the game has ended.
bool sMeasure(robust::GAME_DRIVER& game, const char* screen, double goalPercent) {
  game.fSettle();
  if (!game._harness.fRunUpdates(kSettleUpdates)) return false;
  const int presented = sPresented(game);
  const double before = sCpuSeconds();
  if (!game._harness.fRunUpdates(kMeasuredUpdates)) return false;
  const double cpu = sCpuSeconds() - before;
  const double seconds = static_cast<double>(kMeasuredUpdates) / robust::UPDATES_PER_SECOND;
  const double percent = 100.0 * cpu / seconds;
  std::printf("%-32s CPU %6.1f %%   goal %5.1f %%  %-4s  frames presented %5.1f/s\n", screen, percent, goalPercent,
              percent <= goalPercent ? "ok" : "OVER", (sPresented(game) - presented) / seconds);
  return true;
}

}  // namespace

int main() {
  const std::filesystem::path home = robust::fHome("idle_screens_home");
  // A player who knows the game: no tutorial messages over the level (their arrows move).
  robust::fWritePlayers(home, {L"Idle"});
  const std::filesystem::path file = robust::fPlayerFile(home);
  PLAYER_PROFILE profile(file.c_str(), L"Idle");
  profile._bTutorialShow = false;
  if (profile.SaveToXML(file.c_str()) != 1) {
    std::fprintf(stderr, "idle_screens: the player file cannot be written\n");
    return 1;
  }
  robust::GAME_DRIVER game;
  if (!game.fStartToTitle(MAHJONG_GAME_DIR)) {
    std::fprintf(stderr, "idle_screens: the game does not reach its title\n");
    return 1;
  }
  const auto step = [&game](const char* what, bool done) {
    if (!done) std::fprintf(stderr, "idle_screens: %s failed (state %d)\n", what, game.fState());
    return done;
  };
  const bool measured =
      sMeasure(game, "title", 40.0) && step("Players", game.fClick([](M& m) { return m._pPlayersBtn; })) &&
      sMeasure(game, "player selection", 5.0) && step("OK", game.fClick([](M& m) { return m._pSelectOkBtn; })) &&
      step("to the packs", game.fPlayToPacks()) && sMeasure(game, "packs", 5.0) &&
      step("Options", game.fClick([](M& m) { return m._pOptionsBtn; })) && sMeasure(game, "options", 5.0) &&
      step("options' OK", game.fClick([](M& m) { return m._pOptionsOkBtn; })) &&
      step("pack 1", game.fClick([](M& m) { return m._vPackButtons[0]._pButton; })) &&
      step("level 1", game.fClick([](M& m) { return m._vLevelButtons[0]; })) &&
      // The start panel at rest (with the tutorial's first message when it runs), then Start.
      step("the start panel", game._harness.fRunUntil(
                                  [] {
                                    const M& m = *ptr_manager;
                                    return m._iGameState == M::GS_LEVEL_START && m._bPanelShown &&
                                           !m.fIsAnimating() &&
                                           (!m._pTutorial->fRunning() ||
                                            (m._pTutorial->fStep() == 1 && !m._pTutorial->fStripMoving())) &&
                                           m._pLevelPanel->fGetTransform()->fGetPosPoint().y ==
                                               QEL::siSCREEN_HEIGHT / 2.0f;
                                  },
                                  10 * robust::UPDATES_PER_SECOND)) &&
      step("Start", game.fClick([](M& m) { return m._pStartBtn; })) &&
      // The level's fly-in, then 10 s without input.
      step("the level", game._harness.fRunUntil(
                            [] { return ptr_manager && ptr_manager->_iGameState == M::GS_GAME; },
                            10 * robust::UPDATES_PER_SECOND)) &&
      sMeasure(game, "a level in play (hint pulsing)", 5.0) &&
      // The same level with its idle hint held back: nothing on the board moves.
      game._harness.fOnGame([] {
        ptr_manager->_pLayout->_pTip1 = ptr_manager->_pLayout->_pTip2 = nullptr;
        ptr_manager->_pLayout->_fTipTimer = 0.0f;
        ptr_manager->_pLayout->_fTipDelay = 3600.0f;
      }) &&
      sMeasure(game, "a level in play (no hint)", 5.0);
  return measured ? 0 : 1;
}
