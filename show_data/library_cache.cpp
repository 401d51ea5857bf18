#include "show_data/library_cache.h"

#include "platform/kelvo_types.h"
#include "show_data/object_directory.h"

namespace kelvo {

CLibraryCache::CLibraryCache(CObjectDirectory& dir) : dir_(dir) {}

CLibraryCache::~CLibraryCache() { UnpinAllLibraries(); }

MessageCode CLibraryCache::PinLibrary(std::uint32_t type, std::uint8_t n) {
  if (type >= kTypes) return msg::Error;
  if (!ValidNumber(n)) return msg::IllegalNumber;
  const ObjectHandle h = dir_.FindObject(CObjectDirectory::kLibrary, 0, PagedNumber(type, n));
  if (h == kNoHandle) return msg::Error;
  static_cast<void>(UnpinLibrary(type, n));  // type and n were checked just above
  // A failed pin leaves the slot empty and the directory's error bit set.
  slots_[type * kPerType + (n - 1)] = dir_.PinRecord(h);
  return msg::Done;
}

MessageCode CLibraryCache::UnpinLibrary(std::uint32_t type, std::uint8_t n) {
  if (type >= kTypes) return msg::Error;
  if (!ValidNumber(n)) return msg::IllegalNumber;
  dir_.UnpinRecord(slots_[type * kPerType + (n - 1)]);
  return msg::Done;
}

MessageCode CLibraryCache::PinAllLibraries() {
  for (std::uint32_t t = 0; t < kTypes; ++t) {
    // A number without a palette has nothing to pin.
    for (std::uint32_t n = 1; n <= kPerType; ++n) static_cast<void>(PinLibrary(t, static_cast<std::uint8_t>(n)));
  }
  return msg::Done;
}

void CLibraryCache::UnpinAllLibraries() {
  for (std::uint8_t*& record : slots_) dir_.UnpinRecord(record);
}

std::uint8_t* CLibraryCache::Record(std::uint32_t type, std::uint8_t n) const {
  if (type >= kTypes || !ValidNumber(n)) return nullptr;
  return slots_[type * kPerType + (n - 1)];
}

}  // namespace kelvo
