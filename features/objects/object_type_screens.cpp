// The object screens' own keys: scene (6), library (9), group (10), effect
// (11 and 99), library category (83), and the direct scene and chase
// screens (84, 85). Each runs in the core's object screen frame, which opens
// a typed or chosen number before the screen's own keys act.
#include "features/objects/objects.h"

#include "features/chases/chases.h"
#include "features/effects/effects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

namespace {

enum Type : std::uint32_t { kScene = 1, kLib = 4, kGroup = 5, kEffect = 6 };

constexpr std::uint32_t kLibrariesLocked = 0x800000;

}  // namespace

// ---- Actions of the scene screen ----

// ENTER on an object: into the editor, and home when not editing.
MessageCode CObjects::EnterOnObject() {
  const MessageCode r = ViewSceneOnScreen(false);
  if (msg::IsSuccess(r) && !core_.Flags.EditFlag) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  return r;
}

MessageCode CObjects::OpenSceneTimes() {
  if (!InRange(core_.NumberOnCurrentLevel(), 1, 240)) return msg::IllegalNumber;
  core_.GoToMode(screen::kSceneTimes, 0, 1);
  CChases::Of(core_).BeginTimeEdit();
  return msg::Done;
}

MessageCode CObjects::InsertIntoEditor(InputEvent* e) {
  const MessageCode r = ViewSceneOnScreen(false);
  if (msg::IsFailure(r)) return r;
  return e->code == kFnGroup ? OnGroupKey(e) : core_.OnSelectionKindKey(e);
}

// ---- Screen 6, scene ----

MessageCode CObjects::OnSceneScreenKey(InputEvent* e) {
  return core_.RunObjectScreen(e, HandlerOf<&CObjects::SceneScreenKeys>);
}

MessageCode CObjects::SceneScreenKeys(InputEvent* e) {
  switch (e->code) {
    case kFnSelectionKind:
      if (core_.Prompt.CopyMode == 1) {
        core_.Prompt.CopyMode = 3;
        core_.GoToMode(screen::kGrabFromEditor, 0, 1);
        return msg::Done;
      }
      return InsertIntoEditor(e);
    case kFnPlaybackSelect:
    case kFnUKey: return core_.OpenAssignPlayback(e);
    case kFnPb:
      core_.Keypad.pb_key = true;
      core_.GoToMode(screen::kAssignToPlayback, 0, 1);
      return msg::Done;
    case kFnPrevNext: return StepObjectOnScreen(e, kScene);
    case kFnGroup: return InsertIntoEditor(e);
    case kFnEnter: return EnterOnObject();
    case kFnCopy:
    case kFnMove: return ChooseCopySource(kScene, e);
    case kFnTime: return OpenSceneTimes();
    case kFnView: return ViewSceneOnScreen(e->argument == 1);
    case kFnExam: return EnterViewScreen();
    default: return core_.OnMainScreenKey(e);
  }
}

// ---- Screen 9, library ----

MessageCode CObjects::OnLibraryScreenKey(InputEvent* e) {
  return core_.RunObjectScreen(e, HandlerOf<&CObjects::LibraryScreenKeys>);
}

MessageCode CObjects::LibraryScreenKeys(InputEvent* e) {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  switch (e->code) {
    case kFnBank: return OnLibKey(e);
    case kFnSelectionKind:
      if (!InRange(n, 1, 60)) return msg::IllegalKey;
      return core_.OnSelectionKindKey(e);
    case kFnPrevNext: return StepObjectOnScreen(e, kLib);
    case kFnGroup: return OnGroupKey(e);
    case kFnEnter:
      if (n < 0) return msg::Done;
      return OpenLibraryForEdit();
    case kFnUKey: return msg::Done;
    case kFnDelete: return core_.CommonKeyHandler(e);
    case kFnCopy:
    case kFnMove: return ChooseCopySource(kLib, e);
    case kFnView:
      if (core_.Path.SelectedLibraryBank > 2 || n < 1) return msg::RecordNotFound;
      return CLibraries::Of(core_).LoadLibraryIntoEditor(core_.Path.SelectedLibraryBank, static_cast<std::uint32_t>(n));
    default: return core_.OnMainScreenKey(e);
  }
}

// ---- Screen 10, group ----

MessageCode CObjects::OnGroupScreenKey(InputEvent* e) {
  return core_.RunObjectScreen(e, HandlerOf<&CObjects::GroupScreenKeys>);
}

