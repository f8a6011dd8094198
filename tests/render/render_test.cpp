// The renderer checked through its statistics and through pixels read back from a real (headless)
// OpenGL context: batching and its capacities, draw-set state rules, the local matrix, blending,
// perspective, textures, render targets, display-mode stretch and frame codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/QC_GL_CONTEXT.h"
#include "framework/render/QC_GL_DEVICE.h"
#include "tests/render/render_fixture.h"

using namespace QEL;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

QS_DRAWSET spriteSet(int filter = QETEC::FILTER_ANISOTROPIC) {
  QS_DRAWSET set;
  set._bAlphaBlend = 1;
  set._uiPrimitive = QETEC::PRIMITIVE_TRIANGLELIST;
  set._uiFilter = static_cast<uint8_t>(filter);
  set._bTextured = 1;
  return set;
}

QS_DRAWSET colourSet() {
  QS_DRAWSET set;
  set._bAlphaBlend = 1;
  set._uiPrimitive = QETEC::PRIMITIVE_TRIANGLELIST;
  return set;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render = QT::fRenderer();
    ASSERT_NE(render, nullptr);
    render->fSetClearColor(kBlack);
    white = QT::fMakeTexture(render, 4, 4, [](int, int) { return kWhite; });
  }
  void TearDown() override {
    if (render->_iSceneState == QC_RENDER::SCENE_FRAME) render->fEndScene();
    if (render->_iSceneState == QC_RENDER::SCENE_TARGET) render->fEndTarget();
    render->fTextureRelease(white);
    PLATFORM::QC_GL_CONTEXT::fSetStatusSource(nullptr);
  }
  // A quad at (x, y) of w x h at depth z.
  void quad(float x, float y, float w, float h, uint32_t colour, QS_TEXTURE* texture, const QS_DRAWSET& set,
            float z = 0.0f) {
    QS_VERTEX3 v[4];
    v[0].fSetPos(x, y, z);
    v[1].fSetPos(x + w, y, z);
    v[2].fSetPos(x + w, y + h, z);
    v[3].fSetPos(x, y + h, z);
    v[0].fSetTexels(0, 0);
    v[1].fSetTexels(1, 0);
    v[2].fSetTexels(1, 1);
    v[3].fSetTexels(0, 1);
    for (QS_VERTEX3& vertex : v) vertex.color = colour;
    render->fDraw(v, texture, &set, 4, kQuadIndices, 6);
  }
  // The leftmost and rightmost lit columns of a row.
  static void litSpan(const QT::QS_PICTURE& picture, int row, int& first, int& last) {
    first = last = -1;
    for (int x = 0; x < picture._iWidth; ++x) {
      if ((picture.fArgb(x, row) & 0x00FFFFFFu) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
  }

  QC_RENDER* render = nullptr;
  QS_TEXTURE* white = nullptr;
};

TEST_F(RenderTest, TwoSpritesWithOneTextureAreOneSubmissionAndALineBetweenMakesThree) {
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(10, 10, 20, 20, kRed, white, spriteSet());
  quad(40, 10, 20, 20, kGreen, white, spriteSet());
  render->Render();
  EXPECT_EQ(render->_iFlushes, 1);
  EXPECT_EQ(render->_iSubmittedIndices, 12);
  EXPECT_EQ(render->_iSubmittedVertices, 8);
  EXPECT_EQ(render->_iDrawCalls, 2);
  const QT::QS_PICTURE two = QT::fReadScreen(render);
  EXPECT_EQ(two.fArgb(20, 20), kRed);
  EXPECT_EQ(two.fArgb(50, 20), kGreen);
  render->fEndScene();

  ASSERT_EQ(render->fBeginScene(), 1);
  EXPECT_EQ(render->_iFlushes, 0);
  quad(10, 10, 20, 20, kRed, white, spriteSet());
  render->fRenderLine(0, 40, 100, 40, kBlue);
  quad(40, 10, 20, 20, kGreen, white, spriteSet());
  const QT::QS_PICTURE three = QT::fReadScreen(render);
  EXPECT_EQ(render->_iFlushes, 3);
  EXPECT_EQ(render->_iSubmittedIndices, 6 + 2 + 6);
  EXPECT_EQ(three.fArgb(50, 40), kBlue);
  EXPECT_EQ(three.fArgb(50, 39), kBlack);
  EXPECT_EQ(three.fArgb(50, 41), kBlack);
  EXPECT_EQ(three.fArgb(50, 20), kGreen);
  EXPECT_EQ(render->fEndScene(), 0);
}

TEST_F(RenderTest, ADrawThatWouldPassTheVertexCapacitySubmitsTheBatchFirst) {
  struct Case {
    int quads;
    int flushes;
  };
  const int quadsPerBatch = QC_RENDER::MAX_VERTICES / 4;
  for (const Case& c : {Case{quadsPerBatch, 1}, Case{quadsPerBatch + 1, 2}, Case{2 * quadsPerBatch + 1, 3}}) {
    ASSERT_EQ(render->fBeginScene(), 1);
    for (int i = 0; i < c.quads; ++i) quad(static_cast<float>(i % 100), 0, 1, 1, kRed, white, spriteSet());
    EXPECT_LE(render->_iBatchVertices, QC_RENDER::MAX_VERTICES);
    render->fEndScene();
    EXPECT_EQ(render->_iFlushes, c.flushes) << c.quads << " quads";
    EXPECT_EQ(render->_iSubmittedVertices, 4 * c.quads);
  }
}

TEST_F(RenderTest, MeshesThatCannotFitOrNameMissingVerticesAreDropped) {
  ASSERT_EQ(render->fBeginScene(), 1);
  std::vector<QS_VERTEX3> tooMany(QC_RENDER::MAX_VERTICES + 1);
  const QS_DRAWSET set = colourSet();
  render->fDraw(tooMany.data(), nullptr, &set, static_cast<int>(tooMany.size()), nullptr, 0);
  QS_VERTEX3 three[3];
  const uint16_t badIndices[3] = {0, 1, 7};
  render->fDraw(three, nullptr, &set, 3, badIndices, 3);
  render->fDraw(three, nullptr, nullptr, 3, nullptr, 0);
  EXPECT_EQ(render->_iBatchVertices, 0);
  EXPECT_EQ(render->_iDrawCalls, 2);  // the null draw set counts nothing
}

// Filters 0 and 1 both sample points: moving between them writes no sampler state, moving to or
// from 2 and 3 does. Seen in the pixels of a 2-texel black|white texture stretched over 200 pixels.
TEST_F(RenderTest, FilterStateFollowsTheDrawSetRules) {
  QS_TEXTURE* halves = QT::fMakeTexture(render, 2, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
  struct Case {
    int before;
    int after;
    bool samplerWritten;
    bool smooth;
  };
  const Case cases[] = {
      {0, 1, false, false}, {1, 0, false, false}, {0, 3, true, true},  {3, 1, true, false},
      {3, 0, true, false},  {1, 2, true, true},   {2, 3, true, true},  {3, 3, false, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(render->fBeginScene(), 1);
    quad(0, 300, 200, 10, kWhite, halves, spriteSet(c.before));
    const int writesBefore = render->_iFilterChanges;
    quad(0, 100, 200, 10, kWhite, halves, spriteSet(c.after));
    const QT::QS_PICTURE picture = QT::fReadScreen(render);
    render->fEndScene();
    EXPECT_EQ(render->_iFilterChanges - writesBefore, c.samplerWritten ? 1 : 0) << c.before << " -> " << c.after;
    // Between the two texel centres a linear filter blends; point sampling does not.
    const int middle = picture.fRed(90, 105);
    EXPECT_EQ(middle > 0 && middle < 255, c.smooth) << c.before << " -> " << c.after << ": " << middle;
  }
  render->fTextureRelease(halves);
}

// Software rasterisers sample the anisotropic filter linearly (it costs them several times the
// frame); every other renderer keeps the device's anisotropy.
TEST(GlDeviceTest, SoftwareRasterisersAreToldByTheirRendererName) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"GDI Generic Software Rasterizer", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QEL::QC_GL_DEVICE::sIsSoftwareRasteriser(c.first), c.second) << (c.first ? c.first : "null");
  }
}

