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
// Mean difference per colour channel of two pictures: a widget in the window is drawn as in the
// harness within this (petals and sparks drift over some).
constexpr double kLikeTheGame = 6.0;

int sMsSince(CLOCK::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count());
}

// A button as the game shows it at rest: its place and size on the 1024 x 768 screen and its
// picture there (RGBA rows), drawn by the game in the headless harness.
struct PLACE {
  int _iX = 0;
  int _iY = 0;
  int _iWidth = 0;
  int _iHeight = 0;
  std::vector<unsigned char> _vRgba;
};
using PLACES = std::map<std::string, PLACE>;

// Mean difference per colour channel of two pictures of the same size (255 when they differ in size).
double sDiff(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size() || a.empty()) return 255.0;
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / static_cast<double>(a.size());
}

// Where the buttons are and how they look, read from the game in the headless harness (one game
// per process, so in a child) screen by screen, the mouse away from them, into <name>.place files.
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

PLACES sPlaces() {
  sHomeWithWindowedPlayer("real_input_places");
  const fs::path folder = fs::current_path() / "places";
  fs::remove_all(folder);
  fs::create_directories(folder);
  using WIDGET = std::function<QEL::QS_VECTOR2(M&, QEL::QS_VECTOR2&)>;  // place; size into the second
  auto button = [](QEL::QC_AUTOBUTTON5* M::*member) {
    return WIDGET([member](M& m, QEL::QS_VECTOR2& size) {
      size = QEL::QS_VECTOR2((m.*member)->fGetWidth(), (m.*member)->fGetHeight());
      return (m.*member)->fGetPos();
    });
  };
  const QT::QS_RUN run = QT::fRunChild(
      [&] {
        robust::GAME_DRIVER game;
        if (!game.fStartToTitle(MAHJONG_GAME_DIR)) return 1;
        // The screen at rest with the mouse in the corner (or where given), and the widgets' places
        // and pictures.
        auto put = [&](const std::vector<std::pair<const char*, WIDGET>>& widgets, QEL::QS_VECTOR2 mouse = {}) {
          game._harness.fMoveMouse(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
          game.fSettle();
          const GAME_HARNESS::QS_PICTURE shot = game._harness.fScreenshot("real_input_places");
          for (const auto& [name, widget] : widgets) {
            QEL::QS_VECTOR2 at;
            QEL::QS_VECTOR2 size;
            game._harness.fOnGame([&] { at = widget(*ptr_manager, size); });
            const int w = static_cast<int>(size.x);
            const int h = static_cast<int>(size.y);
            const int left = static_cast<int>(at.x) - w / 2;
            const int top = static_cast<int>(at.y) - h / 2;
            std::ofstream out(folder / (std::string(name) + ".place"), std::ios::binary);
            out << static_cast<int>(at.x) << " " << static_cast<int>(at.y) << " " << w << " " << h << "\n";
            for (int y = top; y < top + h; ++y) {
              for (int x = left; x < left + w; ++x) {
                const unsigned int pixel = shot.fPixel(x, y);
                const char rgba[4] = {static_cast<char>(pixel >> 24), static_cast<char>(pixel >> 16),
                                      static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
                out.write(rgba, 4);
              }
            }
          }
        };
        put({{"play", button(&M::_pPlayBtn)}, {"players", button(&M::_pPlayersBtn)}});
        if (!game.fClick([](M& m) { return m._pPlayersBtn; })) return 2;
        put({{"add", button(&M::_pAddPlayerBtn)}});
        if (!game.fClick([](M& m) { return m._pAddPlayerBtn; })) return 3;
        put({{"box_ok", WIDGET([](M& m, QEL::QS_VECTOR2& size) {
               QEL::QC_AUTOBUTTON5* ok = m._pSelectBox->fGetOkButton();
               size = QEL::QS_VECTOR2(ok->fGetWidth(), ok->fGetHeight());
               return ok->fGetPos();
             })}});
        if (!game.fClick([](M& m) { return m._pSelectBox->fGetNoButton(); })) return 4;
        if (!game.fClick([](M& m) { return m._pSelectOkBtn; }) || !game.fPlayToPacks()) return 5;
        put({{"options", button(&M::_pOptionsBtn)}, {"back", button(&M::_pBackBtn)}});
        if (!game.fClick([](M& m) { return m._pOptionsBtn; })) return 6;
        const WIDGET box([](M& m, QEL::QS_VECTOR2& size) {
          size = QEL::QS_VECTOR2(m._pFullScreenBox->_pSprite->fGetWidth(), m._pFullScreenBox->_pSprite->fGetHeight());
          return m._pFullScreenBox->fGetPos();
        });
        put({{"options_ok", button(&M::_pOptionsOkBtn)}});
        // The full-screen box with the mouse over it, clear and ticked.
        QEL::QS_VECTOR2 size;
        QEL::QS_VECTOR2 over;
        game._harness.fOnGame([&] { over = box(*ptr_manager, size); });
        put({{"fullscreen", box}}, over);
        if (!game.fClick([](M& m) { return m._pFullScreenBox; })) return 7;
        put({{"fullscreen_ticked", box}}, over);
        return 0;
      },
      180);
  PLACES places;
  if (!run._bExited || run._iCode != 0) return places;
  for (const char* name :
       {"play", "players", "add", "box_ok", "options", "back", "options_ok", "fullscreen", "fullscreen_ticked"}) {
    std::ifstream in(folder / (std::string(name) + ".place"), std::ios::binary);
    PLACE place;
    if (!(in >> place._iX >> place._iY >> place._iWidth >> place._iHeight)) continue;
    in.get();
    place._vRgba.resize(static_cast<size_t>(place._iWidth) * place._iHeight * 4);
    in.read(reinterpret_cast<char*>(place._vRgba.data()), static_cast<std::streamsize>(place._vRgba.size()));
    if (in) places[name] = place;
  }
  return places;
}

TEST(RealInputTest, QuickClicksAndANameTypedOnAGermanLayoutAllArrive) {
  const PLACES places = sPlaces();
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

  auto grab = [&](const PLACE& place) {
    return input.fGrab(window, place._iX - place._iWidth / 2, place._iY - place._iHeight / 2, place._iWidth,
                       place._iHeight);
  };
  // True once the window shows the widget as the game draws it at rest with the mouse away from it:
  // its screen is there and its slides are over (a busy machine may take a while).
  auto shown = [&](const char* name) {
    const PLACE& place = places.at(name);
    input.fMove(0, 0);
    const CLOCK::time_point start = CLOCK::now();
    while (sDiff(grab(place), place._vRgba) > kLikeTheGame) {
      if (!program.fRunning() || sMsSince(start) > kScreenWaitMs) return false;
      QT::fSleepMs(kPollMs);
    }
    return true;
  };
  // A quick click (no hold) on the widget once it is shown.
  auto click = [&](const char* name) {
    if (!shown(name)) return false;
    input.fClick(places.at(name)._iX, places.at(name)._iY);
    return true;
  };

  // One quick click on Play, and on the packs screen one on Options.
  ASSERT_TRUE(click("play")) << "the title shows Play";
  ASSERT_TRUE(click("options")) << "one quick click on Play opened the packs screen";
  ASSERT_TRUE(shown("options_ok")) << "one quick click on Options opened them";

  // The full-screen box clicked with no hold, one click at a time: every click toggles it, seen in
  // the window with the mouse over it (as the game draws it clear and ticked in the harness).
  const PLACE& box = places.at("fullscreen");
  const PLACE& boxTicked = places.at("fullscreen_ticked");
  input.fMove(box._iX, box._iY);
  // Whether the box shows ticked; a picture like neither (not yet drawn, a petal drifting over it)
  // is taken again, for at most kAnswerMs.
  auto isTicked = [&]() {
    std::vector<unsigned char> now = grab(box);
    const CLOCK::time_point start = CLOCK::now();
    while (std::min(sDiff(now, boxTicked._vRgba), sDiff(now, box._vRgba)) > kLikeTheGame &&
           sMsSince(start) < kAnswerMs) {
      QT::fSleepMs(kPollMs);
      now = grab(box);
    }
    return sDiff(now, boxTicked._vRgba) < sDiff(now, box._vRgba);
  };
  const CLOCK::time_point hovered = CLOCK::now();
  while (sDiff(grab(box), box._vRgba) > kLikeTheGame && sMsSince(hovered) < kScreenWaitMs) QT::fSleepMs(kPollMs);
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
  // Eleven clicks in one burst, far faster than the game's updates: the box ends ticked.
  for (int i = 0; i < 11; ++i) input.fClickHere();
  QT::fSleepMs(kAnswerMs);
  EXPECT_TRUE(isTicked()) << "eleven clicks in a burst leave the box ticked";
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
