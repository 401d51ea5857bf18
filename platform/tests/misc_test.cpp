/*
 * Tests the random generator and the memory status reader. The random tests check that draws stay
 * within 0 to 32767, that reseeding replays the same sequence, and that concurrent callers neither
 * lose nor repeat a draw. The memory test checks only that the reported figures are ordered
 * consistently with one another.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/memory_status.h"
#include "platform/random.h"

namespace kelvo {
namespace {

TEST(Random, RangeAndRepeatableSequence) {
  SeedRand(7);
  std::vector<int> first;
  std::set<int> distinct;
  for (int i = 0; i < 5000; ++i) {
    const int r = Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
    first.push_back(r);
    distinct.insert(r);
  }
  EXPECT_GT(distinct.size(), 4000u);  // not stuck or short-cycled
  SeedRand(7);
  // Reseeding with the same value must replay every recorded draw in order.
  for (int expected : first) ASSERT_EQ(Rand(), expected);
}

TEST(Random, ConcurrentCallersDrawTheSameSequence) {
  // Four threads together draw exactly the numbers one thread would: no draw
  // is lost or repeated by a race on the state.
  SeedRand(11);
  std::multiset<int> single;
  for (int i = 0; i < 4000; ++i) single.insert(Rand());
  SeedRand(11);
  std::vector<std::vector<int>> got(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&got, t] {
      for (int i = 0; i < 1000; ++i) got[t].push_back(Rand());
    });
  }
  for (auto& th : threads) th.join();
  std::multiset<int> together;
  for (const auto& v : got) together.insert(v.begin(), v.end());
  // Multisets compare counts and ignore order, so thread interleaving doesn't matter but a
  // duplicated or dropped draw would.
  EXPECT_EQ(together, single);
}

TEST(MemoryStatus, FiguresAreConsistent) {
  const MemoryStatus s = ReadMemoryStatus();
  EXPECT_GT(s.total_phys, 0u);
  EXPECT_LE(s.avail_phys, s.total_phys);
  EXPECT_LE(s.memory_load, 100u);
  EXPECT_GE(s.total_page, s.total_phys);
  EXPECT_LE(s.avail_page, s.total_page);
  EXPECT_LE(s.avail_virtual, s.total_virtual);
}

}  // namespace
}  // namespace kelvo
