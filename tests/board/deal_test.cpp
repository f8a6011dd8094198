// The deal on small fixture levels: face rules, the face counters, fixed tiles, special tiles,
// fallbacks, and the same generator state giving the same board.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "tests/board/board_test_support.h"

using board_test::TILE_SPEC;
using board_test::fLevelXml;
using board_test::fLoad;
using board_test::fRow;
using board_test::fTileAt;

namespace {

class DealTest : public ::testing::Test {
 protected:
  // SetUp resets the shared board state with the fixture's generator and seed 7. TearDown nulls
  // QEL::qcRANDOM before the fixture, and with it _random, is destroyed.
  void SetUp() override { board_test::fResetBoardState(_random, 7); }
  void TearDown() override { QEL::qcRANDOM = nullptr; }

  // Every pair of the deal order matches and holds two dealt faces.
  void fExpectPairsMatch() {
    // An odd length would leave a tile without a partner. Because this is an ASSERT, the loop
    // never reads one past the end at i + 1.
    ASSERT_EQ(_board._vDealOrder.size() % 2, 0u);
    for (size_t i = 0; i < _board._vDealOrder.size(); i += 2) {
      const MAHJONG_CHIP* a = _board._vDealOrder[i];
      const MAHJONG_CHIP* b = _board._vDealOrder[i + 1];
      EXPECT_TRUE(a->IsPairFor(b)) << a->GetType() << " / " << b->GetType();
      // Only the first tile of each pair is checked for a non-negative face.
      EXPECT_GE(a->GetType(), 0);
    }
  }

  // The first seed whose first draw of faces 0 to 40 is `face`.
  static uint32_t sSeedDrawing(int face) {
    // Builds a fresh generator for each seed 0, 1, 2, ... and keeps the first whose first
    // fRandomI(0, 41) equals face. The loop has no bound, so a face that no seed draws would never
    // return. Tests put this seed on _random just before a deal so that the deal's first draw is
    // the face they want.
    for (uint32_t seed = 0;; ++seed) {
      QEL::QC_RANDOM probe(seed);
      if (probe.fRandomI(0, 41) == face) return seed;
    }
  }

  // The fixture's own generator. The tests reseed it through fResetBoardState or fSetSeed.
  QEL::QC_RANDOM _random{7};
  MAHJONG_LAYOUT _board{"", nullptr, false, nullptr, nullptr};
};

// The twelve rows sit at y = 0, 3, ..., 33 and each row holds 12 tiles four units apart. With no
// tile covering or touching another, the deal needs no special moves and no fallback, so the flags
// stay DEAL_CLEAN.
TEST_F(DealTest, AllFreeBoardIsDealtByTheGeneralPhase) {
  // 144 tiles on one layer, two widths apart: every tile is free from the start.
  std::vector<TILE_SPEC> tiles;
  for (int row = 0; row < 12; ++row) {
    for (const TILE_SPEC& t : fRow(12, 4, static_cast<float>(row) * 3)) tiles.push_back(t);
  }
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  // BuildPath returns 1 for a dealt board and -1 when the deal stops.
  EXPECT_EQ(_board.BuildPath(false), 1);
  EXPECT_EQ(_board._iDealFallbacks, MAHJONG_LAYOUT::DEAL_CLEAN);
  EXPECT_EQ(_board._iDealMoves, 0);
  EXPECT_EQ(_board._vChips.size(), 144u);
  EXPECT_EQ(_board._vDealOrder.size(), 144u);
  fExpectPairsMatch();
  EXPECT_TRUE(_board.fDealOrderSolves());
}

TEST_F(DealTest, NoGroupEnabledDealsBambooOnly) {
  // An empty suits element enables no group. Bamboo is off after loading and is switched on by the
  // deal itself, so every face must fall in [FIRST_BAMBOO, FIRST_DRAGONS).
  ASSERT_TRUE(fLoad(_board, fLevelXml(fRow(40, 4)) + "<suits/>"));
  EXPECT_FALSE(_board._bBamboo);
  _board.BuildPath(false);
  EXPECT_TRUE(_board._bBamboo);
  for (const MAHJONG_CHIP* chip : _board._vChips) {
    EXPECT_GE(chip->GetType(), MAHJONG_CHIP::FIRST_BAMBOO);
    EXPECT_LT(chip->GetType(), MAHJONG_CHIP::FIRST_DRAGONS);
  }
  fExpectPairsMatch();
}

// Each case is a suits element with the lowest and highest face its groups may deal: flowers 34 to
// 37, seasons 38 to 41, and dragons with winds 27 to 33. Every case runs over seeds 1 to 5.
TEST_F(DealTest, EnabledGroupsOnlyAndSingleGroupPairsShowTwoFaces) {
  const struct {
    const char* suits;
    int first;
    int last;
  } cases[] = {{"<suits flowers=\"true\"/>", 34, 37}, {"<suits seasons=\"true\"/>", 38, 41},
               {"<suits dragons=\"true\" winds=\"true\"/>", 27, 33}};
  for (const auto& c : cases) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      board_test::fResetBoardState(_random, seed);
      ASSERT_TRUE(fLoad(_board, fLevelXml(fRow(24, 4)) + c.suits));
      ASSERT_EQ(_board.BuildPath(false), 1);
      fExpectPairsMatch();
      for (size_t i = 0; i < _board._vDealOrder.size(); i += 2) {
        const int a = _board._vDealOrder[i]->GetType();
        const int b = _board._vDealOrder[i + 1]->GetType();
        // Only the lower bound is checked on the first tile of a pair and only the upper bound on
        // the second. Together with IsPairFor, this keeps each pair inside the case's range.
        EXPECT_GE(a, c.first);
        EXPECT_LE(b, c.last);
        // Faces from 34 up are the flower and season groups, whose pairs match by group and must
        // show two faces.
        if (a >= 34) {
          EXPECT_NE(a, b) << "a flower or season pair never shows one face twice";
        }
      }
    }
  }
}

