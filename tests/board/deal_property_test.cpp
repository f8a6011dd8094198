// The deal on 1,000 generated layouts (1 to 5 layers, 20 to 144 tiles, even counts): every dealt
// pair matches, no face is handed out in more than two pairs between two clears of the face
// counters, and a deal without a solution-breaking fallback replays as a full solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "tests/board/board_test_support.h"

using board_test::TILE_SPEC;

namespace {

constexpr int kLayouts = 1000;
constexpr int kFaces = MAHJONG_CHIP::layout_chipset;

// A random layout: layer 0 on a grid of whole tiles, each higher layer on a grid shifted by half a
// tile (alternately) and one cell smaller, filled at random up to an even tile count.
std::string fRandomLevel(std::mt19937& rng, int fixedTiles = 0) {
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  const int layers = pick(1, 5);
  const int columns = pick(12, 18);
  const int rows = pick(8, 10);
  std::vector<TILE_SPEC> cells;
  for (int layer = 0; layer < layers; ++layer) {
    const float shift = static_cast<float>(layer % 2);
    for (int c = 0; c < columns - layer; ++c) {
      for (int r = 0; r < rows - layer; ++r) {
        TILE_SPEC t;
        t.x = static_cast<float>(2 * c) + shift;
        t.y = static_cast<float>(2 * r) + shift;
        t.level = layer;
        cells.push_back(t);
      }
    }
  }
  std::shuffle(cells.begin(), cells.end(), rng);
  const int count = std::min(pick(10, 72) * 2, static_cast<int>(cells.size()) / 2 * 2);
  cells.resize(static_cast<size_t>(count));

  std::string tilesAttributes;
  if (pick(0, 1) == 1) {
    const int candidates = pick(1, 4);
    for (int i = 0; i < candidates; ++i) cells[static_cast<size_t>(i)].special = true;
    tilesAttributes += "specsTotal=\"" + std::to_string(pick(0, candidates)) + "\" ";
  }
  // Fixed faces after the special candidates, from any group (enabled or not).
  for (int i = 0; i < fixedTiles; ++i) {
    TILE_SPEC& t = cells[cells.size() - 1 - static_cast<size_t>(i)];
    t.fixed = true;
    t.type = pick(0, kFaces - 1);
  }
  const int distances[] = {0, 0, 60, 120, 250};
  tilesAttributes += "tilesDistance=\"" + std::to_string(distances[pick(0, 4)]) + "\"";

  std::string suits;
  if (pick(0, 1) == 1) {
    const char* groups[] = {"digits", "dots", "bamboo", "dragons", "winds", "flowers", "seasons"};
    suits = "<suits";
    for (const char* group : groups) {
      if (pick(0, 2) == 0) suits += std::string(" ") + group + "=\"true\"";
    }
    suits += "/>";
  }
  return board_test::fLevelXml(cells, tilesAttributes, suits);
}

// Faces the deal may draw after it ran (it switches bamboo on when no group was enabled).
std::vector<bool> fEnabledFaces(const MAHJONG_LAYOUT& board) {
  const bool groups[] = {board._bDigits, board._bDots,  board._bBamboo, board._bDragons,
                         board._bWinds,  board._bFlowers, board._bSeasons};
  const int firsts[] = {0, 9, 18, 27, 30, 34, 38, kFaces};
  std::vector<bool> enabled(kFaces, false);
  for (int g = 0; g < 7; ++g) {
    for (int face = firsts[g]; face < firsts[g + 1]; ++face) enabled[static_cast<size_t>(face)] = groups[g];
  }
  return enabled;
}

// Replays the face counters over the pairs of the deal: a face may be drawn only with at most one
// earlier pair in the current cycle, and a cycle may end only when every permitted face has two.
// Returns an empty text when the deal kept that rule and ends with the counters it left.
std::string fCheckCounters(const MAHJONG_LAYOUT& board, const std::vector<int>& before, int clearsBefore) {
  const std::vector<bool> enabled = fEnabledFaces(board);
  std::vector<int> counter = before;
  int clears = 0;
  for (size_t i = 0; i < board._vDealOrder.size(); i += 2) {
    const int face = board._vDealOrder[i + 1]->GetType();  // the drawn face stays on the second tile
    bool exhausted = true;
    for (int f = 0; f < kFaces; ++f) exhausted = exhausted && (!enabled[static_cast<size_t>(f)] || counter[static_cast<size_t>(f)] >= 2);
    if (exhausted) {
      std::fill(counter.begin(), counter.end(), 0);
      ++clears;
    }
    if (!enabled[static_cast<size_t>(face)]) return "face " + std::to_string(face) + " is not permitted";
    if (counter[static_cast<size_t>(face)] >= 2) return "face " + std::to_string(face) + " dealt a third time";
    ++counter[static_cast<size_t>(face)];
  }
  if (clears != MAHJONG_LAYOUT::sTilesCounterClears() - clearsBefore) return "unexpected counter clear";
  const int* actual = MAHJONG_LAYOUT::sTilesCounter();
  if (!std::equal(counter.begin(), counter.end(), actual)) return "counters differ from the replay";
  return "";
}

// The deal's generator from seed 0 and a board without a tile set.
class DealPropertyTest : public ::testing::Test {
 protected:
  void SetUp() override { board_test::fResetBoardState(_random, 0); }
  void TearDown() override { QEL::qcRANDOM = nullptr; }