MessageCode CObjects::GroupScreenKeys(InputEvent* e) {
  switch (e->code) {
    case kFnSelectionKind:
      if (!InRange(core_.NumberOnCurrentLevel(), 1, 60)) return msg::IllegalKey;
      if (e->argument > 2) return msg::IllegalSet;
      core_.Selections.FixtureSet = static_cast<std::uint8_t>(e->argument);
      core_.GoToMode(screen::kPlaybackEditSelection, 0, 1);
      return msg::Done;
    case kFnLevel:
      // The level key acts on the group editor.
      core_.Dispatch.RedispatchFlag = 1;
      core_.GoToMode(screen::kGroupSelect, 0, 1);
      return msg::Done;
    case kFnPrevNext: return StepObjectOnScreen(e, kGroup);
    case kFnGroup: return OnGroupKey(e);
    case kFnEnter: return msg::Done;
    case kFnUKey:
      core_.ClearTypedNumber();
      return ChooseGroupNumber(e->argument);
    case kFnCopy:
    case kFnMove: return ChooseCopySource(kGroup, e);
    case kFnStore:
      if (core_.Entry.TypedNumber != keypad::kNoNumber) CProgrammer::Of(core_).CommitTypedFixture();
      return core_.OnMainScreenKey(e);
    default: return core_.OnMainScreenKey(e);
  }
}

// ---- Screens 11 and 99, effect ----

MessageCode CObjects::OnEffectScreenKey(InputEvent* e) {
  return core_.RunObjectScreen(e, HandlerOf<&CObjects::EffectScreenKeys>);
}

MessageCode CObjects::EffectScreenKeys(InputEvent* e) {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  switch (e->code) {
    case kFnSelectionKind:
      if (!InRange(n, 1, 48)) return msg::CantEditAutoEffect;
      return core_.OnSelectionKindKey(e);
    case kFnPrevNext: return StepObjectOnScreen(e, kEffect);
    case kFnGroup: return OnGroupKey(e);
    case kFnEnter:
    case kFnUKey: return msg::Done;
    case kFnCopy:
    case kFnMove: return ChooseCopySource(kEffect, e);
    case kFnView:
      if (n < 1) return msg::NoSelection;
      return ViewEffectOnScreen(e->argument == 1);
    default: return core_.OnMainScreenKey(e);
  }
}

// ---- Screen 83, library category ----

MessageCode CObjects::OnLibraryCategoryScreenKey(InputEvent* e) {
  return core_.RunObjectScreen(e, HandlerOf<&CObjects::LibraryCategoryKeys>);
}

MessageCode CObjects::LibraryCategoryKeys(InputEvent* e) {
  switch (e->code) {
    case kFnBank:
      core_.Path.SelectedLibraryBank = e->argument;
      if (e->argument < 3) CProgrammer::Of(core_).SelectWheelBank(e->argument, !core_.ShiftHeld());
      core_.PutOnCurrentLevel(-1);
      return msg::Done;
    case kFnPrevNext: return core_.OnNumberPlusMinusKey(e);
    case kFnEnter: return msg::Done;
    case kFnUKey: {
      core_.ClearTypedNumber();
      const std::int32_t n = core_.NumberOnCurrentLevel();
      if (core_.Path.SelectedLibraryBank > 2 || !InRange(n, 1, 84)) return msg::IllegalKey;
      if (!core_.ShiftHeld()) CProgrammer::Of(core_).SelectLitFixtures();
      return CLibraries::Of(core_).LoadLibraryIntoEditor(core_.Path.SelectedLibraryBank, static_cast<std::uint32_t>(n));
    }
    case kFnBack:
      core_.ClearTypedNumber();
      return core_.GoBack();
    case kFnLockLibraries:
      core_.Services.Header->SystemFlags.fetch_xor(kLibrariesLocked);
      return msg::Done;
    default: return core_.OnMainScreenKey(e);
  }
}

// ---- Screens 84 and 85, direct scene and chase ----

MessageCode CObjects::OnSceneSelectScreenKey(InputEvent* e) {
  const std::uint16_t typed = core_.Entry.TypedNumber;
  switch (e->code) {
    case kFnKeypad: return core_.KeypadEntry(e);
    case kFnEnter:
      if (typed == keypad::kNoNumber) return msg::Done;
      core_.ClearTypedNumber();
      return PlayDirectNumber(typed, false);
    case kFnUKey:
      core_.ClearTypedNumber();
      return PlayDirectNumber(e->argument, false);
    case kFnBack:
      core_.ClearTypedNumber();
      return LeaveDirectPlay();
    default:
      if (typed != keypad::kNoNumber) {
        core_.ClearTypedNumber();
        // The key still does its own work; a scene that could not be played
        // is told when the key has nothing of its own to say.
        const MessageCode played = PlayDirectNumber(typed, false);
        const MessageCode r = core_.OnMainScreenKey(e);
        return msg::IsFailure(played) && r == msg::Done ? played : r;
      }
      return core_.OnMainScreenKey(e);
  }
}

MessageCode CObjects::OnChaseSelectScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnUKey:
      core_.ClearTypedNumber();
      return PlayDirectNumber(e->argument, true);
    case kFnBack: return LeaveDirectPlay();
    default: return core_.OnMainScreenKey(e);
  }
}

