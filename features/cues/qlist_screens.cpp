// The keys of the Qlist and cue screens: which Qlist or cue action each key
// reaches on the Qlist (61, 57) and cue (62, 58, 96) screens, the cue's
// scene, chase, times and playback screens, the link, trigger and loop
// screens and the Qlist and cue copy, move and renumber prompts.
#include "features/cues/cues.h"

#include <algorithm>

#include "controller/shell_port.h"
#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "features/store/store.h"
#include "show_data/show_header.h"
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kQlistType = 9, kCueType = 10;
constexpr std::uint32_t kCrossfader = 20;   // playback 21, counted from 0
constexpr std::uint8_t kInsertOption = 0x20;
constexpr std::uint32_t kLastCueNumber = 9999;  // in tenths, as a U-key on a cue page names it

bool IsOneOf(std::uint8_t code, std::initializer_list<std::uint8_t> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

MessageCode CCues::TakeTypedNumber(const std::function<MessageCode(std::uint32_t)>& take) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  const std::uint32_t n = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return take(n);
}

MessageCode CCues::AtForCopy(ScreenHandler copy_key, InputEvent* e) {
  if (core_.Prompt.CopyMode == 0) return msg::Done;
  core_.Prompt.AtFlag = 1;
  e->code = kFnCopy;
  return copy_key(core_, e);
}

// AT acts as COPY does on the Qlist screens: a typed number names the
// source Qlist first, and is no start of the target typed after AT.
MessageCode CCues::AtForQlistCopy(InputEvent* e) {
  if (core_.Prompt.CopyMode == 0) return msg::Done;
  const MessageCode r = TakeTypedNumber([this](std::uint32_t n) { return SelectQlistNumber(n); });
  if (msg::IsFailure(r)) return r;
  return AtForCopy(HandlerOf<&CCues::StartQlistCopyKey>, e);
}

// ---- The frame of the Qlist and cue screens ----

// `screen` is the screen whose handler runs the frame, which is not the
// current screen when a cue screen hands a key on to the Qlist screen's
// handler: framed as the Qlist screen, such a key goes on to screen 0 and
// never back to the cue screen's parent, itself.
bool CCues::QlistScreenFrame(screen::Id screen, InputEvent* e, MessageCode& result) {
  const bool qlist = screen == screen::kQlist;
  const bool editor_cue = screen == screen::kCueEditor || screen == screen::kStoreCue;
  // On the cue screens a U-key names the cue under it (its number in
  // tenths) as a typed number would.
  if (!qlist && e->code == kFnUKey && e->argument <= kLastCueNumber && core_.Entry.TypedNumber == keypad::kNoNumber)
    core_.SetTypedNumber(static_cast<std::uint16_t>(e->argument));
  bool skip = core_.MultiSelection() || e->code == kFnKeypad;
  if (qlist) skip = skip || IsOneOf(e->code, {kFnReset, kFnAt, kFnUKey, kFnDelete, kFnStore});
  if (editor_cue) skip = skip || e->code == kFnPrevNext;
  if (core_.Entry.TypedNumber != keypad::kNoNumber && !skip) {
    const std::uint32_t n = core_.Entry.TypedNumber;
    // A typed Qlist joins the number selection while one is being built: at
    // + or -, after +, and as the end of a THRU range.
    const bool building = core_.Prompt.Plus || core_.Keypad.range || (e->code == kFnPrevNext && e->argument >= 2);
    if (qlist && building) core_.AddTypedObjectNumber();
    core_.ClearTypedNumber();
    result = qlist ? SelectQlistNumber(n) : SelectCueNumber(static_cast<std::int32_t>(n));
    if (!msg::IsFailure(result)) return false;
    // The refusal is in result; with no screen to go back to, this one stays up.
    if (qlist) static_cast<void>(core_.GoBack());
    return true;
  }
  if (core_.Entry.TypedNumber == keypad::kNoNumber && core_.ObjectIdOnLevel() == kNone32 && e->code != kFnKeypad) {
    if (qlist && e->code == kFnQlist) return false;
    result = qlist ? core_.OnMainScreenKey(e) : QlistScreenKey(e);
    return true;
  }
  const bool store_key = e->code == kFnEnter || e->code == kFnStore;
  if (editor_cue && store_key && core_.Prompt.AtFlag && core_.MultiSelection()) {
    core_.Dispatch.RedispatchFlag = 1;
    core_.GoToMode(screen::kGrabFromEditor, 0, 1);
    result = msg::Done;
    return true;
  }
  return false;
}

