// Bitmap fonts: loading the description, line widths and the quick estimate, anchor offsets for wide
// and narrow text, and glyph placement measured in pixels (solid glyphs drawn on black).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "tests/PRIMITIVES/test_font.h"

using namespace QEL;

namespace {

// The draw tests clear to this colour, so any pixel with colour bits set is glyph ink.
constexpr uint32_t kBlack = 0xFF000000u;

// A: 10 x 14 at (0, 0), B: 8 x 12 at (16, 4) with y offset 3, in a 128 x 64 texture; line height 30.
const char* const kMetricFont =
    "<font><common lineHeight=\"30\"/><pages><page id=\"0\" file=\"m.png\"/></pages><chars count=\"3\">"
    "<glyph id=\"66\" x=\"16\" y=\"4\" width=\"8\" height=\"12\" xoffset=\"1\" yoffset=\"3\"/>"
    "<char id=\"65\" x=\"99\" y=\"0\" width=\"3\" height=\"3\"/>"
    "<note/>"
    "<char id=\"65\" x=\"0\" y=\"0\" width=\"10\" height=\"14\" xoffset=\"0\" yoffset=\"0\"/>"
    "</chars></font>";

// Builds the font from kMetricFont over a 128 x 64 texture record; 600 is the formatted-text
// buffer size.
class FontMetricsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document.load_string(kMetricFont));
    font = new QC_FONT(document.child("font"), &texture, 600);
  }
  void TearDown() override { delete font; }
  pugi::xml_document document;
  QS_TEXTURE texture{0, QS_POINT(128, 64)};
  QC_FONT* font = nullptr;
};

TEST_F(FontMetricsTest, LoadingReadsTheGlyphsTheLineHeightAndTheTexels) {
  EXPECT_EQ(font->fGetLineHeight(), 30);
  EXPECT_EQ(font->_iLetterCount, 3);     // the first child counts whatever its name
  EXPECT_EQ(font->_mLetters.size(), 2u);  // the later A replaced the earlier one
  const QS_LETTER* a = font->fGetLetter('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->_iWidth, 10);
  // Texel edges are pixel edges divided by the texture size: A's right edge is (0 + 10) / 128, and
  // B's bottom is (4 + 12) / 64.
  EXPECT_FLOAT_EQ(a->_fU1, 10.0f / 128.0f);
  const QS_LETTER* b = font->fGetLetter('B');
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->_fU0, 16.0f / 128.0f);
  EXPECT_FLOAT_EQ(b->_fV0, 4.0f / 64.0f);
  EXPECT_FLOAT_EQ(b->_fV1, 16.0f / 64.0f);
  EXPECT_EQ(b->_iOffsetY, 3);
  EXPECT_EQ(font->fGetLetter('C'), nullptr);
  EXPECT_EQ(font->fGetLetterWidth('C'), 0);
  // The glyph sprite is centred on the smallest code's glyph (A: 10 x 14).
  EXPECT_FLOAT_EQ(font->_pSprite->fGetTransform()->_vHot.x, 5.0f);
  EXPECT_FLOAT_EQ(font->_pSprite->fGetTransform()->_vHot.y, 7.0f);
  EXPECT_EQ(font->_iEstimatedWidth, QC_FONT::ESTIMATED_WIDTH);
  EXPECT_EQ(font->fGetHotSpot(), QETEC::HS_TOP_LEFT);
  EXPECT_EQ(font->_iLetterSpacing, 0);
  // Loading from a path fails here and returns -1.
  EXPECT_EQ(font->Load("fonts/any.fnt"), -1);
}

