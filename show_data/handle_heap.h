// Relocatable, compacting heap of the show data, reached through 16-bit handles.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/kelvo_types.h"
#include "show_data/counting_allocator.h"

// The arena starts with the handle table (4 bytes a handle), the blocks fill
// the rest. A taken handle-table entry holds its block's offset from the
// arena base, never a machine pointer, so the arena can be written to a file
// and read back anywhere. Every block, free or allocated, owns a handle.
//
// Block (little-endian): u16 handle, u16 state (0 free, 1 allocated, 2 and
// above pinned: state - 1 pins), u32 size (header, data and footer; a
// multiple of 8, at least 256); free blocks then carry u16 next larger and
// u16 next smaller in their size class. The last 4 bytes repeat the size, so
// a freed block finds its lower neighbour in constant time. Data starts 8
// bytes into the block.
class CHandleHeap {
 public:
  static constexpr std::uint32_t kShowArenaSize = 4194304;
  static constexpr std::uint32_t kShowHandles = 4096;
  static constexpr std::uint32_t kHeaderSize = 8;
  static constexpr std::uint32_t kOverhead = 12;  // header and footer
  static constexpr std::uint32_t kMinBlock = 256;
  // A split or a shrink leaves a remainder only when it exceeds this.
  static constexpr std::uint32_t kSplitSlack = 256;
  static constexpr std::uint32_t kClassCount = 10;
  static constexpr std::uint32_t kDescriptorSize = 220;

  struct SizeClass {
    std::uint32_t limit = 0;
    std::uint32_t largest = 0;  // size of the largest block, 0 when empty
    std::uint32_t count = 0;
    std::uint16_t head = kNoHandle;  // smallest
    std::uint16_t tail = kNoHandle;  // largest
  };

  // The arena belongs to the caller and must outlive the heap. A size or
  // handle count the heap cannot work with leaves it refusing every request.
  CHandleHeap(std::uint8_t* base, std::uint32_t size, std::uint32_t handles);
  CHandleHeap(const CHandleHeap&) = delete;
  CHandleHeap& operator=(const CHandleHeap&) = delete;

  bool Valid() const { return valid_; }

  // Empties the heap: one free block over the whole block area.
  MessageCode Reset();
  // A block for n data bytes, or kNoHandle.
  ObjectHandle Allocate(std::uint32_t n);
  // Only an allocated, unpinned block; 92 otherwise.
  MessageCode Free(ObjectHandle h);
  // h keeps naming the record; 92 for a block that is not allocated and
  // unpinned, or when no block fits.
  MessageCode Resize(ObjectHandle& h, std::uint32_t n, bool copy);
  // Data address of an allocated block, its pin count raised; null for a
  // handle that names no allocated block.
  std::uint8_t* Pin(ObjectHandle h);
  // Drops one pin of the block whose data starts at data. 92 (and nothing
  // changes) when data is not the start of a pinned block.
  MessageCode Unpin(std::uint8_t* data);
  // 1 when the block is pinned, else 0.
  std::uint32_t IsPinned(ObjectHandle h) const;
  // Every pinned block back to unpinned; run before the arena is saved.
  MessageCode UnpinAll();

  void SetShrinkPolicy(std::uint8_t policy) { shrink_policy_ = policy; }

  // Read-outs. BlockSize and BlockState give 0 for a handle that names no block.
  std::uint8_t* ArenaBase() const { return base_; }
  std::uint32_t ArenaSize() const { return arena_size_; }
  std::uint32_t BlockAreaStart() const { return block_start_; }
  std::uint32_t HandleCount() const { return table_.Count(); }
  std::uint32_t FreeHandleCount() const;
  std::uint32_t FreeBytes() const;
  std::uint32_t UsedBytes() const;
  std::uint32_t AllocatedCount() const;
  std::uint32_t FreeBlockCount() const;
  SizeClass Class(std::uint32_t i) const;
  std::uint32_t BlockSize(ObjectHandle h) const;
  std::uint32_t BlockState(ObjectHandle h) const;
  std::uint32_t BlockOffset(ObjectHandle h) const;
  bool Compactable() const;
  // Compaction passes of all heaps since the program started.
  static std::uint32_t CompactionCount() { return compactions_.load(std::memory_order_relaxed); }

