// The board with the real resource cache: level files and the tile-set file found by name, the tile
// geometry and sprites of a set, and the fallback to the first set.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "tests/board/board_test_support.h"

namespace {

constexpr const char* kTiles =
    "<tiles layer_offsetX=\"5\" layer_offsetY=\"6\" shadow_offsetX=\"2\" shadow_offsetY=\"3\" sizeX=\"56\" sizeY=\"72\">"
    "<set name=\"classic\" pic=\"tiles_classic.png\" options_btn=\"btn_classic.png\"/>"
    "<set name=\"jade\" pic=\"tiles_jade.png\" options_btn=\"btn_jade.png\"/></tiles>"
    "<layout rows=\"8\" columns=\"15\"/>";

// Resource folder with a tile-set file and one level; the cache opened on it.
class BoardResourcesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QEL::QC_FILESYS* files = QEL::QC_FILESYS::fGet();
    const std::string folder = files->fGetResourceDirectory();
    std::ofstream(folder + "tiles.xml") << kTiles;
    std::vector<board_test::TILE_SPEC> tiles = board_test::fRow(4, 2);
    tiles[1].level = 1;
    std::ofstream(folder + "pk2lv5.xml") << board_test::fLevelXml(tiles, "specsTotal=\"3\"");
    _loader = new QEL::QC_RESOURCE_LOADER();
    ASSERT_EQ(_loader->fOpenRepository("", ""), 1);
  }
  static void TearDownTestSuite() {
    delete _loader;
    _loader = nullptr;
  }
  void SetUp() override {
    board_test::fResetBoardState(_random, 1);
    QEL::qcRESOUCES = _loader;
  }
  void TearDown() override {
    QEL::qcRESOUCES = nullptr;
    QEL::qcRANDOM = nullptr;
    board_test::fResetBoardState(_random, 1);
    QEL::qcRANDOM = nullptr;
  }

  static QEL::QC_RESOURCE_LOADER* _loader;
  QEL::QC_RANDOM _random{1};
};

QEL::QC_RESOURCE_LOADER* BoardResourcesTest::_loader = nullptr;

TEST_F(BoardResourcesTest, TileSetGeometryAndSprites) {
  MAHJONG_LAYOUT board("jade", nullptr, true, nullptr, nullptr);
  EXPECT_EQ(layout_chip_width, 56);
  EXPECT_EQ(layout_chip_height, 72);
  EXPECT_EQ(chip_offset_x, 5);
  EXPECT_EQ(chip_offset_y, 6);
  EXPECT_EQ(shadow_offset_x, 2);
  EXPECT_EQ(shadow_offset_y, 3);
  EXPECT_EQ(layout_rows, 8);
  EXPECT_EQ(layout_cols, 15);
  // (1024 / 56) / 2 = 9, 15 / 2 = 7; (768 / 72) / 2 = 5, 8 / 2 = 4.
  EXPECT_EQ(board._vOrigin.x, (9 - 7) * 56 + 28 + 6);
  EXPECT_EQ(board._vOrigin.y, (5 - 4) * 72 + 36 - 13);

  for (QEL::QC_SPRITE* body : {board._pChipBody, board._pChipBodyBonus, board._pChipBodySpecial, board._pChipShadow}) {
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->fGetWidth(), 56 + 2 * 5);
    EXPECT_EQ(body->fGetHeight(), 72 + 2 * 6);
  }
  EXPECT_FLOAT_EQ(board._pChipBodySpecial->_pQuad[0].u, 8.0f / 9.0f) << "frame 44: column 8 of row 4";
  EXPECT_FLOAT_EQ(board._pChipBodySpecial->_pQuad[0].v, 4.0f / 6.0f);
  ASSERT_NE(board._pFreeMarker, nullptr);
  EXPECT_EQ(board._pFreeMarker->fGetWidth(), 56);
  EXPECT_EQ(board._pBlockedMarker->fGetHeight(), 72);
  ASSERT_NE(board._pFaceSprite, nullptr);

  // A second set keeps the shared face sprite; tiles showing markers get the new markers.
  board.LoadFromXML("pk2lv5.xml");
  ASSERT_EQ(board._vChips.size(), 4u);
  QEL::QC_SPRITE* face = board._pFaceSprite;
  board.fLoadChipSet("classic", MAHJONG_LAYOUT::CHIPSET_COLUMNS, MAHJONG_LAYOUT::CHIPSET_ROWS);
  EXPECT_EQ(board._pFaceSprite, face);
  for (const MAHJONG_CHIP* chip : board._vChips) {
    EXPECT_TRUE(chip->GetSprite() == board._pFreeMarker || chip->GetSprite() == board._pBlockedMarker);
  }
}

TEST_F(BoardResourcesTest, LevelFilesByNameAndMissingFiles) {
  MAHJONG_LAYOUT board("classic", nullptr, false, nullptr, nullptr);
  board.LoadFromXML("pk2lv5.xml");
  EXPECT_EQ(board._iPack, 2);
  EXPECT_EQ(board._iSpecsLeft, 3);
  ASSERT_EQ(board._vChips.size(), 4u);
  EXPECT_EQ(board._vChips.back()->GetLevel(), 1);
  const std::vector<MAHJONG_CHIP*> before = board._vChips;
  board.LoadFromXML("pk9lv9.xml");
  board.LoadFromXML(nullptr);
  EXPECT_EQ(board._vChips, before) << "a missing file changes nothing";
  EXPECT_EQ(board._iPack, 2);

  QEL::qcRESOUCES = nullptr;
  board.LoadFromXML("pk2lv5.xml");
  EXPECT_EQ(board._vChips, before) << "without a resource cache nothing is loaded";
}

TEST_F(BoardResourcesTest, SetChoiceFallsBackToTheFirstSet) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(kTiles));
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(document, "jade"), "tiles_jade.png");
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(document, "classic"), "tiles_classic.png");
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(document, "Jade"), "tiles_classic.png");
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(document, nullptr), "tiles_classic.png");
  pugi::xml_document none;
  ASSERT_TRUE(none.load_string("<tiles sizeX=\"0\" sizeY=\"-4\"/>"));
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(none, "jade"), "");
  MAHJONG_LAYOUT::sReadChipGeometry(none);
  EXPECT_EQ(layout_chip_width, 48) << "a size below one pixel keeps the current size";
  EXPECT_EQ(layout_chip_height, 64);
}

TEST_F(BoardResourcesTest, HugeBoardSizesDoNotOverflowTheOrigin) {
  layout_cols = 2000000000;
  layout_rows = -2000000000;
  const QEL::QS_VECTOR2 origin = MAHJONG_LAYOUT::sComputeOrigin();
  EXPECT_FLOAT_EQ(origin.x, static_cast<float>((10.0 - 1000000000.0) * 48.0 + 30.0));
  EXPECT_FLOAT_EQ(origin.y, static_cast<float>((6.0 + 1000000000.0) * 64.0 + 19.0));
}

}  // namespace
