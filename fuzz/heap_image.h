// The show memory image of the heap-image target: a heap smaller than the
// show's own, so inputs stay small, in the layout the warm start reads.
#pragma once

#include <cstdint>
#include <string>

#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"

namespace kelvo::fuzz {

inline constexpr std::uint32_t kImageArena = 128 * 1024;
inline constexpr std::uint32_t kImageHandles = 128;
// Descriptor, then directory head, then the arena.
inline constexpr std::size_t kImageHeadBytes =
    CHandleHeap::kDescriptorSize + CObjectDirectory::kHeadSize;

// The image of a directory over a heap of the sizes above.
inline std::string WriteImage(CObjectDirectory& dir) {
  std::string out(kImageHeadBytes, '\0');
  auto* p = reinterpret_cast<std::uint8_t*>(out.data());
  if (dir.Heap().UnpinAll() != msg::Done) return {};  // no heap, no image
  dir.Heap().WriteDescriptor(p);
  dir.WriteHead(p + CHandleHeap::kDescriptorSize);
  out.append(reinterpret_cast<const char*>(dir.Heap().ArenaBase()), dir.Heap().ArenaSize());
  return out;
}

}  // namespace kelvo::fuzz
