// The game from its start, run through the headless harness: the loading screen shows its splashes
// (leaving out files that are no picture), reaches 100 % and gives way to the title screen; the
// close button ends the program with its normal exit code. And the real program without its
// loading screen layout or its title layout: exit code 1 after a line on standard error that names
// the missing resource.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <cmath>
#include <filesystem>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/shell/LOADING_SCREEN.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "tests/harness/GAME_HARNESS.h"
#include "tests/support/GAME_PROCESS.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUpdatesPerSecond = MAHJONG_MAIN::UPDATES_PER_SECOND;

struct QS_LOADING_STATE {
  bool _bShown = false;
  int _iSplash = 0;
  int _iSplashes = 0;
  float _fTimePerSplash = 0.0f;
  int _iPercent = 0;
};

QS_LOADING_STATE sLoadingState() {
  QS_LOADING_STATE state;
  state._iPercent = prcnt;
  if (!load_screen) return state;
  state._bShown = true;
  state._iSplash = load_screen->_iCurrentSplash;
  state._iSplashes = static_cast<int>(load_screen->_vSplashes.size());
  state._fTimePerSplash = load_screen->_fTimePerSplash;
  return state;
}

// Each test runs the game once, in a process of its own.
#define START_GAME(harness)                                                       \
  if (!GAME_HARNESS::fCanStart()) GTEST_SKIP() << "one game per process: run it through CTest"; \
  ASSERT_TRUE(harness.fStart(MAHJONG_GAME_DIR))

TEST(StartupTest, LoadingScreenShowsItsSplashesReachesFullAndGivesWayToTheGameScreen) {
  GAME_HARNESS harness;
  START_GAME(harness);
  QS_LOADING_STATE state;
  ASSERT_TRUE(harness.fOnGame([&] { state = sLoadingState(); }));
  ASSERT_TRUE(state._bShown) << "the loading screen exists before the first update";
  ASSERT_EQ(state._iSplashes, 2) << "the shipped content has two splashes";
  EXPECT_EQ(state._iPercent, 0);

  const GAME_HARNESS::QS_PICTURE first = harness.fScreenshot("loading_splash_1");
  ASSERT_EQ(first._iWidth, QEL::siSCREEN_WIDTH);
  ASSERT_EQ(first._iHeight, QEL::siSCREEN_HEIGHT);
  EXPECT_FALSE(first.fIsFlat());
  ASSERT_TRUE(harness.fRunUntil([] { return load_screen && load_screen->_iCurrentSplash == 1; }, 2 * kUpdatesPerSecond));
  const GAME_HARNESS::QS_PICTURE second = harness.fScreenshot("loading_splash_2");
  EXPECT_FALSE(second.fIsFlat());
  EXPECT_NE(first._vRgba, second._vRgba) << "the second splash follows the first";

  // Start-up runs its stages while the splashes show; loading ends with the last splash.
  int percentAtSecond = 0;
  ASSERT_TRUE(harness.fOnGame([&] { percentAtSecond = prcnt; }));
  EXPECT_EQ(percentAtSecond, MAHJONG_GAME_MANAGER::LOADED);
  ASSERT_TRUE(harness.fRunUntil([] { return is_loaded; }, 4 * kUpdatesPerSecond));
  const int updates = harness.fUpdates();
  const double splashUpdates = state._iSplashes * state._fTimePerSplash * kUpdatesPerSecond;
  EXPECT_GE(updates, std::floor(splashUpdates)) << "each splash shows for its time";
  EXPECT_LE(updates, std::ceil(splashUpdates) + 2 * state._iSplashes + 2);
  ASSERT_TRUE(harness.fOnGame([&] { state = sLoadingState(); }));
  EXPECT_FALSE(state._bShown) << "the loading screen is gone";
  EXPECT_EQ(state._iPercent, 100);

  const GAME_HARNESS::QS_PICTURE title = harness.fScreenshot("loaded_title");
  ASSERT_FALSE(title._vRgba.empty());
  EXPECT_FALSE(title.fIsFlat()) << "the title screen follows the loading screen";
  EXPECT_TRUE(harness.fMessages().empty());

  ASSERT_TRUE(harness.fClose(10));
  EXPECT_EQ(harness.fExitCode(), MAHJONG_MAIN::EXIT_NORMAL);
}

