// A small scene drawn headless and compared with a reference picture within a small per-pixel
// tolerance: sprites with anchors, rotation, scale, per-corner colours, alpha and additive
// blending, a line of text in the test's own bitmap font, a particle burst and a line.
// The actual picture is always written under the build tree (screens/scene_actual.png); on a
// mismatch the expected one and a difference map are written beside it. With
// MAHJONG_WRITE_REFERENCE=1 in the environment the test writes the reference instead.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM_EX.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "tests/PRIMITIVES/test_font.h"

using namespace QEL;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kChannelTolerance = 8;
constexpr int kRepeatTolerance = 2;
// Edges may rasterise a little differently on another driver version.
constexpr double kMismatchShare = 0.002;
constexpr int kParticleSteps = 60;

const std::string kReference = std::string(MAHJONG_TEST_SOURCE_DIR) + "/reference/scene.png";

struct SceneTextures {
  QS_TEXTURE* checker;
  QS_TEXTURE* white;
  QS_TEXTURE* dot;
  QS_TEXTURE* font;
};

QT::QS_PICTURE drawScene(QC_RENDER* render, const SceneTextures& t) {
  QC_SPRITE topLeft(t.checker);
  topLeft.fSetFilter(QETEC::FILTER_POINT);
  topLeft.fCalculateHotSpot(QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
  topLeft.fSetPos(16.0f, 16.0f, 0.0f);

  QC_SPRITE glow(t.white);
  glow.fSetSize(24, 24);
  glow.fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  glow.fSetPos(48.0f, 48.0f, 0.0f);
  glow.fSetColor(QS_COLOR(0xFF3060A0u));
  glow.fSetBlendMultiply();

  QC_SPRITE turned(t.checker);
  turned.fSetPos(120.0f, 60.0f, 0.0f);
  turned.fSetRotation(0.6f);
  turned.fSetScale(1.5f, 0.0f, 1.0f);

  QC_SPRITE gradient(t.white);
  gradient.fSetSize(64, 40);
  gradient.fCalculateHotSpot(QETEC::HS_BOTTOM_RIGHT, 0.0f, 0.0f);
  gradient.fSetPos(304.0f, 104.0f, 0.0f);
  gradient.fSetColor(0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu);

  QC_SPRITE veil(t.checker);
  veil.fCalculateHotSpot(QETEC::HS_MIDDLE_LEFT, 0.0f, 0.0f);
  veil.fSetPos(200.0f, 70.0f, 0.0f);
  veil.fSetColor(QS_COLOR(0x80FFFFFFu));

  pugi::xml_document description;
  QC_FONT font(QT::fLoadFontDescription(description), t.font, 600);
  font.fSetSize(2.0f);
  font.fSetColor(static_cast<int>(0xFFFFFF80u));
  font.fSetHotSpot(QETEC::HS_CENTER);
  font._fVerticalDivisor = 3.0f;
  font._iLetterSpacing = 1;

  QC_RANDOM random(0);
  QC_PARTICLE_SYSTEM_EX burst(t.dot, nullptr);
  burst.fSetArea(64.0f, 200.0f, 12.0f);
  burst.fSetEmissionPerSecond(120.0f);
  burst.fSpreadSet(0.0f, -60.0f);
  burst.fSpeadAngleSet(1.2f);
  burst.fGravitiSet(0.0f, 40.0f);
  burst.fGetPatternParticle()->_fLifeTime = 0.8f;
  burst.fSetStartSize(6.0f);
  burst.fSetEndSize(2.0f);
  burst.fSetAverageColor(QS_COLORf(0xFFFF8000u));
  burst.fSetEndColor(QS_COLORf(0x00FF0000u));
  sfDt = 1.0f / 120.0f;
  burst.fStartEmission();
  for (int i = 0; i < kParticleSteps; ++i) burst.fUpdate();

  render->fSetClearColor(0xFF202040u);
  EXPECT_EQ(render->fBeginScene(), 1);
  topLeft.fRender();
  glow.fRender();
  turned.fRender();
  gradient.fRender();
  veil.fRender();
  font.fRender(160, 160, L"%s %d!", L"HELLO", 42);
  burst.fRender();
  render->fRenderLine(8, 230, 312, 230, QS_COLOR(0xFF40E0E0u));
  QT::QS_PICTURE picture = QT::fReadScreen(render);
  render->fEndScene();
  QC_RANDOM::_context = nullptr;  // the generator ends here
  return picture;
}

// Pixels whose worst colour channel differs by more than the tolerance; marks them in `difference`
// (brightness = 8 x the worst difference) when given.
int countMismatches(const QT::QS_PICTURE& a, const QT::QS_PICTURE& b, int tolerance, QT::QS_PICTURE* difference) {
  int mismatched = 0;
  for (int y = 0; y < a._iHeight; ++y) {
    for (int x = 0; x < a._iWidth; ++x) {
      int worst = 0;
      for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(a.fChannel(x, y, shift) - b.fChannel(x, y, shift)));
      if (difference) {
        unsigned char* marked = &difference->_vRgba[(static_cast<size_t>(y) * a._iWidth + x) * 4];
        marked[0] = marked[1] = marked[2] = static_cast<unsigned char>(std::min(255, worst * 8));
        marked[3] = 255;
      }
      if (worst > tolerance) ++mismatched;
    }
  }
  return mismatched;
}

