// The object screens' common actions: object numbers stepped within their
// type's range (scenes skip the numbers that hold none), objects viewed in
// the programmer ("View" and "View Solo") and on the view screen, copy and
// move sources chosen, groups chosen by number and the direct playbacks.
#include "features/objects/objects.h"

#include <algorithm>

#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/effects/effects.h"
#include "features/object_transfer/object_transfer.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/show_header.h"
#include "tables/automatic_objects.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"

namespace {
using Dir = CObjectDirectory;

constexpr std::uint32_t kSceneType = 1;
constexpr std::uint32_t kChaseType = 2;
constexpr std::uint32_t kStepType = 7;
constexpr std::uint32_t kLibType = 4;
constexpr std::uint32_t kGroupType = 5;
constexpr std::uint32_t kEffectType = 6;
constexpr std::uint32_t kQlistType = 9;
constexpr std::uint32_t kCueType = 10;
constexpr std::uint32_t kViewLayout = 4;
constexpr std::uint32_t kQlistViewLayout = 11;
constexpr std::uint32_t kLastScene = 2000;
constexpr std::uint32_t kLastEffect = 72;  // 49 and up are the built-in effects
constexpr std::uint32_t kTitleBandView = 0x400;
constexpr std::uint32_t kViewInsertBits = 0x20 | 0x200 | 0x400 | 0x800;

// The scene ranges: 1..240, the submaster scenes 1001..1023 and 1101..2000.
bool InSceneRange(std::uint32_t n) {
  return (n >= 1 && n <= 240) || (n >= 1001 && n <= 1023) || (n >= 1101 && n <= kLastScene);
}
}  // namespace

std::uint32_t CObjects::NextExistingScene(std::uint32_t from, bool up) const {
  if (core_.Services.Directory == nullptr) return kNone32;
  std::int64_t n = from;
  for (n += up ? 1 : -1; n >= 1 && n <= kLastScene; n += up ? 1 : -1) {
    const auto s = static_cast<std::uint32_t>(n);
    if (InSceneRange(s) && core_.Services.Directory->FindObject(Dir::kScene, 0, s) != kNoHandle) return s;
  }
  return kNone32;
}

bool CObjects::ObjectNumberRange(std::uint32_t type, std::uint32_t& first, std::uint32_t& last) const {
  const screen::Id mode = core_.Modes.CurrentMode.load();
  switch (type) {
    case kSceneType: first = 1, last = kLastScene; return true;
    case kChaseType: first = 1, last = 72; return true;
    case kLibType: first = 1, last = mode == screen::kLibrary ? 60 : 84; return true;
    case kGroupType: first = 1, last = 60; return true;
    case kEffectType: first = 1, last = 48; return true;
    default: return false;
  }
}

MessageCode CObjects::StepObjectOnScreen(InputEvent* e, std::uint32_t type) {
  // + and - choose whether the next numbers join the selection or leave it.
  if (e->argument >= 2) return core_.OnNumberPlusMinusKey(e);
  const bool up = e->argument == 1;
  std::uint32_t first = 0, last = 0;
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (!ObjectNumberRange(type, first, last) || n < static_cast<std::int32_t>(first) ||
      n > static_cast<std::int32_t>(last) || (type == kSceneType && !InSceneRange(static_cast<std::uint32_t>(n))))
    return msg::NoSelection;
  std::uint32_t next;
  if (type == kSceneType) {
    next = NextExistingScene(static_cast<std::uint32_t>(n), up);
  } else {
    next = static_cast<std::uint32_t>(n + (up ? 1 : -1));
    if (next < first || next > last) next = kNone32;
  }
  if (next == kNone32) return msg::IllegalNumber;
  if (core_.Modes.CurrentMode.load() == screen::kView) CProgrammer::Of(core_).ClearEditor(true);
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(next));
  // The screen's own number key selects it.
  e->code = kFnUKey;
  e->argument = next;
  e->value = 0;
  e->flags = event_flags::kKeyEvent | event_flags::kNumberPaged;
  core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

// ---- Viewing ----

