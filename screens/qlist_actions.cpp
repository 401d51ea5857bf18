// The Qlist screens' actions: Qlists loaded on playbacks, playbacks sent to
// a cue (at once or on the next GO), GO and BACK of a Qlist playback,
// unloading, the links between Qlists, the links, loops and triggers of
// cues, the cue and Qlist playback assignments and the snap recall.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/mode_table.h"

namespace {
using Dir = CObjectDirectory;

constexpr std::uint32_t kSnapType = 3;
// Object-type values written into Path.ObjectTypes by the link and playback screens.
constexpr std::uint32_t kPlayBackType = 8;
constexpr std::uint32_t kQlistType = 9;
constexpr std::uint32_t kCueType = 10;
// Qlists and snaps are numbered 1 to 72. Qlist 100 is accepted only while a renumber is in
// progress.
constexpr std::uint32_t kLastQlist = 72;
constexpr std::uint32_t kScratchQlist = 100;
// Cue numbers above this fail CueExists without a directory lookup.
constexpr std::uint32_t kLastCue = 9999;
constexpr std::uint32_t kCrossfaderIndex = 20;  // playback 21
// Codes handed to the engine: the load code goes to LoadQlist; GO and shift-GO go to
// RecallSnapOnPots and SetPotNextCue, and BACK uses shift-GO.
constexpr std::uint32_t kLoadCode = 49;
constexpr std::uint32_t kGoCode = 41;
constexpr std::uint32_t kShiftGoCode = 45;
// A Qlist that puts no cue on its playback is loaded at most this often.
constexpr std::uint32_t kLoadAttempts = 4;
// View bit passed to RequestViewUpdates after every change the cue sheet shows.
constexpr std::uint32_t kCueSheetView = 0x20;
// Loop counts are clamped to at most this.
constexpr std::uint32_t kLoopCountLimit = 1000;

// Message codes returned on success so the caller can report what was stored or cleared.
constexpr MessageCode kCueStored = 17;
constexpr MessageCode kQlistStored = 19;
constexpr MessageCode kLoopStored = 32;
constexpr MessageCode kLoopCleared = 33;
constexpr MessageCode kTriggerStored = 34;
constexpr MessageCode kTriggerCleared = 35;
constexpr MessageCode kLinkStored = 36;
constexpr MessageCode kLinkCleared = 37;
constexpr MessageCode kLinkNotOnCue = 51;
constexpr MessageCode kLoopNotOnCue = 52;
constexpr MessageCode kPlaybackEmpty = 127;
}  // namespace

// ---- Levels and lookups ----

std::int32_t CConsoleCore::NumberOnLevel(std::uint32_t level) const {
  // Levels past 8 read level 8. A negative number means nothing is chosen on that level.
  return Path.ObjectNumbers[level < 9 ? level : 8];
}

std::int32_t CConsoleCore::NumberOnCurrentLevel() const { return NumberOnLevel(Path.CurrentLevel); }

void CConsoleCore::PutOnCurrentLevel(std::int32_t n) { Path.NumberHere() = n; }

bool CConsoleCore::QlistExists(std::uint32_t q) const {
  return Directory != nullptr && Directory->FindObject(Dir::kQlist, 0, q) != kNoHandle;
}

// A cue exists when a snap is filed under its paged number within Qlist q.
bool CConsoleCore::CueExists(std::uint32_t q, std::uint32_t cue) const {
  return Directory != nullptr && cue <= kLastCue && Directory->FindObject(Dir::kSnap, 0, PagedNumber(q, cue)) != kNoHandle;
}

std::uint32_t CConsoleCore::QlistOnLevel1() const {
  // A negative level-1 number becomes kNone32.
  return Path.ObjectNumbers[1] >= 0 ? static_cast<std::uint32_t>(Path.ObjectNumbers[1]) : kNone32;
}

// ---- Selecting Qlists ----

