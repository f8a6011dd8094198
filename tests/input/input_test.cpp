// The real message pump driven with events pushed into the desktop's queue: key states and their
// ageing, typed text, mouse buttons and moves, the full-screen mapping, focus and close requests,
// and the pump's place in the game service's update step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QC_TIMER.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/render/QC_RENDER.h"
#include "framework/types/QS_CONSTANTS.h"

using namespace QEL;

namespace {

constexpr int kKeyA = PLATFORM::fVkLetter('A');
constexpr int kKeyShift = PLATFORM::VK_SHIFT;
constexpr int kKeyEnter = PLATFORM::VK_RETURN;
constexpr int kSettleTries = 200;
constexpr uint32_t kSettleStepMs = 10;

// Every engine event that fired, in order, as "name:param".
std::vector<std::string> fired;

template <const char* NAME>
unsigned long record(unsigned long param) {
  fired.push_back(std::string(NAME) + ":" + std::to_string(param));
  return 0;
}
constexpr char kDown[] = "down";
constexpr char kUp[] = "up";
constexpr char kMove[] = "move";
constexpr char kGain[] = "gain";
constexpr char kLost[] = "lost";
constexpr char kClose[] = "close";

QC_APP& sharedApp() {
  static QC_APP* app = nullptr;
  if (!app) {
    app = new QC_APP();
    app->fInit("input");
  }
  return *app;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = &sharedApp();
    ASSERT_NE(app->fGetWindow(), nullptr);
    app->fResizeWindow(siSCREEN_WIDTH, siSCREEN_HEIGHT, false, false);
    QWndProc(nullptr, nullptr);  // whatever the desktop queued while the window appeared
    _eKeyDown = QS_EVENT::fCreateEvent(&record<kDown>, nullptr, 0);
    _eKeyUp = QS_EVENT::fCreateEvent(&record<kUp>, nullptr, 0);
    _eMove = QS_EVENT::fCreateEvent(&record<kMove>, nullptr, 0);
    _eFocusGain = QS_EVENT::fCreateEvent(&record<kGain>, nullptr, 0);
    _eFocusLost = QS_EVENT::fCreateEvent(&record<kLost>, nullptr, 0);
    _eCloseGame = QS_EVENT::fCreateEvent(&record<kClose>, nullptr, 0);
    fired.clear();
  }
  void TearDown() override {
    for (QS_EVENT** slot : {&_eKeyDown, &_eKeyUp, &_eMove, &_eFocusGain, &_eFocusLost, &_eCloseGame}) {
      delete *slot;
      *slot = nullptr;
    }
  }
  // One update step as the game service runs it: age, then drain the queue.
  void step() {
    input.fUpdate();
    QWndProc(&input, app);
  }

  QC_APP* app = nullptr;
  QC_INPUT input;
};

// A press and its release drained in one pump reach the game in two steps: pressed, then released.
TEST_F(InputTest, APressAndReleaseWithinOnePumpArePressedInOneStepAndReleasedInTheNext) {
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, false));
  step();
  EXPECT_TRUE(input.fKeyDown(kKeyA));
  EXPECT_EQ(fired, (std::vector<std::string>{"down:65"}));
  step();
  EXPECT_TRUE(input.fKeyUp(kKeyA));
  EXPECT_EQ(fired, (std::vector<std::string>{"down:65", "up:65"}));
  step();
  EXPECT_EQ(input.fKey(kKeyA), 0);
  EXPECT_EQ(input.fQueuedEvents(), 0);
}