// Draw sets name their primitive kind and address mode from QETEC. A batch of an unknown kind is
// refused (nothing drawn, counted); an unknown address mode samples clamped and is counted.
TEST_F(RenderTest, UnknownPrimitiveKindsAreRefusedAndUnknownAddressModesSampleClamped) {
  // Black left half, white right half; the quad spans u = 0..2, so u beyond 1 shows the address mode.
  QS_TEXTURE* halves = QT::fMakeTexture(render, 2, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
  struct Case {
    int primitive;
    int addressMode;
    bool drawn;
    bool knownAddress;
    uint32_t beyondU1;  // the colour at u = 1.25 when drawn
  };
  const Case cases[] = {
      {QETEC::PRIMITIVE_TRIANGLELIST, QETEC::ADDRESS_CLAMP, true, true, kWhite},
      {QETEC::PRIMITIVE_TRIANGLELIST, QETEC::ADDRESS_WRAP_U, true, true, kBlack},
      {QETEC::PRIMITIVE_TRIANGLELIST, QETEC::ADDRESS_WRAP, true, true, kBlack},
      {QETEC::PRIMITIVE_TRIANGLELIST, QETEC::ADDRESS_WRAP + 1, true, false, kWhite},
      {QETEC::PRIMITIVE_TRIANGLELIST, -1, true, false, kWhite},
      {QETEC::PRIMITIVE_POINTSPRITE + 1, QETEC::ADDRESS_CLAMP, false, true, kBlack},
      {QETEC::PRIMITIVE_POINTSPRITE + 2, QETEC::ADDRESS_CLAMP, false, true, kBlack},
      {7, QETEC::ADDRESS_CLAMP, false, true, kBlack},
  };
  for (const Case& c : cases) {
    QS_DRAWSET set = spriteSet(QETEC::FILTER_POINT);
    set._uiPrimitive = static_cast<uint8_t>(c.primitive);
    set._iAddressMode = c.addressMode;
    QS_VERTEX3 v[4];
    v[0].fSetPos(0, 100, 0);
    v[1].fSetPos(200, 100, 0);
    v[2].fSetPos(200, 110, 0);
    v[3].fSetPos(0, 110, 0);
    v[0].fSetTexels(0, 0);
    v[1].fSetTexels(2, 0);
    v[2].fSetTexels(2, 1);
    v[3].fSetTexels(0, 1);
    for (QS_VERTEX3& vertex : v) vertex.color = kWhite;
    const int refusedBefore = render->_iRefusedDraws;
    const int unknownBefore = render->_iUnknownAddressModes;
    ASSERT_EQ(render->fBeginScene(), 1);
    render->fDraw(v, halves, &set, 4, kQuadIndices, 6);
    const QT::QS_PICTURE picture = QT::fReadScreen(render);
    render->fEndScene();
    const std::string label = std::to_string(c.primitive) + " / " + std::to_string(c.addressMode);
    EXPECT_EQ(render->_iRefusedDraws - refusedBefore, c.drawn ? 0 : 1) << label;
    EXPECT_EQ(render->_iUnknownAddressModes - unknownBefore, c.knownAddress ? 0 : 1) << label;
    EXPECT_EQ(picture.fArgb(75, 105), c.drawn ? kWhite : kBlack) << label;
    EXPECT_EQ(picture.fArgb(125, 105), c.beyondU1) << label;
  }
  render->fTextureRelease(halves);
}

TEST_F(RenderTest, OptionChangesAreCountedOnlyWhenTheDrawSetDiffers) {
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(0, 0, 10, 10, kRed, white, spriteSet());
  quad(10, 0, 10, 10, kRed, white, spriteSet());
  const int afterSprites = render->_iStateChanges;
  QS_DRAWSET additive = spriteSet();
  additive._bAdditive = 1;
  quad(20, 0, 10, 10, kRed, white, additive);
  EXPECT_EQ(render->_iStateChanges, afterSprites + 1);
  QS_DRAWSET reserved = additive;
  reserved._bReserved1 = 1;  // compared like any field
  quad(30, 0, 10, 10, kRed, white, reserved);
  EXPECT_EQ(render->_iStateChanges, afterSprites + 2);
  EXPECT_EQ(render->_iFlushes, 2);
}

TEST_F(RenderTest, AfterALineTheLocalMatrixIsTheIdentity) {
  ASSERT_EQ(render->fBeginScene(), 1);
  QS_TRANSFORM3 moved;
  moved.fSetPos(300.0f, 0.0f, 0.0f);
  render->fSetLocalTransform(&moved);
  quad(0, 0, 20, 20, kRed, white, spriteSet());
  render->fRenderLine(0, 600, 10, 600, kBlue);
  quad(0, 100, 20, 20, kGreen, white, spriteSet());
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  EXPECT_EQ(picture.fArgb(310, 10), kRed);
  EXPECT_EQ(picture.fArgb(10, 110), kGreen);
  EXPECT_EQ(picture.fArgb(310, 110), kBlack);
  for (int i = 0; i < QS_MATRIX4::kSize; ++i) EXPECT_EQ(render->_mLocal._fData[i], i % 5 == 0 ? 1.0f : 0.0f);
}

TEST_F(RenderTest, AnAdditiveSpriteBrightensWhatIsUnderIt) {
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(0, 0, 200, 100, 0xFF808080u, nullptr, colourSet());
  QS_DRAWSET additive = spriteSet();
  additive._bAdditive = 1;
  quad(10, 10, 50, 50, 0xFF404040u, white, additive);
  quad(110, 10, 50, 50, 0xFF404040u, white, spriteSet());
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  EXPECT_NEAR(picture.fRed(30, 30), 0x80 + 0x40, 1);
  EXPECT_NEAR(picture.fRed(130, 30), 0x40, 1);
  EXPECT_NEAR(picture.fRed(100, 80), 0x80, 1);
}

TEST_F(RenderTest, AnObjectInFrontOfTheScreenIsDrawnLargerAboutTheCentre) {
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(462, 334, 100, 100, kWhite, nullptr, colourSet(), 0.0f);
  QT::QS_PICTURE flat = QT::fReadScreen(render);
  render->fEndScene();
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(462, 334, 100, 100, kWhite, nullptr, colourSet(), 200.0f);
  QT::QS_PICTURE near = QT::fReadScreen(render);
  int flatFirst, flatLast, nearFirst, nearLast;
  litSpan(flat, 384, flatFirst, flatLast);
  litSpan(near, 384, nearFirst, nearLast);
  EXPECT_EQ(flatFirst, 462);
  EXPECT_EQ(flatLast, 561);
  // d = 384 / tan(pi/8) = 927.05: the quad is d / (d - 200) = 1.275 times as large.
  EXPECT_NEAR(nearLast - nearFirst + 1, 127.5, 2.0);
  EXPECT_NEAR((nearFirst + nearLast) / 2.0, 511.5, 1.0);
}

TEST_F(RenderTest, MissingImagesGiveTheSharedDefaultTexture) {
  QS_TEXTURE* missing = render->fTextureLoad("no/such/picture.png");
  ASSERT_EQ(missing, render->_pDefaultTexture);
  EXPECT_EQ(missing->fGetWidth(), QC_RENDER::DEFAULT_TEXTURE_SIZE);
  EXPECT_EQ(missing->fGetHeight(), QC_RENDER::DEFAULT_TEXTURE_SIZE);
  const char garbage[] = "not a picture at all";
  EXPECT_EQ(render->fTextureLoadMemory(reinterpret_cast<unsigned long>(garbage), sizeof(garbage), "unnamed"),
            render->_pDefaultTexture);
  EXPECT_EQ(render->fTextureLoadMemory(0, 100, "unnamed"), render->_pDefaultTexture);
  EXPECT_EQ(render->fTextureRelease(render->_pDefaultTexture), -1);
  EXPECT_EQ(render->_mTextures.count(render->_pDefaultTexture->_hTexture), 1u);
  EXPECT_EQ(render->fTextureRelease(nullptr), -1);
  EXPECT_EQ(render->fTextureCreate(0, 5), nullptr);
  EXPECT_EQ(render->fTextureCreate(QC_RENDER::TEXTURE_SIDE_LIMIT + 1, 1), nullptr);
}

TEST_F(RenderTest, EveryDefaultTextureHandedOutIsNotedWithItsName) {
  const std::string good = QT::fScreensFolder() + "/fallback_good.png";
  QT::QS_PICTURE picture;
  picture._iWidth = 2;
  picture._iHeight = 2;
  picture._vRgba.assign(2 * 2 * 4, 200);
  ASSERT_TRUE(QT::fWritePng(good, picture));
  const std::string garbageFile = QT::fScreensFolder() + "/fallback_garbage.png";
  { std::ofstream(garbageFile) << "no picture"; }
  const char garbage[] = "not a picture at all";
  const unsigned char pixels[16] = {};
  struct Case {
    const char* what;
    std::function<QS_TEXTURE*()> load;
    std::string noted;  // the name the log keeps when it falls back
    bool fellBack;
  };
  const Case cases[] = {
      {"file present", [&] { return render->fTextureLoad(good.c_str()); }, "", false},
      {"file missing", [&] { return render->fTextureLoad("no/such/picture.png"); }, "no/such/picture.png", true},
      {"file unreadable", [&] { return render->fTextureLoad(garbageFile.c_str()); }, garbageFile, true},
      {"null file", [&] { return render->fTextureLoad(nullptr); }, "", true},
      {"bytes unreadable",
       [&] { return render->fTextureLoadMemory(reinterpret_cast<unsigned long>(garbage), sizeof(garbage), "g.png"); },
       "g.png", true},
      {"pixels present", [&] { return render->fTextureLoadPixels(pixels, 2, 2); }, "", false},
      {"pixels empty", [&] { return render->fTextureLoadPixels(pixels, 0, 2); }, "", true},
      {"empty texture made", [&] { return render->fTextureCreate(4, 4); }, "", false},
  };
  for (const Case& c : cases) {
    const QS_FALLBACK_LOG before = render->fTextureFallbacks();
    QS_TEXTURE* texture = c.load();
    const QS_FALLBACK_LOG& after = render->fTextureFallbacks();
    EXPECT_EQ(texture == render->_pDefaultTexture, c.fellBack) << c.what;
    EXPECT_EQ(after._iCount - before._iCount, c.fellBack ? 1 : 0) << c.what;
    if (c.fellBack) {
      EXPECT_EQ(after._sLastName, c.noted) << c.what;
    }
    if (!c.fellBack) render->fTextureRelease(texture);
  }
}

TEST_F(RenderTest, EncodedPicturesLoadAtTheirSizeWithAlphaAndReleaseByTheRules) {
  // A 3 x 2 PNG: red, green, blue over half-transparent white.
  const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128};
  std::vector<unsigned char> png;
  ASSERT_TRUE(stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
      },
      &png, 3, 2, 4, rgba, 3 * 4));
  QS_TEXTURE* texture =
      render->fTextureLoadMemory(reinterpret_cast<unsigned long>(png.data()), static_cast<int>(png.size()), "unnamed");
  ASSERT_NE(texture, render->_pDefaultTexture);
  EXPECT_EQ(static_cast<QS_POINT>(*texture).x, 3);
  EXPECT_EQ(static_cast<QS_POINT>(*texture).y, 2);
  EXPECT_EQ(render->_mTextures.at(static_cast<unsigned long>(*texture)), texture);

  ASSERT_EQ(render->fBeginScene(), 1);
  quad(0, 0, 30, 20, kWhite, texture, spriteSet(QETEC::FILTER_POINT));
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  EXPECT_EQ(picture.fArgb(5, 5), kRed);
  EXPECT_EQ(picture.fArgb(15, 5), kGreen);
  EXPECT_EQ(picture.fArgb(25, 5), kBlue);
  EXPECT_NEAR(picture.fRed(15, 15), 128, 1);  // half white over black
  render->fEndScene();

  QS_TEXTURE wrapper(texture->_hTexture, QS_POINT(3, 2));
  EXPECT_EQ(render->fTextureRelease(texture), 1);
  EXPECT_EQ(render->_mTextures.count(wrapper._hTexture), 0u);
  // A record the renderer never filed: -1, and it can no longer reach a reused native texture.
  EXPECT_EQ(render->fTextureRelease(&wrapper), -1);
  EXPECT_EQ(wrapper._hTexture, 0u);
}

