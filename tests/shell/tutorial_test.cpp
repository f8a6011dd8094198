// TUTORIAL's step machine on a small board of tiles: arming only on pack 1, level 1 with the
// profile's flag, the ten messages in order with what advances each (the start, a highlighted pair's
// removal, the ability, the shuffle, a later removal while the wanted pair is free), the locked and
// free tiles of each message, the strip's motion gating every advance, skipping and restarting.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/TUTORIAL.h"

namespace {

constexpr float kW = static_cast<float>(QEL::siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(QEL::siSCREEN_HEIGHT);
constexpr float kMove = 0.5f;
constexpr float kDt = 1.0f / 120.0f;

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chip_offset_x = 6;
    chip_offset_y = 7;
    _profile.InitNewPlayer(L"Ann");
    _profile.fFindBonus(TUTORIAL::SHUFFLE_BONUS)->_iRecover = 8;
    _profile.fFindBonus(TUTORIAL::SHUFFLE_BONUS)->_iCharge = 8;
    // First to last: the special pair, the bonus pair, two seasons, two flowers, then eight plain
    // pairs; messages look from the last tile to the first.
    fAddPair(9, false, true);
    fAddPair(8, true, false);
    fAdd(34, 1);
    fAdd(35, 1);
    fAdd(38, 2);
    fAdd(39, 0);
    for (int type = 7; type >= 0; --type) fAddPair(type, false, false);
    _anchors._vStartPanel = QEL::QS_VECTOR2(512.0f, 384.0f);
    _anchors._vMultGauge = QEL::QS_VECTOR2(900.0f, 700.0f);
  }
  void fAdd(int type, int layer, bool bonus = false, bool special = false) {
    const float x = 100.0f + 40.0f * static_cast<float>(_vOwned.size());
    _vOwned.push_back(std::make_unique<MAHJONG_CHIP>(nullptr, QEL::QS_VECTOR2(x, 300.0f), layer, bonus, special));
    _vOwned.back()->SetType(type);
    _vChips.push_back(_vOwned.back().get());
  }
  void fAddPair(int type, bool bonus, bool special) {
    fAdd(type, 0, bonus, special);
    fAdd(type, 0, bonus, special);
  }
  // The board re-tests which tiles are free: every tile left is free on this flat board.
  void fFreeAll() {
    for (MAHJONG_CHIP* chip : _vChips) chip->_bFree = true;
  }
  std::vector<MAHJONG_CHIP*> fFree() const {
    std::vector<MAHJONG_CHIP*> free;
    for (MAHJONG_CHIP* chip : _vChips) {
      if (chip->IsFree()) free.push_back(chip);
    }
    return free;
  }
  // The player removes a pair (the two free tiles of that face group), then the board reports 100501.
  int fRemove(MAHJONG_CHIP* a, MAHJONG_CHIP* b) {
    std::vector<MAHJONG_CHIP*> left;
    for (MAHJONG_CHIP* chip : _vChips) {
      if (chip != a && chip != b) left.push_back(chip);
    }
    _vChips = left;
    fFreeAll();
    return _tutorial.UpdateTutorial(true, kDt, _vChips, _profile, _anchors);
  }
  // Removes the last plain pair.
  int fRemovePlain() {
    for (auto it = _vChips.rbegin(); it != _vChips.rend(); ++it) {
      if ((*it)->GetType() < 8) return fRemove(*it, *(it + 1));
    }
    ADD_FAILURE() << "no plain pair left";
    return 0;
  }
  // Steps until the strip rests; answers the bits of every step.
  int fSettle() {
    int bits = 0;
    for (int i = 0; i < 600; ++i) bits |= _tutorial.UpdateTutorial(false, kDt, _vChips, _profile, _anchors);
    EXPECT_FALSE(_tutorial.fStripMoving());
    return bits;
  }
  // The highlighted pair of the message shown, checked to be the only free tiles.
  void fExpectOnlyPairFree(int type1, int type2) {
    const std::vector<MAHJONG_CHIP*> free = fFree();
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0]->GetType(), type1);
    EXPECT_EQ(free[1]->GetType(), type2);
    ASSERT_EQ(_tutorial.fArrows().size(), 2u);
    EXPECT_EQ(_tutorial.fHighlights().size(), 2u);
  }

  PLAYER_PROFILE _profile{"", L""};
  std::vector<std::unique_ptr<MAHJONG_CHIP>> _vOwned;
  std::vector<MAHJONG_CHIP*> _vChips;
  TUTORIAL::ANCHORS _anchors;
  TUTORIAL _tutorial{kW, kH, kMove};
};

