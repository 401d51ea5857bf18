/*
 * Runs a heap of movable blocks inside one fixed arena, addressed by 16-bit handles whose 4-byte
 * table words sit at the arena's start. Each block has a header with its handle, state and size,
 * and repeats the size in its last 4 bytes so neighbours can be reached in both directions; state
 * 0 is free, 1 is allocated and movable, and 2 or more is pinned. Free blocks sit in size-class
 * lists linked by handle. Allocation takes a best fit, freeing merges with neighbours, and a
 * compaction pass runs when no fit is found.
 */
#include "show_data/handle_heap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/kelvo_types.h"

// Counts compaction passes across all heaps; being static and atomic, it is bumped without any one
// heap's mutex.
std::atomic<std::uint32_t> CHandleHeap::compactions_{0};

namespace {

// In a free block, the u16 words at bytes 8 and 10 hold the handles of the next larger and the
// next smaller free block in its class list.
constexpr std::uint32_t kNextLarger = 8;
constexpr std::uint32_t kNextSmaller = 10;

// Offsets must keep bit 31 clear: a taken handle-table entry with bit 31 set
// would read as a free handle.
constexpr std::uint32_t kMaxArena = 0x7FFFFFF8u;

std::uint32_t RoundUp8(std::uint32_t v) { return (v + 7u) & ~7u; }

// A class's size limit rises with the seventh power of its number, plus 512. Number kClassCount
// gets the arena size plus 512, above any block, so every size finds a class; the constructor
// passes i + 1, so that is the last class.
std::uint32_t ClassLimit(std::uint32_t i, std::uint32_t arena_size) {
  if (i == CHandleHeap::kClassCount) return arena_size + 512;
  double p = 1.0;
  for (std::uint32_t k = 0; k < 7; ++k) p *= i;
  return static_cast<std::uint32_t>(p * arena_size / 18080425.0 + 512.0);
}

}  // namespace

CHandleHeap::CHandleHeap(std::uint8_t* base, std::uint32_t size, std::uint32_t handles)
    : base_(base), table_(std::min<std::uint32_t>(handles, kNone16), 4, nullptr) {
  // The handle table takes the first handles x 4 bytes and blocks start right after it. For
  // example, 100 handles in 10004 bytes give block_start_ 400 and end_ 400 + (9604 & ~7) = 10000.
  // If the checks fail, the heap stays invalid and every block lookup refuses.
  const std::uint64_t table_bytes = static_cast<std::uint64_t>(handles) * 4;
  valid_ = base != nullptr && handles >= 1 && handles < kNone16 && size <= kMaxArena &&
           table_bytes + kMinBlock <= size;
  if (!valid_) return;
  arena_size_ = size;
  block_start_ = static_cast<std::uint32_t>(table_bytes);
  end_ = block_start_ + ((size - block_start_) & ~7u);
  table_.SetBase(base);
  for (std::uint32_t i = 0; i < kClassCount; ++i) classes_[i].limit = ClassLimit(i + 1, size);
  shrink_policy_ = 1;
  ResetLocked();
}

std::uint16_t CHandleHeap::Get16(std::uint32_t off) const { return kelvo::GetU16(base_ + off); }
std::uint32_t CHandleHeap::Get32(std::uint32_t off) const { return kelvo::GetU32(base_ + off); }
void CHandleHeap::Put16(std::uint32_t off, std::uint16_t v) { kelvo::PutU16(base_ + off, v); }
void CHandleHeap::Put32(std::uint32_t off, std::uint32_t v) { kelvo::PutU32(base_ + off, v); }

void CHandleHeap::WriteHeader(std::uint32_t off, std::uint16_t h, std::uint16_t state,
                              std::uint32_t size) {
  Put16(off, h);
  Put16(off + 2, state);
  Put32(off + 4, size);
  Put32(off + size - 4, size);
}

