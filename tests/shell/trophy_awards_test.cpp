// TROPHY_AWARDS with the shipped pack table: each of the 26 conditions awards its trophy exactly when
// it first holds, once (a waiting trophy is not announced again), recorded and saved once on OK and
// shown on its shelf slot; the candidate order per code, the queue, the shelf slots and progress.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/shell/TROPHY_AWARDS.h"
#include "tests/shell/CAREER_FIXTURE.h"

namespace {

using PLAY = TROPHY_AWARDS::PLAY_STATE;

// Uses the fixture's _profile, _career, fParse and fReload, and adds helpers for star results and
// saved trophies.
class TrophyAwardsTest : public career_test::CAREER_FIXTURE {
 protected:
  // Marks the first `count` levels (pack by pack) won with 3 stars, the rest with 1.
  void fThreeStars(int count) {
    for (int i = 0; i < CAREER::PACKS * CAREER::LEVELS; ++i) {
      // Index i maps to pack i / LEVELS + 1 and level i % LEVELS + 1. So index LEVELS is level 1
      // of pack 2, and counts fill pack 1 first.
      _profile.fSetLevelResult(i / CAREER::LEVELS + 1, i % CAREER::LEVELS + 1, i < count ? 3 : 1);
    }
  }
  // How often the player file lists trophy n.
  int fSavedCount(int n) {
    int count = 0;
    const std::string name = "id" + std::to_string(n);
    // Counts the attributes named "id<n>" under player/trophies in the parsed save, so a trophy
    // saved twice gives 2.
    for (const pugi::xml_attribute& a : fParse()->child("player").child("trophies").attributes()) {
      if (name == a.name()) ++count;
    }
    return count;
  }

