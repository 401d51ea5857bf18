// Small operations the features share on the show objects: the edited
// object's name, pinned objects and renames, the pinned matrices, parked
// cells, the Qlist a pot plays, the objects under edit with the typed text
// naming them, and the first free Qlist.
#include "features/objects/objects.h"

#include <algorithm>
#include <cstring>

#include "engine/engine_entry_points.h"
#include "features/store/store.h"
#include "show_data/cells.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/snap_record.h"

namespace {
constexpr std::uint32_t kQlistLimit = 72;

// Directory kind of a display object type; 0 for none.
std::uint32_t KindOfDisplayType(std::uint32_t type) {
  static constexpr std::uint32_t kKinds[] = {0, 1, 4, 5, 3, 8, 9, 2, 0, 7, 5};
  return type < std::size(kKinds) ? kKinds[type] : 0;
}

bool StoredNameEquals(const std::uint8_t* record, const std::string& name) {
  const std::uint8_t* stored = NamedRecord::GetName(record);
  if (stored == nullptr) return name.empty();
  std::uint16_t n = 0;
  std::memcpy(&n, stored, 2);
  return n == name.size() && std::memcmp(stored + 2, name.data(), n) == 0;
}
}  // namespace

void CObjects::LoadEditedObjectName(const std::uint8_t* record) {
  const std::uint8_t* name = record != nullptr ? NamedRecord::GetName(record) : nullptr;
  std::uint16_t n = 0;
  if (name != nullptr) std::memcpy(&n, name, 2);
  CStore::Of(core_).SetEditedObjectName(name != nullptr ? std::string(reinterpret_cast<const char*>(name + 2), n) : std::string());
}

void CObjects::PinObject(PinnedObject& slot, ObjectHandle handle) {
  slot = PinnedObject{};
  if (handle == kNoHandle || core_.Services.Directory == nullptr) return;
  // A failed pin leaves the slot empty; the directory notes it in its status.
  slot.Record = core_.Services.Directory->PinRecord(handle);
  if (slot.Record != nullptr) slot.Handle = handle;
}

void CObjects::UnpinObject(PinnedObject& slot) {
  if (slot.Record != nullptr && core_.Services.Directory != nullptr) core_.Services.Directory->UnpinRecord(slot.Record);
  slot = PinnedObject{};
}

MessageCode CObjects::SetObjectText(ObjectHandle handle, const char* text) {
  CObjectDirectory* dir = core_.Services.Directory;
  if (dir == nullptr) return msg::Error;
  CObjectDirectory::Entry entry;
  if (!dir->ReadEntry(handle, entry)) return msg::Error;
  std::uint8_t* record = dir->PinRecord(handle);
  if (record == nullptr) return msg::Error;
  const std::uint8_t* old_name = NamedRecord::GetName(record);
  std::uint32_t old_bytes = 0;
  if (old_name != nullptr) {
    std::uint16_t n = 0;
    std::memcpy(&n, old_name, 2);
    old_bytes = n + 4u;
  }
  const std::uint32_t text_bytes = text != nullptr ? static_cast<std::uint32_t>(std::strlen(text)) : 400;
  const std::uint32_t size = entry.record_size - old_bytes + text_bytes + 4;
  dir->UnpinRecord(record);
  // The name is rewritten in whichever room is larger; a shorter record is
  // cut to its new size after.
  const std::uint32_t room = std::max(size, entry.record_size);
  if (dir->ResizeRecord(handle, room, true) != msg::Done) return msg::Error;
  record = dir->PinRecord(handle);
  if (record == nullptr) return msg::Error;
  NamedRecord named(record, room);
  const MessageCode named_result = named.SetName(text);
  dir->UnpinRecord(record);
  // The record's head holds its own size, so a record whose trim fails keeps
  // the new name in its larger room.
  if (room != size) static_cast<void>(dir->ResizeRecord(handle, size, true));
  return msg::IsSuccess(named_result) ? msg::Done : msg::Error;
}

// ---- Matrices, parked cells and the objects on the path ----

std::uint32_t CObjects::PlaysQlist(std::uint32_t slot) const {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr || slot < kelvo::kFirstPotSlot || slot >= kelvo::kSlotCount) return kNone32;
  return ep->CueState(slot).qlist;
}

std::uint32_t CObjects::FindInMatrices(const std::uint8_t* record, kelvo::CPinnedObjectMatrix** matrix,
                                       std::uint32_t* row, std::uint32_t* column) {
  for (kelvo::CPinnedObjectMatrix* m : {core_.Services.Palettes, core_.Services.EffectMatrix}) {
    std::uint32_t r = 0, c = 0;
    if (m == nullptr || record == nullptr || m->Find(record, r, c) == 0) continue;
    // Find named a cell of this matrix, so letting it go cannot fail.
    msg::CannotFail(m->UnpinCell(r, c));
    if (matrix) *matrix = m;
    if (row) *row = r;
    if (column) *column = c;
    return 1;
  }
  return 0;
}

bool CObjects::IsCellParked(std::uint16_t cell) const {
  const kelvo::CRigSetup* rig = core_.Services.Rig;
  if (core_.Services.ParkMask == nullptr || rig == nullptr || rig->Cells() == nullptr || cell >= rig->CellCount())
    return false;
  for (const kelvo::AddressPair& pair : rig->Cells()->Cell(cell).pairs) {
    for (const std::uint16_t a : {pair.coarse, pair.fine})
      if (a < kelvo::kDmxAddressCount && core_.Services.ParkMask->Test(a)) return true;
  }
  return false;
}