// ---- Screen 61, Qlist ----

// The frame's answer, where it takes the key; a key it hands to a screen that
// does not take it answers ILLEGAL KEY, as NOT TAKEN would let it go on.
MessageCode CCues::FrameKey(screen::Id screen, InputEvent* e) {
  MessageCode r = msg::Done;
  if (!QlistScreenFrame(screen, e, r)) return msg::NotTaken;
  return r == msg::NotTaken ? msg::IllegalKey : r;
}

MessageCode CCues::QlistFrameKey(InputEvent* e) { return FrameKey(screen::kQlist, e); }

MessageCode CCues::QlistScreenKey(InputEvent* e) { return core_.RunScreenHandler(screen::kQlist, e); }

MessageCode CCues::LoadQlistKey(InputEvent* e) { return LoadQlistOnPlayback(e->argument - 1); }

MessageCode CCues::OpenAssignToPlayback(InputEvent*) {
  core_.Keypad.pb_key = true;
  core_.GoToMode(screen::kAssignToPlayback, 0, 1);
  return msg::Done;
}

// A Qlist's U-key chooses the Qlist under it, which the assign-to-playback
// screen then offers.
MessageCode CCues::AssignQlistKey(InputEvent* e) {
  if (const MessageCode r = SelectQlistNumber(e->argument); msg::IsFailure(r)) return r;
  return core_.OpenAssignPlayback(e);
}

MessageCode CCues::OnQlistKey(InputEvent*) {
  if (core_.ShiftHeld() && CPlaybackKeys::Of(core_).PendingPlaybackState() == 10)
    CPlaybackKeys::Of(core_).SetPendingPlaybackState(0);
  return msg::Done;
}

MessageCode CCues::OpenQlistCues(InputEvent* e) {
  // "Insert" (argument 1): the cue stored next is inserted before the cue of
  // its number, which moves up with those after it.
  core_.Prompt.InsertCue = e->argument == 1 ? 1 : 0;
  // CUE again on the cue screen, on fader page 3 of a panel with U-keys,
  // lets the U-keys choose the cues of the Qlist shown.
  if (core_.Modes.CurrentMode.load() == screen::kCue && !core_.ShiftHeld() &&
      core_.Services.Panel->FaderLayout.load() == 3 && core_.Services.Panel->PageSizeMode.load() != 0) {
    // A direct slot with nothing on it has nothing to let go.
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) static_cast<void>(ep->ReleaseDirect());
    core_.PanelKeys.UKeyType = kCueType;
    core_.PanelKeys.UKeyQlist = core_.QlistOnLevel1();
    CObjects::Of(core_).SetEngineObjectType(kelvo::entry::kDirectCue);
    return msg::Done;
  }
  if (core_.Prompt.StorePressed) {
    core_.Path.ObjectTypes[1] = kQlistType;
    core_.ClearTypedNumber();
  }
  core_.GoToMode(core_.Flags.EditFlag ? screen::kCueEditor : screen::kCue, 0, 1);
  CObjects::Of(core_).SetObjectOnLevel(kCueType, -1);
  return msg::Done;
}

// "Link", "Snap link" and "Clear links" of a Qlist.
MessageCode CCues::OnQlistLinkLoopKey(InputEvent* e) {
  switch (e->argument) {
    case 1:
      core_.GoToMode(screen::kQlistLink, 0, 1);
      return msg::Done;
    case 2:
      core_.GoToMode(screen::kSnapLink, 0, 1);
      return msg::Done;
    case 4: return ClearQlistLinks();
    default: return msg::IllegalKey;
  }
}

MessageCode CCues::LoadQlistOnCrossfader(InputEvent*) { return LoadQlistOnPlayback(kCrossfader); }

MessageCode CCues::UnloadQlistKey(InputEvent* e) {
  e->value = static_cast<std::int32_t>(kCrossfader);
  return UnloadQlist(kelvo::kQlistSlot);
}

MessageCode CCues::ExamineKey(InputEvent*) { return CObjects::Of(core_).EnterViewScreen(); }

MessageCode CCues::StartRenumberKey(InputEvent*) { return StartRenumber(); }