TEST_F(FontMetricsTest, WidthsEstimatesAndLineCounts) {
  // Only the first line is measured: A's 10 plus B's 8 gives 18, though the second line would be
  // 24.
  EXPECT_EQ(font->fGetLineLenPix(L"AB\nBBB"), 18);
  EXPECT_EQ(font->fGetLineLenPix(L"ACB"), 18);  // a missing glyph takes no room
  // The wide estimate counts every character, the line break included, at the estimated width: 4 x
  // 20.
  EXPECT_EQ(font->GetLineLen(L"AB\nB"), 4 * 20);
  EXPECT_EQ(font->GetLineLen("ACB\nBBBB"), 18);
  font->_iLetterSpacing = -8;
  // Spacing is added to the estimate for each character too: 4 x (20 - 8).
  EXPECT_EQ(font->GetLineLen(L"AB\nB"), 4 * 12);
  EXPECT_EQ(font->GetLineLen("ACB"), 18 - 24);  // the missing glyph counts the spacing too
  // Pixel widths add the spacing to each glyph: (10 - 8) + (8 - 8).
  EXPECT_EQ(font->fGetLineLenPix(L"AB"), 2 + 0);
  font->_iLetterSpacing = 0;
  font->fSetSize(2.0f);
  EXPECT_EQ(font->fGetLineLenPix(L"AB"), 36);
  EXPECT_EQ(font->GetLineLen("AB"), 18);  // narrow widths are unscaled
  // A line count is line breaks plus one, so a trailing break adds a line, and empty or null text
  // is one line.
  EXPECT_EQ(font->GetLinesCount(L""), 1);
  EXPECT_EQ(font->GetLinesCount("a\nb\n"), 3);
  EXPECT_EQ(font->GetLinesCount(static_cast<const char*>(nullptr)), 1);
}

TEST_F(FontMetricsTest, AnchorOffsetsForWideAndNarrowText) {
  struct Case {
    int anchor;
    float divisor;
    const wchar_t* wide;
    const char* narrow;
    int wideX, wideY, narrowX, narrowY;
  };
  // Each case gives an anchor, a vertical divisor, the two texts, and the expected x and y offsets
  // for wide and narrow text. For centre (4), x is minus half the first line, -18 / 2 = -9, and y
  // is trunc(-30 / 4) = -7 for one line. For two lines, wide text gives trunc(-2 x 2 x 30 / 3) =
  // -40 and narrow text -2 x 30 / 3 = -20. Narrow text gets no right shift for anchors 2 and 8.
  // Empty text counts as one line of width 0, so y is -30 / 3 = -10.
  const Case cases[] = {
      {0, 4, L"AB", "AB", 0, 0, 0, 0},
      {1, 4, L"AB", "AB", -9, 15, -9, 15},
      {2, 4, L"AB", "AB", -18, 0, 0, 0},
      {3, 4, L"AB", "AB", 0, -7, 0, -7},
      {4, 4, L"AB", "AB", -9, -7, -9, -7},
      {5, 4, L"AB", "AB", -18, -7, -18, -7},
      {6, 4, L"AB", "AB", 0, 0, 0, 0},
      {7, 4, L"AB", "AB", -9, 0, -9, 0},
      {8, 4, L"AB", "AB", -18, 0, 0, 0},
      {4, 3, L"A\nB", "A\nB", -5, -40, -5, -20},
      {1, 3, L"A\nB", "A\nB", -5, 30, -5, 30},
      {4, 3, L"", "", 0, -10, 0, -10},
  };
  for (const Case& c : cases) {
    font->fSetHotSpot(static_cast<QETEC::HOT_SPOT>(c.anchor));
    font->_fVerticalDivisor = c.divisor;
    EXPECT_EQ(font->GetSpeshalOffsetX(c.wide), c.wideX) << "anchor " << c.anchor;
    EXPECT_EQ(font->GetSpeshalOffsetY(c.wide), c.wideY) << "anchor " << c.anchor;
    EXPECT_EQ(font->GetSpeshalOffsetX(c.narrow), c.narrowX) << "anchor " << c.anchor;
    EXPECT_EQ(font->GetSpeshalOffsetY(c.narrow), c.narrowY) << "anchor " << c.anchor;
  }
}

