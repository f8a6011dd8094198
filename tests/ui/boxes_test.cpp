// Message boxes, the name-entry box and the volume slider with the game's pictures and fonts,
// driven through desktop events, the real pump and the fake clock.
#include <gtest/gtest.h>

#include <memory>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/common/MAHJONG_MUSIC.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "game/ui/SLIDER.h"
#include "tests/gui/GAME_RIG.h"

using namespace QEL;
using PLATFORM::VK_ESCAPE;
using PLATFORM::VK_LBUTTON;
using PLATFORM::VK_RETURN;

namespace {

constexpr float kCentreX = siSCREEN_WIDTH / 2.0f;
constexpr float kCentreY = siSCREEN_HEIGHT / 2.0f;
// Five steps of the rig's 0.01 s.
constexpr float kFadeTime = 0.05f;

class BoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _rig = QT::GAME_RIG::fGet();
    ASSERT_NE(_rig, nullptr);
    fade_in_out_time = kFadeTime;
    _rig->fRelease(VK_LBUTTON, 0, 0);
    _rig->fMoveTo(0, 0);
    _rig->fStep(2);
  }
  // Steps the box until it stops moving; the number of -109 answers.
  int fSettle(BASE_MESSAGE_BOX& box) {
    int moving = 0;
    for (int i = 0; i < 100; ++i) {
      _rig->fStep();
      const int result = box.Update();
      if (result != BASE_MESSAGE_BOX::MOVING) {
        EXPECT_EQ(result, 0);
        return moving;
      }
      ++moving;
    }
    ADD_FAILURE() << "the box never stops";
    return moving;
  }
  // A click (press and release) on a button's place; the box's answer in the release step.
  int fClick(BASE_MESSAGE_BOX& box, QC_AUTOBUTTON5* button) {
    const QS_VECTOR2 at = button->fGetPos();
    _rig->fMoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
    box.Update();
    _rig->fPress(VK_LBUTTON, static_cast<int>(at.x), static_cast<int>(at.y));
    box.Update();
    _rig->fRelease(VK_LBUTTON, static_cast<int>(at.x), static_cast<int>(at.y));
    return box.Update();
  }
  // A key pressed and released; the box's answer in the release step.
  int fKey(BASE_MESSAGE_BOX& box, int key) {
    _rig->fKey(key, true);
    box.Update();
    _rig->fKey(key, false);
    return box.Update();
  }
  QT::GAME_RIG* _rig = nullptr;
};

TEST_F(BoxesTest, YesNoAndOkAnswerByMouseAndByKeys) {
  BASE_MESSAGE_BOX box;
  EXPECT_EQ(box.Update(), 0);
  EXPECT_FALSE(box.Render(_rig->fRegularFont()));
  struct CASE {
    const char* what;
    bool yesNo;
    int key;          // 0: click the button below
    bool noButton;    // click the No button instead of OK
    int answer;
    bool hides;       // the box leaves by itself
  };
  const CASE cases[] = {
      {"yes by mouse", true, 0, false, 1, false},  {"no by mouse", true, 0, true, -1, true},
      {"yes by Enter", true, VK_RETURN, false, 1, false}, {"no by Escape", true, VK_ESCAPE, false, -1, true},
      {"OK by mouse", false, 0, false, 1, false},  {"OK by Enter", false, VK_RETURN, false, 1, false},
      {"Escape in an OK box", false, VK_ESCAPE, false, 0, false},
  };
  for (const CASE& c : cases) {
    if (c.yesNo) {
      box.ShowYN(L"Leave?", kCentreX, kCentreY);
    } else {
      box.ShowOK(L"Done.", kCentreX, kCentreY);
    }
    EXPECT_FLOAT_EQ(box.GetPos().y, BASE_MESSAGE_BOX::OFF_SCREEN_Y);
    // -109 on every step of the slide, then open and idle at its place.
    EXPECT_GE(fSettle(box), 5) << c.what;
    EXPECT_FLOAT_EQ(box.GetPos().y, kCentreY);
    const int answer = c.key ? fKey(box, c.key) : fClick(box, c.noButton ? box.fGetNoButton() : box.fGetOkButton());
    EXPECT_EQ(answer, c.answer) << c.what;
    if (!c.hides) {
      EXPECT_TRUE(box.fIsOpen()) << c.what;
      box.Hide();
    }
    EXPECT_GE(fSettle(box), 5) << c.what;
    EXPECT_FALSE(box.fIsOpen()) << c.what;
    EXPECT_EQ(box.Update(), 0);
  }
  // Escape answers no even when the No button is not active.
  box.ShowYN(L"Leave?", kCentreX, kCentreY);
  fSettle(box);
  box.fGetNoButton()->fSetNotActive();
  EXPECT_EQ(fClick(box, box.fGetNoButton()), 0);
  EXPECT_EQ(fKey(box, VK_ESCAPE), -1);
  fSettle(box);
  // Showing again makes the No button active again.
  box.ShowYN(L"Leave?", kCentreX, kCentreY);
  EXPECT_EQ(box.fGetNoButton()->fGetState(), QETEC::BTN_NORMAL);
}