  // The award queue is a member built once. A second SetUp call does not rebuild it, which is why
  // each case calls fClear.
  TROPHY_AWARDS _awards{_career};
};

struct TROPHY_CASE {
  int n;
  int code;
  std::function<void(PLAYER_PROFILE&, PLAY&, const CAREER&)> below;  // one short of the condition
  std::function<void(PLAYER_PROFILE&, PLAY&, const CAREER&)> at;      // the condition holds
};

std::vector<TROPHY_CASE> sCases() {
  std::vector<TROPHY_CASE> cases;
  // Tier thresholds. Trophies 1-3 are for score, 4-8 for the XP of packs 2-6, 9-14 for finishing
  // packs 1-6, 15-17 for tiles, 18-20 for bonuses used, and 21-23 for the multiplier.
  const int score[3] = {100000, 500000, 1000000};
  const int tiles[3] = {1000, 5000, 10000};
  const int bonus[3] = {50, 100, 250};
  const int mult[3] = {5, 10, 15};
  for (int i = 0; i < 3; ++i) {
    cases.push_back({1 + i, TROPHY_AWARDS::CODE_PAIR,
                     [=](PLAYER_PROFILE& p, PLAY&, const CAREER&) { p._iTotalScore = score[i] - 1; },
                     [=](PLAYER_PROFILE& p, PLAY&, const CAREER&) { p._iTotalScore = score[i]; }});
  }
  for (int pack = 2; pack <= 6; ++pack) {
    // n = pack + 2, so pack 2 gives trophy 4 and pack 6 gives trophy 8. Below the condition, the
    // XP is one short of that pack's _iXPNeeded.
    cases.push_back({pack + 2, TROPHY_AWARDS::CODE_XP,
                     [=](PLAYER_PROFILE& p, PLAY&, const CAREER& c) { p._fXP = c.fPack(pack)._iXPNeeded - 1.0f; },
                     [=](PLAYER_PROFILE& p, PLAY&, const CAREER& c) { p._fXP = float(c.fPack(pack)._iXPNeeded); }});
  }
  for (int pack = 1; pack <= 6; ++pack) {
    // The PLAY fields are multiplier, pack and level. Below the condition, level 19 is played with
    // no level results recorded. At the condition, every level of the pack is recorded and level
    // 20 is the one just played.
    cases.push_back({pack + 8, TROPHY_AWARDS::CODE_LEVEL_WON,
                     [=](PLAYER_PROFILE&, PLAY& play, const CAREER&) { play = PLAY{0, pack, 19}; },
                     [=](PLAYER_PROFILE& p, PLAY& play, const CAREER&) {
                       for (int level = 1; level <= CAREER::LEVELS; ++level) p.fSetLevelResult(pack, level, 1);
                       play = PLAY{0, pack, 20};
                     }});
  }
  for (int i = 0; i < 3; ++i) {
    cases.push_back({15 + i, TROPHY_AWARDS::CODE_PAIR,
                     [=](PLAYER_PROFILE& p, PLAY&, const CAREER&) { p._iTilesRemoved = tiles[i] - 1; },
                     [=](PLAYER_PROFILE& p, PLAY&, const CAREER&) { p._iTilesRemoved = tiles[i]; }});
  }
  for (int i = 0; i < 3; ++i) {
    cases.push_back({18 + i, TROPHY_AWARDS::CODE_SHUFFLE,
                     [=](PLAYER_PROFILE& p, PLAY&, const CAREER&) { p._iBonusUsed = bonus[i] - 1; },
                     [=](PLAYER_PROFILE& p, PLAY&, const CAREER&) { p._iBonusUsed = bonus[i]; }});
  }
  for (int i = 0; i < 3; ++i) {
    // The multiplier must equal the tier value exactly, so "below" uses one more rather than one
    // less.
    cases.push_back({21 + i, TROPHY_AWARDS::CODE_PAIR,
                     [=](PLAYER_PROFILE&, PLAY& play, const CAREER&) { play._iMultiplier = mult[i] + 1; },
                     [=](PLAYER_PROFILE&, PLAY& play, const CAREER&) { play._iMultiplier = mult[i]; }});
  }
  return cases;
}

TEST_F(TrophyAwardsTest, EachConditionAwardsOnceWhenItFirstHolds) {
  for (const TROPHY_CASE& c : sCases()) {
    SCOPED_TRACE(::testing::Message() << "trophy " << c.n);
    SetUp();
    _awards.fClear();
    // The trophies tried before this one are held, so only this condition can award.
    for (int held = 1; held < c.n; ++held) _profile._vTrophies.push_back(held);
    PLAY play;
    c.below(_profile, play, _career);
    EXPECT_FALSE(_awards.CheckTrophies(c.code, _profile, play));
    // Checking with a different code must not award. 100501 stands in when the case's own code is
    // 47.
    EXPECT_FALSE(_awards.CheckTrophies(c.code == 47 ? 100501 : 47, _profile, play)) << "another code";
    c.at(_profile, play, _career);
    ASSERT_TRUE(_awards.CheckTrophies(c.code, _profile, play));
    EXPECT_EQ(_awards.fShown(), c.n);
    EXPECT_FALSE(_awards.CheckTrophies(c.code, _profile, play)) << "waiting: not announced again";
    // CheckTrophies only queues and shows the trophy. The profile records it when fAcknowledge
    // runs.
    EXPECT_FALSE(TROPHY_AWARDS::HaveTrophy(_profile, c.n)) << "recorded only on OK";

    // fAcknowledge returns the trophy it takes off the queue, and 0 once the queue is empty.
    EXPECT_EQ(_awards.fAcknowledge(_profile), c.n);
    EXPECT_EQ(_awards.fAcknowledge(_profile), 0);
    EXPECT_EQ(_awards.fShown(), 0);
    // fReload reads the player file back, so this proves the acknowledgement was saved, and saved
    // only once.
    EXPECT_TRUE(TROPHY_AWARDS::HaveTrophy(fReload(), c.n));
    EXPECT_EQ(fSavedCount(c.n), 1);
    EXPECT_FALSE(_awards.CheckTrophies(c.code, _profile, play)) << "held: never again";
    EXPECT_EQ(std::count(_profile._vTrophies.begin(), _profile._vTrophies.end(), c.n), 1);

    bool shelved = false;
    // A held trophy appears as its positive number in one of the shelf slots.
    for (int slot = 1; slot <= TROPHY_AWARDS::SLOTS; ++slot) shelved |= TROPHY_AWARDS::sSlotTrophy(slot, _profile) == c.n;
    EXPECT_TRUE(shelved) << "listed on the trophies screen";
    EXPECT_FLOAT_EQ(_awards.GetTrophyPercent(c.n, _profile), 100.0f);
  }
}

TEST_F(TrophyAwardsTest, ThreeStarTrophiesNeedTheLevelJustWonAtThreeStars) {
  // These are the numbers of three-star levels needed for trophies 24, 25 and 26.
  const int goals[3] = {30, 60, 120};
  for (int i = 0; i < 3; ++i) {
    const int n = 24 + i;
    SCOPED_TRACE(n);
    SetUp();
    _awards.fClear();
    for (int held = 1; held < n; ++held) _profile._vTrophies.push_back(held);
    const PLAY first{0, 1, 1};  // level 1 of pack 1: among the three-star levels
    // One three-star level short of the goal. Level 1 of pack 1 is still three-star, so only the
    // count fails.
    fThreeStars(goals[i] - 1);
    EXPECT_FALSE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_LEVEL_WON, _profile, first));
    fThreeStars(goals[i]);
    const PLAY last{0, 6, 20};
    // Below 120, level 20 of pack 6 lies outside the marked range and holds 1 star, so the count
    // alone does not award.
    if (goals[i] < 120) {
      EXPECT_FALSE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_LEVEL_WON, _profile, last)) << "won with 1 star";
    }
    // The right count under the wrong code awards nothing.
    EXPECT_FALSE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_PAIR, _profile, first));
    ASSERT_TRUE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_LEVEL_WON, _profile, first));
    EXPECT_EQ(_awards.fAcknowledge(_profile), n);
    EXPECT_EQ(fSavedCount(n), 1);
    EXPECT_FALSE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_LEVEL_WON, _profile, first));
    // Slot 12 starts out as -24 (see ShelfSlots) and shows the trophy of its group that is held.
    EXPECT_EQ(TROPHY_AWARDS::sSlotTrophy(12, _profile), n);
  }
}

