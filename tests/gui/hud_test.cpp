// The in-game HUD over a dealt level of the shipped content, with the game's pictures and fonts:
// its widgets take their extents from the real pictures, the menu opens through the Escape key as
// the board's play step reads it, and two screenshots (in play, and with the pause menu open) are
// written to build/screens/ for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "tests/gui/GAME_RIG.h"

using namespace QEL;

namespace {

constexpr const char* kLevel = "pk1lv5.xml";
constexpr const char* kBackground = "screen_back.jpg";
// Updates at 120 a second the fly-in may take at the most (a minute).
constexpr int kFlyInSteps = 120 * 60;

// The size a sprite is drawn at.
std::pair<int, int> sExtent(const QC_SPRITE* sprite) {
  return {static_cast<int>(sprite->fGetWidth()), static_cast<int>(sprite->fGetHeight())};
}

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _rig = QT::GAME_RIG::fGet();
    ASSERT_NE(_rig, nullptr);
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path folder = std::filesystem::path(data ? data : "/tmp") / "hud";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "player.xml").string();
    _profile = std::make_unique<PLAYER_PROFILE>(path.c_str(), L"");
    _profile->InitNewPlayer(L"Mei");
    _profile->_sFilePath = path;
    _board = std::make_unique<MAHJONG_LAYOUT>("", _profile.get(), true, nullptr, nullptr);
    _board->LoadFromXML(kLevel);
    ASSERT_FALSE(_board->_vChips.empty()) << kLevel << " is not in the content";
    _board->SetUpEffects();
    _board->StartGame(1, 5);
    _board->_iScoreFactor = 1;
    // Let the tiles fly in layer by layer until every one rests in its place.
    const float savedDt = QEL::sfDt;
    QEL::sfDt = 1.0f / 120.0f;
    for (int step = 0; step < kFlyInSteps && _board->_slideIn.isActive(); ++step) _board->UpdateShowRobot();
    QEL::sfDt = savedDt;
    ASSERT_FALSE(_board->_slideIn.isActive()) << "the tiles never came to rest";
    _background = std::make_unique<QC_SPRITE>(_rig->fPicture(kBackground));
    _background->fSetPos(QS_VECTOR2(siSCREEN_WIDTH / 2.0f, siSCREEN_HEIGHT / 2.0f));
  }

  GAME_MENU& fHud() { return *_board->_pGameMenu; }

  // The level as a player sees it: the background, the tiles layer by layer, then the HUD.
  void fDraw() {
    _background->fRender();
    for (int layer = 0; layer <= _board->_iMaxLevel; ++layer) {
      for (MAHJONG_CHIP* tile : _board->_vChips) {
        if (tile->GetLevel() != layer) continue;
        QC_SPRITE* body = tile->GetIsBonus()     ? _board->_pChipBodyBonus
                          : tile->GetIsSpecial() ? _board->_pChipBodySpecial
                                                 : _board->_pChipBody;
        tile->fRender(body, false, nullptr);
      }
    }
    _board->fRenderGUI(_rig->fRegularFont());
  }

  QT::GAME_RIG* _rig = nullptr;
  std::unique_ptr<PLAYER_PROFILE> _profile;
  std::unique_ptr<MAHJONG_LAYOUT> _board;
  std::unique_ptr<QC_SPRITE> _background;
};

TEST_F(HudTest, WidgetsTakeTheirExtentsFromTheGamePictures) {
  GAME_MENU& hud = fHud();
  // Five-frame round buttons: one frame of the picture each.
  EXPECT_EQ(sExtent(hud._menu.fGetMenuButton()->fGetSprite()), std::make_pair(54, 54));
  EXPECT_FLOAT_EQ(hud._menu.fGetMenuButton()->fGetArea()->fGetRadius(), 27.0f);
  for (int slot = 0; slot < GMCB_COUNT; ++slot) {
    EXPECT_EQ(sExtent(hud._menu.fGetButton(static_cast<GAME_MENU_CALL_BACK>(slot))->fGetSprite()),
              std::make_pair(44, 44));
  }
  EXPECT_EQ(sExtent(hud._abilityItem.fGetButton()->fGetSprite()), std::make_pair(60, 60));
  EXPECT_EQ(sExtent(hud._bonusItem.fGetButton()->fGetSprite()), std::make_pair(60, 60));
  // The gauges at their designed sizes; the digits a twentieth of the strip (760 / 19 = 40 wide).
  EXPECT_EQ(hud._pBonusGauge->fGetSize().x, 70.0f);
  EXPECT_EQ(hud._pMultGauge->fGetSize().x, 66.0f);
  EXPECT_EQ(sExtent(hud._pMultDigits.get()), std::make_pair(40, 32));
  // The menu's buttons hang below the menu button, the panel from its top.
  const QS_VECTOR2 tutorials = hud._menu.fGetButtonScreenPos(GMCB_TUTORIALS);
  EXPECT_EQ(tutorials.x, 30.0f);
  EXPECT_EQ(tutorials.y, 140.0f + 186.0f);
}