// A screen polls its own button only while no box is open, as every screen of the game does: a
// click on the place of its button under an open box answers the box instead.
TEST_F(BoxesTest, TheScreenBelowGetsNoClickWhileABoxIsOpen) {
  BASE_MESSAGE_BOX box;
  QC_AUTOBUTTON5 below(_rig->fPicture("Ok_middle.png"), nullptr, UI_CIRCLE, 0, 0);
  below.fSetPos(kCentreX, kCentreY + 131.0f);
  int belowClicks = 0;
  int answers = 0;
  const auto screen = [&] {
    if (box.fIsOpen()) {
      answers += box.Update() == BASE_MESSAGE_BOX::ANSWER_YES;
    } else {
      belowClicks += below.fUpdate() == QC_AUTOBUTTON5::CLICKED;
    }
  };
  const auto click = [&] {
    for (const bool down : {true, false}) {
      _rig->fMoveTo(static_cast<int>(kCentreX), static_cast<int>(kCentreY + 131.0f));
      screen();
      if (down) _rig->fPress(VK_LBUTTON, static_cast<int>(kCentreX), static_cast<int>(kCentreY + 131.0f));
      if (!down) _rig->fRelease(VK_LBUTTON, static_cast<int>(kCentreX), static_cast<int>(kCentreY + 131.0f));
      screen();
    }
  };
  click();
  EXPECT_EQ(belowClicks, 1);
  box.ShowOK(L"Done.", kCentreX, kCentreY);
  click();  // while it slides in
  for (int i = 0; i < 10; ++i) {
    _rig->fStep();
    screen();
  }
  click();  // open: the OK button lies exactly over the screen's button
  EXPECT_EQ(belowClicks, 1);
  EXPECT_EQ(answers, 1);
}

class EntryBoxTest : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    ASSERT_NE(_rig, nullptr);
    // Made once the game runs: the box takes its pictures and the mouse from it.
    _pBox = std::make_unique<SELECT_PLAYER_MSG_BOX>();
    _pBox->fSetLineBox(_rig->fNameLine(1));
    _pBox->_bEntryMode = true;
    _pBox->ShowYN(_rig->fText("typenewplname"), kCentreX, kCentreY);
    fSettle(*_pBox);
  }
  void fType(const std::wstring& text) {
    _rig->fType(text, [&] {
      _pBox->fUpdate();
      _pBox->Update();
    });
  }
  std::unique_ptr<SELECT_PLAYER_MSG_BOX> _pBox;
};