TEST_F(InputTest, AHeldKeyCyclesThroughTwoTo125AndNeverShowsZeroOrOne) {
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
  step();
  EXPECT_TRUE(input.fKeyDown(kKeyA));
  std::vector<int> seen;
  for (int i = 0; i < 200; ++i) {
    step();
    seen.push_back(input.fKey(kKeyA));
  }
  EXPECT_EQ(seen.front(), 2);
  EXPECT_EQ(seen[123], 125);
  EXPECT_EQ(seen[124], 2);
  for (int state : seen) {
    EXPECT_GE(state, 2);
    EXPECT_LE(state, 125);
  }
  // The desktop's auto-repeat raises the count; past 120 a repeat restarts it at 2 (the step ages
  // the key by one before the pump).
  input._aKeys[kKeyA] = 49;
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true, true));
  step();
  EXPECT_EQ(input.fKey(kKeyA), 51);
  input._aKeys[kKeyA] = 120;
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true, true));
  step();
  EXPECT_EQ(input.fKey(kKeyA), 2);
}

// Where the desktop sends no text events, a key's text comes from the key table.
TEST_F(InputTest, ShiftMakesLettersUpperCaseAndIsMirroredInEntry20) {
  PLATFORM::fSetTextInput(false);
  ASSERT_FALSE(PLATFORM::fTextInputActive());
  struct Case {
    bool shift;
    const wchar_t* text;
  };
  for (const Case& c : {Case{true, L"A"}, Case{false, L"a"}}) {
    if (c.shift) {
      ASSERT_TRUE(PLATFORM::fPushKey(kKeyShift, true));
      step();
    }
    ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
    step();
    EXPECT_EQ(std::wstring(input._wsKeyText), c.text);
    EXPECT_EQ(input._iLastKey, kKeyA);
    EXPECT_EQ(input.fKey(kKeyShift), c.shift ? 2 : 0);
    step();
    // The text is of the step in which the key went down only; entry 20 is not aged.
    EXPECT_EQ(input._wsKeyText[0], 0);
    EXPECT_EQ(input._iLastKey, 0);
    EXPECT_EQ(input.fKey(QC_INPUT::KEY_SHIFT_MIRROR), c.shift ? 1 : 0);
    EXPECT_EQ(input.fKey(kKeyShift), c.shift ? 3 : 0);
    ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, false));
    if (c.shift) {
      ASSERT_TRUE(PLATFORM::fPushKey(kKeyShift, false));
    }
    step();
    EXPECT_EQ(input.fKey(QC_INPUT::KEY_SHIFT_MIRROR), c.shift ? -1 : 0);
    step();
  }
  PLATFORM::fSetTextInput(true);
  // With text events on, the key alone types nothing: its text event brings the character.
  ASSERT_TRUE(PLATFORM::fTextInputActive());
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
  step();
  EXPECT_EQ(input._wsKeyText[0], 0);
  EXPECT_EQ(input._iLastKey, kKeyA);
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, false));
  step();
}

// The desktop reads bit 0x80 of an entry as "down" and bit 0x01 of entry 20 as Caps Lock on.
TEST(KeyTextTest, TheKeyStateTableDecidesTheCaseOfLetters) {
  struct Case {
    int key;
    signed char shift;
    signed char capsEntry;
    const wchar_t* text;
    int result;
  };
  const Case cases[] = {
      {kKeyA, 0, 0, L"a", 1},
      {kKeyA, 1, 1, L"A", 1},
      {kKeyA, 5, 0, L"a", 1},
      {kKeyA, -1, -1, L"a", 1},
      {kKeyA, -1, 0, L"A", 1},
      {PLATFORM::fVkLetter('Z'), 0, 3, L"Z", 1},
      {PLATFORM::fVkDigit(1), 1, 1, L"1", 1},
      {PLATFORM::VK_SPACE, 0, 0, L" ", 1},
      {PLATFORM::VK_TAB, 0, 0, L"\t", 1},
      {PLATFORM::fVkNumpad(7), 0, 0, L"7", 1},
      {PLATFORM::VK_OEM_MINUS, 0, 0, L"-", 1},
      {PLATFORM::VK_F1, 0, 0, L"", -1},
      {kKeyEnter, 0, 0, L"", -1},
      {PLATFORM::VK_LBUTTON, 0, 0, L"", -1},
  };
  for (const Case& c : cases) {
    signed char state[QC_INPUT::KEY_COUNT] = {};
    state[kKeyShift] = c.shift;
    state[QC_INPUT::KEY_SHIFT_MIRROR] = c.capsEntry;
    wchar_t text[QC_INPUT::KEY_TEXT_SIZE] = {};
    EXPECT_EQ(QC_APP::fGetKeyUnicode(c.key, state, text, QC_INPUT::KEY_TEXT_SIZE), c.result) << c.key;
    EXPECT_EQ(std::wstring(text), c.text) << c.key;
  }
}