MessageCode CObjects::ViewObject(std::uint32_t kind, std::uint32_t number, bool solo) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(kind, 0, number);
  if (h == kNoHandle) return msg::Done;
  FreezeForView(solo);
  return LoadViewedLook(h, state_.AddToEditor != 0);
}

// "View Solo" freezes the playbacks once (not while blind) and clears the
// editor before the first view.
void CObjects::FreezeForView(bool solo) {
  if (state_.ViewFrozen || !solo) return;
  if (!core_.Flags.BlindFlag) {
    FreezePlaybacks();
    state_.ViewFrozen = 1;
  }
  CProgrammer::Of(core_).ClearEditor(true);
}

void CObjects::FreezePlaybacks() {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr) return;
  // Marking fails only without an engine. A view freezes what it can: a pot
  // whose stop fails plays on through the view.
  static_cast<void>(ep->MarkActivePots());
  for (std::uint32_t slot = kelvo::kFirstPotSlot; slot < kelvo::kSlotCount; ++slot) {
    const kelvo::CPlayback* p = ep->Playback(slot);
    if (p != nullptr && p->Pot.Mode != kelvo::PlaybackKind::kEmpty) static_cast<void>(ep->StopPot(slot));
  }
}

// While the view screen is open the look joins the load buffer, where the
// examining displays read it; otherwise it replaces the programmer's cells.
MessageCode CObjects::LoadViewedLook(ObjectHandle h, bool merge) {
  const MessageCode r = merge ? CProgrammer::Of(core_).AddLookToEditor(h) : CProgrammer::Of(core_).LoadLookIntoEditor(h);
  core_.Display.RedrawMask |= redraw::kScreen;
  return r;
}

MessageCode CObjects::ViewSceneOnScreen(bool solo) {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (n == 0) return msg::IllegalNumber;
  if (n < 0 || !InSceneRange(static_cast<std::uint32_t>(n))) return msg::IllegalKey;
  return ViewObject(Dir::kScene, static_cast<std::uint32_t>(n), solo);
}

MessageCode CObjects::ViewCueOnScreen(bool solo) {
  std::int32_t cue = core_.NumberOnLevel(2);
  const std::uint32_t q = core_.QlistOnLevel1();
  if (cue < 0) {
    kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
    const std::uint32_t playing = ep != nullptr ? ep->SlotQlistCueId(kelvo::kQlistSlot) : kNone32;
    if (playing == kNone32) return msg::NoSelection;
    cue = static_cast<std::int32_t>(NumberInPage(playing));
  }
  return ViewObject(Dir::kScene, PagedNumber(q, static_cast<std::uint32_t>(cue)), solo);
}

std::uint16_t CObjects::ExamKeyHelp(const InputEvent&) const {
  const bool chosen = core_.Entry.TypedNumber != keypad::kNoNumber || core_.Keypad.range || core_.ObjectIdOnLevel() != kNone32;
  return chosen ? kKeyTaken : kKeyRefused;
}

MessageCode CObjects::EnterViewScreen(InputEvent*) {
  const std::uint32_t level = core_.Path.Level();
  const std::uint32_t type = core_.Path.ObjectTypes[level];
  const screen::Id from = core_.Modes.CurrentMode.load();
  // The programmer as it stands is set aside and comes back on leaving; the
  // displays show the examined look while the screen is open.
  state_.AddToEditor = 1;
  core_.Prompt.Exam = 1;
  state_.LayoutToRestore = core_.Services.Header->Display.select_index;
  CProgrammer::Of(core_).ClearPreviousContents();
  CProgrammer::Of(core_).SetAsideActiveBank();
  core_.Services.Shell->SetDisplayLayout(kViewLayout, false);
  // An object that cannot be shown (no number chosen, nothing stored) opens
  // the screen on the programmer as it stands.
  switch (type) {
    case kSceneType: static_cast<void>(ViewSceneOnScreen(false)); break;
    case kCueType: static_cast<void>(ViewCueOnScreen(false)); break;
    case kQlistType:
      core_.Services.Shell->SetDisplayLayout(kQlistViewLayout, false);
      break;
    case kChaseType:
    case kStepType:
      // The chosen step of the chase, else its first, beside the programmer.
      static_cast<void>(CChases::Of(core_).LoadStepIntoEditor(0));
      break;
    default: break;
  }
  core_.RequestViewUpdates(kViewInsertBits);
  core_.GoToMode(screen::kView, 0, 1);
  if (from == screen::kScene || from == screen::kChase || from == screen::kQlist) core_.Path.CurrentLevel = 1;
  core_.RequestViewUpdates(kTitleBandView);
  return msg::Done;
}

