// The real message pump driven with events pushed into the desktop's queue: key states and their
// ageing, typed text, mouse buttons and moves, the full-screen mapping, focus and close requests,
// and the pump's place in the game service's update step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QC_TIMER.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/platform/QC_EVENT_PUMP.h"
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

TEST_F(InputTest, APressAndReleaseWithinOnePumpIsSeenAsReleasedInTheNextStep) {
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, false));
  step();
  EXPECT_TRUE(input.fKeyUp(kKeyA));
  EXPECT_FALSE(input.fKeyDown(kKeyA));
  EXPECT_NE(input.fKey(kKeyA), 0);
  EXPECT_EQ(fired, (std::vector<std::string>{"down:65", "up:65"}));
  step();
  EXPECT_EQ(input.fKey(kKeyA), 0);
  EXPECT_FALSE(input.fKeyUp(kKeyA));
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
  // The desktop's auto-repeat raises the count; past 120 a repeat restarts it at 2.
  input._aKeys[kKeyA] = 50;
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true, true));
  QWndProc(&input, app);
  EXPECT_EQ(input.fKey(kKeyA), 51);
  input._aKeys[kKeyA] = 121;
  ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true, true));
  QWndProc(&input, app);
  EXPECT_EQ(input.fKey(kKeyA), 2);
}

TEST_F(InputTest, ShiftMakesLettersUpperCaseAndIsMirroredInEntry20) {
  struct Case {
    bool shift;
    const wchar_t* text;
  };
  for (const Case& c : {Case{true, L"A"}, Case{false, L"a"}}) {
    if (c.shift) {
      ASSERT_TRUE(PLATFORM::fPushKey(kKeyShift, true));
    }
    ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, true));
    step();
    EXPECT_EQ(std::wstring(input._wsKeyText), c.text);
    EXPECT_EQ(input._iLastKey, kKeyA);
    step();
    // The text is of the step in which the key went down only; entry 20 is not aged.
    EXPECT_EQ(input._wsKeyText[0], 0);
    EXPECT_EQ(input._iLastKey, 0);
    EXPECT_EQ(input.fKey(QC_INPUT::KEY_SHIFT_MIRROR), c.shift ? 1 : 0);
    EXPECT_EQ(input.fKey(kKeyShift), c.shift ? 2 : 0);
    ASSERT_TRUE(PLATFORM::fPushKey(kKeyA, false));
    if (c.shift) {
      ASSERT_TRUE(PLATFORM::fPushKey(kKeyShift, false));
    }
    step();
    EXPECT_EQ(input.fKey(QC_INPUT::KEY_SHIFT_MIRROR), c.shift ? -1 : 0);
    step();
  }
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
// them; a known key keeps its number while the layout's text (Shift+2 gives '"') replaces the
// key table's text.
TEST_F(InputTest, KeysOutsideTheKeyTableTypeTheirLayoutText) {
  struct Case {
    wchar_t key;  // the layout's unshifted character (0: the known key 2)
    bool shift;
    const wchar_t* text;
    int lastKey;
  };
  const Case cases[] = {{L'\u00e4', false, L"\u00e4", 0}, {L'\u00e4', true, L"\u00c4", kKeyShift},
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

}  // namespace
