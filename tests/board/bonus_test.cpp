// Bonuses and cheat keys on small boards, through the real input path: the reshuffle (positions,
// layers, special marks and fixed faces kept), its recharge by pairs, spending rules, removing every
// free pair, and the board's cheat keys with and without the cheat switch.
#include <algorithm>
#include <map>
#include <tuple>

#include "tests/board/PLAY_FIXTURE.h"

using namespace board_test;

namespace {

constexpr int kSpecialFace = 20;
// Where the bonus item stands: the screen width - 60, the screen height - 70.
constexpr int kBonusX = 964;
constexpr int kBonusY = 698;

class BonusTest : public PLAY_FIXTURE {
 protected:
  // Twelve fixed pairs in two rows and a special pair: a reshuffle keeps every face.
  void fStartFixedBoard() {
    std::vector<TILE_SPEC> tiles = fFreePairs(6, 0);
    tiles.push_back(fFixed(0, 12, kSpecialFace, 0, true));
    tiles.push_back(fFixed(4, 12, kSpecialFace, 0, true));
    fStart(tiles);
  }
  PLAYER_PROFILE::Bonus& fShuffle() { return _profile->_vBonuses[1]; }
  void fRemovePairAt(int pair) {
    const float x = static_cast<float>(8 * (pair % 4));
    const float y = static_cast<float>(4 * (pair / 4));
    fRemove(fTile(x, y), fTile(x + 4, y));
  }
};

TEST_F(BonusTest, TheReshuffleKeepsPlacesLayersSpecialMarksAndFixedFaces) {
  // Two layers of dealt tiles, a few fixed ones (under half) and two special candidates.
  std::vector<TILE_SPEC> tiles;
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 4; ++r) {
      TILE_SPEC t;
      t.x = static_cast<float>(2 * c);
      t.y = static_cast<float>(2 * r);
      tiles.push_back(t);
    }
  }
  for (int c = 0; c < 4; ++c) {
    TILE_SPEC t;
    t.x = static_cast<float>(2 * c + 4);
    t.y = 3;
    t.level = 1;
    tiles.push_back(t);
  }
  tiles[0].fixed = tiles[1].fixed = true;
  tiles[0].type = tiles[1].type = 12;
  tiles[5].special = tiles[30].special = true;
  fStart(tiles);
  show_level_time = 0.3f;
  hide_level_time = 0.25f;

  using PLACE = std::tuple<float, float, int>;
  auto snapshot = [this]() {
    std::map<PLACE, std::pair<int, bool>> faces;
    for (const MAHJONG_CHIP* t : _board->_vChips) faces[PLACE(t->_vPos.x, t->_vPos.y, t->GetLevel())] = {t->GetType(), t->GetIsSpecial()};
    return faces;
  };
  const auto before = snapshot();
  ASSERT_EQ(before.size(), tiles.size());

  EXPECT_EQ(_harness.fClick(*_board, kBonusX, kBonusY), std::vector<int>{MAHJONG_LAYOUT::RESULT_SHUFFLE_USED});
  EXPECT_EQ(_profile->_iBonusUsed, 1);
  EXPECT_EQ(fShuffle()._iCharge, 0);
  EXPECT_FALSE(fHud()._bonusItem.IsActive());
  EXPECT_TRUE(_board->_bTossing);
  _harness.fRun(*_board, 0.1f);
  EXPECT_GT(_board->_vChips.front()->_vPos.y, _board->_vChips.front()->_vRestPos.y) << "the board slides down";
  _harness.fRun(*_board, 0.2f);
  EXPECT_FALSE(_board->_bTossing) << "the new deal follows the fly-out";
  // The fly-in brings the two layers down in turn, 0.3 s each.
  _harness.fRun(*_board, 0.7f);

  const auto after = snapshot();
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (const auto& [place, face] : before) {
    const auto found = after.find(place);
    ASSERT_NE(found, after.end()) << "every tile is back in its place and layer";
    EXPECT_EQ(found->second.second, face.second) << "special marks stay";
    if (found->second.first != face.first) ++changed;
  }
  EXPECT_EQ(after.at(PLACE(_board->_vOrigin.x, _board->_vOrigin.y, 0)).first, 12) << "fixed faces stay";
  EXPECT_GT(changed, 10) << "the other faces are dealt again";
  for (const MAHJONG_CHIP* t : _board->_vChips) EXPECT_GE(t->GetType(), 0);
}

