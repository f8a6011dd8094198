// Board play on small fixed-face boards, clicked through the real input path with the fake clock:
// selection, the shake of a covered tile, pair scores with the multiplier, the multiplier's rise and
// decay, the time text, the tasks at their limits, winning by the last special pair, the codes of a
// board without moves, and the HUD's score, menu and items as play uses them.
#include <algorithm>

#include "tests/board/PLAY_FIXTURE.h"

using namespace board_test;

namespace {

constexpr int kSpecialFace = 20;

class PlayTest : public PLAY_FIXTURE {};

TEST_F(PlayTest, SelectionMovesAndACoveredTileShakes) {
  std::vector<TILE_SPEC> tiles = {fFixed(0, 0, 5), fFixed(4, 0, 5), fFixed(8, 0, 7), fFixed(12, 0, 7),
                                  fFixed(16, 8, 9), fFixed(16, 8, 9, 1), fFixed(20, 0, kSpecialFace, 0, true),
                                  fFixed(24, 0, kSpecialFace, 0, true)};
  fStart(tiles);
  MAHJONG_CHIP* a5 = fTile(0, 0);
  MAHJONG_CHIP* a7 = fTile(8, 0);
  MAHJONG_CHIP* covered = fTile(16, 8, 0);
  ASSERT_TRUE(a5 && a7 && covered);
  ASSERT_FALSE(covered->IsFree());

  EXPECT_TRUE(fClick(a5).empty());
  EXPECT_EQ(_board->_pSelected, a5);
  EXPECT_EQ(_board->_pHovered, a5);
  EXPECT_TRUE(fClick(a7).empty());
  EXPECT_EQ(_board->_pSelected, a7) << "a free tile that does not match takes the selection";
  EXPECT_TRUE(fClick(a7).empty());
  EXPECT_EQ(_board->_pSelected, a7) << "clicking the selected tile again keeps it selected";

  // The covered tile lies under its twin one layer up: click the part the upper tile leaves open.
  const QEL::QS_POINT open = PLAY_HARNESS::fScreenPos(covered);
  _harness.fClick(*_board, open.x - layout_chip_width / 2 + 1, open.y + layout_chip_height / 2);
  EXPECT_EQ(_board->_pTwitchTile, covered);
  EXPECT_EQ(_board->_pSelected, a7) << "a shake keeps the selection";
  EXPECT_EQ(_board->_vChips.size(), tiles.size());

  const std::vector<int> results = fClick(fTile(12, 0));
  EXPECT_EQ(results, std::vector<int>{MAHJONG_LAYOUT::RESULT_PAIR_REMOVED});
  EXPECT_EQ(_board->_pSelected, nullptr);
  EXPECT_EQ(_board->_iMovesMade, 1);
  EXPECT_EQ(_profile->_iTilesRemoved, 1);
  _harness.fRun(*_board, 0.6f);
  EXPECT_EQ(_board->_vChips.size(), tiles.size() - 2) << "the pair leaves the board when its flight ends";
}

// Pair scores: base x multiplier x score factor; two special tiles use the special pair score.
TEST_F(PlayTest, PairScoresFollowTheMultiplierAndTheSpecialPairScore) {
  struct CASE {
    const char* _sName;
    bool _bFirstSpecial, _bSecondSpecial;
    int _iMultiplier, _iFactor, _iScore;
  };
  const CASE cases[] = {
      {"normal pair, multiplier 3", false, false, 3, 1, 30},
      {"two special tiles", true, true, 1, 1, 50},
      {"one special and one normal tile", true, false, 2, 1, 20},
      {"score factor 2", false, false, 1, 2, 20},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c._sName);
    fStart({fFixed(0, 0, kSpecialFace, 0, c._bFirstSpecial), fFixed(4, 0, kSpecialFace, 0, c._bSecondSpecial),
            fFixed(8, 0, 3, 0, true), fFixed(12, 0, 3, 0, true)});
    fHud().MultiplierSet(c._iMultiplier);
    _board->_iScoreFactor = c._iFactor;
    fRemove(fTile(0, 0), fTile(4, 0));
    EXPECT_EQ(fHud().ScoreGet(), c._iScore);
    EXPECT_EQ(fHud()._szScore, std::to_string(c._iScore));
  }
}