TEST_F(InputTest, SystemKeysAndAltCombinationsTypeNothing) {
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyEnter, true));
  step();
  EXPECT_TRUE(input.fKeyDown(kKeyEnter));
  EXPECT_EQ(input._wsKeyText[0], 0);
  EXPECT_EQ(input._iLastKey, kKeyEnter);
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true, false, true));
  // Alt itself and F10 are the desktop's system keys too.
  for (int key : {PLATFORM::VK_MENU, PLATFORM::fVkFunction(10)}) {
    ASSERT_TRUE(PLATFORM::fPushKey(key, true));
    ASSERT_TRUE(PLATFORM::fPushKey(key, false));
  }
  step();
  EXPECT_EQ(input.fKey(kKeyA), 0);
  EXPECT_EQ(input.fKey(PLATFORM::VK_MENU), 0);
  EXPECT_EQ(input.fKey(PLATFORM::fVkFunction(10)), 0);
  EXPECT_EQ(fired, (std::vector<std::string>{"down:13"}));
  using namespace PLATFORM;
  for (int key : {VK_BACK, VK_RETURN, VK_SHIFT, VK_CONTROL, VK_ESCAPE, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT,
                  VK_DOWN, VK_INSERT, VK_DELETE}) {
    EXPECT_TRUE(QC_INPUT::fIsSystemKey(key)) << key;
  }
  for (int key : {0, VK_TAB, VK_SPACE, fVkLetter('A'), fVkDigit(0), VK_MENU, VK_DELETE + 1}) {
    EXPECT_FALSE(QC_INPUT::fIsSystemKey(key)) << key;
  }
}

