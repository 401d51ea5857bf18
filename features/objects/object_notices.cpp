// What every screen tells the engine and the editor about show objects: a
// changed, deleted or edited object, and the editor's pins let go of one.
#include "features/objects/objects.h"

#include <array>

#include "engine/engine_entry_points.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"

std::array<PinnedObject*, 5> CObjects::ObjectsUnderEdit() {
  return {&objects_.LookUnderEdit, &objects_.ChaseUnderEdit, &objects_.SnapUnderEdit, &objects_.GroupUnderEdit,
          &objects_.QlistUnderEdit};
}

// The editor's slots let go of h, so the directory may unindex or resize it.
void CObjects::ReleaseEditorPins(ObjectHandle h) {
  for (PinnedObject* slot : ObjectsUnderEdit()) {
    if (slot->Handle == h) UnpinObject(*slot);
  }
}

void CObjects::UnpinObjectsUnderEdit() {
  for (PinnedObject* slot : ObjectsUnderEdit()) UnpinObject(*slot);
}

// The entry points fail only without an engine, and then no pot plays the
// object: the notices below have nobody else to tell.
void CObjects::NotifyChanged(ObjectHandle h) {
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints(); e != nullptr && h != kNoHandle)
    static_cast<void>(e->NotifyObjectChanged(h));
}

void CObjects::NotifyDeleted(ObjectHandle h) {
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints(); e != nullptr && h != kNoHandle)
    static_cast<void>(e->NotifyObjectDeleted(h));
}

void CObjects::NotifyChaseEdited(std::uint32_t c) {
  if (core_.Services.Directory == nullptr) return;
  const ObjectHandle h = core_.Services.Directory->FindObject(CObjectDirectory::kChase, 0, c);
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints(); e != nullptr && h != kNoHandle)
    static_cast<void>(e->NotifyChaseEdited(h, false));
}
