// Small operations the programmer operations and the features share:
// clearing the editor, the editor's times and names, pinned objects and
// renames, the engine slots the programmer plays on, the pinned matrices,
// parked cells, the snap under edit and a fixture's intensity cell.
#include <algorithm>
#include <cstring>

#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

namespace {
// Directory kind of a display object type; 0 for none.
std::uint32_t KindOfDisplayType(std::uint32_t type) {
  static constexpr std::uint32_t kKinds[] = {0, 1, 4, 5, 3, 8, 9, 2, 0, 7, 5};
  // Types past the end of the table get 0, the same as a type with no directory kind, so callers
  // treat both as nothing to look up.
  return type < std::size(kKinds) ? kKinds[type] : 0;
}

// A stored name is a 2-byte length followed by that many bytes. The length is compared first, then
// the bytes. A record with no name matches only an empty string.
bool StoredNameEquals(const std::uint8_t* record, const std::string& name) {
  const std::uint8_t* stored = NamedRecord::GetName(record);
  if (stored == nullptr) return name.empty();
  std::uint16_t n = 0;
  std::memcpy(&n, stored, 2);
  return n == name.size() && std::memcmp(stored + 2, name.data(), n) == 0;
}
}  // namespace

// Three slots are created at priorities 100, 90 and 85. Only the editor slot gets both banks. The
// internal slot plays the fader bank, and the direct slot gets none. Without an engine nothing is
// created, and Done is still returned.
MessageCode CConsoleCore::CreateEditorSlots() {
  if (Engine == nullptr) return msg::Done;
  // Slot 0 keeps playing bank B when it is already showing a loaded cue.
  const bool loaded = Flags.BlindFlag == 0 && IsEditPlaybackLoaded();
  Engine->CreateSlot(kelvo::kEditorSlot, 100, kNone8, loaded ? &Editor.BankB : &Editor.BankA,
                     &Editor.BankB);
  Engine->CreateSlot(kelvo::kDirectSlot, 90, kNone8, nullptr, nullptr);
  Engine->CreateSlot(kelvo::kInternalSlot, 85, kNone8, &Editor.FaderBank, nullptr);
  return msg::Done;
}

// keep_one needs both `keep` and a header Time of at least 2. Only then, and only when not blind
// with RemDim at 0, is BankA kept and the editor playback refreshed. Otherwise both banks are
// emptied. Fixture marks are cleared in every case.
MessageCode CConsoleCore::ClearEditor(bool keep) {
  const bool keep_one = keep && Header->Time >= 2;
  kelvo::ParamValueArray& active = ActiveBank();
  // Previous is replaced only when the active bank holds values, so clearing an already empty
  // editor keeps the last copy.
  if (active.HasValues()) {
    Editor.Previous.Clear();
    Editor.Previous.CopyFrom(active);
  }
  if (keep_one && Flags.BlindFlag == 0 && Editor.RemDim == 0) {
    Editor.BankB.Clear();
    Features().RefreshEditorPlayback();
  } else {
    Editor.BankB.Clear();
    Editor.BankA.Clear();
  }
  Features().ClearFixtureMarks();
  return msg::Done;
}

// Zeroes every wheel base, wheel accumulator and limit byte, leaving the editor banks untouched.
void CConsoleCore::ClearFixtureStates() {
  std::fill(Editor.WheelBase.begin(), Editor.WheelBase.end(), std::uint16_t{0});
  std::fill(Editor.WheelAccumulator.begin(), Editor.WheelAccumulator.end(), 0);
  Editor.LimitBytes.fill(0);
}

// A look under edit supplies its own time and delay for every pair, and `kind` is then ignored.
// Otherwise the defaults for `kind` are built from the show header.
MessageCode CConsoleCore::LoadDefaultTimes(std::uint32_t kind) {
  if (Store.LookUnderEdit.Record != nullptr) {
    const kelvo::LprRecord look(Store.LookUnderEdit.Record, kelvo::lpr::kFixedSize);
    for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p)
      Store.EditorTimes[p] = {look.Time(p), look.Delay(p)};
    return msg::Done;
  }
  kelvo::TimePairRecord defaults;
  defaults.SetDefaults(kind, *Header);
  for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p) Store.EditorTimes[p] = defaults.pairs[p];
  return msg::Done;
}