TEST_F(InputTest, MouseButtonsUseCodes1To4AndMovesAreLogical) {
  ASSERT_TRUE(PLATFORM::fPushMouseMove(300, 200));
  ASSERT_TRUE(PLATFORM::fPushMouseButton(PLATFORM::VK_LBUTTON, true, 300, 200));
  ASSERT_TRUE(PLATFORM::fPushMouseButton(PLATFORM::VK_RBUTTON, true, 300, 200));
  ASSERT_TRUE(PLATFORM::fPushMouseButton(PLATFORM::VK_MBUTTON, true, 300, 200));
  // The move first, then the three presses together: a press never shares its step with a move.
  step();
  EXPECT_EQ(input.fKey(PLATFORM::VK_LBUTTON), 0);
  step();
  EXPECT_TRUE(input.fKeyDown(PLATFORM::VK_LBUTTON));
  EXPECT_TRUE(input.fKeyDown(PLATFORM::VK_RBUTTON));
  EXPECT_TRUE(input.fKeyDown(PLATFORM::VK_MBUTTON));
  int x = 0, y = 0;
  input.fGetMousePos(&x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
  ASSERT_EQ(_ptMousePos, &input._tMouse._ptPos);
  EXPECT_EQ(_ptMousePos->y, 200);
  EXPECT_TRUE(input.fIsMouseInFrame(250.0f, 150.0f, 50.0f, 50.0f));   // both ends included
  EXPECT_FALSE(input.fIsMouseInFrame(250.0f, 150.0f, 49.0f, 50.0f));
  ASSERT_TRUE(PLATFORM::fPushMouseMove(310, 205));
  ASSERT_TRUE(PLATFORM::fPushMouseButton(PLATFORM::VK_LBUTTON, false, 310, 205));
  step();
  step();
  EXPECT_TRUE(input.fKeyUp(PLATFORM::VK_LBUTTON));
  EXPECT_EQ(input._tMouse._ptPrev.x, 300);
  EXPECT_EQ(input.fGetMousePosX(), 310);
  EXPECT_EQ(fired, (std::vector<std::string>{"move:0", "down:1", "down:2", "down:4", "move:0", "up:1"}));
}

TEST_F(InputTest, FullScreenStretchOnA1920By1080DesktopMapsTheCornersOfThePicture) {
  const int desktopWidth = QC_APP::_physicalWidth;
  const int desktopHeight = QC_APP::_physicalHeight;
  QC_APP::_physicalWidth = 1920;
  QC_APP::_physicalHeight = 1080;
  app->fResizeWindow(siSCREEN_WIDTH, siSCREEN_HEIGHT, true, true);
  EXPECT_FLOAT_EQ(app->_fScale, 1.40625f);
  EXPECT_FLOAT_EQ(app->_vOffset.x, 240.0f);
  EXPECT_FLOAT_EQ(app->_vOffset.y, 0.0f);
  EXPECT_EQ(app->_ulStyle, PLATFORM::STYLE_POPUP);
  EXPECT_EQ(app->_ulExStyle, PLATFORM::EXSTYLE_TOPMOST);
  // A real desktop moves the window asynchronously: wait until it sits at the desktop's origin.
  QS_POINT screen(0, 0);
  for (int tries = 0; tries < kSettleTries; ++tries) {
    QWndProc(nullptr, nullptr);
    screen = QS_POINT(0, 0);
    app->fClientToScreen(screen);
    if (screen.x == 0 && screen.y == 0) break;
    PLATFORM::fGetSystemClock().fSleep(kSettleStepMs);
  }
  std::vector<QS_POINT> logical;
  for (const QS_POINT& at : {QS_POINT(240, 0), QS_POINT(1679, 1079), QS_POINT(960, 540)}) {
    ASSERT_TRUE(PLATFORM::fPushMouseMove(at.x - screen.x, at.y - screen.y));
    step();
    logical.push_back(input._tMouse._ptPos);
  }
  QC_APP::_physicalWidth = desktopWidth;
  QC_APP::_physicalHeight = desktopHeight;
  app->fResizeWindow(siSCREEN_WIDTH, siSCREEN_HEIGHT, false, false);
  EXPECT_EQ(logical[0].x, 0);
  EXPECT_EQ(logical[0].y, 0);
  EXPECT_EQ(logical[1].x, 1023);
  EXPECT_EQ(logical[1].y, 767);
  EXPECT_EQ(logical[2].x, 512);
  EXPECT_EQ(logical[2].y, 384);
}

TEST_F(InputTest, TheWindowedStyleHasACaptionAndAMinimiseBoxButNoSizingOrMaximise) {
  const uint32_t style = app->_ulStyle;
  EXPECT_TRUE(style & PLATFORM::STYLE_CAPTION);
  EXPECT_TRUE(style & PLATFORM::STYLE_SYSMENU);
  EXPECT_TRUE(style & PLATFORM::STYLE_MINIMIZEBOX);
  EXPECT_FALSE(style & PLATFORM::STYLE_SIZEFRAME);
  EXPECT_FALSE(style & PLATFORM::STYLE_MAXIMIZEBOX);
  EXPECT_EQ(app->_ulExStyle, 0u);
  // Windowed, positions map one to one.
  QS_POINT screen(100, 50);
  app->fClientToScreen(screen);
  QS_POINT logical;
  app->fGetLogicalPos(screen, logical);
  EXPECT_EQ(logical.x, 100);
  EXPECT_EQ(logical.y, 50);
}

TEST_F(InputTest, FocusChangesAndTheCloseRequestFireTheirEventsAndTheWindowStaysOpen) {
  ASSERT_TRUE(PLATFORM::fPushFocus(false));
  ASSERT_TRUE(PLATFORM::fPushFocus(true));
  ASSERT_TRUE(PLATFORM::fPushCloseRequest());
  step();
  EXPECT_EQ(fired, (std::vector<std::string>{"lost:0", "gain:0", "close:0"}));
  ASSERT_NE(app->fGetWindow(), nullptr);
  // Still a live window: it takes a new title and input as before.
  app->fSetWindowName("still here");
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
  step();
  EXPECT_TRUE(input.fKeyDown(kKeyA));
}

TEST_F(InputTest, CodesOutsideTheTableChangeNothing) {
  input.fEventKeyDown(-1);
  input.fEventKeyDown(QC_INPUT::KEY_COUNT);
  input.fEventKeyUp(1000);
  EXPECT_EQ(input.fKey(-1), 0);
  EXPECT_EQ(input.fKey(1000), 0);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(PLATFORM::fPushKey(PLATFORM::VK_BACK - 1, true));  // no key has this number
  EXPECT_FALSE(PLATFORM::fPushMouseButton(PLATFORM::VK_RBUTTON + 1, true, 0, 0));  // between the buttons
}

// The pump runs inside the service's update step: a close request drained there ends the loop
// before the pass renders.
unsigned long stopGame(unsigned long) {
  qcGAME->fExit();
  return 1;
}
int renders = 0;
unsigned long countRender(unsigned long) {
  ++renders;
  return 1;
}

TEST_F(InputTest, ACloseRequestDrainedByTheServiceEndsTheLoopBeforeItRenders) {
  PLATFORM::QC_FAKE_CLOCK clock(1000);
  PLATFORM::fSetClock(&clock);
  QC_GAME* game = QC_GAME::fGetGame();
  qcGAME = game;
  qcINPUT = &input;
  qcAPP = app;
  qcTIMER = new QC_TIMER();
  qcTIMER->fSetGlobalDt(&sfDt);
  game->_iUpsLimit = 0;
  game->_iFpsLimit = 0;
  game->_bRunning = true;
  delete _eCloseGame;
  _eCloseGame = QS_EVENT::fCreateEvent(&stopGame, nullptr, 0);
  _eRender = QS_EVENT::fCreateEvent(&countRender, nullptr, 0);
  renders = 0;

  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
  clock.fAdvance(10);
  EXPECT_EQ(QC_GAME::sGameFunction(0), 1u);
  EXPECT_EQ(renders, 1);
  EXPECT_TRUE(input.fKeyDown(kKeyA));
  ASSERT_TRUE(PLATFORM::fPushCloseRequest());
  clock.fAdvance(10);
  EXPECT_EQ(QC_GAME::sGameFunction(0), static_cast<unsigned long>(-109));
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(input.fKey(kKeyA), 2);  // the step aged the key before the pump ran

  delete _eRender;
  _eRender = nullptr;
  delete qcTIMER;
  qcTIMER = nullptr;
  qcINPUT = nullptr;
  qcAPP = nullptr;
  PLATFORM::fSetClock(nullptr);
}

// A German layout: ä, ß and Ä (Shift) have no virtual-key number, so only their text events carry
// them; a known key keeps its number while the layout's text (Shift+2 gives '"') is the text typed.
TEST_F(InputTest, KeysOutsideTheKeyTableTypeTheirLayoutText) {
  struct Case {
    wchar_t key;  // the layout's unshifted character (0: the known key 2)
    bool shift;
    const wchar_t* text;
    int lastKey;  // the key of the step that carries the text
  };
  const Case cases[] = {{L'\u00e4', false, L"\u00e4", 0}, {L'\u00e4', true, L"\u00c4", 0},
                        {L'\u00df', false, L"\u00df", 0}, {L'\u0436', false, L"\u0436", 0},
                        {0, true, L"\"", 0x32}};
  for (const Case& c : cases) {
    if (c.shift) {
      ASSERT_TRUE(PLATFORM::fPushKey(kKeyShift, true));
    }
    if (c.key) {
      ASSERT_TRUE(PLATFORM::fPushCharacterKey(c.key, true, c.shift));
    } else {
      ASSERT_TRUE(PLATFORM::fPushKey(0x32, true));
    }
    ASSERT_TRUE(PLATFORM::fPushText(c.text));
    step();
    // Shift takes a step of its own: a character never shares a step with a system key.
    if (c.shift) {
      EXPECT_EQ(input._iLastKey, kKeyShift);
      EXPECT_EQ(input._wsKeyText[0], 0);
      step();
    }
    EXPECT_EQ(std::wstring(input._wsKeyText), c.text);
    EXPECT_EQ(input._iLastKey, c.lastKey);
    if (c.key) {
      ASSERT_TRUE(PLATFORM::fPushCharacterKey(c.key, false, c.shift));
    } else {
      ASSERT_TRUE(PLATFORM::fPushKey(0x32, false));
    }
    if (c.shift) {
      ASSERT_TRUE(PLATFORM::fPushKey(kKeyShift, false));
    }
    step();
    EXPECT_EQ(input._wsKeyText[0], 0);
    step();
  }
  // Only the known keys reached the key table and its events.
  EXPECT_EQ(fired, (std::vector<std::string>{"down:16", "up:16", "down:16", "down:50", "up:50", "up:16"}));
  EXPECT_FALSE(PLATFORM::fPushText(L""));
  EXPECT_FALSE(PLATFORM::fPushText(nullptr));
}

// What one step shows of the input: the keys and buttons not up with their states, the key and
// text of the step, and the mouse.
std::string sSeen(const QC_INPUT& input) {
  std::string seen;
  for (int key = 0; key < QC_INPUT::KEY_COUNT; ++key) {
    if (key != QC_INPUT::KEY_SHIFT_MIRROR && input.fKey(key) != 0) {
      seen += std::to_string(key) + "=" + std::to_string(input.fKey(key)) + " ";
    }
  }
  if (input._iLastKey) seen += "key" + std::to_string(input._iLastKey) + " ";
  for (const wchar_t* c = input._wsKeyText; *c; ++c) seen += "'" + std::string(1, static_cast<char>(*c)) + "' ";
  return seen + "@" + std::to_string(input._tMouse._ptPos.x) + "," + std::to_string(input._tMouse._ptPos.y);
}

// Input drained in one pump reaches the game in order over as many steps as it needs: a press and
// its release, or two presses of one key, or two characters, never share a step; a button change
// never shares a step with a move, nor a press of a button with a key or a character.
TEST_F(InputTest, InputThatWouldCancelOutInOneStepIsSpreadOverTheNextSteps) {
  using PLATFORM::VK_LBUTTON;
  using PLATFORM::VK_RBUTTON;
  const int kB = PLATFORM::fVkLetter('B');
  struct Case {
    const char* what;
    std::function<void()> push;  // drained by the first step
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"quick click",
       [] {
         PLATFORM::fPushMouseButton(VK_LBUTTON, true, 0, 0);
         PLATFORM::fPushMouseButton(VK_LBUTTON, false, 0, 0);
       },
       {"1=1 key1 @0,0", "1=-1 @0,0", "@0,0"}},
      {"double click where the mouse went, then away",
       [] {
         PLATFORM::fPushMouseMove(40, 30);
         for (int i = 0; i < 2; ++i) {
           PLATFORM::fPushMouseButton(VK_LBUTTON, true, 40, 30);
           PLATFORM::fPushMouseButton(VK_LBUTTON, false, 40, 30);
         }
         PLATFORM::fPushMouseMove(90, 70);
         PLATFORM::fPushMouseMove(91, 71);
       },
       {"@40,30", "1=1 key1 @40,30", "1=-1 @40,30", "1=1 key1 @40,30", "1=-1 @40,30", "@91,71", "@91,71"}},
      {"both buttons, released one by one",
       [] {
         PLATFORM::fPushMouseButton(VK_LBUTTON, true, 0, 0);
         PLATFORM::fPushMouseButton(VK_RBUTTON, true, 0, 0);
         PLATFORM::fPushMouseButton(VK_LBUTTON, false, 0, 0);
         PLATFORM::fPushMouseButton(VK_RBUTTON, false, 0, 0);
       },
       {"1=1 2=1 key2 @0,0", "1=-1 2=-1 @0,0", "@0,0"}},
      {"two keys typed fast",
       [] {
         PLATFORM::fPushKey(kKeyA, true);
         PLATFORM::fPushText(L"a");
         PLATFORM::fPushKey(kKeyA, false);
         PLATFORM::fPushKey(PLATFORM::fVkLetter('B'), true);
         PLATFORM::fPushText(L"b");
         PLATFORM::fPushKey(PLATFORM::fVkLetter('B'), false);
       },
       {"65=1 key65 'a' @0,0", "65=-1 66=1 key66 'b' @0,0", "66=-1 @0,0", "@0,0"}},
      {"a text of two characters, then Backspace",
       [] {
         PLATFORM::fPushText(L"xy");
         PLATFORM::fPushKey(PLATFORM::VK_BACK, true);
         PLATFORM::fPushKey(PLATFORM::VK_BACK, false);
       },
       {"'x' @0,0", "'y' @0,0", "8=1 key8 @0,0", "8=-1 @0,0"}},
      {"a key pressed with a click",
       [=] {
         PLATFORM::fPushMouseButton(VK_LBUTTON, true, 0, 0);
         PLATFORM::fPushKey(kB, true);
         PLATFORM::fPushMouseButton(VK_LBUTTON, false, 0, 0);
         PLATFORM::fPushKey(kB, false);
       },
       {"1=1 key1 @0,0", "1=-1 66=1 key66 @0,0", "66=-1 @0,0"}},
  };
  for (const Case& c : cases) {
    c.push();
    std::vector<std::string> seen;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      step();
      seen.push_back(sSeen(input));
    }
    EXPECT_EQ(seen, c.steps) << c.what;
    EXPECT_EQ(input.fQueuedEvents(), 0) << c.what;
    PLATFORM::fPushMouseMove(0, 0);
    step();
    step();
  }
}

