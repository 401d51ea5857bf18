// The store commands of the STORE key and the store screens: one per object
// type. Each checks its numbers, calls the store core and turns the result
// into the message the user sees.
#include "features/store/store.h"
#include "features/store/store_state.h"

#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "engine/engine_rig_tables.h"
#include "features/effects/effects.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"

namespace {
using namespace store;
constexpr std::uint32_t kKindLook = CObjectDirectory::kScene;
constexpr std::uint32_t kKindStep = CObjectDirectory::kChaseStep;
constexpr std::uint32_t kKindChase = CObjectDirectory::kChase;
constexpr std::uint32_t kKindEffect = CObjectDirectory::kEffect;
constexpr std::uint32_t kMaxChase = 72;
constexpr std::uint8_t kMaxStep = 48;
constexpr std::uint32_t kFirstSubmasterScene = 1001;
constexpr std::uint32_t kKindLibrary = CObjectDirectory::kLibrary;
constexpr std::uint32_t kMaxLibrary = 60;
constexpr std::uint32_t kScene3000 = 3000;
}  // namespace

// Stores look n from the source (the programmer when null); `existed` tells
// whether the scene was there before.
MessageCode CStore::StoreLook(std::uint32_t n, kelvo::ParamValueArray* source, bool& existed) {
  CObjects::Of(core_).UnpinLookUnderEdit();
  existed = core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(kKindLook, 0, n) != kNoHandle;
  const MessageCode r = StoreCore(kKindLook, 0, kelvo::lpr::kAnyType, n, false, nullptr, source);
  if (!msg::IsSuccess(r)) return r;
  // Telling the playbacks is refused only without an engine, and then none plays the look.
  if (existed)
    if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) static_cast<void>(e->NotifyObjectChanged(store_->LastStoredHandle));
  return r;
}

MessageCode CStore::StoreScene(std::uint32_t n) {
  if (!IsValidSceneNumber(n)) return msg::IllegalNumber;
  if (n >= kFirstCue) {
    core_.Dispatch.StateFlags |= state_flag::kCueNumberMessage;
    core_.Display.MessageParams[0] = static_cast<std::int32_t>(n % kFirstCue);
  } else {
    core_.Display.MessageParams[0] = static_cast<std::int32_t>(n);
  }
  return StoreProgrammerScene(n);
}

// Scene n from the programmer: 8 stored, 9 when it existed and Update is set.
MessageCode CStore::StoreProgrammerScene(std::uint32_t n) {
  const bool update = (CurrentStoreOptions() & kUpdate) != 0;
  bool existed = false;
  const MessageCode r = StoreLook(n, nullptr, existed);
  if (!msg::IsSuccess(r)) return r;
  return existed && update ? msg::SceneUpdated : msg::SceneStored;
}

MessageCode CStore::StoreSubmasterScene(std::uint32_t n, std::uint32_t playback) {
  if (!IsValidSceneNumber(n)) return msg::Error;
  const bool update = (CurrentStoreOptions() & kUpdate) != 0;
  bool existed = false;
  const std::uint32_t scene = kFirstSubmasterScene + static_cast<std::uint8_t>(playback);
  const MessageCode r = StoreLook(scene, &CProgrammer::Of(core_).AlternateArray(), existed);
  CProgrammer::Of(core_).ClearAlternateArray();
  core_.Display.MessageParams[0] = -1;
  if (!msg::IsSuccess(r)) return r;
  return existed && update ? msg::SubmasterUpdated : msg::SubmasterStored;
}

