// A periodic timer on its own thread, in place of a window timer.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/thread.h"

namespace kelvo {

// Deadline arithmetic of the timer. Deadlines are absolute (start + k x
// period), so a tick that takes time does not shift the ones after it. When
// a tick overran one or more deadlines, they coalesce into a single late
// tick, as pending timer messages do, and the grid goes on from there.
class PeriodicSchedule {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  PeriodicSchedule(Duration period, TimePoint start) : period_(period), next_(start + period) {}
  TimePoint Deadline() const { return next_; }
  // Moves to the deadline after the tick that just ran; `now` is when it
  // ended. Returns how many deadlines were dropped.
  std::uint64_t Advance(TimePoint now);

 private:
  Duration period_;
  TimePoint next_;
};

class PeriodicTimer {
 public:
  PeriodicTimer() = default;
  ~PeriodicTimer() { Stop(); }
  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  // Calls tick every period_ms (at least 1) on the timer thread, named
  // `name` (what top and perf show). False when the timer runs already or
  // its thread could not be started.
  bool Start(std::string name, std::uint32_t period_ms, std::function<void()> tick,
             ThreadPriority priority = ThreadPriority::Normal);
  // Stops the timer and waits for a running tick to end. Called from a tick
  // it only asks the timer to stop after that tick.
  void Stop();
  bool Running() const { return thread_.Running(); }
  // Ticks run and deadlines dropped by coalescing since Start.
  std::uint64_t Ticks() const { return ticks_.load(std::memory_order_acquire); }
  std::uint64_t Missed() const { return missed_.load(std::memory_order_acquire); }

 private:
  void Run(std::stop_token token, std::chrono::milliseconds period);

  std::function<void()> tick_;
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::atomic<std::uint64_t> ticks_{0};
  std::atomic<std::uint64_t> missed_{0};
  WorkerThread thread_;
};

}  // namespace kelvo
