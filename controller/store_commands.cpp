// The store commands of the STORE key and the store screens: one per object
// type. Each checks its numbers, calls the store core and turns the result
// into the message the user sees.
#include "controller/console_core.h"
#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "engine/engine_rig_tables.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"

namespace {
using namespace store;
// Object kinds in the directory; looks are stored as scenes.
constexpr std::uint32_t kKindLook = CObjectDirectory::kScene;
constexpr std::uint32_t kKindStep = CObjectDirectory::kChaseStep;
constexpr std::uint32_t kKindChase = CObjectDirectory::kChase;
constexpr std::uint32_t kKindEffect = CObjectDirectory::kEffect;
// Chases 1..72 and steps 1..48 are accepted; 48 also bounds effect numbers.
constexpr std::uint32_t kMaxChase = 72;
constexpr std::uint8_t kMaxStep = 48;
// Submaster scenes are numbered from here, one per playback.
constexpr std::uint32_t kFirstSubmasterScene = 1001;
}  // namespace

// Stores look n from the source (the programmer when null); `existed` tells
// whether the scene was there before.
MessageCode CConsoleCore::StoreLook(std::uint32_t n, kelvo::ParamValueArray* source, bool& existed) {
  UnpinObject(Store.LookUnderEdit);
  // Whether the scene existed is read before StoreCore runs, so a new look is not taken for an
  // existing one.
  existed = Directory != nullptr && Directory->FindObject(kKindLook, 0, n) != kNoHandle;
  const MessageCode r = StoreCore(kKindLook, 0, kelvo::lpr::kAnyType, n, false, nullptr, source);
  if (!msg::IsSuccess(r)) return r;
  // Only an overwritten look is reported to the engine as changed.
  if (existed)
    if (kelvo::CEngineEntryPoints* e = EntryPoints()) e->NotifyObjectChanged(Store.LastStoredHandle);
  return r;
}

MessageCode CConsoleCore::StoreScene(std::uint32_t n) {
  if (!IsValidSceneNumber(n)) return msg::IllegalNumber;
  // Cue looks (10000 and up) set StateFlags bit 0x400, and the message shows only the cue part:
  // 10012 shows 12.
  if (n >= kFirstCue) {
    StateFlags |= 0x400;
    MessageParams[0] = static_cast<std::int32_t>(n % kFirstCue);
  } else {
    MessageParams[0] = static_cast<std::int32_t>(n);
  }
  const bool update = (CurrentStoreOptions() & kUpdate) != 0;
  bool existed = false;
  const MessageCode r = StoreLook(n, nullptr, existed);
  if (!msg::IsSuccess(r)) return r;
  // The result is Updated only when the scene existed and the update option is on; an overwrite
  // without that option still reads Stored.
  return existed && update ? kSceneUpdated : kSceneStored;
}

MessageCode CConsoleCore::StoreSubmasterScene(std::uint32_t n, std::uint32_t playback) {
  if (!IsValidSceneNumber(n)) return msg::Error;
  const bool update = (CurrentStoreOptions() & kUpdate) != 0;
  bool existed = false;
  // The scene number comes from the playback's low byte, not from n, which is only checked:
  // playback 3 stores scene 1004.
  const std::uint32_t scene = kFirstSubmasterScene + static_cast<std::uint8_t>(playback);
  const MessageCode r = StoreLook(scene, &Editor.Alternate, existed);
  // Alternate is cleared whatever the store's result.
  Editor.Alternate.Clear();
  MessageParams[0] = -1;
  if (!msg::IsSuccess(r)) return r;
  return existed && update ? kSubmasterUpdated : kSubmasterStored;
}