MessageCode CStore::StoreStep(std::uint32_t c, std::uint32_t s) {
  if (c < 1 || c > kMaxChase || s < 1 || s > kMaxStep || core_.Services.Directory == nullptr) return msg::Error;
  CObjects::Of(core_).UnpinLookUnderEdit();
  const ObjectHandle chase = core_.Services.Directory->FindObject(kKindChase, 0, c);
  if (chase == kNoHandle) return msg::Error;
  CObjects::Of(core_).UnpinChaseUnderEdit();
  const PinnedObject& chase_pin = CObjects::Of(core_).PinChaseUnderEdit(chase);
  if (chase_pin.Record == nullptr) return msg::Error;
  const std::uint32_t key = c * kStepKey + s;
  const bool update = (CurrentStoreOptions() & kUpdate) != 0;
  const bool existed = core_.Services.Directory->FindObject(kKindStep, 0, key) != kNoHandle;
  CObjectDirectory::Entry entry;
  core_.Services.Directory->ReadEntry(chase, entry);
  kelvo::ChaseRecord record(chase_pin.Record, entry.record_size);
  // The empty blackout step is no step to the user yet: the look that fills
  // it is a new step.
  LoadStepTimes(key, record.BOStep() != s);
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(s);
  MessageCode r = StoreCore(kKindStep, 1, kelvo::lpr::kAnyType, key, false, nullptr, nullptr);
  if (!msg::IsSuccess(r)) return r;
  const ObjectHandle step = store_->LastStoredHandle;
  // The step number was checked at the top.
  static_cast<void>(record.AddStep(static_cast<std::uint8_t>(s)));
  // A look stored into the blackout step makes it a step like the others.
  if (record.BOStep() == s) record.SetBOStep(kelvo::ChaseRecord::kNoStep);
  if (record.NofSteps() == 1 && record.BOStep() == kelvo::ChaseRecord::kNoStep) {
    r = AddBlackoutStep(record, c, s);
    if (!msg::IsSuccess(r)) return r;
  }
  // Telling the playbacks is refused only without an engine, and then none plays the chase.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) {
    static_cast<void>(e->NotifyChaseEdited(chase, false));
    if (existed) static_cast<void>(e->NotifyObjectChanged(step));
  }
  return existed && update ? msg::StepUpdated : msg::StepStored;
}

void CStore::LoadStepTimes(std::uint32_t key, bool own) {
  CObjects& objects = CObjects::Of(core_);
  objects.UnpinLookUnderEdit();
  if (own) objects.PinLookUnderEdit(core_.Services.Directory->FindObject(kKindStep, 0, key));
  CProgrammer::Of(core_).LoadDefaultTimes(kelvo::TimeKind::ChaseStep);
  // The store resizes the step's block, which a pin would refuse.
  objects.UnpinLookUnderEdit();
}

// A chase's first step gets an empty step behind it that the chase fades
// to at its end.
MessageCode CStore::AddBlackoutStep(kelvo::ChaseRecord& chase, std::uint32_t c, std::uint32_t s) {
  const kelvo::LprRigView rig = core_.Services.RigTables->View();
  const std::uint32_t size = kelvo::LprMaxRecordSize(1, rig.cells.size(), 0, 0, 0, nullptr);
  ObjectHandle h = kNoHandle;
  core_.Services.Directory->AllocRecord(h, size);
  if (h == kNoHandle) return msg::OutOfMemory;
  // Until it is entered in the index the new record is this function's own, and freeing it
  // cannot be refused.
  std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
  if (rec == nullptr) {
    msg::CannotFail(core_.Services.Directory->FreeRecord(h));
    return msg::Error;
  }
  kelvo::LprRecord step(rec, size);
  kelvo::ParamValueArray empty(static_cast<std::uint16_t>(rig.cells.size()), nullptr);
  MessageCode built = step.Init(1, kelvo::KindDefaultTime(*core_.Services.Header, kelvo::TimeKind::ChaseStep));
  if (built == msg::Done) built = step.PackCells(empty, kelvo::lpr::kAnyType, nullptr, rig);
  const std::uint32_t total = step.TotalSize();
  core_.Services.Directory->UnpinRecord(rec);
  if (built == msg::Done) built = core_.Services.Directory->ResizeRecord(h, total, true);
  if (built == msg::Done) built = core_.Services.Directory->Insert(h, kKindStep, 0, c * kStepKey + s + 1);
  if (built != msg::Done) {
    msg::CannotFail(core_.Services.Directory->FreeRecord(h));
    return msg::IsFailure(built) ? built : msg::Error;
  }
  // s is below the last step here, so the step after it is a step number.
  if (s < kMaxStep) static_cast<void>(chase.AddStep(static_cast<std::uint8_t>(s + 1)));
  chase.SetBOStep(static_cast<std::uint8_t>(s + 1));
  return msg::Done;
}

