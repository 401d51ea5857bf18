// The Qlist screens' actions: Qlists loaded on playbacks, playbacks sent to
// a cue (at once or on the next GO), GO and BACK of a Qlist playback,
// unloading, the links between Qlists, the links, loops and triggers of
// cues, the cue and Qlist playback assignments and the snap recall.
#include "features/cues/cues.h"

#include <algorithm>

#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/system/system.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/screen_records.h"

namespace {
using Dir = CObjectDirectory;

constexpr std::uint32_t kPlayBackType = 8;
constexpr std::uint32_t kQlistType = 9;
constexpr std::uint32_t kCueType = 10;
constexpr std::uint32_t kLastQlist = 72;
constexpr std::uint32_t kScratchQlist = 100;
constexpr std::uint32_t kLastCue = 9999;
constexpr std::uint32_t kCrossfaderIndex = 20;  // playback 21
// A Qlist that puts no cue on its playback is loaded at most this often.
constexpr std::uint32_t kLoadAttempts = 4;
constexpr std::uint32_t kCueSheetView = 0x20;
constexpr std::uint32_t kLoopCountLimit = 1000;

}  // namespace

// ---- Levels and lookups ----

bool CCues::QlistExists(std::uint32_t q) const {
  return core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(Dir::kQlist, 0, q) != kNoHandle;
}

bool CCues::CueExists(std::uint32_t q, std::uint32_t cue) const {
  return core_.Services.Directory != nullptr && cue <= kLastCue &&
         core_.Services.Directory->FindObject(Dir::kSnap, 0, PagedNumber(q, cue)) != kNoHandle;
}

// ---- Selecting Qlists ----

MessageCode CCues::SelectQlistNumber(std::uint32_t n) {
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(n));
  const bool renumbering = state_.RenumberState != 0;
  const bool valid = (n >= 1 && n <= kLastQlist) || (renumbering && n == kScratchQlist);
  if (!valid) return renumbering ? msg::RecordNotFound : msg::IllegalNumber;
  return CObjects::Of(core_).OpenCurrentQlistForEdit();
}

MessageCode CCues::StepQlist(bool next) {
  if (!core_.Flags.EditFlag) return msg::IllegalKey;
  std::int32_t n = core_.NumberOnCurrentLevel();
  if (n < 0) n = 0;
  for (n += next ? 1 : -1; n >= 1 && n <= static_cast<std::int32_t>(kLastQlist); n += next ? 1 : -1) {
    if (!QlistExists(static_cast<std::uint32_t>(n))) continue;
    if (core_.Modes.CurrentMode.load() == screen::kView) CProgrammer::Of(core_).ClearEditor(true);
    return SelectQlistNumber(static_cast<std::uint32_t>(n));
  }
  return msg::IllegalNumber;
}

// ---- Loading and going to cues ----

MessageCode CCues::LoadQlistWithRetry(std::uint32_t slot, std::uint32_t q) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  MessageCode r = ep->LoadQlist(slot, q, kelvo::recall::kLoadQlist, true);
  // A Qlist that puts no cue on the playback is tried a few times, then given
  // up: the load's own failure, or an empty playback.
  for (std::uint32_t attempt = 1; !ep->SlotPlaysQlist(slot); ++attempt) {
    if (attempt >= kLoadAttempts) return msg::IsFailure(r) ? r : msg::PlaybackIsEmpty;
    r = ep->LoadQlist(slot, q, kelvo::recall::kLoadQlist, true);
  }
  return r;
}

MessageCode CCues::KeepLoadInSnap(std::uint32_t snap, std::uint32_t entry) {
  const MessageCode r = CObjects::Of(core_).StoreSnapEntryByNumber(snap, entry);
  return r == msg::RecordNotFound ? msg::Done : r;
}