TEST_F(PlayTest, MultiplierRisesEveryFivePairsAndDecaysWithoutPairs) {
  std::vector<TILE_SPEC> tiles = fFreePairs(11, 0);
  tiles.push_back(fFixed(0, 12, kSpecialFace, 0, true));
  tiles.push_back(fFixed(4, 12, kSpecialFace, 0, true));
  fStart(tiles);
  std::vector<int> multipliers;
  for (int pair = 0; pair < 10; ++pair) {
    const float x = static_cast<float>(8 * (pair % 4));
    const float y = static_cast<float>(4 * (pair / 4));
    EXPECT_EQ(fClick(fTile(x, y)).size(), 0u);
    EXPECT_EQ(fClick(fTile(x + 4, y)), std::vector<int>{MAHJONG_LAYOUT::RESULT_PAIR_REMOVED});
    multipliers.push_back(fHud().MultiplierGet());
  }
  EXPECT_EQ(multipliers, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
  EXPECT_EQ(_board->_iMaxMultiplier, 3);
  EXPECT_TRUE(fHud()._bBlur) << "each step starts the glow";
  EXPECT_EQ(_board->_iMultiProgress, 100);
  _harness.fStep(*_board);
  EXPECT_NEAR(fHud()._pMultGauge->fGetPercent(), 0.0f, 0.01f) << "progress 100 at multiplier 3 fills nothing of the next step";

  // Every 2 seconds without a pair: at the step's floor (progress 100 at multiplier 3) the
  // multiplier falls and the progress stays; above it one point of progress goes.
  _harness.fRun(*_board, 1.9f);
  EXPECT_EQ(fHud().MultiplierGet(), 3);
  _harness.fRun(*_board, 0.15f);
  EXPECT_EQ(fHud().MultiplierGet(), 2);
  EXPECT_EQ(_board->_iMultiProgress, 100);
  _harness.fRun(*_board, 2.0f);
  EXPECT_EQ(_board->_iMultiProgress, 99);
  EXPECT_NEAR(fHud()._pMultGauge->fGetPercent(), 98.0f, 0.01f);
  _harness.fRun(*_board, 2.0f);
  EXPECT_EQ(_board->_iMultiProgress, 98);
}

// The scoring table: the pack's entry is found by its "id" whatever the element's name; progress
// values are scaled by 10; a pack without an entry scores 0.
TEST_F(PlayTest, TheScoringTableIsReadForThePackOnEveryStart) {
  struct CASE {
    const char* _sFile;
    int _iPair, _iPairSpec, _iEndLevel;
  };
  const CASE cases[] = {{"pk1lv3.xml", 10, 50, 4}, {"pk2lv3.xml", 99, 0, 0}, {"pk5lv3.xml", 0, 0, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c._sFile);
    fStart(fFreePairs(2, 4), "", c._sFile);
    EXPECT_EQ(_board->_iScorePair, c._iPair);
    EXPECT_EQ(_board->_iScorePairSpec, c._iPairSpec);
    EXPECT_EQ(_board->_iScoreEndLevel, c._iEndLevel);
    EXPECT_EQ(_board->_iMultiPair, 10);
    EXPECT_EQ(_board->_iMultiIncrAp, 50);
    EXPECT_EQ(_board->_iMultiBonus, 20);
    EXPECT_EQ(_board->_iMultiTimeDecr, 20);
  }
}

TEST_F(PlayTest, RestartLoadsTheLevelAgainAndStartsItFresh) {
  _board->LoadFromXML(kRestartLevel);
  _board->StartGame(1, 9);
  _harness.fStep(*_board);
  EXPECT_EQ(_board->_iTask1Type, MAHJONG_LAYOUT::TASK_MOVES);
  EXPECT_EQ(_board->_iTask1Value, _board->_iDealMoves) << "a moves task of 0 takes the deal's special moves";
  fRemove(fTile(0, 0), fTile(4, 0));
  _harness.fRun(*_board, 1.0f);
  ASSERT_EQ(_board->_vChips.size(), 2u);
  EXPECT_GT(_board->_fLevelTime, 1.0f);

  _board->RestartGame(kRestartLevel);
  _harness.fStep(*_board);
  EXPECT_FALSE(_board->_bEditMode);
  EXPECT_EQ(_board->_vChips.size(), 4u);
  EXPECT_EQ(_board->_iPack, 1);
  EXPECT_EQ(_board->_iLevelNumber, 9);
  EXPECT_EQ(fHud().ScoreGet(), 0);
  EXPECT_EQ(fHud().MultiplierGet(), 1);
  EXPECT_EQ(_board->_iMovesMade, 0);
  EXPECT_LT(_board->_fLevelTime, 0.1f);
  EXPECT_TRUE(fHud()._bonusItem.IsActive());
}

TEST_F(PlayTest, TheTimeTextShowsMinutesAndSeconds) {
  const std::pair<float, const char*> cases[] = {{0.0f, "00:00"}, {59.5f, "00:59"}, {60.0f, "01:00"},
                                                 {600.0f, "10:00"}, {3599.9f, "59:59"}, {6000.0f, "100:00"}};
  for (const auto& c : cases) EXPECT_EQ(MAHJONG_LAYOUT::sTimeText(c.first), c.second) << c.first;
  fStart({fFixed(0, 0, 1), fFixed(4, 0, 1), fFixed(8, 0, 2, 0, true), fFixed(12, 0, 2, 0, true)});
  _harness.fRun(*_board, 59.5f);
  EXPECT_EQ(_board->_sTimeText, "00:59");
  _harness.fRun(*_board, 0.6f);
  EXPECT_EQ(_board->_sTimeText, "01:00");
}

// The rating: 1 for winning, 1 more for each task met; the profile keeps the best and the experience
// grows by what is new.
TEST_F(PlayTest, TasksAreMetAtTheirLimits) {
  struct CASE {
    const char* _sName;
    MAHJONG_LAYOUT::TASK_TYPE _eType1;
    int _iValue1;
    MAHJONG_LAYOUT::TASK_TYPE _eType2;
    int _iValue2;
    int _iScore, _iMoves;
    float _fTime;
    int _iRating;
  };
  using L = MAHJONG_LAYOUT;
  const CASE cases[] = {
      {"moves 40 in 40", L::TASK_MOVES, 40, L::TASK_NONE, 0, 0, 40, 10.0f, 2},
      {"moves 40 in 41", L::TASK_MOVES, 40, L::TASK_NONE, 0, 0, 41, 10.0f, 1},
      {"time 90 at 90.4 s (rounded)", L::TASK_TIME, 90, L::TASK_MONEY, 500, 500, 1, 90.4f, 3},
      {"time 90 at 90.5 s", L::TASK_TIME, 90, L::TASK_MONEY, 500, 499, 1, 90.5f, 1},
      {"a task of value 0 is never met", L::TASK_MOVES, 0, L::TASK_TIME, 0, 0, 0, 0.0f, 1},
      {"moves made below 0 (cheat key End)", L::TASK_MOVES, 0, L::TASK_MOVES, 1, 0, -1, 0.0f, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c._sName);
    fStart({fFixed(0, 0, 1), fFixed(4, 0, 1)});
    _profile->fSetLevelResult(1, 3, -1);
    _profile->_fXP = 0.0f;
    _board->_iTask1Type = c._eType1;
    _board->_iTask1Value = c._iValue1;
    _board->_iTask2Type = c._eType2;
    _board->_iTask2Value = c._iValue2;
    fHud().ScoreSet(c._iScore - 2 * 4);  // two tiles left score 4 each
    _board->_iMovesMade = c._iMoves;
    _board->_fLevelTime = c._fTime;
    _board->OnLevelCompleteEvent();
    EXPECT_EQ(_profile->fGetLevelResult(1, 3), c._iRating);
    EXPECT_EQ(_profile->_fXP, static_cast<float>(c._iRating));
  }
  // A worse result later keeps the best and adds no experience.
  _profile->fSetLevelResult(1, 3, 3);
  const float xp = _profile->_fXP;
  _board->OnLevelCompleteEvent();
  EXPECT_EQ(_profile->fGetLevelResult(1, 3), 3);
  EXPECT_EQ(_profile->_fXP, xp);
}

TEST_F(PlayTest, TheLastSpecialPairWinsAndEveryTileLeftScoresTheEndBonus) {
  std::vector<TILE_SPEC> tiles = fFreePairs(3, 0);
  tiles.push_back(fFixed(0, 8, kSpecialFace, 0, true));
  tiles.push_back(fFixed(4, 8, kSpecialFace, 0, true));
  fStart(tiles, "<extratask1 type=\"money\" val=\"70\"/>");
  _profile->_iMoney = 1000;

  const std::vector<int> results = fRemove(fTile(0, 8), fTile(4, 8));
  EXPECT_EQ(results, (std::vector<int>{MAHJONG_LAYOUT::RESULT_PAIR_REMOVED, MAHJONG_LAYOUT::RESULT_LEVEL_WON}));
  EXPECT_EQ(fHud().ScoreGet(), 50 + 6 * 4) << "the special pair, then 4 for each of the six tiles left";
  EXPECT_EQ(_profile->_iMoney, 1074);
  EXPECT_EQ(_profile->_iTotalScore, 74);
  EXPECT_EQ(_profile->fGetLevelResult(1, 3), 2) << "the money task of 70 is met";
  const PLAYER_PROFILE saved(_sProfilePath.c_str(), L"Tester");
  EXPECT_EQ(saved.fGetLevelResult(1, 3), 2) << "the board saves the profile";

  // The remaining tiles leave one after another; once all have left: 100507.
  EXPECT_FALSE(_board->_bRunning);
  EXPECT_EQ(_board->_vBots.size(), 6u) << "one sleep robot for each tile left";
  std::vector<int> after = _harness.fRun(*_board, 2.0f);
  ASSERT_FALSE(after.empty());
  EXPECT_TRUE(_board->_vChips.empty());
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int r) { return r == MAHJONG_LAYOUT::RESULT_LEVEL_OVER; }));
}

