// The real program in full screen on X displays of four shapes (16:9, 16:10, 21:9, 5:4) under a
// window manager that grants full screen: the game fills the screen's height (or width), and the
// room beside (or above and below) it is filled by the filler bars: their picture across the whole
// bar, the gold stripe along the game's whole edge, and nothing of the game (drifting petals) ever
// drawn over them. Without a window manager the display gives no full screen: the game checks and
// stays in its window, the mouse mapped one to one. Pictures of each screen go to build/screens/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "tests/robust/ROBUST_GAME.h"
#include "tests/support/GAME_PROCESS.h"
#include "tests/support/SCREEN_PICTURE.h"
#include "tests/support/X_SESSION.h"

namespace fs = std::filesystem;
using CLOCK = std::chrono::steady_clock;

namespace {

constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;
constexpr int kWindowWaitMs = 60000;
constexpr int kPollMs = 250;
// Brightness (mean of the colour channels, 0..255) a filled bar shows at least: not the black of an
// empty screen.
constexpr double kFilled = 12.0;
// The stripe's width on the screen stays within this many pixels of the game's edge.
constexpr int kStripeReach = 24;

struct SHAPE {
  const char* _sName;
  int _iWidth;
  int _iHeight;
};

struct PICTURE {
  int _iWidth = 0;
  int _iHeight = 0;
  std::vector<unsigned char> _vRgba;
  // Mean brightness of a rectangle; 0 for an empty one.
  double fBrightness(int x0, int y0, int x1, int y1) const {
    double sum = 0.0;
    long count = 0;
    for (int y = std::max(0, y0); y < std::min(_iHeight, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(_iWidth, x1); ++x) {
        const size_t at = (static_cast<size_t>(y) * _iWidth + x) * 4;
        sum += (_vRgba[at] + _vRgba[at + 1] + _vRgba[at + 2]) / 3.0;
        ++count;
      }
    }
    return count ? sum / count : 0.0;
  }
  // Pixels of a rectangle that differ from the other picture's.
  long fChanged(const PICTURE& other, int x0, int y0, int x1, int y1) const {
    long changed = 0;
    for (int y = std::max(0, y0); y < std::min(_iHeight, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(_iWidth, x1); ++x) {
        const size_t at = (static_cast<size_t>(y) * _iWidth + x) * 4;
        changed += std::equal(&_vRgba[at], &_vRgba[at + 3], &other._vRgba[at]) ? 0 : 1;
      }
    }
    return changed;
  }
  // Distinct colours of a rectangle (a flat fill has one).
  size_t fColours(int x0, int y0, int x1, int y1) const {
    std::vector<unsigned> colours;
    for (int y = std::max(0, y0); y < std::min(_iHeight, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(_iWidth, x1); ++x) {
        const size_t at = (static_cast<size_t>(y) * _iWidth + x) * 4;
        colours.push_back((_vRgba[at] << 16) | (_vRgba[at + 1] << 8) | _vRgba[at + 2]);
      }
    }
    std::sort(colours.begin(), colours.end());
    return static_cast<size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
  }
};

PICTURE sGrab(QT::X_INPUT& input) {
  PICTURE picture;
  picture._vRgba = input.fGrabScreen(picture._iWidth, picture._iHeight);
  return picture;
}

// A data folder with one player who plays in full screen, and a linked copy of the game folder.
void sPrepare(const fs::path& work, fs::path& home, fs::path& game) {
  fs::remove_all(work);
  fs::create_directories(work);
  home = robust::fHome(work.filename().string());
  robust::fWritePlayers(home, {L"Mei"});
  const fs::path file = robust::fPlayerFile(home);
  PLAYER_PROFILE player(file.c_str(), L"Mei");
  player._bFullScreen = true;
  player._bSeenStartComics = true;
  ASSERT_EQ(player.SaveToXML(file.c_str()), 1);
  game = work / "game";
  ASSERT_TRUE(QT::fGameCopyWithout(MAHJONG_GAME_DIR, game, fs::path("Resources") / MAHJONG_CONSTS::CHEATS_FILE));
}

class FullScreenTest : public ::testing::TestWithParam<SHAPE> {};

TEST_P(FullScreenTest, FillerBarsFillTheRestOfTheScreen) {
  const SHAPE shape = GetParam();
  const fs::path work = fs::current_path() / (std::string("full_screen_") + shape._sName);
  fs::path home;
  fs::path game;
  sPrepare(work, home, game);
  QT::X_SERVER server;
  ASSERT_TRUE(server.fStart(work, shape._iWidth, shape._iHeight));
  // A window manager that grants full screen, as on a player's desktop.
  QT::CHILD manager;
  const std::string display = server._sDisplay;
  ASSERT_TRUE(manager.fStart({OPENBOX_PROGRAM, "--sm-disable"}, work, work / "openbox.log",
                             [&display] { setenv("DISPLAY", display.c_str(), 1); }));
  QT::fSleepMs(1000);
  QT::X_INPUT input;
  ASSERT_TRUE(input.fOpen(server._sDisplay));
  QT::CHILD program;
  ASSERT_TRUE(server.fStartGame(program, game, home));

  // The game as large as it fits, centred.
  const double scale = std::min(static_cast<double>(shape._iWidth) / kLogicalWidth,
                                static_cast<double>(shape._iHeight) / kLogicalHeight);
  const int gameWidth = static_cast<int>(kLogicalWidth * scale);
  const int gameHeight = static_cast<int>(kLogicalHeight * scale);
  const int left = (shape._iWidth - gameWidth) / 2;
  const int top = (shape._iHeight - gameHeight) / 2;
  const bool sideBars = left > 0;
  ASSERT_TRUE(sideBars || top > 0) << "every shape here leaves room beside the game";
  // The two bars' rectangles, clear of the stripe; and the stripe's band along the game's edge.
  const int barEnd = (sideBars ? left : top) - kStripeReach;
  auto bar = [&](const PICTURE& p, auto measure, int which) {
    if (sideBars) {
      const int x0 = which == 0 ? 0 : shape._iWidth - barEnd;
      return measure(p, x0, 0, x0 + barEnd, shape._iHeight);
    }
    const int y0 = which == 0 ? 0 : shape._iHeight - barEnd;
    return measure(p, 0, y0, shape._iWidth, y0 + barEnd);
  };
  auto brightness = [](const PICTURE& p, int x0, int y0, int x1, int y1) { return p.fBrightness(x0, y0, x1, y1); };

  // The title in full screen: the bars are there once the game shows.
  PICTURE first;
  const CLOCK::time_point start = CLOCK::now();
  for (;;) {
    first = sGrab(input);
    const bool shown = !first._vRgba.empty() && bar(first, brightness, 0) > kFilled && bar(first, brightness, 1) > kFilled &&
                       first.fBrightness(left + gameWidth / 4, top + gameHeight / 4, left + gameWidth * 3 / 4,
                                         top + gameHeight * 3 / 4) > kFilled;
    if (shown) break;
    ASSERT_TRUE(program.fRunning()) << "the game ended; see " << (work / "game.log");
    ASSERT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count(), kWindowWaitMs)
        << "no full-screen picture with filled bars came";
    QT::fSleepMs(kPollMs);
  }
  QT::fSleepMs(2000);  // the title panel slides in
  first = sGrab(input);
  ASSERT_TRUE(QT::fWriteScreenPng(std::string("full_screen_") + shape._sName + "_title.png", first._vRgba,
                                  first._iWidth, first._iHeight));
  QT::fSleepMs(1500);
  const PICTURE later = sGrab(input);