// Typed names reach the game one character per step, each exactly once and in order, however the
// desktop's text events fall against their key events and the steps: all in one pump, each event in
// a pump of its own, the text a pump after its key, or the text a pump before its key.
TEST_F(InputTest, EveryTypedCharacterArrivesOnceAndInOrderWhateverTheSplitAcrossSteps) {
  struct Split {
    const char* what;
    int textShift;   // pumps between a key's down event and its text event (-1: the text first)
    bool pumpEach;   // a pump after every key's events (else: the whole name in one pump)
  };
  const Split splits[] = {{"one pump", 0, false}, {"a pump per key", 0, true}, {"text a pump late", 1, true},
                          {"text a pump early", -1, true}, {"text late, one pump each", 2, true}};
  const std::wstring names[] = {L"J\u00f6rg M\u00fc\u00dfig", L"\u00c6r\u00f8sk\u00f8bing",
                                L"\u042e\u043b\u0438\u044f \u0416\u0443\u043a\u043e\u0432\u0430"};
  for (const std::wstring& name : names) {
    for (const Split& split : splits) {
      // Per pump, in order, what is pushed.
      std::vector<std::vector<std::function<void()>>> pumps(name.size() + 4);
      for (size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        const wchar_t lower = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        const bool shift = lower != c;
        const int known = lower >= L'a' && lower <= L'z' ? PLATFORM::fVkLetter(static_cast<char>(lower - L'a' + 'A'))
                          : c == L' '                  ? PLATFORM::VK_SPACE
                                                       : 0;
        const size_t at = split.pumpEach ? i + 1 : 1;
        auto key = [=](bool down) {
          if (shift && down) PLATFORM::fPushKey(kKeyShift, true);
          if (known) {
            PLATFORM::fPushKey(known, down);
          } else {
            PLATFORM::fPushCharacterKey(lower, down, shift);
          }
          if (shift && !down) PLATFORM::fPushKey(kKeyShift, false);
        };
        const std::wstring text(1, c);
        pumps[at].push_back([=] { key(true); });
        if (split.textShift == 0) pumps[at].push_back([=] { PLATFORM::fPushText(text.c_str()); });
        pumps[at].push_back([=] { key(false); });
        if (split.textShift != 0) {
          const size_t textAt = split.textShift < 0 ? at - 1 : at + static_cast<size_t>(split.textShift);
          pumps[std::min(textAt, pumps.size() - 1)].push_back([=] { PLATFORM::fPushText(text.c_str()); });
        }
      }
      // A text pushed a pump early is pushed before its key within that pump too.
      std::wstring typed;
      for (auto& pump : pumps) {
        for (auto& push : pump) push();
        step();
        if (input._wsKeyText[0]) typed += input._wsKeyText;
      }
      for (int i = 0; i < 100 && input.fQueuedEvents() > 0; ++i) {
        step();
        if (input._wsKeyText[0]) typed += input._wsKeyText;
      }
      EXPECT_EQ(typed, name) << split.what;
      step();
    }
  }
}

}  // namespace

