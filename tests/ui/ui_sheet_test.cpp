// Picture sheets of every widget in every state and of each box open, drawn with the game's
// pictures and fonts by the real renderer into build/screens/ (widgets.png, box_yes_no.png,
// box_ok.png, box_entry.png). The states are reached through the real input path where the mouse
// decides them (hover, pressed) and set by the game's own calls otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "framework/gui/QC_GUI_ANIMATION_BAR.h"
#include "framework/gui/QC_GUI_LINEBOX.h"
#include "framework/gui/QC_GUI_PROGRESS_BAR.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "game/ui/SLIDER.h"
#include "tests/gui/GAME_RIG.h"

using namespace QEL;
using PLATFORM::VK_LBUTTON;

namespace {

// Stored into the shared fade_in_out_time in SetUp before any box is made, so the boxes shown in
// the test use this short fade.
constexpr float kFadeTime = 0.05f;
// Kept as an int for the font's fSetColor; the cast passes the unsigned literal's bits through
// unchanged.
constexpr int kLabelColour = static_cast<int>(0xFFFFF2CCu);
// fDraw indexes this with i % FRAMES, so the names follow the state numbers that fButtonRow gives
// the buttons of each row.
const wchar_t* const kStateNames[] = {L"normal", L"hover", L"pressed", L"selected", L"not active"};

// Everything the widget sheet shows, in every state.
struct WIDGETS {
  std::vector<std::unique_ptr<QC_AUTOBUTTON5>> _vButtons;
  std::vector<std::unique_ptr<QC_AUTOCHECKBOX5>> _vBoxes;
  std::vector<std::unique_ptr<QC_GUI_LINEBOX>> _vLines;
  // Holds both the progress bars and the animation gauges through their common base, so fDraw
  // renders them in one loop.
  std::vector<std::unique_ptr<QC_BASEPROGRESS>> _vBars;
  std::vector<std::unique_ptr<SLIDER>> _vSliders;
};

class UiSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _rig = QT::GAME_RIG::fGet();
    ASSERT_NE(_rig, nullptr);
    fade_in_out_time = kFadeTime;
    // The background is sized to the whole screen and anchored at its top-left corner, so drawing
    // it first in fDraw covers everything left over from earlier frames.
    _back = std::make_unique<QC_SPRITE>(_rig->fPicture("Lotus_room.jpg"));
    _back->fSetSize(siSCREEN_WIDTH, siSCREEN_HEIGHT);
    _back->fCalculateHotSpot(QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
  }
  // Sets the colour and the centred hot spot on the shared regular font at each call, because
  // other code in the test also uses this font object.
  void fLabel(const std::wstring& text, float x, float y) {
    QC_FONT* font = _rig->fRegularFont();
    font->fSetColor(kLabelColour);
    font->fSetHotSpot(QETEC::HS_CENTER);
    font->Render(static_cast<int>(x), static_cast<int>(y), text.c_str());
  }
  // A row of five buttons of one picture in the five states; hover and pressed by the mouse.
  void fButtonRow(WIDGETS& w, const char* picture, float y) {
    for (int state = 0; state < QC_AUTOBUTTON5::FRAMES; ++state) {
      auto button = std::make_unique<QC_AUTOBUTTON5>(_rig->fPicture(picture), nullptr, UI_CIRCLE, 0.0f, 0.0f);
      const float x = 150.0f + 180.0f * static_cast<float>(state);
      button->fSetPos(x, y);
      // The mouse is moved onto the button before it is updated, so the button reaches hover; for
      // pressed, one more update runs with the button held down.
      if (state == QETEC::BTN_HOVER || state == QETEC::BTN_PRESSED) {
        _rig->fMoveTo(static_cast<int>(x), static_cast<int>(y));
        button->fUpdate();
        button->fUpdate();
        if (state == QETEC::BTN_PRESSED) {
          _rig->fPress(VK_LBUTTON, static_cast<int>(x), static_cast<int>(y));
          button->fUpdate();
          // The mouse is released and moved to the corner only after this button's last update, so
          // the button keeps its pressed state and the next button starts with no press.
          _rig->fRelease(VK_LBUTTON, 0, 0);
          _rig->fMoveTo(0, 0);
        }
      }
      if (state == QETEC::BTN_SELECTED) button->fSelect();
      if (state == QETEC::BTN_NOT_ACTIVE) button->fSetNotActive();
      EXPECT_EQ(button->fGetState(), state) << picture;
      w._vButtons.push_back(std::move(button));
    }
  }
  void fBuild(WIDGETS& w) {
    fButtonRow(w, "Ok_middle.png", 70);
    fButtonRow(w, "Delete_middle.png", 170);
    // Check boxes: unchecked, hover, pressed, checked, checked under the mouse, not active.
    const QETEC::BTNSTATE boxStates[] = {QETEC::BTN_NORMAL, QETEC::BTN_HOVER, QETEC::BTN_PRESSED,
                                         QETEC::BTN_SELECTED, QETEC::BTN_SELECTED, QETEC::BTN_NOT_ACTIVE};
    // Index 4 repeats the selected state; _bHover set only there gives the checked box under the
    // mouse without moving the real mouse.
    for (int i = 0; i < 6; ++i) {
      auto box = std::make_unique<QC_AUTOCHECKBOX5>(_rig->fPicture("Options_button.png"));
      box->fSetPos(130.0f + 150.0f * static_cast<float>(i), 280.0f);
      box->fSetState(boxStates[i]);
      box->_bHover = i == 4;
      w._vBoxes.push_back(std::move(box));
    }
    // Line boxes: empty with the caret, a name with the caret inside it, and one without focus.
    const wchar_t* const names[] = {L"", L"J\u00f6rg M\u00fc\u00dfig", L"Ren\u00e9e"};
    for (int i = 0; i < 3; ++i) {
      // The unique_ptr takes ownership of the line the rig returns, so the widget set deletes it.
      std::unique_ptr<QC_GUI_LINEBOX> line(_rig->fNameLine(i));
      line->fSetPos(190.0f + 320.0f * static_cast<float>(i), 390.0f, 0.0f);
      EXPECT_TRUE(line->fSetText(names[i]));
      // Position 4 puts the caret inside the second name, just after its first four letters.
      line->fSetCarryPosition(i == 1 ? 4 : 0);
      line->fSetFocus(i < 2);
      line->fSetCarryVisible(i < 2);
      w._vLines.push_back(std::move(line));
    }
    // Progress bars at 0, 40 and 100 %, animation bars of both gauges empty, half and full.
    for (int i = 0; i < 3; ++i) {
      auto bar = std::make_unique<QC_GUI_PROGRESS_BAR>(34, _rig->fPicture("sound_slider.png"));
      bar->fSetPos(190.0f + 320.0f * static_cast<float>(i), 470.0f, 0.0f);
      // i = 0, 1, 2 gives 0, 40 and 100 percent.
      bar->fSetPercent(i == 0 ? 0.0f : i == 1 ? 40.0f : 100.0f);
      w._vBars.push_back(std::move(bar));
    }
    const char* const gauges[] = {"Bonus_progres.png", "mult_back.png"};
    for (int i = 0; i < 6; ++i) {
      // i / 3 picks the first picture for gauges 0 to 2 and the second for gauges 3 to 5; i % 3
      // gives 0, 50 and 100 percent for each.
      auto gauge = std::make_unique<QC_GUI_ANIMATION_BAR>(3, _rig->fPicture(gauges[i / 3]), 5, 7, 33);
      gauge->fSetSize(70, 70);
      gauge->fSetPos(130.0f + 150.0f * static_cast<float>(i), 560.0f, 0.0f);
      gauge->fSetPercent(50.0f * static_cast<float>(i % 3));
      w._vBars.push_back(std::move(gauge));
    }
    for (int i = 0; i < 3; ++i) {
      auto slider = std::make_unique<SLIDER>(_rig->fPicture("sound_slider.png"), _rig->fPicture("Runner_button.png"));
      slider->fSetPos(190.0f + 320.0f * static_cast<float>(i), 670.0f);
      // i = 0, 1, 2 sets 0, 50 and 100 percent.
      slider->fSetPercent(50.0f * static_cast<float>(i));
      w._vSliders.push_back(std::move(slider));
    }
  }
  void fDraw(const WIDGETS& w) {
    _back->fRenderInAbsolutePos(false, false, false);
    for (size_t i = 0; i < w._vButtons.size(); ++i) {
      w._vButtons[i]->fRender();
      const QS_VECTOR2 at = w._vButtons[i]->fGetPos();
      // Each label sits 48 pixels below its button's centre.
      fLabel(kStateNames[i % QC_AUTOBUTTON5::FRAMES], at.x, at.y + 48);
    }
    for (const auto& box : w._vBoxes) box->fRender();
    for (const auto& line : w._vLines) line->fRender();
    for (const auto& bar : w._vBars) bar->fRender();
    for (const auto& slider : w._vSliders) slider->fRender();
    // x = 512 is half of the 1024-wide screen, and the font's centred hot spot centres these
    // headings.
    fLabel(L"check boxes: unchecked, hover, pressed, checked, checked + hover, not active", 512, 240);
    fLabel(L"line boxes: focused, typed with the caret inside, unfocused", 512, 335);
    fLabel(L"progress bars 0 / 40 / 100 %", 512, 500);
    fLabel(L"bonus and multiplier gauges 0 / 50 / 100 %", 512, 610);
    fLabel(L"volume sliders 0 / 50 / 100 %", 512, 710);
  }
  QT::GAME_RIG* _rig = nullptr;
  std::unique_ptr<QC_SPRITE> _back;
};

