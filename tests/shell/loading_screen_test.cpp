// The loading screen's splash timing (its layout and pictures are drawn by the start-up test of
// tests/e2e) and the warning text shown when essential content is missing.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "game/shell/LOADING_SCREEN.h"
#include "game/shell/MAHJONG_CONTENT.h"

using namespace QEL;

namespace {

// A screen without layout (no resource cache) whose splash list the test fills with empty quads.
class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qcGAME = QC_GAME::fGetGame();
    screen = std::make_unique<LOADING_SCREEN>(nullptr);
  }
  void TearDown() override { sfDt = 0.0f; }
  void fSplashes(int count, float seconds) {
    for (int i = 0; i < count; ++i) screen->_vSplashes.push_back(new QC_SPRITE(static_cast<QS_TEXTURE*>(nullptr)));
    screen->_fTimePerSplash = seconds;
  }
  // Updates until the current splash changes; how many it took.
  int fUpdatesOfSplash(float delta) {
    const int splash = screen->_iCurrentSplash;
    int updates = 0;
    while (screen->_iCurrentSplash == splash && updates < 1000) {
      sfDt = delta;
      screen->fUpdate();
      ++updates;
    }
    return updates;
  }
  std::unique_ptr<LOADING_SCREEN> screen;
};

TEST_F(LoadingScreenTest, WithoutLayoutTheScreenIsNotBuiltAndHasNoSplash) {
  EXPECT_FALSE(screen->fIsBuilt());
  EXPECT_TRUE(screen->fIsDone()) << "no splash: done at once";
  screen->fRender(57);  // nothing to draw, nothing breaks
}

TEST_F(LoadingScreenTest, EachSplashLastsUntilItsTimeIsExceeded) {
  struct CASE {
    float _fSeconds;
    float _fDelta;
    int _iUpdates;
  };
  // 2 s in steps of 0.125 s: the timer passes 2 only at 2.125. A time of 0: one update per
  // splash. A delta above 0.13 s counts as 0.13 s (0.5 s in steps of 1 s: 4 updates).
  const CASE cases[] = {{2.0f, 0.125f, 17}, {0.0f, 0.01f, 1}, {0.5f, 1.0f, 4}, {1.6f, 1.0f / 120.0f, 193}};
  for (const CASE& c : cases) {
    screen = std::make_unique<LOADING_SCREEN>(nullptr);
    fSplashes(2, c._fSeconds);
    EXPECT_EQ(fUpdatesOfSplash(c._fDelta), c._iUpdates) << c._fSeconds << " s at " << c._fDelta;
    EXPECT_FALSE(screen->fIsDone());
    EXPECT_EQ(fUpdatesOfSplash(c._fDelta), c._iUpdates) << "the excess is dropped";
    EXPECT_TRUE(screen->fIsDone());
  }
}

TEST_F(LoadingScreenTest, LongDeltaIsClampedForTheRestOfThePass) {
  fSplashes(1, 2.0f);
  sfDt = 1.0f;
  screen->fUpdate();
  EXPECT_FLOAT_EQ(sfDt, LOADING_SCREEN::MAX_FRAME_DELTA);
  EXPECT_FLOAT_EQ(screen->_fTimer, LOADING_SCREEN::MAX_FRAME_DELTA);
}

std::unique_ptr<QC_LOCALIZATION_MANAGER> sTable(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string xml =
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet><Table>";
  for (const auto& row : rows) {
    xml += "<Row><Cell><Data ss:Type=\"String\">" + row.first + "</Data></Cell><Cell><Data ss:Type=\"String\">" +
           row.second + "</Data></Cell></Row>";
  }
  xml += "</Table></Worksheet></Workbook>";
  pugi::xml_document document;
  document.load_string(xml.c_str());
  auto table = std::make_unique<QC_LOCALIZATION_MANAGER>();
  table->fInit(&document, 1, 2);
  return table;
}

TEST(MissingContentTest, WarningComesFromTheTableOrTheBuiltInText) {
  const std::string builtIn = "game's resources are corrupted.\nReinstall the game.";
  EXPECT_EQ(ResourcesWarningText(nullptr), builtIn);
  EXPECT_EQ(ResourcesWarningText(sTable({{"other", "x"}}).get()), builtIn) << "key missing";
  EXPECT_EQ(ResourcesWarningText(sTable({{"resources_warning", "not found"}}).get()), builtIn);
  EXPECT_EQ(ResourcesWarningText(sTable({{"resources_warning", "Bitte neu installieren."}}).get()),
            "Bitte neu installieren.");
}

}  // namespace
