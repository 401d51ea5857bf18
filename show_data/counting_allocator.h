// Program-wide counting allocator and the fixed-size slot pool.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/kelvo_types.h"

// Wraps the general-purpose allocator: every block carries its size and a
// guard word before the data and a guard word after it, and the allocator
// keeps the bytes and blocks in use. Several threads allocate, so the
// counters are atomic.
class CCountingAllocator {
 public:
  static constexpr std::uint32_t kOverhead = 12;
  static constexpr std::uint32_t kGuard = 0x55555555;

  // Data address of a new block of n bytes, or null when memory is short.
  std::uint8_t* Allocate(std::uint32_t n);
  // Null is ignored.
  void Free(std::uint8_t* p);
  // A new block of n bytes holding the old data (the rest set to fill).
  // The old block is freed only when the new one was obtained; on failure
  // null comes back and the caller still owns the old block.
  std::uint8_t* Resize(std::uint8_t* old, std::uint32_t n, std::uint8_t fill);

  // Requested size of a live block (0 for null).
  static std::uint32_t SizeOf(const std::uint8_t* p);

  std::uint32_t BytesInUse() const { return bytes_in_use_.load(std::memory_order_relaxed); }
  std::uint32_t BlocksInUse() const { return blocks_in_use_.load(std::memory_order_relaxed); }
  // Blocks freed with an overwritten guard word: a sign of a buffer overrun.
  std::uint32_t GuardFaults() const { return guard_faults_.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::uint32_t> bytes_in_use_{0};
  std::atomic<std::uint32_t> blocks_in_use_{0};
  std::atomic<std::uint32_t> guard_faults_{0};
};

// The one instance of the program; built on first use, so it is ready for
// any static initialiser that needs it.
CCountingAllocator& CountingAllocator();

// Fixed-size records over caller's memory, the free ones linked through
// their own first word: bit 31 set marks a free slot and its low 16 bits
// name the next free slot (0xFFFF ends the list). A taken slot's word
// belongs to the user, who keeps bit 31 clear. Words are little-endian, as
// the memory may be written to a file byte for byte.
class CSlotPool {
 public:
  static constexpr std::uint32_t kFreeBit = 0x80000000u;

  // Every slot holds at least its u32 state word.
  static constexpr std::uint32_t kMinSlotSize = 4;

  // count is at most 0xFFFF (that index means none); smaller slot sizes are
  // raised to kMinSlotSize so the state word never runs past the memory.
  CSlotPool(std::uint32_t count, std::uint32_t slot_size, std::uint8_t* base);

  void InitFreeList();
  void Take(std::uint16_t& out);
  // Indexes outside the pool and slots already free are ignored.
  void Give(std::uint16_t i);
  // 0x80000000 when free (or outside the pool), else 0.
  std::uint32_t IsFree(std::uint16_t i) const;
  std::uint8_t* SlotAt(std::uint16_t i) const { return base_ + static_cast<std::uint32_t>(i) * slot_size_; }

  std::uint32_t Word(std::uint16_t i) const;
  void SetWord(std::uint16_t i, std::uint32_t v);

  std::uint8_t* Base() const { return base_; }
  void SetBase(std::uint8_t* base) { base_ = base; }
  std::uint32_t Count() const { return count_; }
  std::uint32_t SlotSize() const { return slot_size_; }
  std::uint32_t FreeCount() const { return free_count_; }
  std::uint16_t FreeHead() const { return free_head_; }
  // Restores the list state saved with the memory (warm start).
  void RestoreState(std::uint32_t free_count, std::uint16_t free_head) {
    free_count_ = free_count;
    free_head_ = free_head;
  }

 private:
  std::uint8_t* base_;
  std::uint32_t count_;
  std::uint32_t slot_size_;
  std::uint32_t free_count_ = 0;
  std::uint16_t free_head_ = kNone16;
};
