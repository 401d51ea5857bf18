/*
 * Runs a callback on its own thread at fixed absolute deadlines: PeriodicSchedule does the
 * deadline arithmetic, while Run waits on the condition variable until the next deadline or a stop
 * request.
 */
#include "platform/periodic_timer.h"

#include <stop_token>

namespace kelvo {

std::uint64_t PeriodicSchedule::Advance(TimePoint now) {
  next_ += period_;
  if (next_ > now) return 0;
  // Every deadline up to now is past: keep only the latest, which is due at once.
  const auto behind = static_cast<std::uint64_t>((now - next_) / period_);
  next_ += period_ * static_cast<Duration::rep>(behind);
  return behind;
}

bool PeriodicTimer::Start(std::string name, std::uint32_t period_ms, std::function<void()> tick,
                          ThreadPriority priority) {
  if (thread_.Running() || !tick) return false;
  // Joins a thread that has already ended, so that it can be started again.
  thread_.Join();
  tick_ = std::move(tick);
  {
    std::lock_guard lock(m_);
    stop_ = false;
  }
  ticks_ = 0;
  missed_ = 0;
  const std::chrono::milliseconds period(period_ms == 0 ? 1 : period_ms);
  return thread_.Start(std::move(name), priority,
                       [this, period](std::stop_token token) { Run(token, period); });
}

void PeriodicTimer::Stop() {
  thread_.RequestStop();
  thread_.Join();
}

void PeriodicTimer::Run(std::stop_token token, std::chrono::milliseconds period) {
  // stop_ is set under the mutex, so the notify cannot fall between the wait's check of the
  // predicate and its sleep.
  std::stop_callback wake(token, [this] {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    cv_.notify_all();
  });
  // std::condition_variable waits on CLOCK_MONOTONIC for steady_clock deadlines.
  PeriodicSchedule schedule(period, std::chrono::steady_clock::now());
  std::unique_lock lock(m_);
  while (!cv_.wait_until(lock, schedule.Deadline(), [this] { return stop_; })) {
    // The lock is released during the tick, so a stop request can take it.
    lock.unlock();
    tick_();
    ticks_.fetch_add(1, std::memory_order_acq_rel);
    missed_.fetch_add(schedule.Advance(std::chrono::steady_clock::now()),
                      std::memory_order_acq_rel);
    lock.lock();
  }
}

}  // namespace kelvo
