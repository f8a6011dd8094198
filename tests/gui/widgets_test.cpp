// The widgets with the game's own pictures and fonts, driven as a player drives them: mouse and
// keys pushed into the desktop's queue, drained by the real pump into the input service in a loop
// pass of the game service, with the fake clock for time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "framework/gui/QC_GUI_ANIMATION_BAR.h"
#include "framework/gui/QC_GUI_LINEBOX.h"
#include "framework/gui/QC_GUI_PROGRESS_BAR.h"
#include "framework/platform/QS_VKEYS.h"
#include "tests/gui/GAME_RIG.h"
#include "tests/support/TYPED_KEYS.h"

using namespace QEL;
using PLATFORM::VK_LBUTTON;
using PLATFORM::VK_RBUTTON;

namespace {

// The frame a five-frame sprite shows, from its left texel.
int sFrame(const QC_SPRITE* sprite) { return static_cast<int>(std::lround(sprite->_pQuad[0].u * 5.0f)); }

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _rig = QT::GAME_RIG::fGet();
    ASSERT_NE(_rig, nullptr);
    // Whatever an earlier test left held is let go first.
    _rig->fRelease(VK_LBUTTON, 0, 0);
    _rig->fRelease(VK_RBUTTON, 0, 0);
    _rig->fMoveTo(0, 0);
    _rig->fStep(2);
  }
  QT::GAME_RIG* _rig = nullptr;
};

TEST_F(WidgetsTest, ButtonShowsEachOfItsFiveFramesAtTheRightMoment) {
  QC_AUTOBUTTON5 button(_rig->fPicture("Ok_middle.png"), nullptr, UI_RECTANGLE, 0, 0);
  button.fSetPos(300, 300);
  ASSERT_GT(button.fGetWidth(), 20.0f);
  struct STEP {
    const char* what;
    int x, y;
    int press, release;  // mouse button pushed down / up before the poll (0 none)
    int result, state, frame;
  };
  const STEP steps[] = {
      {"away", 0, 0, 0, 0, 0, 0, 0},
      {"arrives (frame follows next poll)", 300, 300, 0, 0, 1, 1, 0},
      {"hover", 300, 300, 0, 0, 0, 1, 1},
      {"press", 300, 300, VK_LBUTTON, 0, 0, 2, 2},
      {"held", 300, 300, 0, 0, 0, 2, 2},
      {"release inside: click", 300, 300, 0, VK_LBUTTON, -102, 1, 1},
      {"right press", 300, 300, VK_RBUTTON, 0, 0, 2, 2},
      {"right release: click", 300, 300, 0, VK_RBUTTON, -102, 1, 1},
      {"leaves", 0, 0, 0, 0, 0, 0, 0},
  };
  for (const STEP& s : steps) {
    _rig->fMoveTo(s.x, s.y);
    if (s.press) _rig->fPress(s.press, s.x, s.y);
    if (s.release) _rig->fRelease(s.release, s.x, s.y);
    EXPECT_EQ(button.fUpdate(), s.result) << s.what;
    EXPECT_EQ(button.fGetState(), s.state) << s.what;
    EXPECT_EQ(sFrame(button.fGetSprite()), s.frame) << s.what;
  }
  // Selected and not active: frames 3 and 4, and a click does nothing.
  for (const int frame : {3, 4}) {
    if (frame == 3) button.fSelect();
    if (frame == 4) button.fSetNotActive();
    _rig->fMoveTo(300, 300);
    _rig->fPress(VK_LBUTTON, 300, 300);
    EXPECT_EQ(button.fUpdate(), 0);
    _rig->fRelease(VK_LBUTTON, 300, 300);
    EXPECT_EQ(button.fUpdate(), 0);
    EXPECT_EQ(button.fGetState(), frame);
    EXPECT_EQ(sFrame(button.fGetSprite()), frame);
  }
  button.fActivate();
  EXPECT_EQ(sFrame(button.fGetSprite()), 0);
  // A press in the very tick the mouse arrives over a normal button goes straight to pressed. (The
  // input's queue gives a move and a press steps of their own, so the state is set directly here.)
  _rig->fMoveTo(0, 0);
  EXPECT_EQ(button.fUpdate(), 0);
  qcINPUT->fEventMouseMove(300, 300);
  qcINPUT->fEventKeyDown(VK_LBUTTON);
  EXPECT_EQ(button.fUpdate(), 2);
  EXPECT_EQ(button.fGetState(), QETEC::BTN_PRESSED);
  _rig->fRelease(VK_LBUTTON, 300, 300);
  EXPECT_EQ(button.fUpdate(), -102);
}

