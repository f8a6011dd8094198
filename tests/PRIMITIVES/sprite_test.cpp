// Sprites and meshes: the quad, frames, sizes, anchors, tiling, colours, blend switches, transform
// ownership, temporary placement and drawing through parent transforms (pixels read back).
#include <gtest/gtest.h>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "tests/render/render_fixture.h"

using namespace QEL;

namespace {

// Colours are 0xAARRGGBB. kBlack is the clear colour each draw test starts from, and kWhite is the
// texel every pixel of the draw texture carries.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// These textures have a handle of 0 and a size only. The tests of this fixture read the sprite's
// fields and never draw, so no renderer is set up.
class SpriteTest : public ::testing::Test {
 protected:
  QS_TEXTURE texture64x32{0, QS_POINT(64, 32)};
  // Odd sizes show how halves are rounded: 33 / 2 gives 16 and 17 / 2 gives 8.
  QS_TEXTURE texture33x17{0, QS_POINT(33, 17)};
};

TEST_F(SpriteTest, ASpriteIsTheTexturesQuadCentredOnItsPosition) {
  QC_SPRITE sprite(&texture64x32);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64.0f);
  EXPECT_FLOAT_EQ(sprite.fGetHeight(), 32.0f);
  EXPECT_EQ(sprite._iFrameWidth, 64);
  EXPECT_EQ(sprite._iFrameHeight, 32);
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.x, 32.0f);
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.y, 16.0f);
  EXPECT_TRUE(sprite._bOwnTransform);
  // Each row is x, y, u, v of one corner, in the order top-left, top-right, bottom-right,
  // bottom-left.
  const float expected[4][4] = {{0, 0, 0, 0}, {64, 0, 1, 0}, {64, 32, 1, 1}, {0, 32, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(sprite._pQuad[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(sprite._pQuad[i].y, expected[i][1]);
    EXPECT_FLOAT_EQ(sprite._pQuad[i].u, expected[i][2]);
    EXPECT_FLOAT_EQ(sprite._pQuad[i].v, expected[i][3]);
    EXPECT_EQ(sprite.fGetColor(i)._ulColor, kWhite);
  }
  EXPECT_EQ(sprite.fGetAmount(), 4);
  // Six indices draw the four corners as two triangles of a triangle list that share a diagonal.
  EXPECT_EQ(sprite.fGetIndexAmount(), 6);
  const QS_DRAWSET& set = sprite._dsDrawSet;
  EXPECT_EQ(set._bAlphaBlend, 1);
  EXPECT_EQ(set._uiPrimitive, QETEC::PRIMITIVE_TRIANGLELIST);
  EXPECT_EQ(set._uiFilter, QETEC::FILTER_ANISOTROPIC);
  EXPECT_EQ(set._bTextured, 1);
  EXPECT_EQ(set._iAddressMode, 0);
  // The four flags are summed so that one assertion checks that each of them is zero.
  EXPECT_EQ(set._bAdditive + set._bOpaque + set._bDepthTest + set._bScene2D, 0);
}

TEST_F(SpriteTest, AnchorsPlaceTheHotSpotOnTheExtentOrTheFrame) {
  QC_SPRITE sprite(&texture33x17);
  sprite.fSetSize(100, 20);
  struct Case {
    int anchor;
    float x;
    float y;
  };
  // Anchors 0 to 8 run row by row. The column is anchor % 3 and the row is anchor / 3, and each
  // picks 0, half or all of the 100 x 20 extent, plus the offset (1, 2). For example, anchor 5
  // gives 100 + 1 = 101 and 10 + 2 = 12.
  const Case extent[] = {{0, 1, 2},  {1, 51, 2},  {2, 101, 2},  {3, 1, 12}, {4, 51, 12},
                         {5, 101, 12}, {6, 1, 22}, {7, 51, 22}, {8, 101, 22}};
  for (const Case& c : extent) {
    sprite.fCalculateHotSpot(c.anchor, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.x, c.x) << c.anchor;
    EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.y, c.y) << c.anchor;
  }
  // Measured with the 33 x 17 frame, halves rounded down.
  sprite.fCalculateHotSpotE(4, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.x, 16.0f);
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.y, 8.0f);
  sprite.fCalculateHotSpotE(8, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.x, 33.0f);
  // Anchors outside 0..8 change nothing, so x stays at 33, where anchor 8 put it.
  for (int anchor : {9, -1, 100}) {
    sprite.fCalculateHotSpot(anchor, 5.0f, 5.0f);
    sprite.fCalculateHotSpotE(anchor, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.x, 33.0f) << anchor;
  }
}