bool loadPicture(const std::string& path, QT::QS_PICTURE& picture) {
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &picture._iWidth, &picture._iHeight, &channels, 4);
  if (!pixels) return false;
  picture._vRgba.assign(pixels, pixels + static_cast<size_t>(picture._iWidth) * picture._iHeight * 4);
  stbi_image_free(pixels);
  return true;
}

TEST(SceneTest, TheSceneMatchesItsReferencePicture) {
  QC_RENDER* render = QT::fRenderer(kWidth, kHeight);
  ASSERT_NE(render, nullptr);
  SceneTextures textures;
  textures.checker = QT::fMakeTexture(render, 32, 32, [](int x, int y) {
    return ((x / 8 + y / 8) % 2) ? 0xFFE03030u : 0xFFF0D020u;
  });
  textures.white = QT::fMakeTexture(render, 16, 16, [](int, int) { return 0xFFFFFFFFu; });
  textures.dot = QT::fMakeTexture(render, 8, 8, [](int x, int y) {
    const double distance = std::hypot(x - 3.5, y - 3.5) / 4.0;
    const int alpha = distance >= 1.0 ? 0 : static_cast<int>(255 * (1.0 - distance));
    return static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
  });
  textures.font = QT::fMakeFontTexture(render, false);

  const QT::QS_PICTURE actual = drawScene(render, textures);
  // The same scene twice gives the same picture.
  const QT::QS_PICTURE again = drawScene(render, textures);
  for (QS_TEXTURE* texture : {textures.checker, textures.white, textures.dot, textures.font}) {
    render->fTextureRelease(texture);
  }
  ASSERT_EQ(actual._iWidth, kWidth);
  ASSERT_EQ(actual._iHeight, kHeight);
  // The same scene twice gives the same picture (a driver may round a filtered texel differently).
  EXPECT_EQ(countMismatches(actual, again, kRepeatTolerance, nullptr), 0);

  const std::string folder = QT::fScreensFolder();
  ASSERT_TRUE(QT::fWritePng(folder + "/scene_actual.png", actual));
  const char* write = std::getenv("MAHJONG_WRITE_REFERENCE");
  if (write && std::string(write) == "1") {
    ASSERT_TRUE(QT::fWritePng(kReference, actual));
    GTEST_SKIP() << "reference written to " << kReference;
  }

  QT::QS_PICTURE expected;
  ASSERT_TRUE(loadPicture(kReference, expected)) << kReference;
  ASSERT_EQ(expected._iWidth, kWidth);
  ASSERT_EQ(expected._iHeight, kHeight);
  QT::QS_PICTURE difference = actual;
  const int mismatched = countMismatches(actual, expected, kChannelTolerance, &difference);
  const int allowed = static_cast<int>(kMismatchShare * kWidth * kHeight);
  if (mismatched > allowed) {
    QT::fWritePng(folder + "/scene_expected.png", expected);
    QT::fWritePng(folder + "/scene_difference.png", difference);
  }
  EXPECT_LE(mismatched, allowed) << "pictures written to " << folder;
  QT::fRenderer();
}

}  // namespace