std::uint32_t CHandleHeap::BlockOf(ObjectHandle h) const {
  if (!valid_ || h >= table_.Count() || table_.IsFree(h)) return kNoOffset;
  const std::uint32_t off = OffsetOf(h);
  // A handle counts only if its offset lies inside the block area and the header there names the
  // same handle back.
  if (off < block_start_ || off > end_ - kMinBlock || HandleAt(off) != h) return kNoOffset;
  return off;
}

std::uint32_t CHandleHeap::BelowOf(std::uint32_t off) const {
  return off > block_start_ ? off - Get32(off - 4) : kNoOffset;
}

// ---- size classes ----

std::uint32_t CHandleHeap::ClassIndexFor(std::uint32_t size) const {
  // Picks the first class whose limit reaches the size, with the last class catching the rest.
  // Because the class follows from the size, a free block must leave its class before its size
  // changes.
  for (std::uint32_t i = 0; i < kClassCount; ++i)
    if (classes_[i].limit >= size) return i;
  return kClassCount - 1;
}

void CHandleHeap::ClassInsert(std::uint32_t off) {
  const std::uint32_t size = SizeAt(off);
  const std::uint16_t h = HandleAt(off);
  SizeClass& c = classes_[ClassIndexFor(size)];
  // Smallest first: stand before the first block at least as large.
  std::uint16_t smaller = kNoHandle;
  std::uint16_t larger = c.head;
  // Each class list runs smallest first, and a new block goes before any block of equal size.
  while (larger != kNoHandle && SizeAt(OffsetOf(larger)) < size) {
    smaller = larger;
    larger = Get16(OffsetOf(larger) + kNextLarger);
  }
  Put16(off + kNextLarger, larger);
  Put16(off + kNextSmaller, smaller);
  if (smaller == kNoHandle) c.head = h; else Put16(OffsetOf(smaller) + kNextLarger, h);
  if (larger == kNoHandle) c.tail = h; else Put16(OffsetOf(larger) + kNextSmaller, h);
  // largest is the tail's size, which lets TakeFit skip a whole class with one comparison.
  c.largest = SizeAt(OffsetOf(c.tail));
  ++c.count;
  ++free_block_count_;
}

void CHandleHeap::ClassRemove(std::uint32_t off) {
  SizeClass& c = classes_[ClassIndexFor(SizeAt(off))];
  const std::uint16_t larger = Get16(off + kNextLarger);
  const std::uint16_t smaller = Get16(off + kNextSmaller);
  if (smaller == kNoHandle) c.head = larger; else Put16(OffsetOf(smaller) + kNextLarger, larger);
  if (larger == kNoHandle) c.tail = smaller; else Put16(OffsetOf(larger) + kNextSmaller, smaller);
  c.largest = c.tail == kNoHandle ? 0 : SizeAt(OffsetOf(c.tail));
  if (c.count > 0) --c.count;
  if (free_block_count_ > 0) --free_block_count_;
}

// ---- set-up ----

void CHandleHeap::ResetLocked() {
  table_.InitFreeList();
  for (auto& c : classes_) {
    c.largest = 0;
    c.count = 0;
    c.head = c.tail = kNoHandle;
  }
  free_block_count_ = 0;
  std::uint16_t h;
  table_.Take(h);
  SetOffset(h, block_start_);
  WriteHeader(block_start_, h, 0, end_ - block_start_);
  ClassInsert(block_start_);
  free_bytes_ = end_ - block_start_;
  used_bytes_ = 0;
  reserved_counter_ = 0;
  compactable_ = 1;
  allocated_count_ = 0;
}

MessageCode CHandleHeap::Reset() {
  if (!valid_) return msg::Error;
  std::lock_guard lock(mutex_);
  ResetLocked();
  return msg::Done;
}

// ---- allocation ----