TEST_F(UiSheetTest, EveryWidgetInEveryStateAndEachBoxOpen) {
  WIDGETS widgets;
  fBuild(widgets);
  // The sheet is drawn inside the rig's shot callback; a failed shot stops the test before any box
  // is built.
  ASSERT_TRUE(_rig->fShot("widgets.png", [&] { fDraw(widgets); }));

  BASE_MESSAGE_BOX question;
  question.ShowYN(L"Do you really want to leave?", siSCREEN_WIDTH / 2.0f, siSCREEN_HEIGHT / 2.0f);
  BASE_MESSAGE_BOX note;
  note.ShowOK(L"Trophy won: \u00dcberflieger!", siSCREEN_WIDTH / 2.0f, siSCREEN_HEIGHT / 2.0f);
  SELECT_PLAYER_MSG_BOX entry;
  QC_GUI_LINEBOX* line = _rig->fNameLine(1);
  entry.fSetLineBox(line);
  entry._bEntryMode = true;
  // The taken-name flag makes the entry box draw the extra line that it is given at Render.
  entry._bNameTaken = true;
  entry.ShowYN(_rig->fText("typenewplname"), siSCREEN_WIDTH / 2.0f, siSCREEN_HEIGHT / 2.0f);
  // Each box's Update runs on every one of the 20 rig steps, so all three slide in together and
  // are open before the shots.
  for (int i = 0; i < 20; ++i) {
    _rig->fStep();
    question.Update();
    note.Update();
    entry.fUpdate();
    entry.Update();
  }
  // Only fUpdate runs while typing; the line box is expected to hold the typed name afterwards.
  _rig->fType(L"J\u00f6rg", [&] { entry.fUpdate(); });
  EXPECT_EQ(line->fGetText(), L"J\u00f6rg");
  QC_FONT* font = _rig->fRegularFont();
  font->fSetHotSpot(QETEC::HS_CENTER);
  struct SHOT {
    const char* file;
    std::function<bool()> draw;
  };
  // Each shot draws the whole widget sheet again, then draws one open box over it.
  const SHOT shots[] = {
      {"box_yes_no.png", [&] { return question.Render(font); }},
      {"box_ok.png", [&] { return note.Render(font); }},
      {"box_entry.png", [&] { return entry.Render(_rig->fBoldFont(), _rig->fText("plexists")); }},
  };
  for (const SHOT& shot : shots) {
    bool drawn = false;
    ASSERT_TRUE(_rig->fShot(shot.file, [&] {
      fDraw(widgets);
      // Render answers false for a box that is not open, so drawn checks that each box really
      // showed.
      drawn = shot.draw();
    }));
    EXPECT_TRUE(drawn) << shot.file;
  }
}

}  // namespace