MessageCode CObjects::LeaveViewScreen() {
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::Done;
}

void CObjects::EndView() {
  state_.AddToEditor = 0;
  core_.Prompt.Exam = 0;
  state_.ViewFrozen = 0;
  CProgrammer::Of(core_).RestoreSetAsideBank();
  core_.Services.Shell->SetDisplayLayout(state_.LayoutToRestore, false);
  // An editor slot without a playback has no blind flag to clear.
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) static_cast<void>(ep->ClearPotBlind(kelvo::kEditorSlot));
  core_.RequestViewUpdates(kTitleBandView);
  CProgrammer::Of(core_).ClearLoadBuffer();
}

// ---- Copy and move sources ----

MessageCode CObjects::ChooseCopySource(std::uint32_t type, InputEvent* e) {
  std::uint32_t first = 0, last = 0;
  // The group select screen types on a level of its own; the sources are on
  // the objects' level.
  const std::int32_t n = core_.NumberOnLevel(core_.ObjectLevelIndex());
  if (!ObjectNumberRange(type, first, last)) return msg::IllegalKey;
  // A built-in effect or group is a source too: the copy itself refuses it
  // with its own answer.
  if (type == kEffectType) last = kLastEffect;
  if (type == kGroupType) last = automatic::kLastGroup;
  if (n < static_cast<std::int32_t>(first) || n > static_cast<std::int32_t>(last) ||
      (type == kSceneType && !InSceneRange(static_cast<std::uint32_t>(n))))
    return msg::IllegalKey;
  screen::Id move_screen = screen::kMain, copy_screen = screen::kMain;
  switch (type) {
    case kSceneType: move_screen = screen::kMoveScene, copy_screen = screen::kCopyScene; break;
    case kChaseType: move_screen = screen::kMoveChase, copy_screen = screen::kCopyChase; break;
    case kLibType: move_screen = screen::kMoveLibrary, copy_screen = screen::kCopyLibrary; break;
    case kEffectType: move_screen = screen::kMoveEffect, copy_screen = screen::kCopyEffect; break;
    case kGroupType: move_screen = screen::kMoveGroup, copy_screen = screen::kCopyGroup; break;
    default: return msg::IllegalKey;
  }
  return CObjectTransfer::Of(core_).StartCopyFromScreen(e, static_cast<std::int32_t>(last), move_screen, copy_screen,
                                                        type);
}

// ---- Choosing by number ----

bool CObjects::ObjectOnLevelExists(std::uint32_t type) const {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (core_.Services.Directory == nullptr || n < 0) return false;
  std::uint32_t number = static_cast<std::uint32_t>(n);
  if (type == kLibType && core_.Path.SelectedLibraryBank < 3) number = PagedNumber(core_.Path.SelectedLibraryBank, number);
  return core_.Services.Directory->FindObject(DirectoryKindOfType(type), 0, number) != kNoHandle;
}

// Object n (or, with n below 0, the one on the level) becomes the object
// under edit; a missing one is a new one, so the edit flag goes on.
MessageCode CObjects::SelectObjectNumber(std::uint32_t type, std::int32_t n) {
  if (type == kSceneType) {
    UnpinLookUnderEdit();
    if (n >= 0 && !InSceneRange(static_cast<std::uint32_t>(n))) return msg::IllegalNumber;
  }
  if (n >= 0) core_.PutOnCurrentLevel(n);
  if (core_.NumberOnCurrentLevel() >= 0 && !ObjectOnLevelExists(type)) core_.Flags.EditFlag = 1;
  MessageCode r = msg::IllegalKey;
  switch (type) {
    case kSceneType: r = OpenSceneForEdit(); break;
    case kLibType: r = OpenLibraryForEdit(); break;
    case kEffectType: r = OpenEffectForEdit(); break;
    default: break;
  }
  core_.ClearTypedNumber();
  return r;
}