TEST_F(PlayTest, ABoardWithoutSpecialTilesIsWonByItsFirstPair) {
  fStart(fFreePairs(2, 4));
  EXPECT_EQ(fRemove(fTile(0, 0), fTile(4, 0)),
            (std::vector<int>{MAHJONG_LAYOUT::RESULT_PAIR_REMOVED, MAHJONG_LAYOUT::RESULT_LEVEL_WON}));
}

TEST_F(PlayTest, NoMovesReports100506WhileTheReshuffleIsOfferedAnd100505Otherwise) {
  fStart({fFixed(0, 0, 1, 0, true), fFixed(4, 0, 2, 0, true), fFixed(8, 0, 3), fFixed(12, 0, 4)});
  EXPECT_TRUE(fHud()._bonusItem.IsActive());
  EXPECT_EQ(_harness.fStep(*_board), MAHJONG_LAYOUT::RESULT_NO_MOVES_BUT_BONUS);
  fHud()._bonusItem.fSetNotActive();
  _board->CalcAvailableBonuses();
  EXPECT_EQ(_harness.fStep(*_board), MAHJONG_LAYOUT::RESULT_NO_MOVES);
  EXPECT_EQ(_harness.fStep(*_board), MAHJONG_LAYOUT::RESULT_NO_MOVES) << "reported every frame";
}

