// The robots over fake time: sfDt set per tick as the timer would, the owner's step deleting
// finished robots in the tick they finish, and the finish events fired once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/SERVICE/QC_TIMER.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/robots/QC_BOTS.h"
#include "framework/robots/QC_BOT_BLOB.h"
#include "framework/types/QS_TRANSFORM3.h"

using namespace QEL;

namespace {

int fires = 0;
unsigned long countFire(unsigned long) {
  ++fires;
  return 0;
}

// Robot that counts its steps and deletions and finishes after a number of steps.
struct COUNTING_BOT : QC_BASE {
  COUNTING_BOT(std::vector<int>& log, int id, int steps, int* deleted)
      : _log(log), _id(id), _steps(steps), _deleted(deleted) {}
  ~COUNTING_BOT() override { ++*_deleted; }
  int fMessage(int message, float, float, float, unsigned long) override {
    if (message != MSG_UPDATE) return RUNNING;
    _log.push_back(_id);
    return --_steps <= 0 ? FINISHED : RUNNING;
  }
  std::vector<int>& _log;
  int _id;
  int _steps;
  int* _deleted;
};

class RobotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fires = 0;
    _event = QS_EVENT::fCreateEvent(&countFire, nullptr, 0);
  }
  void TearDown() override { delete _event; }
  QS_EVENT* _event = nullptr;
};