// Loading a texture or making a target in the middle of drawing leaves the batch's texture and the
// drawing destination as they were.
TEST_F(RenderTest, MakingTexturesAndTargetsMidwayChangesNeitherTheBatchNorTheDestination) {
  QS_TEXTURE* red = QT::fMakeTexture(render, 2, 2, [](int, int) { return kRed; });
  QS_RENDER_TARGET* target = render->fTargetCreate(1024, 768);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(render->fBeginTarget(target), 1);
  const int flushes = render->_iFlushes;
  quad(0, 0, 10, 10, kWhite, red, spriteSet(QETEC::FILTER_POINT));
  QS_TEXTURE* green = QT::fMakeTexture(render, 2, 2, [](int, int) { return kGreen; });
  ASSERT_NE(render->fTargetCreate(32, 32), nullptr);
  quad(20, 0, 10, 10, kWhite, red, spriteSet(QETEC::FILTER_POINT));
  EXPECT_EQ(render->_iFlushes, flushes);
  render->fEndTarget();
  QT::QS_PICTURE shot;
  shot._iWidth = 1024;
  shot._iHeight = 768;
  ASSERT_TRUE(render->fReadTarget(target, shot._vRgba));
  EXPECT_EQ(shot.fArgb(5, 5), kRed);
  EXPECT_EQ(shot.fArgb(25, 5), kRed);
  render->fTextureRelease(red);
  render->fTextureRelease(green);
}

