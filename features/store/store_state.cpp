// The store's working state: sized for the rig, and what of it the home
// reset starts again.
#include "features/store/store_state.h"

#include <algorithm>
#include <iterator>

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
  ClearLibraryRefs();
  ClearLibraryLinks();
}

void CStore::SetTypedName(const std::string& text) {
  store_.TypedText = text;
  store_.EditedObjectName = text;
}

void CStore::ForgetTypedName() {
  store_.TypedText.clear();
  store_.EditedObjectName.clear();
}

void CStore::SetEditorTimes(const kelvo::TimePair (&times)[kelvo::TimePairRecord::kPairs]) {
  std::copy(std::begin(times), std::end(times), store_.EditorTimes);
}

void CStore::LinkCellToLibrary(std::uint16_t cell, std::uint8_t library) {
  if (cell < store_.LibraryLinks.size()) store_.LibraryLinks[cell] = library;
}

void CStore::ClearLibraryRefs() { std::fill(store_.LibraryRefs.begin(), store_.LibraryRefs.end(), std::uint8_t{0}); }

void CStore::NoteLibraryRef(std::uint16_t cell, std::uint8_t library) {
  if (cell < store_.LibraryRefs.size()) store_.LibraryRefs[cell] = library;
}

bool CStore::TakeSubmasterLoad() {
  const bool load = store_.SubmasterLoad == 1;
  store_.SubmasterLoad = 0;
  return load;
}