TEST_F(SpriteTest, FramesTilingAndSizeSetTheTexelsAndTheExtent) {
  QC_SPRITE sprite(&texture64x32);
  // With four columns and two rows, frame 5 is column 5 % 4 = 1 and row 5 / 4 = 1. So u spans 0.25
  // to 0.5 and v spans 0.5 to 1.
  sprite.fSetFrame(4, 2, 5);
  EXPECT_FLOAT_EQ(sprite._pQuad[0].u, 0.25f);
  EXPECT_FLOAT_EQ(sprite._pQuad[0].v, 0.5f);
  EXPECT_FLOAT_EQ(sprite._pQuad[2].u, 0.5f);
  EXPECT_FLOAT_EQ(sprite._pQuad[2].v, 1.0f);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64.0f);  // the frame does not resize the quad
  sprite.fSetFrame(0, 2, 1);                     // no grid: nothing changes
  EXPECT_FLOAT_EQ(sprite._pQuad[0].u, 0.25f);

  // The size sets the drawn extent only; the frame width stays at the texture's 64.
  sprite.fSetSize(40, 48);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 40.0f);
  EXPECT_FLOAT_EQ(sprite.fGetHeight(), 48.0f);
  EXPECT_EQ(sprite._iFrameWidth, 64);
  // Tiling divides the extent by the texture size: 40 / 64 = 0.625 across and 48 / 32 = 1.5 down,
  // so v goes past 1.
  sprite.fTile();
  EXPECT_FLOAT_EQ(sprite._pQuad[0].u, 0.0f);
  EXPECT_FLOAT_EQ(sprite._pQuad[2].u, 40.0f / 64.0f);
  EXPECT_FLOAT_EQ(sprite._pQuad[2].v, 48.0f / 32.0f);

  // A new texture rebuilds the quad for its size; hot spot and options stay.
  sprite.fSetBlendMultiply();
  sprite.fTexInit(&texture33x17);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 33.0f);
  EXPECT_FLOAT_EQ(sprite._pQuad[2].u, 1.0f);
  // The hot spot is still the 64 x 32 centre, not recomputed for 33 x 17.
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vHot.x, 32.0f);
  // fSetBlendMultiply and fSetBlendNormal switch the same _bAdditive flag on and off.
  EXPECT_EQ(sprite._dsDrawSet._bAdditive, 1);
  sprite.fSetBlendNormal();
  EXPECT_EQ(sprite._dsDrawSet._bAdditive, 0);
  sprite.fSetFilter(QETEC::FILTER_LINEAR);
  EXPECT_EQ(sprite._dsDrawSet._uiFilter, QETEC::FILTER_LINEAR);

  // Without a texture, tiling is harmless and the extent is 0.
  QC_SPRITE empty(static_cast<QS_TEXTURE*>(nullptr));
  empty.fTile();
  EXPECT_FLOAT_EQ(empty.fGetWidth(), 0.0f);
}

TEST_F(SpriteTest, ColoursScalesAndTransformsFollowTheirRules) {
  QC_SPRITE sprite(&texture64x32);
  sprite.fSetColor(0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.fGetColor(i)._ulColor, 0xFF000001u + static_cast<uint32_t>(i));
  // A corner index past 3 reads as 0 rather than as a colour.
  EXPECT_EQ(sprite.fGetColor(4)._ulColor, 0u);
  sprite.fMakeTransparent();
  // Every corner becomes transparent white, whatever colours were set before.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.fGetColor(i)._ulColor, 0x00FFFFFFu);
  sprite.fSetScale(2.0f, 0.0f, 1.0f);
  // A y scale of 0 takes the x value, so both axes scale by 2.
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->_vScale.y, 2.0f);

  QS_TRANSFORM3 shared;
  {
    // A sprite given a transform does not own it and does not move its hot spot.
    QC_SPRITE borrower(&texture64x32, &shared);
    EXPECT_FALSE(borrower._bOwnTransform);
    EXPECT_EQ(borrower.fGetTransform(), &shared);
    EXPECT_FLOAT_EQ(shared._vHot.x, 0.0f);  // a given transform keeps its hot spot
    borrower.fSetTransform(nullptr);
    // A null transform is ignored, and the borrowed one stays.
    EXPECT_EQ(borrower.fGetTransform(), &shared);
  }
  sprite.fSetTransform(&shared);
  EXPECT_EQ(sprite.fGetTransform(), &shared);
  shared.fSetPos(7.0f, 8.0f, 9.0f);
  EXPECT_FLOAT_EQ(sprite.fGetPos().x, 7.0f);
  // The sprite built its own transform; after fSetTransform it reads and writes the shared one.
  EXPECT_FLOAT_EQ(shared._vPos.z, 9.0f);  // the borrower is gone, the transform lives on
}

// This fixture uses a real renderer and a 10 x 10 white texture. The tests begin a scene but never
// end it, so TearDown ends any open frame before it releases the texture.
class SpriteDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render = QT::fRenderer();
    ASSERT_NE(render, nullptr);
    render->fSetClearColor(kBlack);
    white = QT::fMakeTexture(render, 10, 10, [](int, int) { return kWhite; });
  }
  void TearDown() override {
    if (render->_iSceneState == QC_RENDER::SCENE_FRAME) render->fEndScene();
    render->fTextureRelease(white);
  }
  // Lit columns of a row and lit rows of a column.
  static void span(const QT::QS_PICTURE& p, bool rows, int fixed, int& first, int& last) {
    // Both stay at -1 when nothing on the line is lit.
    first = last = -1;
    const int length = rows ? p._iHeight : p._iWidth;
    for (int i = 0; i < length; ++i) {
      const uint32_t pixel = rows ? p.fArgb(fixed, i) : p.fArgb(i, fixed);
      // The alpha byte is masked off, so any pixel that is not black counts as lit.
      if ((pixel & 0xFFFFFF) != 0) {
        if (first < 0) first = i;
        last = i;
      }
    }
  }
  QC_RENDER* render = nullptr;
  QS_TEXTURE* white = nullptr;
};