TEST_F(RenderTest, ATargetOfTheLogicalSizeReceivesWhatTheScreenShows) {
  auto scene = [this]() {
    quad(100, 50, 300, 200, kRed, white, spriteSet());
    QS_TRANSFORM3 turned;
    turned.fSetPos(700.0f, 500.0f, 0.0f);
    turned.fSetRotation(0.5f);
    turned.fSetHot(60.0f, 40.0f, 0.0f);
    render->fSetLocalTransform(&turned);
    quad(0, 0, 120, 80, kGreen, white, spriteSet());
    render->fRenderLine(10, 700, 1000, 700, kBlue);
  };
  ASSERT_EQ(render->fBeginScene(), 1);
  scene();
  const QT::QS_PICTURE screen = QT::fReadScreen(render);
  render->fEndScene();

  QS_RENDER_TARGET* target = render->fTargetCreate(1024, 768);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(render->fBeginTarget(target), 1);
  EXPECT_EQ(render->_iSceneState, QC_RENDER::SCENE_TARGET);
  EXPECT_EQ(render->fBeginScene(), -1);
  scene();
  EXPECT_EQ(render->fEndTarget(), 0);
  EXPECT_EQ(render->fEndTarget(), -1);
  QT::QS_PICTURE shot;
  shot._iWidth = 1024;
  shot._iHeight = 768;
  ASSERT_TRUE(render->fReadTarget(target, shot._vRgba));

  int differing = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      if ((screen.fArgb(x, y) & 0xFFFFFF) != (shot.fArgb(x, y) & 0xFFFFFF)) ++differing;
    }
  }
  // Only the rotated quad's edges may fall differently (the aspect ratios differ by 0.03 %).
  EXPECT_LT(differing, 200);
  EXPECT_EQ(shot.fArgb(250, 150), kRed);
  EXPECT_EQ(shot.fArgb(700, 500), kGreen);
  EXPECT_EQ(shot.fArgb(500, 700), kBlue);
  EXPECT_EQ(shot.fArgb(5, 5), 0u);  // cleared to transparent black

  // Shown as a sprite texture, the target is upright.
  QS_TEXTURE wrapped(target->_hTexture, QS_POINT(1024, 768));
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(0, 0, 1024, 768, kWhite, &wrapped, spriteSet(QETEC::FILTER_POINT));
  const QT::QS_PICTURE shown = QT::fReadScreen(render);
  EXPECT_EQ(shown.fArgb(250, 150), kRed);
  EXPECT_EQ(shown.fArgb(500, 700), kBlue);
  render->fEndScene();
  // The target owns its texture: releasing the wrapper leaves it drawable.
  EXPECT_EQ(render->fTextureRelease(&wrapped), -1);
  EXPECT_NE(target->_hTexture, 0u);
}

