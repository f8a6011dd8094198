// CAREER with the shipped rank and pack tables: every rank threshold and the experience bar, each
// pack's unlock rule (rank and the previous pack's last level, one pack per call, saved), the open
// level buttons and their page, pack star averages, the level-unlock glow queue, and the money and
// experience count-up ending exactly at its targets with the final values in the player file.
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "tests/shell/CAREER_FIXTURE.h"

namespace {

using career_test::CAREER_FIXTURE;

// Every test gets the fixture's fresh player file, copied from the shipped default_player.xml and
// saved with the new player "Ann", plus a CAREER whose tables were read from that same file.
class CareerTest : public CAREER_FIXTURE {};

TEST_F(CareerTest, ShippedTablesAreRead) {
  const std::vector<CAREER::RANK>& ranks = _career.fRanks();
  ASSERT_EQ(ranks.size(), 6u);
  EXPECT_EQ(ranks.front()._sTitle, "Candidate");
  EXPECT_EQ(ranks.back()._sTitle, "Grand Master");
  for (int pack = 1; pack <= CAREER::PACKS; ++pack) {
    SCOPED_TRACE(pack);
    // Pack k needs rank k of the table.
    EXPECT_EQ(_career.fPack(pack)._sRank, ranks[pack - 1]._sTitle);
    EXPECT_EQ(_career.fPack(pack)._iXPNeeded, ranks[pack - 1]._iXP);
    EXPECT_FALSE(_career.fPack(pack)._sName.empty());
  }
  EXPECT_EQ(_career.fPack(2)._iPrice, 2000);
  // Pack ids outside 1..PACKS answer an empty pack: no name, no price and no experience needed, so
  // a caller never has to range-check before asking.
  EXPECT_TRUE(_career.fPack(0)._sName.empty());
  EXPECT_EQ(_career.fPack(7)._iXPNeeded, 0);
}

// At a rank's own threshold the index is that rank, the next threshold is the following rank's (0
// after the last) and the bar starts empty; one point below, the previous rank holds and the bar
// shows progress within that span.
TEST_F(CareerTest, EveryRankThreshold) {
  const std::vector<CAREER::RANK>& ranks = _career.fRanks();
  for (size_t i = 0; i < ranks.size(); ++i) {
    SCOPED_TRACE(ranks[i]._sTitle);
    const float at = static_cast<float>(ranks[i]._iXP);
    // 0 stands for no next rank, which the last rank answers.
    const int next = i + 1 < ranks.size() ? ranks[i + 1]._iXP : 0;
    EXPECT_EQ(_career.fRankIndex(at), static_cast<int>(i));
    EXPECT_EQ(_career.fRankTitle(at), ranks[i]._sTitle);
    EXPECT_EQ(_career.fNextRankXP(at), next);
    if (i > 0) {
      EXPECT_EQ(_career.fRankIndex(at - 1.0f), static_cast<int>(i) - 1) << "one star short";
      EXPECT_EQ(_career.fNextRankXP(at - 1.0f), ranks[i]._iXP);
      // Share is (xp − lower threshold) / (upper − lower); for example, thresholds 10 and 30 at 29
      // xp give 19 / 20 = 0.95.
      EXPECT_NEAR(_career.fXPBarShare(at - 1.0f),
                  (at - 1.0f - ranks[i - 1]._iXP) / static_cast<float>(ranks[i]._iXP - ranks[i - 1]._iXP), 1e-6f);
    }
    // The last rank has nothing further to fill, so its bar is full at the threshold rather than
    // empty.
    EXPECT_FLOAT_EQ(_career.fXPBarShare(at), i + 1 < ranks.size() ? 0.0f : 1.0f);
  }
  // Far beyond the last threshold: last rank, no next one, the bar full.
  EXPECT_EQ(_career.fRankIndex(1000.0f), 5);
  EXPECT_EQ(_career.fNextRankXP(1000.0f), 0);
  EXPECT_FLOAT_EQ(_career.fXPBarShare(1000.0f), 1.0f);
}

// The tables come from an in-memory document, so the odd cases need no file: a rank child with
// another element name, a pack without a price, and a pack whose rank only that odd child carries.
TEST(CareerTables, SmallAndEmptyRankTables) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<ranks><rank title='A' xp='0'/><level title='B' xp='10'/><rank title='C' xp='30'/></ranks>"
      "<packs><pack id='2' name='P' rank='B' price='5'/><pack id='3' name='Q' rank='C'/></packs>"));
  CAREER career;
  career.fReadTables(document);
  // Children A at 0, B (a level element) at 10 and C at 30 make three ranks; 10 xp lands on the
  // second, index 1.
  EXPECT_EQ(career.fRankIndex(10.0f), 1) << "the rank walk takes every child, whatever its name";
  EXPECT_EQ(career.fNextRankXP(10.0f), 30);
  EXPECT_EQ(career.fRankIndex(30.0f), 2);
  EXPECT_EQ(career.fNextRankXP(45.0f), 0);
  // 20 lies halfway from B's 10 to C's 30: (20 − 10) / (30 − 10) = 0.5.
  EXPECT_FLOAT_EQ(career.fXPBarShare(20.0f), 0.5f);
  EXPECT_EQ(career.fPack(2)._iXPNeeded, 0) << "the pack table looks ranks up by the element name rank";
  EXPECT_EQ(career.fPack(3)._iXPNeeded, 30);

  // A CAREER whose file fails to read (-1) has no ranks: index -1, empty title, no next threshold
  // and an empty bar.
  CAREER empty;
  EXPECT_EQ(empty.fReadTablesFile("/nonexistent/player.xml"), -1);
  EXPECT_EQ(empty.fRankIndex(5.0f), -1);
  EXPECT_EQ(empty.fRankTitle(5.0f), "");
  EXPECT_EQ(empty.fNextRankXP(5.0f), 0);
  EXPECT_FLOAT_EQ(empty.fXPBarShare(5.0f), 0.0f);
}