TEST_F(TrophyAwardsTest, MultiplierMustBeExact) {
  const PLAY six{6, 1, 1};
  // CheckTrophiesReal returns the awarded number or 0. Multiplier 6 matches no tier, while 10
  // matches the second tier, trophy 22.
  EXPECT_EQ(_awards.CheckTrophiesReal(TROPHY_AWARDS::CODE_PAIR, _profile, six), 0);
  EXPECT_EQ(_awards.CheckTrophiesReal(TROPHY_AWARDS::CODE_PAIR, _profile, PLAY{10, 1, 1}), 22);
  EXPECT_EQ(_awards.CheckTrophiesReal(0, _profile, PLAY{10, 1, 1}), 0) << "no code, no trophy";
}

TEST_F(TrophyAwardsTest, OnePerCheckInListOrderAndQueuedUntilOK) {
  // A score of 600000 meets tiers 1 and 2 but not 1000000, and 12000 tiles meets all three tile
  // tiers. Each check awards one trophy, the lowest-numbered candidate.
  _profile._iTotalScore = 600000;
  _profile._iTilesRemoved = 12000;
  const PLAY play;
  ASSERT_TRUE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_PAIR, _profile, play));
  EXPECT_EQ(_awards.fWaiting(), std::vector<int>{1});
  ASSERT_TRUE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_PAIR, _profile, play));
  EXPECT_EQ(_awards.fWaiting(), (std::vector<int>{1, 2}));
  EXPECT_EQ(_awards.fShown(), 1) << "the box keeps showing the first";
  EXPECT_EQ(_awards.fAcknowledge(_profile), 1);
  EXPECT_EQ(_awards.fShown(), 2);
  EXPECT_EQ(_awards.fAcknowledge(_profile), 2);
  ASSERT_TRUE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_PAIR, _profile, play));
  // With 1 and 2 held and 3 out of reach, the next candidate is 15.
  EXPECT_EQ(_awards.fShown(), 15) << "3 is out of reach, the tiles come next";
  _awards.fClear();
  EXPECT_EQ(_awards.fShown(), 0);
  // fClear drops the unacknowledged 15, so only 1 and 2 were saved.
  EXPECT_EQ(fReload()._vTrophies, (std::vector<int>{1, 2}));
}

