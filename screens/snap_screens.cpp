// The snap screen (8), one playback entry of the snap (13) and the scene or
// chase chosen for it (14, 15): stepping and recalling snaps, turning the
// snap's playbacks on and off, assigning ranges of objects to its entries,
// the snap's time and the start of a snap copy.
#include <vector>

#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "screens/copy_start.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/mode_table.h"

namespace {

constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kSnapType = 3, kPlayBackType = 8;
constexpr std::int32_t kLastSnap = 72;
// Each loop over a snap's playback entries runs from 0 to kEntries - 1; the screens number those
// entries from 1 to kEntries.
constexpr std::uint32_t kEntries = kelvo::SnapRecord::kEntries;
constexpr std::uint32_t kLastFilledEntry = 20;  // the walk stops before the crossfader's entry
constexpr std::uint32_t kOn = 1, kOff = 3;
constexpr std::uint32_t kStoreStage = 64;
constexpr MessageCode kSnapStored = 3;
constexpr MessageCode kPlaybacksStored = 16;
constexpr MessageCode kSnapFull = 120;
constexpr MessageCode kPlaybackEmpty = 127;
constexpr std::size_t kHelpFreezeInSnap = 99, kHelpGoInSnap = 100;

}  // namespace

// ---- Screen 8, snap ----

MessageCode CConsoleCore::OnSnapScreenKey(InputEvent* e) {
  return RunObjectScreen(e, HandlerOf<&CConsoleCore::SnapScreenKeys>);
}

MessageCode CConsoleCore::SnapScreenKeys(InputEvent* e) {
  switch (e->code) {
    // PB is taken here and does nothing on the snap screen, so it never reaches the main screen's
    // handler.
    case kFnPb: return msg::Done;
    case kFnPrevNext: return StepSnapNumber(e);
    case kFnEnter:
    case kFnUKey: {
      // ENTER and a U-key both open the snap numbered on the current level; a number outside 1 to
      // 72, such as the -1 left by BACK, is refused.
      const std::int32_t n = NumberOnCurrentLevel();
      if (!InRange(n, 1, kLastSnap)) return msg::IllegalNumber;
      return OpenSnapForEdit(static_cast<std::uint32_t>(n));
    }
    case kFnCopy:
    case kFnMove: return StartSnapCopy(e);
    case kFnStore:
      // STORE goes on to the main screen's handler with its argument replaced by kStoreStage, not
      // with the key's own argument.
      e->argument = kStoreStage;
      return OnMainScreenKey(e);
    case kFnTime: return OpenSnapTime();
    case kFnBack: return OnSnapScreenBack();
    case kFnPlaybacksOnOff: return SetAllSnapPlaybacks(e);
    default: return OnMainScreenKey(e);
  }
}

// NEXT and PREV: while editing, the next snap is opened; otherwise, with
// SNAP held, it is recalled on the playbacks.
MessageCode CConsoleCore::StepSnapNumber(InputEvent* e) {
  const std::int32_t n = NumberOnCurrentLevel();
  if (!InRange(n, 1, kLastSnap)) return msg::NoSelection;
  // Argument 1 steps forward and anything else steps back; from snap 72, NEXT gives 73, which is
  // refused.
  const std::int32_t next = e->argument == 1 ? n + 1 : n - 1;
  if (Flags.EditFlag) {
    if (!InRange(next, 1, kLastSnap)) return msg::IllegalNumber;
    PutOnCurrentLevel(next);
    return OpenSnapForEdit(static_cast<std::uint32_t>(next));
  }
  // When not editing and SNAP is not held, the key is accepted but changes nothing.
  if (!Keys->IsHeld(kFnSnap, 0)) return msg::Done;
  if (!InRange(next, 1, kLastSnap)) return msg::IllegalNumber;
  const MessageCode r = RecallSnapNumber(static_cast<std::uint32_t>(next));
  // Level 1 of the path takes the new number only after a successful recall, so a failed recall
  // leaves the shown snap as it was.
  if (msg::IsSuccess(r)) Path.ObjectNumbers[1] = next;
  return r;
}