TEST_F(PlayTest, NoMovesWaitsUntilNoTileIsInFlight) {
  fStart({fFixed(0, 0, 1), fFixed(4, 0, 1), fFixed(8, 0, 2), fFixed(12, 0, 2), fFixed(16, 0, 3, 0, true),
          fFixed(20, 0, 4, 0, true)});
  fClick(fTile(0, 0));
  fClick(fTile(4, 0));
  fClick(fTile(8, 0));
  EXPECT_EQ(fClick(fTile(12, 0)), std::vector<int>{MAHJONG_LAYOUT::RESULT_PAIR_REMOVED});
  // The first pair lands while the second still flies: four tiles, an even count, but no report yet.
  const std::vector<int> whileFlying = _harness.fRun(*_board, 0.47f);
  EXPECT_EQ(_board->_vChips.size(), 4u);
  EXPECT_TRUE(whileFlying.empty());
  const std::vector<int> landed = _harness.fRun(*_board, 0.1f);
  EXPECT_EQ(_board->_vChips.size(), 2u);
  ASSERT_FALSE(landed.empty());
  EXPECT_EQ(landed.front(), MAHJONG_LAYOUT::RESULT_NO_MOVES_BUT_BONUS);
}

TEST_F(PlayTest, TheHintPrefersAFreeSpecialTileAndAnActionClearsIt) {
  fStart({fFixed(0, 0, 5), fFixed(4, 0, 5), fFixed(8, 0, kSpecialFace, 0, true), fFixed(12, 0, kSpecialFace),
          fFixed(16, 0, kSpecialFace, 0, true)});
  _board->_fTipDelay = 1.0f;
  _harness.fRun(*_board, 0.9f);
  EXPECT_EQ(_board->_pTip1, nullptr);
  _harness.fRun(*_board, 0.2f);
  // Both special, whichever comes first in drawing order (the tile farther right).
  EXPECT_EQ(_board->_pTip1, fTile(16, 0));
  EXPECT_EQ(_board->_pTip2, fTile(8, 0)) << "a special partner before a normal one";
  fClick(fTile(0, 0));
  fClick(fTile(4, 0));
  EXPECT_EQ(_board->_pTip1, nullptr);
  EXPECT_LT(_board->_fTipTimer, 0.1f) << "the wait starts again";
}