ObjectHandle CHandleHeap::TakeFit(std::uint32_t need) {
  for (const SizeClass& c : classes_) {
    // Classes are tried lowest first and each list from its smallest block, so the first block
    // large enough is the smallest fit in the heap. The inner walk ends because the class's
    // largest reaches need.
    if (c.largest < need) continue;
    std::uint16_t h = c.head;
    while (SizeAt(OffsetOf(h)) < need) h = Get16(OffsetOf(h) + kNextLarger);
    const std::uint32_t off = OffsetOf(h);
    const std::uint32_t size = SizeAt(off);
    ClassRemove(off);
    SetState(off, 1);
    free_bytes_ -= size;
    used_bytes_ += size;
    compactable_ = 1;
    // The remainder becomes its own free block only when it exceeds kSplitSlack and a handle is
    // spare; otherwise the caller gets the whole block, slack included.
    if (size - need > kSplitSlack && table_.FreeCount() > 0) {
      std::uint16_t rest_handle;
      table_.Take(rest_handle);
      const std::uint32_t rest = size - need;
      WriteHeader(off, h, 1, need);
      WriteHeader(off + need, rest_handle, 0, rest);
      SetOffset(rest_handle, off + need);
      ClassInsert(off + need);
      free_bytes_ += rest;
      used_bytes_ -= rest;
    }
    ++allocated_count_;
    return h;
  }
  return kNoHandle;
}

ObjectHandle CHandleHeap::AllocateLocked(std::uint32_t n) {
  // Refuse what can never fit before any size arithmetic can wrap.
  if (!valid_ || n > arena_size_) return kNoHandle;
  // free_bytes_ totals all free blocks, so passing this test does not promise that any single
  // block is large enough.
  if (free_bytes_ < static_cast<std::uint64_t>(n) + kMinBlock) return kNoHandle;
  // Requests are rounded to a multiple of 8 after kOverhead is added, and never fall below
  // kMinBlock.
  const std::uint32_t need = n + kOverhead < kMinBlock ? kMinBlock : RoundUp8(n + kOverhead);
  ObjectHandle h = TakeFit(need);
  // At most one compaction and one retry run here; compactable_ skips the pass when nothing has
  // changed since the last one.
  if (h == kNoHandle && compactable_) {
    Compact();
    h = TakeFit(need);
  }
  return h;
}

ObjectHandle CHandleHeap::Allocate(std::uint32_t n) {
  std::lock_guard lock(mutex_);
  return AllocateLocked(n);
}

// ---- freeing ----

std::uint32_t CHandleHeap::ReleaseBlock(std::uint32_t off) {
  const std::uint16_t h = HandleAt(off);
  const std::uint32_t size = SizeAt(off);
  free_bytes_ += size;
  used_bytes_ -= size;
  compactable_ = 1;
  std::uint32_t start = off;
  std::uint32_t total = size;
  // The merged block keeps the released block's handle and starts at the lowest joined block, and
  // absorbed neighbours give their handles back. Neighbours leave their classes while their old
  // sizes still pick the right class.
  const std::uint32_t below = BelowOf(off);
  if (below != kNoOffset && StateAt(below) == 0) {
    ClassRemove(below);
    table_.Give(HandleAt(below));
    start = below;
    total += SizeAt(below);
  }
  const std::uint32_t above = off + size;
  if (above < end_ && StateAt(above) == 0) {
    ClassRemove(above);
    table_.Give(HandleAt(above));
    total += SizeAt(above);
  }
  WriteHeader(start, h, 0, total);
  SetOffset(h, start);
  ClassInsert(start);
  return start;
}

MessageCode CHandleHeap::Free(ObjectHandle h) {
  std::lock_guard lock(mutex_);
  const std::uint32_t off = BlockOf(h);
  // Only an allocated, unpinned block can be freed; free and pinned blocks are refused.
  if (off == kNoOffset || StateAt(off) != 1) return msg::Error;
  ReleaseBlock(off);
  if (allocated_count_ > 0) --allocated_count_;
  return msg::Done;
}

// ---- resizing ----