TEST(FontLoadTest, ADescriptionWithoutGlyphsLeavesAFontThatDrawsAndMeasuresNothing) {
  QC_RENDER* render = QT::fRenderer();
  ASSERT_NE(render, nullptr);
  pugi::xml_document document;
  document.load_string("<font><common lineHeight=\"12\"/><chars count=\"0\"/></font>");
  QS_TEXTURE texture(0, QS_POINT(16, 16));
  QC_FONT font(document.child("font"), &texture, 600);
  // Reloading the glyphless description returns -1; the line height read at construction stays 12.
  EXPECT_EQ(font.Load(document.child("font"), &texture), -1);
  EXPECT_EQ(font.fGetLineHeight(), 12);
  EXPECT_EQ(font._iEstimatedWidth, 0);
  EXPECT_EQ(font.fGetLineLenPix(L"abc"), 0);
  EXPECT_EQ(font.GetLineLen(L"abc"), 0);
  ASSERT_EQ(render->fBeginScene(), 1);
  font.Render(10, 10, L"abc");
  font.Render(10, 10, "abc");
  font.fRender(10, 10, "%d", 5);
  font.Render(10, 10, static_cast<const wchar_t*>(nullptr));
  // Neither text form, the formatted call, nor null text issues a draw call when there are no
  // glyphs.
  EXPECT_EQ(render->_iDrawCalls, 0);
  render->fEndScene();
  QC_FONT noTexture(pugi::xml_node(), nullptr, -5);
  // A negative buffer size is raised to the minimum, and an empty description leaves the line
  // height at 0.
  EXPECT_EQ(noTexture._iBufferSize, QC_FONT::MIN_BUFFER_SIZE);
  EXPECT_EQ(noTexture.fGetLineHeight(), 0);
}

// Draws into the renderer cleared to black, using the test glyph atlas and a font whose formatted
// buffer holds 8 characters. A scene is opened for each test and ended in TearDown if it is still
// open.
class FontDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render = QT::fRenderer();
    ASSERT_NE(render, nullptr);
    render->fSetClearColor(kBlack);
    atlas = QT::fMakeFontTexture(render, true);
    font = new QC_FONT(QT::fLoadFontDescription(document), atlas, 8);
    ASSERT_EQ(font->_mLetters.size(), QT::fGlyphArt().size());
    ASSERT_EQ(render->fBeginScene(), 1);
  }
  void TearDown() override {
    if (render->_iSceneState == QC_RENDER::SCENE_FRAME) render->fEndScene();
    delete font;
    render->fTextureRelease(atlas);
  }
  // The lit columns of a row, as "first..last" pieces.
  std::string columns(int row) {
    const QT::QS_PICTURE picture = QT::fReadScreen(render);
    std::string pieces;
    int start = -1;
    // x runs one past the width and counts as unlit there, so a piece that reaches the right edge
    // is still closed and written.
    for (int x = 0; x <= picture._iWidth; ++x) {
      const bool lit = x < picture._iWidth && (picture.fArgb(x, row) & 0xFFFFFF) != 0;
      if (lit && start < 0) start = x;
      if (!lit && start >= 0) {
        pieces += (pieces.empty() ? "" : " ") + std::to_string(start) + ".." + std::to_string(x - 1);
        start = -1;
      }
    }
    return pieces;
  }
  std::string rows(int column) {
    const QT::QS_PICTURE picture = QT::fReadScreen(render);
    int first = -1, last = -1;
    for (int y = 0; y < picture._iHeight; ++y) {
      if ((picture.fArgb(column, y) & 0xFFFFFF) != 0) {
        if (first < 0) first = y;
        last = y;
      }
    }
    // Gives -1..-1 when the column has no ink.
    return std::to_string(first) + ".." + std::to_string(last);
  }

  pugi::xml_document document;
  QC_RENDER* render = nullptr;
  QS_TEXTURE* atlas = nullptr;
  QC_FONT* font = nullptr;
};