MessageCode CConsoleCore::SelectQlistNumber(std::uint32_t n) {
  // The number is written to the level before the check, so an invalid one still stays there.
  PutOnCurrentLevel(static_cast<std::int32_t>(n));
  const bool renumbering = Cues.RenumberState != 0;
  const bool valid = (n >= 1 && n <= kLastQlist) || (renumbering && n == kScratchQlist);
  if (!valid) return renumbering ? msg::RecordNotFound : msg::IllegalNumber;
  return OpenCurrentQlistForEdit();
}

// Works only in edit. Starting from the current Qlist (negative taken as 0), it steps one at a
// time past missing numbers. For example, from 5 going up with 6 missing, it selects 7. Hitting 0
// or 73 gives IllegalNumber with the level unchanged.
MessageCode CConsoleCore::StepQlist(bool next) {
  if (!Flags.EditFlag) return msg::IllegalKey;
  std::int32_t n = NumberOnCurrentLevel();
  if (n < 0) n = 0;
  for (n += next ? 1 : -1; n >= 1 && n <= static_cast<std::int32_t>(kLastQlist); n += next ? 1 : -1) {
    if (!QlistExists(static_cast<std::uint32_t>(n))) continue;
    // In mode 119 the editor is cleared before the new Qlist opens.
    if (Modes.CurrentMode.load() == 119) ClearEditor(true);
    return SelectQlistNumber(static_cast<std::uint32_t>(n));
  }
  return msg::IllegalNumber;
}

// ---- Loading and going to cues ----

MessageCode CConsoleCore::LoadQlistWithRetry(std::uint32_t slot, std::uint32_t q) {
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  MessageCode r = ep->LoadQlist(slot, q, kLoadCode, true);
  // A Qlist that puts no cue on the playback is tried a few times, then given
  // up: the load's own failure, or an empty playback.
  for (std::uint32_t attempt = 1; !ep->SlotPlaysQlist(slot); ++attempt) {
    // The counter is 1 after the first load, so up to three reloads follow, four loads in all. The
    // last failure is returned; if the last load did not fail, kPlaybackEmpty is returned.
    if (attempt >= kLoadAttempts) return msg::IsFailure(r) ? r : kPlaybackEmpty;
    r = ep->LoadQlist(slot, q, kLoadCode, true);
  }
  return r;
}

// The index is 0-based (0 to 21), and a cue must be on the current level.
MessageCode CConsoleCore::LoadAndGoToCue(std::uint32_t index, bool cue_screen, bool armed) {
  if (NumberOnCurrentLevel() < 0) return msg::NoSelection;
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  const std::uint32_t slot = index + kelvo::kFirstPotSlot;
  if (index > 21 || ep == nullptr || ep->Playback(slot) == nullptr) return msg::IllegalPlayback;
  const std::uint32_t q = QlistOnLevel1();
  const bool crossfader = index == kCrossfaderIndex;
  const std::uint32_t before = ep->CueState(slot).qlist;
  const std::uint32_t current_snap = Header->CurrSnap;
  // A playback key, or any press on the crossfader, uses the retrying loader. The crossfader skips
  // loading when it already plays q, and stores the snap entry only when it was empty before.
  // Other playbacks store it on every load.
  if (!cue_screen || crossfader) {
    if (!(crossfader && before == q)) {
      const MessageCode r = LoadQlistWithRetry(slot, q);
      if (r != msg::Done) return r;
      if (!crossfader || before == kNone32) StoreSnapEntryByNumber(current_snap, index);
    }
  } else if (q != kNone32 && before != q) {
    const MessageCode r = ep->LoadQlist(slot, q, kLoadCode, true);
    if (r != msg::Done) return r;
    if (before == kNone32) StoreSnapEntryByNumber(current_snap, index);
  }
  MessageCode result = msg::Done;
  if (cue_screen) {
    const std::int32_t cue = NumberOnCurrentLevel();
    const std::uint32_t id = PagedNumber(q, static_cast<std::uint32_t>(cue));
    // Armed, the cue waits for the next GO (on the crossfader only if it exists). Unarmed, any
    // armed cue is cancelled and the cue is recalled at once, with shift-GO while shift is held.
    if (armed) {
      if (!crossfader || CueExists(q, static_cast<std::uint32_t>(cue))) ep->ArmGotoCue(slot, id);
    } else {
      ep->ArmGotoCue(slot, kNone32);
      result = ep->RecallSnapOnPots(slot, id, ShiftHeld() ? kShiftGoCode : kGoCode);
      // A failed recall returns before the views update and the mode changes.
      if (msg::IsFailure(result)) return result;
    }
  }
  RequestViewUpdates(kCueSheetView);
  Display.RedrawMask |= 0x05;
  GoToMode(0, 0, 1);
  return result;
}