// The store's own answer is what is shown: a success message of its own (CUE
// STORED) keeps this screen, any other answer leaves it.
MessageCode CCues::QlistOtherKey(InputEvent* e, screen::Id from) {
  const MessageCode r = core_.HandOn(from, e);
  if (e->code == kFnStore && (msg::IsDone(r) || !msg::IsSuccess(r))) core_.GoToMode(screen::kMain, 0, 1);
  return r;
}

std::uint16_t CCues::ObjectKeyHelp(const InputEvent& e) const {
  const bool chosen = core_.Entry.TypedNumber != keypad::kNoNumber || core_.Keypad.range || core_.ObjectIdOnLevel() != kNone32;
  return chosen ? kKeyTaken : CPlaybackKeys::Of(core_).PlaybackKeyHelp(e);
}

// ---- Screen 62, cue ----

MessageCode CCues::InsertCueIntoEditor(InputEvent* e) {
  const MessageCode r = CObjects::Of(core_).ViewCueOnScreen(false);
  if (!msg::IsSuccess(r)) return r;
  return core_.OnSelectionKindKey(e);
}

MessageCode CCues::CueFrameKey(InputEvent* e) { return FrameKey(core_.Modes.CurrentMode.load(), e); }

// SELECT arms the cue for the playback's next GO; the flash key goes to it at once.
MessageCode CCues::GoToCueKey(InputEvent* e) {
  return GoToCueOnPlayback(e->argument - 1, e->code == kFnPlaybackSelect);
}

MessageCode CCues::GoToCueOnCrossfader(InputEvent*) { return GoToCueOnPlayback(kCrossfader, false); }

MessageCode CCues::AtForCueCopy(InputEvent* e) { return AtForCopy(HandlerOf<&CCues::StartCueCopyKey>, e); }

MessageCode CCues::IgnoreKey(InputEvent*) { return msg::Done; }

// The cue chosen here is the one deleted, asked first as on every road.
MessageCode CCues::DeleteOnCueScreen(InputEvent* e) {
  if (core_.NumberOnCurrentLevel() > 9998) {
    core_.GoToMode(screen::kMain, 0, 1);
    return msg::Done;
  }
  return core_.CommonKeyHandler(e);
}

// Outside the editor the cue's look, once in the editor, is worked on from
// the home screen.
MessageCode CCues::ViewCueKey(InputEvent* e) {
  const MessageCode r = CObjects::Of(core_).ViewCueOnScreen(e->argument == 1);
  if (msg::IsSuccess(r) && !core_.Flags.EditFlag) core_.GoToMode(screen::kMain, 0, 1);
  return r;
}

MessageCode CCues::StartCueCopyKey(InputEvent* e) { return StartCueCopy(e->code == kFnMove); }

MessageCode CCues::StoreOnCueScreen(InputEvent* e) {
  if (core_.Keypad.playback_index != 255 && (CStore::Of(core_).CurrentStoreOptions() & store::kUpdate))
    return StartQlistUpdate();
  return StoreCueOnScreen(e);
}

MessageCode CCues::CueScreenKeypad(InputEvent* e) {
  if (CStore::Of(core_).QlistStore()) return TypeQlistCueNumber(e);
  return QlistScreenKey(e);
}

MessageCode CCues::OpenCueTimesKey(InputEvent*) { return OpenCueTimes(); }

MessageCode CCues::OnCueTriggerKey(InputEvent*) {
  if (core_.Modes.CurrentMode.load() == screen::kTrigger) return ClearTrigger();
  core_.GoToMode(screen::kTrigger, 0, 1);
  return msg::Done;
}

// ---- Screens 58 and 96, the cue in the editor ----

MessageCode CCues::InsertIntoEditorKey(InputEvent* e) {
  CStore::Of(core_).StoreOptionsByte() |= kInsertOption;
  if (core_.Prompt.CopyMode == 1) {
    core_.GoToMode(screen::kGrabFromEditor, 0, 1);
    return msg::Done;
  }
  return InsertCueIntoEditor(e);
}

MessageCode CCues::StepCueKey(InputEvent* e) { return e->argument < 2 ? StepCue(e->argument == 1) : msg::IllegalKey; }

MessageCode CCues::OpenGroupEditor(InputEvent*) {
  if (core_.NumberOnCurrentLevel() < 0) return msg::NoSelection;
  core_.Dispatch.RedispatchFlag = 1;
  core_.GoToMode(screen::kEditor, core_.Selections.FixtureSet, 1);
  return msg::Done;
}