  QEL::QC_RANDOM _random{0};
  MAHJONG_LAYOUT _board{"", nullptr, false, nullptr, nullptr};
};

TEST_F(DealPropertyTest, ThousandRandomLayouts) {
  MAHJONG_LAYOUT& board = _board;
  std::mt19937 rng(20240611u);

  int withFallback = 0;
  int breaking = 0;
  int flagCounts[16] = {};
  for (int layout = 0; layout < kLayouts; ++layout) {
    const std::string xml = fRandomLevel(rng);
    ASSERT_TRUE(board_test::fLoad(board, xml));
    const size_t tiles = board._vChips.size();
    ASSERT_GE(tiles, 20u);
    ASSERT_LE(tiles, 144u);
    const std::vector<int> before(MAHJONG_LAYOUT::sTilesCounter(), MAHJONG_LAYOUT::sTilesCounter() + kFaces);
    const int clearsBefore = MAHJONG_LAYOUT::sTilesCounterClears();

    const int answer = board.BuildPath(false);
    const int flags = board._iDealFallbacks;
    for (int bit = 0; bit < 16; ++bit) flagCounts[bit] += (flags >> bit) & 1;
    if (flags != MAHJONG_LAYOUT::DEAL_CLEAN) ++withFallback;
    if (flags & MAHJONG_LAYOUT::DEAL_BREAKS_SOLUTION) ++breaking;
    EXPECT_EQ(answer, (flags & MAHJONG_LAYOUT::DEAL_BREAKS_SOLUTION) ? -1 : 1);

    for (size_t i = 0; i < board._vDealOrder.size(); i += 2) {
      ASSERT_TRUE(board._vDealOrder[i]->IsPairFor(board._vDealOrder[i + 1])) << "layout " << layout << "\n" << xml;
    }
    const std::string counters = fCheckCounters(board, before, clearsBefore);
    EXPECT_TRUE(counters.empty()) << counters << " in layout " << layout;

    if (!(flags & MAHJONG_LAYOUT::DEAL_BREAKS_SOLUTION)) {
      EXPECT_EQ(board._vDealOrder.size(), tiles) << "layout " << layout;
      EXPECT_EQ(board._vChips.size(), tiles);
      EXPECT_TRUE(board.fDealOrderSolves()) << "layout " << layout << "\n" << xml;
    }
  }
  std::printf("deals with any fallback: %d of %d (%.1f %%), breaking the solution: %d (%.1f %%)\n", withFallback,
              kLayouts, 100.0 * withFallback / kLayouts, breaking, 100.0 * breaking / kLayouts);
  const char* names[] = {"not dealt", "special stuck", "special covered", "dead end", "sweep limit",
                         "fixed aside", "special unpaired", "distance lowered", "odd tile"};
  for (int bit = 0; bit < 9; ++bit) std::printf("  %-17s %d\n", names[bit], flagCounts[bit]);
  RecordProperty("fallback_deals", withFallback);
  RecordProperty("breaking_deals", breaking);
}

// Pairs of the last deal whose two tiles are both free now: taking any of them keeps the rest of
// the deal order a full solution.
std::vector<std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*>> fFreeDealPairs(MAHJONG_LAYOUT& board) {
  board.fCheckIsFreeForAll();
  std::vector<std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*>> pairs;
  for (size_t i = 0; i + 1 < board._vDealOrder.size(); i += 2) {
    MAHJONG_CHIP* a = board._vDealOrder[i];
    MAHJONG_CHIP* b = board._vDealOrder[i + 1];
    if (a->IsFree() && b->IsFree()) pairs.push_back({a, b});
  }
  return pairs;
}

// The faces of the tiles on the board (not being removed), as a sorted list.
std::vector<int> fFacesOnBoard(const MAHJONG_LAYOUT& board) {
  std::vector<int> faces;
  for (const MAHJONG_CHIP* chip : board._vChips) {
    if (!chip->GetIsKilled()) faces.push_back(chip->GetType());
  }
  std::sort(faces.begin(), faces.end());
  return faces;
}

TEST_F(DealPropertyTest, ReshufflesAtRandomPointsOfPlayKeepTheFacesAndAFullSolution) {
  // Layouts with fixed tiles; a player takes free pairs at random from the pairs of the last deal
  // (they stay on the board as tiles being removed) and reshuffles at random points, several times
  // per game. Every reshuffle puts the same faces, as many of each, on new places and deals them as
  // a full solution. (Pairs across two deal pairs can leave tiles that no order clears: a tile
  // resting on its only possible partner. No deal can mend that; the simulated players meet it as a
  // lost game.)
  MAHJONG_LAYOUT& board = _board;
  std::mt19937 rng(777u);
  int reshuffles = 0;
  long moved = 0;  // tiles whose face changed in a reshuffle
  for (int layout = 0; layout < kLayouts / 4; ++layout) {
    const std::string xml = fRandomLevel(rng, std::uniform_int_distribution<int>(1, 5)(rng));
    ASSERT_TRUE(board_test::fLoad(board, xml));
    if (board.BuildPath(false) != 1) continue;  // first deals that break the solution are counted above
    const size_t tiles = board._vChips.size();
    // A first deal may give a fixed tile of a four-tile group another face of it; from then on it keeps it.
    std::map<MAHJONG_CHIP*, int> fixedFaces;
    for (MAHJONG_CHIP* chip : board._vChips) {
      if (chip->GetIsFixed()) fixedFaces[chip] = chip->GetType();
    }
    for (;;) {
      std::vector<std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*>> pairs = fFreeDealPairs(board);
      if (!pairs.empty() && std::uniform_int_distribution<int>(0, 3)(rng) != 0) {
        auto pair = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(rng)];
        pair.first->_bKilled = true;
        pair.second->_bKilled = true;
        continue;
      }
      const size_t onBoard = static_cast<size_t>(std::count_if(
          board._vChips.begin(), board._vChips.end(), [](const MAHJONG_CHIP* chip) { return !chip->GetIsKilled(); }));
      if (onBoard == 0) break;
      ++reshuffles;
      const std::vector<int> facesBefore = fFacesOnBoard(board);
      std::map<MAHJONG_CHIP*, int> typesBefore;
      for (MAHJONG_CHIP* chip : board._vChips) typesBefore[chip] = chip->GetType();
      EXPECT_EQ(board.BuildPath(true), 1) << "layout " << layout << " flags " << board._iDealFallbacks << "\n" << xml;
      ASSERT_EQ(fFacesOnBoard(board), facesBefore) << "layout " << layout << ": a reshuffle keeps the faces left";
      EXPECT_EQ(board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_FACES_DRAWN, 0);
      for (MAHJONG_CHIP* chip : board._vChips) {
        if (chip->GetIsKilled()) {
          ASSERT_EQ(chip->GetType(), typesBefore[chip]) << "a tile being removed keeps its face";
        }
        moved += !chip->GetIsKilled() && chip->GetType() != typesBefore[chip];
      }
      EXPECT_EQ(board._vChips.size(), tiles) << "no tile leaves the board";
      EXPECT_EQ(board._vDealOrder.size(), onBoard) << "every tile on the board has a partner";
      ASSERT_TRUE(board.fDealOrderSolves()) << "layout " << layout << "\n" << xml;
      for (const auto& fixed : fixedFaces) {
        if (!fixed.first->GetIsKilled()) {
          ASSERT_EQ(fixed.first->GetType(), fixed.second) << "a fixed tile keeps its face";
        }
      }
      if (pairs.empty() && fFreeDealPairs(board).empty()) break;
    }
  }
  std::printf("reshuffles checked: %d, faces moved: %ld\n", reshuffles, moved);
  EXPECT_GT(reshuffles, kLayouts / 2);
  EXPECT_GT(moved, 10L * reshuffles) << "a reshuffle gives the faces new places";
}

}  // namespace