TEST_F(WidgetsTest, PressInsideAndReleaseOutsideIsNoClick) {
  QC_AUTOBUTTON5 button(_rig->fPicture("Ok_middle.png"), nullptr, UI_CIRCLE, 0, 0);
  button.fSetPos(500, 400);
  _rig->fMoveTo(500, 400);
  button.fUpdate();
  _rig->fPress(VK_LBUTTON, 500, 400);
  button.fUpdate();
  ASSERT_EQ(button.fGetState(), QETEC::BTN_PRESSED);
  _rig->fMoveTo(700, 400);
  EXPECT_EQ(button.fUpdate(), 0);
  _rig->fRelease(VK_LBUTTON, 700, 400);
  EXPECT_EQ(button.fUpdate(), 0);
  // Coming back after the release is only a hover.
  _rig->fMoveTo(500, 400);
  EXPECT_EQ(button.fUpdate(), 1);
  EXPECT_EQ(button.fUpdate(), 0);
  EXPECT_EQ(button.fGetState(), QETEC::BTN_HOVER);
}

TEST_F(WidgetsTest, HitAreasOfCirclesAndRectangles) {
  QS_TRANSFORM3 place;
  place.fSetPos(100, 100, 0);
  place.fSetHot(50, 40, 0);
  const QC_UI circle(UI_CIRCLE, &place, 50, 50, 0, nullptr);
  const QC_UI rectangle(UI_RECTANGLE, &place, 100, 80, 0, nullptr);
  const QC_UI none(UI_NONE, &place, 100, 80, 0, nullptr);
  struct CASE {
    float x, y;
    bool circle, rectangle;
  };
  const CASE cases[] = {{100, 100, true, true}, {149, 100, true, true},  {150, 100, false, false},
                        {140, 135, false, true}, {100, 139, true, true}, {100, 140, true, false},
                        {51, 61, false, true},   {40, 100, false, false}};
  for (const CASE& c : cases) {
    EXPECT_EQ(circle.fTestPoint(c.x, c.y), c.circle) << c.x << "," << c.y;
    EXPECT_EQ(rectangle.fTestPoint(c.x, c.y), c.rectangle) << c.x << "," << c.y;
    EXPECT_FALSE(none.fTestPoint(c.x, c.y));
  }
  // A 500 x 80 five-frame texture: frames of 100 x 80, a circle of radius 50.
  QS_TEXTURE* ok = _rig->fPicture("Ok_middle.png");
  QC_AUTOBUTTON5 round(ok, nullptr, UI_CIRCLE, 0, 0);
  EXPECT_FLOAT_EQ(round.fGetArea()->fGetRadius(), ok->fGetWidth() * 0.2f / 2.0f);
  EXPECT_FLOAT_EQ(round.fGetWidth(), static_cast<float>(static_cast<int>(ok->fGetWidth() * 0.2f)));
}