// Entry i on or off; a loaded playback follows at once.
void CConsoleCore::SetSnapEntryState(std::uint32_t i, std::uint32_t state) {
  CObjectDirectory::Entry entry;
  // The directory entry supplies record_size, which bounds the SnapRecord view over the record
  // under edit.
  Directory->ReadEntry(Store.SnapUnderEdit.Handle, entry);
  kelvo::SnapRecord(Store.SnapUnderEdit.Record, entry.record_size).SetEntryState(i, state);
  Directory->SetDirty(CObjectDirectory::kSnap);
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  // Entry i drives pot slot kFirstPotSlot + i, so entry 0 is the first pot slot.
  const std::uint32_t slot = kelvo::kFirstPotSlot + i;
  const kelvo::CPlayback* pb = PlaybackInSlot(slot);
  // Without the engine, a playback or a pot mode, only the stored state changes.
  if (ep == nullptr || pb == nullptr || pb->Pot.Mode == 0) return;
  // Only a real change reaches the engine: ON starts a waiting playback, and OFF stops one that is
  // not waiting.
  const bool waiting = pb->StateValue() == kelvo::pb::Waiting;
  if (state == kOn && waiting) ep->GoPot(slot);
  if (state == kOff && !waiting) ep->StopPot(slot);
}

MessageCode CConsoleCore::SetAllSnapPlaybacks(InputEvent* e) {
  // The snap number is read from level 1, because this key also runs on the entry screens, where
  // the current level is deeper.
  if (!InRange(NumberOnLevel(1), 1, kLastSnap)) return msg::IllegalKey;
  if (Store.SnapUnderEdit.Record == nullptr || Directory == nullptr) return msg::Error;
  CObjectDirectory::Entry entry;
  Directory->ReadEntry(Store.SnapUnderEdit.Handle, entry);
  const kelvo::SnapRecord snap(Store.SnapUnderEdit.Record, entry.record_size);
  for (std::uint32_t i = 0; i < kEntries; ++i)
    if (snap.Entry(i).Mode != 0) SetSnapEntryState(i, e->argument == 1 ? kOn : kOff);
  return kSnapStored;
}

MessageCode CConsoleCore::OpenSnapTime() {
  const std::int32_t n = NumberOnLevel(1);
  if (!InRange(n, 1, kLastSnap)) return msg::IllegalKey;
  const MessageCode r = OpenSnapForEdit(static_cast<std::uint32_t>(n));
  if (msg::IsFailure(r)) return r;
  GoToMode(18, 0, 1);
  BeginTimeEdit();
  // The time editor opens showing SnapTimes[2], read after OpenSnapForEdit has opened the snap.
  EditorKeys.Time.Shown = Objects.SnapTimes[2].time;
  return msg::Done;
}

MessageCode CConsoleCore::StartSnapCopy(InputEvent* e) {
  // The copy is bounded by the last snap number and is marked with the snap object type.
  return StartCopyFromScreen(*this, e, kLastSnap, 22, 33, kSnapType);
}

MessageCode CConsoleCore::OnSnapScreenBack() {
  // The first BACK only clears the number on the current level; a second BACK, with nothing
  // numbered, leaves for screen 0.
  if (NumberOnCurrentLevel() >= 0) {
    PutOnCurrentLevel(-1);
    return msg::Done;
  }
  return GoToMode(0, 0, 1);
}

// ---- Screen 13, one playback entry of the snap ----

MessageCode CConsoleCore::OnSnapEntryScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnScene: ClearTypedNumber(); return ChooseSnapSceneEntry();
    case kFnChase: ClearTypedNumber(); return ChooseSnapChaseEntry();
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter: {
      // ENTER with no typed number acts as on the snap screen.
      if (Entry.TypedNumber == keypad::kNoNumber) return OnSnapScreenKey(e);
      const std::uint32_t n = Entry.TypedNumber;
      ClearTypedNumber();
      return SetSnapPlaybackNumber(n);
    }
    case kFnUKey: ClearTypedNumber(); return SetSnapPlaybackNumber(e->argument);
    case kFnBack: ClearTypedNumber(); return OnSnapPlaybackBack();
    case kFnPlaybacksOnOff: return ToggleSnapPlaybackState(e);
    default: return OnSnapScreenKey(e);
  }
}

MessageCode CConsoleCore::SetSnapPlaybackNumber(std::uint32_t n) {
  // Choosing an entry marks level 2 as a playback so the entry screens can read its number there.
  if (n < 1 || n > kEntries) return msg::IllegalNumber;
  Path.ObjectTypes[2] = kPlayBackType;
  Path.ObjectNumbers[2] = static_cast<std::int32_t>(n);
  return msg::Done;
}

MessageCode CConsoleCore::ChooseSnapSceneEntry() {
  if (!InRange(NumberOnLevel(2), 1, kEntries)) return msg::IllegalKey;
  GoToMode(14, 0, 1);
  SetTypeOnCurrentLevel(kSceneType);
  return msg::Done;
}

MessageCode CConsoleCore::ChooseSnapChaseEntry() {
  if (!InRange(NumberOnLevel(2), 1, kEntries)) return msg::IllegalKey;
  GoToMode(15, 0, 1);
  SetTypeOnCurrentLevel(kChaseType);
  return msg::Done;
}