TEST_F(DealTest, FaceCounterRedirectsAFaceThatHasBothItsPairs) {
  const uint32_t seed = sSeedDrawing(5);
  ASSERT_TRUE(fLoad(_board, fLevelXml(fRow(2, 4))));
  MAHJONG_CHIP* a = _board._vChips[0];
  MAHJONG_CHIP* b = _board._vChips[1];
  // The per-face pair counts live in a static array. The test reads them through this pointer and
  // presets entries to force a redirect.
  int* counter = MAHJONG_LAYOUT::sTilesCounter();

  // Each round reseeds so that the draw is 5 again. The count of face 5 climbs 1, then 2, and both
  // tiles take 5 each time.
  for (int round = 1; round <= 2; ++round) {
    _random.fSetSeed(seed);
    ASSERT_EQ(_board.AssignTwoTiles(a, b), 0);
    EXPECT_EQ(a->GetType(), 5);
    EXPECT_EQ(b->GetType(), 5);
    EXPECT_EQ(counter[5], round);
  }
  // Face 5 already holds two pairs and face 0 is marked full. The third draw of 5 must therefore
  // move to face 1, the lowest face with at most one pair, and leave counter[5] at 2.
  counter[0] = 2;
  _random.fSetSeed(seed);
  ASSERT_EQ(_board.AssignTwoTiles(a, b), 0);
  EXPECT_EQ(a->GetType(), 1) << "the lowest face with at most one pair";
  EXPECT_EQ(counter[1], 1);
  EXPECT_EQ(counter[5], 2);
}