// A pack opens only when three things hold together: experience at its rank's threshold, a result
// on the previous pack's level 20, and unlock set. Each is taken away in turn below to show that
// it alone blocks the opening.
TEST_F(CareerTest, EachPackOpensOnItsRankAndThePreviousLastLevel) {
  for (int pack = 2; pack <= CAREER::PACKS; ++pack) {
    SCOPED_TRACE(pack);
    const float needed = static_cast<float>(_career.fPack(pack)._iXPNeeded);
    _profile._fXP = needed - 1.0f;
    fWin(pack - 1, 20, 20);
    EXPECT_EQ(_career.CheckRankAndXP(_profile, true), 0) << "rank not reached";
    // Clears level 20 so that experience alone is tested next.
    _profile.fSetLevelResult(pack - 1, 20, PLAYER_PROFILE::NO_RESULT);
    _profile._fXP = needed;
    EXPECT_EQ(_career.CheckRankAndXP(_profile, true), 0) << "previous pack's level 20 not won";
    EXPECT_EQ(_career.CheckRankAndXP(_profile, false), 0);
    fWin(pack - 1, 20, 20);
    // With unlock false the conditions are checked but nothing opens or changes.
    EXPECT_EQ(_career.CheckRankAndXP(_profile, false), 0) << "only with unlock";
    EXPECT_EQ(_profile._iPackOwned[pack - 1], 0);

    EXPECT_EQ(_career.CheckRankAndXP(_profile, true), pack);
    EXPECT_EQ(_profile._iPackOwned[pack - 1], 1);
    EXPECT_EQ(_profile._iLastPack, pack);
    EXPECT_EQ(_profile._iLastLevel, 1);
    // fReload reads the file afresh, so the owned flag reached the disk inside the opening call.
    EXPECT_EQ(fReload()._iPackOwned[pack - 1], 1) << "saved";
    EXPECT_EQ(_career.CheckRankAndXP(_profile, true), 0) << "already open";
  }
}