MessageCode CConsoleCore::ToggleSnapPlaybackState(InputEvent* e) {
  // In help mode, argument 0 shows the freeze help and any other argument shows the go help.
  if (Help.State == 1) return ShowKeyHelp(e->argument == 0 ? kHelpFreezeInSnap : kHelpGoInSnap);
  const std::int32_t p = NumberOnLevel(2);
  if (!InRange(p, 1, kEntries)) return msg::IllegalKey;
  if (Store.SnapUnderEdit.Record == nullptr || Directory == nullptr) return msg::Error;
  CObjectDirectory::Entry entry;
  Directory->ReadEntry(Store.SnapUnderEdit.Handle, entry);
  const kelvo::PotState pot = kelvo::SnapRecord(Store.SnapUnderEdit.Record, entry.record_size).Entry(p - 1);
  if (pot.Mode == 0) return kPlaybackEmpty;
  // The toggle is two-way only: an entry that is off turns on, and any other state turns off.
  SetSnapEntryState(static_cast<std::uint32_t>(p - 1), pot.AssignState == kOff ? kOn : kOff);
  return msg::Done;
}

MessageCode CConsoleCore::OnSnapPlaybackBack() { return GoToMode(8, 0, 0); }

// ---- Screens 14 and 15, the entry's scene or chase ----

MessageCode CConsoleCore::OnSnapEntryObjectScreenKey(InputEvent* e) {
  switch (e->code) {
    // On screens 14 and 15, a U-key assigns objects to the entries instead of choosing an entry.
    case kFnUKey: ClearTypedNumber(); return AssignSnapPlaybackObjects(e);
    case kFnBack: return OnSnapEntryBack();
    default: return OnSnapEntryScreenKey(e);
  }
}

// The numbers of the range go to the entries from the chosen playback on,
// skipping the entries already used; the crossfader's entry ends the walk.
MessageCode CConsoleCore::AssignSnapPlaybackObjects(InputEvent* e) {
  if (Store.SnapUnderEdit.Record == nullptr || Directory == nullptr) return msg::Error;
  const std::int32_t p = NumberOnLevel(2);
  if (!InRange(p, 1, kEntries)) return msg::IllegalKey;
  const std::uint32_t kind = LevelType() == kChaseType ? CObjectDirectory::kChase : CObjectDirectory::kScene;
  std::vector<std::uint32_t> numbers;
  // With more than one number selected, the whole selection is used in order, capped at 10000
  // numbers; otherwise only the key's own number is assigned.
  if (NumberSelection.Count() > 1) {
    for (std::uint32_t n = NumberSelection.First(); n != kNone32 && numbers.size() < 10000; n = NumberSelection.Next(n))
      numbers.push_back(NumberInPage(n));
  } else {
    numbers.push_back(e->argument);
  }
  const std::uint32_t snap = static_cast<std::uint32_t>(NumberOnLevel(1));
  // The snap record is re-read for each check because each assignment can change it.
  const auto used = [this](std::uint32_t i) {
    CObjectDirectory::Entry entry;
    Directory->ReadEntry(Store.SnapUnderEdit.Handle, entry);
    return kelvo::SnapRecord(Store.SnapUnderEdit.Record, entry.record_size).Entry(i).Mode != 0;
  };
  const std::uint32_t start = static_cast<std::uint32_t>(p) - 1;
  std::uint32_t index = start;
  // Example: with playback 3 chosen (start 2) and numbers {5, 6}, 5 goes to entry index 2; if
  // index 3 is used, 6 goes to index 4, and the path then points at playback 6.
  for (std::size_t k = 0; k < numbers.size() && index < kEntries; ++k) {
    const MessageCode r = AssignToSnapPlayback(snap, index, kind, numbers[k], Header->Time);
    if (msg::IsFailure(r)) return r;
    ++index;
    while (index < kLastFilledEntry && used(index)) ++index;
    // A walk that began below the crossfader's entry stops there: the path is set to playback 21,
    // and kSnapFull is returned if numbers are left unassigned.
    if (index == kLastFilledEntry && start < kLastFilledEntry) {
      Path.ObjectNumbers[2] = kLastFilledEntry + 1;
      return k + 1 < numbers.size() ? kSnapFull : kPlaybacksStored;
    }
  }
  // When the walk passes the last entry, the chosen playback is cleared and the single-entry
  // screen is shown again.
  if (index >= kEntries) {
    Path.ObjectNumbers[2] = -1;
    GoToMode(13, 0, 0);
    return kPlaybacksStored;
  }
  Path.ObjectNumbers[2] = static_cast<std::int32_t>(index) + 1;
  return kPlaybacksStored;
}

MessageCode CConsoleCore::OnSnapEntryBack() { return GoToMode(13, 0, 0); }