TEST_F(DealTest, RedirectSkipsDisabledGroupsAndClearsWhenNothingIsLeft) {
  const uint32_t seed = sSeedDrawing(9);
  // Only dots are enabled. The draw of 9 with counter[9] full moves to 10, the next enabled face,
  // rather than to 0.
  ASSERT_TRUE(fLoad(_board, fLevelXml(fRow(2, 4)) + "<suits dots=\"true\"/>"));
  MAHJONG_CHIP* a = _board._vChips[0];
  MAHJONG_CHIP* b = _board._vChips[1];
  int* counter = MAHJONG_LAYOUT::sTilesCounter();

  counter[9] = 2;
  _random.fSetSeed(seed);
  ASSERT_EQ(_board.AssignTwoTiles(a, b), 0);
  EXPECT_EQ(a->GetType(), 10) << "digits are disabled, so face 0 is skipped";

  // Marks every face from 9 to 17 full. No enabled face is left, so the deal clears the counters
  // once, accepts the draw and counts it, which leaves a total of exactly 1.
  for (int face = 9; face < 18; ++face) counter[face] = 2;
  const int clears = MAHJONG_LAYOUT::sTilesCounterClears();
  _random.fSetSeed(seed);
  ASSERT_EQ(_board.AssignTwoTiles(a, b), 0);
  EXPECT_EQ(MAHJONG_LAYOUT::sTilesCounterClears(), clears + 1);
  EXPECT_GE(a->GetType(), 9);
  EXPECT_LT(a->GetType(), 18);
  int total = 0;
  for (int face = 0; face < MAHJONG_CHIP::layout_chipset; ++face) total += counter[face];
  EXPECT_EQ(total, 1) << "cleared, then the accepted face counted";
}

TEST_F(DealTest, FixedTilesDecideTheFaceWithoutCounting) {
  // Fixed faces 12, 13 and 36 go on the tiles at x = 0, 4 and 8, and the tile at x = 12 stays
  // open.
  std::vector<TILE_SPEC> tiles = fRow(4, 4);
  tiles[0].fixed = true;
  tiles[0].type = 12;
  tiles[1].fixed = true;
  tiles[1].type = 13;
  tiles[2].fixed = true;
  tiles[2].type = 36;
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  MAHJONG_CHIP* fixed12 = fTileAt(_board, 0, 0, 0);
  MAHJONG_CHIP* fixed13 = fTileAt(_board, 4, 0, 0);
  MAHJONG_CHIP* fixed36 = fTileAt(_board, 8, 0, 0);
  MAHJONG_CHIP* open = fTileAt(_board, 12, 0, 0);

  // Two fixed tiles with different faces cannot be paired: the call returns -1 and fixed12 keeps
  // 12.
  EXPECT_EQ(_board.AssignTwoTiles(fixed12, fixed13), -1) << "two fixed tiles must already match";
  EXPECT_EQ(fixed12->GetType(), 12);
  // An open tile paired with a fixed one takes the fixed face. For fixed36 it takes a different
  // face of the same sIsSeason group. None of these pairings touches the face counters.
  ASSERT_EQ(_board.AssignTwoTiles(open, fixed12), 0);
  EXPECT_EQ(open->GetType(), 12);
  ASSERT_EQ(_board.AssignTwoTiles(open, fixed36), 0);
  EXPECT_EQ(fixed36->GetType(), 36);
  EXPECT_TRUE(MAHJONG_CHIP::sIsSeason(open->GetType()));
  EXPECT_NE(open->GetType(), 36);
  for (int face = 0; face < MAHJONG_CHIP::layout_chipset; ++face) EXPECT_EQ(MAHJONG_LAYOUT::sTilesCounter()[face], 0);
}

TEST_F(DealTest, FortyPercentFixedArePairedWithTheirOwnFace) {
  std::vector<TILE_SPEC> tiles = fRow(10, 4);
  // Four of ten tiles, at x = 0, 8, 16 and 24, are fixed with 7, 7, 12 and 30. At this share they
  // stay in the deal instead of being set aside.
  const int fixedTypes[] = {7, 7, 12, 30};
  for (int i = 0; i < 4; ++i) {
    tiles[i * 2].fixed = true;
    tiles[i * 2].type = fixedTypes[i];
  }
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  EXPECT_EQ(_board.BuildPath(false), 1);
  EXPECT_EQ(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_FIXED_ASIDE, 0);
  ASSERT_EQ(_board._vDealOrder.size(), 10u);
  fExpectPairsMatch();
  int fixedSeen = 0;
  // Every fixed tile met in the deal order is counted once and its partner must show the same
  // face. If the two 7s pair each other, both sides are checked.
  for (size_t i = 0; i < _board._vDealOrder.size(); i += 2) {
    for (const MAHJONG_CHIP* chip : {_board._vDealOrder[i], _board._vDealOrder[i + 1]}) {
      if (!chip->GetIsFixed()) continue;
      ++fixedSeen;
      const MAHJONG_CHIP* partner = chip == _board._vDealOrder[i] ? _board._vDealOrder[i + 1] : _board._vDealOrder[i];
      EXPECT_EQ(partner->GetType(), chip->GetType());
    }
  }
  EXPECT_EQ(fixedSeen, 4);
  EXPECT_EQ(fTileAt(_board, 16, 0, 0)->GetType(), 12) << "fixed faces stay";
  EXPECT_TRUE(_board.fDealOrderSolves());
}

