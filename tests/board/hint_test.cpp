// The hint's choice of pair on rows of free tiles: free special tiles first, a special partner
// before any other, then the first free tile in drawing order that has a free partner.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/board/board_test_support.h"

namespace {

struct HINT_CASE {
  const char* name;
  std::vector<int> types;  // one row of free tiles, in drawing order
  std::string specials;    // 'S' marks a special tile at that index
  int covered;             // index of a tile covered by a tile of the layer above, or -1
  int killed;              // index of a tile being removed, or -1
  int tip1;                // expected indices, -1 for none
  int tip2;
};

const HINT_CASE kCases[] = {
    {"no free pair", {1, 2, 3}, "", -1, -1, -1, -1},
    {"first free tile with a partner", {1, 2, 3, 2, 1}, "", -1, -1, 0, 4},
    {"free special before an earlier pair", {1, 1, 7, 7}, "..S", -1, -1, 2, 3},
    {"special partner before an ordinary one", {5, 5, 5}, "S.S", -1, -1, 0, 2},
    {"free special with an ordinary partner", {8, 8, 8}, "..S", -1, -1, 2, 0},
    {"special without a partner is passed over", {9, 1, 1}, "S", -1, -1, 1, 2},
    {"next special with a partner", {9, 4, 4}, "SS", -1, -1, 1, 2},
    {"covered special is not offered", {3, 3, 6, 6}, "..S", 2, -1, 0, 1},
    {"any two of a four-tile group", {34, 38, 36}, "", -1, -1, 0, 2},
    {"tile being removed is skipped", {2, 2, 2}, "", -1, 0, 1, 2},
};

class HintTest : public ::testing::TestWithParam<HINT_CASE> {
 protected:
  void SetUp() override { board_test::fResetBoardState(_random, 1); }
  void TearDown() override { QEL::qcRANDOM = nullptr; }

  QEL::QC_RANDOM _random{1};
  MAHJONG_LAYOUT _board{"", nullptr, false, nullptr, nullptr};
};

TEST_P(HintTest, ChoosesThePairThePlayerIsShown) {
  const HINT_CASE& c = GetParam();
  const int count = static_cast<int>(c.types.size());
  // Tiles of one row are drawn right to left, so the row is written from the right.
  std::vector<board_test::TILE_SPEC> tiles = board_test::fRow(count, 4);
  for (int i = 0; i < count; ++i) {
    tiles[i].x = static_cast<float>(4 * (count - 1 - i));
    tiles[i].type = c.types[i];
    tiles[i].special = i < static_cast<int>(c.specials.size()) && c.specials[i] == 'S';
  }
  if (c.covered >= 0) {
    board_test::TILE_SPEC cover = tiles[c.covered];
    cover.level = 1;
    cover.type = 20;  // pairs with nothing
    cover.special = false;
    tiles.push_back(cover);
  }
  ASSERT_TRUE(board_test::fLoad(_board, board_test::fLevelXml(tiles)));
  std::vector<MAHJONG_CHIP*> row;
  for (const board_test::TILE_SPEC& t : tiles) row.push_back(board_test::fTileAt(_board, t.x, t.y, t.level));
  for (int i = 0; i < count; ++i) ASSERT_EQ(_board._vChips[i], row[i]) << "drawing order of the row";
  if (c.killed >= 0) row[c.killed]->_bKilled = true;

  _board._pTip1 = row[0];
  _board._pTip2 = row[0];
  _board.FindTipChips();
  EXPECT_EQ(_board._pTip1, c.tip1 < 0 ? nullptr : row[c.tip1]);
  EXPECT_EQ(_board._pTip2, c.tip2 < 0 ? nullptr : row[c.tip2]);
}

INSTANTIATE_TEST_SUITE_P(Board, HintTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HINT_CASE>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
