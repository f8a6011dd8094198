// The loop pass of the game service, driven by a fake clock: update pacing to the microsecond,
// backlog catch-up, the one-second windows, renders limited by real time and the quit rules.
#include <gtest/gtest.h>

#include <vector>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/platform/QC_CLOCK.h"

using namespace QEL;

namespace {

std::vector<uint32_t> updateTimes;   // millisecond clock at each update
std::vector<uint64_t> updateMicros;  // microsecond clock at each update
int renders = 0;
bool quitInUpdate = false;
PLATFORM::QC_FAKE_CLOCK* activeClock = nullptr;

unsigned long onUpdate(unsigned long) {
  updateTimes.push_back(activeClock->fTicks());
  updateMicros.push_back(activeClock->fMicros());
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
    updateMicros.clear();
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
  const uint64_t startMicros = 5000000u;
  QC_GAME* game = nullptr;
};

TEST_F(LoopTest, UpdatesLandOnTheirInstantsAndTheLoopSleepsBetween) {
  int passes = 0;
  while (updateTimes.size() < 240) {
    ASSERT_EQ(pass(), 1u);
    ASSERT_LT(++passes, 2000) << "the loop must sleep, not spin";
  }
  // Update k is due at k/120 s of its window: never early, and at most the pass cost late.
  for (size_t k = 0; k < 120; ++k) {
    const double due = (k + 1) * 1e6 / 120.0;
    const double at = static_cast<double>(updateMicros[k] - startMicros);
    EXPECT_GE(at, due) << "update " << k + 1;
    EXPECT_LE(at, due + 1000.0) << "update " << k + 1;
  }
  EXPECT_EQ(game->_iMeasuredUps, 120);
  EXPECT_EQ(passes, 240) << "an early pass sleeps until its update instant and then updates";
  EXPECT_EQ(clock._iSleeps, 240) << "one sleep a pass, never a spin of zero sleeps";
  EXPECT_EQ(clock._ulSleptMicros + passes * 1000u, clock.fMicros() - startMicros)
      << "all time not spent working is slept";
}

TEST_F(LoopTest, EarlyPassSleepsToTheMicrosecondAndFeedsTheRenderClockRealTime) {
  sfDt = 0.5f;  // a stale delta must not reach the render clock
  game->_fRenderTime = 0.0f;
  game->_iFpsLimit = 0;
  ASSERT_EQ(QC_GAME::sGameFunction(0), 1u);  // no time has passed yet
  ASSERT_EQ(updateMicros.size(), 1u);
  EXPECT_EQ(clock._iSleeps, 1);
  EXPECT_EQ(updateMicros[0] - startMicros, 8334u) << "slept up to 1/120 s, rounded up to the microsecond";
  EXPECT_NEAR(game->_fRenderTime, 0.008334f, 1e-6f);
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
  EXPECT_LE(caughtUp, 14u);
  EXPECT_EQ(static_cast<size_t>(passes), caughtUp) << "one update per pass; the first on schedule again slept";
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
  const uint64_t reset = clock.fMicros();
  ASSERT_EQ(pass(0), 1u);
  EXPECT_EQ(clock._iSleeps, sleeps + 1) << "no catch-up after the reset";
  EXPECT_EQ(updateMicros.back() - reset, 8334u) << "the new window's first instant";
}

TEST_F(LoopTest, RendersFollowTheWallClockAtSixtyPerSecond) {
  // Every pass updates and costs 1 ms: 60 renders in a second.
  game->_iUpsLimit = 0;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(pass(), 1u);
  EXPECT_EQ(updateTimes.size(), 1000u);
  EXPECT_GE(renders, 59);
  EXPECT_LE(renders, 60);

  // With paced updates the passes sleep, and the sleeps count as real time: still 60 renders a
  // second, one every other update, whatever the number of passes.
  game->fEngineUpsLimitSet(120);
  game->fEngineFpsLimitSet(60);
  renders = 0;
  updateTimes.clear();
  const uint64_t from = clock.fMicros();
  while (clock.fMicros() - from < 2000000u) ASSERT_EQ(pass(), 1u);
  EXPECT_GE(renders, 119);
  EXPECT_LE(renders, 120);
  EXPECT_EQ(game->_iMeasuredFps, 60);
  EXPECT_EQ(game->_iMeasuredUps, 120);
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