// The name is cleared first, so a null record or a record without a name leaves it empty. The
// stored length prefix gives the byte count, which is why no terminator is needed.
void CConsoleCore::LoadEditedObjectName(const std::uint8_t* record) {
  Store.EditedObjectName.clear();
  if (record == nullptr) return;
  const std::uint8_t* name = NamedRecord::GetName(record);
  if (name == nullptr) return;
  std::uint16_t n = 0;
  std::memcpy(&n, name, 2);
  Store.EditedObjectName.assign(reinterpret_cast<const char*>(name + 2), n);
}

void CConsoleCore::PinObject(PinnedObject& slot, ObjectHandle handle) {
  slot = PinnedObject{};
  if (handle == kNoHandle || Directory == nullptr) return;
  // A failed pin leaves the slot empty; the directory notes it in its status.
  slot.Record = Directory->PinRecord(handle);
  // Handle is set only when the pin succeeds, so a slot with a Record always carries its handle.
  if (slot.Record != nullptr) slot.Handle = handle;
}

void CConsoleCore::UnpinObject(PinnedObject& slot) {
  // Works on an empty slot too, and the slot is always reset to empty afterwards.
  if (slot.Record != nullptr && Directory != nullptr) Directory->UnpinRecord(slot.Record);
  slot = PinnedObject{};
}

MessageCode CConsoleCore::SetObjectText(ObjectHandle handle, const char* text) {
  if (Directory == nullptr) return msg::Error;
  CObjectDirectory::Entry entry;
  if (!Directory->ReadEntry(handle, entry)) return msg::Error;
  std::uint8_t* record = Directory->PinRecord(handle);
  if (record == nullptr) return msg::Error;
  const std::uint8_t* old_name = NamedRecord::GetName(record);
  std::uint32_t old_bytes = 0;
  if (old_name != nullptr) {
    std::uint16_t n = 0;
    std::memcpy(&n, old_name, 2);
    // The old name's cost is its length plus 4 bytes.
    old_bytes = n + 4u;
  }
  // A null text is sized as 400 bytes.
  const std::uint32_t text_bytes = text != nullptr ? static_cast<std::uint32_t>(std::strlen(text)) : 400;
  // Example: a record of 100 bytes with a 6-byte name (old_bytes 10), renamed to "Blue", gives 100
  // - 10 + 4 + 4 = 98. The record is kept at 100 while the name is written, then cut to 98. A
  // 20-character text gives 114, and the record is grown once.
  const std::uint32_t size = entry.record_size - old_bytes + text_bytes + 4;
  Directory->UnpinRecord(record);
  // The name is rewritten in whichever room is larger; a shorter record is
  // cut to its new size after.
  const std::uint32_t room = std::max(size, entry.record_size);
  if (Directory->ResizeRecord(handle, room, true) != msg::Done) return msg::Error;
  // The record is pinned again after the resize rather than reusing the pointer taken before it.
  record = Directory->PinRecord(handle);
  if (record == nullptr) return msg::Error;
  NamedRecord named(record, room);
  const MessageCode named_result = named.SetName(text);
  Directory->UnpinRecord(record);
  if (room != size) Directory->ResizeRecord(handle, size, true);
  // The result reports only the name write, not the resizes.
  return msg::IsSuccess(named_result) ? msg::Done : msg::Error;
}

// ---- Matrices, parked cells and the objects on the path ----

std::uint32_t CConsoleCore::PlaysQlist(std::uint32_t slot) const {
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  // Only pot slots from kFirstPotSlot up to, but not including, kSlotCount are asked. Any other
  // slot, or missing entry points, gives kNone32.
  if (ep == nullptr || slot < kelvo::kFirstPotSlot || slot >= kelvo::kSlotCount) return kNone32;
  return ep->CueState(slot).qlist;
}

