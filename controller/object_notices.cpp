// What every screen tells the engine and the editor about show objects: a
// changed, deleted or edited object, the editor's pins let go of one, and a
// chase record's steps read.
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "show_data/chase_record.h"
#include "show_data/object_directory.h"

namespace {
using Dir = CObjectDirectory;
}  // namespace

// The editor's slots let go of h, so the directory may unindex or resize it.
void CConsoleCore::ReleaseEditorPins(ObjectHandle h) {
  for (PinnedObject* slot : {&Store.LookUnderEdit, &Store.ChaseUnderEdit, &Store.SnapUnderEdit,
                             &Objects.GroupUnderEdit, &Objects.QlistUnderEdit}) {
    if (slot->Handle == h) UnpinObject(*slot);
  }
}

void CConsoleCore::NotifyChanged(ObjectHandle h) {
  if (kelvo::CEngineEntryPoints* e = EntryPoints(); e != nullptr && h != kNoHandle) e->NotifyObjectChanged(h);
}

void CConsoleCore::NotifyDeleted(ObjectHandle h) {
  if (kelvo::CEngineEntryPoints* e = EntryPoints(); e != nullptr && h != kNoHandle) e->NotifyObjectDeleted(h);
}

void CConsoleCore::NotifyChaseEdited(std::uint32_t c) {
  if (Directory == nullptr) return;
  const ObjectHandle h = Directory->FindObject(Dir::kChase, 0, c);
  if (kelvo::CEngineEntryPoints* e = EntryPoints(); e != nullptr && h != kNoHandle)
    e->NotifyChaseEdited(h, false);
}

void CConsoleCore::ReadChaseRecord(std::uint32_t c, const std::function<void(const kelvo::ChaseRecord&)>& read) {
  const ObjectHandle h = Directory != nullptr ? Directory->FindObject(Dir::kChase, 0, c) : kNoHandle;
  if (h == kNoHandle) return;
  CObjectDirectory::Entry e;
  Directory->ReadEntry(h, e);
  std::uint8_t* rec = Directory->PinRecord(h);
  if (rec == nullptr) return;
  read(kelvo::ChaseRecord(rec, e.record_size));
  Directory->UnpinRecord(rec);
}

kelvo::ChaseStepSet CConsoleCore::ChaseStepsOf(std::uint32_t c) {
  kelvo::ChaseStepSet steps;
  ReadChaseRecord(c, [&](const kelvo::ChaseRecord& chase) { steps = chase.Steps(); });
  return steps;
}

std::uint8_t CConsoleCore::BlackoutStepOf(std::uint32_t c) {
  std::uint8_t step = kelvo::ChaseRecord::kNoStep;
  ReadChaseRecord(c, [&](const kelvo::ChaseRecord& chase) { step = chase.BOStep(); });
  return step;
}
