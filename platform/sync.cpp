/*
 * Implements the event, the binary semaphore and the recursive console mutex as small state (a
 * flag, or an owner and depth) guarded by a std::mutex and signalled through a condition variable.
 * Every wait rechecks that state under the lock through a predicate, so a notify sent before
 * anyone waits, or a spurious wakeup, does no harm. Timed waits turn milliseconds into a
 * steady_clock deadline, and each one hands kInfinite to its untimed form. Notifies are sent after
 * the lock is dropped.
 */
#include "platform/sync.h"

#include <cassert>
#include <chrono>

namespace kelvo {

namespace {
// Callers handle kInfinite before this, so the largest span here is 0xFFFFFFFE ms.
std::chrono::steady_clock::time_point DeadlineAfter(std::uint32_t ms) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}
}  // namespace

// ---- Event ----

Event::Event(bool manual_reset, bool initially_set)
    : manual_reset_(manual_reset), set_(initially_set) {}

void Event::Set() {
  {
    std::lock_guard lock(m_);
    if (set_) return;  // sets coalesce
    set_ = true;
  }
  // A manual-reset event stays set for everyone, so every waiter is woken; an auto-reset event can
  // be consumed by only one, so waking more would only make the others sleep again.
  if (manual_reset_) {
    cv_.notify_all();
  } else {
    cv_.notify_one();
  }
}

void Event::Reset() {
  std::lock_guard lock(m_);
  set_ = false;
}

void Event::Wait() {
  std::unique_lock lock(m_);
  cv_.wait(lock, [this] { return set_; });
  // Clearing under the same lock the predicate was checked under lets only one waiter through each
  // Set().
  if (!manual_reset_) set_ = false;
}

bool Event::WaitFor(std::uint32_t ms) {
  if (ms == kInfinite) {
    Wait();
    return true;
  }
  std::unique_lock lock(m_);
  // At the deadline the predicate is checked one last time, so an event set just as time runs out
  // still counts as set.
  if (!cv_.wait_until(lock, DeadlineAfter(ms), [this] { return set_; })) return false;
  if (!manual_reset_) set_ = false;
  return true;
}

bool Event::Wait(std::stop_token stop) {
  std::unique_lock lock(m_);
  // This stop-aware wait exists only on condition_variable_any, which is why cv_ has that type.
  if (!cv_.wait(lock, stop, [this] { return set_; })) return false;
  if (!manual_reset_) set_ = false;
  return true;
}

bool Event::IsSet() const {
  std::lock_guard lock(m_);
  return set_;
}

// ---- BinarySemaphore ----

BinarySemaphore::BinarySemaphore(bool initially_available) : available_(initially_available) {}

void BinarySemaphore::Acquire() {
  std::unique_lock lock(m_);
  cv_.wait(lock, [this] { return available_; });
  available_ = false;
}

bool BinarySemaphore::TryAcquire() {
  std::lock_guard lock(m_);
  if (!available_) return false;
  available_ = false;
  return true;
}

bool BinarySemaphore::TryAcquireFor(std::uint32_t ms) {
  if (ms == kInfinite) {
    Acquire();
    return true;
  }
  std::unique_lock lock(m_);
  if (!cv_.wait_until(lock, DeadlineAfter(ms), [this] { return available_; })) return false;
  available_ = false;
  return true;
}

void BinarySemaphore::Release() {
  {
    std::lock_guard lock(m_);
    available_ = true;
  }
  cv_.notify_one();
}

// ---- ConsoleMutex ----

void ConsoleMutex::Lock() {
  const auto me = std::this_thread::get_id();
  std::unique_lock lock(m_);
  // Re-entry by the holder only deepens the lock and never waits.
  if (depth_ > 0 && owner_ == me) {
    ++depth_;
    return;
  }
  cv_.wait(lock, [this] { return depth_ == 0; });
  owner_ = me;
  depth_ = 1;
}

bool ConsoleMutex::TryLock() {
  const auto me = std::this_thread::get_id();
  std::lock_guard lock(m_);
  // A free mutex (depth 0) and the holder's re-entry both take the increment below; the free case
  // goes from 0 to 1.
  if (depth_ > 0 && owner_ != me) return false;
  owner_ = me;
  ++depth_;
  return true;
}

bool ConsoleMutex::TryLockFor(std::uint32_t ms) {
  if (ms == kInfinite) {
    Lock();
    return true;
  }
  const auto me = std::this_thread::get_id();
  std::unique_lock lock(m_);
  if (depth_ > 0 && owner_ == me) {
    ++depth_;
    return true;
  }
  if (!cv_.wait_until(lock, DeadlineAfter(ms), [this] { return depth_ == 0; })) return false;
  owner_ = me;
  depth_ = 1;
  return true;
}

void ConsoleMutex::Unlock() {
  {
    std::lock_guard lock(m_);
    const bool held = depth_ > 0 && owner_ == std::this_thread::get_id();
    // A thread that lets go of what it does not hold has lost track of its
    // locks: the test build stops there; a release build ignores it.
    assert(held && "ConsoleMutex unlocked by a thread that does not hold it");
    if (!held) return;
    // Only the last level clears the owner and wakes a waiter.
    if (--depth_ > 0) return;
    owner_ = std::thread::id{};
  }
  cv_.notify_one();
}

bool ConsoleMutex::OwnedByCurrentThread() const {
  std::lock_guard lock(m_);
  return depth_ > 0 && owner_ == std::this_thread::get_id();
}

std::uint32_t ConsoleMutex::Depth() const {
  std::lock_guard lock(m_);
  return (depth_ > 0 && owner_ == std::this_thread::get_id()) ? depth_ : 0;
}

std::uint32_t ConsoleMutex::ReleaseAll() {
  std::uint32_t released;
  {
    std::lock_guard lock(m_);
    // A thread that does not hold the mutex gets 0, and a later Relock(0) then does nothing.
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) return 0;
    released = depth_;
    depth_ = 0;
    owner_ = std::thread::id{};
  }
  cv_.notify_one();
  return released;
}

void ConsoleMutex::Relock(std::uint32_t depth) {
  if (depth == 0) return;
  Lock();
  std::lock_guard lock(m_);
  // Lock() has set the depth to 1, so the rest is added here: after ReleaseAll() returned 3, the
  // result is 1 + 2 = 3. No other thread can take the mutex between the two locks, because depth_
  // is already above 0.
  depth_ += depth - 1;
}

}  // namespace kelvo