std::uint32_t CObjects::ObjectNumberAtLevel(std::uint32_t level) const {
  return level < 9 ? static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]) : 0xFFFFFFFFu;
}

kelvo::SnapRecord* CObjects::SnapUnderEdit(kelvo::SnapRecord& view) {
  const PinnedObject& snap = objects_.SnapUnderEdit;
  if (snap.Record == nullptr || core_.Services.Directory == nullptr) return nullptr;
  CObjectDirectory::Entry e;
  core_.Services.Directory->ReadEntry(snap.Handle, e);
  view = kelvo::SnapRecord(snap.Record, e.record_size);
  return &view;
}

// ---- Typed names on the objects under edit ----

PinnedObject* CObjects::ObjectUnderEdit(std::uint32_t type) {
  const CStore& store = CStore::Of(core_);
  switch (type) {
    case kObjNone:
      if (store.LastStoredObject() == kNoHandle) return nullptr;
      UnpinLookUnderEdit();
      PinObject(objects_.LookUnderEdit, store.LastStoredObject());
      return &objects_.LookUnderEdit;
    case kObjScene:
    case kObjLib:
    case kObjEffect:
    case kObjStep: return &objects_.LookUnderEdit;
    case kObjChase: return &objects_.ChaseUnderEdit;
    case kObjSnap:
    case kObjCue: return &objects_.SnapUnderEdit;
    case kObjGroup: return &objects_.GroupUnderEdit;
    case kObjQlist: return &objects_.QlistUnderEdit;
    default: return nullptr;
  }
}

MessageCode CObjects::StoreTypedText() {
  const ObjectPathState& path = core_.Path;
  const CStore& store = CStore::Of(core_);
  const std::uint32_t level = path.Level();
  const std::uint32_t type = path.ObjectTypes[level];
  PinnedObject* slot = ObjectUnderEdit(type);
  if (slot == nullptr || slot->Record == nullptr) {
    // Nothing under edit: the name waits for the store that makes the object.
    std::uint32_t number = ObjectNumberAtLevel(level);
    if (type == kObjLib && path.SelectedLibraryBank < 3) number += path.SelectedLibraryBank * 10000;
    if ((type == kObjStep || type == kObjCue) && level > 0) number += ObjectNumberAtLevel(level - 1) * 10000;
    const std::uint32_t kind = KindOfDisplayType(type);
    if (kind == 0 || core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(kind, 0, number) == kNoHandle)
      CStore::Of(core_).TakeTypedTextAsName();
    return msg::RecordNotFound;
  }
  if (StoredNameEquals(slot->Record, store.EditedObjectName())) return msg::Done;
  kelvo::CPinnedObjectMatrix* matrix = nullptr;
  std::uint32_t row = 0, column = 0;
  const bool in_matrix = FindInMatrices(slot->Record, &matrix, &row, &column) != 0;
  const ObjectHandle h = slot->Handle;
  UnpinObject(*slot);
  MessageCode result = SetObjectText(h, store.EditedObjectName().c_str());
  PinObject(*slot, h);
  if (in_matrix) result = matrix->PinCell(row, column);
  CStore::Of(core_).ForgetStoredObject();
  return result;
}

// The object on `level` is opened for edit first when it exists, so that the
// name lands on it and not on whatever was under edit before; a missing one
// keeps the name for the store that makes it (99).
MessageCode CObjects::StoreTypedTextOnLevel(std::uint32_t level) {
  ObjectPathState& path = core_.Path;
  CStore& store = CStore::Of(core_);
  level = level < 9 ? level : 8;
  const std::uint32_t type = path.ObjectTypes[level];
  const std::int32_t n = path.ObjectNumbers[level];
  std::uint32_t key = ObjectNumberAtLevel(level);
  if (type == kObjLib && path.SelectedLibraryBank < 3) key += path.SelectedLibraryBank * 10000;
  if ((type == kObjStep || type == kObjCue) && level > 0) key += ObjectNumberAtLevel(level - 1) * 10000;
  const std::uint32_t kind = KindOfDisplayType(type);
  if (n < 0 || kind == 0 || core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(kind, 0, key) == kNoHandle) {
    store.TakeTypedTextAsName();
    return msg::RecordNotFound;
  }
  OpenObjectForEdit(type, key);
  const std::uint32_t saved = path.CurrentLevel;
  path.CurrentLevel = level;
  // The group was found on this level just above, so opening it cannot fail.
  if (type == kObjGroup) msg::CannotFail(OpenGroupForEdit());
  // Opening loads the stored name; the typed one replaces it.
  store.TakeTypedTextAsName();
  const MessageCode r = StoreTypedText();
  path.CurrentLevel = saved;
  return r;
}

// ---- Free Qlists ----

std::int32_t CObjects::FindFreeQlistNumber() const {
  CObjectDirectory* dir = core_.Services.Directory;
  if (dir == nullptr) return -1;
  std::uint32_t candidate = 1;
  while (candidate < kQlistLimit && dir->FindObject(CObjectDirectory::kQlist, 0, candidate) != kNoHandle)
    ++candidate;
  return candidate >= kQlistLimit ? -1 : static_cast<std::int32_t>(candidate);
}

MessageCode CObjects::EditFirstFreeQlist() {
  const std::int32_t q = FindFreeQlistNumber();
  if (q < 0) return msg::RecordNotFound;
  core_.Path.ObjectTypes[1] = kObjQlist;
  core_.Path.ObjectNumbers[1] = q;
  return msg::Done;
}
