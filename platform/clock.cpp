/*
 * Implements the process clock. SystemClock reads CLOCK_MONOTONIC in milliseconds, and an atomic
 * pointer picks the IClock the free functions use.
 */
#include "platform/clock.h"

#include <time.h>

#include <cerrno>

namespace kelvo {

std::uint32_t SystemClock::TickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                           static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
  // Truncating to 32 bits wraps every 2^32 ms, about 49.7 days; TicksBetween copes with the wrap.
  return static_cast<std::uint32_t>(ms);
}

void SystemClock::SleepMs(std::uint32_t ms) {
  // clock_nanosleep returns the error number instead of setting errno, and it writes the time left
  // back into req, so each retry sleeps only the remainder.
  timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // Resume after a signal so the sleep is never cut short.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &req, &req) == EINTR) {
  }
}

namespace {
SystemClock g_system_clock;
std::atomic<IClock*> g_clock{&g_system_clock};
}  // namespace

IClock& DefaultClock() { return *g_clock.load(std::memory_order_acquire); }

void SetDefaultClock(IClock* clock) {
  g_clock.store(clock ? clock : &g_system_clock, std::memory_order_release);
}

std::uint32_t TickCount() { return DefaultClock().TickCount(); }

}  // namespace kelvo