  // Walks every block, handle and size class; false with a reason when
  // something does not add up (used after reading an arena from a file).
  bool CheckIntegrity(std::string* why = nullptr) const;

  // The 220-byte descriptor saved beside the arena. Addresses are written as
  // offsets from the arena base (base 0).
  void WriteDescriptor(std::uint8_t* out) const;
  // Takes over a saved descriptor that matches this heap's geometry;
  // stored_base receives the arena base it was written with. 92 when it does
  // not fit this heap (nothing changes then).
  MessageCode ReadDescriptor(const std::uint8_t* in, std::uint32_t& stored_base);
  // After the arena bytes were restored: turns handle-table entries written
  // against stored_base into offsets. 92 when an entry leaves the arena.
  MessageCode Rebase(std::uint32_t stored_base);

 private:
  static constexpr std::uint32_t kNoOffset = 0xFFFFFFFFu;

  std::uint16_t Get16(std::uint32_t off) const;
  std::uint32_t Get32(std::uint32_t off) const;
  void Put16(std::uint32_t off, std::uint16_t v);
  void Put32(std::uint32_t off, std::uint32_t v);

  std::uint32_t OffsetOf(std::uint16_t h) const { return table_.Word(h); }
  void SetOffset(std::uint16_t h, std::uint32_t off) { table_.SetWord(h, off); }
  std::uint16_t HandleAt(std::uint32_t off) const { return Get16(off); }
  std::uint16_t StateAt(std::uint32_t off) const { return Get16(off + 2); }
  std::uint32_t SizeAt(std::uint32_t off) const { return Get32(off + 4); }
  void SetState(std::uint32_t off, std::uint16_t state) { Put16(off + 2, state); }
  void WriteHeader(std::uint32_t off, std::uint16_t h, std::uint16_t state, std::uint32_t size);
  // Offset of the block that h names, or kNoOffset.
  std::uint32_t BlockOf(ObjectHandle h) const;
  std::uint32_t BelowOf(std::uint32_t off) const;

  std::uint32_t ClassIndexFor(std::uint32_t size) const;
  void ClassInsert(std::uint32_t off);
  void ClassRemove(std::uint32_t off);

  ObjectHandle AllocateLocked(std::uint32_t n);
  ObjectHandle TakeFit(std::uint32_t need);
  // Frees the block at off (counted as used until now) and merges it with
  // free neighbours; the block's handle survives. Gives the joined offset.
  std::uint32_t ReleaseBlock(std::uint32_t off);
  void ResetLocked();

  void Compact();
  std::uint32_t HighestMovableBelow(std::uint32_t limit) const;
  std::uint32_t FindFitBelow(std::uint32_t from, std::uint32_t floor, std::uint32_t size) const;
  void MergeUp(std::uint32_t f, std::uint32_t b);
  std::uint32_t SlideDown(std::uint32_t f, std::uint32_t b);
  void MoveIntoHole(std::uint32_t f, std::uint32_t m);

  std::uint8_t* base_;
  std::uint32_t arena_size_ = 0;
  std::uint32_t block_start_ = 0;
  std::uint32_t end_ = 0;
  std::uint32_t free_bytes_ = 0;
  std::uint32_t used_bytes_ = 0;
  std::uint32_t reserved_counter_ = 0;
  std::uint8_t compactable_ = 0;
  std::uint8_t shrink_policy_ = 1;
  std::uint32_t allocated_count_ = 0;
  CSlotPool table_;
  std::uint32_t free_block_count_ = 0;
  std::array<SizeClass, kClassCount> classes_{};
  bool valid_ = false;
  // Held for one call only, by any thread that reaches the show's records;
  // the directory takes it inside its own lock. Nothing is taken under it.
  mutable std::mutex mutex_;

  static std::atomic<std::uint32_t> compactions_;
};
