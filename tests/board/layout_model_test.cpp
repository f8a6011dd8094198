// The board model: level files, drawing order, the free-tile rule and the count of moves.
#include <gtest/gtest.h>

#include "tests/board/board_test_support.h"

using board_test::TILE_SPEC;
using board_test::fLevelXml;
using board_test::fLoad;
using board_test::fTileAt;

namespace {

// Each test starts from fResetBoardState with the fixture's _random and seed 1. TearDown clears
// the global QEL::qcRANDOM, because _random is a member that is destroyed with the fixture.
class LayoutModelTest : public ::testing::Test {
 protected:
  void SetUp() override { board_test::fResetBoardState(_random, 1); }
  void TearDown() override { QEL::qcRANDOM = nullptr; }

  QEL::QC_RANDOM _random{1};
  // The constructor already sets _vOrigin, which the first test reads before any level is loaded.
  MAHJONG_LAYOUT _board{"", nullptr, false, nullptr, nullptr};
};

TEST_F(LayoutModelTest, OriginCentresTheBoardOnTheLogicalScreen) {
  // (1024 / 48) / 2 = 10 columns to the left, (768 / 64) / 2 = 6 rows up, plus the nudges.
  EXPECT_EQ(_board._vOrigin.x, 10 * 48 + 24 + 6);
  EXPECT_EQ(_board._vOrigin.y, 6 * 64 + 32 - 13);
  // layout_cols and layout_rows are globals read by sComputeOrigin. With 8 columns the offset
  // shrinks from 10 to 10 - 4 = 6 columns, giving 6 * 48 + 24 + 6 = 318. With 4 rows it shrinks
  // from 6 to 4 rows, giving 4 * 64 + 32 - 13 = 275.
  layout_cols = 8;
  layout_rows = 4;
  const QEL::QS_VECTOR2 origin = MAHJONG_LAYOUT::sComputeOrigin();
  EXPECT_EQ(origin.x, (10 - 4) * 48 + 24 + 6);
  EXPECT_EQ(origin.y, (6 - 2) * 64 + 32 - 13);
}

TEST_F(LayoutModelTest, ReadsTilesWithPresenceAttributesAndGridPositions) {
  // The first tile gives fixed and isbonus values that look false, and the second gives only
  // isspecial. The third element is not named tile. The comment node between them is not counted
  // among the three chips.
  const std::string xml =
      "<tiles><tile posx=\"2\" posy=\"1.5\" level=\"1\" type=\"7\" fixed=\"false\" isbonus=\"0\"/>"
      "<tile posx=\"0\" posy=\"0\" level=\"0\" isspecial=\"no\"/>"
      "<!-- comment --><anything posx=\"4\" posy=\"0\" level=\"0\" type=\"3\"/></tiles>";
  ASSERT_TRUE(fLoad(_board, xml));
  ASSERT_EQ(_board._vChips.size(), 3u);

  const MAHJONG_CHIP* upper = fTileAt(_board, 2, 1.5f, 1);
  ASSERT_NE(upper, nullptr);
  // A grid step is 24 px across and 32 px down, half of a 48 x 64 tile, so posx 2 and posy 1.5
  // both land 48 px from the origin. Level 1 adds no offset to the position here.
  EXPECT_EQ(upper->GetPos().x, _board._vOrigin.x + 48);
  EXPECT_EQ(upper->GetPos().y, _board._vOrigin.y + 48);
  EXPECT_EQ(upper->GetType(), 7);
  EXPECT_TRUE(upper->GetIsFixed()) << "presence counts, whatever the value";
  EXPECT_TRUE(upper->GetIsBonus());
  EXPECT_FALSE(upper->GetIsSpecial());

  const MAHJONG_CHIP* plain = fTileAt(_board, 0, 0, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetType(), 0) << "a missing type reads as 0";
  // isspecial="no" still marks the tile special, because only the attribute's presence is read; a
  // tile without the attribute is not special.
  EXPECT_TRUE(plain->GetIsSpecial());
  EXPECT_FALSE(plain->GetIsFixed());
  EXPECT_NE(fTileAt(_board, 4, 0, 0), nullptr) << "children are read whatever their element name";
  // Both levels follow the highest layer of any tile in the file, here the upper tile's level 1.
  EXPECT_EQ(_board._iMaxLevel, 1);
  EXPECT_EQ(_board._iEditLevel, 1);
}

TEST_F(LayoutModelTest, PackNumberComesFromTheFileName) {
  const struct {
    const char* name;
    int pack;
  } cases[] = {{"pk3lv12.xml", 3},        {"XML/levels/pk12lv1.xml", 12}, {"a/b/pk6lv20.xml", 6},
               {"level.xml", 0},          {"pk", 0},                      {"", 0},
               {"pk99999999999lv1.xml", 2147483647}};
  // The pack is the number after pk in the name, whatever directories come before it. A name
  // without digits after pk gives 0, and an overflowing number stops at 2147483647.
  for (const auto& c : cases) {
    ASSERT_TRUE(fLoad(_board, "<tiles/>", c.name));
    EXPECT_EQ(_board._iPack, c.pack) << c.name;
  }
  // A null file name resets the pack to 0, even though the previous case left 2147483647, so no
  // stale pack carries into a nameless load.
  pugi::xml_document document;
  _board.fLoadLevel(document, nullptr);
  EXPECT_EQ(_board._iPack, 0);
}

TEST_F(LayoutModelTest, SuitsAbsentEnableAllAndEmptyEnableNone) {
  ASSERT_TRUE(fLoad(_board, "<tiles/>"));
  EXPECT_TRUE(_board._bDigits && _board._bDots && _board._bBamboo && _board._bDragons && _board._bWinds &&
              _board._bFlowers && _board._bSeasons);
  EXPECT_EQ(_board._iSuitTiles, 144);

  ASSERT_TRUE(fLoad(_board, "<tiles/><suits/>"));
  EXPECT_FALSE(_board._bDigits || _board._bDots || _board._bBamboo || _board._bDragons || _board._bWinds ||
               _board._bFlowers || _board._bSeasons);
  EXPECT_EQ(_board._iSuitTiles, 0);

  ASSERT_TRUE(fLoad(_board, "<tiles/><suits bamboo=\"true\" flowers=\"false\"/>"));
  EXPECT_TRUE(_board._bBamboo);
  EXPECT_TRUE(_board._bFlowers) << "presence counts, whatever the value";
  EXPECT_FALSE(_board._bDigits || _board._bDots || _board._bDragons || _board._bWinds || _board._bSeasons);
  // Bamboo and flowers together make 40 of the 144 tiles that all seven groups give.
  EXPECT_EQ(_board._iSuitTiles, 40);
}

// A time value reads as minutes followed by hundredths taken as seconds: 1.5 gives 60 + 50 = 110,
// and 2.30 gives 120 + 30 = 150. Moves are cut to whole numbers, so 40.9 gives 40. Types match
// case-sensitively, so Time and an empty type leave TASK_NONE with value 0. Values out of range
// clamp: 1e30 becomes 2147483647 and nan becomes 0.
TEST_F(LayoutModelTest, TasksAndTheirValues) {
  const struct {
    const char* xml;
    MAHJONG_LAYOUT::TASK_TYPE type1;
    int value1;
    MAHJONG_LAYOUT::TASK_TYPE type2;
    int value2;
  } cases[] = {
      {"<extratask1 type=\"time\" val=\"1.5\"/>", MAHJONG_LAYOUT::TASK_TIME, 110, MAHJONG_LAYOUT::TASK_NONE, 0},
      {"<extratask1 type=\"time\" val=\"2.30\"/><extratask2 type=\"moves\" val=\"40.9\"/>",
       MAHJONG_LAYOUT::TASK_TIME, 150, MAHJONG_LAYOUT::TASK_MOVES, 40},
      {"<extratask2 type=\"money\" val=\"1250\"/>", MAHJONG_LAYOUT::TASK_NONE, 0, MAHJONG_LAYOUT::TASK_MONEY, 1250},
      {"<extratask1 type=\"Time\" val=\"3\"/><extratask2 type=\"\" val=\"3\"/>", MAHJONG_LAYOUT::TASK_NONE, 0,
       MAHJONG_LAYOUT::TASK_NONE, 0},
      {"<extratask1 type=\"money\" val=\"1e30\"/><extratask2 type=\"time\" val=\"nan\"/>",
       MAHJONG_LAYOUT::TASK_MONEY, 2147483647, MAHJONG_LAYOUT::TASK_TIME, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(fLoad(_board, std::string("<tiles/>") + c.xml));
    EXPECT_EQ(_board._iTask1Type, c.type1) << c.xml;
    EXPECT_EQ(_board._iTask1Value, c.value1) << c.xml;
    EXPECT_EQ(_board._iTask2Type, c.type2) << c.xml;
    EXPECT_EQ(_board._iTask2Value, c.value2) << c.xml;
  }
}

TEST_F(LayoutModelTest, TilesElementSetsSpecialsAndDistanceOtherwiseDistanceIsKept) {
  // specsTotal sets the count of special tiles left. tilesDistance sets a static shared by every
  // MAHJONG_LAYOUT, so the value outlives this board's level.
  ASSERT_TRUE(fLoad(_board, "<tiles specsTotal=\"2\" tilesDistance=\"150\"/>"));
  EXPECT_EQ(_board._iSpecsLeft, 2);
  EXPECT_EQ(MAHJONG_LAYOUT::build_path_tiles_distance, 150);
  // A file with no tiles element leaves the static untouched. A tiles element without the
  // attribute resets it, and the specials count, to 0.
  ASSERT_TRUE(fLoad(_board, "<suits/>"));
  EXPECT_EQ(MAHJONG_LAYOUT::build_path_tiles_distance, 150) << "kept from level to level";
  ASSERT_TRUE(fLoad(_board, "<tiles/>"));
  EXPECT_EQ(MAHJONG_LAYOUT::build_path_tiles_distance, 0);
  EXPECT_EQ(_board._iSpecsLeft, 0);
}

TEST_F(LayoutModelTest, ALoadReplacesTheTilesAndAnEmptyDocumentKeepsThem) {
  ASSERT_TRUE(fLoad(_board, fLevelXml(board_test::fRow(4, 2), "", "<suits/>")));
  ASSERT_EQ(_board._vChips.size(), 4u);
  pugi::xml_document empty;
  _board.fLoadLevel(empty, "pk2lv1.xml");
  EXPECT_EQ(_board._vChips.size(), 4u) << "a document without content keeps the tiles";
  // The next real load drops all four old tiles and recomputes the highest layer from the new
  // ones.
  ASSERT_TRUE(fLoad(_board, fLevelXml(board_test::fRow(2, 2))));
  EXPECT_EQ(_board._vChips.size(), 2u);
  EXPECT_EQ(_board._iMaxLevel, 0);
}

TEST_F(LayoutModelTest, DrawingOrderIsByLayerThenFarthestFromTheLowerLeftFirst) {
  // The tiles are listed out of drawing order so that the sort, not the file order, decides.
  // Larger posy is lower on the board, so (0, 6) is the lower-left tile and (10, 0) is the
  // farthest from it.
  std::vector<TILE_SPEC> tiles(4);
  tiles[0] = {0, 0, 1};
  tiles[1] = {0, 0, 0};
  tiles[2] = {10, 0, 0};
  tiles[3] = {0, 6, 0};
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  ASSERT_EQ(_board._vChips.size(), 4u);
  EXPECT_EQ(_board._vChips[0], fTileAt(_board, 10, 0, 0)) << "upper right first";
  EXPECT_EQ(_board._vChips[1], fTileAt(_board, 0, 0, 0));
  EXPECT_EQ(_board._vChips[2], fTileAt(_board, 0, 6, 0)) << "lower left last on its layer";
  EXPECT_EQ(_board._vChips[3], fTileAt(_board, 0, 0, 1));

  std::vector<MAHJONG_CHIP*> list = _board._vChips;
  // With -1, the layer sort puts the upper layer first. The list was already in drawing order, so
  // list[1] shows that tiles within one layer keep their relative order.
  _board.fSortChips(-1, false, &list);
  EXPECT_EQ(list[0]->GetLevel(), 1);
  EXPECT_EQ(list[1], _board._vChips[0]) << "the layer sort alone keeps the order within a layer";
}

// Free-tile cases: the tiles of the level, the tile looked at, whether it is free.
struct FREE_CASE {
  const char* name;
  std::vector<TILE_SPEC> tiles;
  TILE_SPEC probe;
  bool free;
};

class FreeTileTest : public LayoutModelTest, public ::testing::WithParamInterface<FREE_CASE> {};

// The same answer is checked three ways: the _bFree flag stored while loading, the member check
// against the board's chips, and the static check over a given list.
TEST_P(FreeTileTest, FreeTileRule) {
  const FREE_CASE& c = GetParam();
  ASSERT_TRUE(fLoad(_board, fLevelXml(c.tiles)));
  MAHJONG_CHIP* probe = fTileAt(_board, c.probe.x, c.probe.y, c.probe.level);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->_bFree, c.free) << "after loading";
  EXPECT_EQ(_board.fCheckIsFree(probe, &_board._vChips), c.free);
  EXPECT_EQ(MAHJONG_LAYOUT::sIsFreeAmong(probe, _board._vChips), c.free);
}

// A tile is blocked in two ways. The first is a same-layer tile on both sides, 2 grid steps away,
// where a vertical offset of 1 still counts and 1.5 does not. The second is a tile one layer up
// overlapping it by up to one grid step each way. A gap of 3 steps does not block, nor does a
// cover 2 steps aside, a tile two layers up, or neighbours on another layer.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeTileTest,
    ::testing::Values(
        FREE_CASE{"alone", {{0, 0, 0}}, {0, 0, 0}, true},
        FREE_CASE{"flanked", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {2, 0, 0}, false},
        FREE_CASE{"end_of_row", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {0, 0, 0}, true},
        FREE_CASE{"one_neighbour", {{0, 0, 0}, {2, 0, 0}}, {2, 0, 0}, true},
        FREE_CASE{"neighbours_half_a_tile_lower", {{0, 1, 0}, {2, 0, 0}, {4, -1, 0}}, {2, 0, 0}, false},
        FREE_CASE{"neighbours_too_far_down", {{0, 1.5f, 0}, {2, 0, 0}, {4, 0, 0}}, {2, 0, 0}, true},
        FREE_CASE{"gap_is_not_a_neighbour", {{0, 0, 0}, {2, 0, 0}, {5, 0, 0}}, {2, 0, 0}, true},
        FREE_CASE{"covered_straight", {{0, 0, 0}, {0, 0, 1}}, {0, 0, 0}, false},
        FREE_CASE{"half_tile_cover", {{0, 0, 0}, {1, 1, 1}}, {0, 0, 0}, false},
        FREE_CASE{"one_tile_aside_no_cover", {{0, 0, 0}, {2, 0, 1}}, {0, 0, 0}, true},
        FREE_CASE{"two_layers_up_gap_between", {{0, 0, 0}, {0, 0, 2}}, {0, 0, 0}, true},
        FREE_CASE{"lower_layers_do_not_block", {{0, 0, 1}, {-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}, {0, 0, 1}, true},
        FREE_CASE{"flank_on_other_layer_does_not_count", {{0, 0, 1}, {2, 0, 0}, {4, 0, 1}}, {2, 0, 0}, true}),
    [](const ::testing::TestParamInfo<FREE_CASE>& info) { return std::string(info.param.name); });

TEST_F(LayoutModelTest, RemovedTilesNeitherBlockNorAreFree) {
  ASSERT_TRUE(fLoad(_board, fLevelXml({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {2, 0, 1}})));
  MAHJONG_CHIP* middle = fTileAt(_board, 2, 0, 0);
  MAHJONG_CHIP* top = fTileAt(_board, 2, 0, 1);
  EXPECT_FALSE(middle->_bFree);
  top->StartKillTile();
  fTileAt(_board, 0, 0, 0)->StartKillTile();
  // The cover and the left neighbour are both being removed, so the middle tile has an open side
  // and nothing above it, and it counts as free.
  EXPECT_TRUE(_board.fCheckIsFree(middle, &_board._vChips));
  top->_bFree = true;
  // A tile being removed is not reported free. fCheckIsFree answers without writing _bFree, and
  // IsFree also answers false.
  EXPECT_FALSE(_board.fCheckIsFree(top, &_board._vChips));
  EXPECT_TRUE(top->_bFree) << "a removed tile keeps its stored status";
  EXPECT_FALSE(top->IsFree());
  EXPECT_FALSE(_board.fCheckIsFree(nullptr, &_board._vChips));
}

TEST_F(LayoutModelTest, EditModeSwapsMarkersOnTilesWithoutFixedFace) {
  // In edit mode, loading replaces the sprite of each tile without a fixed face with the free or
  // the blocked marker.
  _board._bEditMode = true;
  // Only the identity of the marker sprites matters here; they are never drawn.
  static char markers[2];
  QEL::QC_SPRITE* freeMarker = reinterpret_cast<QEL::QC_SPRITE*>(&markers[0]);
  QEL::QC_SPRITE* blockedMarker = reinterpret_cast<QEL::QC_SPRITE*>(&markers[1]);
  _board._pFreeMarker = freeMarker;
  _board._pBlockedMarker = blockedMarker;
  // The third tile sets the TILE_SPEC flag that this test treats as a fixed face, and it starts
  // with no sprite.
  std::vector<TILE_SPEC> tiles = {{0, 0, 0}, {0, 0, 1}, {4, 0, 0, 5, true}};
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  EXPECT_EQ(fTileAt(_board, 0, 0, 1)->GetSprite(), freeMarker);
  EXPECT_EQ(fTileAt(_board, 0, 0, 0)->GetSprite(), blockedMarker);
  EXPECT_EQ(fTileAt(_board, 4, 0, 0)->GetSprite(), nullptr) << "fixed faces keep their sprite";
  // The markers point into a static char array rather than at real sprites, so the board is not
  // left holding them.
  _board._pFreeMarker = nullptr;
  _board._pBlockedMarker = nullptr;
}

TEST_F(LayoutModelTest, AvailableMovesCountMatchingFreeTiles) {
  struct MOVES_CASE {
    const char* name;
    std::vector<TILE_SPEC> tiles;
    int moves;
  };
  // Three free tiles of one face count 2 moves and four count 3, not the 3 and 6 pairs they could
  // form. Faces 34 and 36 match, as do 38 and 41, but 35 and 39 do not. A covered or flanked
  // partner adds nothing.
  const MOVES_CASE cases[] = {
      {"three_of_a_kind", {{0, 0, 0, 5}, {4, 0, 0, 5}, {8, 0, 0, 5}}, 2},
      {"four_of_a_kind", {{0, 0, 0, 5}, {4, 0, 0, 5}, {8, 0, 0, 5}, {12, 0, 0, 5}}, 3},
      {"flower_pair", {{0, 0, 0, 34}, {4, 0, 0, 36}}, 1},
      {"season_pair", {{0, 0, 0, 38}, {4, 0, 0, 41}}, 1},
      {"flower_and_season", {{0, 0, 0, 35}, {4, 0, 0, 39}}, 0},
      {"covered_partner", {{0, 0, 0, 5}, {4, 0, 0, 5}, {4, 0, 1, 9}}, 0},
      {"flanked_partner", {{0, 0, 0, 5}, {4, 0, 0, 1}, {6, 0, 0, 5}, {8, 0, 0, 2}}, 0},
      {"two_pairs", {{0, 0, 0, 5}, {4, 0, 0, 6}, {8, 0, 0, 5}, {12, 0, 0, 6}}, 2},
  };
  for (const MOVES_CASE& c : cases) {
    ASSERT_TRUE(fLoad(_board, fLevelXml(c.tiles)));
    EXPECT_EQ(_board.CalcAvailableMoves(), c.moves) << c.name;
    // CalcAvailableMoves both returns the count and stores it in _iMovesAvailable.
    EXPECT_EQ(_board._iMovesAvailable, c.moves) << c.name;
  }
}

TEST_F(LayoutModelTest, SpecsLeftAndRestPositions) {
  std::vector<TILE_SPEC> tiles = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
  tiles[0].special = tiles[1].special = true;
  ASSERT_TRUE(fLoad(_board, fLevelXml(tiles)));
  // Two of the three tiles are special. Once StartKillTile begins removing one, the count drops to
  // 1.
  _board.CalcSpecsLeft();
  EXPECT_EQ(_board._iSpecsLeft, 2);
  MAHJONG_CHIP* special = fTileAt(_board, 0, 0, 0);
  special->SetPos(1.0f, 2.0f);
  special->StartKillTile();
  _board.CalcSpecsLeft();
  EXPECT_EQ(_board._iSpecsLeft, 1);

  MAHJONG_CHIP* moved = fTileAt(_board, 8, 0, 0);
  const QEL::QS_VECTOR2 rest = moved->_vRestPos;
  moved->SetPos(-100.0f, -100.0f);
  // The check puts a displaced tile back at its rest position, in both its drawn and its base
  // position. It leaves a tile that is being removed at the spot where its removal began.
  _board.BugCheckTilesInPlaceAfterShuffle();
  EXPECT_EQ(moved->GetPos().x, rest.x);
  EXPECT_EQ(moved->_vBasePos.y, rest.y);
  EXPECT_EQ(special->GetPos().x, 1.0f) << "removal began there";
}

}  // namespace