TEST_F(BonusTest, TheReshuffleRechargesAfterItsRecoverPairs) {
  _profile->_vBonuses[1]._iImpr = 4;  // four pairs recharge it
  fStartFixedBoard();
  EXPECT_EQ(fShuffle()._iRecover, 4);
  EXPECT_EQ(fShuffle()._iCharge, 4) << "every level starts with the reshuffle available";

  fRemovePairAt(0);
  EXPECT_EQ(fShuffle()._iCharge, 4) << "a full, offered bonus gains nothing";
  EXPECT_FALSE(fHud()._bonusItem._bFlashing);

  _harness.fClick(*_board, kBonusX, kBonusY);
  _harness.fRun(*_board, 0.1f);
  EXPECT_EQ(_board->_iBonusesAvailable, 0);
  for (int pair = 1; pair <= 3; ++pair) fRemovePairAt(pair);
  EXPECT_EQ(fShuffle()._iCharge, 3);
  EXPECT_FALSE(fHud()._bonusItem.IsActive());
  fRemovePairAt(4);
  EXPECT_EQ(fShuffle()._iCharge, 4);
  EXPECT_TRUE(fHud()._bonusItem.IsActive());
  EXPECT_TRUE(fHud()._bonusItem._bFlashing || fHud()._bonusItem._iFlashes > 0);
  EXPECT_EQ(_board->_iBonusesAvailable, 1);
  // The flash runs "flash_count" times (0.3 + 0.35 + 0.4 s each) and stops.
  _harness.fRun(*_board, 3.3f);
  EXPECT_FALSE(fHud()._bonusItem._bFlashing);
  EXPECT_EQ(fHud()._bonusItem._iFlashes, 3);
}

TEST_F(BonusTest, SpendingRules) {
  fStartFixedBoard();
  fShuffle()._iCharge = 1;
  EXPECT_FALSE(_board->PlayerBonus(PLAYER_PROFILE::BONUS_TOSS_CHIPS)) << "a bonus that is not full does nothing";
  EXPECT_EQ(fShuffle()._iCharge, 0);
  EXPECT_EQ(_profile->_iBonusUsed, 0);
  EXPECT_FALSE(_board->PlayerBonus(9));
  _profile->_vBonuses[2]._iCharge = _profile->_vBonuses[2]._iRecover;
  EXPECT_FALSE(_board->PlayerBonus(PLAYER_PROFILE::BONUS_DELETE_ANY)) << "only the reshuffle acts here";
  EXPECT_EQ(_profile->_iBonusUsed, 1);
  EXPECT_EQ(_profile->_vBonuses[2]._iCharge, 0);
  // A pair with a bonus tile refills every bonus refilled at level starts.
  _profile->_vBonuses[0]._iSet = 1;
  _profile->_vBonuses[0]._iCharge = 0;
  fStart({fFixed(0, 0, 3, 0, false, true), fFixed(4, 0, 3), fFixed(8, 0, kSpecialFace, 0, true),
          fFixed(12, 0, kSpecialFace, 0, true)});
  _profile->_vBonuses[0]._iCharge = 0;
  fRemove(fTile(0, 0), fTile(4, 0));
  EXPECT_EQ(_profile->_vBonuses[0]._iCharge, _profile->_vBonuses[0]._iRecover);
}

TEST_F(BonusTest, RemoveAllClickableTakesEveryFreePairOnce) {
  std::vector<TILE_SPEC> tiles = {fFixed(0, 0, 3), fFixed(4, 0, 3), fFixed(8, 0, 3), fFixed(12, 0, 5),
                                  fFixed(16, 0, 5), fFixed(20, 0, 6), fFixed(24, 0, kSpecialFace, 0, true),
                                  fFixed(28, 0, kSpecialFace, 0, true), fFixed(0, 8, 9), fFixed(0, 8, 9, 1)};
  fStart(tiles);
  EXPECT_EQ(_board->RemoveAllClickable(), 0);
  int flying = 0;
  for (const MAHJONG_CHIP* t : _board->_vChips) flying += t->GetIsKilled() ? 1 : 0;
  EXPECT_EQ(flying, 6) << "3+3, 5+5 and the special pair; the third 3, the 6 and both 9s (one covered) stay";
  EXPECT_EQ(fHud().ScoreGet(), 6 * 2 + 4 * 4) << "2 a tile, then the win adds 4 for each tile left";
  EXPECT_EQ(_profile->fGetLevelResult(1, 3), 1);
}

