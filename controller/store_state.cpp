// The store's working state sized for the rig.
#include "controller/store_state.h"

#include <algorithm>

using kelvo::ParamValueArray;

// Sizes the store's per-cell state to `cells`, returning OutOfMemory at the first failed
// allocation; a zero count tolerates Init failures and keeps the excluded-cell set at one entry.
MessageCode StoreState::Size(std::uint16_t cells) {
  if (Scratch.Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  if (TrackingReference.Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  if (StoreExcludedCells.Resize(std::max<std::uint32_t>(cells, 1)) != msg::Done) return msg::OutOfMemory;
  LibraryRefs.assign(cells, 0);
  LibraryLinks.assign(cells, 0);
  return msg::Done;
}