TEST_F(WidgetsTest, CheckBoxTogglesOnRelease) {
  QC_AUTOCHECKBOX5 box(_rig->fPicture("Options_button.png"));
  box.fSetPos(200, 200);
  _rig->fMoveTo(200, 200);
  EXPECT_EQ(box.fUpdate(), 0);
  EXPECT_EQ(box.fGetState(), QETEC::BTN_HOVER);
  _rig->fPress(VK_LBUTTON, 200, 200);
  EXPECT_EQ(box.fUpdate(), 0);
  EXPECT_FALSE(box.fIsChecked());
  _rig->fRelease(VK_LBUTTON, 200, 200);
  EXPECT_EQ(box.fUpdate(), -102);
  EXPECT_TRUE(box.fIsChecked());
  // Unchecked again by the next click.
  _rig->fPress(VK_LBUTTON, 200, 200);
  EXPECT_EQ(box.fUpdate(), 0);
  _rig->fRelease(VK_LBUTTON, 200, 200);
  EXPECT_EQ(box.fUpdate(), -102);
  EXPECT_FALSE(box.fIsChecked());
  // Checked, then both buttons pressed on it and released one by one: one click, and the box shows
  // what that click made of it.
  box.fSetState(QETEC::BTN_SELECTED);
  _rig->fPress(VK_RBUTTON, 200, 200);
  box.fUpdate();
  _rig->fPress(VK_LBUTTON, 200, 200);
  box.fUpdate();
  _rig->fRelease(VK_LBUTTON, 200, 200);
  EXPECT_EQ(box.fUpdate(), -102);
  EXPECT_FALSE(box.fIsChecked());
  _rig->fRelease(VK_RBUTTON, 200, 200);
  EXPECT_EQ(box.fUpdate(), 0);
  EXPECT_FALSE(box.fIsChecked());
  // Not active: nothing.
  box.fSetState(QETEC::BTN_NOT_ACTIVE);
  _rig->fPress(VK_LBUTTON, 200, 200);
  _rig->fRelease(VK_LBUTTON, 200, 200);
  EXPECT_EQ(box.fUpdate(), 0);
  EXPECT_EQ(box.fGetState(), QETEC::BTN_NOT_ACTIVE);
}

// Clicks as a touchpad tap or a quick mouse gives them: press and release (or several clicks)
// drained by one pass of the loop, and both buttons pressed at once. The
// widget is polled once per pass, as its screen polls it.
TEST_F(WidgetsTest, QuickClicksOnButtonsAndCheckBoxesAreNeverLost) {
  QC_AUTOBUTTON5 button(_rig->fPicture("Ok_middle.png"), nullptr, UI_RECTANGLE, 0, 0);
  button.fSetPos(300, 300);
  QC_AUTOCHECKBOX5 box(_rig->fPicture("Options_button.png"));
  box.fSetPos(600, 300);
  struct WIDGET {
    const char* name;
    int x;
    std::function<int()> poll;
  };
  const WIDGET widgets[] = {{"button", 300, [&] { return button.fUpdate(); }},
                            {"check box", 600, [&] { return box.fUpdate(); }}};
  struct CASE {
    const char* what;
    std::vector<std::pair<int, bool>> pushed;  // button and down, all in one pass
    int clicks;
  };
  const std::vector<std::pair<int, bool>> click = {{VK_LBUTTON, true}, {VK_LBUTTON, false}};
  std::vector<std::pair<int, bool>> five;
  for (int i = 0; i < 5; ++i) five.insert(five.end(), click.begin(), click.end());
  const CASE cases[] = {
      {"one quick click", click, 1},
      {"two clicks in one pass", {click[0], click[1], click[0], click[1]}, 2},
      {"five clicks in one pass", five, 5},
      {"both buttons, released one by one",
       {{VK_LBUTTON, true}, {VK_RBUTTON, true}, {VK_LBUTTON, false}, {VK_RBUTTON, false}},
       1},
      {"right button, then left, released in the other order",
       {{VK_RBUTTON, true}, {VK_LBUTTON, true}, {VK_LBUTTON, false}, {VK_RBUTTON, false}},
       1},
  };
  for (const WIDGET& widget : widgets) {
    for (const CASE& c : cases) {
      _rig->fMoveTo(widget.x, 300);
      widget.poll();
      widget.poll();
      const bool checked = box.fIsChecked();
      for (const auto& [key, down] : c.pushed) PLATFORM::fPushMouseButton(key, down, widget.x, 300);
      int clicks = 0;
      for (int pass = 0; pass < 30; ++pass) {
        _rig->fStep();
        if (widget.poll() == QC_AUTOBUTTON5::CLICKED) ++clicks;
      }
      EXPECT_EQ(clicks, c.clicks) << widget.name << ": " << c.what;
      if (widget.x == 600) {
        EXPECT_EQ(box.fIsChecked(), checked != (c.clicks % 2 == 1)) << c.what;
      }
      _rig->fMoveTo(0, 0);
      widget.poll();
    }
  }
}