MessageCode CCues::LoadAndGoToCue(std::uint32_t index, bool cue_screen, bool armed) {
  if (core_.NumberOnCurrentLevel() < 0) return msg::NoSelection;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  const std::uint32_t slot = index + kelvo::kFirstPotSlot;
  if (index > 21 || ep == nullptr || ep->Playback(slot) == nullptr) return msg::IllegalPlayback;
  const std::uint32_t q = core_.QlistOnLevel1();
  const bool crossfader = index == kCrossfaderIndex;
  const std::uint32_t before = ep->CueState(slot).qlist;
  const std::uint32_t current_snap = core_.Services.Header->CurrSnap;
  if (!cue_screen || crossfader) {
    if (!(crossfader && before == q)) {
      const MessageCode r = LoadQlistWithRetry(slot, q);
      if (r != msg::Done) return r;
      if (!crossfader || before == kNone32) {
        if (const MessageCode kept = KeepLoadInSnap(current_snap, index); msg::IsFailure(kept)) return kept;
      }
    }
  } else if (q != kNone32 && before != q) {
    const MessageCode r = ep->LoadQlist(slot, q, kelvo::recall::kLoadQlist, true);
    if (r != msg::Done) return r;
    if (before == kNone32) {
      if (const MessageCode kept = KeepLoadInSnap(current_snap, index); msg::IsFailure(kept)) return kept;
    }
  }
  MessageCode result = msg::Done;
  if (cue_screen) {
    const std::int32_t cue = core_.NumberOnCurrentLevel();
    const std::uint32_t id = PagedNumber(q, static_cast<std::uint32_t>(cue));
    if (armed) {
      if (!crossfader || CueExists(q, static_cast<std::uint32_t>(cue))) result = ep->ArmGotoCue(slot, id);
      if (msg::IsFailure(result)) return result;
    } else {
      result = ep->ArmGotoCue(slot, kNone32);
      if (msg::IsFailure(result)) return result;
      result = ep->RecallSnapOnPots(slot, id, core_.ShiftHeld() ? kelvo::recall::kShiftGoKey : kelvo::recall::kGoKey);
      if (msg::IsFailure(result)) return result;
    }
  }
  core_.RequestViewUpdates(kCueSheetView);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
  core_.GoToMode(screen::kMain, 0, 1);
  return result;
}

MessageCode CCues::LoadQlistOnPlayback(std::uint32_t index) {
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    const MessageCode r = SelectQlistNumber(core_.Entry.TypedNumber);
    core_.ClearTypedNumber();
    if (msg::IsFailure(r)) return r;
  }
  // Several selected Qlists go on the playbacks from this one on.
  if (core_.NumberSelection.Count() > 1 && core_.Path.ObjectTypes[1] == 9) return CChases::Of(core_).LoadSelectionOnPlayback(index);
  return LoadAndGoToCue(index, false, false);
}

MessageCode CCues::GoToCueOnPlayback(std::uint32_t index, bool armed) {
  return LoadAndGoToCue(index, true, armed);
}

MessageCode CCues::GoQlistPlayback(std::uint32_t slot, bool back) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr || ep->Playback(slot) == nullptr) return msg::IllegalPlayback;
  const bool held = ep->PotHeld(slot);
  if (!back) {
    if (held) return ep->ReleaseHold(slot);
    return ep->SetPotNextCue(slot, kelvo::recall::kGoKey, true);
  }
  if (held) {
    const MessageCode released = ep->ReleaseHold(slot);
    if (msg::IsFailure(released)) return released;
  }
  return ep->SetPotNextCue(slot, kelvo::recall::kShiftGoKey, false);
}

MessageCode CCues::UnloadQlist(std::uint32_t slot) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr || ep->Playback(slot) == nullptr) return msg::IllegalPlayback;
  ep->SetPotQlist(slot, kNone32);
  CObjects::Of(core_).UnpinQlistUnderEdit();
  if (slot == kelvo::kQlistSlot) ep->SetQlistName("");
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
  core_.RequestViewUpdates(kCueSheetView);
  return msg::Done;
}

// ---- Playback assignments of cues and Qlists (modes 65, 66, 68, 69) ----