MessageCode CHandleHeap::Resize(ObjectHandle& h, std::uint32_t n, bool copy) {
  std::lock_guard lock(mutex_);
  std::uint32_t off = BlockOf(h);
  if (off == kNoOffset || StateAt(off) != 1 || n > arena_size_) return msg::Error;
  const std::uint32_t size = SizeAt(off);
  const std::uint32_t need = n + kOverhead;
  // A block that already fits with no more than kSplitSlack to spare is left as it is.
  if (need <= size && size - need <= kSplitSlack) return msg::Done;

  // Growing, or shrinking under shrink_policy_ 1 (the constructor's setting), copies into a new
  // block. The two handles then trade blocks, so the caller's handle names the new block and the
  // other handle releases the old one.
  if (need > size || shrink_policy_ == 1) {
    const ObjectHandle other = AllocateLocked(need);
    if (other == kNoHandle) return msg::Error;
    off = OffsetOf(h);  // the compaction pass may have moved the record
    const std::uint32_t new_off = OffsetOf(other);
    if (copy) {
      const std::uint32_t bytes = std::min(SizeAt(off), SizeAt(new_off)) - kOverhead;
      std::memcpy(base_ + new_off + kHeaderSize, base_ + off + kHeaderSize, bytes);
    }
    SetOffset(h, new_off);
    Put16(new_off, h);
    SetOffset(other, off);
    Put16(off, other);
    ReleaseBlock(off);
    // AllocateLocked counted the new block and ReleaseBlock does not uncount the old one, so the
    // count is brought back here.
    --allocated_count_;
    return msg::Done;
  }

  // Cut in place; the cut keeps the block rules (multiple of 8, at least
  // 256) and the tail must be a whole block too.
  const std::uint32_t cut = need < kMinBlock ? kMinBlock : RoundUp8(need);
  // The tail is first written as allocated so that ReleaseBlock moves its bytes from used to free
  // and merges it with any free block above.
  if (size - cut < kMinBlock || table_.FreeCount() == 0) return msg::Done;
  std::uint16_t tail_handle;
  table_.Take(tail_handle);
  WriteHeader(off, h, 1, cut);
  WriteHeader(off + cut, tail_handle, 1, size - cut);
  SetOffset(tail_handle, off + cut);
  ReleaseBlock(off + cut);
  return msg::Done;
}

// ---- pins ----

std::uint8_t* CHandleHeap::Pin(ObjectHandle h) {
  std::lock_guard lock(mutex_);
  const std::uint32_t off = BlockOf(h);
  if (off == kNoOffset) return nullptr;
  const std::uint16_t state = StateAt(off);
  // Free blocks and blocks whose pin count is full cannot be pinned. Each pin adds one to the
  // state, so state 2 means one pin; compaction and Resize move only state-1 blocks, so a pinned
  // block stays where it is.
  if (state == 0 || state == 0xFFFF) return nullptr;
  SetState(off, state + 1);
  return base_ + off + kHeaderSize;
}

MessageCode CHandleHeap::Unpin(std::uint8_t* data) {
  std::lock_guard lock(mutex_);
  if (!valid_ || data == nullptr || data < base_ + block_start_ + kHeaderSize ||
      data >= base_ + end_)
    return msg::Error;
  const auto off = static_cast<std::uint32_t>(data - base_) - kHeaderSize;
  // The pointer must be a payload start: its header offset is a multiple of 8 from block_start_,
  // and the header's handle must lead back to it.
  if ((off - block_start_) % 8 != 0) return msg::Error;
  const std::uint16_t h = HandleAt(off);
  if (BlockOf(h) != off) return msg::Error;
  const std::uint16_t state = StateAt(off);
  if (state < 2) return msg::Error;  // an extra unpin never frees a live block
  SetState(off, state - 1);
  if (state - 1 < 2) compactable_ = 1;
  return msg::Done;
}

std::uint32_t CHandleHeap::IsPinned(ObjectHandle h) const {
  std::lock_guard lock(mutex_);
  const std::uint32_t off = BlockOf(h);
  return off != kNoOffset && StateAt(off) >= 2 ? 1 : 0;
}