MessageCode CConsoleCore::LoadQlistOnPlayback(std::uint32_t index) {
  // A typed number first selects the Qlist on the current level; failing that, nothing is loaded.
  if (Entry.TypedNumber != keypad::kNoNumber) {
    const MessageCode r = SelectQlistNumber(Entry.TypedNumber);
    ClearTypedNumber();
    if (msg::IsFailure(r)) return r;
  }
  // Several selected Qlists go on the playbacks from this one on.
  if (NumberSelection.Count() > 1 && Path.ObjectTypes[1] == 9) return LoadSelectionOnPlayback(index);
  return LoadAndGoToCue(index, false, false);
}

MessageCode CConsoleCore::GoToCueOnPlayback(std::uint32_t index, bool armed) {
  return LoadAndGoToCue(index, true, armed);
}

// GO on a held playback only releases the hold. BACK releases any hold and then steps back with
// the shift-GO code.
MessageCode CConsoleCore::GoQlistPlayback(std::uint32_t slot, bool back) {
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (ep == nullptr || ep->Playback(slot) == nullptr) return msg::IllegalPlayback;
  const bool held = ep->PotHeld(slot);
  if (!back) {
    if (held) return ep->ReleaseHold(slot);
    return ep->SetPotNextCue(slot, kGoCode, true);
  }
  if (held) ep->ReleaseHold(slot);
  return ep->SetPotNextCue(slot, kShiftGoCode, false);
}

// Clears the slot's Qlist and unpins the Qlist under edit. Only the Qlist slot also has its shown
// name cleared.
MessageCode CConsoleCore::UnloadQlist(std::uint32_t slot) {
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (ep == nullptr || ep->Playback(slot) == nullptr) return msg::IllegalPlayback;
  ep->SetPotQlist(slot, kNone32);
  UnpinObject(Objects.QlistUnderEdit);
  if (slot == kelvo::kQlistSlot) ep->SetQlistName("");
  Display.RedrawMask |= 0x05;
  RequestViewUpdates(kCueSheetView);
  return msg::Done;
}

// ---- Playback assignments of cues and Qlists (modes 65, 66, 68, 69) ----