TEST_F(TrophyAwardsTest, PackTrophyBeforeThreeStarTrophy) {
  // The first 30 levels are three-star, which completes pack 1. Winning level 20 therefore meets
  // pack trophy 9 and three-star trophy 24, and 9 comes first.
  fThreeStars(30);
  _profile.fSetLevelResult(1, 20, 3);
  const PLAY won{0, 1, 20};
  ASSERT_TRUE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_LEVEL_WON, _profile, won));
  EXPECT_EQ(_awards.fShown(), 9);
  _awards.fAcknowledge(_profile);
  ASSERT_TRUE(_awards.CheckTrophies(TROPHY_AWARDS::CODE_LEVEL_WON, _profile, PLAY{0, 1, 1}));
  EXPECT_EQ(_awards.fShown(), 24);
}

TEST_F(TrophyAwardsTest, ShelfSlots) {
  std::vector<int> shown;
  // Slots 0 and 13 lie outside 1..SLOTS and give 0. A new player sees the negated first trophy of
  // each slot's group: 1-3, 4-8, 9 to 14 singly, 15-17, 18-20, 21-23, 24-26.
  for (int slot = 0; slot <= 13; ++slot) shown.push_back(TROPHY_AWARDS::sSlotTrophy(slot, _profile));
  EXPECT_EQ(shown, (std::vector<int>{0, -1, -4, -9, -10, -11, -12, -13, -14, -15, -18, -21, -24, 0}));
  _profile._vTrophies = {1, 3, 6, 10, 16};
  // Each slot shows the highest held trophy of its group: of 1 and 3, slot 1 shows 3.
  EXPECT_EQ(TROPHY_AWARDS::sSlotTrophy(1, _profile), 3);
  EXPECT_EQ(TROPHY_AWARDS::sSlotTrophy(2, _profile), 6);
  EXPECT_EQ(TROPHY_AWARDS::sSlotTrophy(4, _profile), 10);
  EXPECT_EQ(TROPHY_AWARDS::sSlotTrophy(9, _profile), 16);
}

TEST_F(TrophyAwardsTest, Progress) {
  _profile._iTotalScore = 250000;
  _profile._iBonusUsed = 500;
  fWin(2, 1, 5);
  _profile._fXP = _career.fPack(2)._iXPNeeded / 2.0f;
  // Percent is progress toward the threshold, capped at 100. 250000 is 250% of 100000, so it reads
  // 100, and it is 50% of 500000.
  EXPECT_FLOAT_EQ(_awards.GetTrophyPercent(1, _profile), 100.0f);
  EXPECT_FLOAT_EQ(_awards.GetTrophyPercent(2, _profile), 50.0f);
  EXPECT_FLOAT_EQ(_awards.GetTrophyPercent(4, _profile), 50.0f);
  EXPECT_FLOAT_EQ(_awards.GetTrophyPercent(10, _profile), 25.0f);
  // 500 bonuses exceed 250, so this reads 100. The multiplier trophy 21 and the unknown 27 read 0.
  EXPECT_FLOAT_EQ(_awards.GetTrophyPercent(20, _profile), 100.0f);
  EXPECT_FLOAT_EQ(_awards.GetTrophyPercent(21, _profile), 0.0f);
  EXPECT_FLOAT_EQ(_awards.GetTrophyPercent(27, _profile), 0.0f);
}

}  // namespace
