// Event records, timer, random generator, threads and the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/SERVICE/QC_MUTEX.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QC_THREAD.h"
#include "framework/SERVICE/QC_TIMER.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/platform/QC_NATIVE_THREAD.h"

using namespace QEL;

namespace {

// Records the parameter the event last passed. Returning param + 1 lets the tests tell the return
// value apart from the argument.
unsigned long lastParam = 0;
unsigned long recordParam(unsigned long param) {
  lastParam = param;
  return param + 1;
}

TEST(EventTest, FiringRules) {
  // A null event returns -108 seen as unsigned, and an event without a function returns 0.
  EXPECT_EQ(QS_EVENT::fRun(nullptr, 5), static_cast<unsigned long>(-108));

  QS_EVENT* empty = QS_EVENT::fCreateEvent(nullptr, nullptr, 3);
  EXPECT_EQ(QS_EVENT::fRun(empty, 5), 0u);
  EXPECT_TRUE(empty->_sName.empty());

  QS_EVENT* withDefault = QS_EVENT::fCreateEvent(&recordParam, "named", 7);
  EXPECT_EQ(withDefault->_sName, "named");
  // The default parameter 7 is used, so the result is 8.
  EXPECT_EQ(QS_EVENT::fRun(withDefault, 0), 8u) << "0 takes the default parameter";
  EXPECT_EQ(lastParam, 7u);
  EXPECT_EQ(QS_EVENT::fRun(withDefault, 2), 3u);
  EXPECT_EQ(lastParam, 2u);
  delete empty;
  delete withDefault;
}

// For each test, a fake clock starting at 1000 ms replaces the platform clock, so timers see only
// the time the test advances. It is removed afterwards.
class FakeClockTest : public ::testing::Test {
 protected:
  void SetUp() override { PLATFORM::fSetClock(&clock); }
  void TearDown() override { PLATFORM::fSetClock(nullptr); }
  PLATFORM::QC_FAKE_CLOCK clock{1000};
};

TEST_F(FakeClockTest, TimerDeltasTotalsAndGlobal) {
  float global = -1.0f;
  QC_TIMER timer;
  EXPECT_EQ(timer._ulStartTime, 1000u);
  // From here on, each fUpdate also writes its delta into `global`.
  timer.fSetGlobalDt(&global);

  EXPECT_FLOAT_EQ(timer.fUpdate(), 0.0f) << "two reads in the same millisecond";
  EXPECT_EQ(global, 0.0f);
  clock.fAdvance(16);
  EXPECT_FLOAT_EQ(timer.fUpdate(), 0.016f);
  EXPECT_EQ(timer._ulDtMs, 16u);
  EXPECT_FLOAT_EQ(global, 0.016f);
  clock.fAdvance(5000);  // a long stall arrives in one step
  EXPECT_FLOAT_EQ(timer.fUpdate(), 5.0f);
  EXPECT_FLOAT_EQ(timer._fTotalTime, 5.016f);
  // The current time is the absolute clock in seconds: 1000 + 16 + 5000 = 6016 ms gives 6.016.
  EXPECT_DOUBLE_EQ(timer.fCurrentTimeGet(), 6.016);
}

TEST_F(FakeClockTest, TimerSurvivesClockWrap) {
  clock.fSetNow(0xFFFFFFF0u);
  QC_TIMER timer;
  clock.fAdvance(0x20);  // wraps past 2^32
  EXPECT_EQ(clock.fTicks(), 0x10u);
  // Unsigned subtraction gives 0x10 - 0xFFFFFFF0 = 0x20 modulo 2^32, which is 32 ms.
  EXPECT_FLOAT_EQ(timer.fUpdate(), 0.032f);
  EXPECT_EQ(timer._ulDtMs, 32u);
}

TEST_F(FakeClockTest, MicrosecondClockAndFineTimerMoveWithTheMillisecondOne) {
  QC_TIMER timer;
  // The microsecond clock is the millisecond clock times 1000: 1000 ms reads 1000000.
  EXPECT_EQ(clock.fMicros(), 1000000u);
  clock.fAdvanceMicros(1500);
  EXPECT_EQ(clock.fTicks(), 1001u) << "whole milliseconds only";
  clock.fSleepMicros(700);
  EXPECT_EQ(clock.fTicks(), 1002u) << "the fractions add up";
  EXPECT_EQ(clock._ulSleptMicros, 700u);
  EXPECT_EQ(clock._iSleeps, 1);
  // The fine timer counts 1500 + 700 = 2200 microseconds, which is 0.0022 s.
  EXPECT_DOUBLE_EQ(timer.fElapsedFine(), 0.0022);
  EXPECT_DOUBLE_EQ(timer.fElapsedFine(), 0.0) << "measured from the previous read";
  clock.fSetNow(0xFFFFFFF0u);  // only the millisecond counter jumps
  clock.fAdvance(0x20);
  EXPECT_EQ(clock.fTicks(), 0x10u);
  // The fine timer follows the millisecond jump too, and sees the same 32 ms.
  EXPECT_DOUBLE_EQ(timer.fElapsedFine(), 0.032);
}

// The seed whose next state is the given one: inverts the generator's step.
uint32_t seedBefore(uint32_t state) {
  // 1664525 is odd, so it has an inverse modulo 2^32. Starting from the number itself gives 3
  // correct low bits, and each step doubles them: 3, 6, 12, 24, 48 covers 32 bits.
  uint32_t inverse = 1664525u;  // Newton iteration for the inverse modulo 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - 1664525u * inverse;
  // Undoes state = seed x 1664525 + 1013904223 modulo 2^32.
  return (state - 1013904223u) * inverse;
}

TEST(RandomTest, SequenceFromSeedZero) {
  QC_RANDOM random(0);
  // Constructing a generator makes it the shared _context.
  EXPECT_EQ(QC_RANDOM::_context, &random);
  EXPECT_EQ(random.fRandomI(), 1013904223);
  EXPECT_EQ(random.fRandomI(), 1196435762);
  EXPECT_EQ(random.fRandomI(), 1372387049);
  // The third state, 3519870697, has its top bit set. The returned 1372387049 is that state less
  // 2^31, so draws keep the low 31 bits.
  EXPECT_EQ(random._ulSeed, 3519870697u);
}

TEST(RandomTest, IntegerRanges) {
  QC_RANDOM random(12345);
  // The upper bound is excluded, so the range 0, 1 has only the value 0.
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(random.fRandomI(0, 1), 0);

  const uint32_t before = random._ulSeed;
  EXPECT_EQ(random.fRandomI(5, 5), 5);
  EXPECT_EQ(random._ulSeed, before) << "equal bounds draw nothing";

  struct Case {
    int a, b, low, high;
  };
  // With reversed bounds, the span |b - a| still counts upward from a: 10, 4 gives 10..15, and -3,
  // -8 gives -3..1.
  const Case cases[] = {{0, 10, 0, 9}, {-5, 5, -5, 4}, {10, 4, 10, 15}, {-3, -8, -3, 1}};
  for (const Case& c : cases) {
    int seenLow = c.high, seenHigh = c.low;
    for (int i = 0; i < 2000; ++i) {
      const int value = random.fRandomI(c.a, c.b);
      ASSERT_GE(value, c.low) << c.a << ".." << c.b;
      ASSERT_LE(value, c.high) << c.a << ".." << c.b;
      seenLow = std::min(seenLow, value);
      seenHigh = std::max(seenHigh, value);
    }
    EXPECT_EQ(seenLow, c.low) << c.a << ".." << c.b;
    EXPECT_EQ(seenHigh, c.high) << c.a << ".." << c.b;
  }

  // Each draw of a range is the plain draw folded into the range.
  QC_RANDOM a(99), b(99);
  EXPECT_EQ(a.fRandomI(3, 10), 3 + b.fRandomI() % 7);
}

TEST(RandomTest, FloatEndsAndPoints) {
  // The float is the upper 16 bits over 65535. 0x8000 gives about 0.500008, which maps onto -2..2
  // as about 3e-5.
  QC_RANDOM random(seedBefore(0x0000FFFFu));  // upper 16 bits 0
  EXPECT_EQ(random.fRandomF(0.0f, 1.0f), 0.0f);
  random.fSetSeed(seedBefore(0xFFFF0000u));  // upper 16 bits 65535
  EXPECT_EQ(random.fRandomF(0.0f, 1.0f), 1.0f);
  random.fSetSeed(seedBefore(0x80000000u));
  EXPECT_NEAR(random.fRandomF(-2.0f, 2.0f), 0.0f, 1e-4f);
  random.fSetSeed(seedBefore(0xFFFF0000u));
  // With no bounds, the range ends at 10000.
  EXPECT_EQ(random.fRandomF(), 10000.0f);

  QC_RANDOM p(7), q(7);
  const QS_POINT point = p.fRandomPoint(QS_POINT(0, 100), QS_POINT(10, 200));
  const int x = q.fRandomI(0, 10);
  const int y = q.fRandomI(100, 200);
  EXPECT_EQ(point.x, x) << "x is drawn first";
  EXPECT_EQ(point.y, y);
}

// Keeps waitingBody in its loop until the test sets the flag, so the thread can be seen in the
// list while it runs.
std::atomic<bool> releaseBody{false};
unsigned long waitingBody(void* data) {
  while (!releaseBody.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return *static_cast<unsigned long*>(data);
}

// The list is read under its lock, because ending threads remove themselves from other threads.
bool inList(QC_THREAD* thread) {
  std::lock_guard<std::mutex> guard(QC_THREAD::_threadListLock);
  for (QC_THREAD* entry : QC_THREAD::_threadList)
    if (entry == thread) return true;
  return false;
}

TEST(ThreadTest, RunsBodyReportsExitCodeAndLeavesList) {
  unsigned long value = 42;
  releaseBody = false;
  QC_THREAD* thread = QC_THREAD::createThread(&waitingBody, &value);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(inList(thread));
  EXPECT_EQ(thread->fGetReturnValue(), PLATFORM::QC_NATIVE_THREAD::kStillActive);

  releaseBody = true;
  // The test polls for up to about five seconds, because the thread ends on its own schedule.
  for (int i = 0; i < 5000 && inList(thread); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(inList(thread)) << "an ended thread removes itself";
  for (int i = 0; i < 5000 && thread->fGetReturnValue() == PLATFORM::QC_NATIVE_THREAD::kStillActive; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(thread->fGetReturnValue(), 42u);
  EXPECT_FALSE(thread->fStop()) << "an ended thread cannot be stopped";
}

// This body never returns, so only fStop can end the thread.
unsigned long sleepingBody(void*) {
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 0;
}

TEST(ThreadTest, StopEndsARunningThread) {
  QC_THREAD* thread = QC_THREAD::createThread(&sleepingBody, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(thread->fStop());
  EXPECT_FALSE(inList(thread));
  // A stopped thread reports -113 as its exit code.
  EXPECT_EQ(thread->fGetReturnValue(), static_cast<unsigned long>(-113));
}

TEST(MutexTest, RecursiveAndReportsHolders) {
  QC_MUTEX mutex;
  EXPECT_FALSE(mutex.fIsLock());
  mutex.fLock();
  // Each fLock needs its own fUnlock, so the lock is freed only after two unlocks.
  mutex.fLock();  // the holder may take it again
  EXPECT_TRUE(mutex.fIsLock());

  std::atomic<bool> entered{false};
  std::thread other([&] {
    mutex.fLock();
    entered = true;
    mutex.fUnlock();
  });
  // Gives the other thread time to reach fLock and block there.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered.load()) << "another thread waits while the lock is held";
  mutex.fUnlock();
  EXPECT_TRUE(mutex.fIsLock()) << "still held once";
  mutex.fUnlock();
  other.join();
  EXPECT_TRUE(entered.load());
  EXPECT_FALSE(mutex.fIsLock());
}

}  // namespace