// Palettes are searched before EffectMatrix, and the first match wins. The matching cell is left
// unpinned, so the caller must pin it again. Each out pointer may be null.
std::uint32_t CConsoleCore::FindInMatrices(const std::uint8_t* record,
                                           kelvo::CPinnedObjectMatrix** matrix,
                                           std::uint32_t* row, std::uint32_t* column) {
  for (kelvo::CPinnedObjectMatrix* m : {Palettes, EffectMatrix}) {
    std::uint32_t r = 0, c = 0;
    if (m == nullptr || record == nullptr || m->Find(record, r, c) == 0) continue;
    m->UnpinCell(r, c);
    if (matrix) *matrix = m;
    if (row) *row = r;
    if (column) *column = c;
    return 1;
  }
  return 0;
}

bool CConsoleCore::IsCellParked(std::uint16_t cell) const {
  // An unknown cell, or a missing park mask or rig, counts as not parked.
  if (ParkMask == nullptr || Rig == nullptr || Rig->Cells() == nullptr || cell >= Rig->CellCount())
    return false;
  for (const kelvo::AddressPair& pair : Rig->Cells()->Cell(cell).pairs) {
    // A cell is parked when any coarse or fine address of any of its pairs is set in the park
    // mask. Addresses at or above kDmxAddressCount are skipped.
    for (const std::uint16_t a : {pair.coarse, pair.fine})
      if (a < kelvo::kDmxAddressCount && ParkMask->Test(a)) return true;
  }
  return false;
}

std::uint32_t CConsoleCore::ObjectNumberAtLevel(std::uint32_t level) const {
  // Levels 0 to 8 exist. Higher levels give 0xFFFFFFFF, and a negative stored number wraps to a
  // large unsigned value.
  return level < 9 ? static_cast<std::uint32_t>(Path.ObjectNumbers[level]) : 0xFFFFFFFFu;
}

// The returned pointer is the caller's `view`, sized from the directory entry, so it is valid only
// while `view` lives.
kelvo::SnapRecord* CConsoleCore::SnapUnderEdit(kelvo::SnapRecord& view) {
  if (Store.SnapUnderEdit.Record == nullptr || Directory == nullptr) return nullptr;
  CObjectDirectory::Entry e;
  Directory->ReadEntry(Store.SnapUnderEdit.Handle, e);
  view = kelvo::SnapRecord(Store.SnapUnderEdit.Record, e.record_size);
  return &view;
}

void CConsoleCore::PlaceOnWheelPages(std::uint16_t fixture) {
  const kelvo::FixtureRecord* r = Rig != nullptr ? Rig->Fixture(fixture) : nullptr;
  if (r != nullptr && r->device != nullptr) AddDeviceTypeToWheelPages(*r->device);
}


// ---- Typed names on the objects under edit ----

// The pinned object under edit of a display object type; null for none.
PinnedObject* CConsoleCore::ObjectUnderEdit(std::uint32_t type) {
  switch (type) {
    case kObjNone:
      // Unpinning first releases the previous look before the last stored object is pinned in its
      // place.
      if (Store.LastStoredHandle == kNoHandle) return nullptr;
      UnpinObject(Store.LookUnderEdit);
      PinObject(Store.LookUnderEdit, Store.LastStoredHandle);
      return &Store.LookUnderEdit;
    case kObjScene:
    case kObjLib:
    case kObjEffect:
    // These four types share the look slot, just as snaps and cues share the snap slot.
    case kObjStep: return &Store.LookUnderEdit;
    case kObjChase: return &Store.ChaseUnderEdit;
    case kObjSnap:
    case kObjCue: return &Store.SnapUnderEdit;
    case kObjGroup: return &Objects.GroupUnderEdit;
    case kObjQlist: return &Objects.QlistUnderEdit;
    default: return nullptr;
  }
}