TEST_F(EntryBoxTest, TheLineKeepsItsFocusOnAnEmptyOrTakenName) {
  QC_GUI_LINEBOX* line = _pBox->fGetLineBox();
  EXPECT_FLOAT_EQ(line->fGetPos().y, kCentreY - SELECT_PLAYER_MSG_BOX::LINE_ABOVE);
  EXPECT_FLOAT_EQ(_pBox->fGetOkButton()->fGetPos().y, kCentreY + 134.0f);
  // OK with an empty name: the box answers, the caller keeps it open, the player types on.
  EXPECT_EQ(fClick(*_pBox, _pBox->fGetOkButton()), 1);
  fType(L"J\u00f6rg");
  EXPECT_EQ(line->fGetText(), L"J\u00f6rg");
  // A taken name: the caller shows the extra line; typing still goes to the line.
  _pBox->_bNameTaken = true;
  _rig->fKey(VK_RETURN, true);
  _pBox->fUpdate();
  _rig->fKey(VK_RETURN, false);
  _pBox->fUpdate();
  EXPECT_EQ(_pBox->Update(), 1);
  fType(L"\u00df");
  EXPECT_EQ(line->fGetText(), L"J\u00f6rg\u00df");
  EXPECT_TRUE(line->fGetFocus());
  // The No button made not active takes no click.
  _pBox->fGetNoButton()->fSetNotActive();
  EXPECT_EQ(fClick(*_pBox, _pBox->fGetNoButton()), 0);
  EXPECT_TRUE(_pBox->fIsOpen());
}

class SliderTest : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    ASSERT_NE(_rig, nullptr);
    _slider = std::make_unique<SLIDER>(_rig->fPicture("sound_slider.png"), _rig->fPicture("Runner_button.png"));
    _slider->fSetPos(kCentreX + 35, kCentreY - 145);
    _slider->fSetPercent(50);
  }
  // Drags from one point to another; the slider's answers of the press, move and release steps.
  std::vector<int> fDrag(int fromX, int toX, int releaseX) {
    const int y = static_cast<int>(kCentreY - 145);
    std::vector<int> answers;
    _rig->fMoveTo(fromX, y);
    _rig->fPress(VK_LBUTTON, fromX, y);
    answers.push_back(_slider->fUpdate());
    _rig->fMoveTo(toX, y);
    answers.push_back(_slider->fUpdate());
    _rig->fMoveTo(releaseX, y + 100);
    _rig->fRelease(VK_LBUTTON, releaseX, y + 100);
    answers.push_back(_slider->fUpdate());
    _rig->fStep();
    answers.push_back(_slider->fUpdate());
    return answers;
  }
  std::unique_ptr<SLIDER> _slider;
};

TEST_F(SliderTest, DraggingPastEitherEndGivesExactlyZeroOrOneAndTheVolumesFollow) {
  MAHJONG_SOUNDS bank(false);
  MAHJONG_MUSIC music(nullptr);
  const int knob = static_cast<int>(_slider->fGetKnobPos().x);
  EXPECT_NEAR(_slider->fGetKnobPos().x, kCentreX + 35, 1.0f);
  struct CASE {
    int to;
    float fraction;
  };
  for (const CASE& c : {CASE{0, 0.0f}, CASE{1023, 1.0f}, CASE{knob - 1000, 0.0f}}) {
    const int from = static_cast<int>(_slider->fGetKnobPos().x);
    // Release away from the knob still ends the drag with one report.
    EXPECT_EQ(fDrag(from, c.to, 10), (std::vector<int>{1, 1, 1, 0})) << c.to;
    EXPECT_EQ(_slider->fPercentGet(), c.fraction) << c.to;
    // What the options panel does with a reported change.
    bank.SetVolume(_slider->fPercentGet());
    music.SetVolume(_slider->fPercentGet());
    EXPECT_EQ(bank.GetVolume(), c.fraction);
    EXPECT_EQ(music.GetVolume(), c.fraction);
  }
  // The knob stops half a knob inside the track's end.
  fDrag(static_cast<int>(_slider->fGetKnobPos().x), 0, 0);
  const float left = _slider->fGetKnobPos().x;
  fDrag(static_cast<int>(left), 1023, 1023);
  EXPECT_GT(_slider->fGetKnobPos().x, kCentreX + 35);
  EXPECT_LT(left, kCentreX + 35);
  // A press on the track away from the knob moves it there at once.
  fDrag(static_cast<int>(kCentreX + 35), static_cast<int>(kCentreX + 35), 0);
  EXPECT_NEAR(_slider->fPercentGet(), 0.5f, 0.02f);
  // A press beside the slider does nothing.
  EXPECT_EQ(fDrag(10, 600, 600), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_NEAR(_slider->fPercentGet(), 0.5f, 0.02f);
  _slider->fSetPercent(150);
  EXPECT_EQ(_slider->fPercentGet(), 1.0f);
}

}  // namespace