MessageCode CCues::EditorCueKeypad(InputEvent* e) {
  const MessageCode r = core_.KeypadEntry(e);
  if (e->argument == keypad::kThru && (CStore::Of(core_).CurrentStoreOptions() & store::kUpdate)) return TakeQlistCueNumber(e);
  return r;
}

MessageCode CCues::EnterOnEditorCue(InputEvent* e) {
  if (!core_.Prompt.StorePressed && !CStore::Of(core_).QlistStore()) return GoToCueOnPlayback(kCrossfader, false);
  return StoreCueOnScreen(e);
}

MessageCode CCues::AtOnEditorCue(InputEvent*) {
  if (core_.Prompt.CopyMode == 0) return msg::Done;
  core_.Prompt.AtFlag = 1;
  state_.ThruPending = 0;
  return StartCueCopy(core_.Prompt.CopyMode == 2);
}

MessageCode CCues::ChooseEditorCueKey(InputEvent* e) {
  MessageCode r = SelectCueNumber(static_cast<std::int32_t>(e->argument));
  if (msg::IsSuccess(r) && core_.Prompt.StorePressed) r = StoreCueOnScreen(e);
  core_.ClearTypedNumber();
  return r;
}

MessageCode CCues::OpenCuePlaybacks(InputEvent*) { return OpenQlistPlaybacks(false); }

MessageCode CCues::CommonKey(InputEvent* e) { return core_.CommonKeyHandler(e); }

// ---- Loop and link keys of the cue screens ----

MessageCode CCues::OnCueLoopKey(InputEvent* e) {
  core_.Keypad.range = false;
  if (e->argument == 5) return ClearTrigger();
  if (e->argument == 4) {
    // Refused (52) while the cue holds a link instead.
    const MessageCode r = ClearCueLinkOrLoop(true);
    return r == msg::Done ? msg::LoopCleared : r;
  }
  if (e->argument != 1 && e->argument != 3) return msg::IllegalKey;
  const std::uint32_t first = core_.NumberSelection.First();
  const MessageCode r = OpenLinkScreen(true);
  if (msg::IsFailure(r) || first == kNone32) return r;
  return SetLinkTarget(NumberInPage(first));
}

MessageCode CCues::OnCueLinkKey(InputEvent* e) {
  core_.Keypad.range = false;
  if (e->argument == 2) {
    // Refused (51) while the cue holds a loop instead.
    const MessageCode r = ClearCueLinkOrLoop(false);
    return r == msg::Done ? msg::LinkCleared : r;
  }
  if (e->argument != 1) return msg::IllegalKey;
  const std::uint32_t first = core_.NumberSelection.First();
  const bool several = core_.MultiSelection();
  const MessageCode r = OpenLinkScreen(false);
  if (msg::IsFailure(r) || !several) return r;
  return SetLinkTarget(NumberInPage(first));
}

// ---- Screen 57, the Qlist in the editor and while renumbering ----

MessageCode CCues::ChooseTypedQlist() {
  return TakeTypedNumber([this](std::uint32_t n) { return SelectQlistNumber(n); });
}

// ENTER chooses the typed Qlist, or renumbers the Qlists to the typed number.
MessageCode CCues::EnterOnQlistEditor(InputEvent*) {
  if (state_.RenumberState == 0) return ChooseTypedQlist();
  const std::uint32_t t = core_.Entry.TypedNumber == keypad::kNoNumber ? 0 : core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return RenumberQlists(t);
}

MessageCode CCues::ChooseQlistKey(InputEvent* e) {
  core_.ClearTypedNumber();
  if (state_.RenumberState == 2) return msg::Error;
  return SelectQlistNumber(e->argument);
}

MessageCode CCues::StartQlistCopyKey(InputEvent* e) { return StartQlistCopy(e->code == kFnMove); }

MessageCode CCues::OpenHeadPlaybacks(InputEvent*) { return OpenQlistPlaybacks(true); }

MessageCode CCues::EndRenumberKey(InputEvent*) { return LeaveRenumber(true); }

MessageCode CCues::TypedQlistThenHandOn(InputEvent* e, screen::Id from) {
  const MessageCode r = ChooseTypedQlist();
  return msg::IsFailure(r) ? r : core_.HandOn(from, e);
}

