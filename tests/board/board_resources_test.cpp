// The board with the real resource cache: level files and the tile-set file found by name, the tile
// geometry and sprites of a set, the set's pictures as subscribed textures of the cache (with a
// headless renderer, the darkening overlay holding a subscription of its own), and the fallback to
// the first set.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "tests/board/HEADLESS_RENDERER.h"
#include "tests/board/board_test_support.h"

namespace {

constexpr const char* kTiles =
    "<tiles layer_offsetX=\"5\" layer_offsetY=\"6\" shadow_offsetX=\"2\" shadow_offsetY=\"3\" sizeX=\"56\" sizeY=\"72\">"
    "<set name=\"classic\" pic=\"tiles_classic.png\" options_btn=\"btn_classic.png\"/>"
    "<set name=\"jade\" pic=\"tiles_jade.png\" options_btn=\"btn_jade.png\"/></tiles>"
    "<layout rows=\"8\" columns=\"15\"/>";

// Picture sizes of the two sets' sheets (9 x 6 cells) and of the edit-mode markers.
constexpr int kJadeWidth = 36;
constexpr int kJadeHeight = 24;
constexpr int kClassicWidth = 18;
constexpr int kClassicHeight = 12;
constexpr int kMarkerSize = 4;

// Resource folder with a tile-set file, the sets' pictures, the edit-mode markers and one level;
// the cache opened on it.
class BoardResourcesTest : public ::testing::Test {
 protected:
  // Runs once for the suite: the files are written into the resource directory before the cache
  // opens it, and the root and "data/editor/" are opened as two repositories. A failed ASSERT here
  // returns from this function, so the later steps are skipped.
  static void SetUpTestSuite() {
    QEL::QC_FILESYS* files = QEL::QC_FILESYS::fGet();
    const std::string folder = files->fGetResourceDirectory();
    std::ofstream(folder + "tiles.xml") << kTiles;
    // fRow(4, 2) gives four layer-0 tiles at x 0, 2, 4 and 6; raising the second to layer 1 lets
    // LevelFilesByNameAndMissingFiles expect a layer-1 tile last after loading.
    std::vector<board_test::TILE_SPEC> tiles = board_test::fRow(4, 2);
    tiles[1].level = 1;
    // The name "pk2lv5.xml" is what LevelFilesByNameAndMissingFiles checks as pack 2, and
    // specsTotal="3" as three special tiles left.
    std::ofstream(folder + "pk2lv5.xml") << board_test::fLevelXml(tiles, "specsTotal=\"3\"");
    // The jade sheet is 36 x 24, so each of its 9 x 6 cells is 4 x 4 pixels; the classic sheet's
    // cells are 2 x 2.
    ASSERT_TRUE(board_test::fWriteGreyPng(folder + "tiles_jade.png", kJadeWidth, kJadeHeight));
    ASSERT_TRUE(board_test::fWriteGreyPng(folder + "tiles_classic.png", kClassicWidth, kClassicHeight));
    ASSERT_TRUE(files->fCreateDirectoryAtPath(folder + "data/editor"));
    ASSERT_TRUE(board_test::fWriteGreyPng(folder + "data/editor/empty-chip.png", kMarkerSize, kMarkerSize));
    ASSERT_TRUE(board_test::fWriteGreyPng(folder + "data/editor/free-chip.png", kMarkerSize, kMarkerSize));
    // The cache is shared by every test in the suite and is installed as the global cache in
    // SetUp.
    _loader = new QEL::QC_RESOURCE_LOADER();
    ASSERT_EQ(_loader->fOpenRepository("", ""), 1);
    ASSERT_EQ(_loader->fOpenRepository("data/editor/", ""), 1);
  }
  static void TearDownTestSuite() {
    delete _loader;
    _loader = nullptr;
  }
  // Each test starts from program-start geometry (48 x 64 tiles, which
  // SetChoiceFallsBackToTheFirstSet relies on), zeroed face counters and a generator seeded with
  // 1.
  void SetUp() override {
    board_test::fResetBoardState(_random, 1);
    QEL::qcRESOUCES = _loader;
  }
  // fResetBoardState installs _random again, which dies with the fixture, so qcRANDOM has to be
  // cleared a second time after it.
  void TearDown() override {
    QEL::qcRESOUCES = nullptr;
    QEL::qcRANDOM = nullptr;
    board_test::fResetBoardState(_random, 1);
    QEL::qcRANDOM = nullptr;
  }