TEST_F(TutorialTest, ArmsOnlyOnTheFirstLevelWithTheFlag) {
  EXPECT_FALSE(_tutorial.fArm(_profile, 1, 2, nullptr));
  EXPECT_FALSE(_tutorial.fArm(_profile, 2, 1, nullptr));
  EXPECT_FALSE(_tutorial.fRunning());
  EXPECT_EQ(_profile.fFindBonus(TUTORIAL::SHUFFLE_BONUS)->_iCharge, 8);
  _profile._bTutorialShow = false;
  EXPECT_FALSE(_tutorial.fArm(_profile, 1, 1, nullptr));
  _profile._bTutorialShow = true;
  ASSERT_TRUE(_tutorial.fArm(_profile, 1, 1, nullptr));
  EXPECT_TRUE(_tutorial.fRunning());
  EXPECT_EQ(_tutorial.fStep(), 0);
  EXPECT_EQ(_profile.fFindBonus(TUTORIAL::SHUFFLE_BONUS)->_iCharge, 0) << "no shuffle before message 7";
  EXPECT_FALSE(_tutorial.fVisible());
  EXPECT_FALSE(_tutorial.fStripShown());
  EXPECT_EQ(fSettle(), 0) << "message 1 waits for the start panel";
  EXPECT_EQ(_tutorial.fStep(), 0);
}

