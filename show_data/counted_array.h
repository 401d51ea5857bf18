// Arrays of plain records in counting-allocator blocks. Null when memory is
// short, so callers can answer 100 "OUT OF MEMORY" instead of throwing.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "show_data/counting_allocator.h"

namespace kelvo {

template <class T>
T* AllocateCountedArray(std::uint32_t n) {
  static_assert(std::is_trivially_destructible_v<T>);
  std::uint8_t* p = CountingAllocator().Allocate(n * static_cast<std::uint32_t>(sizeof(T)));
  if (p == nullptr) return nullptr;
  T* items = reinterpret_cast<T*>(p);
  for (std::uint32_t i = 0; i < n; ++i) new (items + i) T{};
  return items;
}

template <class T>
void FreeCountedArray(T* items) {
  CountingAllocator().Free(reinterpret_cast<std::uint8_t*>(items));
}

}  // namespace kelvo