// Two name lines under one parent: a click gives the focus to the line under the mouse only.
TEST_F(WidgetsTest, FocusMovesBetweenTwoLineBoxes) {
  QC_GUI_OBJECT panel(0);
  QS_TEXTURE* plate = _rig->fPicture("PackName_button.png");
  auto* top = new QC_GUI_LINEBOX(1, plate, _rig->fBoldFont());
  auto* bottom = new QC_GUI_LINEBOX(2, _rig->fPicture("PackName_button.png"), _rig->fBoldFont());
  panel.fAddChild(top);
  panel.fAddChild(bottom);
  top->fSetPos(400, 200, 0);
  bottom->fSetPos(400, 300, 0);
  struct CLICK {
    int y;
    bool top, bottom;
  };
  for (const CLICK& c : {CLICK{200, true, false}, CLICK{300, false, true}, CLICK{600, false, false},
                         CLICK{202, true, false}}) {
    _rig->fMoveTo(400, c.y);
    _rig->fPress(VK_LBUTTON, 400, c.y);
    panel.fKeyDown();
    EXPECT_EQ(top->fGetFocus(), c.top) << c.y;
    EXPECT_EQ(bottom->fGetFocus(), c.bottom) << c.y;
    _rig->fRelease(VK_LBUTTON, 400, c.y);
    panel.fKeyDown();
  }
  // Typing reaches the focused line only.
  _rig->fType(L"ab", [&] { panel.fKeyDown(); });
  EXPECT_EQ(top->fGetText(), L"ab");
  EXPECT_TRUE(bottom->fIsEmpty());
  // A click outside hides the caret on the next update; a disabled parent reports nothing.
  _rig->fMoveTo(10, 10);
  _rig->fPress(VK_LBUTTON, 10, 10);
  panel.fKeyDown();
  panel.fUpdate();
  EXPECT_FALSE(top->fGetCarryVisible());
  panel.fSetEnabled(false);
  _rig->fRelease(VK_LBUTTON, 10, 10);
  _rig->fMoveTo(400, 300);
  _rig->fPress(VK_LBUTTON, 400, 300);
  EXPECT_EQ(panel.fKeyDown(), nullptr);
  EXPECT_FALSE(bottom->fGetFocus());
}

class LineBoxTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    ASSERT_NE(_rig, nullptr);
    _box.reset(_rig->fNameLine(1));
    _box->fSetPos(512, 384, 0);
    // The input area lies inside the margins (10, 0, 8, 25): its centre is 1 right, 12.5 up.
    _rig->fMoveTo(513, 372);
    _rig->fPress(VK_LBUTTON, 513, 372);
    ASSERT_NE(_box->fKeyDown(), nullptr);
    EXPECT_EQ(_box->fGetEvent(), QC_GUI_OBJECT::EVENT_FOCUS_CLICK);
    _rig->fRelease(VK_LBUTTON, 513, 372);
    _box->fKeyDown();
  }
  void fType(const std::wstring& text) {
    _rig->fType(text, [&] { _box->fKeyDown(); });
  }
  void fPressKey(int key) {
    _rig->fKey(key, true);
    _box->fKeyDown();
    _rig->fKey(key, false);
    _box->fKeyDown();
  }
  std::unique_ptr<QC_GUI_LINEBOX> _box;
};