  static QEL::QC_RESOURCE_LOADER* _loader;
  // Its address is handed to QEL::qcRANDOM, so it must outlive every board the test builds.
  QEL::QC_RANDOM _random{1};
};

QEL::QC_RESOURCE_LOADER* BoardResourcesTest::_loader = nullptr;

TEST_F(BoardResourcesTest, TileSetGeometryAndSprites) {
  // Building the board reads the set's geometry from "tiles.xml" into the global tile sizes,
  // offsets and layout size checked below.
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
    // Each body sprite covers the tile plus one layer offset on each side: 56 + 10 = 66 by 72 + 12
    // = 84.
    EXPECT_EQ(body->fGetWidth(), 56 + 2 * 5);
    EXPECT_EQ(body->fGetHeight(), 72 + 2 * 6);
  }
  // On the 9 x 6 sheet, frame 44 = 4 * 9 + 8 falls in column 8 of row 4, so its texture
  // coordinates are u = 8/9 and v = 4/6.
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

TEST_F(BoardResourcesTest, SetPicturesAreSubscribedTexturesOfTheCache) {
  QEL::QC_RENDER* render = board_test::fHeadlessRenderer();
  ASSERT_NE(render, nullptr) << "no headless renderer";
  // Counted here so the end of the test can confirm every texture the board caused to load was
  // released.
  const size_t texturesBefore = render->_mTextures.size();
  QEL::QS_RESOURCE* jade = _loader->fGetResource("tiles_jade.png");
  QEL::QS_RESOURCE* classic = _loader->fGetResource("tiles_classic.png");
  QEL::QS_RESOURCE* covered = _loader->fGetResource("data/editor/ empty-chip.png");
  QEL::QS_RESOURCE* unblocked = _loader->fGetResource("data/editor/ free-chip.png");
  ASSERT_TRUE(jade && classic && covered && unblocked);
  const auto texture = [](const QEL::QS_RESOURCE* resource) {
    return static_cast<QEL::QS_TEXTURE*>(resource->fGetValue());
  };
  {
    MAHJONG_LAYOUT board("jade", nullptr, true, nullptr, nullptr);
    ASSERT_TRUE(jade->fReady());
    ASSERT_NE(texture(jade), nullptr);
    EXPECT_EQ(texture(jade)->fGetWidth(), kJadeWidth);
    for (QEL::QC_SPRITE* sprite : {board._pChipBody, board._pChipBodyBonus, board._pChipBodySpecial,
                                   board._pChipShadow, board._pFaceSprite}) {
      EXPECT_EQ(sprite->fGetTexture(), texture(jade));
    }
    EXPECT_EQ(board._pFaceSprite->fGetWidth(), kJadeWidth / 9) << "one cell of the sheet";
    EXPECT_EQ(board._pFaceSprite->fGetHeight(), kJadeHeight / 6);
    EXPECT_EQ(board._pBlockedMarker->fGetTexture(), texture(covered));
    EXPECT_EQ(board._pFreeMarker->fGetTexture(), texture(unblocked));
    EXPECT_EQ(texture(unblocked)->fGetWidth(), kMarkerSize);
    // The sheet is held by the set's sprites and once more by the darkening overlay cut from it.
    EXPECT_EQ(board._pDarkenOverlay->fGetTexture(), texture(jade));
    // Two subscriptions: one for the set's sprites and one for the darkening overlay.
    EXPECT_EQ(jade->fGetSubsCount(), 2);
    for (const QEL::QS_RESOURCE* resource : {covered, unblocked}) EXPECT_EQ(resource->fGetSubsCount(), 1);

    // The same set again: the pictures stay, held as before; another set moves the subscriptions,
    // the overlay's too.
    QEL::QS_TEXTURE* const jadeTexture = texture(jade);
    // Loading the set already shown must not add a subscription, or the count would rise to 4.
    board.fLoadChipSet("jade", MAHJONG_LAYOUT::CHIPSET_COLUMNS, MAHJONG_LAYOUT::CHIPSET_ROWS);
    EXPECT_EQ(texture(jade), jadeTexture);
    EXPECT_EQ(jade->fGetSubsCount(), 2);
    for (const QEL::QS_RESOURCE* resource : {covered, unblocked}) EXPECT_EQ(resource->fGetSubsCount(), 1);
    board.fLoadChipSet("classic", MAHJONG_LAYOUT::CHIPSET_COLUMNS, MAHJONG_LAYOUT::CHIPSET_ROWS);
    EXPECT_EQ(jade->fGetSubsCount(), 0);
    EXPECT_EQ(classic->fGetSubsCount(), 2);
    EXPECT_EQ(board._pFaceSprite->fGetTexture(), texture(classic));
    EXPECT_EQ(board._pChipBody->fGetTexture(), texture(classic));
    EXPECT_EQ(board._pDarkenOverlay->fGetTexture(), texture(classic)) << "the darkening follows the set";
    // Clearing frees only resources without subscribers: jade, at 0 now, goes, while classic and
    // the markers, still held by the board, stay.
    _loader->fClear();
    EXPECT_FALSE(jade->fReady()) << "the set no longer shown is freed by clearing";
    EXPECT_TRUE(classic->fReady());
    EXPECT_TRUE(unblocked->fReady());
  }
  for (const QEL::QS_RESOURCE* resource : {classic, covered, unblocked}) EXPECT_EQ(resource->fGetSubsCount(), 0);
  // With the board gone every count is 0, so this clear frees the rest and the renderer's texture
  // map returns to its starting size.
  _loader->fClear();
  EXPECT_FALSE(classic->fReady());
  EXPECT_EQ(render->_mTextures.size(), texturesBefore) << "every picture went back to the renderer";
}

TEST_F(BoardResourcesTest, LevelFilesByNameAndMissingFiles) {
  MAHJONG_LAYOUT board("classic", nullptr, false, nullptr, nullptr);
  board.LoadFromXML("pk2lv5.xml");
  EXPECT_EQ(board._iPack, 2);
  EXPECT_EQ(board._iSpecsLeft, 3);
  ASSERT_EQ(board._vChips.size(), 4u);
  EXPECT_EQ(board._vChips.back()->GetLevel(), 1);
  const std::vector<MAHJONG_CHIP*> before = board._vChips;
  // An unknown file name and a null name both leave the tiles and the pack untouched.
  board.LoadFromXML("pk9lv9.xml");
  board.LoadFromXML(nullptr);
  EXPECT_EQ(board._vChips, before) << "a missing file changes nothing";
  EXPECT_EQ(board._iPack, 2);

  // Only this test's board sees the missing cache; TearDown clears the global anyway.
  QEL::qcRESOUCES = nullptr;
  board.LoadFromXML("pk2lv5.xml");
  EXPECT_EQ(board._vChips, before) << "without a resource cache nothing is loaded";
}

TEST_F(BoardResourcesTest, SetChoiceFallsBackToTheFirstSet) {
  pugi::xml_document document;
  // Parsed straight from the string, with no files involved; "classic" comes first in the
  // document, so it is the fallback.
  ASSERT_TRUE(document.load_string(kTiles));
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(document, "jade"), "tiles_jade.png");
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(document, "classic"), "tiles_classic.png");
  // Matching is case-sensitive: "Jade" finds no set and falls back to the first one, as the null
  // name does.
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(document, "Jade"), "tiles_classic.png");
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(document, nullptr), "tiles_classic.png");
  pugi::xml_document none;
  ASSERT_TRUE(none.load_string("<tiles sizeX=\"0\" sizeY=\"-4\"/>"));
  EXPECT_EQ(MAHJONG_LAYOUT::sChipSetPicture(none, "jade"), "");
  // sizeX 0 and sizeY -4 are both rejected, so the geometry keeps the 48 x 64 set by
  // fResetBoardState.
  MAHJONG_LAYOUT::sReadChipGeometry(none);
  EXPECT_EQ(layout_chip_width, 48) << "a size below one pixel keeps the current size";
  EXPECT_EQ(layout_chip_height, 64);
}

TEST_F(BoardResourcesTest, HugeBoardSizesDoNotOverflowTheOrigin) {
  // Half of 2e9 times 48 exceeds the int range, so the expected values are worked out in double:
  // (1024 / 48) / 2 = 10 and 2000000000 / 2 = 1e9 give x = (10 - 1e9) * 48 + 30; likewise (768 /
  // 64) / 2 = 6 gives y = (6 + 1e9) * 64 + 19.
  layout_cols = 2000000000;
  layout_rows = -2000000000;
  const QEL::QS_VECTOR2 origin = MAHJONG_LAYOUT::sComputeOrigin();
  EXPECT_FLOAT_EQ(origin.x, static_cast<float>((10.0 - 1000000000.0) * 48.0 + 30.0));
  EXPECT_FLOAT_EQ(origin.y, static_cast<float>((6.0 + 1000000000.0) * 64.0 + 19.0));
}

}  // namespace