MessageCode CCues::AssignOnQlistPlayback(std::uint32_t argument) {
  const screen::Id mode = core_.Modes.CurrentMode.load();
  const bool head = mode == screen::kQlistSnapPlaybacks || mode == screen::kQlistSnapPlaybackScene ||
                    mode == screen::kQlistSnapPlaybackChase;
  // On the playback screens themselves the current level holds the playback
  // chosen, and no scene or chase has been chosen for it yet.
  const bool chosen = mode != screen::kQlistSnapPlaybacks && mode != screen::kCueSnapPlaybacks;
  const std::int32_t number = chosen ? core_.NumberOnCurrentLevel() : -1;
  if (number < 0) return head ? msg::RecordNotFound : msg::NoSelection;
  const std::uint32_t level = core_.Path.Level();
  const std::int32_t p = core_.NumberOnLevel(level - 1);
  const std::uint32_t q = core_.QlistOnLevel1();
  // The snap belongs to the Qlist on level 1. With none there, or a number
  // that no Qlist has (BACK returns to this screen over a path that another
  // object's keys changed), there is no snap to give the playback.
  if (!QlistExists(q)) return msg::NoSelection;
  const std::uint32_t snap =
      head ? PagedNumber(q, 0) : PagedNumber(q, static_cast<std::uint32_t>(std::max(core_.NumberOnLevel(2), 0)));
  const std::uint32_t kind = core_.Path.ObjectTypes[level] == 2 ? Dir::kChase : Dir::kScene;
  if (const MessageCode opened = CObjects::Of(core_).OpenCueSnapForEdit(snap); msg::IsFailure(opened)) return opened;
  const MessageCode r = CObjects::Of(core_).AssignToSnapPlayback(snap, static_cast<std::uint32_t>(p - 1), kind,
                                                   static_cast<std::uint32_t>(number), 0);
  if (msg::IsFailure(r)) return r;
  core_.RequestViewUpdates(kCueSheetView);
  const bool plus = (argument & 16) != 0;
  const std::int32_t limit = head ? (core_.Services.Panel->PageSizeMode.load() == 0 ? 20 : 12) : 10;
  if (plus && p + 1 <= limit) {
    core_.Path.ObjectNumbers[level - 1] = p + 1;
    core_.PutOnCurrentLevel(-1);
    if (core_.Flags.EditFlag) {
      if (const MessageCode opened = CObjects::Of(core_).OpenCueSnapForEdit(snap); msg::IsFailure(opened)) return opened;
    }
  } else if (!plus) {
    // The entry is stored; with no screen to go back to, this one stays up.
    static_cast<void>(core_.GoBack());
  }
  return head ? msg::QlistStored : msg::CueStored;
}

// ---- Qlist links ----

MessageCode CCues::LinkQlist(std::uint32_t argument) {
  CObjects::Of(core_).UnpinQlistUnderEdit();
  const std::uint32_t t = core_.Entry.TypedNumber != keypad::kNoNumber ? core_.Entry.TypedNumber : argument;
  // The Qlist linked is the one shown; the link screen takes its target on a
  // level of its own. Both ends must exist before either is written; a
  // refused target is forgotten, so the next digit starts a new number.
  const std::uint32_t q = core_.QlistOnLevel1();
  if (!QlistExists(t) || !QlistExists(q)) {
    core_.ClearTypedNumber();
    return msg::RecordNotFound;
  }
  WithQlistRecord(t, [q](kelvo::QlistRecord& r) { r.SetPrev(q); });
  WithQlistRecord(q, [t](kelvo::QlistRecord& r) { r.SetNext(t); });
  CObjects::Of(core_).PinQlistUnderEdit(core_.Services.Directory->FindObject(Dir::kQlist, 0, t));
  core_.ClearTypedNumber();
  core_.GoToMode(screen::kQlistEditor, 0, 1);
  core_.RequestViewUpdates(kCueSheetView);
  return msg::LinkStored;
}

MessageCode CCues::ClearQlistLinks() {
  const std::uint32_t q = core_.QlistOnLevel1();
  if (!QlistExists(q)) return msg::RecordNotFound;
  std::uint32_t next = kNone32;
  WithQlistRecord(q, [&next](kelvo::QlistRecord& r) { next = r.Next(); });
  if (!QlistExists(next)) return msg::RecordNotFound;
  WithQlistRecord(next, [](kelvo::QlistRecord& r) { r.SetPrev(kNone32); });
  WithQlistRecord(q, [](kelvo::QlistRecord& r) { r.ClearLinks(); });
  core_.RequestViewUpdates(kCueSheetView);
  return msg::LinkCleared;
}

MessageCode CCues::LinkQlistSnap(std::uint32_t n) {
  if (n < 1 || n > kLastQlist) return msg::IllegalNumber;
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(Dir::kSnap, 0, n) == kNoHandle)
    return msg::RecordNotFound;
  const std::uint32_t q = core_.QlistOnLevel1();
  if (!QlistExists(q)) return msg::RecordNotFound;
  WithQlistRecord(q, [n](kelvo::QlistRecord& r) { r.SetSnap(n); });
  // The snap is linked; with no screen to go back to, this one stays up.
  static_cast<void>(core_.GoBack());
  return msg::QlistStored;
}

bool CCues::WithQlistRecord(std::uint32_t q, const std::function<void(kelvo::QlistRecord&)>& use) {
  if (core_.Services.Directory == nullptr) return false;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kQlist, 0, q);
  if (h == kNoHandle) return false;
  CObjectDirectory::Entry e;
  core_.Services.Directory->ReadEntry(h, e);
  CObjectCursor cursor(*core_.Services.Directory, h);
  std::uint8_t* rec = cursor.Pin();
  if (rec == nullptr) return false;
  kelvo::QlistRecord record(rec, e.record_size);
  use(record);
  core_.Services.Directory->SetDirty(Dir::kQlist);
  return true;
}

// ---- Cue links, loops and triggers ----

