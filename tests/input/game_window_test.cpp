// The game service with its window, input and renderer: what initialisation creates before the
// initialise event, the render step between the renderer's frame calls (and skipped when the frame
// cannot open), the window and renderer forwarders, and the release of all three.
#include <gtest/gtest.h>

#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QC_TIMER.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/platform/QC_GL_CONTEXT.h"
#include "framework/render/QC_RENDER.h"
#include "framework/types/QS_CONSTANTS.h"

using namespace QEL;

namespace {

// Set by the initialise handler when every service and event initialisation should create already
// exists.
bool subsystemsReady = false;
int renders = 0;
int sceneStateInRender = -1;

unsigned long onInitialise(unsigned long) {
  subsystemsReady = qcINPUT && qcAPP && qcAPP->fGetWindow() && qcRENDER && qcRENDER->_pDefaultTexture &&
                    qcTIMER && qcRANDOM && qcSOUND && qcRESOUCES && _eResourceRelease && _eGameFunction;
  // A marker value; the test expects fInitialise to hand it back.
  return 7;
}

unsigned long onRender(unsigned long) {
  ++renders;
  // The scene state seen inside the render handler shows that rendering runs between the
  // renderer's frame calls.
  sceneStateInRender = qcRENDER->_iSceneState;
  return 1;
}

TEST(GameWindowTest, TheServiceOpensTheWindowAndRendersBetweenTheFrameCalls) {
  // A fake clock lets the test move time by hand before each game function call.
  PLATFORM::QC_FAKE_CLOCK clock(2000);
  PLATFORM::fSetClock(&clock);
  QC_GAME* game = QC_GAME::fGetGame();
  qcGAME = game;
  // Handlers are placed in their slots before fInitialise, which fires the initialise event.
  _eInitit = QS_EVENT::fCreateEvent(&onInitialise, nullptr, 0);
  _eRender = QS_EVENT::fCreateEvent(&onRender, nullptr, 0);

  EXPECT_EQ(game->fInitialise("window test"), 7u);
  EXPECT_TRUE(subsystemsReady);
  ASSERT_NE(qcRENDER, nullptr);
  EXPECT_EQ(qcRENDER->_ptRequested.x, 1024);
  EXPECT_EQ(qcRENDER->_ptRequested.y, 768);
  EXPECT_EQ(game->_ptSystemResolution.x, QC_APP::_physicalWidth);
  EXPECT_EQ(qcAPP->_iWidth, 1024);

  // Limits cleared and running set by hand, since the loop itself is never entered; the clock
  // moves 5 before each sGameFunction call.
  game->_iUpsLimit = 0;
  game->_iFpsLimit = 0;
  game->_bRunning = true;
  clock.fAdvance(5);
  ASSERT_EQ(QC_GAME::sGameFunction(0), 1u);
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(sceneStateInRender, QC_RENDER::SCENE_FRAME);
  EXPECT_EQ(qcRENDER->_iSceneState, QC_RENDER::SCENE_IDLE);

  // A frame that cannot open is neither drawn nor counted.
  PLATFORM::QC_GL_CONTEXT::fSetStatusSource([]() { return PLATFORM::QC_GL_CONTEXT::STATUS_LOST; });
  // The render count is captured before the lost-context call so it can be compared after.
  const int counted = game->_iRenderCount;
  clock.fAdvance(5);
  ASSERT_EQ(QC_GAME::sGameFunction(0), 1u);
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(game->_iRenderCount, counted);
  // The status source is cleared so later frames can open again.
  PLATFORM::QC_GL_CONTEXT::fSetStatusSource(nullptr);

  // The forwarders.
  game->fClearColorSet(QS_COLOR(0xFF000000u));
  EXPECT_EQ(qcRENDER->_cClearColor._ulColor, 0xFF000000u);
  game->fCursorHide();
  EXPECT_FALSE(qcAPP->_bMouseShown);
  game->fCursorShow();
  EXPECT_TRUE(qcAPP->_bMouseShown);
  game->fSetWindowTitle("renamed");
  // The pushed move is only read after the next game function call, hence the advance and call
  // before checking the position.
  ASSERT_TRUE(PLATFORM::fPushMouseMove(40, 30));
  clock.fAdvance(5);
  ASSERT_EQ(QC_GAME::sGameFunction(0), 1u);
  int x = 0, y = 0;
  game->fMousePosGetXY(&x, &y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 30);
  game->fResolutionChange(800, 600, false, false);
  EXPECT_EQ(qcAPP->_iWidth, 800);
  EXPECT_EQ(qcRENDER->_ptRequested.x, 800);

  // After release the three services are null; the calls that follow check that the forwarders
  // cope with that.
  EXPECT_TRUE(game->fOnRelease());
  EXPECT_EQ(qcINPUT, nullptr);
  EXPECT_EQ(qcRENDER, nullptr);
  EXPECT_EQ(qcAPP, nullptr);
  game->fMousePosGetXY(&x, &y);
  EXPECT_EQ(x, 0);
  game->fResolutionChange(siSCREEN_WIDTH, siSCREEN_HEIGHT, false, false);  // quiet without window and renderer
  game->_bRunning = false;
  // The test created these events, so it deletes them and clears the slots.
  delete _eInitit;
  delete _eRender;
  _eInitit = _eRender = nullptr;
  PLATFORM::fSetClock(nullptr);
}

}  // namespace
