/*
 * A linear congruential generator shared by every thread: Rand steps the state with a
 * compare-and-swap loop, so each caller takes its own step.
 */
#include "platform/random.h"

#include <atomic>

namespace kelvo {

namespace {
// The classic linear congruential generator; seed 1 until seeded.
std::atomic<std::uint32_t> g_state{1};

constexpr std::uint32_t Step(std::uint32_t s) { return s * 1103515245u + 12345u; }
}  // namespace

int Rand() {
  std::uint32_t cur = g_state.load(std::memory_order_relaxed);
  std::uint32_t next;
  do {
    next = Step(cur);
  } while (!g_state.compare_exchange_weak(cur, next, std::memory_order_relaxed));
  // Bits 16 to 30 of the new state give the range 0 to 32767.
  return static_cast<int>((next >> 16) & 0x7FFF);
}

void SeedRand(std::uint32_t seed) { g_state.store(seed, std::memory_order_relaxed); }

}  // namespace kelvo