TEST_F(RenderTest, ResolutionChangeWithTheCurrentValuesKeepsTargetContent) {
  QS_RENDER_TARGET* target = render->fTargetCreate(64, 64);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(render->fBeginTarget(target), 1);
  quad(0, 0, 1024, 768, kRed, nullptr, colourSet());
  render->fEndTarget();
  render->fResolutionChange(1024, 768, false, false);
  std::vector<unsigned char> rgba;
  ASSERT_TRUE(render->fReadTarget(target, rgba));
  EXPECT_EQ(rgba[0], 255);
  EXPECT_EQ(rgba[3], 255);
  EXPECT_EQ(render->fTargetCreate(0, 10), nullptr);
}

TEST_F(RenderTest, FullScreenWithKeepAspectOnAWideDesktopPutsBarsLeftAndRight) {
  const QS_POINT desktop = render->_ptDesktop;
  render->_ptDesktop = QS_POINT(1920, 1080);
  render->fResolutionChange(1024, 768, true, true);
  EXPECT_EQ(render->_ptBackBuffer.x, 1920);
  EXPECT_EQ(render->_ptBackBuffer.y, 1080);
  EXPECT_FLOAT_EQ(render->_mStretch._fData[0], 0.75f);
  EXPECT_FLOAT_EQ(render->_mStretch._fData[5], 1.0f);
  EXPECT_TRUE(render->fIsFullScreen());
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(0, 0, 1024, 768, kWhite, nullptr, colourSet());
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  render->fEndScene();
  render->_ptDesktop = desktop;
  render->fResolutionChange(1024, 768, false, false);
  // The window here stays 1024 wide: the picture takes its middle three quarters.
  int first, last;
  litSpan(picture, 384, first, last);
  EXPECT_NEAR(first, 128, 1);
  EXPECT_NEAR(last, 895, 1);
  EXPECT_EQ(picture.fArgb(512, 2), kWhite);
}