MessageCode CConsoleCore::AssignOnQlistPlayback(std::uint32_t argument) {
  // Modes 68 and 69 assign to the Qlist's head snap (cue 0). Other modes assign to the cue on
  // level 2, negative read as 0. The playback number comes from the level above the current one,
  // 1-based.
  const bool head = Modes.CurrentMode.load() == 68 || Modes.CurrentMode.load() == 69;
  const std::int32_t number = NumberOnCurrentLevel();
  if (number < 0) return head ? msg::RecordNotFound : msg::NoSelection;
  const std::uint32_t level = Path.Level();
  const std::int32_t p = NumberOnLevel(level - 1);
  const std::uint32_t q = QlistOnLevel1();
  const std::uint32_t snap =
      head ? PagedNumber(q, 0) : PagedNumber(q, static_cast<std::uint32_t>(std::max(NumberOnLevel(2), 0)));
  // Type 2 on the current level assigns a chase; anything else assigns a scene.
  const std::uint32_t kind = Path.ObjectTypes[level] == 2 ? Dir::kChase : Dir::kScene;
  OpenCueSnapForEdit(snap);
  const MessageCode r = AssignToSnapPlayback(snap, static_cast<std::uint32_t>(p - 1), kind,
                                             static_cast<std::uint32_t>(number), 0);
  if (msg::IsFailure(r)) return r;
  RequestViewUpdates(kCueSheetView);
  // Bit 16 of the argument moves on to the next playback and clears the number for the next entry.
  // At the limit, nothing advances and the screen stays. For example, cue playback 10 with plus
  // neither advances nor goes back.
  const bool plus = (argument & 16) != 0;
  const std::int32_t limit = head ? (Panel->PageSizeMode.load() == 0 ? 20 : 12) : 10;
  if (plus && p + 1 <= limit) {
    Path.ObjectNumbers[level - 1] = p + 1;
    PutOnCurrentLevel(-1);
    if (Flags.EditFlag) OpenCueSnapForEdit(snap);
  } else if (!plus) {
    GoBack();
  }
  return head ? kQlistStored : kCueStored;
}

// ---- Qlist links ----

MessageCode CConsoleCore::LinkQlist(std::uint32_t argument) {
  // The Qlist under edit is unpinned before the checks, so a refused link leaves none pinned.
  UnpinObject(Objects.QlistUnderEdit);
  // A typed number wins over the key argument as the target Qlist.
  const std::uint32_t t = Entry.TypedNumber != keypad::kNoNumber ? Entry.TypedNumber : argument;
  const std::int32_t current = NumberOnCurrentLevel();
  // Both ends must exist before either is written.
  if (!QlistExists(t) || current < 0 || !QlistExists(static_cast<std::uint32_t>(current)))
    return msg::RecordNotFound;
  const auto q = static_cast<std::uint32_t>(current);
  // The target's previous becomes the current Qlist, and the current Qlist's next becomes the
  // target. The target is then pinned for editing.
  WithQlistRecord(t, [q](kelvo::QlistRecord& r) { r.SetPrev(q); });
  WithQlistRecord(q, [t](kelvo::QlistRecord& r) { r.SetNext(t); });
  PinObject(Objects.QlistUnderEdit, Directory->FindObject(Dir::kQlist, 0, t));
  ClearTypedNumber();
  GoToMode(57, 0, 1);
  RequestViewUpdates(kCueSheetView);
  return kLinkStored;
}

MessageCode CConsoleCore::ClearQlistLinks() {
  const std::int32_t current = NumberOnCurrentLevel();
  // The current Qlist must have an existing next; otherwise nothing is cleared. The next loses its
  // previous link first, then the current Qlist's links are cleared.
  if (current < 0 || !QlistExists(static_cast<std::uint32_t>(current))) return msg::RecordNotFound;
  const auto q = static_cast<std::uint32_t>(current);
  std::uint32_t next = kNone32;
  WithQlistRecord(q, [&next](kelvo::QlistRecord& r) { next = r.Next(); });
  if (!QlistExists(next)) return msg::RecordNotFound;
  WithQlistRecord(next, [](kelvo::QlistRecord& r) { r.SetPrev(kNone32); });
  WithQlistRecord(q, [](kelvo::QlistRecord& r) { r.ClearLinks(); });
  RequestViewUpdates(kCueSheetView);
  return kLinkCleared;
}

MessageCode CConsoleCore::LinkQlistSnap(std::uint32_t n) {
  // The snap must exist, and so must the Qlist on level 1, before the snap number is written into
  // it.
  if (n < 1 || n > kLastQlist) return msg::IllegalNumber;
  if (Directory == nullptr || Directory->FindObject(Dir::kSnap, 0, n) == kNoHandle) return msg::RecordNotFound;
  const std::uint32_t q = QlistOnLevel1();
  if (!QlistExists(q)) return msg::RecordNotFound;
  WithQlistRecord(q, [n](kelvo::QlistRecord& r) { r.SetSnap(n); });
  GoBack();
  return kQlistStored;
}