void CCues::WriteLoopFields() {
  kelvo::SnapRecord view(nullptr, 0);
  if (kelvo::SnapRecord* snap = CObjects::Of(core_).SnapUnderEdit(view)) {
    snap->SetLoop(snap_edit_.LoopLink, snap_edit_.LoopCount);
    core_.Services.Directory->SetDirty(Dir::kSnap);
  }
}

MessageCode CCues::OpenLinkScreen(bool loop) {
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  const std::int32_t qlist = core_.Path.ObjectNumbers[1];
  core_.GoToMode(loop ? screen::kCueLoop : screen::kCueLink, 0, 1);
  if (snap_edit_.LoopCount != kelvo::CueLoop::kOneWay) {
    snap_edit_.LoopLink = kNone32;
    snap_edit_.LoopCount = 0;
  }
  const std::uint32_t level = core_.Path.Level();
  if (level >= 1) {
    core_.Path.ObjectTypes[level - 1] = kQlistType;
    core_.Path.ObjectNumbers[level - 1] = qlist;
  }
  core_.Path.ObjectTypes[level] = kCueType;
  core_.Path.ObjectNumbers[level] =
      snap_edit_.LoopLink != kNone32 ? static_cast<std::int32_t>(NumberInPage(snap_edit_.LoopLink)) : -1;
  CProgrammer::Of(core_).SetWheelBank(0);
  return msg::Done;
}

MessageCode CCues::SetLinkTarget(std::uint32_t cue) {
  if (!CueExists(core_.QlistOnLevel1(), cue)) {
    // The number is refused either way; with no screen to go back to, this one stays up.
    static_cast<void>(core_.GoBack());
    return msg::IllegalNumber;
  }
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(cue));
  snap_edit_.LoopLink = PagedNumber(core_.QlistOnLevel1(), cue);
  return msg::Done;
}

MessageCode CCues::ClearCueLinkOrLoop(bool loop) {
  kelvo::SnapRecord view(nullptr, 0);
  if (CObjects::Of(core_).SnapUnderEdit(view) == nullptr) return msg::Error;
  if (core_.Path.CurrentLevel == 5) core_.PutOnCurrentLevel(-1);
  CObjects::Of(core_).LoadSnapLoopFields();
  const bool holds_link = snap_edit_.LoopLink != kNone32 && snap_edit_.LoopCount == kelvo::CueLoop::kOneWay;
  const bool holds_loop = snap_edit_.LoopLink != kNone32 && snap_edit_.LoopCount != kelvo::CueLoop::kOneWay;
  // The cue keeps what it holds either way; with no screen to go back to,
  // this one stays up.
  if (!loop && holds_loop) {
    static_cast<void>(core_.GoBack());
    return msg::LinkNotStoredOnCue;
  }
  if (loop && holds_link) {
    static_cast<void>(core_.GoBack());
    return msg::LoopNotStoredOnCue;
  }
  snap_edit_.LoopLink = kNone32;
  snap_edit_.LoopCount = 0;
  // The cleared fields are written back, so the key clears the cue itself.
  WriteLoopFields();
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
    ep->SetPlayingCueLoop(CurrentCueId(), {kNone32, 0}, !loop);
  return msg::Done;
}

std::uint32_t CCues::CurrentCueId() const {
  const std::int32_t cue = core_.NumberOnLevel(2);
  const std::uint32_t q = core_.QlistOnLevel1();
  return cue < 0 || q == kNone32 ? kNone32 : PagedNumber(q, static_cast<std::uint32_t>(cue));
}

// A refused target leaves the screen's target as it was.
MessageCode CCues::StoreLinkOrLoop(bool loop) {
  const std::uint32_t q = core_.QlistOnLevel1();
  const std::int32_t current = core_.NumberOnLevel(2);
  std::int32_t target = core_.NumberOnCurrentLevel();
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    const std::uint32_t typed = core_.Entry.TypedNumber;
    core_.ClearTypedNumber();
    if (typed < 1 || typed > kLastCue) return msg::IllegalNumber;
    target = static_cast<std::int32_t>(typed);
  }
  MessageCode answer;
  if (target >= 0) {
    if (!CueExists(q, static_cast<std::uint32_t>(target))) return msg::IllegalNumber;
    if (!loop && target < current) return msg::IllegalNumber;
    core_.PutOnCurrentLevel(target);
    snap_edit_.LoopLink = PagedNumber(q, static_cast<std::uint32_t>(target));
    if (!loop) snap_edit_.LoopCount = kelvo::CueLoop::kOneWay;
    else if (snap_edit_.LoopCount == kelvo::CueLoop::kOneWay) snap_edit_.LoopCount = 0;
    answer = loop ? msg::LoopStored : msg::LinkStored;
  } else {
    snap_edit_.LoopLink = kNone32;
    snap_edit_.LoopCount = 0;
    answer = loop ? msg::LoopCleared : msg::LinkCleared;
  }
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
    ep->SetPlayingCueLoop(CurrentCueId(), {snap_edit_.LoopLink, snap_edit_.LoopCount}, !loop);
  WriteLoopFields();
  // The fields are written; with no screen to go back to, this one stays up.
  static_cast<void>(core_.GoBack());
  core_.RequestViewUpdates(kCueSheetView);
  return answer;
}