// ---- Screens 59 and 60, the cue's scene and chase ----

MessageCode CCues::OpenCueScene(InputEvent*) {
  core_.GoToMode(screen::kCueScene, 0, 1);
  return msg::Done;
}

MessageCode CCues::OpenCueChase(InputEvent*) {
  core_.GoToMode(screen::kCueChase, 0, 1);
  return msg::Done;
}

MessageCode CCues::PutCueObjectNumber(InputEvent* e) {
  core_.ClearTypedNumber();
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(e->argument));
  return msg::Done;
}

MessageCode CCues::BackToCueEditor(InputEvent*) {
  core_.GoToMode(screen::kCueEditor, 0, 0);
  return msg::Done;
}

// ---- Screen 63, cue times ----

MessageCode CCues::ChooseCueTimePartKey(InputEvent* e) {
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  return ChooseCueTimePart(e->argument);
}

// A time wheel steps by the unit its label names (its slot's parameter), not
// by its place; any other wheel is the common one.
MessageCode CCues::OnCueTimesWheel(InputEvent* e) {
  const WheelSlot* slot = e->argument < 5 ? &core_.Screen.WheelSlots[e->argument] : nullptr;
  if (slot == nullptr || slot->Function != kWheelTime) return core_.HandleWheel(e);
  return CueTimeWheel(e->value, slot->Parameter);
}

MessageCode CCues::StepCueTimesKey(InputEvent* e) {
  return e->argument < 2 ? StoreCueTimes(e->argument == 1 ? 1 : -1) : msg::IllegalKey;
}

MessageCode CCues::OnCueTimesKeypad(InputEvent* e) {
  if (e->argument == keypad::kThru) return CueTimeKey(0);
  return CueTimeKeypad(e);
}

MessageCode CCues::StoreCueTimesKey(InputEvent*) { return StoreCueTimes(0); }

MessageCode CCues::OnCueTimeKey(InputEvent* e) { return CueTimeKey(e->argument); }

MessageCode CCues::LeaveCueTimes(InputEvent*) {
  core_.Services.Shell->CloseSoftKeyDialog();
  return core_.GoBack();
}

// ---- Screens 64 to 69, the playbacks of a cue's snap and of a Qlist's head ----

// A cue's playback screen takes only the playbacks 1 to 10, the Qlist's own
// only 11 to 20.
MessageCode CCues::TakePlaybackNumber(std::uint32_t n) {
  const screen::Id mode = core_.Modes.CurrentMode.load();
  if (mode == screen::kCueSnapPlaybacks && (n < 1 || n > 10)) return msg::IllegalNumber;
  if (mode == screen::kQlistSnapPlaybacks && (n < 11 || n > 20)) return msg::IllegalNumber;
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(n));
  return msg::Done;
}

MessageCode CCues::TakeTypedPlayback() {
  return TakeTypedNumber([this](std::uint32_t n) { return TakePlaybackNumber(n); });
}

MessageCode CCues::OpenSnapPlaybackKind(screen::Id kind_screen, std::uint32_t type) {
  const MessageCode r = TakeTypedPlayback();
  if (!msg::IsSuccess(r)) return r;
  core_.GoToMode(kind_screen, 0, 1);
  core_.Path.TypeHere() = type;
  return msg::Done;
}

MessageCode CCues::OpenCueSnapScene(InputEvent*) { return OpenSnapPlaybackKind(screen::kCueSnapPlaybackScene, kSceneType); }

MessageCode CCues::OpenCueSnapChase(InputEvent*) { return OpenSnapPlaybackKind(screen::kCueSnapPlaybackChase, kChaseType); }

MessageCode CCues::OpenQlistSnapScene(InputEvent*) {
  return OpenSnapPlaybackKind(screen::kQlistSnapPlaybackScene, kSceneType);
}

MessageCode CCues::OpenQlistSnapChase(InputEvent*) {
  return OpenSnapPlaybackKind(screen::kQlistSnapPlaybackChase, kChaseType);
}

MessageCode CCues::PutPlaybackNumber(InputEvent* e) { return TakePlaybackNumber(e->argument); }

MessageCode CCues::AssignTypedPlayback(InputEvent* e) {
  const MessageCode r = TakeTypedPlayback();
  if (!msg::IsSuccess(r)) return r;
  return AssignOnQlistPlayback(e->argument);
}

