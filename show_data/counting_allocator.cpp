/*
 * Wraps malloc so each block is laid out as a 4-byte size, a 4-byte guard, the data, and a closing
 * guard, giving 12 bytes of overhead; callers get the address 8 bytes in. Free reads the size back
 * from that header, checks both guards and lowers the atomic counters. CSlotPool keeps a free list
 * in the caller's memory, linked through each slot's first word: Take pops the head and Give
 * pushes onto it.
 */
#include "show_data/counting_allocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/bytes.h"
#include "platform/kelvo_types.h"

using kelvo::GetU32;
using kelvo::PutU32;

namespace {
// Steps back over the size and leading guard to the address malloc returned.
std::uint8_t* BlockOf(const std::uint8_t* data) { return const_cast<std::uint8_t*>(data) - 8; }
}  // namespace

std::uint8_t* CCountingAllocator::Allocate(std::uint32_t n) {
  // Keeps n + 12 from wrapping around to a small block.
  if (n > UINT32_MAX - kOverhead) return nullptr;
  auto* block = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(n) + kOverhead));
  if (block == nullptr) return nullptr;
  PutU32(block, n);
  PutU32(block + 4, kGuard);
  // The closing guard sits right after the n data bytes, whether or not that is aligned.
  PutU32(block + 8 + n, kGuard);
  bytes_in_use_.fetch_add(n, std::memory_order_relaxed);
  blocks_in_use_.fetch_add(1, std::memory_order_relaxed);
  return block + 8;
}

std::uint32_t CCountingAllocator::SizeOf(const std::uint8_t* p) {
  return p == nullptr ? 0 : GetU32(BlockOf(p));
}

void CCountingAllocator::Free(std::uint8_t* p) {
  if (p == nullptr) return;
  std::uint8_t* block = BlockOf(p);
  const std::uint32_t n = GetU32(block);
  // A broken guard is only counted; the block is freed anyway.
  if (GetU32(block + 4) != kGuard || GetU32(p + n) != kGuard)
    guard_faults_.fetch_add(1, std::memory_order_relaxed);
  bytes_in_use_.fetch_sub(n, std::memory_order_relaxed);
  blocks_in_use_.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

std::uint8_t* CCountingAllocator::Resize(std::uint8_t* old, std::uint32_t n, std::uint8_t fill) {
  std::uint8_t* p = Allocate(n);
  if (p == nullptr) return nullptr;
  // Old 10 bytes resized to 16 copies 10 and fills 6; resized to 4 copies 4.
  const std::uint32_t keep = std::min(SizeOf(old), n);
  if (keep > 0) std::memcpy(p, old, keep);
  std::memset(p + keep, fill, n - keep);
  Free(old);
  return p;
}

CCountingAllocator& CountingAllocator() {
  static CCountingAllocator instance;
  return instance;
}

CSlotPool::CSlotPool(std::uint32_t count, std::uint32_t slot_size, std::uint8_t* base)
    : base_(base), count_(std::min<std::uint32_t>(count, kNone16)), slot_size_(std::max<std::uint32_t>(slot_size, kMinSlotSize)) {
  if (base_ != nullptr) InitFreeList();
}

std::uint32_t CSlotPool::Word(std::uint16_t i) const { return GetU32(SlotAt(i)); }

void CSlotPool::SetWord(std::uint16_t i, std::uint32_t v) { PutU32(SlotAt(i), v); }

void CSlotPool::InitFreeList() {
  for (std::uint32_t i = 0; i < count_; ++i) {
    const std::uint32_t link = (i + 1 < count_) ? i + 1 : kNone16;
    SetWord(static_cast<std::uint16_t>(i), kFreeBit | link);
  }
  free_count_ = count_;
  free_head_ = count_ > 0 ? 0 : kNone16;
}

void CSlotPool::Take(std::uint16_t& out) {
  // Also checks the head, since RestoreState can set it outside the pool.
  if (free_count_ == 0 || free_head_ >= count_) {
    out = kNone16;
    return;
  }
  out = free_head_;
  const std::uint32_t w = Word(out);
  free_head_ = static_cast<std::uint16_t>(w & 0xFFFFu);
  // Clears only the free bit; the stale link bits remain until the user writes the word.
  SetWord(out, w & ~kFreeBit);
  --free_count_;
}

void CSlotPool::Give(std::uint16_t i) {
  // The IsFree check stops a second Give from linking a slot twice and inflating free_count_.
  if (i >= count_ || IsFree(i)) return;
  SetWord(i, kFreeBit | free_head_);
  free_head_ = i;
  ++free_count_;
}

std::uint32_t CSlotPool::IsFree(std::uint16_t i) const {
  if (i >= count_) return kFreeBit;
  return Word(i) & kFreeBit;
}
