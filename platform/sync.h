// Synchronisation objects of the console: events, a binary semaphore and the
// console mutex. All waits use the monotonic clock, so a change of the wall
// clock never stretches or cuts a time-out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>

namespace kelvo {

// A time-out that never passes: the waits given it wait like their untimed forms.
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// An event as the console's threads use it to signal each other.
// Auto-reset: a Set() releases exactly one waiter (or the next one to wait)
// and then the event is clear again; several Set()s before anyone waits
// count as one. Manual-reset: the event stays set, releasing every waiter,
// until Reset().
class Event {
 public:
  explicit Event(bool manual_reset, bool initially_set = false);
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  void Wait();
  // False when the time-out passed without the event being set.
  bool WaitFor(std::uint32_t ms);
  // Waits for the event or for a stop request; true when the event is set
  // (an auto-reset event is then consumed), false when it is not set and a
  // stop was requested.
  bool Wait(std::stop_token stop);
  // Current state without waiting or consuming it.
  bool IsSet() const;

 private:
  const bool manual_reset_;
  mutable std::mutex m_;
  std::condition_variable_any cv_;
  bool set_;
};

// A semaphore of count one.
class BinarySemaphore {
 public:
  explicit BinarySemaphore(bool initially_available = true);
  BinarySemaphore(const BinarySemaphore&) = delete;
  BinarySemaphore& operator=(const BinarySemaphore&) = delete;

  void Acquire();
  bool TryAcquire();
  bool TryAcquireFor(std::uint32_t ms);
  // Releasing an available semaphore leaves it available (count stays one).
  void Release();

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool available_;
};

// The console mutex: recursive, with a time-out, and aware of which thread
// holds it and how deeply. A modal wait inside a locked section gives up all
// levels with ReleaseAll() and takes them back with Relock(). The console's
// mutex and the engine lock are two of them; the order in which the
// console's locks are taken is stated beside CConsoleContext::Mutex.
class ConsoleMutex {
 public:
  ConsoleMutex() = default;
  ConsoleMutex(const ConsoleMutex&) = delete;
  ConsoleMutex& operator=(const ConsoleMutex&) = delete;

  void Lock();
  // Never waits: fails at once when another thread holds the mutex.
  bool TryLock();
  bool TryLockFor(std::uint32_t ms);
  // Only the holding thread may unlock: another thread's unlock stops the test
  // build and is ignored by a release build.
  void Unlock();
  bool OwnedByCurrentThread() const;
  // Depth held by the calling thread (0 when it does not hold the mutex).
  std::uint32_t Depth() const;
  // Releases every level the calling thread holds and returns how many.
  std::uint32_t ReleaseAll();
  // Takes the mutex again to the given depth (nothing for 0).
  void Relock(std::uint32_t depth);

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::thread::id owner_{};
  std::uint32_t depth_ = 0;
};

// Scoped hold of the console mutex.
class ConsoleLock {
 public:
  explicit ConsoleLock(ConsoleMutex& m) : m_(m) { m_.Lock(); }
  ~ConsoleLock() { m_.Unlock(); }
  ConsoleLock(const ConsoleLock&) = delete;
  ConsoleLock& operator=(const ConsoleLock&) = delete;

 private:
  ConsoleMutex& m_;
};

}  // namespace kelvo
