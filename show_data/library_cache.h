// Keeps the record of every library (palette) of the show pinned, so a
// reader reaches a palette's look without a directory lookup. Pinned records
// cannot be moved or deleted: unpin before the show is cleared or reloaded.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kelvo_types.h"

class CObjectDirectory;

namespace kelvo {

class CLibraryCache {
 public:
  static constexpr std::uint32_t kTypes = 3;
  static constexpr std::uint32_t kPerType = 84;

  explicit CLibraryCache(CObjectDirectory& dir);
  ~CLibraryCache();
  CLibraryCache(const CLibraryCache&) = delete;
  CLibraryCache& operator=(const CLibraryCache&) = delete;

  // Pins library n (1..84) of a type (0..2), letting go of what the slot held
  // before. 92 for a bad type or a missing library, 95 for a bad number; a
  // pin that fails leaves the slot empty. 57 otherwise.
  MessageCode PinLibrary(std::uint32_t type, std::uint8_t n);
  MessageCode UnpinLibrary(std::uint32_t type, std::uint8_t n);
  // Reached by no key: no command asks for it.
  MessageCode PinAllLibraries();
  void UnpinAllLibraries();

  // The pinned record, or null.
  std::uint8_t* Record(std::uint32_t type, std::uint8_t n) const;

 private:
  static bool ValidNumber(std::uint8_t n) { return n != 0 && n <= kPerType; }

  CObjectDirectory& dir_;
  std::array<std::uint8_t*, kTypes * kPerType> slots_{};
};

}  // namespace kelvo