TEST_F(TutorialTest, TheTenMessagesInOrder) {
  ASSERT_TRUE(_tutorial.fArm(_profile, 1, 1, nullptr));
  // 1: the start panel asks for it; nothing more while the strip rises.
  EXPECT_EQ(_tutorial.NextTutMessage(_vChips, _profile, _anchors), TUTORIAL::NEXT_SHOWN);
  EXPECT_EQ(_tutorial.NextTutMessage(_vChips, _profile, _anchors), TUTORIAL::NEXT_NONE);
  EXPECT_TRUE(_tutorial.fStripMoving());
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 1);
  EXPECT_FLOAT_EQ(_tutorial.fStripPos().y, TUTORIAL::SHOWN_Y);
  EXPECT_TRUE(_tutorial.fVisible());
  ASSERT_EQ(_tutorial.fArrows().size(), 1u);
  EXPECT_FLOAT_EQ(_tutorial.fArrows()[0].x, 512.0f - 180.0f);
  EXPECT_FLOAT_EQ(_tutorial.fArrowAngle(_tutorial.fArrows()[0]), 2.355f);
  EXPECT_EQ(fFree().size(), _vChips.size()) << "message 1 locks nothing";

  // 2: starting the level lowers the strip; then a plain pair is singled out.
  _tutorial.HideTut();
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 2);
  fExpectOnlyPairFree(0, 0);
  EXPECT_FLOAT_EQ(_tutorial.fArrowAngle(QEL::QS_VECTOR2(100.0f, 0.0f)), 1.57f);
  EXPECT_FLOAT_EQ(_tutorial.fArrowAngle(QEL::QS_VECTOR2(800.0f, 0.0f)), 0.0f);

  // 3: removing it brings the ability message with every tile locked; the ability releases them.
  fRemovePlain();
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 3);
  EXPECT_TRUE(fFree().empty());
  EXPECT_FLOAT_EQ(_tutorial.fArrows()[0].y, kH - 90.0f);
  EXPECT_FALSE(_tutorial.fReleaseOn(100502)) << "the shuffle does not answer message 3";
  EXPECT_TRUE(_tutorial.fHoldsNoMovesBox(100506));
  EXPECT_TRUE(_tutorial.fReleaseOn(100503));
  fFreeAll();
  fSettle();

  // 4: the next plain pair; its removal only lowers the strip.
  EXPECT_EQ(_tutorial.fStep(), 4);
  fExpectOnlyPairFree(1, 1);
  EXPECT_FALSE(_tutorial.fHoldsNoMovesBox(100506));
  fRemovePlain();
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 4);
  EXPECT_FALSE(_tutorial.fStripShown());

  // 5: a later removal while two different flowers are free.
  EXPECT_EQ(fRemovePlain(), TUTORIAL::NEXT_SHOWN);
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 5);
  fExpectOnlyPairFree(38, 39);
  // Each highlight at its own tile's layer.
  EXPECT_NE(_tutorial.fHighlights()[0].y, _tutorial.fHighlights()[1].y);

  // 6: after the flowers, a removal while two different seasons are free.
  fRemove(fFree()[0], fFree()[1]);
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 5);
  fRemovePlain();
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 6);
  fExpectOnlyPairFree(34, 35);

  // 7: removing the seasons brings the shuffle: charged, all locked, released by the shuffle.
  EXPECT_EQ(_profile.fFindBonus(TUTORIAL::SHUFFLE_BONUS)->_iCharge, 0);
  fRemove(fFree()[0], fFree()[1]);
  EXPECT_EQ(fSettle() & TUTORIAL::NEXT_SHUFFLE, TUTORIAL::NEXT_SHUFFLE);
  EXPECT_EQ(_tutorial.fStep(), 7);
  EXPECT_EQ(_profile.fFindBonus(TUTORIAL::SHUFFLE_BONUS)->_iCharge, 8);
  EXPECT_TRUE(fFree().empty());
  EXPECT_FLOAT_EQ(_tutorial.fArrows()[0].x, kW - 60.0f);
  EXPECT_FALSE(_tutorial.fReleaseOn(100503));
  EXPECT_TRUE(_tutorial.fReleaseOn(100502));
  fFreeAll();
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 7);

  // 8 and 9: a later removal while a bonus pair, then a special pair, is free.
  fRemovePlain();
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 8);
  fExpectOnlyPairFree(8, 8);
  EXPECT_TRUE(fFree()[0]->GetIsBonus());
  fRemove(fFree()[0], fFree()[1]);
  fSettle();
  fRemovePlain();
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 9);
  fExpectOnlyPairFree(9, 9);
  EXPECT_TRUE(fFree()[0]->GetIsSpecial());

  // 10: removing the special pair points at the multiplier gauge.
  fRemove(fFree()[0], fFree()[1]);
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 10);
  ASSERT_EQ(_tutorial.fArrows().size(), 1u);
  EXPECT_FLOAT_EQ(_tutorial.fArrows()[0].x, 900.0f);
  EXPECT_FLOAT_EQ(_tutorial.fArrowAngle(_tutorial.fArrows()[0]), 4.712389f);
  EXPECT_TRUE(_profile._bTutorialShow);

  // The next removal ends it and clears the profile's flag.
  fRemovePlain();
  EXPECT_EQ(fSettle() & TUTORIAL::NEXT_ENDED, TUTORIAL::NEXT_ENDED);
  EXPECT_FALSE(_tutorial.fRunning());
  EXPECT_EQ(_tutorial.fStep(), 11);
  EXPECT_FALSE(_profile._bTutorialShow);
  EXPECT_FALSE(_tutorial.fVisible());
}

TEST_F(TutorialTest, AMessageWithoutItsPairLocksNothing) {
  ASSERT_TRUE(_tutorial.fArm(_profile, 1, 1, nullptr));
  _tutorial.NextTutMessage(_vChips, _profile, _anchors);
  fSettle();
  for (size_t i = 0; i < _vChips.size(); ++i) _vChips[i]->SetType(static_cast<int>(i));  // no two alike
  _tutorial.HideTut();
  fSettle();
  EXPECT_EQ(_tutorial.fStep(), 2);
  EXPECT_TRUE(_tutorial.fArrows().empty());
  EXPECT_EQ(fFree().size(), _vChips.size());
}