MessageCode CHandleHeap::UnpinAll() {
  std::lock_guard lock(mutex_);
  if (!valid_) return msg::Error;
  for (std::uint32_t i = 0; i < table_.Count(); ++i) {
    const std::uint32_t off = BlockOf(static_cast<ObjectHandle>(i));
    if (off != kNoOffset && StateAt(off) >= 2) {
      SetState(off, 1);
      compactable_ = 1;
    }
  }
  return msg::Done;
}

// ---- compaction ----

std::uint32_t CHandleHeap::HighestMovableBelow(std::uint32_t limit) const {
  std::uint32_t off = limit;
  while (off > block_start_) {
    // Steps down through footers from limit, which must be a block boundary, and returns the first
    // movable block found.
    off -= Get32(off - 4);
    if (StateAt(off) == 1) return off;
  }
  return kNoOffset;
}

std::uint32_t CHandleHeap::FindFitBelow(std::uint32_t from, std::uint32_t floor,
                                        std::uint32_t size) const {
  // Walks down from `from` while still above floor, and takes the first movable block no larger
  // than size.
  for (std::uint32_t off = from; off != kNoOffset && off > floor; off = BelowOf(off))
    if (StateAt(off) == 1 && SizeAt(off) <= size) return off;
  return kNoOffset;
}

void CHandleHeap::MergeUp(std::uint32_t f, std::uint32_t b) {
  // Both blocks leave their classes before f's size grows, since the class follows from the size;
  // b's handle returns to the table.
  ClassRemove(f);
  ClassRemove(b);
  table_.Give(HandleAt(b));
  WriteHeader(f, HandleAt(f), 0, SizeAt(f) + SizeAt(b));
  ClassInsert(f);
}

// Moves the unpinned block b (just above the free block f) down into f's
// place; f keeps its size and class links and moves above it.
std::uint32_t CHandleHeap::SlideDown(std::uint32_t f, std::uint32_t b) {
  const std::uint16_t fh = HandleAt(f);
  const std::uint32_t fsize = SizeAt(f);
  const std::uint16_t larger = Get16(f + kNextLarger);
  const std::uint16_t smaller = Get16(f + kNextSmaller);
  const std::uint32_t bsize = SizeAt(b);
  // memmove is needed because b may be larger than f, and then the two ranges overlap.
  std::memmove(base_ + f, base_ + b, bsize);
  SetOffset(HandleAt(f), f);
  const std::uint32_t nf = f + bsize;
  // Class neighbours link to the free block by handle rather than by offset, so writing the saved
  // links at its new place keeps its list intact.
  WriteHeader(nf, fh, 0, fsize);
  Put16(nf + kNextLarger, larger);
  Put16(nf + kNextSmaller, smaller);
  SetOffset(fh, nf);
  return nf;
}

// Copies the unpinned block m into the free block f that lies below it.
void CHandleHeap::MoveIntoHole(std::uint32_t f, std::uint32_t m) {
  const std::uint16_t fh = HandleAt(f);
  const std::uint32_t fsize = SizeAt(f);
  const std::uint16_t mh = HandleAt(m);
  const std::uint32_t msize = SizeAt(m);
  ClassRemove(f);
  // The whole hole counts as used from here. Split-off slack and m's released place return bytes
  // to free, so free_bytes_ falls only by any slack the moved block absorbs.
  free_bytes_ -= fsize;
  used_bytes_ += fsize;
  std::memcpy(base_ + f, base_ + m, msize);
  SetOffset(mh, f);
  const std::uint32_t slack = fsize - msize;
  // With enough slack and a spare handle, the hole splits: the moved data keeps its size, the rest
  // stays free under f's handle, and m's old place takes a fresh handle before release. Otherwise
  // the moved block grows to fill the whole hole, and m's old place takes f's handle.
  if (slack >= kMinBlock && table_.FreeCount() > 0) {
    const std::uint32_t s = f + msize;
    WriteHeader(s, fh, 0, slack);
    SetOffset(fh, s);
    ClassInsert(s);
    free_bytes_ += slack;
    used_bytes_ -= slack;
    std::uint16_t nh;
    table_.Take(nh);
    WriteHeader(m, nh, 1, msize);
    SetOffset(nh, m);
  } else {
    WriteHeader(f, mh, 1, fsize);
    WriteHeader(m, fh, 1, msize);
    SetOffset(fh, m);
  }
  ReleaseBlock(m);
}

