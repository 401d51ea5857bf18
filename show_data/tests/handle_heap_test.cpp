/*
 * Exercises CHandleHeap, a handle-based allocator laid over a caller-supplied byte arena. The
 * arena starts with a table of 4-byte handle entries, followed by blocks that carry their size
 * after a 4-byte lead word and again in their last 4 bytes. Arena owns the memory and the heap
 * together and adds pin-based fill and check helpers. The tests cover block sizing, merging of
 * freed neighbours, pin counting, resizing, and compaction around pinned blocks. They also cover a
 * randomised run checked against a model, and saving and restoring the heap through its descriptor
 * at another address.
 */
#include "show_data/handle_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/bytes.h"

namespace {

// mem is declared before heap, so it is built first and heap receives a live buffer of size bytes.
struct Arena {
  Arena(std::uint32_t size, std::uint32_t handles) : mem(size), heap(mem.data(), size, handles) {}
  std::vector<std::uint8_t> mem;
  CHandleHeap heap;

  void ExpectIntact() {
    std::string why;
    EXPECT_TRUE(heap.CheckIntegrity(&why)) << why;
  }
  // Pins h, writes n copies of v at the block's start, and expects the matching unpin to succeed;
  // it asserts if the handle does not pin.
  void Fill(ObjectHandle h, std::uint8_t v, std::uint32_t n) {
    std::uint8_t* p = heap.Pin(h);
    ASSERT_NE(p, nullptr);
    std::memset(p, v, n);
    EXPECT_EQ(heap.Unpin(p), msg::Done);
  }
  // Returns false when h does not pin; otherwise reports whether the first n bytes all equal v,
  // and still unpins.
  bool Holds(ObjectHandle h, std::uint8_t v, std::uint32_t n) {
    std::uint8_t* p = heap.Pin(h);
    if (p == nullptr) return false;
    bool ok = std::all_of(p, p + n, [v](std::uint8_t b) { return b == v; });
    EXPECT_EQ(heap.Unpin(p), msg::Done);
    return ok;
  }
};

std::unique_ptr<Arena> ShowArena() {
  return std::make_unique<Arena>(CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles);
}

TEST(HandleHeap, FreshShowHeapIsOneBlockInTheLastClass) {
  auto a = ShowArena();
  const std::array<std::uint32_t, 10> limits{512, 541, 1019, 4312, 18635, 65451, 191557, 487010, 1110067, 4194816};
  for (std::uint32_t i = 0; i < 10; ++i) EXPECT_EQ(a->heap.Class(i).limit, limits[i]) << i;
  // The handle table takes 4096 * 4 = 16384 bytes, so the single free block holds the rest of the
  // 4 MB arena.
  EXPECT_EQ(a->heap.FreeBytes(), 4194304u - 16384u);
  EXPECT_EQ(a->heap.FreeBlockCount(), 1u);
  EXPECT_EQ(a->heap.Class(9).count, 1u);
  EXPECT_EQ(a->heap.Class(9).largest, 4194304u - 16384u);
  // The one free block uses a handle too, leaving 4095 of the 4096 free.
  EXPECT_EQ(a->heap.FreeHandleCount(), 4095u);
  // Handle 0 holds the block's offset; the block header sits at 16384.
  EXPECT_EQ(kelvo::GetU32(a->mem.data()), 16384u);
  EXPECT_EQ(kelvo::GetU32(a->mem.data() + 16384 + 4), 4194304u - 16384u);
  EXPECT_EQ(kelvo::GetU32(a->mem.data() + 4194304 - 4), 4194304u - 16384u);
  a->ExpectIntact();
}

TEST(HandleHeap, BlockSizesRoundToEightWithAMinimumOf256) {
  auto a = ShowArena();
  // Each block costs the request plus 12 bytes, rounded up to 8, with 256 as the floor: 244 + 12 =
  // 256, 245 + 12 = 257 rounds to 264, and 1000 + 12 = 1012 rounds to 1016.
  const std::array<std::pair<std::uint32_t, std::uint32_t>, 4> cases{{{0, 256}, {244, 256}, {245, 264}, {1000, 1016}}};
  for (auto [n, size] : cases) {
    ObjectHandle h = a->heap.Allocate(n);
    ASSERT_NE(h, kNoHandle);
    EXPECT_EQ(a->heap.BlockSize(h), size) << n;
    // State 1 is a plain allocated block; the later tests read 0 as free and 3 as pinned.
    EXPECT_EQ(a->heap.BlockState(h), 1u);
  }
  EXPECT_EQ(a->heap.AllocatedCount(), 4u);
  a->ExpectIntact();
}

TEST(HandleHeap, OversizeRequestsAreRefusedWithoutWrapping) {
  auto a = ShowArena();
  // Adding the 12 overhead bytes to 0xFFFFFFF4 would wrap to 0, and a request of the whole free
  // size still fails once the overhead is added.
  for (std::uint32_t n : {0xFFFFFFFFu, 0xFFFFFFF4u, 0xFFFFFF00u, 4194304u - 16384u})
    EXPECT_EQ(a->heap.Allocate(n), kNoHandle) << n;
  ObjectHandle h = a->heap.Allocate(10);
  EXPECT_EQ(a->heap.Resize(h, 0xFFFFFFF4u, true), msg::Error);
  EXPECT_EQ(a->heap.AllocatedCount(), 1u);
  a->ExpectIntact();
}

TEST(HandleHeap, FreeingNeighboursInAnyOrderLeavesOneBlock) {
  // next_permutation starting from the sorted order runs all six freeing orders, each on a fresh
  // arena.
  std::array<int, 3> order{0, 1, 2};
  do {
    Arena a(64 * 1024, 64);
    const std::uint32_t handles_free = a.heap.FreeHandleCount();
    std::array<ObjectHandle, 3> h{};
    for (auto& x : h) x = a.heap.Allocate(300);
    // Pin a block above them so that the tail merge cannot hide a fault.
    ObjectHandle fence = a.heap.Allocate(300);
    for (int i : order) EXPECT_EQ(a.heap.Free(h[i]), msg::Done);
    EXPECT_EQ(a.heap.FreeBlockCount(), 2u);  // the three together, and the tail above the fence
    // Every free block holds a handle as well: the four allocations plus the tail use five, and
    // once the three merge only fence, the merged block and the tail remain, so two more handles
    // are in use than at the start.
    EXPECT_EQ(a.heap.FreeHandleCount(), handles_free - 2);
    EXPECT_EQ(a.heap.Free(fence), msg::Done);
    EXPECT_EQ(a.heap.FreeBlockCount(), 1u);
    EXPECT_EQ(a.heap.FreeHandleCount(), handles_free);
    a.ExpectIntact();
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(HandleHeap, FreeAndResizeRefuseBlocksThatAreNotPlainAllocated) {
  auto a = ShowArena();
  ObjectHandle h = a->heap.Allocate(100);
  std::uint8_t* p = a->heap.Pin(h);
  // A pinned block (state 3) may be neither freed nor resized; after the unpin the same free
  // succeeds.
  EXPECT_EQ(a->heap.Free(h), msg::Error);
  EXPECT_EQ(a->heap.Resize(h, 2000, true), msg::Error);
  EXPECT_EQ(a->heap.Unpin(p), msg::Done);
  EXPECT_EQ(a->heap.Free(h), msg::Done);
  EXPECT_EQ(a->heap.Free(h), msg::Error);  // now free
  // 4095 and 4096 refer to a handle past the last one in use and one past the end of the
  // 4096-entry table.
  for (ObjectHandle bad : {ObjectHandle{0}, ObjectHandle{4095}, ObjectHandle{4096}, kNoHandle})
    EXPECT_EQ(a->heap.Free(bad), msg::Error) << bad;
  a->ExpectIntact();
}

TEST(HandleHeap, PinAndUnpinCheckWhatTheyAreGiven) {
  auto a = ShowArena();
  ObjectHandle h = a->heap.Allocate(100);
  ObjectHandle g = a->heap.Allocate(100);
  EXPECT_EQ(a->heap.Free(g), msg::Done);  // g is a free handle now
  ObjectHandle free_block = 0;  // the block after h took handle 0's place? find a free block's handle
  // A freed handle reports offset 0xFFFFFFFF, so the last other handle with an offset is the free
  // block that took g's space.
  for (ObjectHandle i = 0; i < 4096; ++i)
    if (i != h && a->heap.BlockOffset(i) != 0xFFFFFFFFu) free_block = i;
  ASSERT_EQ(a->heap.BlockState(free_block), 0u);
  for (ObjectHandle bad : {kNoHandle, ObjectHandle{4096}, g, free_block})
    EXPECT_EQ(a->heap.Pin(bad), nullptr) << bad;

  std::uint8_t* p = a->heap.Pin(h);
  ASSERT_NE(p, nullptr);
  // Pinning a pinned block returns the same address; the count goes up, as the later unpins show.
  EXPECT_EQ(a->heap.Pin(h), p);
  EXPECT_EQ(a->heap.BlockState(h), 3u);
  EXPECT_EQ(a->heap.IsPinned(h), 1u);
  // Only the exact start address of a pinned block's data unpins: pointers shifted by 8 bytes,
  // into the handle table, or one past the arena are all refused.
  for (std::uint8_t* bad : {static_cast<std::uint8_t*>(nullptr), p + 8, p - 8, a->mem.data() + 16,
                            a->mem.data() + a->mem.size()})
    EXPECT_EQ(a->heap.Unpin(bad), msg::Error);
  EXPECT_EQ(a->heap.Unpin(p), msg::Done);
  EXPECT_EQ(a->heap.Unpin(p), msg::Done);
  // An extra unpin must not drop the live block to free.
  EXPECT_EQ(a->heap.Unpin(p), msg::Error);
  EXPECT_EQ(a->heap.BlockState(h), 1u);
  EXPECT_EQ(a->heap.IsPinned(h), 0u);
  EXPECT_EQ(a->heap.AllocatedCount(), 1u);
  a->ExpectIntact();
}

TEST(HandleHeap, UnpinAllClearsEveryPin) {
  auto a = ShowArena();
  ObjectHandle h = a->heap.Allocate(10), g = a->heap.Allocate(10);
  a->heap.Pin(h);
  a->heap.Pin(h);
  a->heap.Pin(g);
  EXPECT_EQ(a->heap.UnpinAll(), msg::Done);
  EXPECT_EQ(a->heap.BlockState(h), 1u);
  EXPECT_EQ(a->heap.BlockState(g), 1u);
}

TEST(HandleHeap, ResizeShrinksInPlaceUpTo256AndMovesBeyond) {
  auto a = ShowArena();
  ObjectHandle h = a->heap.Allocate(1000);  // block of 1016
  a->Fill(h, 0xAB, 1000);
  const std::uint32_t where = a->heap.BlockOffset(h);
  // The block needs 748 + 12 = 760 of its 1016 bytes; 256 bytes of slack still keep it in place at
  // its old size.
  EXPECT_EQ(a->heap.Resize(h, 1016 - 12 - 256, true), msg::Done);
  EXPECT_EQ(a->heap.BlockOffset(h), where);
  EXPECT_EQ(a->heap.BlockSize(h), 1016u);
  // At 740 + 12 = 752 the slack reaches 264, so under the default policy the record moves to a
  // smaller block.
  EXPECT_EQ(a->heap.Resize(h, 1016 - 12 - 264, true), msg::Done);
  EXPECT_NE(a->heap.BlockOffset(h), where);
  EXPECT_LT(a->heap.BlockSize(h), 1016u);
  EXPECT_TRUE(a->Holds(h, 0xAB, 1016 - 12 - 264));
  EXPECT_EQ(a->heap.AllocatedCount(), 1u);
  a->ExpectIntact();

  EXPECT_EQ(a->heap.Resize(h, 5000, true), msg::Done);
  // Growing needs 5000 + 12 bytes; the first 740 bytes must survive the move.
  EXPECT_GE(a->heap.BlockSize(h), 5012u);
  EXPECT_TRUE(a->Holds(h, 0xAB, 1016 - 12 - 264));
  a->ExpectIntact();
}

TEST(HandleHeap, ShrinkPolicyZeroCutsTheTailOffInPlace) {
  auto a = ShowArena();
  a->heap.SetShrinkPolicy(0);
  // The fence keeps h's neighbour allocated, so the 1760-byte remainder stays a separate free
  // block.
  ObjectHandle h = a->heap.Allocate(2000);  // 2016
  ObjectHandle fence = a->heap.Allocate(10);
  const std::uint32_t where = a->heap.BlockOffset(h);
  a->Fill(h, 0x5A, 2000);
  EXPECT_EQ(a->heap.Resize(h, 10, true), msg::Done);
  EXPECT_EQ(a->heap.BlockOffset(h), where);
  EXPECT_EQ(a->heap.BlockSize(h), 256u);
  EXPECT_TRUE(a->Holds(h, 0x5A, 10));
  EXPECT_EQ(a->heap.AllocatedCount(), 2u);
  a->ExpectIntact();
  // A cut that would leave less than a whole block keeps the block.
  ObjectHandle g = a->heap.Allocate(260);  // 272: a cut to 256 would leave 16
  EXPECT_EQ(a->heap.Resize(g, 0, true), msg::Done);
  EXPECT_EQ(a->heap.BlockSize(g), 272u);
  EXPECT_EQ(a->heap.Free(fence), msg::Done);
  a->ExpectIntact();
}

TEST(HandleHeap, WithoutAFreeHandleAnAllocationTakesTheWholeBlock) {
  // Two handles take 8 bytes of table; the first allocation splits the free block, and the
  // remainder takes the second handle.
  Arena a(16 * 1024, 2);
  ObjectHandle first = a.heap.Allocate(0);
  EXPECT_EQ(a.heap.BlockSize(first), 256u);
  EXPECT_EQ(a.heap.FreeHandleCount(), 0u);
  // With no handle left to name a remainder, the request takes the whole remaining block of 16384
  // - 8 - 256 bytes.
  ObjectHandle second = a.heap.Allocate(0);
  ASSERT_NE(second, kNoHandle);
  EXPECT_EQ(a.heap.BlockSize(second), 16u * 1024 - 8 - 256);
  EXPECT_EQ(a.heap.Allocate(0), kNoHandle);
  a.ExpectIntact();
}

// Fragments the heap into 1 KB holes between blocks; a 3 KB request then
// fits only after compaction.
struct Fragmented : Arena {
  // The 64-handle table takes 256 bytes, leaving 32 KB, which is carved into blocks of 1012 + 12 =
  // 1024 bytes until allocation fails. Each block is filled with its index plus one, and every
  // even index is then freed.
  Fragmented() : Arena(32 * 1024 + 256, 64) {
    while ((h = heap.Allocate(1024 - 12)) != kNoHandle) hs.push_back(h);
    for (std::size_t i = 0; i < hs.size(); ++i) Fill(hs[i], static_cast<std::uint8_t>(i + 1), 1012);
    for (std::size_t i = 0; i < hs.size(); i += 2) EXPECT_EQ(heap.Free(hs[i]), msg::Done);
  }
  ObjectHandle h;
  std::vector<ObjectHandle> hs;
};

TEST(HandleHeap, CompactionMakesRoomFromScatteredHoles) {
  Fragmented a;
  ASSERT_GE(a.hs.size(), 16u);
  // The compaction counter is static and shared by every heap, so the test compares against its
  // value before the request.
  const std::uint32_t before = CHandleHeap::CompactionCount();
  // 3072 + 12 rounds to 3088 bytes, larger than any single 1 KB hole.
  ObjectHandle big = a.heap.Allocate(3 * 1024);
  ASSERT_NE(big, kNoHandle);
  EXPECT_EQ(CHandleHeap::CompactionCount(), before + 1);
  for (std::size_t i = 1; i < a.hs.size(); i += 2)
    EXPECT_TRUE(a.Holds(a.hs[i], static_cast<std::uint8_t>(i + 1), 1012)) << i;
  a.ExpectIntact();
}

TEST(HandleHeap, CompactionWorksAroundPinnedBlocks) {
  Fragmented a;
  // Pin every fourth survivor: those must not move; the rest fill holes.
  std::map<ObjectHandle, std::uint32_t> pinned;
  // This pins hs[1], hs[5], hs[9] and so on, recording each pinned block's offset so the test can
  // show compaction left them in place.
  for (std::size_t i = 1; i < a.hs.size(); i += 4) {
    a.heap.Pin(a.hs[i]);
    pinned[a.hs[i]] = a.heap.BlockOffset(a.hs[i]);
  }
  ObjectHandle big = a.heap.Allocate(2 * 1024);
  ASSERT_NE(big, kNoHandle);
  for (auto [h, off] : pinned) EXPECT_EQ(a.heap.BlockOffset(h), off);
  for (std::size_t i = 1; i < a.hs.size(); i += 2)
    EXPECT_TRUE(a.Holds(a.hs[i], static_cast<std::uint8_t>(i + 1), 1012)) << i;
  a.ExpectIntact();
}

TEST(HandleHeap, PinnedBlocksEverywhereLeaveTheRequestRefused) {
  Fragmented a;
  // With every survivor pinned nothing can move, so compaction cannot join the holes.
  for (std::size_t i = 1; i < a.hs.size(); i += 2) a.heap.Pin(a.hs[i]);
  EXPECT_EQ(a.heap.Allocate(3 * 1024), kNoHandle);
  EXPECT_FALSE(a.heap.Compactable());
  a.ExpectIntact();
}

// Random work against a model of every record's contents, the heap checked
// after each step: moves by compaction and resizing must never lose a byte.
TEST(HandleHeap, RandomWorkKeepsEveryRecordAndTheBookkeeping) {
  Arena a(256 * 1024, 200);
  // A fixed seed makes every run take the same steps. Draws 0-3 allocate (also whenever nothing is
  // live), 4-5 toggle a pin, 6-7 free, and 8-9 resize.
  std::mt19937 rng(12345);
  struct Rec { std::uint32_t n; std::uint8_t v; std::uint8_t* pin; };
  std::map<ObjectHandle, Rec> live;
  for (int step = 0; step < 3000; ++step) {
    const int what = static_cast<int>(rng() % 10);
    if (what < 4 || live.empty()) {
      const std::uint32_t n = rng() % 6000;
      ObjectHandle h = a.heap.Allocate(n);
      if (h == kNoHandle) continue;
      ASSERT_EQ(live.count(h), 0u);
      const auto v = static_cast<std::uint8_t>(rng());
      a.Fill(h, v, n);
      live[h] = {n, v, nullptr};
    } else {
      auto it = std::next(live.begin(), static_cast<long>(rng() % live.size()));
      const ObjectHandle h = it->first;
      Rec& r = it->second;
      if (what < 6) {
        if (r.pin != nullptr) {
          ASSERT_EQ(a.heap.Unpin(r.pin), msg::Done);
          r.pin = nullptr;
        } else if (rng() % 4 == 0) {
          r.pin = a.heap.Pin(h);
        }
      } else if (what < 8) {
        // Freeing a pinned record must fail and leaves it in the model; only a successful free
        // removes it.
        ASSERT_EQ(a.heap.Free(h), r.pin ? msg::Error : msg::Done);
        if (!r.pin) live.erase(it);
      } else {
        const std::uint32_t n = rng() % 6000;
        ObjectHandle same = h;
        // Resize takes the handle by reference; the record must keep its handle even when its
        // block moves.
        const MessageCode c = a.heap.Resize(same, n, true);
        ASSERT_EQ(same, h);
        if (c == msg::Done) {
          // Only the first min(old, new) bytes are guaranteed to be kept; the record is then
          // refilled to its new length.
          ASSERT_TRUE(a.Holds(h, r.v, std::min(n, r.n)));
          a.Fill(h, r.v, n);
          r.n = n;
        }
      }
    }
    std::string why;
    ASSERT_TRUE(a.heap.CheckIntegrity(&why)) << "step " << step << ": " << why;
  }
  for (auto& [h, r] : live) EXPECT_TRUE(a.Holds(h, r.v, r.n)) << h;
  // Over 3000 steps in a 256 KB arena with requests up to 6000 bytes, the run is expected to
  // compact at least once.
  EXPECT_GT(CHandleHeap::CompactionCount(), 0u);
}

TEST(HandleHeap, DescriptorLayoutIsByteExact) {
  auto a = ShowArena();
  a->heap.Allocate(100);
  std::array<std::uint8_t, CHandleHeap::kDescriptorSize> d{};
  a->heap.WriteDescriptor(d.data());
  using kelvo::GetU16;
  using kelvo::GetU32;
  // This writer stores addresses relative to a base of 0. The restore test adds a base to offsets
  // 0, 4, 8 and 32, and ReadDescriptor then reports that base. Offset 8 holds the first block,
  // past the 16384-byte table.
  EXPECT_EQ(GetU32(&d[0]), 0u);
  EXPECT_EQ(GetU32(&d[4]), 4194304u);
  EXPECT_EQ(GetU32(&d[8]), 16384u);
  // Free bytes shrink by the 256-byte block of the 100-byte request; offset 16 holds that 256.
  EXPECT_EQ(GetU32(&d[12]), 4194304u - 16384u - 256u);
  EXPECT_EQ(GetU32(&d[16]), 256u);
  EXPECT_EQ(d[24], 1);  // compactable
  EXPECT_EQ(d[25], 1);  // shrink policy
  EXPECT_EQ(GetU32(&d[28]), 1u);
  EXPECT_EQ(GetU32(&d[36]), 4096u);
  EXPECT_EQ(GetU32(&d[40]), 4u);
  EXPECT_EQ(GetU32(&d[44]), 4094u);
  EXPECT_EQ(GetU16(&d[48]), 2u);
  EXPECT_EQ(GetU32(&d[52]), 1u);
  // Size-class entries start at offset 60, 16 bytes each; class 9 carries the last limit and the
  // single free block.
  EXPECT_EQ(GetU32(&d[60]), 512u);
  EXPECT_EQ(GetU32(&d[60 + 16 * 9]), 4194816u);
  EXPECT_EQ(GetU32(&d[60 + 16 * 9 + 8]), 1u);
  EXPECT_EQ(GetU16(&d[60 + 16 * 9 + 12]), 1u);
}

TEST(HandleHeap, ArenaAndDescriptorRestoreElsewhere) {
  auto a = ShowArena();
  ObjectHandle h = a->heap.Allocate(500);
  a->Fill(h, 0x77, 500);
  a->heap.Pin(h);
  // Pins are cleared before the descriptor is written, so the restored block reads back as state
  // 1.
  EXPECT_EQ(a->heap.UnpinAll(), msg::Done);
  std::array<std::uint8_t, CHandleHeap::kDescriptorSize> d{};
  a->heap.WriteDescriptor(d.data());

  // Restored into a heap at another address, and written by a process
  // whose arena sat at 0x10000000 (its table held absolute addresses).
  auto b = ShowArena();
  b->mem = a->mem;
  const std::uint32_t old_base = 0x10000000u;
  // Table entries with the top bit clear are block offsets. Adding old_base to each reproduces a
  // table of absolute addresses, which Rebase must turn back into offsets.
  for (std::uint32_t i = 0; i < 4096; ++i) {
    const std::uint32_t w = kelvo::GetU32(&b->mem[i * 4]);
    if (!(w & 0x80000000u)) kelvo::PutU32(&b->mem[i * 4], w + old_base);
  }
  for (std::uint32_t off : {0u, 4u, 8u, 32u}) kelvo::PutU32(&d[off], kelvo::GetU32(&d[off]) + old_base);
  std::uint32_t stored = 0;
  ASSERT_EQ(b->heap.ReadDescriptor(d.data(), stored), msg::Done);
  EXPECT_EQ(stored, old_base);
  ASSERT_EQ(b->heap.Rebase(stored), msg::Done);
  b->ExpectIntact();
  EXPECT_TRUE(b->Holds(h, 0x77, 500));
  EXPECT_EQ(b->heap.BlockState(h), 1u);
}

TEST(HandleHeap, DescriptorOfAnotherGeometryIsRefused) {
  auto a = ShowArena();
  Arena small(64 * 1024, 64);
  std::array<std::uint8_t, CHandleHeap::kDescriptorSize> d{};
  small.heap.WriteDescriptor(d.data());
  std::uint32_t stored = 0;
  // A descriptor from a 64 KB, 64-handle heap does not match the 4 MB arena and is refused without
  // touching the receiving heap.
  EXPECT_EQ(a->heap.ReadDescriptor(d.data(), stored), msg::Error);
  a->ExpectIntact();
}

}  // namespace