TEST_F(RenderTest, FrameCallsOutOfOrderAnswerMinusOne) {
  EXPECT_EQ(render->fEndScene(), -1);
  EXPECT_EQ(render->fEndTarget(), -1);
  ASSERT_EQ(render->fBeginScene(), 1);
  EXPECT_EQ(render->fBeginScene(), -1);
  QS_RENDER_TARGET* target = render->fTargetCreate(8, 8);
  EXPECT_EQ(render->fBeginTarget(target), -1);
  EXPECT_EQ(render->fBeginTarget(nullptr), -1);
  EXPECT_EQ(render->fEndScene(), 0);
  EXPECT_EQ(render->_iSceneState, QC_RENDER::SCENE_IDLE);
}

TEST_F(RenderTest, ALostDeviceSkipsFramesUntilItIsResetThenDrawsAgain) {
  std::vector<int> statuses = {PLATFORM::QC_GL_CONTEXT::STATUS_LOST, PLATFORM::QC_GL_CONTEXT::STATUS_LOST,
                               PLATFORM::QC_GL_CONTEXT::STATUS_RESETTABLE};
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(0, 0, 10, 10, kRed, white, spriteSet(QETEC::FILTER_POINT));
  render->fEndScene();
  size_t next = 0;
  PLATFORM::QC_GL_CONTEXT::fSetStatusSource([&]() {
    return next < statuses.size() ? statuses[next++] : PLATFORM::QC_GL_CONTEXT::STATUS_OK;
  });
  EXPECT_EQ(render->fBeginScene(), -1);
  EXPECT_EQ(render->fBeginScene(), -1);
  EXPECT_EQ(render->fBeginScene(), -110);
  // The reset starts the device states over.
  EXPECT_EQ(render->_dsCurrent._bAlphaBlend, 1);
  EXPECT_EQ(render->_dsCurrent._bScene2D, 1);
  EXPECT_EQ(render->_dsCurrent._uiFilter, 0);
  EXPECT_EQ(render->_pCurrentTexture, nullptr);
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(0, 0, 10, 10, kRed, white, spriteSet(QETEC::FILTER_POINT));
  EXPECT_EQ(QT::fReadScreen(render).fArgb(5, 5), kRed);
  EXPECT_EQ(render->fEndScene(), 0);
}