void CHandleHeap::Compact() {
  compactions_.fetch_add(1, std::memory_order_relaxed);
  // One pass from the bottom: each free block merges with free blocks above it and trades places
  // with movable ones, so free space rises. highest is the topmost movable block, and the pass
  // ends once that block has moved.
  std::uint32_t highest = HighestMovableBelow(end_);
  std::uint32_t cur = block_start_;
  bool stop = highest == kNoOffset;
  while (!stop && cur < end_) {
    if (StateAt(cur) != 0) {
      cur += SizeAt(cur);
      continue;
    }
    std::uint32_t f = cur;
    for (;;) {
      const std::uint32_t b = f + SizeAt(f);
      if (b >= end_) {
        cur = end_;
        break;
      }
      const std::uint16_t state = StateAt(b);
      if (state == 0) {
        MergeUp(f, b);
        continue;
      }
      if (state == 1) {
        const bool last = b >= highest;
        f = SlideDown(f, b);
        if (last) {
          stop = true;
          break;
        }
        continue;
      }
      // A pinned block above f stops the slide, so the highest movable block that fits into f is
      // copied down instead. If none fits, the scan resumes above the pinned block.
      const std::uint32_t m = FindFitBelow(highest, f, SizeAt(f));
      if (m == kNoOffset) {
        cur = b + SizeAt(b);
        break;
      }
      if (m == highest) {
        highest = HighestMovableBelow(m);
        if (highest == kNoOffset) stop = true;
      }
      const std::uint16_t fh = HandleAt(f);
      MoveIntoHole(f, m);
      // f's handle now names the free space the move left, either the split-off slack or m's
      // released place, and the scan resumes there.
      cur = OffsetOf(fh);
      break;
    }
  }
  // The flag stays cleared until a later allocation, free or unpin sets it again.
  compactable_ = 0;
}

// ---- read-outs ----

std::uint32_t CHandleHeap::FreeHandleCount() const {
  std::lock_guard lock(mutex_);
  return table_.FreeCount();
}
std::uint32_t CHandleHeap::FreeBytes() const {
  std::lock_guard lock(mutex_);
  return free_bytes_;
}
std::uint32_t CHandleHeap::UsedBytes() const {
  std::lock_guard lock(mutex_);
  return used_bytes_;
}
std::uint32_t CHandleHeap::AllocatedCount() const {
  std::lock_guard lock(mutex_);
  return allocated_count_;
}
std::uint32_t CHandleHeap::FreeBlockCount() const {
  std::lock_guard lock(mutex_);
  return free_block_count_;
}
CHandleHeap::SizeClass CHandleHeap::Class(std::uint32_t i) const {
  std::lock_guard lock(mutex_);
  return i < kClassCount ? classes_[i] : SizeClass{};
}
bool CHandleHeap::Compactable() const {
  std::lock_guard lock(mutex_);
  return compactable_ != 0;
}
std::uint32_t CHandleHeap::BlockSize(ObjectHandle h) const {
  std::lock_guard lock(mutex_);
  const std::uint32_t off = BlockOf(h);
  return off == kNoOffset ? 0 : SizeAt(off);
}
std::uint32_t CHandleHeap::BlockState(ObjectHandle h) const {
  std::lock_guard lock(mutex_);
  const std::uint32_t off = BlockOf(h);
  return off == kNoOffset ? 0 : StateAt(off);
}
std::uint32_t CHandleHeap::BlockOffset(ObjectHandle h) const {
  std::lock_guard lock(mutex_);
  return BlockOf(h);
}

// ---- integrity ----

