// The real game program under Xvfb, played with real X input at full speed: clicks with no hold
// between press and release (as a touchpad tap or a quick mouse gives them) and a name typed on a
// German keyboard layout key after key with no pause. Where the buttons are is read from the game
// itself in the headless harness (a child process); what the game made of the input is read from
// its window (the full-screen check box's picture after each click) and from its player file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "tests/robust/ROBUST_GAME.h"
#include "tests/robust/SCREEN_PLACES.h"
#include "tests/support/GAME_PROCESS.h"
#include "tests/support/X_SESSION.h"

namespace fs = std::filesystem;
using CLOCK = std::chrono::steady_clock;
using M = MAHJONG_GAME_MANAGER;

namespace {

const std::wstring kPlayer = L"Anna";
const std::wstring kTypedName = L"J\u00f6rg M\u00fc\u00dfig";
constexpr unsigned long kKeyReturn = 0xff0d;  // X key symbol of Return
// Generous waits: the machine may be busy with other tests.
constexpr int kWindowWaitMs = 60000;
constexpr int kScreenWaitMs = 60000;  // a screen shows and settles within this time
constexpr int kAnswerMs = 3000;       // a click not shown by then counts as lost
constexpr int kPollMs = 20;
constexpr int kSteadyMs = 2000;       // a picture that has not changed for this long has settled
// Mean difference per colour channel of two pictures: a widget in the window is drawn as in the
// harness within this (petals and sparks drift over some).
constexpr double kLikeTheGame = 6.0;

int sMsSince(CLOCK::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count());
}

// A data folder with one player, who plays in a window.
fs::path sHomeWithWindowedPlayer(const std::string& name) {
  const fs::path home = robust::fHome(name);
  robust::fWritePlayers(home, {kPlayer});
  const fs::path file = robust::fPlayerFile(home);
  PLAYER_PROFILE windowed(file.c_str(), kPlayer);
  windowed._bFullScreen = false;
  EXPECT_EQ(windowed.SaveToXML(file.c_str()), 1);
  return home;
}

// Where the buttons are and how they look at rest, recorded in the headless harness (one game per
// process, so in a child) screen by screen, with the mouse away from them; the full-screen box with
// the mouse over it, clear and ticked.
robust::PLACES sPlaces() {
  sHomeWithWindowedPlayer("real_input_places");
  const fs::path folder = fs::current_path() / "places";
  fs::remove_all(folder);
  using robust::fButton;
  const QT::QS_RUN run = QT::fRunChild(
      [&folder] {
        robust::GAME_DRIVER game;
        if (!game.fStartToTitle(MAHJONG_GAME_DIR)) return 1;
        robust::fRecordPlaces(game, folder, {{"play", fButton(&M::_pPlayBtn)}, {"players", fButton(&M::_pPlayersBtn)}});
        if (!game.fClick([](M& m) { return m._pPlayersBtn; })) return 2;
        robust::fRecordPlaces(game, folder, {{"add", fButton(&M::_pAddPlayerBtn)}});
        if (!game.fClick([](M& m) { return m._pAddPlayerBtn; })) return 3;
        robust::fRecordPlaces(game, folder, {{"box_ok", fButton([](M& m) { return m._pSelectBox->fGetOkButton(); })}});
        if (!game.fClick([](M& m) { return m._pSelectBox->fGetNoButton(); })) return 4;
        if (!game.fClick([](M& m) { return m._pSelectOkBtn; }) || !game.fPlayToPacks()) return 5;
        robust::fRecordPlaces(game, folder, {{"options", fButton(&M::_pOptionsBtn)}, {"back", fButton(&M::_pBackBtn)}});
        if (!game.fClick([](M& m) { return m._pOptionsBtn; })) return 6;
        robust::fRecordPlaces(game, folder, {{"options_ok", fButton(&M::_pOptionsOkBtn)}});
        const robust::WIDGET box = [](M& m, QEL::QS_VECTOR2& size) {
          size = QEL::QS_VECTOR2(m._pFullScreenBox->_pSprite->fGetWidth(), m._pFullScreenBox->_pSprite->fGetHeight());
          return m._pFullScreenBox->fGetPos();
        };
        QEL::QS_VECTOR2 size;
        QEL::QS_VECTOR2 over;
        game._harness.fOnGame([&] { over = box(*ptr_manager, size); });
        robust::fRecordPlaces(game, folder, {{"fullscreen", box}}, over);
        if (!game.fClick([](M& m) { return m._pFullScreenBox; })) return 7;
        robust::fRecordPlaces(game, folder, {{"fullscreen_ticked", box}}, over);
        return 0;
      },
      180);
  if (!run._bExited || run._iCode != 0) return {};
  return robust::fReadPlaces(folder, {"play", "players", "add", "box_ok", "options", "back", "options_ok", "fullscreen",
                                      "fullscreen_ticked"});
}

