// The pace model of the level tool's simulated player (LEVEL_SCORE) against the board itself: the
// same pairs taken at the same steady pace through real clicks give the same score and multiplier
// after every pair, and the same final score when the last special pair wins with tiles left.
#include <algorithm>

#include "tests/board/PLAY_FIXTURE.h"
#include "tools/mahjong-level/LEVEL_SCORE.h"

using namespace board_test;

namespace {

constexpr int kSpecialFace = 20;

class LevelScoreTest : public PLAY_FIXTURE {};

// Paces away from whole decay periods (2 s in the fixture), so a frame more or less changes nothing:
// none, one and two decay steps between pairs.
TEST_F(LevelScoreTest, TheModelScoresAsTheBoardAtASteadyPace) {
  for (const float pace : {1.5f, 2.5f, 4.5f}) {
    SCOPED_TRACE(::testing::Message() << "pace " << pace);
    // Fourteen plain pairs, then the special pair; one plain pair stays on the board.
    std::vector<TILE_SPEC> tiles = fFreePairs(15, 0);
    tiles.push_back(fFixed(0, 16, kSpecialFace, 0, true));
    tiles.push_back(fFixed(4, 16, kSpecialFace, 0, true));
    fStart(tiles);
    LEVEL_SCORE::PACE steady;
    steady._fPair = pace;
    LEVEL_SCORE model(*_board, steady);
    float clicks = 0.0f;  // from the first click of a pair to its removal
    int highest = 1;
    for (int pair = 0; pair < 15; ++pair) {
      const bool special = pair == 14;
      const float x = special ? 0.0f : static_cast<float>(8 * (pair % 4));
      const float y = special ? 16.0f : static_cast<float>(4 * (pair / 4));
      // Wait so that the pair is removed `pace` seconds after the previous one (or the start).
      const float due = static_cast<float>(pair + 1) * pace - clicks;
      if (_board->_fLevelTime < due) _harness.fRun(*_board, due - _board->_fLevelTime);
      const float before = _board->_fLevelTime;
      fClick(fTile(x, y));
      const std::vector<int> results = fClick(fTile(x + 4, y));
      ASSERT_FALSE(results.empty());
      ASSERT_EQ(results.front(), MAHJONG_LAYOUT::RESULT_PAIR_REMOVED) << "pair " << pair;
      if (pair == 0) clicks = _board->_fLevelTime - before;
      model.fPair(special);
      EXPECT_EQ(fHud().ScoreGet(), model.fScore()) << "pair " << pair;
      EXPECT_EQ(fHud().MultiplierGet(), model.fMultiplier()) << "pair " << pair;
      highest = std::max(highest, fHud().MultiplierGet());
      if (special) {
        // The level is won when the pair's flight ends.
        const std::vector<int> after = _harness.fRun(*_board, 0.6f);
        EXPECT_NE(std::find(after.begin(), after.end(), MAHJONG_LAYOUT::RESULT_LEVEL_WON), after.end());
        model.fWin(2);
        EXPECT_EQ(fHud().ScoreGet(), model.fScore()) << "the end bonus for the two tiles left";
        EXPECT_NEAR(_board->_fLevelTime, model.fSeconds(), 1.0f);
      }
    }
    EXPECT_EQ(highest, model.fMaxMultiplier());
    EXPECT_GT(model.fMaxMultiplier(), 1) << "the table reaches a multiplier step";
  }
}

}  // namespace