bool CHandleHeap::CheckIntegrity(std::string* why) const {
  std::lock_guard lock(mutex_);
  auto fail = [why](const char* text, std::uint32_t value) {
    if (why != nullptr) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s (%u)", text, value);
      *why = buf;
    }
    return false;
  };
  if (!valid_) return fail("heap not set up", 0);
  std::uint32_t free_bytes = 0, used_bytes = 0, free_blocks = 0, allocated = 0, blocks = 0;
  for (std::uint32_t off = block_start_; off < end_;) {
    // Each block size is checked before it is used to step, and the walk must land exactly on
    // end_.
    if (end_ - off < kMinBlock) return fail("block runs past the arena", off);
    const std::uint32_t size = SizeAt(off);
    if (size < kMinBlock || size % 8 != 0 || size > end_ - off) return fail("bad block size", off);
    if (Get32(off + size - 4) != size) return fail("footer differs from header", off);
    const std::uint16_t h = HandleAt(off);
    if (h >= table_.Count() || table_.IsFree(h) || OffsetOf(h) != off)
      return fail("block handle does not name the block", off);
    if (StateAt(off) == 0) {
      free_bytes += size;
      ++free_blocks;
    } else {
      used_bytes += size;
      ++allocated;
    }
    ++blocks;
    off += size;
  }
  if (free_bytes != free_bytes_) return fail("free bytes differ", free_bytes);
  if (used_bytes != used_bytes_) return fail("used bytes differ", used_bytes);
  if (free_blocks != free_block_count_) return fail("free-block count differs", free_blocks);
  if (allocated != allocated_count_) return fail("allocated count differs", allocated);
  // Each taken handle must name exactly one block, so blocks plus free handles must make up the
  // whole table.
  if (blocks + table_.FreeCount() != table_.Count()) return fail("handles and blocks differ", blocks);
  std::uint32_t free_links = 0;
  for (std::uint16_t h = table_.FreeHead(); h != kNoHandle; h = table_.Word(h) & 0xFFFFu) {
    // A free table word keeps the next free handle in its low 16 bits, and the count bound catches
    // a cycle in that list.
    if (h >= table_.Count() || !table_.IsFree(h) || ++free_links > table_.FreeCount())
      return fail("free handle list broken", h);
  }
  if (free_links != table_.FreeCount()) return fail("free handle list short", free_links);
  std::uint32_t listed = 0;
  for (std::uint32_t i = 0; i < kClassCount; ++i) {
    const SizeClass& c = classes_[i];
    std::uint32_t count = 0, prev_size = 0;
    std::uint16_t prev = kNoHandle;
    for (std::uint16_t h = c.head; h != kNoHandle;) {
      const std::uint32_t off = BlockOf(h);
      if (off == kNoOffset || StateAt(off) != 0 || ++count > free_block_count_)
        return fail("class lists a block that is not free", i);
      const std::uint32_t size = SizeAt(off);
      if (size < prev_size || ClassIndexFor(size) != i || Get16(off + kNextSmaller) != prev)
        return fail("class order or links broken", i);
      prev = h;
      prev_size = size;
      h = Get16(off + kNextLarger);
    }
    if (count != c.count || prev != c.tail || c.largest != prev_size)
      return fail("class head, tail or count wrong", i);
    listed += count;
  }
  if (listed != free_block_count_) return fail("free blocks missing from classes", listed);
  return true;
}

// ---- descriptor ----