TEST_F(RenderTest, ParticlesGoThroughThePointRingInChunksOf512) {
  std::vector<QS_PARTICLE> particles(1200);
  for (size_t i = 0; i < particles.size(); ++i) {
    particles[i].x = 100.0f + static_cast<float>(i % 40) * 10.0f;
    particles[i].y = 100.0f + static_cast<float>(i / 40) * 10.0f;
    particles[i].size = 4.0f;
    particles[i].color = kRed;
    particles[i]._pNext = i + 1 < particles.size() ? &particles[i + 1] : nullptr;
  }
  QS_TEXTURE* dot = QT::fMakeTexture(render, 8, 8, [](int, int) { return kWhite; });
  QS_DRAWSET set;
  set._bAlphaBlend = 1;
  set._bTextured = 1;
  set._uiPrimitive = QETEC::PRIMITIVE_POINTSPRITE;
  ASSERT_EQ(render->fBeginScene(), 1);
  const int start = render->_iPointOffset;
  render->fDraw(&particles[0], dot, &set, 0);
  EXPECT_EQ(render->_iPointOffset, (start + 3 * QC_RENDER::POINT_CHUNK) % QC_RENDER::MAX_POINT_VERTICES);
  for (int i = 0; i < 3; ++i) render->fDraw(&particles[0], dot, &set, 0);
  EXPECT_EQ(render->_iPointOffset, (start + 12 * QC_RENDER::POINT_CHUNK) % QC_RENDER::MAX_POINT_VERTICES);
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  // Point size is in pixels: a 4-pixel square about each particle.
  EXPECT_EQ(picture.fArgb(100, 100), kRed);
  EXPECT_EQ(picture.fArgb(101, 101), kRed);
  EXPECT_EQ(picture.fArgb(105, 105), kBlack);
  EXPECT_EQ(picture.fArgb(490, 390), kRed);  // from the last chunk
  render->fDraw(static_cast<const QS_PARTICLE*>(nullptr), dot, &set, 0);
  render->fEndScene();
  render->fTextureRelease(dot);
}

}  // namespace

// What one frame of the frame-skipping tests draws: a sprite, a glyph of a font page, a line.
struct QS_SKIP_SCENE {
  float _fSpriteX = 200.0f;
  uint32_t _uiColour = kRed;
  int _iGlyph = 0;
  QS_TEXTURE* _pTexture = nullptr;
  bool _bAdditive = false;
  uint32_t _uiClear = kBlack;
};

class FrameSkipTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    page = QT::fMakeTexture(render, 16, 8, [](int x, int) { return x < 8 ? kWhite : kGreen; });
    other = QT::fMakeTexture(render, 4, 4, [](int, int) { return kBlue; });
    base._pTexture = white;
    // Whatever the test before left on screen is not this test's last frame.
    render->fInvalidate();
  }
  void TearDown() override {
    render->fTextureRelease(page);
    render->fTextureRelease(other);
    render->fSetClearColor(kBlack);
    RenderTest::TearDown();
  }
  void drawScene(const QS_SKIP_SCENE& scene) {
    QS_DRAWSET set = spriteSet(QETEC::FILTER_POINT);
    set._bAdditive = scene._bAdditive ? 1 : 0;
    quad(scene._fSpriteX, 100, 40, 40, scene._uiColour, scene._pTexture, set);
    // One glyph: the left or the right half of the page.
    QS_VERTEX3 v[4];
    const float u0 = scene._iGlyph * 0.5f;
    v[0].fSetPos(400, 100, 0);
    v[1].fSetPos(440, 100, 0);
    v[2].fSetPos(440, 140, 0);
    v[3].fSetPos(400, 140, 0);
    v[0].fSetTexels(u0, 0);
    v[1].fSetTexels(u0 + 0.5f, 0);
    v[2].fSetTexels(u0 + 0.5f, 1);
    v[3].fSetTexels(u0, 1);
    for (QS_VERTEX3& vertex : v) vertex.color = kWhite;
    const QS_DRAWSET glyphSet = spriteSet(QETEC::FILTER_POINT);
    render->fDraw(v, page, &glyphSet, 4, kQuadIndices, 6);
    render->fRenderLine(10, 300, 600, 300, kBlue);
  }
  // One frame of the scene; whether it was presented.
  bool frame(const QS_SKIP_SCENE& scene) {
    render->fSetClearColor(scene._uiClear);
    const int presented = render->_iPresentedFrames;
    const int skipped = render->_iSkippedFrames;
    EXPECT_EQ(render->fBeginScene(), 1);
    drawScene(scene);
    EXPECT_EQ(render->fEndScene(), 0);
    EXPECT_EQ(render->_iPresentedFrames + render->_iSkippedFrames, presented + skipped + 1);
    return render->_iPresentedFrames == presented + 1;
  }

  QS_TEXTURE* page = nullptr;
  QS_TEXTURE* other = nullptr;
  QS_SKIP_SCENE base;
};