TEST_F(DealTest, SixtyPercentFixedAreSetAsideAndBlockNothing) {
  // Six fixed tiles lie on layer 1 over four open tiles; the open ones are dealt among themselves.
  std::vector<TILE_SPEC> tiles = fRow(4, 2);
  const int fixedTypes[] = {1, 1, 2, 2, 3, 3};
  for (int i = 0; i < 6; ++i) {
    TILE_SPEC t;
    t.x = static_cast<float>(i);
    t.level = 1;
    t.fixed = true;
    t.type = fixedTypes[i];
    tiles.push_back(t);
  }
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  _board.BuildPath(false);
  // Six fixed tiles out of ten is enough for the deal to set them aside. The open tiles under them
  // are then treated as free, so no dead end is flagged and only those four are dealt.
  EXPECT_NE(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_FIXED_ASIDE, 0);
  EXPECT_EQ(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_DEAD_END, 0) << "covered tiles were free in the deal";
  EXPECT_EQ(_board._vChips.size(), 10u);
  ASSERT_EQ(_board._vDealOrder.size(), 4u);
  for (const MAHJONG_CHIP* chip : _board._vDealOrder) EXPECT_FALSE(chip->GetIsFixed());
  fExpectPairsMatch();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fTileAt(_board, static_cast<float>(i), 0, 1)->GetType(), fixedTypes[i]);
}

TEST_F(DealTest, SpecsTotalKeepsThatManySpecialTiles) {
  std::vector<TILE_SPEC> tiles = fRow(10, 4);
  // Five candidates at x = 0, 8, 16, 24 and 32. specsTotal 2 keeps two of them special.
  for (int i = 0; i < 5; ++i) tiles[i * 2].special = true;
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles, "specsTotal=\"2\"")));
  EXPECT_EQ(_board.BuildPath(false), 1);
  EXPECT_EQ(_board._vSpecialCandidates.size(), 5u);
  _board.CalcSpecsLeft();
  EXPECT_EQ(_board._iSpecsLeft, 2);
  // Each kept special tile is the second tile of one special-phase pair, which puts them at
  // indices 1 and 3 of the deal order.
  EXPECT_EQ(_board._iDealMoves, 2) << "each special tile was paired in the special phase";
  EXPECT_TRUE(_board._vDealOrder[1]->GetIsSpecial());
  EXPECT_TRUE(_board._vDealOrder[3]->GetIsSpecial());
  EXPECT_TRUE(_board.fDealOrderSolves());

  // Asking for six special tiles out of five candidates stops the deal before any face is given.
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles, "specsTotal=\"6\"")));
  EXPECT_EQ(_board.BuildPath(false), -1);
  EXPECT_EQ(_board._iDealFallbacks, MAHJONG_LAYOUT::DEAL_NOT_DEALT);
  for (const MAHJONG_CHIP* chip : _board._vChips) EXPECT_EQ(chip->GetType(), 0) << "nothing was dealt";
}