// Frames equal to the last presented one are left out at the end of the render step: the service's
// updates, the pumps inside them and the keys they deliver go on at their own pace.
int updates = 0;
unsigned long countUpdate(unsigned long) {
  ++updates;
  return 1;
}
unsigned long drawStill(unsigned long) {
  ++renders;
  qcRENDER->fRenderLine(10, 10, 300, 200, QS_COLOR(0xFFFFFFFFu));
  return 1;
}

TEST_F(InputTest, WhileEqualFramesAreLeftOutEveryUpdateRunsAndEveryKeyArrives) {
  QC_RENDER render;
  ASSERT_EQ(render.fInit(app->fGetWindow(), 0.1f, 0.0f), 1);
  PLATFORM::QC_FAKE_CLOCK clock(1000);
  PLATFORM::fSetClock(&clock);
  QC_GAME* game = QC_GAME::fGetGame();
  qcGAME = game;
  qcINPUT = &input;
  qcAPP = app;
  qcRENDER = &render;
  qcTIMER = new QC_TIMER();
  qcTIMER->fSetGlobalDt(&sfDt);
  game->_tLoopTimer = QC_TIMER();
  game->_fUpdateTime = game->_fRenderTime = 0.0f;
  game->_iUpdateCount = game->_iRenderCount = 0;
  game->_iUpsLimit = 120;
  game->_iFpsLimit = 60;
  game->_bRunning = true;
  _eUpdate = QS_EVENT::fCreateEvent(&countUpdate, nullptr, 0);
  _eRender = QS_EVENT::fCreateEvent(&drawStill, nullptr, 0);
  updates = renders = 0;

  int pushed = 0;
  for (int pass = 0; clock.fTicks() < 2000; ++pass) {
    if (pass % 12 == 0) {
      ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
      ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, false));
      ++pushed;
    }
    clock.fAdvance(1);
    ASSERT_EQ(QC_GAME::sGameFunction(0), 1u);
  }
  EXPECT_NEAR(updates, 120, 1);
  EXPECT_NEAR(renders, 60, 1);
  EXPECT_LE(render._iPresentedFrames, 2) << "the first frame, and at most one after the window settled";
  EXPECT_EQ(render._iPresentedFrames + render._iSkippedFrames, renders);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "down:" + std::to_string(kKeyA)), pushed);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "up:" + std::to_string(kKeyA)), pushed);

  delete _eUpdate;
  delete _eRender;
  _eUpdate = _eRender = nullptr;
  delete qcTIMER;
  qcTIMER = nullptr;
  qcINPUT = nullptr;
  qcAPP = nullptr;
  qcRENDER = nullptr;
  PLATFORM::fSetClock(nullptr);
}
