/*
 * Builds a second show memory, checks it and moves it into a running one. CStagedShow gives an
 * empty heap and directory with another directory's arena size and handle count. CheckShowMemory
 * checks the heap's integrity and then walks every bucket chain before that memory is used.
 * TakeOverShowMemory copies the whole arena across, restores the heap descriptor and directory
 * head, and carries the dirty kinds over.
 */
#include "show_data/show_memory.h"

#include <cstring>

namespace kelvo {

std::unique_ptr<std::uint8_t[]> ZeroedArena(std::uint32_t size) {
  std::unique_ptr<std::uint8_t[]> arena(new std::uint8_t[size]);
  std::memset(arena.get(), 0, size);
  return arena;
}

// Members are initialised in declaration order, so the arena exists before the heap is built over
// it, and the heap exists before the directory.
CStagedShow::CStagedShow(const CObjectDirectory& like)
    : arena_(ZeroedArena(like.Heap().ArenaSize())),
      heap_(std::make_unique<CHandleHeap>(arena_.get(), like.Heap().ArenaSize(), like.Heap().HandleCount())),
      dir_(std::make_unique<CObjectDirectory>(*heap_)) {}

bool HasPinnedBlocks(const CHandleHeap& heap) {
  // Scans handle indices 0 to HandleCount−1 and stops at the first pinned one.
  for (std::uint32_t h = 0; h < heap.HandleCount(); ++h)
    if (heap.IsPinned(static_cast<ObjectHandle>(h)) != 0) return true;
  return false;
}

namespace {

bool Fail(std::string* why, const char* text) {
  if (why != nullptr) *why = text;
  return false;
}

bool CheckEntry(CObjectDirectory& dir, ObjectHandle h, std::uint32_t bucket, std::string* why) {
  CObjectDirectory::Entry e;
  if (!dir.ReadEntry(h, e)) return Fail(why, "bucket names no object");
  if (e.kind >= CObjectDirectory::kKinds) return Fail(why, "object of unknown kind");
  if (CObjectDirectory::Hash(e.kind, e.parent, e.number) != bucket)
    return Fail(why, "object in the wrong bucket");
  // The record, the entry and the heap's per-block overhead are summed in 64 bits, so a huge
  // record_size cannot wrap to a small total.
  const std::uint64_t need = std::uint64_t{e.record_size} + CObjectDirectory::kEntrySize + CHandleHeap::kOverhead;
  if (need > dir.Heap().BlockSize(h)) return Fail(why, "record larger than its block");
  for (ObjectHandle s : {e.prev, e.next}) {
    if (s == kNoHandle) continue;
    CObjectDirectory::Entry other;
    if (!dir.ReadEntry(s, other) || other.parent != e.parent || other.kind >= CObjectDirectory::kKinds)
      return Fail(why, "sibling link broken");
  }
  if (e.next != kNoHandle) {
    CObjectDirectory::Entry next;
    // The loop above already read this entry and linked it to the same parent, so the read is not
    // checked again.
    dir.ReadEntry(e.next, next);
    if (next.prev != h) return Fail(why, "sibling links disagree");
  }
  return true;
}

}  // namespace

bool CheckShowMemory(CObjectDirectory& dir, std::string* why) {
  if (!dir.Heap().CheckIntegrity(why)) return false;
  const std::uint32_t limit = dir.Heap().HandleCount();
  std::uint32_t objects = 0;
  for (std::uint32_t b = 0; b < CObjectDirectory::kBuckets; ++b) {
    for (ObjectHandle h = dir.BucketHead(b); h != kNoHandle;) {
      // A heap holds at most HandleCount objects, so a count beyond it across all buckets means
      // some chain revisits a handle.
      if (++objects > limit) return Fail(why, "bucket chain loops");
      if (!CheckEntry(dir, h, b, why)) return false;
      const ObjectHandle next = dir.NextInBucket(h);
      // A self-link is caught at once; longer cycles fall to the count above.
      if (next == h) return Fail(why, "bucket link broken");
      h = next;
    }
  }
  if (objects != dir.ObjectCount()) return Fail(why, "object count differs");
  return true;
}

MessageCode TakeOverShowMemory(CObjectDirectory& from, CObjectDirectory& to) {
  CHandleHeap& src = from.Heap();
  CHandleHeap& dst = to.Heap();
  if (&src == &dst || src.ArenaSize() != dst.ArenaSize() || src.HandleCount() != dst.HandleCount() ||
      HasPinnedBlocks(dst))
    return msg::Error;
  // The source's descriptor and head are saved to local buffers, then read back into the target
  // after the arena bytes are copied; base comes out of the descriptor and is passed to Rebase.
  std::uint8_t descriptor[CHandleHeap::kDescriptorSize];
  std::uint8_t head[CObjectDirectory::kHeadSize];
  src.WriteDescriptor(descriptor);
  from.WriteHead(head);
  if (to.Clear() != msg::Done) return msg::Error;
  std::memcpy(dst.ArenaBase(), src.ArenaBase(), src.ArenaSize());
  std::uint32_t base = 0;
  if (dst.ReadDescriptor(descriptor, base) != msg::Done || dst.Rebase(base) != msg::Done ||
      to.ReadHead(head) != msg::Done) {
    static_cast<void>(to.Clear());  // the same directory was cleared just above
    return msg::Error;
  }
  // Each kind whose bit is set in from's dirty bits is marked dirty in to.
  for (std::uint32_t k = 0; k < CObjectDirectory::kKinds; ++k)
    if (from.DirtyBits() >> k & 1) to.SetDirty(k);
  return msg::Done;
}

}  // namespace kelvo
