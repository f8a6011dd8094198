// Details of the screens a player reads, checked on the real game through the headless harness:
// the title's greeting before a name exists, the first packs screen without a rank flash, the tile
// set the options open on for any set name, the credits window (its heading, its lines inside the
// frame, the OK button inside the corner) and the trophy texts clear of the trophy pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/TROPHY.h"
#include "game/ui/SLIDER.h"
#include "tests/e2e/FLOW_DRIVER.h"
#include "tests/support/REFERENCE_PICTURE.h"

namespace {

constexpr int kSecond = kUpdatesPerSecond;

// A rectangle of the screen.
struct BOX {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  bool fOverlaps(const BOX& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

std::ostream& operator<<(std::ostream& out, const BOX& box) {
  return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

// The widest line of a text in a font, in pixels as drawn.
float sTextWidth(const QEL::QC_FONT* font, const std::wstring& text) {
  float widest = 0.0f;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(L'\n', start);
    const std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    widest = std::max(widest, static_cast<float>(font->fGetLineLenPix(line.c_str())));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return widest;
}

BOX sSpriteBox(const QEL::QC_SPRITE* sprite, QEL::QS_VECTOR2 at, float anchorX, float anchorY) {
  const float w = sprite->fGetWidth();
  const float h = sprite->fGetHeight();
  return {at.x - anchorX * w, at.y - anchorY * h, at.x + (1.0f - anchorX) * w, at.y + (1.0f - anchorY) * h};
}

class ScreenDetailsTest : public ::testing::TestWithParam<std::string> {
 protected:
  fs::path fGame() const { return GetParam().empty() ? fs::path(MAHJONG_GAME_DIR) : sGameInLanguage(GetParam()); }
  // The next frame, compared with its reference picture (named with the language).
  void fMatchesReference(FLOW& flow, const std::string& name) {
    const std::string named = (GetParam().empty() ? "en" : GetParam()) + "_" + name;
    const GAME_HARNESS::QS_PICTURE picture = flow._harness.fScreenshot(named);
    ASSERT_FALSE(picture._vRgba.empty());
    const QT::QS_REFERENCE_RESULT result =
        QT::fCompareWithReference(named, picture._vRgba, picture._iWidth, picture._iHeight);
    if (result._bWritten) return;
    EXPECT_TRUE(result._bMatches) << result._sMessage;
  }
};

// Before a name exists the greeting is the welcome alone, not a sentence broken off at a comma.
TEST_P(ScreenDetailsTest, GreetingWithoutANameEndsCleanly) {
  sHome("greeting_" + GetParam());
  FLOW flow;
  START(flow, fGame());
  const std::wstring greeting = flow.fRead<std::wstring>([](M& m) { return m.fTitleGreeting(); });
  const std::wstring welcome = flow.fRead<std::wstring>([](M& m) { return m.fText("welcome"); });
  const size_t end = greeting.find(L'\n');
  ASSERT_NE(end, std::wstring::npos);
  const std::wstring first = greeting.substr(0, end);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(welcome.rfind(first, 0), 0u) << "the welcome itself";
  EXPECT_EQ(std::wstring(L" ,:;").find(first.back()), std::wstring::npos) << "no dangling punctuation";
  fMatchesReference(flow, "title_without_name");
}

// A new player's first packs screen, after the start comics: the rank the player starts with is not
// flashed over the money (only a rise to a new rank is).
TEST_P(ScreenDetailsTest, FirstPacksScreenFlashesNoRank) {
  sHome("first_packs_" + GetParam(), {L"Rin"}, L"Rin", false);
  FLOW flow;
  START(flow, fGame());
  flow.fClick([](M& m) { return m._pPlayBtn; });
  // Each comics page's Next once it has fully shown; every update is watched for a flash.
  bool flashed = false;
  for (int page = 0; page < 4 && flow.fState() != M::GS_PACKS; ++page) {
    ASSERT_TRUE(flow._harness.fRunUntil(
        [&flashed] {
          const M& m = *ptr_manager;
          flashed = flashed || m._bRankFlash;
          const bool shown = m._pComicsNextBtn && (m._pComicsNextBtn->fGetSprite()->fGetColor(0)._ulColor >> 24) == 255u;
          return m._iGameState == M::GS_PACKS || (m._iGameState == M::GS_START_COMICS && shown && !m.fIsAnimating());
        },
        30 * kSecond));
    if (flow.fState() == M::GS_PACKS) break;
    const QEL::QS_VECTOR2 next = flow.fRead<QEL::QS_VECTOR2>([](M& m) { return m._pComicsNextBtn->fGetPos(); });
    ASSERT_TRUE(flow._harness.fClick(static_cast<int>(next.x), static_cast<int>(next.y)));
    flashed = flashed || flow.fRead<bool>([](M& m) { return m._bRankFlash; });
  }
  int settledFor = 0;
  ASSERT_TRUE(flow._harness.fRunUntil(
      [&flashed, &settledFor] {
        const M& m = *ptr_manager;
        flashed = flashed || m._bRankFlash;
        settledFor = m._iGameState == M::GS_PACKS && !m.fIsAnimating() ? settledFor + 1 : 0;
        return settledFor > 3 * kSecond;
      },
      30 * kSecond));
  EXPECT_FALSE(flashed) << "the starting rank flashed over the money";
}

// The options open on the first set for any set name that is not the number of a set.
TEST_P(ScreenDetailsTest, TileSetNamesThatAreNoSetNumberOpenTheFirstSet) {
  sHome("tileset_names_" + GetParam());
  FLOW flow;
  START(flow, fGame());
  const int sets = flow.fRead<int>([](M& m) { return static_cast<int>(m._vTilesetPreviews.size()); });
  ASSERT_GE(sets, 2);
  const std::pair<std::string, int> cases[] = {
      {"1", 0}, {"2", 1}, {std::to_string(sets), sets - 1}, {"jade", 0}, {"", 0}, {"0", 0}, {"-1", 0},
      {std::to_string(sets + 1), 0}, {"2x", 0}, {"99999999999", 0}};
  for (const auto& c : cases) {
    const int index = flow.fRead<int>([&c](M& m) {
      m._pProfile->_sTileset = c.first;
      return m.fProfileTilesetIndex();
    });
    EXPECT_EQ(index, c.second) << "set name \"" << c.first << "\"";
  }
}

// The credits window: its heading in the title bar, every line inside the frame and below the bar,
// lines apart from each other, the line after a company line at its place, and the OK button inside
// the bottom-left corner, apart from the lines.
TEST_P(ScreenDetailsTest, CreditsSitInsideTheirWindow) {
  sHome("credits_" + GetParam(), {L"Ada"}, L"Ada");
  FLOW flow;
  START(flow, fGame());
  flow.fToPacks();
  flow.fClick([](M& m) { return m._pOptionsBtn; });
  flow.fClick([](M& m) { return m._pCreditsBtn; });
  ASSERT_TRUE(flow.fRead<bool>([](M& m) { return m._bCreditsShown; }));
  fMatchesReference(flow, "credits_window");
  // The frame's gold edge and the title bar of the window picture, from its top-left corner.
  constexpr float kFrame = 24.0f;
  constexpr float kTitleBarBottom = 72.0f;
  flow._harness.fOnGame([&] {
    M& m = *ptr_manager;
    const QEL::QS_VECTOR2 at = m._pCreditsPanel->fGetTransform()->fGetPosPoint();
    const BOX panel = sSpriteBox(m._pCreditsPanel, at, 0.5f, 0.5f);
    const BOX inside{panel.left + kFrame, panel.top + kTitleBarBottom, panel.right - kFrame, panel.bottom - kFrame};
    const QEL::QS_VECTOR2 ok = m._pCreditsOkBtn->fGetPos();
    const float okW = m._pCreditsOkBtn->fGetSprite()->fGetWidth();
    const float okH = m._pCreditsOkBtn->fGetSprite()->fGetHeight();
    const BOX okBox{ok.x - okW / 2, ok.y - okH / 2, ok.x + okW / 2, ok.y + okH / 2};
    EXPECT_GE(okBox.left, inside.left) << okBox << " in " << inside;
    EXPECT_LE(okBox.bottom, inside.bottom) << okBox << " in " << inside;
    const std::vector<float> ys = m.fCreditLinesY();
    ASSERT_EQ(ys.size(), m._vCredits.size());
    ASSERT_FALSE(ys.empty());
    QEL::QC_FONT* fonts[] = {m.fFont(M::FONT_REGULAR), m.fFont(M::FONT_BOLD), m.fFont(M::FONT_STROKE)};
    for (size_t i = 0; i < ys.size(); ++i) {
      const int kind = m._vCredits[i].first;
      const QEL::QC_FONT* font = fonts[kind - 1];
      const float w = sTextWidth(font, m._vCredits[i].second);
      // The glyphs of a centred line stand within half a line height of its y.
      const float h = static_cast<float>(font->fGetLineHeight());
      const BOX line{QEL::siSCREEN_WIDTH / 2.0f - w / 2, ys[i] - h / 2, QEL::siSCREEN_WIDTH / 2.0f + w / 2, ys[i] + h / 2};
      EXPECT_GE(line.left, inside.left) << "line " << i + 1 << " " << line;
      EXPECT_LE(line.right, inside.right) << "line " << i + 1 << " " << line;
      EXPECT_GE(line.top, inside.top) << "line " << i + 1 << " " << line;
      EXPECT_LE(line.bottom, inside.bottom) << "line " << i + 1 << " " << line;
      EXPECT_FALSE(line.fOverlaps(okBox)) << "line " << i + 1 << " " << line << " and OK " << okBox;
      if (i > 0) {
        EXPECT_GT(ys[i], ys[i - 1]) << "line " << i + 1;
        // After a company line, a line stands where it would after a plain line, 7 higher.
        const float step = kind == 1 ? 24.0f : 40.0f;
        if (m._vCredits[i - 1].first == 3) {
          EXPECT_FLOAT_EQ(ys[i] - ys[i - 1], step - 7.0f) << "line " << i + 1;
        }
      }
    }
    const float headingW = sTextWidth(m.fFont(M::FONT_BOLD), m.fText("credits"));
    EXPECT_GT(headingW, 0.0f) << "the title bar carries the heading";
    EXPECT_LT(headingW, panel.right - panel.left - 2 * kTitleBarBottom);
  });
}

// Every trophy's title and text, in the fonts of the shelf, stay clear of every trophy picture of
// their page and on the screen.
TEST_P(ScreenDetailsTest, TrophyTextsKeepClearOfThePictures) {
  sHome("trophy_texts_" + GetParam(), {L"Ada"}, L"Ada");
  FLOW flow;
  START(flow, fGame());
  flow._harness.fOnGame([] {
    M& m = *ptr_manager;
    pugi::xml_document* document = QEL::qcGAME->fResGetXmlDocument("trophies.xml");
    ASSERT_NE(document, nullptr);
    std::vector<std::unique_ptr<TROPHY>> trophies;
    for (int id = 1; id <= TROPHY::COUNT; ++id) trophies.push_back(std::make_unique<TROPHY>(id, document));
    QEL::qcGAME->fResFreeXmlDocument(document);
    for (const auto& trophy : trophies) {
      const QEL::QS_VECTOR2 at = trophy->fGetPos();
      const float page = at.x >= QEL::siSCREEN_WIDTH ? TROPHY::sSlotPos(13).x - TROPHY::sSlotPos(11).x : 0.0f;
      QEL::QS_VECTOR2 topLeft;
      QEL::QS_VECTOR2 bottomRight;
      trophy->fTextBox(m.fFont(M::FONT_BOLD), m.fFont(M::FONT_REGULAR), topLeft, bottomRight);
      const BOX text{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
      EXPECT_LE(text.right - page, static_cast<float>(QEL::siSCREEN_WIDTH)) << "trophy " << trophy->_iId << " " << text;
      for (const auto& other : trophies) {
        const BOX picture = sSpriteBox(other->_pSprite, other->fGetPos(), 0.5f, 1.0f);
        EXPECT_FALSE(text.fOverlaps(picture))
            << "texts of trophy " << trophy->_iId << " " << text << " over the picture of " << other->_iId << " " << picture;
      }
    }
  });
}

// Every localized text the screens place in a fixed area fits that area, in the real fonts: the
// widest line of the text against the room the area leaves. A text that does not fit fails with its
// key, its language and how many pixels it overflows.
TEST_P(ScreenDetailsTest, TextsFitTheirAreas) {
  sHome("text_fit_" + GetParam(), {L"Ada"}, L"Ada");
  FLOW flow;
  START(flow, fGame());
  flow.fToPacks();
  flow.fClick([](M& m) { return m._pOptionsBtn; });
  flow.fClick([](M& m) { return m._pCreditsBtn; });
  const std::string language = GetParam().empty() ? "en" : GetParam();
  flow._harness.fOnGame([&language] {
    M& m = *ptr_manager;
    constexpr float kW = static_cast<float>(QEL::siSCREEN_WIDTH);
    // Padding a text keeps from the edges of its area.
    constexpr float kPad = 8.0f;
    const auto width = [](const QEL::QC_SPRITE* sprite) { return sprite->fGetWidth(); };
    const auto button = [&width](const QC_AUTOBUTTON5* b) { return width(b->fGetSprite()); };
    struct AREA {
      std::string key;
      M::FONT_KIND font;
      float room;  // pixels the text may take across
    };
    std::vector<AREA> areas;
    // The left panel's captions stand 15 right of their button's centre, an icon at its left end.
    for (const auto& caption : {std::make_pair("career", m._pCareerBtn), std::make_pair("help", m._pHelpBtn),
                                std::make_pair("trophies", m._pTrophiesBtn), std::make_pair("options", m._pOptionsBtn)}) {
      areas.push_back({caption.first, M::FONT_BOLD, 2 * (button(caption.second) / 2 - 15 - kPad)});
    }
    // The title's Players caption is centred beside the button's icon; Quit is a round button.
    areas.push_back({"players", M::FONT_BOLD, button(m._pPlayersBtn) - 2 * 45.0f});
    areas.push_back({"quit", M::FONT_BOLD, button(m._pQuitBtn) - kPad});
    // The greeting's plate at the top of the title panel.
    areas.push_back({"welcome", M::FONT_STROKE, width(m._pTitlePanel) - 70.0f});
    // Options labels from W/2 - 160 to their control: the volume tracks (220 wide, centred at
    // W/2 + 35) and the check boxes (centred at W/2 + 126).
    const float labels = kW / 2 - 160.0f;
    for (const char* key : {"sound", "music"}) areas.push_back({key, M::FONT_REGULAR, m._pSoundSlider->fGetPos().x - 110.0f - labels - kPad});
    for (const char* key : {"fullscr", "customcursor"}) {
      areas.push_back({key, M::FONT_REGULAR, m._pFullScreenBox->fGetPos().x - width(m._pFullScreenBox->_pSprite) / 2 - labels - kPad});
    }
    areas.push_back({"credits", M::FONT_BOLD, button(m._pCreditsBtn) - 2 * kPad});
    areas.push_back({"fronts", M::FONT_BOLD, width(m._pOptionsPanel) - 6 * kPad});
    areas.push_back({"options", M::FONT_BIG, width(m._pOptionsPanel) - 6 * kPad});
    // The credits lines across the window inside its frame.
    for (size_t i = 0; i < m._vCredits.size(); ++i) {
      const char* const suffix[] = {"", "_b", "_company"};
      const int kind = m._vCredits[i].first;
      areas.push_back({"credits_" + std::to_string(i + 1) + suffix[kind - 1], static_cast<M::FONT_KIND>(kind - 1),
                       width(m._pCreditsPanel) - 6 * kPad});
    }
    for (const AREA& area : areas) {
      const QEL::QC_FONT* font = m.fFont(area.font);
      ASSERT_NE(font, nullptr);
      std::wstring text = m.fText(area.key.c_str());
      if (area.key == "welcome") text = m.fTitleGreeting().substr(0, m.fTitleGreeting().find(L'\n'));
      ASSERT_FALSE(text.empty()) << area.key;
      const float used = sTextWidth(font, text);
      EXPECT_LE(used, area.room) << "\"" << area.key << "\" (" << language << ") overflows its area by "
                                 << used - area.room << " px";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenDetailsTest, ::testing::Values(std::string(), std::string("de")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param.empty() ? std::string("en") : info.param;
                         });

}  // namespace