TEST_F(HudTest, ScreenshotsOfALevelInPlayAndWithThePauseMenu) {
  GAME_MENU& hud = fHud();
  // The manager has slid the side columns in; a few pairs are gone, the reshuffle is half charged.
  hud._fSlotsOffset = 0.0f;
  hud.ScoreSet(1250);
  hud.MultiplierSet(3);
  hud.fSetMultiplierGauge(60.0f);
  _board->_iMovesMade = 12;
  _board->_sTimeText = MAHJONG_LAYOUT::sTimeText(83.0f);
  ASSERT_GT(_profile->_vBonuses.size(), 1u);
  _profile->_vBonuses[1]._iRecover = 10;
  _profile->_vBonuses[1]._iCharge = 5;
  ASSERT_TRUE(_rig->fShot("hud_play.png", [this]() { fDraw(); }));
  // The items were drawn a little above their row; the bonus gauge stands on the bonus button.
  const QS_VECTOR2 bonus = hud._bonusItem.fGetButton()->fGetPos();
  EXPECT_EQ(bonus.x, siSCREEN_WIDTH - 60.0f);
  EXPECT_EQ(bonus.y, siSCREEN_HEIGHT - 90.0f);
  EXPECT_EQ(hud._pBonusGauge->fGetPos().x, bonus.x);
  EXPECT_EQ(hud._pBonusGauge->fGetPos().y, bonus.y);
  EXPECT_EQ(hud._pBonusGauge->fGetFrame(), 16) << "half charged";

  // Escape, as the board's play step reads it, opens the menu.
  _rig->fKey(PLATFORM::VK_ESCAPE, true);
  _rig->fKey(PLATFORM::VK_ESCAPE, false);
  _board->fUpdate();
  ASSERT_TRUE(hud.fIsShowMenu());
  EXPECT_EQ(hud._menu.fGetMenuButton()->fGetState(), QETEC::BTN_SELECTED);
  ASSERT_TRUE(_rig->fShot("hud_menu.png", [this]() { fDraw(); }));
}

TEST_F(HudTest, SideColumnsOutOfViewCarryTheItemsAlongButTheBonusStaysOffered) {
  GAME_MENU& hud = fHud();
  ASSERT_EQ(hud._fSlotsOffset, GAME_MENU::SLOTS_OFFSET_HIDDEN);
  ASSERT_TRUE(_rig->fShot("hud_columns_out.png", [this]() { fDraw(); }));
  EXPECT_EQ(hud._abilityItem.fGetButton()->fGetPos().x, -240.0f);
  EXPECT_EQ(hud._bonusItem.fGetButton()->fGetPos().x, siSCREEN_WIDTH - 60.0f + 300.0f);
  EXPECT_TRUE(hud._bonusItem.IsActive()) << "the item's place in the column is kept";
}

}  // namespace

namespace {

// The bonus flash grows over its scale time and keeps the grown size while it fades out: its
// scale never falls back as the fade begins, and it holds through the fade and the wait after it.
TEST_F(HudTest, BonusFlashFadesAtItsGrownScale) {
  GAME_MENU& hud = fHud();
  ASSERT_GT(hud._fScaleDur, 0.0f) << "the shipped effects give the flash a scale time";
  const float grown = hud._fIncrToScale + 1.0f / (hud._fIncrToScale + 1.0f);
  const float end = hud._fScaleDur + hud._fFadeDurr;
  struct CASE {
    float t;
    float scale;
  };
  const CASE cases[] = {
      {0.0f, hud._fIncrToScale},
      {hud._fScaleDur / 2, hud._fIncrToScale + 0.5f / (hud._fIncrToScale + 1.0f)},
      {hud._fScaleDur, grown},
      {hud._fScaleDur + 0.01f, grown},
      {hud._fScaleDur + hud._fFadeDurr / 2, grown},
      {end, grown},
  };
  for (const CASE& c : cases) {
    hud._bonusItem._fFlashTime = c.t;
    EXPECT_NEAR(hud.fBonusFlashScale(), c.scale, 1e-4f) << "at " << c.t << " s";
  }
}

}  // namespace