TEST_F(DealTest, CoveredSpecialTileIsUncoveredFirstAndPartneredFarAway) {
  // A special tile under a stack of two, near the left end of a row; partners 200 px apart.
  std::vector<TILE_SPEC> tiles = fRow(16, 2);
  tiles[3].special = true;
  tiles.push_back({6, 0, 1});
  tiles.push_back({6, 0, 2});
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles, "tilesDistance=\"200\"")));
  MAHJONG_CHIP* special = fTileAt(_board, 6, 0, 0);
  EXPECT_EQ(_board.BuildPath(false), 1);
  // The deal may lower the static distance while it searches, but it must put back the level's
  // 200.
  EXPECT_EQ(MAHJONG_LAYOUT::build_path_tiles_distance, 200) << "restored after the deal";
  EXPECT_GE(_board._iDealMoves, 3) << "the stack and one side of the row first";
  const auto it = std::find(_board._vDealOrder.begin(), _board._vDealOrder.end(), special);
  ASSERT_NE(it, _board._vDealOrder.end());
  const size_t index = static_cast<size_t>(it - _board._vDealOrder.begin());
  // With N special-phase pairs, the special tile sits at index 2N - 1 and its partner just before
  // it.
  EXPECT_EQ(index, static_cast<size_t>(_board._iDealMoves * 2 - 1)) << "the last pair of the special phase";
  EXPECT_GT(QEL::QS_VECTOR2::fDistance(special->_vPos, _board._vDealOrder[index - 1]->_vPos), 200.0f);
  fExpectPairsMatch();
  EXPECT_TRUE(_board.fDealOrderSolves());
}

TEST_F(DealTest, SpecialTileWithoutAnyPartnerEndsAndLeavesTheBoard) {
  // A board of one special tile cannot pair it. The tile is flagged both unpaired and odd, and it
  // is removed from the board and from the candidates.
  std::vector<TILE_SPEC> tiles(1);
  tiles[0].special = true;
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  _board.BuildPath(false);
  EXPECT_NE(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_SPECIAL_UNPAIRED, 0);
  EXPECT_NE(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_ODD_TILE, 0);
  EXPECT_TRUE(_board._vChips.empty());
  EXPECT_TRUE(_board._vSpecialCandidates.empty());
}

TEST_F(DealTest, StuckSpecialTileStopsTheDeal) {
  // The special tile lies under the only other tile: nothing can uncover it.
  std::vector<TILE_SPEC> tiles = {{0, 0, 0}, {0, 0, 1}};
  tiles[0].special = true;
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  // Keeps the tile pointers in their order, so the check afterwards can show that the failed deal
  // removed or reordered nothing.
  const std::vector<MAHJONG_CHIP*> before = _board._vChips;
  EXPECT_EQ(_board.BuildPath(false), -1);
  EXPECT_NE(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_SPECIAL_STUCK, 0);
  EXPECT_EQ(_board._vChips, before);
}

TEST_F(DealTest, OddTileIsDropped) {
  // Twenty-one tiles leave one without a partner. It is dropped, and the remaining 20 still deal
  // to a solvable order.
  ASSERT_TRUE(fLoad(_board, fLevelXml(fRow(21, 4))));
  EXPECT_EQ(_board.BuildPath(false), 1);
  EXPECT_NE(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_ODD_TILE, 0);
  EXPECT_EQ(_board._vChips.size(), 20u);
  EXPECT_TRUE(_board.fDealOrderSolves());
}

TEST_F(DealTest, DeadEndTakesEveryTileAsFree) {
  // Two stacks of two: only the two tops are free, and they lie too close for the distance rule,
  // so the sweeps give up the distance, then pair the tops, then the bottoms.
  std::vector<TILE_SPEC> tiles = {{0, 0, 0}, {0, 0, 1}, {0, 2, 0}, {0, 2, 1}};
  // A distance of 500 cannot be met by tiles this close. The deal lowers it only for its own
  // search, and the static value reads 500 again afterwards.
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles, "tilesDistance=\"500\"")));
  EXPECT_EQ(_board.BuildPath(false), 1);
  EXPECT_NE(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_DISTANCE_LOWERED, 0);
  EXPECT_EQ(MAHJONG_LAYOUT::build_path_tiles_distance, 500);
  EXPECT_TRUE(_board.fDealOrderSolves());

  // A single column of four: one free tile at a time, so the general phase must break the rule.
  ASSERT_TRUE(fLoad(_board, fLevelXml({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}})));
  EXPECT_EQ(_board.BuildPath(false), -1);
  EXPECT_NE(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_DEAD_END, 0);
  EXPECT_EQ(_board._vChips.size(), 4u);
  fExpectPairsMatch();
  EXPECT_FALSE(_board.fDealOrderSolves());
}