TEST_F(TutorialTest, SkipAndRestart) {
  ASSERT_TRUE(_tutorial.fArm(_profile, 1, 1, nullptr));
  _tutorial.NextTutMessage(_vChips, _profile, _anchors);
  fSettle();
  _tutorial.HideTut();
  fSettle();
  ASSERT_EQ(_tutorial.fStep(), 2);
  EXPECT_FLOAT_EQ(_tutorial.fSkipButtonPos().x, kW / 2.0f - static_cast<float>(QEL::siSCREEN_WIDTH / 3 + 40));
  EXPECT_FLOAT_EQ(_tutorial.fSkipButtonPos().y, TUTORIAL::SHOWN_Y - 10.0f);

  // Restarting the level: from before message 1 again, the strip going down.
  _tutorial.fRearm(_profile, 1, 1);
  EXPECT_TRUE(_tutorial.fRunning());
  EXPECT_EQ(_tutorial.fStep(), 0);
  fSettle();
  EXPECT_FLOAT_EQ(_tutorial.fStripPos().y, kH + TUTORIAL::HIDDEN_BELOW);
  EXPECT_EQ(_tutorial.NextTutMessage(_vChips, _profile, _anchors), TUTORIAL::NEXT_SHOWN);
  EXPECT_EQ(_tutorial.fStep(), 1);

  _tutorial.fSkip(_profile);
  EXPECT_FALSE(_tutorial.fRunning());
  EXPECT_FALSE(_profile._bTutorialShow);
  EXPECT_EQ(_tutorial.UpdateTutorial(true, kDt, _vChips, _profile, _anchors), TUTORIAL::NEXT_NONE);
  EXPECT_FALSE(_tutorial.fHoldsNoMovesBox(100505));
  _tutorial.fRearm(_profile, 1, 1);
  EXPECT_FALSE(_tutorial.fRunning()) << "the flag is off now";
}

// The first pair message says "the same picture": it singles out two tiles of one face even when a
// flower or season pair lies later in drawing order, and any pair only when no such two are free.
TEST(TutorialPairs, TheFirstPairShowsOnePicture) {
  struct CASE {
    const char* _sName;
    std::vector<int> _vTypes;  // drawing order, every tile free
    int _iMessage;
    int _iFirst, _iSecond;     // faces of the pair singled out, -1 for none
  };
  const CASE cases[] = {
      {"flowers last, a plain pair before", {3, 3, 34, 36}, 2, 3, 3},
      {"seasons last, a plain pair first", {5, 5, 7, 38, 40}, 2, 5, 5},
      {"only flowers", {34, 36, 7}, 2, 36, 34},
      {"message 4 takes the last pair", {3, 3, 34, 36}, 4, 36, 34},
      {"no pair", {1, 2, 3}, 2, -1, -1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c._sName);
    std::vector<std::unique_ptr<MAHJONG_CHIP>> owned;
    std::vector<MAHJONG_CHIP*> chips;
    for (int type : c._vTypes) {
      owned.push_back(std::make_unique<MAHJONG_CHIP>(nullptr, QEL::QS_VECTOR2(40.0f * chips.size(), 300.0f), 0,
                                                     false, false));
      owned.back()->SetType(type);
      owned.back()->_bFree = true;
      chips.push_back(owned.back().get());
    }
    const auto pair = TUTORIAL::sFindPair(chips, c._iMessage, [](const MAHJONG_CHIP* chip) { return chip->IsFree(); });
    EXPECT_EQ(pair.first ? pair.first->GetType() : -1, c._iFirst);
    EXPECT_EQ(pair.second ? pair.second->GetType() : -1, c._iSecond);
  }
}

}  // namespace
