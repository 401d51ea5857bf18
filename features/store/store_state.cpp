// The store's working state: sized for the rig, and what of it the home
// reset starts again.
#include "features/store/store_state.h"

#include <algorithm>
#include <iterator>
#include <utility>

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

CStore::CStore(CConsoleContext& core) : core_(core), store_(std::make_unique<StoreState>()) {}

CStore::~CStore() = default;

MessageCode CStore::SizeForRig() { return store_->Size(static_cast<std::uint16_t>(core_.Services.CellCount)); }

void CStore::ResetAtHome() {
  // A store left unfinished ends here: PB pressed on a store screen names
  // no playback for the next store, and the keypad of the cue screen
  // chooses cues again instead of typing the cue of a Qlist store.
  state_.PbKeyFlag = 0;
  state_.PlaybackStoreMode = 0;
  state_.FirstPlayback = 255;
  state_.QlistStore = 0;
  // The editor's look times as a new object has them: every time and delay
  // none but the fade, which is the system time.
  for (kelvo::TimePair& pair : store_->EditorTimes) pair = kelvo::TimePair{};
  store_->EditorTimes[2].time = core_.Services.Header->Time;
  ClearLibraryRefs();
  ClearLibraryLinks();
}

void CStore::SetTypedName(const std::string& text) {
  store_->TypedText = text;
  store_->EditedObjectName = text;
}

void CStore::ForgetTypedName() {
  store_->TypedText.clear();
  store_->EditedObjectName.clear();
}

void CStore::SetEditorTimes(const kelvo::TimePair (&times)[kelvo::TimePairRecord::kPairs]) {
  std::copy(std::begin(times), std::end(times), store_->EditorTimes);
}

void CStore::LinkCellToLibrary(std::uint16_t cell, std::uint8_t library) {
  if (cell < store_->LibraryLinks.size()) store_->LibraryLinks[cell] = library;
}

void CStore::ClearLibraryRefs() { std::fill(store_->LibraryRefs.begin(), store_->LibraryRefs.end(), std::uint8_t{0}); }

void CStore::NoteLibraryRef(std::uint16_t cell, std::uint8_t library) {
  if (cell < store_->LibraryRefs.size()) store_->LibraryRefs[cell] = library;
}

bool CStore::TakeSubmasterLoad() {
  const bool load = store_->SubmasterLoad == 1;
  store_->SubmasterLoad = 0;
  return load;
}

const std::string& CStore::TypedText() const { return store_->TypedText; }

const std::string& CStore::EditedObjectName() const { return store_->EditedObjectName; }

const kelvo::TimePair* CStore::EditorTimes() const { return store_->EditorTimes; }

ObjectHandle CStore::LastStoredObject() const { return store_->LastStoredHandle; }

const ChaseStepRef& CStore::PendingStep() const { return store_->PendingStep; }

std::size_t CStore::LibraryRefCount() const { return store_->LibraryRefs.size(); }

void CStore::ClearTypedText() { store_->TypedText.clear(); }

void CStore::SetEditedObjectName(std::string name) { store_->EditedObjectName = std::move(name); }

void CStore::TakeTypedTextAsName() { store_->EditedObjectName = store_->TypedText; }

void CStore::SetEditorTime(std::uint32_t pair, const kelvo::TimePair& time) { store_->EditorTimes[pair] = time; }

void CStore::ClearTrackingReference() { store_->TrackingReference.Clear(); }

void CStore::NoteStoredObject(ObjectHandle h) { store_->LastStoredHandle = h; }

void CStore::ForgetStoredObject() { store_->LastStoredHandle = kNoHandle; }

void CStore::SetPendingStep(const ChaseStepRef& step) { store_->PendingStep = step; }

void CStore::ClearPendingStep() { store_->PendingStep = ChaseStepRef{}; }