// Finds the Qlist, reads its record size, pins the record and hands a view of it to use, then
// marks the Qlist directory dirty. Any missing step returns false without calling use. The view is
// valid only inside the call.
bool CConsoleCore::WithQlistRecord(std::uint32_t q, const std::function<void(kelvo::QlistRecord&)>& use) {
  if (Directory == nullptr) return false;
  const ObjectHandle h = Directory->FindObject(Dir::kQlist, 0, q);
  if (h == kNoHandle) return false;
  CObjectDirectory::Entry e;
  Directory->ReadEntry(h, e);
  CObjectCursor cursor(*Directory, h);
  std::uint8_t* rec = cursor.Pin();
  if (rec == nullptr) return false;
  kelvo::QlistRecord record(rec, e.record_size);
  use(record);
  Directory->SetDirty(Dir::kQlist);
  return true;
}

// ---- Cue links, loops and triggers ----

kelvo::SnapRecord* CConsoleCore::SnapUnderEdit(kelvo::SnapRecord& view) {
  // The view is built in the caller's storage from the pinned snap and its directory size. With no
  // snap pinned, null is returned.
  if (Store.SnapUnderEdit.Record == nullptr || Directory == nullptr) return nullptr;
  CObjectDirectory::Entry e;
  Directory->ReadEntry(Store.SnapUnderEdit.Handle, e);
  view = kelvo::SnapRecord(Store.SnapUnderEdit.Record, e.record_size);
  return &view;
}

// Copies the pending LoopLink and LoopCount into the snap under edit; with none, nothing is
// written.
void CConsoleCore::WriteLoopFields() {
  kelvo::SnapRecord view(nullptr, 0);
  if (kelvo::SnapRecord* snap = SnapUnderEdit(view)) {
    snap->SetLoop(Objects.LoopLink, Objects.LoopCount);
    Directory->SetDirty(Dir::kSnap);
  }
}

// Mode 79 opens the loop screen and mode 70 the link screen. The level-1 Qlist is read before the
// mode change and put back one level above the current one.
MessageCode CConsoleCore::OpenLinkScreen(bool loop) {
  if (NumberOnLevel(2) < 0) return msg::NoSelection;
  const std::int32_t qlist = Path.ObjectNumbers[1];
  GoToMode(loop ? 79 : 70, 0, 1);
  // A pending one-way link survives opening the screen; a pending loop is cleared.
  if (Objects.LoopCount != kelvo::CueLoop::kOneWay) {
    Objects.LoopLink = kNone32;
    Objects.LoopCount = 0;
  }
  const std::uint32_t level = Path.Level();
  if (level >= 1) {
    Path.ObjectTypes[level - 1] = kQlistType;
    Path.ObjectNumbers[level - 1] = qlist;
  }
  Path.ObjectTypes[level] = kCueType;
  // The current level shows the pending target's number within its page, or -1 when there is none.
  Path.ObjectNumbers[level] =
      Objects.LoopLink != kNone32 ? static_cast<std::int32_t>(NumberInPage(Objects.LoopLink)) : -1;
  WheelBank = 0;
  return msg::Done;
}

MessageCode CConsoleCore::SetLinkTarget(std::uint32_t cue) {
  // A cue that does not exist closes the screen with IllegalNumber.
  if (!CueExists(QlistOnLevel1(), cue)) {
    GoBack();
    return msg::IllegalNumber;
  }
  PutOnCurrentLevel(static_cast<std::int32_t>(cue));
  Objects.LoopLink = PagedNumber(QlistOnLevel1(), cue);
  return msg::Done;
}