  for (int which = 0; which < 2; ++which) {
    EXPECT_GT(bar(first, brightness, which), kFilled) << "bar " << which << " is filled";
    EXPECT_GT(bar(first, [](const PICTURE& p, int x0, int y0, int x1, int y1) { return static_cast<double>(p.fColours(x0, y0, x1, y1)); }, which), 8.0)
        << "bar " << which << " shows the fill's picture, not one colour";
    // Petals drift over the game all the time; over the bars nothing moves.
    EXPECT_EQ(bar(later, [&first](const PICTURE& p, int x0, int y0, int x1, int y1) {
                return static_cast<double>(p.fChanged(first, x0, y0, x1, y1));
              }, which), 0.0)
        << "bar " << which << " changed while the game ran";
  }
  EXPECT_GT(first.fChanged(later, left, top, left + gameWidth, top + gameHeight), 0) << "the game itself moves";

  // The stripe runs along the game's whole edge: every stretch of it is lit, at the ends as in the
  // middle (not one short piece at mid-height).
  const int length = sideBars ? gameHeight : gameWidth;
  constexpr int kStretches = 12;
  for (int i = 0; i < kStretches; ++i) {
    const int a = i * length / kStretches;
    const int b = (i + 1) * length / kStretches;
    const double lit = sideBars ? first.fBrightness(left - kStripeReach, top + a, left, top + b)
                                : first.fBrightness(left + a, top - kStripeReach, left + b, top);
    EXPECT_GT(lit, kFilled) << "the stripe's stretch " << i + 1 << " of " << kStretches;
  }
  program.fStop(SIGTERM);
  manager.fStop(SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FullScreenTest,
                         ::testing::Values(SHAPE{"16x9", 1920, 1080}, SHAPE{"16x10", 1920, 1200},
                                           SHAPE{"21x9", 2560, 1080}, SHAPE{"5x4", 1280, 1024}),
                         [](const ::testing::TestParamInfo<SHAPE>& info) { return std::string(info.param._sName); });

// No window manager: the display leaves the window as it is when the game asks for full screen.
// The game sees that and stays in its 1024 x 768 window, drawn one to one and centred.
TEST(FullScreenWithoutManagerTest, StaysInItsWindow) {
  const fs::path work = fs::current_path() / "full_screen_no_manager";
  fs::path home;
  fs::path game;
  sPrepare(work, home, game);
  QT::X_SERVER server;
  ASSERT_TRUE(server.fStart(work, 1920, 1080));
  QT::X_INPUT input;
  ASSERT_TRUE(input.fOpen(server._sDisplay));
  QT::CHILD program;
  ASSERT_TRUE(server.fStartGame(program, game, home));
  const unsigned long window = input.fWaitForWindow(program, kWindowWaitMs);
  ASSERT_NE(window, 0u) << "the game's window appears; its output is in " << (work / "game.log");
  // The full-screen attempt and the check after it are over once the game draws its title.
  const CLOCK::time_point start = CLOCK::now();
  PICTURE screen;
  for (;;) {
    screen = sGrab(input);
    input.fFindWindow(program._iPid);
    const int x = input._iX + input._iWidth / 2;
    const int y = input._iY + input._iHeight / 2;
    if (screen.fBrightness(x - 100, y - 100, x + 100, y + 100) > kFilled) break;
    ASSERT_TRUE(program.fRunning());
    ASSERT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count(), kWindowWaitMs);
    QT::fSleepMs(kPollMs);
  }
  QT::fSleepMs(2000);
  ASSERT_NE(input.fFindWindow(program._iPid), 0u);
  EXPECT_EQ(input._iWidth, kLogicalWidth);
  EXPECT_EQ(input._iHeight, kLogicalHeight);
  screen = sGrab(input);
  ASSERT_TRUE(QT::fWriteScreenPng("full_screen_no_manager_title.png", screen._vRgba, screen._iWidth, screen._iHeight));
  // The picture is the window's 1024 x 768 and nothing beyond it: no stretched picture, no bars.
  EXPECT_LT(screen.fBrightness(0, 0, input._iX, screen._iHeight), 1.0) << "nothing drawn left of the window";
  EXPECT_GT(screen.fBrightness(input._iX, input._iY, input._iX + kLogicalWidth, input._iY + kLogicalHeight), kFilled);
  program.fStop(SIGTERM);
}

}  // namespace