// "View" of the library on the level: it must be in the palette matrix.
MessageCode CObjects::ViewLibraryOnScreen(bool solo) {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  const std::uint32_t row = core_.Path.SelectedLibraryBank;
  if (row >= 3 || n < 1 || core_.Services.Palettes == nullptr || core_.Services.Palettes->Cell(row, static_cast<std::uint32_t>(n)) == nullptr)
    return msg::RecordNotFound;
  FreezeForView(solo);
  const bool patching = CPatch::Of(core_).PatchRig() != nullptr;
  const MessageCode r = patching ? CLibraries::Of(core_).LoadLibraryIntoEditor(row, static_cast<std::uint32_t>(n))
                                 : CProgrammer::Of(core_).LoadObjectIntoEditor(Dir::kLibrary, PagedNumber(row, static_cast<std::uint32_t>(n)));
  if (msg::IsFailure(r) || !solo) return r;
  CProgrammer::Of(core_).SelectMarkedFixtures();
  kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (patching && selection != nullptr) {
    // The dimmer is a real parameter, so setting its level cannot fail.
    msg::CannotFail(CProgrammer::Of(core_).SetSelectedIntensity(kelvo::kCodeDimmer, 65535, true, nullptr));
    selection->ClearCells();
  }
  return r;
}

// "View" of effect n, the built-in ones included. Solo shows it alone: the
// effect's cells of the selected fixtures are selected and lit.
MessageCode CObjects::ViewEffectOnScreen(bool solo) {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (n < 1) return msg::RecordNotFound;
  FreezeForView(solo);
  // The intensity goes up first, so that an effect on the dimmer runs from it.
  // The dimmer is a real parameter, so setting its level cannot fail.
  if (solo) msg::CannotFail(CProgrammer::Of(core_).SetSelectedIntensity(kelvo::kCodeDimmer, 65535, false, nullptr));
  return CProgrammer::Of(core_).LoadEffectIntoEditor(static_cast<std::uint32_t>(n));
}

// ---- Groups by number (modes 10 and 52) ----

MessageCode CObjects::ChooseGroupNumber(std::uint32_t n) {
  // A built-in group named as the source of a copy or move stays on the
  // level: the copy itself refuses it with its own answer.
  if (n > 60 && n <= automatic::kLastGroup && core_.Prompt.CopyMode != 0) {
    core_.PutOnCurrentLevel(static_cast<std::int32_t>(n));
    return msg::Done;
  }
  if (n > 60) return msg::CantEditAutoGroup;
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(n));
  return SelectCurrentGroup(false);
}

// The group select screen picks any group that exists, the built-in ones
// and the device types among them.
MessageCode CObjects::ChooseGroupToSelect(std::uint32_t n) {
  if (n < automatic::kFirstGroup && !GroupExists(n)) return msg::RecordNotFound;
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(n));
  core_.Path.TypeHere() = kGroupType;
  // The group's parameters go onto the wheel pages: a group recalled is
  // worked with the wheels.
  const MessageCode r = SelectGroup(n, false, true, true, nullptr);
  LoadEditedObjectName(objects_.GroupUnderEdit.Record);
  return r;
}

// ---- Direct play (modes 84 and 85) ----

MessageCode CObjects::PlayDirectNumber(std::uint32_t n, bool chase) {
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(chase ? Dir::kChase : Dir::kScene, 0, n) == kNoHandle)
    return msg::RecordNotFound;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr) return msg::Error;
  return ep->PlayDirect(static_cast<std::uint8_t>(n % 96 + 21), chase ? 4 : 1, n, 0, true);
}

MessageCode CObjects::LeaveDirectPlay(InputEvent*) {
  core_.Path.ObjectNumbers[1] = -1;
  // A direct slot with nothing on it has nothing to let go.
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) static_cast<void>(ep->ReleaseDirect());
  return core_.GoBack();
}
