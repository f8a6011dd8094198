// The loop pass of the game service, driven by a fake clock: update pacing, backlog catch-up,
// the one-second windows, render limiting and the quit rules.
#include <gtest/gtest.h>

#include <vector>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/platform/QC_CLOCK.h"

using namespace QEL;

namespace {

std::vector<uint32_t> updateTimes;  // clock value at each update
int renders = 0;
bool quitInUpdate = false;
PLATFORM::QC_FAKE_CLOCK* activeClock = nullptr;

unsigned long onUpdate(unsigned long) {
  updateTimes.push_back(activeClock->fTicks());
  if (quitInUpdate) qcGAME->fExit();
  return 1;
}
unsigned long onRender(unsigned long) {
  ++renders;
  return 1;
}

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PLATFORM::fSetClock(&clock);
    activeClock = &clock;
    game = QC_GAME::fGetGame();
    qcGAME = game;
    game->_tLoopTimer = QC_TIMER();
    game->_fUpdateTime = game->_fRenderTime = 0.0f;
    game->_iUpdateCount = game->_iRenderCount = 0;
    game->_iMeasuredUps = game->_iMeasuredFps = 0;
    game->_iUpsLimit = 120;
    game->_iFpsLimit = 60;
    game->_bRunning = true;
    qcTIMER = new QC_TIMER();
    qcTIMER->fSetGlobalDt(&sfDt);
    sfDt = 0.0f;
    _eUpdate = QS_EVENT::fCreateEvent(&onUpdate, nullptr, 0);
    _eRender = QS_EVENT::fCreateEvent(&onRender, nullptr, 0);
    updateTimes.clear();
    renders = 0;
    quitInUpdate = false;
  }
  void TearDown() override {
    delete _eUpdate;
    delete _eRender;
    _eUpdate = _eRender = nullptr;
    delete qcTIMER;
    qcTIMER = nullptr;
    game->_bRunning = false;
    PLATFORM::fSetClock(nullptr);
  }
  // One pass that also costs `workMs` of real time, as the game's own work would.
  unsigned long pass(uint32_t workMs = 1) {
    clock.fAdvance(workMs);
    return QC_GAME::sGameFunction(0);
  }
  // Runs passes until the clock reaches `untilMs` after the start.
  void runUntil(uint32_t untilMs) {
    while (clock.fTicks() - startMs < untilMs) ASSERT_EQ(pass(), 1u);
  }

  PLATFORM::QC_FAKE_CLOCK clock{5000};
  const uint32_t startMs = 5000;
  QC_GAME* game = nullptr;
};

TEST_F(LoopTest, UpdatesArePacedTo120PerSecondWithWholeMillisecondSleeps) {
  int passes = 0;
  while (updateTimes.size() < 240) {
    ASSERT_EQ(pass(), 1u);
    ASSERT_LT(++passes, 2000) << "the loop must sleep, not spin";
  }
  // Update k is due at k/120 s of its window: never early, and at most the pass cost late.
  for (size_t k = 0; k < 120; ++k) {
    const double due = (k + 1) * 1000.0 / 120.0;
    const double at = updateTimes[k] - startMs;
    EXPECT_GE(at, due - 0.01) << "update " << k + 1;
    EXPECT_LE(at, due + 1.0) << "update " << k + 1;
  }
  EXPECT_EQ(game->_iMeasuredUps, 120);
  // Every pass without an update slept the whole milliseconds left: at most two passes per update.
  EXPECT_LE(passes, 2 * 240 + 2);
  EXPECT_EQ(clock._ulSleptMs + passes, clock.fTicks() - startMs) << "all time not spent working is slept";
}

TEST_F(LoopTest, NotDuePassSleepsAndStillFeedsTheRenderAccumulator) {
  sfDt = 0.01f;
  game->_fRenderTime = 0.0f;
  const int sleepsBefore = clock._iSleeps;
  ASSERT_EQ(QC_GAME::sGameFunction(0), 1u);  // no time has passed: the update is not due
  EXPECT_TRUE(updateTimes.empty());
  EXPECT_EQ(clock._iSleeps, sleepsBefore + 1);
  EXPECT_EQ(clock.fTicks(), startMs + 8u) << "sleeps trunc(1000/120) ms";
  EXPECT_FLOAT_EQ(game->_fRenderTime, 0.01f);
}

