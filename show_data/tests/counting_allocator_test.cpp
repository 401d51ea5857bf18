/*
 * Checks that CCountingAllocator tracks the bytes and blocks in use, surrounds each block with
 * guard bytes that read 0x55, and counts a damaged guard as a fault when the block is freed.
 * Resize keeps the leading bytes and fills any growth with the given byte, and a failed request
 * leaves existing blocks alone. CSlotPool runs a last-in-first-out free list through fixed-size
 * slots in caller memory.
 */
#include "platform/kelvo_types.h"
#include "show_data/counting_allocator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

TEST(CountingAllocator, ZeroSizeBlockHasAdjacentGuardsAndCounts) {
  CCountingAllocator a;
  std::uint8_t* p = a.Allocate(0);
  ASSERT_NE(p, nullptr);
  // Even for a zero-size block, the four bytes before and after the returned pointer are guard
  // bytes.
  for (int i = -4; i < 4; ++i) EXPECT_EQ(p[i], 0x55) << i;
  EXPECT_EQ(a.BytesInUse(), 0u);
  EXPECT_EQ(a.BlocksInUse(), 1u);
  a.Free(p);
  a.Free(nullptr);
  EXPECT_EQ(a.BlocksInUse(), 0u);
  EXPECT_EQ(a.GuardFaults(), 0u);
}

TEST(CountingAllocator, CountsBytesAndNoticesAnOverwrittenGuard) {
  CCountingAllocator a;
  std::uint8_t* p = a.Allocate(10);
  std::uint8_t* q = a.Allocate(30);
  EXPECT_EQ(a.BytesInUse(), 40u);
  EXPECT_EQ(a.BlocksInUse(), 2u);
  EXPECT_EQ(CCountingAllocator::SizeOf(q), 30u);
  // Writing one byte past the 10-byte block damages the guard. Free still releases the block and
  // counts one fault.
  p[10] = 0;  // one byte past the data
  a.Free(p);
  a.Free(q);
  EXPECT_EQ(a.BytesInUse(), 0u);
  EXPECT_EQ(a.GuardFaults(), 1u);
}

TEST(CountingAllocator, ResizeCopiesAndFills) {
  CCountingAllocator a;
  std::uint8_t* p = a.Resize(nullptr, 6, 0xFF);
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], 0xFF);
  std::memcpy(p, "abcdef", 6);
  // Shrinking to 3 bytes keeps "abc" and places the guard right after it. Growing to 5 bytes fills
  // the two new bytes with 0x22.
  p = a.Resize(p, 3, 0x11);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "abc", 3), 0);
  EXPECT_EQ(p[3], 0x55);  // the guard follows at once: nothing was filled
  p = a.Resize(p, 5, 0x22);
  EXPECT_EQ(std::memcmp(p, "abc\x22\x22", 5), 0);
  EXPECT_EQ(a.BlocksInUse(), 1u);
  EXPECT_EQ(a.BytesInUse(), 5u);
  a.Free(p);
}

TEST(CountingAllocator, FailedAllocationKeepsTheOldBlock) {
  CCountingAllocator a;
  std::uint8_t* p = a.Allocate(4);
  std::memcpy(p, "keep", 4);
  // Requests too large to serve return nullptr, and p remains counted and unchanged.
  EXPECT_EQ(a.Allocate(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(a.Resize(p, 0xFFFFFFF8u, 0), nullptr);
  // The old block is still ours and intact (the sanitizer would flag a free).
  EXPECT_EQ(std::memcmp(p, "keep", 4), 0);
  EXPECT_EQ(a.BlocksInUse(), 1u);
  EXPECT_EQ(a.BytesInUse(), 4u);
  a.Free(p);
}

TEST(SlotPool, FreeListThreadsThroughTheSlots) {
  std::array<std::uint8_t, 12> mem{};
  CSlotPool pool(3, 4, mem.data());
  // Construction writes the free-list state into the caller's memory, and these expected bytes fix
  // that state exactly.
  const std::array<std::uint8_t, 12> fresh{1, 0, 0, 0x80, 2, 0, 0, 0x80, 0xFF, 0xFF, 0, 0x80};
  EXPECT_EQ(mem, fresh);
  std::uint16_t a, b;
  pool.Take(a);
  pool.Take(b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(pool.FreeCount(), 1u);
  pool.Give(a);
  // Giving back a slot that is already free is ignored, so the free count stays at 2.
  pool.Give(a);  // a second give of a free slot changes nothing
  EXPECT_EQ(pool.FreeCount(), 2u);
  std::uint16_t c;
  pool.Take(c);
  EXPECT_EQ(c, 0);  // the last given is taken first
}

TEST(SlotPool, OneSlotPoolRunsOutAndComesBack) {
  std::array<std::uint8_t, 4> mem{};
  CSlotPool pool(1, 4, mem.data());
  std::uint16_t i;
  pool.Take(i);
  EXPECT_EQ(i, 0);
  pool.Take(i);
  // An exhausted pool hands out kNone16.
  EXPECT_EQ(i, kNone16);
  pool.Give(0);
  pool.Take(i);
  EXPECT_EQ(i, 0);
}

TEST(SlotPool, TakenSlotHoldingAValueReadsAsTaken) {
  std::array<std::uint8_t, 8> mem{};
  CSlotPool pool(2, 4, mem.data());
  std::uint16_t i;
  pool.Take(i);
  // Storing a word without kFreeBit marks the slot taken. IsFree returns kFreeBit or 0, and an
  // index outside the pool reads as free.
  pool.SetWord(i, 0x7FFFFFF0u);
  EXPECT_EQ(pool.IsFree(i), 0u);
  EXPECT_EQ(pool.IsFree(1), CSlotPool::kFreeBit);
  EXPECT_EQ(pool.IsFree(7), CSlotPool::kFreeBit);  // outside the pool
}

TEST(SlotPool, SlotsTooSmallForTheStateWordAreWidened) {
  std::array<std::uint8_t, 8> mem{};
  // Slots smaller than the 4-byte state word are widened to 4 bytes, so slot 1 starts at offset 4.
  CSlotPool pool(2, 2, mem.data());
  EXPECT_EQ(pool.SlotSize(), 4u);
  EXPECT_EQ(pool.SlotAt(1), mem.data() + 4);
}

}  // namespace