void CHandleHeap::WriteDescriptor(std::uint8_t* out) const {
  using kelvo::PutU16;
  using kelvo::PutU32;
  std::lock_guard lock(mutex_);
  // The descriptor is base-relative: the base at bytes 0 and 32 is written as 0, and offsets are
  // stored unchanged. Each class takes 16 bytes from byte 60, so class 2 starts at byte 92.
  std::memset(out, 0, kDescriptorSize);
  PutU32(out + 0, 0);
  PutU32(out + 4, arena_size_);
  PutU32(out + 8, block_start_);
  PutU32(out + 12, free_bytes_);
  PutU32(out + 16, used_bytes_);
  PutU32(out + 20, reserved_counter_);
  out[24] = compactable_;
  out[25] = shrink_policy_;
  PutU32(out + 28, allocated_count_);
  PutU32(out + 32, 0);
  PutU32(out + 36, table_.Count());
  PutU32(out + 40, table_.SlotSize());
  PutU32(out + 44, table_.FreeCount());
  PutU16(out + 48, table_.FreeHead());
  PutU32(out + 52, free_block_count_);
  PutU32(out + 56, 0);
  for (std::uint32_t i = 0; i < kClassCount; ++i) {
    std::uint8_t* c = out + 60 + 16 * i;
    PutU32(c, classes_[i].limit);
    PutU32(c + 4, classes_[i].largest);
    PutU32(c + 8, classes_[i].count);
    PutU16(c + 12, classes_[i].head);
    PutU16(c + 14, classes_[i].tail);
  }
}

MessageCode CHandleHeap::ReadDescriptor(const std::uint8_t* in, std::uint32_t& stored_base) {
  using kelvo::GetU16;
  using kelvo::GetU32;
  std::lock_guard lock(mutex_);
  const std::uint32_t base = GetU32(in);
  const std::uint32_t count = GetU32(in + 36);
  const std::uint32_t free_handles = GetU32(in + 44);
  const std::uint16_t free_head = GetU16(in + 48);
  // The geometry must be this heap's: same arena size and handle table.
  bool ok = valid_ && GetU32(in + 4) - base == arena_size_ && GetU32(in + 8) - base == block_start_ &&
            GetU32(in + 32) == base && count == table_.Count() && GetU32(in + 40) == 4 &&
            free_handles <= count && (free_head < count || (free_head == kNoHandle && free_handles == 0));
  for (std::uint32_t i = 0; ok && i < kClassCount; ++i) {
    const std::uint8_t* c = in + 60 + 16 * i;
    ok = GetU32(c) == classes_[i].limit && (GetU16(c + 12) < count || GetU16(c + 12) == kNoHandle) &&
         (GetU16(c + 14) < count || GetU16(c + 14) == kNoHandle);
  }
  // Nothing changes unless every check passes. Stored positions are read relative to the base at
  // byte 0, which byte 32 must repeat, and the class limits must equal this heap's.
  if (!ok) return msg::Error;
  stored_base = base;
  free_bytes_ = GetU32(in + 12);
  used_bytes_ = GetU32(in + 16);
  reserved_counter_ = GetU32(in + 20);
  compactable_ = in[24];
  shrink_policy_ = in[25];
  allocated_count_ = GetU32(in + 28);
  // Only the table's free count and free head are restored here; the table words themselves lie
  // inside the arena.
  table_.RestoreState(free_handles, free_head);
  free_block_count_ = GetU32(in + 52);
  for (std::uint32_t i = 0; i < kClassCount; ++i) {
    const std::uint8_t* c = in + 60 + 16 * i;
    classes_[i].largest = GetU32(c + 4);
    classes_[i].count = GetU32(c + 8);
    classes_[i].head = GetU16(c + 12);
    classes_[i].tail = GetU16(c + 14);
  }
  return msg::Done;
}

MessageCode CHandleHeap::Rebase(std::uint32_t stored_base) {
  std::lock_guard lock(mutex_);
  if (!valid_) return msg::Error;
  for (std::uint32_t i = 0; i < table_.Count(); ++i) {
    const auto h = static_cast<std::uint16_t>(i);
    if (table_.IsFree(h)) continue;
    // A taken table word holds stored_base plus its block's offset, and subtracting gives the
    // offset written back. This pairs with ReadDescriptor, which returns that base; free handles
    // keep their link words untouched.
    const std::uint32_t off = table_.Word(h) - stored_base;
    if (off < block_start_ || off >= end_) return msg::Error;
    SetOffset(h, off);
  }
  return msg::Done;
}
