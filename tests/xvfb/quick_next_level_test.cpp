// The real game program under Xvfb, played with real X input: a level won big (the cheat keys L and
// U, the game folder has "cheating.txt"), Enter on its end panel, and the next level clicked as soon as the
// level screen shows, while money and experience still count up: three times in a row, the clicks
// 0, 0.3 and 0.45 s after the screen has come to rest (the count's first step falls about 0.25 s
// after it). Then a fourth level is won and counted up, and a save follows (the cheat key M). Every
// level's money and stars stay in the player file: the money is what the player had plus each
// level's score (its best score in the file, each level won once), the experience its stars.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "tests/robust/ROBUST_GAME.h"
#include "tests/robust/SCREEN_PLACES.h"
#include "tests/support/GAME_PROCESS.h"
#include "tests/support/X_SESSION.h"

namespace fs = std::filesystem;
using CLOCK = std::chrono::steady_clock;
using M = MAHJONG_GAME_MANAGER;

namespace {

const std::wstring kPlayer = L"Anna";
constexpr int kMoney = 1000;
constexpr int kRounds = 3;
constexpr int kLaterMs[kRounds] = {0, 300, 450};
constexpr unsigned long kKeyReturn = 0xff0d;  // X key symbols
constexpr unsigned long kKeyU = 0x75;
constexpr unsigned long kKeyM = 0x6d;
constexpr unsigned long kKeyL = 0x6c;
constexpr int kExtra = 20;  // L presses per level
constexpr int kWindowWaitMs = 60000;
constexpr int kScreenWaitMs = 60000;
constexpr double kLikeTheGame = 6.0;

int sMsSince(CLOCK::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count());
}

// A data folder with one windowed player who has seen the start comics, plays without tutorial and
// has some money.
fs::path sHome(const std::string& name) {
  const fs::path home = robust::fHome(name);
  robust::fWritePlayers(home, {kPlayer});
  const fs::path file = robust::fPlayerFile(home);
  PLAYER_PROFILE profile(file.c_str(), kPlayer);
  profile._bFullScreen = false;
  profile._bTutorialShow = false;
  profile._bSeenStartComics = true;
  profile._iMoney = kMoney;
  EXPECT_EQ(profile.SaveToXML(file.c_str()), 1);
  return home;
}

// Where the widgets are, recorded in the headless harness (a child process): Play, the packs
// screen's first pack and the left panel's Back at rest, the first four level buttons and the
// start panel's Start.
robust::PLACES sPlaces() {
  sHome("quick_next_places");
  const fs::path folder = fs::current_path() / "quick_next_places";
  fs::remove_all(folder);
  using robust::fButton;
  const QT::QS_RUN run = QT::fRunChild(
      [&folder] {
        robust::GAME_DRIVER game;
        if (!game.fStartToTitle(MAHJONG_GAME_DIR)) return 1;
        robust::fRecordPlaces(game, folder, {{"play", fButton(&M::_pPlayBtn)}});
        if (!game.fPlayToPacks()) return 2;
        robust::fRecordPlaces(game, folder, {{"pack1", fButton([](M& m) { return m._vPackButtons[0]._pButton; })},
                                             {"back", fButton(&M::_pBackBtn)}});
        if (!game.fClick([](M& m) { return m._vPackButtons[0]._pButton; })) return 3;
        std::vector<std::pair<std::string, robust::WIDGET>> levels;
        for (int level = 1; level <= kRounds + 1; ++level) {
          levels.emplace_back("level" + std::to_string(level),
                              fButton([level](M& m) { return m._vLevelButtons[level - 1]; }));
        }
        robust::fRecordPlaces(game, folder, levels);
        if (!game.fClick([](M& m) { return m._vLevelButtons[0]; })) return 4;
        game._harness.fRunUntil([] { return ptr_manager->_bPanelShown && !ptr_manager->fIsAnimating(); },
                                robust::LOADING_UPDATES);
        robust::fRecordPlaces(game, folder, {{"start", fButton(&M::_pStartBtn)}});
        return 0;
      },
      180);
  if (!run._bExited || run._iCode != 0) return {};
  return robust::fReadPlaces(folder, {"play", "pack1", "back", "level1", "level2", "level3", "level4", "start"});
}

// What the player file holds for the player: money, experience, and per level won its stars and
// best score.
struct FILED {
  int _iMoney = 0;
  int _iXP = 0;
  int _iWon = 0;          // levels of pack 1 with a result
  int _iScores = 0;       // their best scores together
  int _iStars = 0;        // their stars together
};
FILED sFiled(const fs::path& file) {
  const PLAYER_PROFILE profile(file.c_str(), kPlayer);
  FILED filed;
  filed._iMoney = profile._iMoney;
  filed._iXP = static_cast<int>(profile._fXP);
  for (int level = 1; level <= PLAYER_PROFILE::LEVELS; ++level) {
    const int stars = profile.fGetLevelResult(1, level);
    if (stars == PLAYER_PROFILE::NO_RESULT) continue;
    ++filed._iWon;
    filed._iStars += stars;
    filed._iScores += static_cast<int>(profile.fGetMaxScore(1, level));
  }
  return filed;
}