MessageCode CConsoleCore::ClearCueLinkOrLoop(bool loop) {
  kelvo::SnapRecord view(nullptr, 0);
  if (SnapUnderEdit(view) == nullptr) return msg::Error;
  // Only a cue on level 5 is cleared from the path.
  if (Path.CurrentLevel == 5) PutOnCurrentLevel(-1);
  LoadSnapLoopFields();
  // A link is stored as a count of kOneWay and a loop as any other count. Clearing the wrong kind
  // closes the screen with a message instead.
  const bool holds_link = Objects.LoopLink != kNone32 && Objects.LoopCount == kelvo::CueLoop::kOneWay;
  const bool holds_loop = Objects.LoopLink != kNone32 && Objects.LoopCount != kelvo::CueLoop::kOneWay;
  if (!loop && holds_loop) {
    GoBack();
    return kLinkNotOnCue;
  }
  if (loop && holds_link) {
    GoBack();
    return kLoopNotOnCue;
  }
  Objects.LoopLink = kNone32;
  Objects.LoopCount = 0;
  // The cleared fields are written back, so the key clears the cue itself.
  WriteLoopFields();
  if (kelvo::CEngineEntryPoints* ep = EntryPoints())
    ep->SetPlayingCueLoop(CurrentCueId(), {kNone32, 0}, !loop);
  return msg::Done;
}

std::uint32_t CConsoleCore::CurrentCueId() const {
  const std::int32_t cue = NumberOnLevel(2);
  const std::uint32_t q = QlistOnLevel1();
  return cue < 0 || q == kNone32 ? kNone32 : PagedNumber(q, static_cast<std::uint32_t>(cue));
}

// A typed cue (1 to 9999) replaces the current level first. Then a target must exist; a link may
// not point to an earlier cue, though the same cue is allowed, while a loop may point back.
MessageCode CConsoleCore::StoreLinkOrLoop(bool loop) {
  if (Entry.TypedNumber != keypad::kNoNumber) {
    const std::uint32_t typed = Entry.TypedNumber;
    ClearTypedNumber();
    if (typed < 1 || typed > kLastCue) return msg::IllegalNumber;
    PutOnCurrentLevel(static_cast<std::int32_t>(typed));
  }
  const std::uint32_t q = QlistOnLevel1();
  const std::int32_t target = NumberOnCurrentLevel();
  const std::int32_t current = NumberOnLevel(2);
  MessageCode answer;
  if (target >= 0) {
    if (!CueExists(q, static_cast<std::uint32_t>(target))) return msg::IllegalNumber;
    if (!loop && target < current) return msg::IllegalNumber;
    Objects.LoopLink = PagedNumber(q, static_cast<std::uint32_t>(target));
    if (!loop) Objects.LoopCount = kelvo::CueLoop::kOneWay;
    else if (Objects.LoopCount == kelvo::CueLoop::kOneWay) Objects.LoopCount = 0;
    answer = loop ? kLoopStored : kLinkStored;
  } else {
    Objects.LoopLink = kNone32;
    Objects.LoopCount = 0;
    answer = loop ? kLoopCleared : kLinkCleared;
  }
  // The engine learns of the change before the snap is written, and before the screen closes.
  if (kelvo::CEngineEntryPoints* ep = EntryPoints())
    ep->SetPlayingCueLoop(CurrentCueId(), {Objects.LoopLink, Objects.LoopCount}, !loop);
  WriteLoopFields();
  GoBack();
  RequestViewUpdates(kCueSheetView);
  return answer;
}

// Changes only the pending count, read as 0 when it holds the one-way marker. The step follows
// delta's sign. Results below 1 become 0, and the result is capped at 1000. For example, 3 with
// delta -1 and step 5 gives -2, stored as 0.
MessageCode CConsoleCore::StepLoopCount(std::int32_t delta, std::uint32_t step) {
  if (NumberOnLevel(2) < 0) return msg::NoSelection;
  std::int64_t count = Objects.LoopCount == kelvo::CueLoop::kOneWay ? 0 : Objects.LoopCount;
  count += static_cast<std::int64_t>(step) * (delta > 0 ? 1 : delta < 0 ? -1 : 0);
  if (count < 1) count = 0;
  if (count >= kLoopCountLimit) count = kLoopCountLimit;
  Objects.LoopCount = static_cast<std::uint32_t>(count);
  Display.RedrawMask |= 0x08;
  return msg::Done;
}