TEST(RealInputTest, QuickClicksAndANameTypedOnAGermanLayoutAllArrive) {
  const robust::PLACES places = sPlaces();
  ASSERT_EQ(places.size(), 9u) << "the harness shows where the buttons are";
  const fs::path work = fs::current_path() / "real_input";
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path home = sHomeWithWindowedPlayer("real_input");
  const fs::path file = robust::fPlayerFile(home);
  // A linked copy of the game folder without its splash pictures (the loading screen skips them).
  const fs::path game = work / "game";
  ASSERT_TRUE(QT::fGameCopyWithout(MAHJONG_GAME_DIR, game, fs::path("Resources") / MAHJONG_CONSTS::CHEATS_FILE));
  for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
    if (entry.path().filename().string().rfind("splash", 0) == 0) fs::remove(entry.path());
  }

  QT::X_SERVER server;
  ASSERT_TRUE(server.fStart(work)) << "Xvfb starts";
  ASSERT_TRUE(server.fSetLayout("de")) << "the German keyboard layout is set";
  QT::X_INPUT input;
  ASSERT_TRUE(input.fOpen(server._sDisplay)) << "the X server answers and has XTEST";
  QT::CHILD program;
  ASSERT_TRUE(server.fStartGame(program, game, home));
  const unsigned long window = input.fWaitForWindow(program, kWindowWaitMs);
  ASSERT_NE(window, 0u) << "the game's window appears; its output is in " << (work / "game.log");

  auto grab = [&](const robust::QS_PLACE& place) {
    return input.fGrab(window, place._iX - place._iWidth / 2, place._iY - place._iHeight / 2, place._iWidth,
                       place._iHeight);
  };
  // True once the window shows the widget as the game draws it at rest with the mouse away from it:
  // its screen is there and its slides are over (a busy machine may take a while).
  auto shown = [&](const char* name) {
    const robust::QS_PLACE& place = places.at(name);
    input.fMove(0, 0);
    return input.fWaitForPicture(window, program, place._iX, place._iY, place._iWidth, place._iHeight, place._vRgba,
                                 kLikeTheGame, kScreenWaitMs);
  };
  // A quick click (no hold) on the widget once it is shown.
  auto click = [&](const char* name) {
    if (!shown(name)) {
      input.fScreenshot(window, std::string("real_input_no_") + name + ".png");
      return false;
    }
    input.fClick(places.at(name)._iX, places.at(name)._iY);
    return true;
  };

  // One quick click on Play, and on the packs screen one on Options.
  ASSERT_TRUE(click("play")) << "the title shows Play";
  ASSERT_TRUE(click("options")) << "one quick click on Play opened the packs screen";
  ASSERT_TRUE(shown("options_ok")) << "one quick click on Options opened them";

  // The full-screen box clicked with no hold, one click at a time: every click toggles it, seen in
  // the window with the mouse over it (as the game draws it clear and ticked in the harness).
  const robust::QS_PLACE& box = places.at("fullscreen");
  const robust::QS_PLACE& boxTicked = places.at("fullscreen_ticked");
  input.fMove(box._iX, box._iY);
  // Whether the box shows ticked; a picture like neither (not yet drawn, a petal drifting over it)
  // is taken again, for at most kAnswerMs.
  auto isTicked = [&]() {
    std::vector<unsigned char> now = grab(box);
    const CLOCK::time_point start = CLOCK::now();
    while (std::min(QT::fMeanDifference(now, boxTicked._vRgba), QT::fMeanDifference(now, box._vRgba)) > kLikeTheGame &&
           sMsSince(start) < kAnswerMs) {
      QT::fSleepMs(kPollMs);
      now = grab(box);
    }
    return QT::fMeanDifference(now, boxTicked._vRgba) < QT::fMeanDifference(now, box._vRgba);
  };
  input.fWaitForPicture(window, program, box._iX, box._iY, box._iWidth, box._iHeight, box._vRgba, kLikeTheGame,
                        kScreenWaitMs);
  ASSERT_FALSE(isTicked()) << "the box shows clear under the mouse";
  bool nowTicked = false;
  // Clicks with the given hold, each once the last has shown (or did not within kAnswerMs): how many
  // toggled the box.
  auto toggles = [&](int clicks, int holdMs) {
    int seen = 0;
    for (int i = 0; i < clicks; ++i) {
      input.fClickHere(holdMs);
      const CLOCK::time_point clickedAt = CLOCK::now();
      bool after = isTicked();
      while (after == nowTicked && sMsSince(clickedAt) < kAnswerMs) {
        QT::fSleepMs(kPollMs);
        after = isTicked();
      }
      if (after != nowTicked) ++seen;
      nowTicked = after;
      if (i == 0 && holdMs == 0 && seen == 1) input.fScreenshot(window, "real_input_options_ticked.png");
    }
    return seen;
  };
  // 20 quick clicks: the box is as it started, toggled every time.
  EXPECT_EQ(toggles(20, 0), 20) << "each of 20 quick clicks toggles the box";
  EXPECT_FALSE(nowTicked);
  // The figures of a player's clicks: instant, and held 20 ms and 80 ms.
  for (const int holdMs : {0, 20, 80}) {
    const int seen = toggles(10, holdMs);
    std::printf("clicks held %d ms: %d of 10 toggled the box\n", holdMs, seen);
    EXPECT_EQ(seen, 10) << "held " << holdMs << " ms";
  }
  // Eleven clicks in one burst, far faster than the game's updates: the box ends ticked, seen once
  // it has stopped changing (a busy machine may take its time over the updates they need).
  for (int i = 0; i < 11; ++i) input.fClickHere();
  bool ticked = isTicked();
  const CLOCK::time_point burstAt = CLOCK::now();
  for (CLOCK::time_point steadySince = burstAt; sMsSince(steadySince) < kSteadyMs && sMsSince(burstAt) < kScreenWaitMs;) {
    QT::fSleepMs(kPollMs);
    const bool now = isTicked();
    if (now != ticked) {
      ticked = now;
      steadySince = CLOCK::now();
    }
  }
  EXPECT_TRUE(ticked) << "eleven clicks in a burst leave the box ticked";
  ASSERT_TRUE(click("options_ok"));
  const CLOCK::time_point okAt = CLOCK::now();
  while (!PLAYER_PROFILE(file.c_str(), kPlayer)._bFullScreen && sMsSince(okAt) < kScreenWaitMs) QT::fSleepMs(kPollMs);
  EXPECT_TRUE(PLAYER_PROFILE(file.c_str(), kPlayer)._bFullScreen) << "OK saved the box's state";

  // Back to the title, the players, a new player: the name typed at full speed on the German layout.
  ASSERT_TRUE(click("back"));
  ASSERT_TRUE(click("players"));
  ASSERT_TRUE(click("add"));
  ASSERT_TRUE(shown("box_ok")) << "the name box is open";
  ASSERT_TRUE(input.fType(kTypedName)) << "the German layout has a key for every letter of the name";
  input.fKey(kKeyReturn);
  const CLOCK::time_point typedAt = CLOCK::now();
  std::vector<std::wstring> names;
  while (sMsSince(typedAt) < kScreenWaitMs) {
    names = PLAYER_LIST::fReadPlayerNames(file.string());
    if (names.size() == 2) break;
    QT::fSleepMs(kPollMs);
  }
  input.fScreenshot(window, "real_input_name_typed.png");
  EXPECT_EQ(names, (std::vector<std::wstring>{kPlayer, kTypedName})) << "the typed name reached the player file whole";
}

}  // namespace