// The smallest glyph is the blank (3 x 7): every glyph quad is drawn with its point (1, 3) at the pen.
TEST_F(FontDrawTest, GlyphsFollowThePenAndOneLineIsOneSubmission) {
  font->Render(100, 100, L"HE");
  // The pen at 100 and the glyph point (1, 3) put the first column at 99 and the ink on rows 97 to
  // 103; the two glyphs end at 108.
  EXPECT_EQ(columns(100), "99..108");
  EXPECT_EQ(rows(100), "97..103");
  // Both glyphs go out in one flush, each as its own draw call.
  EXPECT_EQ(render->_iFlushes, 1);
  EXPECT_EQ(render->_iDrawCalls, 2);
}

TEST_F(FontDrawTest, AMissingGlyphClosesUpInWideTextButStillAdvancesNarrowTextBySpacing) {
  font->_iLetterSpacing = 2;
  font->Render(100, 100, L"H?E");
  font->Render(100, 200, "H?E");
  // H spans five columns. In wide text, E follows at 99 + 5 + 2 = 106, as if ? were absent; narrow
  // text adds a second spacing for the ?, so E starts at 108.
  EXPECT_EQ(columns(100), "99..103 106..110");
  EXPECT_EQ(columns(200), "99..103 108..112");
}

TEST_F(FontDrawTest, SizeScalesGlyphsAndAdvancesButNotTheLineHeight) {
  font->fSetSize(2.0f);
  font->Render(100, 100, L"HE\nH");
  // At size 2 the pen point doubles to (2, 6), so the ink starts at 98 and each glyph is 10 wide.
  EXPECT_EQ(columns(100), "98..117");
  // Two 14-row glyphs, the second line only 9 rows lower.
  EXPECT_EQ(rows(100), "94..116");
}

TEST_F(FontDrawTest, NegativeLetterSpacingOverlapsNeighbours) {
  font->_iLetterSpacing = -8;
  font->Render(100, 100, L"HH");
  // The second H starts 5 - 8 = -3 from the first, so its columns 96..100 overlap 99..103.
  EXPECT_EQ(columns(100), "96..103");
}

TEST_F(FontDrawTest, CentredTextCentresEachLineByItsOwnWidth) {
  font->fSetHotSpot(QETEC::HS_CENTER);
  font->_fVerticalDivisor = 3.0f;
  font->Render(200, 100, L"HE\nH");
  // Two lines of 9: moved up by trunc(-2 * 2 * 9 / 3) = -12.
  EXPECT_EQ(columns(88), "194..203");
  // Line two, H, is 5 wide: its pen x is 200 - trunc(5 / 2) = 198, so the ink starts at 197, on
  // pen row 88 + 9 = 97.
  EXPECT_EQ(columns(97), "197..201");
  // Column 198 is inked from 88 - 3 = 85 down to 97 + 3 = 100.
  EXPECT_EQ(rows(198), "85..100");
}

TEST_F(FontDrawTest, FormattedTextIsCutAtTheBufferAndColouredAsSet) {
  font->fSetColor(static_cast<int>(0xFF00FF00u));
  EXPECT_EQ(font->fGetColor()._ulColor, 0xFF00FF00u);
  font->fRender(10, 10, L"%s", L"HHHHHHHHHHHH");
  EXPECT_EQ(render->_iDrawCalls, 7);  // 8 wide chars with the terminator
  font->fRender(10, 50, "%s", "HHHHHHHHHHHH");
  EXPECT_EQ(render->_iDrawCalls, 7 + 3);  // 8 - 4 chars with the terminator
  font->fRender(10, 90, L"%d!", 42);
  EXPECT_EQ(render->_iDrawCalls, 10 + 3);
  const QT::QS_PICTURE picture = QT::fReadScreen(render);
  // Pixel (11, 10) lies inside the first glyph drawn at pen (10, 10) and takes the colour set
  // above.
  EXPECT_EQ(picture.fArgb(11, 10), 0xFF00FF00u);
  // Empty text adds no draw call.
  font->Render(10, 10, L"");
  EXPECT_EQ(render->_iDrawCalls, 13);
}

}  // namespace