TEST_F(LoopTest, BacklogIsCaughtUpWithoutSleeping) {
  runUntil(200);
  const size_t before = updateTimes.size();
  const int sleepsBefore = clock._iSleeps;
  clock.fAdvance(100);  // a stall of 100 ms
  int passes = 0;
  // The next passes update one after the other until the schedule is met again.
  while (clock._iSleeps == sleepsBefore) {
    ASSERT_EQ(pass(0), 1u);
    ASSERT_LT(++passes, 100);
  }
  const size_t caughtUp = updateTimes.size() - before;
  EXPECT_GE(caughtUp, 12u);
  EXPECT_LE(caughtUp, 13u);
  EXPECT_EQ(static_cast<size_t>(passes), caughtUp + 1) << "one update per pass, then a sleep";
}

TEST_F(LoopTest, WindowClosesAtOneSecondAndDropsTheRestOfTheBacklog) {
  runUntil(500);
  clock.fAdvance(2500);  // stall far past the end of the window
  const size_t before = updateTimes.size();
  ASSERT_EQ(pass(0), 1u);
  EXPECT_EQ(updateTimes.size(), before + 1);
  EXPECT_EQ(game->_iMeasuredUps, static_cast<int>(before + 1)) << "the window closed at this update";
  EXPECT_EQ(game->_iUpdateCount, 0);
  EXPECT_EQ(game->_fUpdateTime, 0.0f);
  const int sleeps = clock._iSleeps;
  ASSERT_EQ(pass(0), 1u);
  EXPECT_EQ(updateTimes.size(), before + 1) << "no catch-up after the reset";
  EXPECT_EQ(clock._iSleeps, sleeps + 1);
}

TEST_F(LoopTest, RendersFollowThePassCountAtMostSixtyPerSecondOfAccumulatedDelta) {
  // Every pass updates and costs 1 ms: the accumulator grows by 1 ms a pass, 60 renders a second.
  game->_iUpsLimit = 0;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(pass(), 1u);
  EXPECT_EQ(updateTimes.size(), 1000u);
  EXPECT_GE(renders, 59);
  EXPECT_LE(renders, 60);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(pass(), 1u);
  EXPECT_GE(game->_iMeasuredFps, 59);
  EXPECT_LE(game->_iMeasuredFps, 60);

  // With paced updates the passes that only slept add the last delta again, so renders follow
  // the number of passes, not the wall clock.
  renders = 0;
  game->_iUpsLimit = 120;
  game->fEngineFpsLimitSet(60);
  const uint32_t from = clock.fTicks();
  while (clock.fTicks() - from < 500) ASSERT_EQ(pass(), 1u);
  EXPECT_GT(renders, 30);
}

TEST_F(LoopTest, ZeroLimitsUpdateAndRenderEveryPass) {
  game->fEngineUpsLimitSet(0);
  game->fEngineFpsLimitSet(0);
  for (int i = 0; i < 25; ++i) ASSERT_EQ(pass(0), 1u);
  EXPECT_EQ(updateTimes.size(), 25u);
  EXPECT_EQ(renders, 25);
  EXPECT_EQ(clock._iSleeps, 0);
}

TEST_F(LoopTest, QuitDuringUpdateEndsThePassBeforeItRenders) {
  game->_iUpsLimit = 0;
  game->_iFpsLimit = 0;
  quitInUpdate = true;
  EXPECT_EQ(pass(), static_cast<unsigned long>(-109));
  EXPECT_EQ(updateTimes.size(), 1u);
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(pass(), static_cast<unsigned long>(-109)) << "a stopped loop does nothing";
  EXPECT_EQ(updateTimes.size(), 1u);
}

TEST_F(LoopTest, RunNeedsItsSubsystems) {
  // Without input and renderer the loop does not start and the stop event is not fired.
  EXPECT_FALSE(game->fRun());
}

TEST_F(LoopTest, ResolutionChangeStoresNewValuesOnly) {
  game->fResolutionChange(1024, 768, false, false);
  EXPECT_EQ(game->fGetCurrentResolution().x, 1024);
  game->fResolutionChange(800, 600, true, true);
  EXPECT_EQ(game->fGetCurrentResolution().x, 800);
  EXPECT_EQ(game->fGetCurrentResolution().y, 600);
  EXPECT_TRUE(game->_bFullScreen);
  EXPECT_TRUE(game->_bStretch);
  game->fResolutionChange(1024, 768, false, false);
}

}  // namespace