TEST_F(RobotsTest, BaseDefaultsNamesAndIds) {
  QC_BOT_SLEEP sleep(nullptr, nullptr, 1.0f, 0.0f);
  EXPECT_TRUE(sleep.fCheckName("bot_sleep"));
  EXPECT_TRUE(sleep.fCheckLastName("nolastname"));
  EXPECT_FALSE(sleep.fCheckName(nullptr));
  EXPECT_TRUE(sleep.fCheckId(INTCHAR('n', 'o', 'i', 'd')));
  EXPECT_EQ(static_cast<int>(sleep.fGetId()), 'n' | ('o' << 8) | ('i' << 16) | ('d' << 24));
  EXPECT_EQ(sleep._ucRenderLayer, 0);
  EXPECT_EQ(sleep._ucUpdateLayer, 1);
  EXPECT_FLOAT_EQ(sleep._fSortKey, 3.4e38f);
  EXPECT_EQ(sleep.fMessage(QC_BASE::MSG_RENDER, 0, 0, 0, 0), 0);
  EXPECT_EQ(sleep.fMessage(77, 0, 0, 0, 0), 0);
  QC_BOT_CHANGE_FLOAT change(nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_TRUE(change.fCheckName("bot_blink_change_float"));
  QS_TRANSFORM3 transform;
  QC_BOT_BLOB blob(&transform, 1.0f, 0.1f, 1.0f, 1.0f, 2.0f, 2.0f, 0.0f, false);
  EXPECT_TRUE(blob.fCheckName("bot_blob"));
  EXPECT_FLOAT_EQ(transform._vScale.x, 2.0f);
  EXPECT_FLOAT_EQ(transform._vScale.z, 0.0f);
}

// Sleep robots: (time, step) -> ticks until -113; the value is written and the event fired once.
TEST_F(RobotsTest, SleepFinishesWhenItsTimeIsUsedUp) {
  struct CASE {
    float time;
    float step;
    int ticks;
  };
  const CASE cases[] = {{0.0f, 0.125f, 1}, {0.25f, 0.125f, 2}, {0.3f, 0.125f, 3}, {0.01f, 0.125f, 1}};
  for (const CASE& c : cases) {
    fires = 0;
    sfDt = c.step;
    float target = 5.0f;
    QC_BOT_SLEEP* sleep = QC_BOTS::fSleep(&target, _event, c.time, 9.0f);
    int ticks = 1;
    while (sleep->fUpdate() != QC_BASE::FINISHED) {
      EXPECT_FLOAT_EQ(target, 5.0f) << "time " << c.time;
      ++ticks;
      ASSERT_LT(ticks, 100);
    }
    delete sleep;
    EXPECT_EQ(ticks, c.ticks) << "time " << c.time << " step " << c.step;
    EXPECT_FLOAT_EQ(target, 9.0f);
    EXPECT_EQ(fires, 1);
  }
  // Without target and event: finishes and writes nothing.
  fires = 0;
  sfDt = 0.5f;
  QC_BOT_SLEEP quiet(nullptr, nullptr, 0.0f, 1.0f);
  EXPECT_EQ(quiet.fMessage(QC_BASE::MSG_UPDATE, 0, 0, 0, 0), QC_BASE::FINISHED);
  EXPECT_EQ(fires, 0);
}

TEST_F(RobotsTest, ChangeFloatFillsInTimeOrSpeedAndAddsOnlyWhileTimeIsLeft) {
  struct CASE {
    float delta, time, speed, delay, step;
    float speedAfter, timeAfter;
    int ticks;     // until -113
    float change;  // total change of the float
  };
  const CASE cases[] = {
      {1.0f, 0.25f, 0.0f, 0.0f, 0.125f, 4.0f, 0.25f, 2, 0.5f},    // the last tick adds nothing
      {1.0f, 0.25f, 0.0f, 0.125f, 0.125f, 4.0f, 0.25f, 3, 0.5f},  // the delay tick changes nothing
      {3.0f, 0.0f, 0.0f, 0.0f, 0.25f, 3.0f, 1.0f, 4, 2.25f},      // 1 s at rate 3
      {2.0f, 0.0f, 4.0f, 0.0f, 0.125f, 4.0f, 0.5f, 4, 1.5f},      // time = delta / speed
      {2.0f, 0.5f, 1.0f, 0.0f, 0.125f, 1.0f, 0.5f, 4, 0.375f},    // both given: delta unused
      {1.0f, 0.05f, 0.0f, 0.0f, 0.125f, 20.0f, 0.05f, 1, 0.0f},   // shorter than one step
  };
  for (const CASE& c : cases) {
    fires = 0;
    sfDt = c.step;
    float value = 1.0f;
    QC_BOT_CHANGE_FLOAT* bot = QC_BOTS::fChangeFloat(&value, c.delta, c.time, c.speed, c.delay);
    EXPECT_FLOAT_EQ(bot->_fSpeed, c.speedAfter);
    EXPECT_FLOAT_EQ(bot->_fTime, c.timeAfter);
    bot->fMessage(QC_BASE::MSG_ATTACH_EVENT, 0, 0, 0, reinterpret_cast<unsigned long>(_event));
    if (c.delay > 0.0f) {
      EXPECT_EQ(bot->fUpdate(), QC_BASE::RUNNING);
      EXPECT_FLOAT_EQ(value, 1.0f);
    }
    int ticks = c.delay > 0.0f ? 1 : 0;
    int result = QC_BASE::RUNNING;
    while (result != QC_BASE::FINISHED && ticks < 100) {
      result = bot->fMessage(QC_BASE::MSG_UPDATE, 0, 0, 0, 0);
      ++ticks;
    }
    delete bot;
    EXPECT_EQ(ticks, c.ticks) << "delta " << c.delta << " time " << c.time;
    EXPECT_NEAR(value - 1.0f, c.change, 1e-5f) << "delta " << c.delta << " time " << c.time;
    EXPECT_EQ(fires, 1);
  }
}

TEST_F(RobotsTest, BlobGrowsThenWobblesAroundTheEndScale) {
  sfDt = 0.25f;
  QS_TRANSFORM3 transform;
  // Growth from 1 to 2 with frequency 2 takes half the duration.
  QC_BOT_BLOB blob(&transform, 1.0f, 0.5f, 2.0f, 0.5f, 1.0f, 2.0f, 0.0f, false);
  EXPECT_EQ(blob.fUpdate(), 0);  // x 0: scale 1
  EXPECT_FLOAT_EQ(transform._vScale.x, 1.0f);
  EXPECT_EQ(blob.fUpdate(), 0);  // x 0.25: 1 + 1 * 0.25 * 2
  EXPECT_FLOAT_EQ(transform._vScale.x, 1.5f);
  EXPECT_FALSE(blob._bSettled);
  EXPECT_EQ(blob.fUpdate(), 0);  // x 0.5: reaches 2, settled
  EXPECT_FLOAT_EQ(transform._vScale.y, 2.0f);
  EXPECT_TRUE(blob._bSettled);
  EXPECT_EQ(blob.fUpdate(), 0);  // x 0.75: the damped sine on the same clock
  const float x = 0.75f;
  const float twoPi = 6.2831853f;
  const float expected = 2.0f + std::sin(twoPi * 2.0f * x) * 0.5f / std::exp(twoPi * x * 0.5f);
  EXPECT_NEAR(transform._vScale.x, expected, 1e-4f);
  EXPECT_EQ(blob.fUpdate(), 0);  // x 1: still within the duration
  EXPECT_EQ(blob.fUpdate(), QC_BASE::FINISHED);
  // Re-targeted after finishing, it runs again on the new transform.
  QS_TRANSFORM3 other;
  blob._pTransform = &other;
  blob._fElapsed = 0.0f;
  blob._fDelay = 0.0f;
  EXPECT_EQ(blob.fUpdate(), 0);
  EXPECT_FLOAT_EQ(other._vScale.x, 2.0f);  // settled already: 2 + sin(0)
}

TEST_F(RobotsTest, LoopingBlobNeverFinishesAndWaitsItsRestartDelay) {
  sfDt = 0.25f;
  QS_TRANSFORM3 transform;
  QC_BOT_BLOB blob(&transform, 0.5f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, true);
  int delayTicks = 0;
  for (int tick = 0; tick < 40; ++tick) {
    const bool waiting = blob._fDelay > 0.0f;
    ASSERT_EQ(blob.fUpdate(), 0) << "tick " << tick;
    if (waiting) {
      ++delayTicks;
      EXPECT_FLOAT_EQ(transform._vScale.x, 1.0f);
    }
  }
  // Each run: 2 delay ticks, 3 ticks within 0.5 s, one restart tick: 6 ticks.
  EXPECT_GE(delayTicks, 12);
}

TEST_F(RobotsTest, OwnerStepDeletesFinishedRobotsAndStillStepsTheNext) {
  std::vector<int> log;
  int deleted = 0;
  std::vector<QC_BASE*> robots = {new COUNTING_BOT(log, 1, 1, &deleted), new COUNTING_BOT(log, 2, 2, &deleted),
                                  new COUNTING_BOT(log, 3, 5, &deleted)};
  QC_BASE::fUpdateAll(robots);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(deleted, 1);
  ASSERT_EQ(robots.size(), 2u);
  QC_BASE::fUpdateAll(robots);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 2, 3}));
  EXPECT_EQ(robots.size(), 1u);
  QC_BASE::fDeleteAll(robots);
  EXPECT_TRUE(robots.empty());
  EXPECT_EQ(deleted, 3);
}