TEST_F(FrameSkipTest, AFrameEqualToTheLastPresentedIsLeftOutAndAnySmallChangeIsDrawn) {
  const struct {
    const char* name;
    std::function<void(QS_SKIP_SCENE&)> change;
  } changes[] = {
      {"a sprite moved by one pixel", [](QS_SKIP_SCENE& s) { s._fSpriteX += 1.0f; }},
      {"a colour one step redder", [](QS_SKIP_SCENE& s) { s._uiColour = 0xFFFE0000u; }},
      {"another glyph of the font page", [](QS_SKIP_SCENE& s) { s._iGlyph = 1; }},
      {"another texture", [this](QS_SKIP_SCENE& s) { s._pTexture = other; }},
      {"another draw set", [](QS_SKIP_SCENE& s) { s._bAdditive = true; }},
      {"another clear colour", [](QS_SKIP_SCENE& s) { s._uiClear = 0xFF010000u; }},
  };
  for (const auto& entry : changes) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(frame(base));
    EXPECT_FALSE(frame(base)) << "the same frame again";
    EXPECT_FALSE(frame(base));
    QS_SKIP_SCENE changed = base;
    entry.change(changed);
    EXPECT_TRUE(frame(changed));
    EXPECT_FALSE(frame(changed));
  }
}

TEST_F(FrameSkipTest, ChangedPicturesExposuresAndResetsDrawTheSameFrameAgain) {
  EXPECT_TRUE(frame(base));
  EXPECT_FALSE(frame(base));

  // Drawn into a target between frames: a texture the frame may show has new content.
  QS_RENDER_TARGET* target = render->fTargetCreate(8, 8);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(render->fBeginTarget(target), 1);
  quad(0, 0, 8, 8, kGreen, white, spriteSet());
  render->fEndTarget();
  EXPECT_TRUE(frame(base)) << "after a target was drawn";
  EXPECT_FALSE(frame(base));

  // A texture released and another made: the new one may reuse the old one's device name.
  render->fTextureRelease(other);
  other = QT::fMakeTexture(render, 4, 4, [](int, int) { return kGreen; });
  EXPECT_TRUE(frame(base)) << "after textures changed";
  EXPECT_FALSE(frame(base));

  render->fInvalidate();
  EXPECT_TRUE(frame(base)) << "after an invalidation";

  render->fResolutionChange(1024, 768, false, true);
  EXPECT_TRUE(frame(base)) << "after the device was reset";
  render->fResolutionChange(1024, 768, false, false);
  EXPECT_TRUE(frame(base));
  EXPECT_FALSE(frame(base));
}

TEST_F(FrameSkipTest, ARepeatedFrameStillReadsBackWhatItDrawsAndStartsFromItsOwnStates) {
  // The last presented frame ends additive and with another texture bound ...
  QS_SKIP_SCENE additive = base;
  additive._bAdditive = true;
  EXPECT_TRUE(frame(additive));
  EXPECT_FALSE(frame(additive));
  // ... the next frame draws plainly, over grey: it must not inherit the left-out frame's states.
  ASSERT_EQ(render->fBeginScene(), 1);
  quad(0, 0, 100, 100, 0xFF808080u, white, spriteSet(QETEC::FILTER_POINT));
  quad(20, 20, 40, 40, 0x80FF0000u, white, spriteSet(QETEC::FILTER_POINT));
  const QT::QS_PICTURE plain = QT::fReadScreen(render);
  render->fEndScene();
  // Half red over grey: about (255 + 128) / 2 and 128 / 2; added, it would be 255 and 128.
  EXPECT_LE(std::abs(plain.fRed(30, 30) - 192), 2);
  EXPECT_LE(std::abs(plain.fGreen(30, 30) - 64), 2);

  // A screenshot taken in a frame equal to the last one still finds the frame's pixels.
  EXPECT_TRUE(frame(base));
  ASSERT_EQ(render->fBeginScene(), 1);
  drawScene(base);
  const QT::QS_PICTURE again = QT::fReadScreen(render);
  render->fEndScene();
  EXPECT_EQ(again.fArgb(220, 120), kRed);
  EXPECT_EQ(again.fArgb(405, 120), kWhite);
  EXPECT_EQ(again.fArgb(300, 300), kBlue);
}

TEST_F(FrameSkipTest, AHiddenWindowDrawsNothingAndIsDrawnAgainWhenShown) {
  PLATFORM::QC_WINDOW* window = QT::fTestApp()->fGetWindow();
  EXPECT_TRUE(frame(base));
  EXPECT_FALSE(frame(base));
  window->fHide();
  QWndProc(nullptr, nullptr);
  const int presented = render->_iPresentedFrames;
  const int skipped = render->_iSkippedFrames;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(render->fBeginScene(), QC_RENDER::FRAME_SKIPPED);
  EXPECT_EQ(render->_iPresentedFrames, presented);
  EXPECT_EQ(render->_iSkippedFrames, skipped);
  window->fShow();
  QWndProc(nullptr, nullptr);
  EXPECT_TRUE(frame(base)) << "shown again: what it showed may be gone";
  EXPECT_FALSE(frame(base));
}
