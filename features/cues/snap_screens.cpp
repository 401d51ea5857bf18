// The snap screen (8), one playback entry of the snap (13) and the scene or
// chase chosen for it (14, 15): stepping and recalling snaps, turning the
// snap's playbacks on and off, assigning ranges of objects to its entries,
// the snap's time and the start of a snap copy.
#include "features/cues/cues.h"

#include <vector>

#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kSnapType = 3, kPlayBackType = 8;
constexpr std::int32_t kLastSnap = 72;
constexpr std::uint32_t kEntries = kelvo::SnapRecord::kEntries;
constexpr std::uint32_t kLastFilledEntry = 20;  // the walk stops before the crossfader's entry
constexpr std::uint32_t kOn = 1, kOff = 3;

}  // namespace

// ---- Screen 8, snap ----

// PB in the editor opens the snap's playback entries.
MessageCode CCues::OnSnapPbKey(InputEvent*) { return core_.Flags.EditFlag ? OpenSnapPlaybacks() : msg::Done; }

// ENTER and the U-keys open the snap in the editor, else recall it.
MessageCode CCues::OnSnapChosenKey(InputEvent*) {
  return core_.Flags.EditFlag ? OpenSnapOnLevel() : RecallSnapOnLevel();
}

// STORE stores the stage into the snap.
MessageCode CCues::StoreStageIntoSnap(InputEvent* e) {
  e->argument = store::kArgStage;
  return core_.OnMainScreenKey(e);
}

MessageCode CCues::OpenSnapTimeKey(InputEvent*) { return OpenSnapTime(); }

MessageCode CCues::OnSnapScreenBackKey(InputEvent*) { return OnSnapScreenBack(); }

MessageCode CCues::OpenSnapOnLevel() {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (!InRange(n, 1, kLastSnap)) return msg::IllegalNumber;
  return CObjects::Of(core_).OpenSnapForEdit(static_cast<std::uint32_t>(n));
}

// PB in the editor: the snap's playback entries, one chosen at a time.
MessageCode CCues::OpenSnapPlaybacks() {
  const MessageCode r = OpenSnapOnLevel();
  if (msg::IsFailure(r)) return r;
  core_.GoToMode(screen::kPlaybackAssignment, 0, 1);
  core_.Path.ObjectTypes[2] = kPlayBackType;
  core_.Path.ObjectNumbers[2] = -1;
  return msg::Done;
}

// SNAP on the snap screen: recalls take effect at once, or wait for each playback's GO.
MessageCode CCues::ToggleSnapApplying() {
  if (core_.Flags.EditFlag == 0) state_.SnapApplying ^= 1;
  return msg::Done;
}

// NEXT and PREV: while editing, the next snap is opened; otherwise, with
// SNAP held, it is recalled on the playbacks.
MessageCode CCues::StepSnapNumber(InputEvent* e) {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (!InRange(n, 1, kLastSnap)) return msg::NoSelection;
  const std::int32_t next = e->argument == 1 ? n + 1 : n - 1;
  if (core_.Flags.EditFlag) {
    if (!InRange(next, 1, kLastSnap)) return msg::IllegalNumber;
    core_.NumberSelection.Clear();
    core_.PutOnCurrentLevel(next);
    return CObjects::Of(core_).OpenSnapForEdit(static_cast<std::uint32_t>(next));
  }
  if (!core_.Keys->IsHeld(kFnSnap, 0)) return msg::Done;
  if (!InRange(next, 1, kLastSnap)) return msg::IllegalNumber;
  const MessageCode r = RecallSnapNumber(static_cast<std::uint32_t>(next));
  if (msg::IsSuccess(r)) core_.Path.ObjectNumbers[1] = next;
  return r;
}

// Entry i on or off; a loaded playback follows at once.
void CCues::ResetSnapTimes() {
  for (kelvo::TimePair& pair : snap_edit_.SnapTimes) pair = kelvo::TimePair{};
  snap_edit_.SnapTimes[2].time = core_.Services.Header->DefaultTime[kelvo::TimeKind::Cue];
}

void CCues::SetSnapTimes(const kelvo::TimePair (&pairs)[kelvo::TimePairRecord::kPairs]) {
  std::copy(std::begin(pairs), std::end(pairs), snap_edit_.SnapTimes);
}

void CCues::SetSnapFade(std::uint32_t fade) { snap_edit_.SnapTimes[2].time = fade; }

void CCues::SetSnapLoop(std::uint32_t link, std::uint32_t count) {
  snap_edit_.LoopLink = link;
  snap_edit_.LoopCount = count;
}