MessageCode CConsoleCore::StoreTypedText() {
  const std::uint32_t level = Path.Level();
  const std::uint32_t type = Path.ObjectTypes[level];
  PinnedObject* slot = ObjectUnderEdit(type);
  if (slot == nullptr || slot->Record == nullptr) {
    // Nothing under edit: the name waits for the store that makes the object.
    std::uint32_t number = ObjectNumberAtLevel(level);
    // The directory number folds in a prefix. A library in bank 2 at number 7 becomes 20007. A
    // step or cue takes the number from the level above times 10000, so 5 under 12 becomes 120005.
    if (type == kObjLib && Path.SelectedLibraryBank < 3) number += Path.SelectedLibraryBank * 10000;
    if ((type == kObjStep || type == kObjCue) && level > 0) number += ObjectNumberAtLevel(level - 1) * 10000;
    const std::uint32_t kind = KindOfDisplayType(type);
    // The typed text is kept as the pending name only when no such object exists yet. The result
    // is RecordNotFound either way.
    if (kind == 0 || Directory == nullptr || Directory->FindObject(kind, 0, number) == kNoHandle)
      Store.EditedObjectName = Store.TypedText;
    return msg::RecordNotFound;
  }
  // The name written is EditedObjectName, not TypedText. If it already matches the stored name,
  // nothing is touched.
  if (StoredNameEquals(slot->Record, Store.EditedObjectName)) return msg::Done;
  kelvo::CPinnedObjectMatrix* matrix = nullptr;
  std::uint32_t row = 0, column = 0;
  const bool in_matrix = FindInMatrices(slot->Record, &matrix, &row, &column) != 0;
  const ObjectHandle h = slot->Handle;
  // The object and its matrix cell stay unpinned while the record is resized for the new name.
  // Both are pinned again afterwards.
  UnpinObject(*slot);
  MessageCode result = SetObjectText(h, Store.EditedObjectName.c_str());
  PinObject(*slot, h);
  if (in_matrix) result = matrix->PinCell(row, column);
  // Cleared so that a later lookup with no object type does not pin that object again.
  Store.LastStoredHandle = kNoHandle;
  return result;
}

// The object on `level` is opened for edit first when it exists, so that the
// name lands on it and not on whatever was under edit before; a missing one
// keeps the name for the store that makes it (99).
MessageCode CConsoleCore::StoreTypedTextOnLevel(std::uint32_t level) {
  // Levels above 8 are clamped to 8.
  level = level < 9 ? level : 8;
  const std::uint32_t type = Path.ObjectTypes[level];
  const std::int32_t n = Path.ObjectNumbers[level];
  std::uint32_t key = ObjectNumberAtLevel(level);
  if (type == kObjLib && Path.SelectedLibraryBank < 3) key += Path.SelectedLibraryBank * 10000;
  if ((type == kObjStep || type == kObjCue) && level > 0) key += ObjectNumberAtLevel(level - 1) * 10000;
  const std::uint32_t kind = KindOfDisplayType(type);
  // A negative number at the level counts as a missing object, just as an unknown kind does.
  if (n < 0 || kind == 0 || Directory == nullptr || Directory->FindObject(kind, 0, key) == kNoHandle) {
    Store.EditedObjectName = Store.TypedText;
    return msg::RecordNotFound;
  }
  Features().OpenObjectForEdit(type, key);
  // CurrentLevel is switched to `level` only around the group open and the rename, and is then
  // restored, so the caller's path level is unchanged.
  const std::uint32_t saved = Path.CurrentLevel;
  Path.CurrentLevel = level;
  if (type == kObjGroup) Features().OpenGroupForEdit();
  // Opening loads the stored name; the typed one replaces it.
  Store.EditedObjectName = Store.TypedText;
  const MessageCode r = StoreTypedText();
  Path.CurrentLevel = saved;
  return r;
}