MessageCode CCues::StepLoopCount(std::int32_t delta, std::uint32_t step) {
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  std::int64_t count = snap_edit_.LoopCount == kelvo::CueLoop::kOneWay ? 0 : snap_edit_.LoopCount;
  count += static_cast<std::int64_t>(step) * (delta > 0 ? 1 : delta < 0 ? -1 : 0);
  if (count < 1) count = 0;
  if (count >= kLoopCountLimit) count = kLoopCountLimit;
  snap_edit_.LoopCount = static_cast<std::uint32_t>(count);
  core_.Display.RedrawMask |= redraw::kCommandLine;
  return msg::Done;
}

MessageCode CCues::StoreTrigger(std::uint32_t n) {
  kelvo::SnapRecord view(nullptr, 0);
  kelvo::SnapRecord* snap = CObjects::Of(core_).SnapUnderEdit(view);
  // Nothing holds the trigger without a cue under edit.
  if (snap == nullptr || n < 1 || n > 255) return msg::Error;
  snap->SetTrigger(static_cast<std::uint8_t>(n - 1));
  core_.Services.Directory->SetDirty(Dir::kSnap);
  return msg::TriggerStored;
}

MessageCode CCues::ClearTrigger() {
  kelvo::SnapRecord view(nullptr, 0);
  kelvo::SnapRecord* snap = CObjects::Of(core_).SnapUnderEdit(view);
  if (snap == nullptr) return msg::Error;
  snap->SetTrigger(0xFF);
  core_.Services.Directory->SetDirty(Dir::kSnap);
  return msg::TriggerCleared;
}

// ---- Snaps ----

MessageCode CCues::SelectSnapNumber(std::uint32_t n) {
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(n));
  if (n < 1 || n > kLastQlist) return msg::IllegalNumber;
  return core_.Flags.EditFlag ? CObjects::Of(core_).OpenSnapForEdit(n) : msg::Done;
}

MessageCode CCues::RecallSnapOnLevel() {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (n < 1 || n > static_cast<std::int32_t>(kLastQlist)) return msg::NoSelection;
  const MessageCode r = RecallSnapNumber(static_cast<std::uint32_t>(n));
  // The recall has run; with no screen to go back to, this one stays up.
  static_cast<void>(core_.GoBack());
  return r;
}

MessageCode CCues::RecallSnapNumber(std::uint32_t n) {
  const std::uint8_t merge = core_.Services.Header->Snap_Option;
  std::uint32_t flags = 0;
  if (merge == 2 || (merge == 0 && !core_.ShiftHeld())) flags |= kelvo::recall::kEmpty;
  if (state_.SnapApplying != 0 || merge == 2) flags |= kelvo::recall::kPendingGo;
  const MessageCode r = CSystem::Of(core_).RecallSnap(n, flags);
  if (msg::IsSuccess(r)) core_.RequestViewUpdates(kCueSheetView);
  return r;
}

MessageCode CCues::StepSnapPage(bool up) {
  if (core_.Services.Directory == nullptr) return msg::NoSelection;
  std::int32_t n = std::max(core_.NumberOnCurrentLevel(), 0);
  for (n = up ? n + 1 : n - 1; n >= 1 && n <= static_cast<std::int32_t>(kLastQlist); n = up ? n + 1 : n - 1) {
    if (core_.Services.Directory->FindObject(Dir::kSnap, 0, static_cast<std::uint32_t>(n)) == kNoHandle) continue;
    core_.PutOnCurrentLevel(n);
    return RecallSnapNumber(static_cast<std::uint32_t>(n));
  }
  return msg::NoSelection;
}

MessageCode CCues::OpenQlistPlaybacks(bool head) {
  if (head && core_.QlistOnLevel1() == kNone32) return msg::NoSelection;
  core_.GoToMode(head ? screen::kQlistSnapPlaybacks : screen::kCueSnapPlaybacks, 0, 1);
  core_.Path.TypeHere() = kPlayBackType;
  return msg::Done;
}
