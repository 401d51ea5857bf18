#include "platform/periodic_timer.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/sync.h"
#include "platform/tests/patience.h"

namespace kelvo {
namespace {

using std::chrono::milliseconds;

TEST(PeriodicSchedule, DeadlinesStayOnTheGridAndMissedOnesCoalesce) {
  const PeriodicSchedule::TimePoint t0{};
  PeriodicSchedule s(milliseconds(10), t0);
  EXPECT_EQ(s.Deadline(), t0 + milliseconds(10));

  struct Step {
    int tick_ended_ms;  // when the tick that ran at the deadline ended
    int next_deadline;  // the deadline that follows
    std::uint64_t missed;
  };
  const Step steps[] = {
      {13, 20, 0},   // a slow tick does not shift the next deadline
      {29, 30, 0},   // nor does one that ends just before it
      {40, 40, 0},   // ending exactly on the next deadline leaves it due, not dropped
      {95, 90, 4},   // 50..80 dropped; 90 is due at once as one late tick
      {96, 100, 0},  // and the grid goes on from there
  };
  for (const auto& step : steps) {
    EXPECT_EQ(s.Advance(t0 + milliseconds(step.tick_ended_ms)), step.missed) << step.tick_ended_ms;
    EXPECT_EQ(s.Deadline(), t0 + milliseconds(step.next_deadline)) << step.tick_ended_ms;
  }
}

TEST(PeriodicTimer, TicksUntilStoppedAndStopJoins) {
  PeriodicTimer timer;
  Event third(true);
  std::atomic<int> ticks{0};
  std::atomic<bool> stopped{false};
  std::atomic<bool> ticked_after_stop{false};
  ASSERT_TRUE(timer.Start("timer-test", 1, [&] {
    if (stopped) ticked_after_stop = true;
    if (++ticks == 3) third.Set();
  }));
  EXPECT_FALSE(timer.Start("timer-test", 1, [] {}));  // runs already
  ASSERT_TRUE(third.WaitFor(kelvo::testing::kPatienceMs));
  timer.Stop();
  stopped = true;
  EXPECT_FALSE(timer.Running());
  EXPECT_GE(timer.Ticks(), 3u);
  EXPECT_FALSE(ticked_after_stop.load());

  // It starts again after a stop.
  Event again(true);
  ASSERT_TRUE(timer.Start("timer-test", 1, [&] { again.Set(); }));
  EXPECT_TRUE(again.WaitFor(kelvo::testing::kPatienceMs));
  timer.Stop();  // before `again` goes, which the tick may still be setting
}

// Each timer's thread carries the name it was started with, so the
// console's timers tell apart in top and perf.
TEST(PeriodicTimer, ThreadCarriesItsName) {
  PeriodicTimer timer;
  Event named(true);
  std::string name;
  ASSERT_TRUE(timer.Start("kelvo-probe", 1, [&] {
    char buf[16] = {};
    pthread_getname_np(pthread_self(), buf, sizeof buf);
    name = buf;
    timer.Stop();
    named.Set();
  }));
  ASSERT_TRUE(named.WaitFor(kelvo::testing::kPatienceMs));
  timer.Stop();
  EXPECT_EQ(name, "kelvo-probe");
}

TEST(PeriodicTimer, StopWakesALongWait) {
  PeriodicTimer timer;
  std::atomic<int> ticks{0};
  ASSERT_TRUE(timer.Start(
      "timer-test", 3'600'000, [&] { ++ticks; }, ThreadPriority::Idle));
  timer.Stop();  // must not wait for the hour to pass
  EXPECT_EQ(ticks.load(), 0);
}

TEST(PeriodicTimer, OverrunningTickCoalescesMissedPeriods) {
  PeriodicTimer timer;
  Event holding(true);
  Event release(true);
  Event second(true);
  std::atomic<int> ticks{0};
  ASSERT_TRUE(timer.Start("timer-test", 1, [&] {
    const int n = ++ticks;
    if (n == 1) {
      holding.Set();
      release.Wait();  // hold the first tick over many periods
    }
    if (n == 2) second.Set();
  }));
  // Let the first tick overrun: the timer's own clock passes while it blocks.
  // Counted from inside the tick, since a loaded machine may start the thread late.
  ASSERT_TRUE(holding.WaitFor(kelvo::testing::kPatienceMs));
  Event never(true);
  never.WaitFor(30);
  release.Set();
  ASSERT_TRUE(second.WaitFor(kelvo::testing::kPatienceMs));
  timer.Stop();
  // The periods the first tick overran were dropped, not run as a burst.
  EXPECT_GE(timer.Missed(), 1u);
}

TEST(PeriodicTimer, StopFromOwnTickDoesNotDeadlock) {
  PeriodicTimer timer;
  Event done(true);
  ASSERT_TRUE(timer.Start("timer-test", 1, [&] {
    timer.Stop();
    done.Set();
  }));
  ASSERT_TRUE(done.WaitFor(kelvo::testing::kPatienceMs));
  timer.Stop();
  EXPECT_FALSE(timer.Running());
}

}  // namespace
}  // namespace kelvo