TEST_F(DealTest, SameSeedGivesTheSameBoard) {
  std::vector<TILE_SPEC> tiles;
  for (int layer = 0; layer < 3; ++layer) {
    for (int row = 0; row < 4; ++row) {
      // Layer L has rows of 6 - L tiles at y = 2·row + L, shifted L to the right. That makes 4 ×
      // (6 + 5 + 4) = 60 tiles. The tiles at x = 0 and 2 in row 1 of layer 0 are special.
      for (TILE_SPEC t : fRow(6 - layer, 2, static_cast<float>(row * 2 + layer))) {
        t.x += static_cast<float>(layer);
        t.level = layer;
        t.special = row == 1 && layer == 0 && t.x < 3;
        tiles.push_back(t);
      }
    }
  }
  const std::string xml = fLevelXml(tiles, "tilesDistance=\"100\"");
  auto deal = [&](uint32_t seed) {
    board_test::fResetBoardState(_random, seed);
    EXPECT_TRUE(fLoad(_board, xml));
    _board.BuildPath(false);
    std::vector<std::pair<std::pair<float, float>, int>> faces;
    // Adds 1000 per layer to y so that each entry carries its layer, and lists the faces in board
    // order.
    for (const MAHJONG_CHIP* chip : _board._vChips) faces.push_back({{chip->_vPos.x, chip->_vPos.y + 1000.0f * chip->GetLevel()}, chip->GetType()});
    return faces;
  };
  const auto first = deal(42);
  // Reseeding with 42 repeats the board exactly, while 43 must change at least one face.
  EXPECT_EQ(first, deal(42));
  EXPECT_NE(first, deal(43));
}

TEST_F(DealTest, ReshuffleDealsFixedTilesWithPartnersAndKeepsEveryTile) {
  // Two fixed faces from groups the level does not use: only the fixed tiles themselves can give
  // them partners. One pair is already flying away.
  std::vector<TILE_SPEC> tiles = fRow(10, 4);
  tiles[0].fixed = true;
  tiles[0].type = 20;
  tiles[3].fixed = true;
  tiles[3].type = 31;
  tiles[5].special = true;
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles, "", "<suits dots=\"true\"/>")));
  EXPECT_EQ(_board.BuildPath(false), 1);
  const int dealMoves = _board._iDealMoves;
  MAHJONG_CHIP* leaving[2] = {fTileAt(_board, 32, 0, 0), fTileAt(_board, 36, 0, 0)};
  // Marks the tiles at x = 32 and 36 as flying away before the reshuffle, which must leave them
  // and their faces alone.
  leaving[0]->_bKilled = true;
  leaving[1]->_bKilled = true;
  const int leavingTypes[2] = {leaving[0]->GetType(), leaving[1]->GetType()};

  EXPECT_EQ(_board.BuildPath(true), 1);
  EXPECT_EQ(_board._iDealFallbacks & (MAHJONG_LAYOUT::DEAL_BREAKS_SOLUTION | MAHJONG_LAYOUT::DEAL_ODD_TILE), 0);
  EXPECT_EQ(_board._iDealMoves, dealMoves) << "a reshuffle leaves the special-phase count alone";
  EXPECT_EQ(_board._vChips.size(), 10u) << "no tile leaves the board";
  EXPECT_EQ(_board._vDealOrder.size(), 8u) << "tiles flying away are not dealt";
  EXPECT_EQ(leaving[0]->GetType(), leavingTypes[0]);
  EXPECT_EQ(leaving[1]->GetType(), leavingTypes[1]);
  fExpectPairsMatch();
  EXPECT_TRUE(_board.fDealOrderSolves());
  EXPECT_EQ(fTileAt(_board, 0, 0, 0)->GetType(), 20);
  EXPECT_EQ(fTileAt(_board, 12, 0, 0)->GetType(), 31);
  int fixedPartners = 0;
  for (size_t i = 0; i < _board._vDealOrder.size(); i += 2) {
    // Counts pairs with exactly one fixed tile. Two such pairs means each fixed tile got a
    // re-dealt partner rather than the other fixed tile.
    fixedPartners += _board._vDealOrder[i]->GetIsFixed() != _board._vDealOrder[i + 1]->GetIsFixed();
  }
  EXPECT_EQ(fixedPartners, 2) << "each fixed tile is paired with a re-dealt tile";
  _board.CalcSpecsLeft();
  EXPECT_EQ(_board._iSpecsLeft, 1);
}