TEST_F(LineBoxTest, TypedNameGivesWideTextAndRefusedCharactersAreDropped) {
  fType(L"J\u00f6rg M\u00fc\u00dfig");
  EXPECT_EQ(_box->fGetText(), L"J\u00f6rg M\u00fc\u00dfig");
  EXPECT_EQ(_box->fGetCarryPosition(), 10);
  for (const wchar_t refused : QT::GAME_RIG::NAME_REFUSED) fType(std::wstring(1, refused));
  EXPECT_EQ(_box->fGetText(), L"J\u00f6rg M\u00fc\u00dfig");
  // Backspace takes one character (ß is two bytes in UTF-8), Delete the one at the caret.
  fPressKey(PLATFORM::VK_BACK);
  fPressKey(PLATFORM::VK_BACK);
  fPressKey(PLATFORM::VK_BACK);
  EXPECT_EQ(_box->fGetText(), L"J\u00f6rg M\u00fc");
  fPressKey(PLATFORM::VK_LEFT);
  fPressKey(PLATFORM::VK_DELETE);
  EXPECT_EQ(_box->fGetText(), L"J\u00f6rg M");
  fPressKey(PLATFORM::VK_DELETE);  // at the end: nothing
  EXPECT_EQ(_box->fGetText(), L"J\u00f6rg M");
  for (int i = 0; i < 10; ++i) fPressKey(PLATFORM::VK_LEFT);
  fPressKey(PLATFORM::VK_BACK);  // at 0: nothing
  fType(L"\u00c4");
  EXPECT_EQ(_box->fGetText(), L"\u00c4J\u00f6rg M");
  fPressKey(PLATFORM::VK_RIGHT);
  EXPECT_EQ(_box->fGetCarryPosition(), 2);
}

// Names typed faster than the loop runs (every key of the name drained by one pass) arrive whole;
// letters the font cannot show (a Cyrillic name) stay refused. A quick click elsewhere takes the
// focus away, a quick click on the line gives it back.
TEST_F(LineBoxTest, ANameTypedFasterThanTheLoopArrivesWholeAndQuickClicksMoveTheFocus) {
  struct NAME {
    std::wstring typed;
    std::wstring kept;
  };
  const NAME names[] = {{L"J\u00f6rg M\u00fc\u00dfig", L"J\u00f6rg M\u00fc\u00dfig"},
                        {L"\u00c6r\u00f8sk\u00f8bing", L"\u00c6r\u00f8sk\u00f8bing"},
                        {L"\u042e\u043b\u0438\u044f", L""}};
  for (const NAME& name : names) {
    _box->fClear();
    for (const wchar_t c : name.typed) {
      QT::fPushTypedKey(c, true);
      QT::fPushTypedKey(c, false);
    }
    _rig->fStepUntilInputTaken([&] { _box->fKeyDown(); });
    EXPECT_EQ(_box->fGetText(), name.kept);
  }
  for (const bool inside : {false, true}) {
    const int x = inside ? 513 : 100;
    _rig->fMoveTo(x, 372);
    PLATFORM::fPushMouseButton(VK_LBUTTON, true, x, 372);
    PLATFORM::fPushMouseButton(VK_LBUTTON, false, x, 372);
    _rig->fStepUntilInputTaken([&] { _box->fKeyDown(); });
    EXPECT_EQ(_box->fGetFocus(), inside);
  }
}

TEST_F(LineBoxTest, TheLengthAndWidthLimitsHold) {
  _box->fSetMaxLen(5);
  fType(L"Annabel");
  EXPECT_EQ(_box->fGetText(), L"Annab");
  // Without a count limit the area's width is the limit: two glyph widths stay free.
  _box->fSetMaxLen(0);
  fType(L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  const std::wstring full = _box->fGetText();
  QC_FONT* font = _box->fGetFont();
  const int room = static_cast<int>(_box->fGetInputArea()->fGetWidth());
  const int advance = font->fGetLetterWidth(L'W') + font->_iLetterSpacing;
  EXPECT_LT(full.size(), 35u);
  EXPECT_GT(font->fGetLineLenPix(full.c_str()) + 3 * advance, room);
  EXPECT_LT(font->fGetLineLenPix(full.c_str()) + advance, room);
  EXPECT_FALSE(_box->fSetText(full + full));
  EXPECT_EQ(_box->fGetText(), full);
  EXPECT_TRUE(_box->fSetText(L"Ann"));
  EXPECT_EQ(_box->fGetCarryPosition(), 0);
}

TEST_F(LineBoxTest, CaretBlinksOverFakeTime) {
  _box->fSetCarryBlinkTime(0.05f);
  std::vector<bool> seen;
  for (int i = 0; i < 12; ++i) {
    _rig->fStep();
    _box->fUpdate();
    seen.push_back(_box->fGetCarryVisible());
  }
  // 0.01 s a step: the caret flips every 5 steps.
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, false, false, false, false, false, true, true, true}));
  // A typed key shows it again at once.
  fType(L"a");
  EXPECT_TRUE(_box->fGetCarryVisible());
}