// ENTER takes a typed playback; with none typed it is the main screen's.
MessageCode CCues::TypedPlaybackOrMainKey(InputEvent* e) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return core_.OnMainScreenKey(e);
  return TakeTypedPlayback();
}

// Any other key takes the typed playback first.
MessageCode CCues::TypedPlaybackThenMainKey(InputEvent* e, screen::Id from) {
  const MessageCode r = TakeTypedPlayback();
  if (!msg::IsSuccess(r)) return r;
  return core_.HandOn(from, e);
}

// ---- Screens 70 to 73 and 79: links, trigger, snap link, loop ----

MessageCode CCues::StoreCueLink(InputEvent*) {
  const MessageCode r = StoreLinkOrLoop(false);
  core_.ClearTypedNumber();
  return r;
}

MessageCode CCues::SetLinkTargetKey(InputEvent* e) { return SetLinkTarget(e->argument); }

MessageCode CCues::LeaveCueLink(InputEvent*) {
  core_.Path.ObjectTypes[3] = 0;
  core_.Path.ObjectNumbers[3] = -1;
  core_.GoToMode(screen::kQlistEditor, 0, 0);
  return msg::Done;
}

// LINK or LOOP again: back to the cue, forgetting the link or loop typed,
// and the key is the cue screen's.
MessageCode CCues::ReopenCueLink(InputEvent* e) {
  snap_edit_.LoopLink = kNone32;
  snap_edit_.LoopCount = 0;
  if (const MessageCode r = core_.GoBack(); msg::IsFailure(r)) return r;
  return OnCueLinkKey(e);
}

MessageCode CCues::ReopenCueLoop(InputEvent* e) {
  snap_edit_.LoopLink = kNone32;
  snap_edit_.LoopCount = 0;
  if (const MessageCode r = core_.GoBack(); msg::IsFailure(r)) return r;
  return OnCueLoopKey(e);
}

MessageCode CCues::TypeCueNumberKey(InputEvent* e) {
  core_.Dispatch.PendingStateFlags &= ~state_flag::kCueNumberMessage;
  return core_.KeypadEntry(e);
}

MessageCode CCues::StoreQlistLink(InputEvent*) { return LinkQlist(0); }

MessageCode CCues::LinkQlistKey(InputEvent* e) { return LinkQlist(e->argument); }

MessageCode CCues::BackToQlistEditor(InputEvent*) {
  core_.GoToMode(screen::kQlistEditor, 0, 0);
  return msg::Done;
}

MessageCode CCues::StoreTypedTrigger(InputEvent* e) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return core_.OnMainScreenKey(e);
  return TakeTypedNumber([this](std::uint32_t n) { return StoreTrigger(n); });
}

MessageCode CCues::ClearTriggerKey(InputEvent*) { return ClearTrigger(); }

MessageCode CCues::LinkQlistSnapKey(InputEvent* e) { return LinkQlistSnap(e->argument); }

// "X1" and "X10" count the loops; the other wheels do what they do anywhere.
MessageCode CCues::OnCueLoopWheel(InputEvent* e) {
  if (e->argument >= 12 || core_.Screen.WheelSlots[e->argument].Function != kWheelCount) return core_.HandleWheel(e);
  core_.Prompt.CurrentWheel = static_cast<std::uint8_t>(e->argument);
  const std::uint32_t step = std::max<std::uint32_t>(core_.Screen.WheelSlots[e->argument].Parameter, 1);
  return StepLoopCount(e->value, step);
}

MessageCode CCues::StoreCueLoop(InputEvent*) { return StoreLinkOrLoop(true); }

MessageCode CCues::GoBackKey(InputEvent*) { return core_.GoBack(); }

MessageCode CCues::RefuseKey(InputEvent*) { return msg::IllegalKey; }

// ---- Screens 28 and 75, Qlist move and copy ----

MessageCode CCues::RunQlistMoveCopy(std::uint32_t t) {
  core_.Prompt.AtFlag = 1;
  return core_.Modes.CurrentMode.load() == screen::kMoveQlist ? MoveQlists(t) : CopyQlists(t, false);
}

// A copy waits for AT before its target; a move takes it at once.
bool CCues::QlistTargetWaits() const {
  return core_.Modes.CurrentMode.load() != screen::kMoveQlist && !core_.Prompt.AtFlag;
}

