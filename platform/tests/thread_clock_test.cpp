/*
 * Tests for WorkerThread, the priority step and the clocks. The thread tests cover several things:
 * a blocked body woken through its stop token, a refused second Start, a restart after the body
 * returns, the 15-character name cut, and Join from the thread itself, which must return at once.
 * The priority tests replace the priority step with one that refuses, and check that the Idle
 * priority lands on the normal policy at nice 10. The clock tests trace ManualClock through the
 * 32-bit wrap and swap the default clock in and out.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <stdlib.h>

#include <atomic>
#include <stop_token>
#include <string>

#include "platform/clock.h"
#include "platform/sync.h"
#include "platform/tests/patience.h"
#include "platform/thread.h"

namespace kelvo {
namespace {

TEST(WorkerThread, StopTokenWakesBlockedBody) {
  Event started(true);
  std::atomic<bool> finished{false};
  {
    WorkerThread w;
    // The body blocks on an event that only the stop callback sets, so the body can finish only if
    // RequestStop reaches it through the token.
    ASSERT_TRUE(w.Start("blocked", ThreadPriority::Normal, [&](std::stop_token st) {
      Event wake(false);
      std::stop_callback cb(st, [&] { wake.Set(); });
      started.Set();
      while (!st.stop_requested()) wake.Wait();
      finished = true;
    }));
    ASSERT_TRUE(started.WaitFor(kelvo::testing::kPatienceMs));
    EXPECT_TRUE(w.Running());
    // A second Start while the first body still runs must be refused, because running_ is still
    // true.
    EXPECT_FALSE(w.Start("again", ThreadPriority::Normal, [](std::stop_token) {}));
    w.RequestStop();
    w.Join();
    EXPECT_FALSE(w.Running());
    EXPECT_TRUE(finished.load());
  }
  // The destructor alone also stops and joins.
  std::atomic<bool> stopped{false};
  {
    // No RequestStop or Join in this block: leaving the scope runs the destructor, which has to do
    // both before `stopped` is read.
    WorkerThread w;
    ASSERT_TRUE(w.Start("dtor", ThreadPriority::Normal, [&](std::stop_token st) {
      Event wake(false);
      std::stop_callback cb(st, [&] { wake.Set(); });
      while (!st.stop_requested()) wake.Wait();
      stopped = true;
    }));
  }
  EXPECT_TRUE(stopped.load());
}

TEST(WorkerThread, RestartsAfterBodyFinishedAndNamesThread) {
  WorkerThread w;
  std::string name;
  ASSERT_TRUE(w.Start("a-very-long-thread-name", ThreadPriority::Normal, [&](std::stop_token) {
    char buf[32] = {};
    pthread_getname_np(pthread_self(), buf, sizeof buf);
    name = buf;
  }));
  w.Join();
  // NameThisThread keeps the first 15 characters, so "a-very-long-thread-name" becomes
  // "a-very-long-thr".
  EXPECT_EQ(name, "a-very-long-thr");
  int runs = 0;
  // The first body has returned and was joined, so running_ is false and the same object accepts a
  // new body.
  ASSERT_TRUE(w.Start("second", ThreadPriority::Normal, [&](std::stop_token) { ++runs; }));
  w.Join();
  EXPECT_EQ(runs, 1);
}

TEST(WorkerThread, JoinFromOwnThreadDoesNotDeadlock) {
  WorkerThread w;
  Event done(true);
  ASSERT_TRUE(w.Start("self", ThreadPriority::Normal, [&](std::stop_token) {
    // Join from inside the body sees IsCurrentThread and returns without joining, otherwise the
    // thread would wait on itself forever.
    w.Join();
    done.Set();
  }));
  ASSERT_TRUE(done.WaitFor(kelvo::testing::kPatienceMs));
  w.Join();
}

bool Refuse(ThreadPriority) { return false; }

TEST(WorkerThread, RefusedPriorityIsNotFatal) {
  // With this applier installed, every Start asks Refuse instead of the system, so PriorityApplied
  // must read false while the body still runs.
  SetPriorityApplierForTest(&Refuse);
  for (auto prio : {ThreadPriority::Highest, ThreadPriority::TimeCritical, ThreadPriority::Idle}) {
    WorkerThread w;
    std::atomic<bool> ran{false};
    ASSERT_TRUE(w.Start("refused", prio, [&](std::stop_token) { ran = true; }));
    w.Join();
    EXPECT_TRUE(ran.load());
    EXPECT_FALSE(w.PriorityApplied());
  }
  // Puts the real priority step back so the loop below and later tests use ApplyThreadPriority.
  SetPriorityApplierForTest(nullptr);

  // The real priorities run the body whether or not the system grants them.
  // Real-time scheduling stays off in tests.
  setenv("KELVO_REALTIME", "0", 1);
  // Whatever the system grants or refuses, each real priority still has to run its body to the
  // end.
  for (auto prio : {ThreadPriority::Normal, ThreadPriority::Highest, ThreadPriority::TimeCritical,
                    ThreadPriority::Idle}) {
    WorkerThread w;
    std::atomic<bool> ran{false};
    ASSERT_TRUE(w.Start("real", prio, [&](std::stop_token) { ran = true; }));
    w.Join();
    EXPECT_TRUE(ran.load());
  }
}

// The idle priority keeps the normal policy, behind the others by its nice
// level: SCHED_IDLE would leave the thread no time on a busy machine.
TEST(WorkerThread, IdleIsTheNormalPolicyAtNiceTen) {
  WorkerThread w;
  std::atomic<int> policy{-1};
  std::atomic<int> nice{-100};
  ASSERT_TRUE(w.Start("idle", ThreadPriority::Idle, [&](std::stop_token) {
    policy = sched_getscheduler(0);
    nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  }));
  w.Join();
  EXPECT_TRUE(w.PriorityApplied());
  EXPECT_EQ(policy.load(), SCHED_OTHER);
  // At least 10 and not exactly 10, because ApplyThreadPriority leaves a thread that is already at
  // a higher nice level where it is.
  EXPECT_GE(nice.load(), 10);
}

TEST(Clock, ManualClockWrapsAndSleepAdvances) {
  // Starts 16 ticks below the 32-bit wrap: 0xFFFFFFF0 + 0x20 wraps to 0x10, and TicksBetween must
  // still report 0x20.
  ManualClock c(0xFFFFFFF0u);
  c.Advance(0x20);
  EXPECT_EQ(c.TickCount(), 0x10u);
  EXPECT_EQ(TicksBetween(0xFFFFFFF0u, c.TickCount()), 0x20u);
  c.SleepMs(100);
  // SleepMs on a ManualClock advances it instead of waiting: 0x10 + 100 = 116 = 0x74.
  EXPECT_EQ(c.TickCount(), 0x74u);
  c.Set(5);
  EXPECT_EQ(c.TickCount(), 5u);
}

TEST(Clock, DefaultClockIsReplaceable) {
  ManualClock manual(1234);
  SetDefaultClock(&manual);
  EXPECT_EQ(TickCount(), 1234u);
  // The sleep goes to the installed ManualClock, so it moves TickCount from 1234 to 1300 without
  // waiting.
  DefaultClock().SleepMs(66);
  EXPECT_EQ(TickCount(), 1300u);
  SetDefaultClock(nullptr);
  // Passing nullptr must put back a clock other than the manual one.
  EXPECT_NE(&DefaultClock(), static_cast<IClock*>(&manual));
}

TEST(Clock, SystemClockSleepsAtLeastTheTime) {
  SystemClock c;
  const std::uint32_t before = c.TickCount();
  c.SleepMs(20);
  const std::uint32_t elapsed = TicksBetween(before, c.TickCount());
  EXPECT_GE(elapsed, 20u);
  // A clock that stepped backwards would show up here as an elapsed time close to 2^32 ticks.
  EXPECT_LT(elapsed, 60000u);  // monotonic: never a backwards jump read as a huge wrap
}

}  // namespace
}  // namespace kelvo