// With 1000 xp and level 20 of packs 1..5 won, every later pack qualifies. Still, each call opens
// only the lowest closed pack and leaves the rest closed, so a caller needs one call per pack.
TEST_F(CareerTest, AtMostOnePackPerCall) {
  _profile._fXP = 1000.0f;
  for (int pack = 1; pack <= 5; ++pack) fWin(pack, 20, 20, 3);
  for (int pack = 2; pack <= CAREER::PACKS; ++pack) {
    EXPECT_EQ(_career.CheckRankAndXP(_profile, true), pack);
    for (int later = pack + 1; later <= CAREER::PACKS; ++later) EXPECT_EQ(_profile._iPackOwned[later - 1], 0);
  }
  EXPECT_EQ(_career.CheckRankAndXP(_profile, true), 0);
}

// Pack 1 averages its won levels: 3 + 2 + 2 = 7 over 3 levels, truncated to 2. The pack whose slot
// is not owned shows 0 whatever its results.
TEST_F(CareerTest, PackStarAveragesAndRankAfterCheck) {
  _profile._iPackOwned[1] = 1;
  fWin(1, 1, 1, 3);
  fWin(1, 2, 3, 2);  // 7 / 3 truncated
  fWin(3, 1, 1, 3);  // pack 3 locked: no stars shown
  _profile._fXP = 60.0f;
  // With unlock false nothing opens; the star and rank getters below are read after this call.
  EXPECT_EQ(_career.CheckRankAndXP(_profile, false), 0);
  EXPECT_EQ(_career.fStars(1), 2);
  EXPECT_EQ(_career.fStars(2), 0) << "open, nothing won";
  EXPECT_EQ(_career.fStars(3), 0);
  EXPECT_EQ(_career.fCurrentRank(), 2);
  EXPECT_EQ(_career.fCurrentNextRankXP(), 90);
  // At 60 xp the rank spans 58 to 90, so the bar is (60 − 58) / (90 − 58) = 2 / 32.
  EXPECT_NEAR(_career.fCurrentBarShare(), 2.0f / 32.0f, 1e-6f);
}

