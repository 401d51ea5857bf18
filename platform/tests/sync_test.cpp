/*
 * Tests Event in auto-reset and manual-reset forms with initial state, timed waits and stop
 * tokens, plus BinarySemaphore and the recursive ConsoleMutex with its ConsoleLock guard. Threads
 * show blocking and wake-ups. Any wait for another thread to act uses kPatienceMs, while short
 * timeouts appear only where nothing is expected to happen. OnOtherThread runs a query on a new
 * thread so the mutex can be seen from a thread that does not own it.
 */
#include "platform/sync.h"
#include "platform/tests/patience.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kelvo {
namespace {

TEST(Event, SetBeforeWaitIsKept) {
  // The tests treat false as auto-reset and true as manual-reset. A Set with no waiter is kept, so
  // the later Wait returns at once.
  Event auto_ev(false);
  auto_ev.Set();
  std::thread t([&] { auto_ev.Wait(); });  // must not block
  t.join();
  EXPECT_FALSE(auto_ev.IsSet());  // consumed by the one waiter

  Event manual_ev(true);
  manual_ev.Set();
  std::thread t2([&] { manual_ev.Wait(); });
  t2.join();
  EXPECT_TRUE(manual_ev.IsSet());  // manual-reset stays set
}

TEST(Event, InitialStateAndTimeout) {
  // The second argument starts the event set. WaitFor(0) polls: the first call takes the signal,
  // and the second finds it cleared.
  Event set_ev(false, true);
  EXPECT_TRUE(set_ev.WaitFor(0));
  EXPECT_FALSE(set_ev.WaitFor(0));
  Event clear_ev(true);
  EXPECT_FALSE(clear_ev.WaitFor(10));
}

TEST(Event, AutoResetSetsCoalesce) {
  // Three Sets with no waiter between them coalesce into one signal; they are not counted.
  Event ev(false);
  ev.Set();
  ev.Set();
  ev.Set();
  EXPECT_TRUE(ev.WaitFor(0));
  EXPECT_FALSE(ev.WaitFor(0));
}

TEST(Event, AutoResetReleasesOneWaiterPerSet) {
  Event ev(false);
  Event woke(false);
  std::atomic<int> passed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      ev.Wait();
      passed.fetch_add(1);
      woke.Set();
    });
  }
  for (int round = 1; round <= 3; ++round) {
    ev.Set();
    // After each Set exactly one waiter passes. The 50 ms window checks that no second waiter
    // slips through, and by round 3 every thread has passed, so the joins return.
    ASSERT_TRUE(woke.WaitFor(kelvo::testing::kPatienceMs));
    // A second waiter must not get through on the same set.
    EXPECT_FALSE(woke.WaitFor(50));
    EXPECT_EQ(passed.load(), round);
  }
  for (auto& t : waiters) t.join();
}

TEST(Event, ManualResetReleasesAllUntilReset) {
  Event ev(true);
  std::atomic<int> passed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      ev.Wait();
      passed.fetch_add(1);
    });
  }
  ev.Set();
  for (auto& t : waiters) t.join();
  EXPECT_EQ(passed.load(), 4);
  // A manual-reset event stays set through any number of waits until Reset.
  EXPECT_TRUE(ev.WaitFor(0));
  EXPECT_TRUE(ev.WaitFor(0));
  ev.Reset();
  EXPECT_FALSE(ev.WaitFor(0));
}

TEST(Event, StopRequestEndsAWait) {
  Event ev(false);
  std::stop_source stop;
  bool result = true;
  // Whether the stop lands before or during the wait, the event is unset, so Wait returns false.
  std::thread waiter([&] { result = ev.Wait(stop.get_token()); });
  stop.request_stop();
  waiter.join();
  EXPECT_FALSE(result);

  ev.Set();
  std::stop_source fresh;
  EXPECT_TRUE(ev.Wait(fresh.get_token()));
  EXPECT_FALSE(ev.IsSet());
  ev.Set();
  // A set event is checked before the stop, so Wait still takes it and returns true.
  EXPECT_TRUE(ev.Wait(stop.get_token()));  // a set event is taken even after a stop
  EXPECT_FALSE(ev.IsSet());
}

TEST(BinarySemaphore, CountNeverExceedsOne) {
  // A default-constructed semaphore starts available. Two Releases leave a count of one, not two.
  BinarySemaphore sem;
  EXPECT_TRUE(sem.TryAcquire());
  EXPECT_FALSE(sem.TryAcquire());
  EXPECT_FALSE(sem.TryAcquireFor(10));
  sem.Release();
  sem.Release();
  EXPECT_TRUE(sem.TryAcquireFor(10));
  EXPECT_FALSE(sem.TryAcquire());
}

