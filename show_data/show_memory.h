// A second show memory beside the running one: a whole load or a warm image
// is read into it and the running show takes it over only once it is whole,
// so a show that cannot be read leaves the current one as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/kelvo_types.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"

namespace kelvo {

// An arena of `size` zero bytes. Zeroed with one memset: a build without
// loop optimisation (the sanitizer build) zeroes a value-initialised array
// a byte at a time, a check on each.
std::unique_ptr<std::uint8_t[]> ZeroedArena(std::uint32_t size);

class CStagedShow {
 public:
  // Same arena size and handle count as `like`, empty.
  explicit CStagedShow(const CObjectDirectory& like);
  CStagedShow(const CStagedShow&) = delete;
  CStagedShow& operator=(const CStagedShow&) = delete;

  bool Valid() const { return heap_->Valid(); }
  CObjectDirectory& Directory() { return *dir_; }
  CHandleHeap& Heap() { return *heap_; }
  std::uint8_t* Arena() { return arena_.get(); }

 private:
  std::unique_ptr<std::uint8_t[]> arena_;
  std::unique_ptr<CHandleHeap> heap_;
  std::unique_ptr<CObjectDirectory> dir_;
};

// True when some block of the heap is pinned.
bool HasPinnedBlocks(const CHandleHeap& heap);

// Checks a show memory whose bytes came from outside: the heap's blocks,
// handles and size classes, every bucket chain (each entry an indexed
// object of a known kind in its own bucket, no loops, the count right), the
// sibling links and that each record lies inside its block.
bool CheckShowMemory(CObjectDirectory& dir, std::string* why = nullptr);

// Replaces all of `to`'s show memory by `from`'s. Both must have the same
// geometry and `to` no pinned block (nothing may hold a record of the show
// it drops); nothing may change either meanwhile. 92 and no change otherwise.
MessageCode TakeOverShowMemory(CObjectDirectory& from, CObjectDirectory& to);

}  // namespace kelvo
