// The trophy check of the level tool (LEVEL_CAREER): a simulated career over given games earns every
// trophy the games allow, and names the ones the content makes unreachable: a multiplier never
// reached, a level never won with three stars, a rank no career reaches, no shuffle ever spent.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/mahjong-level/LEVEL_CAREER.h"

namespace {

constexpr const char* kRanks =
    "<ranks><rank title=\"Candidate\" xp=\"0\"/><rank title=\"Novice\" xp=\"28\"/><rank title=\"Experienced\" xp=\"58\"/>"
    "<rank title=\"Expert\" xp=\"90\"/><rank title=\"Master\" xp=\"125\"/><rank title=\"Grand Master\" xp=\"%s\"/></ranks>"
    "<packs><pack id=\"1\" rank=\"Candidate\"/><pack id=\"2\" rank=\"Novice\"/><pack id=\"3\" rank=\"Experienced\"/>"
    "<pack id=\"4\" rank=\"Expert\"/><pack id=\"5\" rank=\"Master\"/><pack id=\"6\" rank=\"Grand Master\"/></packs>";

std::string sPlayerFile(const std::string& topXP) {
  std::string text = kRanks;
  text.replace(text.find("%s"), 2, topXP);
  const std::string path = "level_career_player_" + topXP + ".xml";
  std::ofstream(path) << text;
  return path;
}

LEVEL_CAREER::GAME sGame(int stars, int maxMultiplier, int reshuffles) {
  LEVEL_CAREER::GAME game;
  game._bWon = stars > 0;
  game._iStars = stars;
  game._iPairs = 30;
  game._iScore = 5000;
  game._iMaxMultiplier = maxMultiplier;
  game._iReshuffles = reshuffles;
  return game;
}

TEST(LevelCareer, TrophiesTheGamesAllowAndTheOnesTheyDoNot) {
  struct CASE {
    const char* _sName;
    std::string _sTopXP;           // experience of the last rank (pack 6)
    int _iStars;                   // of every game but the odd one
    int _iOddStars;                // of every game of pk3lv7
    int _iMaxMultiplier;
    int _iReshuffles;
    std::set<int> _setMissing;     // trophies not earned
    int _iLockedPack;
  };
  const CASE cases[] = {
      {"every trophy", "165", 3, 3, 15, 1, {}, 0},
      {"the multiplier tops at 14", "165", 3, 3, 14, 1, {23}, 0},
      {"a level never has three stars", "165", 3, 2, 20, 1, {26}, 0},
      {"no shuffle is ever spent", "165", 3, 3, 15, 0, {18, 19, 20}, 0},
      {"the last rank is out of reach", "400", 3, 3, 15, 1, {3, 8, 14, 17, 20, 26}, 6},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c._sName);
    LEVEL_CAREER career;
    ASSERT_EQ(career.fReadPlayerFile(sPlayerFile(c._sTopXP)), 1);
    for (int pack = 1; pack <= 6; ++pack) {
      for (int level = 1; level <= 20; ++level) {
        const int stars = pack == 3 && level == 7 ? c._iOddStars : c._iStars;
        // A lost game first, then wins.
        career.fSetGames(pack, level, {sGame(0, 3, c._iReshuffles), sGame(stars, c._iMaxMultiplier, c._iReshuffles)});
      }
    }
    ASSERT_TRUE(career.fRun());
    std::set<int> missing;
    for (int n = 1; n <= LEVEL_CAREER::TROPHIES; ++n) {
      if (career.fFound(n)._iPass == 0) missing.insert(n);
    }
    EXPECT_EQ(missing, c._setMissing);
    EXPECT_EQ(career.fLockedPack(), c._iLockedPack);
  }
}

TEST(LevelCareer, PassOnePlaysUntilThreeStarsAndLaterPassesOnce) {
  LEVEL_CAREER career;
  ASSERT_EQ(career.fReadPlayerFile(sPlayerFile("165")), 1);
  for (int pack = 1; pack <= 6; ++pack) {
    for (int level = 1; level <= 20; ++level) {
      career.fSetGames(pack, level, {sGame(1, 5, 0), sGame(2, 5, 0), sGame(3, 5, 0), sGame(1, 5, 0)});
    }
  }
  ASSERT_TRUE(career.fRun());
  EXPECT_EQ(career.fFirstPassGames(), 120 * 3);
  EXPECT_EQ(career.fThreeStarLevels(), 120);
  EXPECT_EQ(career.fGames(), 120 * 3 + 120 * (LEVEL_CAREER::MAX_PASSES - 1));
  // Trophy 9 comes with pk1lv20's first win (its first game, one star), in pass 1.
  EXPECT_EQ(career.fFound(9)._iPack, 1);
  EXPECT_EQ(career.fFound(9)._iLevel, 20);
  EXPECT_EQ(career.fFound(9)._iGames, 19 * 3 + 1);
  EXPECT_EQ(career.fFound(21)._iGames, 1) << "multiplier 5 in the first game";
  EXPECT_EQ(career.fFound(22)._iPass, 0) << "multiplier 10 never";
}

TEST(LevelCareer, ALevelWithoutGamesIsNotACareer) {
  LEVEL_CAREER career;
  career.fSetGames(1, 1, {sGame(3, 5, 1)});
  EXPECT_FALSE(career.fRun());
}

}  // namespace