TEST_F(SpriteDrawTest, ATemporaryPlacementDrawsElsewhereAndRestoresXYButNotZ) {
  QC_SPRITE sprite(white);
  sprite.fSetPos(5.0f, 5.0f, 3.0f);
  sprite.fSetRotation(0.25f);
  ASSERT_EQ(render->fBeginScene(), 1);
  sprite.fRender(100.0f, 200.0f, 0.0f, 2.0f, 0.0f);
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  int first, last;
  span(picture, false, 200, first, last);
  EXPECT_EQ(first, 90);  // 10 x 10 scaled by 2 about its centre
  EXPECT_EQ(last, 109);
  // After the temporary draw, x, y, rotation and scale are back as set, but z reads 0 rather than
  // 3: the temporary z stays.
  const QS_TRANSFORM3* t = sprite.fGetTransform();
  EXPECT_FLOAT_EQ(t->_vPos.x, 5.0f);
  EXPECT_FLOAT_EQ(t->_vPos.y, 5.0f);
  EXPECT_FLOAT_EQ(t->_vPos.z, 0.0f);
  EXPECT_FLOAT_EQ(t->_vRotation.z, 0.25f);
  EXPECT_FLOAT_EQ(t->_vScale.x, 1.0f);
  EXPECT_FLOAT_EQ(t->_vScale.z, 1.0f);
}

TEST_F(SpriteDrawTest, DrawingInAbsolutePositionFollowsTheParents) {
  QS_TRANSFORM3 parent;
  parent.fSetPos(300.0f, 100.0f, 0.0f);
  parent.fSetScale(2.0f, 2.0f, 1.0f);
  QS_TRANSFORM3 child;
  child.fSetPos(10.0f, 0.0f, 0.0f);
  child.fSetParent(&parent);
  QC_SPRITE sprite(white, &child);
  sprite.fCalculateHotSpot(QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
  ASSERT_EQ(render->fBeginScene(), 1);
  // This draw goes through the parent chain. x is 300 + 2 x 10 = 320, and the doubled 10-pixel
  // quad covers columns 320..339 and rows 100..119, which are checked on row 105 and column 325.
  sprite.fRenderInAbsolutePos(false, false, false);
  sprite.fRender();  // own transform only: at (10, 0), unscaled
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  int first, last;
  span(picture, false, 105, first, last);
  EXPECT_EQ(first, 320);
  EXPECT_EQ(last, 339);
  span(picture, true, 325, first, last);
  EXPECT_EQ(first, 100);
  EXPECT_EQ(last, 119);
  span(picture, false, 5, first, last);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(last, 19);
  // Transforms are applied while copying: both placements went out in one submission.
  EXPECT_EQ(render->_iFlushes, 1);
  // There are two draw calls, one for each placement.
  EXPECT_EQ(render->_iDrawCalls, 2);
}

TEST_F(SpriteDrawTest, AMultiplySpriteAddsItsLightAndCornerColoursBlend) {
  QC_SPRITE base(white);
  base.fSetSize(100, 100);
  base.fCalculateHotSpot(QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
  base.fSetColor(QS_COLOR(0xFF606060u));
  QC_SPRITE light(white);
  light.fSetSize(40, 40);
  light.fCalculateHotSpot(QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
  light.fSetPos(10.0f, 10.0f, 0.0f);
  light.fSetColor(QS_COLOR(0xFF404040u));
  light.fSetBlendMultiply();
  QC_SPRITE gradient(white);
  gradient.fSetSize(100, 100);
  gradient.fCalculateHotSpot(QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
  gradient.fSetPos(200.0f, 0.0f, 0.0f);
  gradient.fSetColor(0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu);
  ASSERT_EQ(render->fBeginScene(), 1);
  base.fRender();
  light.fRender();
  gradient.fRender();
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  // Inside the light, the multiply sprite adds: 0x60 + 0x40 = 0xA0. At (70, 70), outside the
  // light's 10..50 square, only the base's 0x60 is left.
  EXPECT_NEAR(picture.fRed(20, 20), 0xA0, 1);
  EXPECT_NEAR(picture.fRed(70, 70), 0x60, 1);
  // The top corners are red and the bottom corners blue, so colour is interpolated down the quad
  // and is about half of each at row 50.
  EXPECT_GT(picture.fRed(250, 5), 240);
  EXPECT_GT(picture.fBlue(250, 95), 240);
  EXPECT_NEAR(picture.fRed(250, 50), 127, 4);
  EXPECT_NEAR(picture.fBlue(250, 50), 127, 4);
}

}  // namespace