TEST_F(BonusTest, CheatKeysDoNothingWithoutTheCheatSwitch) {
  fStartFixedBoard();
  using QEL::PLATFORM::fVkLetter;
  for (int key : {fVkLetter('U'), fVkLetter('D'), fVkLetter('T'), fVkLetter('S'), QEL::PLATFORM::VK_HOME,
                  fVkLetter('Q'), fVkLetter('E')}) {
    EXPECT_TRUE(_harness.fPressKey(*_board, key).empty());
  }
  EXPECT_EQ(_board->_vChips.size(), 14u);
  EXPECT_FALSE(_board->_bDeleteAnyMode);
  EXPECT_LT(_board->_fLevelTime, 1.0f);
  EXPECT_FALSE(_board->_bShowSpecial);
  EXPECT_EQ(_board->_iMovesMade, 0);
  EXPECT_EQ(fAlpha(_board->_pDarkenOverlay), 0);
  EXPECT_FALSE(fHud()._bBlur);
}

TEST_F(BonusTest, CheatKeysChangeTheBoardWithTheCheatSwitch) {
  fStartFixedBoard();
  MAHJONG_CONSTS::GetInstance()->_bCheats = true;
  using QEL::PLATFORM::fVkLetter;
  _harness.fPressKey(*_board, fVkLetter('T'));
  EXPECT_GE(_board->_fLevelTime, 60.0f);
  _harness.fPressKey(*_board, QEL::PLATFORM::VK_END);
  EXPECT_EQ(_board->_iMovesMade, -1) << "End at 0 pairs goes below 0";
  _harness.fPressKey(*_board, QEL::PLATFORM::VK_HOME);
  _harness.fPressKey(*_board, QEL::PLATFORM::VK_HOME);
  EXPECT_EQ(_board->_iMovesMade, 1);
  _harness.fPressKey(*_board, fVkLetter('E'));
  EXPECT_TRUE(fHud()._bBlur);
  EXPECT_EQ(fHud().MultiplierGet(), 1);

  // Q after a level start (flag set by the manager) darkens, the next undarkens.
  _board->_bStarted = true;
  _harness.fPressKey(*_board, fVkLetter('Q'));
  EXPECT_EQ(fAlpha(_board->_pDarkenOverlay), 255);
  _harness.fPressKey(*_board, fVkLetter('Q'));
  EXPECT_EQ(fAlpha(_board->_pDarkenOverlay), 0);

  // D: the next click on a free tile removes it alone, scoring "score_one" (3).
  _harness.fPressKey(*_board, fVkLetter('D'));
  EXPECT_TRUE(_board->_bDeleteAnyMode);
  MAHJONG_CHIP* single = fTile(0, 0);
  fClick(single);
  EXPECT_TRUE(single->GetIsKilled());
  EXPECT_EQ(single->_iPoints, 20);
  EXPECT_EQ(fHud().ScoreGet(), 3);
  EXPECT_EQ(_board->_iMultiProgress, 20);
  EXPECT_FALSE(_board->_bDeleteAnyMode);

  // F fills every bonus and offers the reshuffle; B offers it again after use.
  _harness.fClick(*_board, kBonusX, kBonusY);
  _harness.fRun(*_board, 0.1f);
  EXPECT_FALSE(fHud()._bonusItem.IsActive());
  _harness.fPressKey(*_board, fVkLetter('F'));
  EXPECT_TRUE(fHud()._bonusItem.IsActive());
  for (const PLAYER_PROFILE::Bonus& b : _profile->_vBonuses) EXPECT_EQ(b._iCharge, b._iRecover);
  fHud()._bonusItem.fSetNotActive();
  _harness.fPressKey(*_board, fVkLetter('B'));
  EXPECT_TRUE(fHud()._bonusItem.IsActive());

  // S: the ordinary tiles fade away layer by layer and wait for a click, which brings them back.
  _harness.fPressKey(*_board, fVkLetter('S'));
  _harness.fRun(*_board, 1.0f);
  EXPECT_TRUE(_board->_bSpecialShown);
  EXPECT_FALSE(_board->_bShowSpecial);
  _harness.fClick(*_board, 500, 600);
  EXPECT_TRUE(_board->_bShowSpecial);
  _harness.fRun(*_board, 1.0f);
  EXPECT_FALSE(_board->_bShowSpecial || _board->_bSpecialShown);

  // U: every special tile leaves the board and the level is won at once.
  EXPECT_EQ(_harness.fPressKey(*_board, fVkLetter('U')), std::vector<int>{MAHJONG_LAYOUT::RESULT_LEVEL_WON});
  EXPECT_EQ(_board->_iSpecsLeft, 0);
  EXPECT_FALSE(_board->_bRunning);
}

}  // namespace
