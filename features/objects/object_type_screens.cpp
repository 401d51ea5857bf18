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
MessageCode CObjects::EnterOnObject(InputEvent*) {
  const MessageCode r = ViewSceneOnScreen(false);
  if (msg::IsSuccess(r) && !core_.Flags.EditFlag) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  return r;
}

MessageCode CObjects::OpenSceneTimes(InputEvent*) {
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

// ---- Screen 6, scene (its keys: screen_keys.cpp) ----

// Runs the scene screen's keys, for the screens that hand theirs on to it.
MessageCode CObjects::OnSceneScreenKey(InputEvent* e) { return core_.RunScreenHandler(screen::kScene, e); }

// While a copy waits the scene goes into the editor all the same, then the
// grab from the editor opens: its keys keep of the scene what they name.
MessageCode CObjects::SceneSelectionKind(InputEvent* e) {
  const bool copying = core_.Prompt.CopyMode == 1;
  const MessageCode r = InsertIntoEditor(e);
  if (!copying || msg::IsFailure(r)) return r;
  core_.Prompt.CopyMode = 3;
  core_.GoToMode(screen::kGrabFromEditor, 0, 1);
  return r;
}

MessageCode CObjects::AssignByPb(InputEvent*) {
  core_.Keypad.pb_key = true;
  core_.GoToMode(screen::kAssignToPlayback, 0, 1);
  return msg::Done;
}

MessageCode CObjects::StepSceneOnScreen(InputEvent* e) { return StepObjectOnScreen(e, kScene); }
MessageCode CObjects::CopyScene(InputEvent* e) { return ChooseCopySource(kScene, e); }
MessageCode CObjects::ViewScene(InputEvent* e) { return ViewSceneOnScreen(e->argument == 1); }

// ---- Screen 9, library ----

MessageCode CObjects::LibrarySelectionKind(InputEvent* e) {
  if (!InRange(core_.NumberOnCurrentLevel(), 1, 60)) return msg::IllegalKey;
  return core_.OnSelectionKindKey(e);
}

MessageCode CObjects::StepLibraryOnScreen(InputEvent* e) { return StepObjectOnScreen(e, kLib); }

MessageCode CObjects::EnterOnLibrary(InputEvent*) {
  if (core_.NumberOnCurrentLevel() < 0) return msg::Done;
  return OpenLibraryForEdit();
}

MessageCode CObjects::CopyLibrary(InputEvent* e) { return ChooseCopySource(kLib, e); }

MessageCode CObjects::ViewLibrary(InputEvent* e) { return ViewLibraryOnScreen(e->argument == 1); }

// ---- Screen 10, group ----

MessageCode CObjects::GroupSelectionKind(InputEvent* e) {
  if (!InRange(core_.NumberOnCurrentLevel(), 1, 60)) return msg::IllegalKey;
  if (e->argument > 2) return msg::IllegalSet;
  core_.Selections.FixtureSet = static_cast<std::uint8_t>(e->argument);
  core_.GoToMode(screen::kPlaybackEditSelection, 0, 1);
  return msg::Done;
}

MessageCode CObjects::OpenGroupSelect(InputEvent*) {
  // The level key acts on the group editor.
  core_.Dispatch.RedispatchFlag = 1;
  core_.GoToMode(screen::kGroupSelect, 0, 1);
  return msg::Done;
}

MessageCode CObjects::StepGroupOnScreen(InputEvent* e) { return StepObjectOnScreen(e, kGroup); }

MessageCode CObjects::ChooseGroupByUKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return ChooseGroupNumber(e->argument);
}

MessageCode CObjects::CopyGroup(InputEvent* e) { return ChooseCopySource(kGroup, e); }

MessageCode CObjects::StoreOnGroupScreen(InputEvent* e) {
  if (core_.Entry.TypedNumber != keypad::kNoNumber) CProgrammer::Of(core_).CommitTypedFixture();
  return core_.OnMainScreenKey(e);
}

// ---- Screens 11 and 99, effect ----

MessageCode CObjects::EffectSelectionKind(InputEvent* e) {
  if (!InRange(core_.NumberOnCurrentLevel(), 1, 48)) return msg::CantEditAutoEffect;
  return core_.OnSelectionKindKey(e);
}

MessageCode CObjects::StepEffectOnScreen(InputEvent* e) { return StepObjectOnScreen(e, kEffect); }
MessageCode CObjects::CopyEffect(InputEvent* e) { return ChooseCopySource(kEffect, e); }

MessageCode CObjects::ViewEffect(InputEvent* e) {
  if (core_.NumberOnCurrentLevel() < 1) return msg::NoSelection;
  return ViewEffectOnScreen(e->argument == 1);
}

// A key the screen takes that does nothing there.
MessageCode CObjects::KeyTakenHere(InputEvent*) { return msg::Done; }

// ---- Screen 83, library category ----

MessageCode CObjects::ChooseCategoryBank(InputEvent* e) {
  core_.Path.SelectedLibraryBank = e->argument;
  if (e->argument < 3) CProgrammer::Of(core_).SelectWheelBank(e->argument, !core_.ShiftHeld());
  core_.PutOnCurrentLevel(-1);
  return msg::Done;
}

MessageCode CObjects::LoadCategoryLibrary(InputEvent* e) {
  core_.ClearTypedNumber();
  const std::int32_t n = static_cast<std::int32_t>(e->argument);
  // A U-key past the last library is no library's: the main screen's keys
  // take it (the playbacks' keys).
  if (!InRange(n, 1, 84)) return core_.OnMainScreenKey(e);
  if (core_.Path.SelectedLibraryBank > 2) return msg::IllegalKey;
  core_.PutOnCurrentLevel(n);
  if (!core_.ShiftHeld()) CProgrammer::Of(core_).SelectLitFixtures();
  return CLibraries::Of(core_).LoadLibraryIntoEditor(core_.Path.SelectedLibraryBank, static_cast<std::uint32_t>(n));
}

MessageCode CObjects::LeaveLibraryCategory(InputEvent*) {
  core_.ClearTypedNumber();
  return core_.GoBack();
}

MessageCode CObjects::ToggleLibraryLock(InputEvent*) {
  core_.Services.Header->SystemFlags.fetch_xor(kLibrariesLocked);
  return msg::Done;
}

// ---- Screens 84 and 85, direct scene and chase ----

MessageCode CObjects::PlayTypedScene(InputEvent*) {
  const std::uint16_t typed = core_.Entry.TypedNumber;
  if (typed == keypad::kNoNumber) return msg::Done;
  core_.ClearTypedNumber();
  return PlayDirectNumber(typed, false);
}

MessageCode CObjects::PlaySceneByUKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return PlayDirectNumber(e->argument, false);
}

MessageCode CObjects::LeaveSceneSelect(InputEvent*) {
  core_.ClearTypedNumber();
  return LeaveDirectPlay();
}

MessageCode CObjects::OnSceneSelectOtherKey(InputEvent* e, screen::Id from) {
  const std::uint16_t typed = core_.Entry.TypedNumber;
  if (typed == keypad::kNoNumber) return core_.HandOn(from, e);
  core_.ClearTypedNumber();
  // The key still does its own work; a scene that could not be played is
  // told when the key has nothing of its own to say.
  const MessageCode played = PlayDirectNumber(typed, false);
  const MessageCode r = core_.HandOn(from, e);
  return msg::IsFailure(played) && r == msg::Done ? played : r;
}

MessageCode CObjects::PlayChaseByUKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return PlayDirectNumber(e->argument, true);
}