TEST(StartupTest, CloseButtonDuringLoadingEndsTheProgram) {
  GAME_HARNESS harness;
  START_GAME(harness);
  ASSERT_TRUE(harness.fRunUpdates(30));
  ASSERT_TRUE(harness.fClose(4));
  EXPECT_EQ(harness.fExitCode(), MAHJONG_MAIN::EXIT_NORMAL);
  EXPECT_LE(harness.fUpdates(), 32) << "the loop ends right after the update that saw the request";
}

TEST(StartupTest, AfterTheSplashesTheBackgroundShowsTheProgress) {
  GAME_HARNESS harness;
  START_GAME(harness);
  // A splash file that is missing or no picture is left out of the sequence.
  size_t added = 0;
  ASSERT_TRUE(harness.fOnGame([&] {
    pugi::xml_document splashes;
    splashes.load_string(
        "<splashes><a param='splash_1.png'/><b param='no_such_splash.png'/><c param='mahjong'/></splashes>");
    const size_t before = load_screen->_vSplashes.size();
    load_screen->sInitSplashes(splashes.first_child());
    added = load_screen->_vSplashes.size() - before;
  }));
  EXPECT_EQ(added, 1u);
  QEL::QS_VECTOR2 where;
  // As when no splash can be shown: the background and the percentage from the first frame on.
  ASSERT_TRUE(harness.fOnGame([&] {
    load_screen->_iCurrentSplash = static_cast<int>(load_screen->_vSplashes.size());
    where = load_screen->_vPercentPos;
  }));
  const GAME_HARNESS::QS_PICTURE first = harness.fScreenshot("loading_progress");
  int percent = 0;
  ASSERT_TRUE(harness.fOnGame([&] { percent = prcnt; }));
  ASSERT_LT(percent, 100);
  ASSERT_TRUE(harness.fRunUpdates(2));
  const GAME_HARNESS::QS_PICTURE later = harness.fScreenshot("loading_progress_later");
  ASSERT_FALSE(first._vRgba.empty());
  ASSERT_FALSE(later._vRgba.empty());
  EXPECT_FALSE(first.fIsFlat()) << "the background picture";
  // Only the percentage changes, and it is drawn around its position.
  int changedNear = 0;
  int changedElsewhere = 0;
  for (int y = 0; y < first._iHeight; ++y) {
    for (int x = 0; x < first._iWidth; ++x) {
      if (first.fPixel(x, y) == later.fPixel(x, y)) continue;
      const bool near = std::abs(x - where.x) < 120 && std::abs(y - where.y) < 60;
      ++(near ? changedNear : changedElsewhere);
    }
  }
  EXPECT_GT(changedNear, 50) << "the percentage is drawn at its position";
  EXPECT_EQ(changedElsewhere, 0);
}

// --- the real program on a broken copy of the game folder -----------------------------------

// A copy of the game folder whose configuration pack lacks one document (the rest is linked).
fs::path sGameWithout(const std::string& document) {
  const fs::path copy = fs::current_path() / ("game_without_" + document);
  EXPECT_TRUE(QT::fGameCopyWithout(MAHJONG_GAME_DIR, copy, fs::path("Resources") / "XML" / "config", document));
  return copy;
}

TEST(StartupTest, MissingLoadingScreenLayoutIsNamedThenEndsWithItsExitCode) {
  const fs::path broken = sGameWithout("loading_screen.xml");
  const QT::QS_RUN run = QT::fRunProgram({(fs::path(MAHJONG_GAME_DIR) / "mahjong").string()}, broken, 30);
  ASSERT_TRUE(run._bExited) << "the program must end by itself";
  EXPECT_EQ(run._iCode, MAHJONG_MAIN::EXIT_NO_LOADING_SCREEN & 0xFF);
  EXPECT_NE(run._sError.find("missing game resource \"XML/config loading_screen.xml\""), std::string::npos)
      << run._sError;
}

TEST(StartupTest, MissingTitleLayoutIsNamedThenEndsWithItsExitCode) {
  const fs::path broken = sGameWithout(MAHJONG_GAME_MANAGER::TITLE_DOCUMENT);
  const QT::QS_RUN run = QT::fRunProgram({(fs::path(MAHJONG_GAME_DIR) / "mahjong").string()}, broken, 30);
  ASSERT_TRUE(run._bExited) << "the program must end by itself";
  EXPECT_EQ(run._iCode, MAHJONG_GAME_MANAGER::EXIT_NO_TITLE & 0xFF);
  EXPECT_NE(run._sError.find("missing game resource \"title_screen_logo.xml\""), std::string::npos) << run._sError;
}

}  // namespace