void CCues::SetSnapEntryState(std::uint32_t i, std::uint32_t state) {
  const PinnedObject& snap_pin = CObjects::Of(core_).SnapUnderEdit();
  CObjectDirectory::Entry entry;
  core_.Services.Directory->ReadEntry(snap_pin.Handle, entry);
  kelvo::SnapRecord(snap_pin.Record, entry.record_size).SetEntryState(i, state);
  core_.Services.Directory->SetDirty(CObjectDirectory::kSnap);
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  const std::uint32_t slot = kelvo::kFirstPotSlot + i;
  const kelvo::CPlayback* pb = core_.PlaybackInSlot(slot);
  if (ep == nullptr || pb == nullptr || pb->Pot.Mode == kelvo::PlaybackKind::kEmpty) return;
  const bool waiting = pb->StateValue() == kelvo::pb::Waiting;
  // The playback was found just above, so its slot is valid; the entry's
  // state is stored whether or not the running pot follows it at once.
  if (state == kOn && waiting) static_cast<void>(ep->GoPot(slot));
  if (state == kOff && !waiting) static_cast<void>(ep->StopPot(slot));
}

MessageCode CCues::SetAllSnapPlaybacks(InputEvent* e) {
  const CObjects& objects = CObjects::Of(core_);
  if (!InRange(core_.NumberOnLevel(1), 1, kLastSnap)) return msg::IllegalKey;
  if (objects.SnapUnderEdit().Record == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  CObjectDirectory::Entry entry;
  core_.Services.Directory->ReadEntry(objects.SnapUnderEdit().Handle, entry);
  const kelvo::SnapRecord snap(objects.SnapUnderEdit().Record, entry.record_size);
  for (std::uint32_t i = 0; i < kEntries; ++i)
    if (snap.Entry(i).Mode != kelvo::PlaybackKind::kEmpty) SetSnapEntryState(i, e->argument == 1 ? kOn : kOff);
  return msg::SnapStored;
}

MessageCode CCues::OpenSnapTime() {
  const std::int32_t n = core_.NumberOnLevel(1);
  if (!InRange(n, 1, kLastSnap)) return msg::IllegalKey;
  const MessageCode r = CObjects::Of(core_).OpenSnapForEdit(static_cast<std::uint32_t>(n));
  if (msg::IsFailure(r)) return r;
  core_.GoToMode(screen::kSnapTimes, 0, 1);
  CChases::Of(core_).BeginTimeEdit();
  CProgrammer::Of(core_).SetShownTime(snap_edit_.SnapTimes[2].time);
  return msg::Done;
}

MessageCode CCues::StartSnapCopy(InputEvent* e) {
  return CObjectTransfer::Of(core_).StartCopyFromScreen(e, kLastSnap, screen::kMoveSnap, screen::kCopySnap, kSnapType);
}

MessageCode CCues::OnSnapScreenBack() {
  if (core_.NumberOnCurrentLevel() >= 0) {
    core_.PutOnCurrentLevel(-1);
    return msg::Done;
  }
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::Done;
}

// ---- Screen 13, one playback entry of the snap ----

MessageCode CCues::ChooseSnapSceneKey(InputEvent*) {
  core_.ClearTypedNumber();
  return ChooseSnapSceneEntry();
}

MessageCode CCues::ChooseSnapChaseKey(InputEvent*) {
  core_.ClearTypedNumber();
  return ChooseSnapChaseEntry();
}

// ENTER takes the typed playback; with none typed it is the snap screen's.
MessageCode CCues::EnterSnapPlaybackNumber(InputEvent* e) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return SnapScreenKey(e);
  const std::uint32_t n = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return SetSnapPlaybackNumber(n);
}

MessageCode CCues::SnapPlaybackNumberKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return SetSnapPlaybackNumber(e->argument);
}

// A playback's own key chooses its entry, as its number does.
MessageCode CCues::SnapPlaybackSelectKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return SnapPlaybackNumberKey(e);
}

MessageCode CCues::LeaveSnapPlayback(InputEvent*) {
  core_.ClearTypedNumber();
  return OnSnapPlaybackBack();
}

// "Update Snap/Cue" keeps its meaning whether an entry is chosen or not: it
// never becomes a store into the chosen playback.
MessageCode CCues::StoreOnSnapPlayback(InputEvent* e) {
  if (e->argument & store::kArgUpdateSnap) return core_.OnMainScreenKey(e);
  return SnapScreenKey(e);
}

MessageCode CCues::SnapScreenKey(InputEvent* e) { return core_.RunScreenHandler(screen::kSnap, e); }

MessageCode CCues::SnapPlaybackScreenKey(InputEvent* e) {
  return core_.RunScreenHandler(screen::kPlaybackAssignment, e);
}

MessageCode CCues::SetSnapPlaybackNumber(std::uint32_t n) {
  if (n < 1 || n > kEntries) return msg::IllegalNumber;
  core_.Path.ObjectTypes[2] = kPlayBackType;
  core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(n);
  return msg::Done;
}