MessageCode CConsoleCore::StoreTrigger(std::uint32_t n) {
  kelvo::SnapRecord view(nullptr, 0);
  kelvo::SnapRecord* snap = SnapUnderEdit(view);
  // Nothing holds the trigger without a cue under edit.
  if (snap == nullptr || n < 1 || n > 255) return msg::Error;
  snap->SetTrigger(static_cast<std::uint8_t>(n - 1));
  Directory->SetDirty(Dir::kSnap);
  return kTriggerStored;
}

MessageCode CConsoleCore::ClearTrigger() {
  kelvo::SnapRecord view(nullptr, 0);
  kelvo::SnapRecord* snap = SnapUnderEdit(view);
  if (snap == nullptr) return msg::Error;
  snap->SetTrigger(0xFF);
  Directory->SetDirty(Dir::kSnap);
  return kTriggerCleared;
}

// ---- Snaps ----

MessageCode CConsoleCore::SelectSnapNumber(std::uint32_t n) {
  // As with Qlists, the number stays on the level even when out of range; the snap opens only in
  // edit.
  PutOnCurrentLevel(static_cast<std::int32_t>(n));
  if (n < 1 || n > kLastQlist) return msg::IllegalNumber;
  return Flags.EditFlag ? OpenSnapForEdit(n) : msg::Done;
}

// The screen closes after the recall, whether it worked or not.
MessageCode CConsoleCore::RecallSnapOnLevel() {
  const std::int32_t n = NumberOnCurrentLevel();
  if (n < 1 || n > static_cast<std::int32_t>(kLastQlist)) return msg::NoSelection;
  const MessageCode r = RecallSnapNumber(static_cast<std::uint32_t>(n));
  GoBack();
  return r;
}

MessageCode CConsoleCore::RecallSnapNumber(std::uint32_t n) {
  // Option 2 always recalls with Empty and PendingGo. Option 0 adds Empty unless shift is held.
  // Any other value adds neither, though PendingGo is also set while a snap is applying.
  const std::uint8_t merge = Header->Snap_Option;
  std::uint32_t flags = 0;
  if (merge == 2 || (merge == 0 && !ShiftHeld())) flags |= kelvo::apply_flag::Empty;
  if (Cues.SnapApplying != 0 || merge == 2) flags |= kelvo::apply_flag::PendingGo;
  const MessageCode r = RecallSnap(n, flags);
  if (msg::IsSuccess(r)) RequestViewUpdates(kCueSheetView);
  return r;
}

// Steps through the existing snaps from the current number (negative taken as 0), and the first
// one found is recalled at once. Off either end, NoSelection is returned.
MessageCode CConsoleCore::StepSnapPage(bool up) {
  if (Directory == nullptr) return msg::NoSelection;
  std::int32_t n = std::max(NumberOnCurrentLevel(), 0);
  for (n = up ? n + 1 : n - 1; n >= 1 && n <= static_cast<std::int32_t>(kLastQlist); n = up ? n + 1 : n - 1) {
    if (Directory->FindObject(Dir::kSnap, 0, static_cast<std::uint32_t>(n)) == kNoHandle) continue;
    PutOnCurrentLevel(n);
    return RecallSnapNumber(static_cast<std::uint32_t>(n));
  }
  return msg::NoSelection;
}

MessageCode CConsoleCore::OpenQlistPlaybacks(bool head) {
  // The head variant needs a Qlist on level 1. The playback type is set after the mode change, on
  // the level it left current.
  if (head && QlistOnLevel1() == kNone32) return msg::NoSelection;
  GoToMode(head ? 67 : 64, 0, 1);
  Path.TypeHere() = kPlayBackType;
  return msg::Done;
}