TEST_F(DealTest, ReshufflePutsTheFacesLeftOnNewPlaces) {
  // Ten free tiles whose faces the test sets: a pair of 5, a pair of 12, the four flowers (any two
  // pair) and a fixed 12 whose partner is the only other 12 left. Reshuffles over many seeds put
  // exactly these faces back, the fixed tile keeps its face and its place, its partner shows 12,
  // and the flowers pair as two different faces.
  std::vector<TILE_SPEC> tiles = fRow(10, 4);
  // The fixed tile is the last one, at x = 36.
  tiles[9].fixed = true;
  tiles[9].type = 12;
  const int faces[10] = {5, 5, 12, 34, 35, 36, 37, 12, 12, 12};
  std::set<std::vector<int>> boards;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    board_test::fResetBoardState(_random, seed);
    ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
    // Overwrites the dealt faces after loading, so the reshuffle gathers exactly these ten faces.
    for (int i = 0; i < 10; ++i) fTileAt(_board, static_cast<float>(4 * i), 0, 0)->SetType(faces[i]);
    ASSERT_EQ(_board.BuildPath(true), 1);
    // The reshuffle reuses the faces on the board instead of drawing new ones.
    EXPECT_EQ(_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_FACES_DRAWN, 0);
    fExpectPairsMatch();
    ASSERT_TRUE(_board.fDealOrderSolves());
    std::vector<int> placed;
    for (int i = 0; i < 10; ++i) placed.push_back(fTileAt(_board, static_cast<float>(4 * i), 0, 0)->GetType());
    EXPECT_EQ(placed[9], 12) << "the fixed tile keeps its face";
    std::vector<int> sorted = placed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::vector<int>({5, 5, 12, 12, 12, 12, 34, 35, 36, 37}));
    for (size_t i = 0; i < _board._vDealOrder.size(); i += 2) {
      const MAHJONG_CHIP* a = _board._vDealOrder[i];
      const MAHJONG_CHIP* b = _board._vDealOrder[i + 1];
      if (a->IsSeason()) {
        EXPECT_NE(a->GetType(), b->GetType()) << "a flower pair shows two faces";
      }
      if (a->GetIsFixed() || b->GetIsFixed()) {
        EXPECT_TRUE(a->GetType() == 12 && b->GetType() == 12) << "the fixed 12 gets a 12";
      }
    }
    boards.insert(placed);
  }
  // Forty seeds must give at least eight different placements.
  EXPECT_GE(boards.size(), 8u) << "the faces go to new places";
}

TEST_F(DealTest, EverySetOfSpecialCandidatesCanBeDrawn) {
  // Three of five candidates stay special: all ten sets turn up over the level starts of one run.
  std::vector<TILE_SPEC> tiles = fRow(10, 4);
  for (int i = 0; i < 5; ++i) tiles[i * 2].special = true;
  const std::string xml = fLevelXml(tiles, "specsTotal=\"3\"");
  std::set<std::set<float>> sets;
  // The generator is not reset between starts, so each load continues the same sequence. Four
  // hundred starts must reach all C(5, 3) = 10 sets of three.
  for (int start = 0; start < 400; ++start) {
    ASSERT_TRUE(fLoad(_board, xml));
    ASSERT_EQ(_board.BuildPath(false), 1);
    std::set<float> special;
    for (const MAHJONG_CHIP* chip : _board._vChips) {
      // All tiles lie in one row, so x alone identifies a candidate.
      if (chip->GetIsSpecial()) special.insert(chip->_vPos.x);
    }
    ASSERT_EQ(special.size(), 3u);
    sets.insert(special);
  }
  EXPECT_EQ(sets.size(), 10u);
}

}  // namespace