MessageCode CStore::StoreScene3000(std::uint32_t n) {
  if (n != kScene3000) return msg::Done;
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(n);
  return StoreProgrammerScene(n);
}

// Re-pins the stored object as the object under edit with its name; the
// times are the caller's.
void CStore::FinishObjectStore(std::uint32_t kind, std::uint32_t number) {
  CObjects::Of(core_).UnpinLookUnderEdit();
  const PinnedObject& look = CObjects::Of(core_).PinLookUnderEdit(core_.Services.Directory->FindObject(kind, 0, number));
  CObjects::Of(core_).LoadEditedObjectName(look.Record);
}

MessageCode CStore::StoreLibrary(std::uint32_t row, std::uint32_t n) {
  if (n < 1 || n > kMaxLibrary) return msg::TextStored;
  if (core_.Services.Palettes == nullptr || row >= core_.Services.Palettes->Rows() || core_.Services.Directory == nullptr)
    return msg::Error;
  // The engine reads a pinned library; it is let go for the store and
  // pinned again after it, stored or not.
  const bool was_pinned = core_.Services.Palettes->Cell(row, n) != nullptr;
  // The cell was found pinned just above, so letting it go cannot be refused.
  if (was_pinned) msg::CannotFail(core_.Services.Palettes->UnpinCell(row, n));
  CObjects::Of(core_).UnpinLookUnderEdit();
  const bool update = (CurrentStoreOptions() & kUpdate) != 0;
  const std::uint32_t key = row * kStepKey + n;
  const MessageCode r = StoreCore(kKindLibrary, kTypeLibrary, row, key, false, nullptr, nullptr);
  if (r != msg::Done && r != msg::Cancelled) return r;
  // A cancelled store of a new library leaves nothing to pin; a stored one must be pinned for
  // the playbacks to read it.
  const MessageCode pinned = core_.Services.Palettes->PinCell(row, n);
  if (was_pinned) NotifyLibraryChanged(row, static_cast<std::uint8_t>(n));
  if (r == msg::Cancelled) {
    if (was_pinned)
      core_.GoToMode(screen::kMain, 0, 0);
    return r;
  }
  if (msg::IsFailure(pinned)) return pinned;
  const MessageCode loaded = CLibraries::Of(core_).LoadLibraryIntoEditor(row, n);
  if (loaded != msg::Done) return loaded;
  FinishObjectStore(kKindLibrary, key);
  for (kelvo::TimePair& pair : store_->EditorTimes) pair = {0xFFFFFFFFu, 0xFFFFFFFFu};
  store_->EditorTimes[2].time = core_.Services.Header->Time;
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(n);
  return was_pinned && update ? msg::LibUpdated : msg::LibStored;
}

MessageCode CStore::StoreEffect(std::uint32_t n) {
  n = static_cast<std::uint8_t>(n);
  if (n < 1 || n > kMaxStep) return msg::TextStored;
  // The engine reads a pinned effect: let go for the store, pinned again
  // after it whether or not it was pinned before.
  // A cell found pinned is let go without refusal.
  if (core_.Services.EffectMatrix != nullptr && core_.Services.EffectMatrix->Cell(0, n) != nullptr)
    static_cast<void>(core_.Services.EffectMatrix->UnpinCell(0, n));
  CObjects::Of(core_).UnpinLookUnderEdit();
  const MessageCode r = StoreCore(kKindEffect, kTypeEffect, kelvo::lpr::kAnyType, n, false, nullptr, nullptr);
  // As with a library: a stored effect must be pinned again, a cancelled new one has nothing to pin.
  MessageCode pinned = msg::Done;
  if ((r == msg::Done || r == msg::Cancelled) && core_.Services.EffectMatrix != nullptr) pinned = core_.Services.EffectMatrix->PinCell(0, n);
  if (r == msg::Done) {
    FinishObjectStore(kKindEffect, n);
    CProgrammer::Of(core_).LoadDefaultTimes(kKindEffect);
  }
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(n);
  if (r == msg::Done && msg::IsFailure(pinned)) return pinned;
  return msg::IsSuccess(r) ? msg::EffectStored : r;
}