MessageCode CCues::ChooseSnapSceneEntry() {
  if (!InRange(core_.NumberOnLevel(2), 1, kEntries)) return msg::IllegalKey;
  core_.GoToMode(screen::kPlaybackAssignmentScene, 0, 1);
  core_.Path.TypeHere() = kSceneType;
  return msg::Done;
}

MessageCode CCues::ChooseSnapChaseEntry() {
  if (!InRange(core_.NumberOnLevel(2), 1, kEntries)) return msg::IllegalKey;
  core_.GoToMode(screen::kPlaybackAssignmentChase, 0, 1);
  core_.Path.TypeHere() = kChaseType;
  return msg::Done;
}

MessageCode CCues::ToggleSnapPlaybackState(InputEvent* e) {
  const CObjects& objects = CObjects::Of(core_);
  const std::int32_t p = core_.NumberOnLevel(2);
  if (!InRange(p, 1, kEntries)) return msg::IllegalKey;
  if (objects.SnapUnderEdit().Record == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  CObjectDirectory::Entry entry;
  core_.Services.Directory->ReadEntry(objects.SnapUnderEdit().Handle, entry);
  const kelvo::PotState pot = kelvo::SnapRecord(objects.SnapUnderEdit().Record, entry.record_size).Entry(p - 1);
  if (pot.Mode == kelvo::PlaybackKind::kEmpty) return msg::PlaybackIsEmpty;
  SetSnapEntryState(static_cast<std::uint32_t>(p - 1), pot.AssignState == kOff ? kOn : kOff);
  return msg::Done;
}

MessageCode CCues::OnSnapPlaybackBack() {
  core_.GoToMode(screen::kSnap, 0, 0);
  return msg::Done;
}

// ---- Screens 14 and 15, the entry's scene or chase ----

// A number and THRU typed first: the key's object ends the range.
MessageCode CCues::AssignSnapPlaybackKey(InputEvent* e) {
  if (core_.Keypad.range) {
    core_.SetTypedNumber(static_cast<std::uint16_t>(e->argument));
    core_.AddTypedObjectNumber();
  }
  core_.ClearTypedNumber();
  return AssignSnapPlaybackObjects(e);
}

MessageCode CCues::BackToSnapPlayback(InputEvent*) {
  core_.GoToMode(screen::kPlaybackAssignment, 0, 0);
  return msg::Done;
}

// The numbers of the range go to the entries from the chosen playback on,
// skipping the entries already used; the crossfader's entry ends the walk.
MessageCode CCues::AssignSnapPlaybackObjects(InputEvent* e) {
  const PinnedObject& snap_pin = CObjects::Of(core_).SnapUnderEdit();
  if (snap_pin.Record == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  const std::int32_t p = core_.NumberOnLevel(2);
  if (!InRange(p, 1, kEntries)) return msg::IllegalKey;
  const std::uint32_t kind = core_.LevelType() == kChaseType ? CObjectDirectory::kChase : CObjectDirectory::kScene;
  std::vector<std::uint32_t> numbers;
  if (core_.NumberSelection.Count() > 1) {
    for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32 && numbers.size() < 10000;
         n = core_.NumberSelection.Next(n))
      numbers.push_back(NumberInPage(n));
  } else {
    numbers.push_back(e->argument);
  }
  // The range is used up: the next key assigns its own object.
  core_.NumberSelection.Clear();
  const std::uint32_t snap = static_cast<std::uint32_t>(core_.NumberOnLevel(1));
  const auto used = [this, &snap_pin](std::uint32_t i) {
    CObjectDirectory::Entry entry;
    core_.Services.Directory->ReadEntry(snap_pin.Handle, entry);
    return kelvo::SnapRecord(snap_pin.Record, entry.record_size).Entry(i).Mode != kelvo::PlaybackKind::kEmpty;
  };
  const std::uint32_t start = static_cast<std::uint32_t>(p) - 1;
  std::uint32_t index = start;
  for (std::size_t k = 0; k < numbers.size() && index < kEntries; ++k) {
    const MessageCode r = CObjects::Of(core_).AssignToSnapPlayback(snap, index, kind, numbers[k], core_.Services.Header->Time);
    if (msg::IsFailure(r)) return r;
    ++index;
    while (index < kLastFilledEntry && used(index)) ++index;
    if (index == kLastFilledEntry && start < kLastFilledEntry) {
      core_.Path.ObjectNumbers[2] = kLastFilledEntry + 1;
      return k + 1 < numbers.size() ? msg::SnapFull : msg::PlaybacksStored;
    }
  }
  if (index >= kEntries) {
    core_.Path.ObjectNumbers[2] = -1;
    core_.GoToMode(screen::kPlaybackAssignment, 0, 0);
    return msg::PlaybacksStored;
  }
  core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(index) + 1;
  return msg::PlaybacksStored;
}
