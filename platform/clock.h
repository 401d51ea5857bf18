// Time as the console reads it: a millisecond tick count that wraps at 32
// bits. Everything that fades, steps or times out reads time through a clock
// object, so tests can drive it.
#pragma once

#include <atomic>
#include <cstdint>

namespace kelvo {

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary start, wrapping at 2^32.
  virtual std::uint32_t TickCount() = 0;
  virtual void SleepMs(std::uint32_t ms) = 0;
};

// CLOCK_MONOTONIC in milliseconds.
class SystemClock final : public IClock {
 public:
  std::uint32_t TickCount() override;
  void SleepMs(std::uint32_t ms) override;
};

// A clock that only moves when told to. Sleeping on it advances it at once.
class ManualClock final : public IClock {
 public:
  explicit ManualClock(std::uint32_t start = 0) : now_(start) {}
  std::uint32_t TickCount() override { return now_.load(std::memory_order_acquire); }
  void SleepMs(std::uint32_t ms) override { Advance(ms); }
  void Set(std::uint32_t now) { now_.store(now, std::memory_order_release); }
  void Advance(std::uint32_t ms) { now_.fetch_add(ms, std::memory_order_acq_rel); }

 private:
  std::atomic<std::uint32_t> now_;
};

// The clock of the process (a SystemClock unless a test installed another).
IClock& DefaultClock();
// Installs a clock for the process; nullptr restores the system clock. The
// clock must outlive its use.
void SetDefaultClock(IClock* clock);
// DefaultClock().TickCount().
std::uint32_t TickCount();

// Milliseconds from `from` to `to`, correct across the 32-bit wrap.
constexpr std::uint32_t TicksBetween(std::uint32_t from, std::uint32_t to) { return to - from; }

}  // namespace kelvo