// By the cases, level 1 is always open and every level with a result is open. The first level
// without a result that follows one with a result also opens, and it is the one answered. Level 1
// is never answered, so a new player answers 0, and after a gap only the first gap opens.
TEST_F(CareerTest, OpenLevelButtons) {
  struct CASE {
    const char* name;
    std::vector<int> results;  // levels 1.. of pack 2; -1 not won
    std::vector<int> open;     // open levels
    int opened;                // the newly opened level
  };
  const std::vector<CASE> cases = {
      {"new player", {}, {1}, 0},
      {"level 1 won", {2}, {1, 2}, 2},
      {"ten won: level 11 on page two", {1, 1, 1, 1, 1, 1, 1, 1, 1, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11},
      {"a gap opens only the first", {3, -1, 2}, {1, 2, 3}, 2},
      {"level 1 not won, 2 won", {-1, 1}, {1, 2, 3}, 3},
      {"all won", std::vector<int>(20, 1),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, so that each case starts from the new player rather than from the results of the
    // previous case.
    PLAYER_PROFILE profile = _profile;
    for (size_t i = 0; i < c.results.size(); ++i) profile.fSetLevelResult(2, static_cast<int>(i) + 1, c.results[i]);
    bool open[CAREER::LEVELS];
    EXPECT_EQ(CAREER::sOpenLevels(profile, 2, open), c.opened);
    std::vector<int> opened;
    for (int level = 1; level <= CAREER::LEVELS; ++level) {
      if (open[level - 1]) opened.push_back(level);
    }
    EXPECT_EQ(opened, c.open);
  }
  // Pages hold ten levels: level 10 ends page 1 and level 11 starts page 2.
  EXPECT_EQ(CAREER::sPageOfLevel(10), 1);
  EXPECT_EQ(CAREER::sPageOfLevel(11), 2);
}

// A finish whose next level has no result moves the last pack and level there and queues the glow.
// It returns false when the next level already has a result, when there is no level after 20, or
// when the pack is out of range.
TEST_F(CareerTest, FinishingALevelQueuesTheOpenedOneOnce) {
  fWin(1, 1, 1, 2);
  EXPECT_TRUE(_career.fLevelFinished(_profile, 1, 1));
  EXPECT_EQ(_profile._iLastLevel, 2);
  EXPECT_EQ(_profile._iLastPack, 1);
  EXPECT_EQ(_career.fGlowLevel(), 2) << "the glow marks the level the finish opened";

  fWin(1, 2, 2);
  fWin(1, 1, 1, 3);
  // Set to 9 so that it can be seen that a refused finish leaves it alone.
  _profile._iLastLevel = 9;
  EXPECT_FALSE(_career.fLevelFinished(_profile, 1, 1)) << "level 2 already has a result";
  EXPECT_EQ(_profile._iLastLevel, 9);
  fWin(3, 20, 20);
  EXPECT_FALSE(_career.fLevelFinished(_profile, 3, 20)) << "no level after 20";
  EXPECT_FALSE(_career.fLevelFinished(_profile, 7, 1));
  // Only the one finish that returned true added an entry.
  EXPECT_EQ(_career.fUnlockQueue(), std::vector<int>{1});
  _career.fClearUnlockQueue();
  EXPECT_EQ(_career.fGlowLevel(), 0);
}

// The glow grows from 1 to 1.5 over 0.5 s, which is 1 per second, then fades over 0.5 s. Two
// finishes queue levels 2 and 3, which glow one after the other.
TEST_F(CareerTest, UnlockGlowGrowsFadesAndLeavesTheQueue) {
  CAREER::EFFECTS effects;
  effects._fUnblockScale = 1.5f;
  effects._fUnblockTime = 0.5f;
  effects._fUnblockFade = 0.5f;
  _career.fSetEffects(effects);
  fWin(1, 1, 1);
  ASSERT_TRUE(_career.fLevelFinished(_profile, 1, 1));
  fWin(1, 2, 2);
  ASSERT_TRUE(_career.fLevelFinished(_profile, 1, 2));
  EXPECT_FLOAT_EQ(_career.fGlowScale(), 1.0f);
  _career.fUpdateUnlockQueue(0.25f);
  EXPECT_FLOAT_EQ(_career.fGlowScale(), 1.25f);
  EXPECT_FLOAT_EQ(_career.fGlowAlpha(), 255.0f);
  _career.fUpdateUnlockQueue(0.25f);
  EXPECT_FLOAT_EQ(_career.fGlowScale(), 1.5f);
  _career.fUpdateUnlockQueue(0.25f);
  EXPECT_FLOAT_EQ(_career.fGlowScale(), 1.75f) << "grows on while fading";
  // 0.25 s into the 0.5 s fade leaves half of 255; the scale keeps its rate past 1.5: 1 + 0.75 =
  // 1.75.
  EXPECT_FLOAT_EQ(_career.fGlowAlpha(), 127.5f);
  _career.fUpdateUnlockQueue(0.25f);
  EXPECT_EQ(_career.fGlowLevel(), 2);
  _career.fUpdateUnlockQueue(0.01f);
  // The first entry has left the queue a moment after its 1.0 s, and the next one starts again at
  // scale 1.
  EXPECT_EQ(_career.fGlowLevel(), 3) << "the next entry follows";
  EXPECT_FLOAT_EQ(_career.fGlowScale(), 1.0f);
}

// Counting waits 0.5 s, then steps every 0.05 s, with money steps based on 150.
class CountUpTest : public CAREER_FIXTURE {
 protected:
  void SetUp() override {
    CAREER_FIXTURE::SetUp();
    CAREER::EFFECTS effects;
    effects._fEffectDelay = 0.5f;
    effects._fIncrDelay = 0.05f;
    effects._iIncrement = 150;
    _career.fSetEffects(effects);
  }
  // The level: money and experience before, the board adds the rest, the menus come back.
  void fPlay(int moneyBefore, int moneyAfter, int xpBefore, int xpAfter) {
    _profile._iMoney = moneyBefore;
    _profile._fXP = static_cast<float>(xpBefore);
    // The snapshot must come before the new values, since the count-up starts from it; the file
    // then holds the final values, as after a real level.
    _career.fSnapshot(_profile);
    _profile._iMoney = moneyAfter;
    _profile._fXP = static_cast<float>(xpAfter);
    ASSERT_EQ(_profile.SaveToXML(), 1);
  }
  // Runs the count-up at 120 steps a second; answers the number of count steps taken.
  int fCount(int moneyAfter, int xpAfter) {
    int steps = 0;
    int lastMoney = _profile._iMoney;
    float lastXP = _profile._fXP;
    // The update cap turns a count-up that never ends into a failure instead of a hang.
    for (int update = 0; update < 1000000 && _career.fCounting(); ++update) {
      const int result = _career.fUpdateCountUp(_profile, 1.0f / 120.0f);
      if (!(result & CAREER::COUNT_STEP)) continue;
      ++steps;
      EXPECT_LE(_profile._iMoney, moneyAfter);
      EXPECT_LE(_profile._fXP, static_cast<float>(xpAfter));
      if (lastMoney < moneyAfter) {
        EXPECT_GT(_profile._iMoney, lastMoney) << "every money step gains";
      }
      // The money flag is set exactly on the steps where money still had room to grow.
      EXPECT_EQ((result & CAREER::COUNT_MONEY) != 0, lastMoney < moneyAfter);
      if (lastXP < xpAfter) {
        EXPECT_FLOAT_EQ(_profile._fXP, lastXP + 1.0f) << "one star per step";
      }
      lastMoney = _profile._iMoney;
      lastXP = _profile._fXP;
      if (result & CAREER::COUNT_DONE) {
        EXPECT_FALSE(_career.fCounting());
      }
    }
    EXPECT_FALSE(_career.fCounting()) << "the count-up must end by itself";
    EXPECT_EQ(_profile._iMoney, moneyAfter);
    EXPECT_FLOAT_EQ(_profile._fXP, static_cast<float>(xpAfter));
    return steps;
  }
};

TEST_F(CountUpTest, EndsExactlyAtTheTargets) {
  struct CASE {
    int moneyBefore, moneyAfter, xpBefore, xpAfter;
  };
  // In this order: the small differences shrink the step below 1 before the large ones.
  const std::vector<CASE> cases = {
      {0, 1, 0, 1}, {1, 3, 1, 3}, {3, 4, 3, 3}, {4, 6, 3, 3}, {6, 6, 3, 5},
      {1000, 100000, 5, 8}, {100000, 100001, 8, 9}, {100001, 160000, 9, 12},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.moneyBefore << " -> " << c.moneyAfter);
    fPlay(c.moneyBefore, c.moneyAfter, c.xpBefore, c.xpAfter);
    // Starting rolls the shown profile back to the snapshot and keeps the saved values as the
    // targets.
    ASSERT_TRUE(_career.fStartCountUp(_profile));
    EXPECT_EQ(_profile._iMoney, c.moneyBefore) << "the profile shows the values from before";
    EXPECT_FLOAT_EQ(_profile._fXP, static_cast<float>(c.xpBefore));
    EXPECT_EQ(_career.fTargetMoney(), c.moneyAfter);
    EXPECT_EQ(_career.fTargetXP(), c.xpAfter);
    const int steps = fCount(c.moneyAfter, c.xpAfter);
    // Experience rises one point per step, so there are at least as many steps as points gained.
    EXPECT_GE(steps, c.xpAfter - c.xpBefore);
  }
}

TEST_F(CountUpTest, NothingToCountStartsNothing) {
  fPlay(100, 100, 4, 4);
  EXPECT_FALSE(_career.fStartCountUp(_profile));
  EXPECT_EQ(_career.fUpdateCountUp(_profile, 1.0f), CAREER::COUNT_IDLE);
  EXPECT_EQ(_profile._iMoney, 100);
}

// The first step comes only after both delays. It adds the increment of 150 to the money and 1 to
// the experience, and then the 0.05 s wait starts over, so an update 0.01 s later is idle.
TEST_F(CountUpTest, WaitsForTheDelaysBeforeEachStep) {
  fPlay(0, 1000, 0, 2);
  ASSERT_TRUE(_career.fStartCountUp(_profile));
  int updates = 0;
  while (!(_career.fUpdateCountUp(_profile, 0.125f) & CAREER::COUNT_STEP)) ++updates;
  EXPECT_EQ(updates, 5) << "0.5 s of effect delay, then 0.05 s before the step";
  EXPECT_EQ(_profile._iMoney, 150) << "the first step is the increment";
  EXPECT_FLOAT_EQ(_profile._fXP, 1.0f);
  EXPECT_EQ(_career.fUpdateCountUp(_profile, 0.01f), CAREER::COUNT_IDLE);
}

TEST_F(CountUpTest, BackEndsAtTheTargets) {
  fPlay(10, 5000, 2, 7);
  ASSERT_TRUE(_career.fStartCountUp(_profile));
  // Finishing jumps straight to the targets and stops, for when the player leaves early.
  _career.fFinishCountUp(_profile);
  EXPECT_FALSE(_career.fCounting());
  EXPECT_EQ(_profile._iMoney, 5000);
  EXPECT_FLOAT_EQ(_profile._fXP, 7.0f);
}

// Level end, end comics, packs: each change starts the count-up; the second finds it running and
// lets it count on to the same targets.
TEST_F(CountUpTest, StartedAgainItCountsOnToTheSameTargets) {
  fPlay(1000, 4000, 2, 5);
  ASSERT_TRUE(_career.fStartCountUp(_profile));
  // 80 updates of 1/120 s are about 0.67 s, past the 0.5 s delay, so the money is caught mid-way.
  for (int update = 0; update < 80; ++update) _career.fUpdateCountUp(_profile, 1.0f / 120.0f);
  ASSERT_GT(_profile._iMoney, 1000);
  ASSERT_LT(_profile._iMoney, 4000);
  EXPECT_TRUE(_career.fStartCountUp(_profile));
  EXPECT_EQ(_career.fTargetMoney(), 4000);
  EXPECT_EQ(_career.fTargetXP(), 5);
  // Saving writes the targets, not the values shown mid-way.
  EXPECT_EQ(_career.fSaveProfile(_profile), 1);
  EXPECT_EQ(fReload()._iMoney, 4000);
  fCount(4000, 5);
}

// Experience a cheat key adds during the count-up is counted up to and saved with it.
TEST_F(CountUpTest, ExperienceAddedMidWayIsCountedIn) {
  fPlay(0, 900, 3, 6);
  ASSERT_TRUE(_career.fStartCountUp(_profile));
  // Added experience raises both the shown value (3 + 5 = 8) and the target (6 + 5 = 11).
  _career.fAddXP(_profile, 5.0f);
  EXPECT_FLOAT_EQ(_profile._fXP, 8.0f);
  EXPECT_EQ(_career.fTargetXP(), 11);
  EXPECT_EQ(_career.fSaveProfile(_profile), 1);
  EXPECT_FLOAT_EQ(fReload()._fXP, 11.0f);
  fCount(900, 11);
  _career.fAddXP(_profile, 5.0f);
  EXPECT_FLOAT_EQ(_profile._fXP, 16.0f) << "without a count-up the profile alone changes";
  EXPECT_EQ(_career.fTargetXP(), 11);
}

// Level 20 of pack 1 is won and experience crosses pack 2's threshold during the count. Checking
// after each step opens the pack the moment the shown experience reaches the threshold, and the
// save inside that check writes the targets.
TEST_F(CountUpTest, APackOpenedMidWaySavesTheFinalValues) {
  const int needed = _career.fPack(2)._iXPNeeded;
  fWin(1, 20, 20, 3);
  fPlay(500, 9000, needed - 1, needed + 3);
  ASSERT_TRUE(_career.fStartCountUp(_profile));
  int opened = 0;
  while (_career.fCounting() && opened == 0) {
    if (_career.fUpdateCountUp(_profile, 0.1f) & CAREER::COUNT_STEP) opened = _career.CheckRankAndXP(_profile, true);
  }
  ASSERT_EQ(opened, 2);
  EXPECT_FLOAT_EQ(_profile._fXP, static_cast<float>(needed)) << "opens as the experience passes the rank";
  EXPECT_LT(_profile._iMoney, 9000);
  const PLAYER_PROFILE saved = fReload();
  EXPECT_EQ(saved._iPackOwned[1], 1);
  EXPECT_EQ(saved._iMoney, 9000) << "the file never holds the values shown mid-way";
  EXPECT_FLOAT_EQ(saved._fXP, static_cast<float>(needed + 3));
  EXPECT_LT(_profile._iMoney, 9000) << "the count-up goes on from where it was";
  fCount(9000, needed + 3);
}

}  // namespace