MessageCode CConsoleCore::StoreStep(std::uint32_t c, std::uint32_t s) {
  if (c < 1 || c > kMaxChase || s < 1 || s > kMaxStep || Directory == nullptr) return msg::Error;
  UnpinObject(Store.LookUnderEdit);
  const ObjectHandle chase = Directory->FindObject(kKindChase, 0, c);
  if (chase == kNoHandle) return msg::Error;
  UnpinObject(Store.ChaseUnderEdit);
  PinObject(Store.ChaseUnderEdit, chase);
  if (Store.ChaseUnderEdit.Record == nullptr) return msg::Error;
  // Chase 3, step 5 gives key 30005.
  const std::uint32_t key = c * kStepKey + s;
  const bool update = (CurrentStoreOptions() & kUpdate) != 0;
  const bool existed = Directory->FindObject(kKindStep, 0, key) != kNoHandle;
  MessageParams[0] = static_cast<std::int32_t>(s);
  MessageCode r = StoreCore(kKindStep, 1, kelvo::lpr::kAnyType, key, false, nullptr, nullptr);
  if (!msg::IsSuccess(r)) return r;
  const ObjectHandle step = Store.LastStoredHandle;
  CObjectDirectory::Entry entry;
  Directory->ReadEntry(chase, entry);
  kelvo::ChaseRecord record(Store.ChaseUnderEdit.Record, entry.record_size);
  // The step enters the chase's step set in the chase record pinned above.
  record.AddStep(static_cast<std::uint8_t>(s));
  // Only a chase's first step, when there is no blackout step yet, adds one.
  if (record.NofSteps() == 1 && record.BOStep() == kelvo::ChaseRecord::kNoStep) {
    r = AddBlackoutStep(record, c, s);
    if (!msg::IsSuccess(r)) return r;
  }
  if (kelvo::CEngineEntryPoints* e = EntryPoints()) {
    // The engine hears of the chase edit every time, but of the step only when it was overwritten.
    e->NotifyChaseEdited(chase, false);
    if (existed) e->NotifyObjectChanged(step);
  }
  return existed && update ? kStepUpdated : kStepStored;
}

// A chase's first step gets an empty step behind it that the chase fades
// to at its end.
MessageCode CConsoleCore::AddBlackoutStep(kelvo::ChaseRecord& chase, std::uint32_t c, std::uint32_t s) {
  const kelvo::LprRigView rig = RigTables->View();
  // The record is first sized by LprMaxRecordSize for the rig's cell count, then shrunk to the
  // packed size below.
  const std::uint32_t size = kelvo::LprMaxRecordSize(1, rig.cells.size(), 0, 0, 0, nullptr);
  ObjectHandle h = kNoHandle;
  Directory->AllocRecord(h, size);
  if (h == kNoHandle) return msg::OutOfMemory;
  std::uint8_t* rec = Directory->PinRecord(h);
  if (rec == nullptr) {
    // A record that can't be pinned is freed again.
    Directory->FreeRecord(h);
    return msg::Error;
  }
  kelvo::LprRecord step(rec, size);
  kelvo::ParamValueArray empty(static_cast<std::uint16_t>(rig.cells.size()), nullptr);
  // The blackout step packs an empty value array with the show's default chase-step time, so it
  // holds no values.
  step.Init(1, kelvo::KindDefaultTime(kelvo::TheShowHeader(), kelvo::TimeKind::ChaseStep));
  step.PackCells(empty, kelvo::lpr::kAnyType, nullptr, rig);
  const std::uint32_t total = step.TotalSize();
  Directory->UnpinRecord(rec);
  Directory->ResizeRecord(h, total, true);
  // The blackout step is stored one number after the step: step 1 of chase 3 goes under 30002.
  if (Directory->Insert(h, kKindStep, 0, c * kStepKey + s + 1) != msg::Done) {
    Directory->FreeRecord(h);
    return msg::Error;
  }
  // Step 48's blackout step, under 49, stays out of the step set but is still named the blackout
  // step.
  if (s < kMaxStep) chase.AddStep(static_cast<std::uint8_t>(s + 1));
  chase.SetBOStep(static_cast<std::uint8_t>(s + 1));
  return msg::Done;
}

MessageCode CConsoleCore::StoreEffect(std::uint32_t n) {
  // Only the low byte of n is kept.
  n = static_cast<std::uint8_t>(n);
  if (n < 1 || n > kMaxStep) return kTextStored;
  // STAND-IN: the effect matrix cell (0, n) is unpinned here and pinned
  // again after the store once the console holds the matrices.
  UnpinObject(Store.LookUnderEdit);
  const MessageCode r = StoreCore(kKindEffect, 4, kelvo::lpr::kAnyType, n, false, nullptr, nullptr);
  // Only a plain Done re-pins the effect and loads its default times and name; any other success
  // just reports kEffectStored.
  if (r == msg::Done) {
    PinObject(Store.LookUnderEdit, Directory->FindObject(kKindEffect, 0, n));
    LoadDefaultTimes(kKindEffect);
    LoadEditedObjectName(Store.LookUnderEdit.Record);
  }
  MessageParams[0] = static_cast<std::int32_t>(n);
  return msg::IsSuccess(r) ? kEffectStored : r;
}