TEST_F(WidgetsTest, ProgressBarCutsItsFillOutOfTheFullImage) {
  QS_TEXTURE* track = _rig->fPicture("sound_slider.png");
  QC_GUI_PROGRESS_BAR bar(34, track);
  const int width = track->fGetWidth() / 2;
  EXPECT_FLOAT_EQ(bar.fGetSize().x, static_cast<float>(width));
  EXPECT_FLOAT_EQ(bar.fGetFill()->fGetWidth(), 0.0f);
  bar.fSetPercent(25);
  EXPECT_FLOAT_EQ(bar.fGetFill()->fGetWidth(), static_cast<float>(static_cast<int>(width * 0.25f)));
  EXPECT_FLOAT_EQ(bar.fGetFill()->_pQuad[0].u, 0.5f);
  EXPECT_FLOAT_EQ(bar.fGetFill()->_pQuad[1].u, 0.625f);
  struct CASE {
    float percent, value, fraction;
    bool full;
  };
  for (const CASE& c : {CASE{150, 100, 1, true}, CASE{-10, 0, 0, false}, CASE{40, 40, 0.4f, false}}) {
    bar.fSetPercent(c.percent);
    EXPECT_FLOAT_EQ(bar.fGetValue(), c.value);
    EXPECT_FLOAT_EQ(bar.fPercentGet(), c.fraction);
    EXPECT_EQ(bar.fIsFull(), c.full);
  }
  bar.fSetValue(250);
  EXPECT_FLOAT_EQ(bar.fGetPercent(), 100);
  bar.fSetValue(25);
  bar.fSetMinMax(0, 50);
  EXPECT_FLOAT_EQ(bar.fPercentGet(), 0.25f);
  bar.fSetValue(25);
  EXPECT_FLOAT_EQ(bar.fPercentGet(), 0.5f);
  bar.fSetSize(300, 20);
  EXPECT_FLOAT_EQ(bar.fGetFill()->fGetWidth(), 150.0f);
  EXPECT_FLOAT_EQ(bar.fGetFill()->fGetHeight(), 20.0f);
  // An empty range shows an empty bar instead of an undefined one.
  bar.fSetMinMax(5, 5);
  bar.fSetValue(7);
  EXPECT_FLOAT_EQ(bar.fGetValue(), 5.0f);
  EXPECT_FLOAT_EQ(bar.fPercentGet(), 0.0f);
  EXPECT_FLOAT_EQ(bar.fGetFill()->fGetWidth(), 0.0f);
}

TEST_F(WidgetsTest, AnimationBarShowsTheFrameOfItsFraction) {
  QS_TEXTURE* gauge = _rig->fPicture("Bonus_progres.png");
  QC_GUI_ANIMATION_BAR bar(3, gauge, 5, 7, 33);
  EXPECT_FLOAT_EQ(bar.fGetSize().x, static_cast<float>(gauge->fGetWidth() / 5));
  struct CASE {
    float percent;
    int frame;
  };
  for (const CASE& c : {CASE{50, 16}, CASE{99, 31}, CASE{100, 32}, CASE{0, 0}}) {
    bar.fSetPercent(c.percent);
    EXPECT_EQ(bar.fGetFrame(), c.frame) << c.percent;
  }
  bar.fSetPercent(50);
  bar.fSetSize(66, 66);
  EXPECT_EQ(bar.fGetFrame(), 16);
  EXPECT_FLOAT_EQ(bar.fGetWidth(), 66.0f);
  EXPECT_EQ(bar.fUpdate(), nullptr);
}

}  // namespace