TEST(QuickNextLevelTest, EveryCoinStaysWhenTheNextLevelStartsDuringTheCountUp) {
  const robust::PLACES places = sPlaces();
  ASSERT_EQ(places.size(), 8u) << "the harness shows where the buttons are";
  const fs::path work = fs::current_path() / "quick_next_level";
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path home = sHome("quick_next_level");
  const fs::path file = robust::fPlayerFile(home);
  // A linked copy of the game folder with the cheat switch and without its splash pictures.
  const fs::path game = work / "game";
  ASSERT_TRUE(QT::fGameCopyWithout(MAHJONG_GAME_DIR, game, fs::path("Resources") / MAHJONG_CONSTS::CHEATS_FILE));
  std::ofstream(game / "Resources" / MAHJONG_CONSTS::CHEATS_FILE) << "on\n";
  for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
    if (entry.path().filename().string().rfind("splash", 0) == 0) fs::remove(entry.path());
  }

  QT::X_SERVER server;
  ASSERT_TRUE(server.fStart(work)) << "Xvfb starts";
  QT::X_INPUT input;
  ASSERT_TRUE(input.fOpen(server._sDisplay)) << "the X server answers and has XTEST";
  QT::CHILD program;
  ASSERT_TRUE(server.fStartGame(program, game, home));
  const unsigned long window = input.fWaitForWindow(program, kWindowWaitMs);
  ASSERT_NE(window, 0u) << "the game's window appears; its output is in " << (work / "game.log");

  auto shown = [&](const char* name) {
    const robust::QS_PLACE& place = places.at(name);
    input.fMove(0, 0);
    const bool seen = input.fWaitForPicture(window, program, place._iX, place._iY, place._iWidth, place._iHeight,
                                            place._vRgba, kLikeTheGame, kScreenWaitMs);
    if (!seen) input.fScreenshot(window, std::string("quick_next_no_") + name + ".png");
    return seen;
  };
  auto click = [&](const char* name) { input.fClick(places.at(name)._iX, places.at(name)._iY); };
  // Return on the end panel (taken once the panel rests) until the level screen shows at rest.
  auto next = [&]() {
    const robust::QS_PLACE& back = places.at("back");
    const CLOCK::time_point start = CLOCK::now();
    while (sMsSince(start) < kScreenWaitMs) {
      input.fKey(kKeyReturn);
      if (input.fWaitForPicture(window, program, back._iX, back._iY, back._iWidth, back._iHeight, back._vRgba,
                                kLikeTheGame, 700)) {
        return true;
      }
    }
    return shown("back");
  };
  // On the start panel: Start, L for 100 more points a few times (so the count-up lasts), then U
  // until the file shows the level won (the board saves at once).
  auto win = [&](int level) {
    if (!shown("start")) return false;
    click("start");
    QT::fSleepMs(1500);  // the panel slides away, the tiles fly in
    for (int i = 0; i < kExtra; ++i) {
      input.fKey(kKeyL);
      QT::fSleepMs(20);
    }
    const CLOCK::time_point start = CLOCK::now();
    while (sFiled(file)._iWon < level && sMsSince(start) < kScreenWaitMs) {
      input.fKey(kKeyU);
      QT::fSleepMs(250);
    }
    return sFiled(file)._iWon == level;
  };

  ASSERT_TRUE(shown("play"));
  click("play");
  ASSERT_TRUE(shown("pack1"));
  click("pack1");
  ASSERT_TRUE(shown("level1")) << "the level screen";
  click("level1");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    ASSERT_TRUE(win(round + 1)) << "level " << round + 1 << " is won";
    // The level screen at rest (its left panel slid in with the level buttons): the count-up began
    // as it came in.
    ASSERT_TRUE(next());
    QT::fSleepMs(kLaterMs[round]);
    const std::string next = "level" + std::to_string(round + 2);
    click(next.c_str());
    const FILED filed = sFiled(file);
    std::printf("round %d: next level clicked %d ms after the level screen came to rest; file money %d\n", round,
                kLaterMs[round], filed._iMoney);
  }
  ASSERT_TRUE(win(kRounds + 1));
  ASSERT_TRUE(next());
  QT::fSleepMs(6000);  // the count-up of the fourth level runs to its end
  input.fKey(kKeyM);   // and a save follows
  QT::fSleepMs(1000);
  input.fScreenshot(window, "quick_next_level_end.png");
  const FILED filed = sFiled(file);
  EXPECT_EQ(filed._iWon, kRounds + 1);
  EXPECT_EQ(filed._iMoney, kMoney + filed._iScores) << "every level's money is in the file";
  EXPECT_EQ(filed._iXP, filed._iStars) << "every level's stars are in the file";
  std::printf("file: money %d (%d + %d), experience %d\n", filed._iMoney, kMoney, filed._iScores, filed._iXP);
}

}  // namespace
