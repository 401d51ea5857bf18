// The store's working state: sized for the rig, and what of it the home
// reset starts again.
#include "features/store/store_state.h"

#include <algorithm>

#include "features/store/store.h"
#include "show_data/show_header.h"

using kelvo::ParamValueArray;

MessageCode StoreState::Size(std::uint16_t cells) {
  if (Scratch.Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  if (TrackingReference.Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  if (StoreExcludedCells.Resize(std::max<std::uint32_t>(cells, 1)) != msg::Done) return msg::OutOfMemory;
  LibraryRefs.assign(cells, 0);
  LibraryLinks.assign(cells, 0);
  return msg::Done;
}

MessageCode CStore::SizeForRig() { return store_.Size(static_cast<std::uint16_t>(core_.Services.CellCount)); }

void CStore::ResetAtHome() {
  // The editor's look times as a new object has them: every time and delay
  // none but the fade, which is the system time.
  for (kelvo::TimePair& pair : store_.EditorTimes) pair = kelvo::TimePair{};
  store_.EditorTimes[2].time = core_.Services.Header->Time;
  std::fill(store_.LibraryRefs.begin(), store_.LibraryRefs.end(), std::uint8_t{0});
  ClearLibraryLinks();
}

void CStore::SetTypedName(const std::string& text) {
  store_.TypedText = text;
  store_.EditedObjectName = text;
}