MessageCode CCues::StartQlistTarget(InputEvent*) {
  core_.Prompt.AtFlag = 1;
  core_.EndTypedNumber();
  return msg::Done;
}

MessageCode CCues::RunTypedQlistMoveCopy(InputEvent*) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber || QlistTargetWaits()) return msg::Error;
  return TakeTypedNumber([this](std::uint32_t t) { return RunQlistMoveCopy(t); });
}

MessageCode CCues::QlistMoveCopyTargetKey(InputEvent* e) {
  if (QlistTargetWaits()) return msg::Done;
  core_.ClearTypedNumber();
  return RunQlistMoveCopy(e->argument);
}

// Another key takes a typed number as the Qlist to move or copy.
MessageCode CCues::TypedSourceQlistOrMain(InputEvent* e, screen::Id from) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return core_.HandOn(from, e);
  return TakeTypedNumber([this](std::uint32_t q) {
    if (!QlistExists(q)) return msg::RecordNotFound;
    core_.PutOnCurrentLevel(static_cast<std::int32_t>(q));
    return msg::Done;
  });
}

// ---- Screens 29 and 76, the target Qlist of a cue move or copy ----

MessageCode CCues::SetSceneTypeHere(InputEvent*) {
  core_.Path.TypeHere() = kSceneType;
  return msg::Done;
}

MessageCode CCues::RefuseChaseTarget(InputEvent*) {
  core_.ClearTypedNumber();
  return msg::IllegalKey;
}

MessageCode CCues::OpenTypedCueCopyTarget(InputEvent*) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  return TakeTypedNumber([this](std::uint32_t q) {
    const MessageCode r = CObjects::Of(core_).OpenQlistForEdit(q);
    return msg::IsFailure(r) ? r : ChooseCueCopyTarget(q);
  });
}

MessageCode CCues::SetAtFlag(InputEvent*) {
  core_.Prompt.AtFlag = 1;
  return msg::Done;
}

MessageCode CCues::CueCopyTargetKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return ChooseCueCopyTarget(e->argument);
}

MessageCode CCues::TypedCueTargetOrMain(InputEvent* e, screen::Id from) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return core_.HandOn(from, e);
  return TakeTypedNumber([this](std::uint32_t n) { return ChooseCueCopyTarget(n); });
}

// ---- Screens 30 and 77, the source cue of a cue move or copy ----

MessageCode CCues::RunCueMoveCopy(std::uint32_t t) {
  return core_.Modes.CurrentMode.load() == screen::kCopyCueSourceCue ? CopyCues(t) : MoveCues(t);
}

// SCENE goes back to name a scene instead.
MessageCode CCues::BackToSceneType(InputEvent*) {
  if (const MessageCode r = core_.GoBack(); msg::IsFailure(r)) return r;
  core_.SetTypeOnCurrentLevel(kSceneType);
  return msg::Done;
}

MessageCode CCues::RunTypedCueMoveCopy(InputEvent*) {
  if (!core_.Prompt.AtFlag) return msg::Error;
  return TakeTypedNumber([this](std::uint32_t t) { return RunCueMoveCopy(t); });
}

MessageCode CCues::CueMoveCopyTargetKey(InputEvent* e) {
  if (!core_.Prompt.AtFlag) return msg::Error;
  core_.ClearTypedNumber();
  return RunCueMoveCopy(e->argument);
}

MessageCode CCues::TypedSourceCueOrMain(InputEvent* e, screen::Id from) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return core_.HandOn(from, e);
  return TakeTypedNumber([this](std::uint32_t cue) {
    const std::uint32_t q = state_.TargetQlist != kNone32 ? state_.TargetQlist : core_.QlistOnLevel1();
    if (!CueExists(q, cue)) return msg::IllegalNumber;
    core_.PutOnCurrentLevel(static_cast<std::int32_t>(cue));
    return msg::Done;
  });
}

// ---- Screen 78, cue renumber ----

MessageCode CCues::RenumberTypedCues(InputEvent*) {
  const std::uint32_t t = core_.Entry.TypedNumber == keypad::kNoNumber ? 0 : core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return RenumberSelectedCues(t);
}

MessageCode CCues::RenumberCuesToKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return RenumberSelectedCues(e->argument);
}

// Any other key ends the renumbering.
MessageCode CCues::LeaveRenumberKey(InputEvent*) {
  core_.ClearTypedNumber();
  return LeaveRenumber(true);
}
