// Drawing state of tiles and trails without a renderer: which frame a tile selects, what it leaves
// on the shared sprites, the pointer hit test, and how a removal trail records and shrinks.
#include <gtest/gtest.h>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/board/MOTION_TRAIL.h"

using QEL::QC_SPRITE;
using QEL::QS_VECTOR2;

namespace {

// ChipDrawTest keeps three sprites on one texture, so a test can see what a tile leaves on its
// face sprite and on each body sprite it is drawn with.
class ChipDrawTest : public ::testing::Test {
 protected:
  // The tile size equals one cell of the sheet below, so a face type selects exactly one cell. The
  // layer offsets are 4 and 5. These globals are shared by every tile, which is why TearDown
  // resets them for later suites.
  void SetUp() override {
    layout_chip_width = 48;
    layout_chip_height = 64;
    chip_offset_x = 4;
    chip_offset_y = 5;
  }
  void TearDown() override { ResetChipGeometry(); }

  QEL::QS_TEXTURE _sheet{0, QEL::QS_POINT(432, 384)};  // 9 x 6 cells of 48 x 64
  QC_SPRITE _face{&_sheet};
  QC_SPRITE _body{&_sheet};
  QC_SPRITE _otherBody{&_sheet};
};

// Type 10 picks column 1, row 1 of the 9 x 6 sheet, so the face quad runs from u 1/9 to 2/9 and
// starts at v 1/6. Drawing also records the body sprite on the tile. It leaves that sprite with
// normal blending, white colour and its old position.
TEST_F(ChipDrawTest, SelectsTheFaceFrameAndRestoresTheBody) {
  MAHJONG_CHIP chip(&_face, QS_VECTOR2(100, 100), 1, false, false);
  chip.SetType(10);  // column 1, row 1
  chip.fRender(&_body, true, nullptr);
  EXPECT_EQ(chip._pBodySprite, &_body);
  EXPECT_FLOAT_EQ(_face._pQuad[0].u, 1.0f / 9.0f);
  EXPECT_FLOAT_EQ(_face._pQuad[0].v, 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(_face._pQuad[2].u, 2.0f / 9.0f);
  EXPECT_EQ(_body._dsDrawSet._bAdditive, 0) << "the highlight pass switches back to normal blending";
  EXPECT_EQ(_body.fGetColor(0)._ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(_body.fGetPos().x, 0.0f) << "drawing at a place keeps the sprite where it was";

  // Type -1 has no face, so texel coordinates set by hand must survive the next render. A second
  // body passed in does not replace the one already remembered.
  chip.SetType(-1);
  _face.fSetTexelCoord(0.5f, 0.5f, 0.75f, 0.75f);
  chip.fRender(&_otherBody, false, &_otherBody);
  EXPECT_EQ(chip._pBodySprite, &_body) << "the first body is remembered";
  EXPECT_FLOAT_EQ(_face._pQuad[0].u, 0.5f) << "a tile without a face selects no frame";
}

// A colour set through one tile shows on every tile that uses the same face sprite. A tile built
// without a face sprite ignores the set and reads 0.
TEST_F(ChipDrawTest, SharedFaceColourAndKilledTileFollowsItsFlight) {
  MAHJONG_CHIP a(&_face, QS_VECTOR2(100, 100), 2, false, false);
  MAHJONG_CHIP b(&_face, QS_VECTOR2(200, 100), 0, false, false);
  a.SetSpriteColor(static_cast<int>(0x80FF0000u));
  EXPECT_EQ(static_cast<uint32_t>(b.GetSpriteColor()), 0x80FF0000u) << "the face sprite is shared";
  MAHJONG_CHIP bare(nullptr, QS_VECTOR2(0, 0), 0, false, false);
  bare.SetSpriteColor(5);
  EXPECT_EQ(bare.GetSpriteColor(), 0);

  a.fRender(&_body, false, nullptr);
  // Removal puts the face and then the body remembered by the last render on the trail, in that
  // order.
  a.StartKillTile();
  ASSERT_EQ(a._trail._vSprites.size(), 2u);
  EXPECT_EQ(a._trail._vSprites[0], &_face);
  EXPECT_EQ(a._trail._vSprites[1], &_body);
  // The tile is on level 2, so after moving to (300, 50) its face sits three layers up: x = 300 +
  // 3 * 4 = 312 and y = 50 - 3 * 5 = 35.
  a.SetPos(300.0f, 50.0f);
  a.Update(0.01f);
  EXPECT_EQ(_face.fGetPos().x, 300.0f + 3 * 4) << "face position: one layer above the tile's";
  EXPECT_EQ(_face.fGetPos().y, 50.0f - 3 * 5);
}

// The highlight moves linearly toward its target: 200 over 0.5 s gives 100 after 0.25 s, and it
// holds 200 once the time has passed.
TEST_F(ChipDrawTest, HighlightFadesWithTheRobot) {
  MAHJONG_CHIP chip(&_face, QS_VECTOR2(100, 100), 0, false, false);
  chip.StartHighLightRobot(200, 0.5f);
  chip.Update(0.25f);
  EXPECT_EQ(chip._iHighlight, 100);
  chip.Update(0.25f);
  chip.Update(0.25f);
  EXPECT_EQ(chip._iHighlight, 200);
}

// With the offsets from SetUp, a level 2 tile at (100, 200) has its body centre at (108, 190), so
// the body's top-left corner is (84, 158) and one pixel further left misses. The position is read
// from whichever QC_INPUT exists at the time, so before one is built nothing is hit.
TEST_F(ChipDrawTest, MouseHitTestUsesTheInputPosition) {
  MAHJONG_CHIP chip(&_face, QS_VECTOR2(100, 200), 2, false, false);
  EXPECT_FALSE(chip.IsMouseOnChip()) << "no input service yet";
  QEL::QC_INPUT input;
  input._tMouse._ptPos = QEL::QS_POINT(84, 158);  // top-left corner of the body
  EXPECT_TRUE(chip.IsMouseOnChip());
  input._tMouse._ptPos = QEL::QS_POINT(83, 158);
  EXPECT_FALSE(chip.IsMouseOnChip());
}

// A length of 4 caps the trail at 3 points. The expected sizes grow by one every second step, hold
// at 3, then drop by one every second step until none remain.
TEST_F(ChipDrawTest, TrailGrowsToLengthLessOneThenShrinks) {
  MOTION_TRAIL trail;
  trail.Start(1.0f, 0.1f, 4);
  trail.Update(0.125f);
  EXPECT_TRUE(trail.fGetPoints().empty()) << "no sprites, nothing recorded";
  trail._vSprites.push_back(&_face);
  trail._vSprites.push_back(&_body);

  // Every second step of 0.125 s records (the first one of a period only counts time).
  std::vector<size_t> sizes;
  for (int step = 0; step < 20; ++step) {
    _face.fSetPos(QS_VECTOR2(static_cast<float>(step), 0.0f));
    trail.Update(0.125f);
    sizes.push_back(trail.fGetPoints().size());
  }
  const std::vector<size_t> expected = {0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 1, 0};
  EXPECT_EQ(sizes, expected);

  // Start clears the earlier points. Only steps 1 and 3 record, catching x = 10 and x = 30, while
  // steps 0 and 2 only count time.
  trail.Start(1.0f, 0.1f, 10);
  trail._vSprites.push_back(&_face);
  for (int step = 0; step < 4; ++step) {
    _face.fSetPos(QS_VECTOR2(static_cast<float>(step * 10), 0.0f));
    trail.Update(0.125f);
  }
  ASSERT_EQ(trail.fGetPoints().size(), 2u);
  EXPECT_EQ(trail.fGetPoints().front().x, 30.0f) << "newest first";
  EXPECT_EQ(trail.fGetPoints().back().x, 10.0f);

  // Render draws through the shared face sprite. Afterwards the sprite is back to white colour,
  // normal blending, the position set here and unit scale.
  _face.fSetPos(QS_VECTOR2(7.0f, 8.0f));
  trail.Render();
  EXPECT_EQ(_face.fGetColor(0)._ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(_face._dsDrawSet._bAdditive, 0);
  EXPECT_EQ(_face.fGetPos().x, 7.0f) << "drawing the trail leaves the sprite in place";
  EXPECT_EQ(_face.fGetTransform()->_vScale.x, 1.0f);
}

}  // namespace