TEST_F(RobotsTest, TwoRobotsOnOneFloatAddUpInOrder) {
  sfDt = 0.125f;
  float value = 0.0f;
  std::vector<QC_BASE*> robots = {QC_BOTS::fChangeFloat(&value, 1.0f, 0.5f, 0.0f, 0.0f),
                                  QC_BOTS::fSleep(&value, nullptr, 0.125f, 10.0f),
                                  QC_BOTS::fChangeFloat(&value, 1.0f, 0.5f, 0.0f, 0.0f)};
  QC_BASE::fUpdateAll(robots);
  // 0.25 from the first, then the sleep writes 10, then 0.25 from the last.
  EXPECT_FLOAT_EQ(value, 10.25f);
  EXPECT_EQ(robots.size(), 2u);
  QC_BASE::fDeleteAll(robots);
}

// The engine's own time base: the timer on the fake clock writes sfDt, the robots read it.
TEST_F(RobotsTest, RobotsRunOnTheTimersDeltaOverTheFakeClock) {
  PLATFORM::QC_FAKE_CLOCK clock(1000);
  PLATFORM::fSetClock(&clock);
  QC_TIMER timer;
  timer.fSetGlobalDt(&sfDt);
  float value = 0.0f;
  std::vector<QC_BASE*> robots = {QC_BOTS::fChangeFloat(&value, 1.0f, 0.5f, 0.0f, 0.0f),
                                  QC_BOTS::fSleep(nullptr, _event, 0.25f, 0.0f)};
  std::vector<size_t> left;
  for (int tick = 0; tick < 5; ++tick) {
    clock.fAdvance(125);
    timer.fUpdate();
    QC_BASE::fUpdateAll(robots);
    left.push_back(robots.size());
  }
  PLATFORM::fSetClock(nullptr);
  EXPECT_FLOAT_EQ(sfDt, 0.125f);
  // The sleep ends in the second tick, the change-float in the fourth, after adding 3 x 0.25.
  EXPECT_EQ(left, (std::vector<size_t>{2, 1, 1, 0, 0}));
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_EQ(fires, 1);
}

}  // namespace