TEST(BinarySemaphore, ReleaseFromOtherThreadWakesAcquire) {
  // Constructed with false it starts taken, so Acquire blocks until the Release below. After that
  // the one count is used up.
  BinarySemaphore sem(false);
  std::atomic<bool> got{false};
  std::thread t([&] {
    sem.Acquire();
    got = true;
  });
  sem.Release();
  t.join();
  EXPECT_TRUE(got.load());
  EXPECT_FALSE(sem.TryAcquire());
}

// Runs f on another thread and returns its result.
template <typename F>
auto OnOtherThread(F f) {
  // The result is value-initialized, so the type f returns must be default-constructible.
  decltype(f()) result{};
  std::thread t([&] { result = f(); });
  t.join();
  return result;
}

TEST(ConsoleMutex, DepthOwnerAndTriesFromOtherThread) {
  ConsoleMutex m;
  EXPECT_FALSE(m.OwnedByCurrentThread());
  EXPECT_EQ(m.Depth(), 0u);
  m.Lock();
  // The mutex is recursive: Lock, TryLock and TryLockFor(0) by the owner give a depth of 3.
  EXPECT_TRUE(m.TryLock());
  EXPECT_TRUE(m.TryLockFor(0));
  EXPECT_EQ(m.Depth(), 3u);
  EXPECT_TRUE(m.OwnedByCurrentThread());

  EXPECT_FALSE(OnOtherThread([&] { return m.OwnedByCurrentThread(); }));
  // Depth is reported as 0 to a thread that is not the owner.
  EXPECT_EQ(OnOtherThread([&] { return m.Depth(); }), 0u);
  EXPECT_FALSE(OnOtherThread([&] { return m.TryLock(); }));
  EXPECT_FALSE(OnOtherThread([&] { return m.TryLockFor(20); }));
  m.Unlock();
  m.Unlock();
  // Two Unlocks leave a depth of 1, and the mutex is still held against other threads.
  EXPECT_EQ(m.Depth(), 1u);
  EXPECT_FALSE(OnOtherThread([&] { return m.TryLock(); }));
  m.Unlock();
  EXPECT_FALSE(m.OwnedByCurrentThread());
  EXPECT_TRUE(OnOtherThread([&] {
    const bool ok = m.TryLock();
    if (ok) m.Unlock();
    return ok;
  }));
  EXPECT_EQ(m.Depth(), 0u);
}

#ifndef NDEBUG
// Letting go of a mutex the thread does not hold is a lost lock: the test build
// stops on it rather than leave the real holder unprotected.
TEST(ConsoleMutexDeathTest, UnlockByAThreadThatDoesNotHoldItStops) {
  // The threadsafe style runs the death test in a freshly started child, which is needed because
  // the second case creates a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ConsoleMutex m;
        m.Unlock();
      },
      "does not hold it");
  EXPECT_DEATH(
      {
        ConsoleMutex m;
        m.Lock();
        std::thread other([&] { m.Unlock(); });
        other.join();
      },
      "does not hold it");
}
#endif

TEST(ConsoleMutex, ReleaseAllLetsOthersInAndRelockRestoresDepth) {
  ConsoleMutex m;
  m.Lock();
  m.Lock();
  m.Lock();
  Event other_holds(true);
  Event let_go(true);
  std::thread other([&] {
    m.Lock();  // blocks until the modal wait releases
    other_holds.Set();
    let_go.Wait();
    m.Unlock();
  });
  // The other thread is still blocked in Lock while depth 3 is held.
  EXPECT_FALSE(other_holds.WaitFor(20));
  // ReleaseAll frees every level at once and returns the old depth, 3, for Relock to restore.
  EXPECT_EQ(m.ReleaseAll(), 3u);
  EXPECT_EQ(m.Depth(), 0u);
  ASSERT_TRUE(other_holds.WaitFor(kelvo::testing::kPatienceMs));
  let_go.Set();
  // Relock blocks until the other thread unlocks, then takes the mutex back at depth 3.
  m.Relock(3);  // waits for the other thread to let go
  EXPECT_EQ(m.Depth(), 3u);
  other.join();
  EXPECT_FALSE(OnOtherThread([&] { return m.TryLock(); }));
  for (int i = 0; i < 3; ++i) m.Unlock();
  EXPECT_EQ(m.ReleaseAll(), 0u);
  // With a depth of 0 to restore, Relock takes nothing and the mutex stays free.
  m.Relock(0);
  EXPECT_FALSE(m.OwnedByCurrentThread());
}

TEST(ConsoleMutex, ExcludesOtherThreads) {
  ConsoleMutex m;
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        // The nested guard shows re-entry by the same thread does not deadlock. Four threads of
        // 2000 rounds must total 8000, and any lost update would show as less.
        ConsoleLock outer(m);
        ConsoleLock inner(m);
        int v = counter;
        counter = v + 1;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 8000);
}

}  // namespace
}  // namespace kelvo