TEST_F(PlayTest, EscapeOpensTheMenuAClickClosesItAndItsButtonsCallTheirSlots) {
  fStart(fFreePairs(2, 4));
  int replays = 0;
  fHud().fSetCallBack(GMCB_REPLAY, [&replays]() { ++replays; });
  _harness.fPressKey(*_board, QEL::PLATFORM::VK_ESCAPE);
  EXPECT_TRUE(fHud().fIsShowMenu());
  EXPECT_EQ(fAlpha(_board->_pPauseOverlay), 255) << "the pause overlay faded in";
  _harness.fPressKey(*_board, QEL::PLATFORM::VK_ESCAPE);
  EXPECT_TRUE(fHud().fIsShowMenu()) << "Escape again keeps it open";
  // A click on a tile while the menu is open closes the menu and selects nothing.
  fClick(fTile(0, 0));
  EXPECT_FALSE(fHud().fIsShowMenu());
  EXPECT_EQ(_board->_pSelected, nullptr);
  EXPECT_EQ(replays, 0);

  _harness.fClick(*_board, static_cast<int>(MENU::POS_X), static_cast<int>(MENU::POS_Y));
  ASSERT_TRUE(fHud().fIsShowMenu()) << "the menu button opens it";
  const QEL::QS_VECTOR2 replay = fHud()._menu.fGetButtonScreenPos(GMCB_REPLAY);
  _harness.fClick(*_board, static_cast<int>(replay.x), static_cast<int>(replay.y));
  EXPECT_EQ(replays, 1);
  EXPECT_FALSE(fHud().fIsShowMenu());
  // An unbound slot is skipped; the menu still closes.
  _harness.fPressKey(*_board, QEL::PLATFORM::VK_ESCAPE);
  const QEL::QS_VECTOR2 options = fHud()._menu.fGetButtonScreenPos(GMCB_OPTIONS);
  _harness.fClick(*_board, static_cast<int>(options.x), static_cast<int>(options.y));
  EXPECT_FALSE(fHud().fIsShowMenu());
}

TEST_F(PlayTest, TheAbilityItemSwitchesTheDarkeningAndTheProfileKeepsIt) {
  fStart(fFreePairs(2, 4));
  const QEL::QS_VECTOR2 item = fHud()._abilityItem.fGetIconPos();
  EXPECT_EQ(item.x, 60.0f);
  EXPECT_EQ(item.y, 768.0f - 70.0f);
  EXPECT_EQ(_harness.fClick(*_board, 60, 698), std::vector<int>{MAHJONG_LAYOUT::RESULT_SHADOW_TOGGLED});
  EXPECT_TRUE(_profile->_bTilesShadowing);
  EXPECT_EQ(fAlpha(_board->_pDarkenOverlay), 255);
  EXPECT_EQ(_harness.fClick(*_board, 60, 698), std::vector<int>{MAHJONG_LAYOUT::RESULT_SHADOW_TOGGLED});
  EXPECT_FALSE(_profile->_bTilesShadowing);
  EXPECT_EQ(fAlpha(_board->_pDarkenOverlay), 0);
}

TEST_F(PlayTest, HudMultiplierDigitsAndGlowCycles) {
  _board->SetUpEffects();
  GAME_MENU& hud = fHud();
  hud.MultiplierSet(0);
  EXPECT_EQ(hud.MultiplierGet(), 1);
  hud.MultiplierSet(20);
  EXPECT_EQ(hud._iMultDigitFrame, 19);
  hud.MultiplierSet(25);
  EXPECT_EQ(hud.MultiplierGet(), 25);
  EXPECT_EQ(hud._iMultDigitFrame, 19) << "the digit of the last multiplier up to 20 stays";
  // Both digit sprites show frame 19 of 20: the last twentieth of the strip.
  for (const QEL::QC_SPRITE* digits : {hud._pMultDigits.get(), hud._pMultDigitsLit.get()}) {
    EXPECT_FLOAT_EQ(digits->_pQuad[0].u, 19.0f / 20.0f);
    EXPECT_FLOAT_EQ(digits->_pQuad[1].u, 1.0f);
  }

  // fade 0.25, hold 0.15, three cycles: 3 x 0.8 s of glow.
  hud.StartMultiplierBlur();
  float glowing = 0.0f;
  int peak = 0;
  while (hud._bBlur && glowing < 10.0f) {
    hud.UpdateEffects(1.0f / 120.0f);
    glowing += 1.0f / 120.0f;
    peak = std::max(peak, hud.fGetMultGlowAlpha());
  }
  EXPECT_NEAR(glowing, 3 * 0.8f, 0.15f);  // each phase ends on the step after its time
  EXPECT_EQ(peak, 255);
  EXPECT_EQ(hud.fGetMultGlowAlpha(), 0);
}

}  // namespace
