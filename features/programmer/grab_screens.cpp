// The grab actions: 117 takes the selected fixtures' values from the
// programmer, 118 from the stage; ENTER or STORE with AT stores instead.
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"
#include "controller/keypad_entry.h"
#include "features/chases/chases.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"

namespace {
// Passed as the bank by the wheel, ALL and ENTER grabs, which name no bank; the type constants
// below are compared with the path's ObjectTypes entries.
constexpr std::uint32_t kAnyBank = 9999;
constexpr std::uint32_t kSceneType = 1;
constexpr std::uint32_t kChaseType = 2;
constexpr std::uint32_t kStepType = 7;
constexpr std::uint32_t kQlistType = 9;
constexpr std::uint32_t kCueType = 10;
}  // namespace

// COPY in the parameter editor sets the grab from the stage; on the grab
// from the editor the copy that opened it is the grab.
std::uint32_t CProgrammer::GrabMode() const {
  // A mode already set wins; otherwise the grab-from-editor screen counts as mode 1 only while
  // CopyMode is set, and 0 means no grab is active.
  if (state_.Grab.Mode != 0) return state_.Grab.Mode;
  return core_.Modes.CurrentMode.load() == screen::kGrabFromEditor && core_.Prompt.CopyMode != 0 ? 1 : 0;
}

MessageCode CProgrammer::OnGrabKey(InputEvent* e) {
  // With no grab mode the key does nothing and still reports Done.
  if (GrabMode() == 0) return msg::Done;
  // Without SHIFT the editor screen handles the key; with SHIFT the levels load first, so a failed
  // load returns before the bank is recorded or the grab runs.
  if (!core_.ShiftHeld()) return core_.RunScreenHandler(screen::kEditor, e);
  if (const MessageCode r = LoadGrabLevelsIntoEditor(); msg::IsFailure(r)) return r;
  core_.Path.SelectedLibraryBank = e->argument;
  return RunGrab(e->argument, kelvo::kAnyParameter);
}

MessageCode CProgrammer::OnGrabWheelKey(InputEvent* e) {
  if (GrabMode() == 0) return msg::Done;
  if (const MessageCode r = LoadGrabLevelsIntoEditor(); msg::IsFailure(r)) return r;
  const std::uint32_t wheel = e->argument;
  // A wheel number past the page's slots gives kEmpty as the parameter.
  const std::uint16_t parameter =
      wheel < CWheelBankPages::kSlotsPerPage ? wheel_pages_.CurrentSlot(wheel) : CWheelBankPages::kEmpty;
  editor_->CurrentParameter = parameter;
  return RunGrab(kAnyBank, parameter);
}

MessageCode CProgrammer::OnGrabAllKey(InputEvent*) {
  if (GrabMode() == 0) return msg::Done;
  if (const MessageCode r = LoadGrabLevelsIntoEditor(); msg::IsFailure(r)) return r;
  return RunGrab(kAnyBank, kelvo::kAnyParameter);
}

// The scenes and cues on the first three levels come into the editor as the
// object screens' View key puts them there.
MessageCode CProgrammer::LoadGrabLevelsIntoEditor() {
  // Levels 1 to 3 of the path; a negative number means nothing is named at that level.
  for (std::uint32_t l = 1; l <= 3; ++l) {
    const std::int32_t n = core_.Path.ObjectNumbers[l];
    if (n < 0) continue;
    MessageCode r = msg::Done;
    if (core_.Path.ObjectTypes[l] == kSceneType)
      r = CObjects::Of(core_).ViewObject(CObjectDirectory::kScene, static_cast<std::uint32_t>(n), false);
    // A cue needs a list number on the level above; the scene viewed is PagedNumber of that list
    // number and the cue number.
    if (core_.Path.ObjectTypes[l] == kCueType && l > 1 && core_.Path.ObjectNumbers[l - 1] >= 0)
      r = CObjects::Of(core_).ViewObject(CObjectDirectory::kScene,
                 PagedNumber(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[l - 1]), static_cast<std::uint32_t>(n)), false);
    // A step is loaded only when it sits at level 2.
    if (core_.Path.ObjectTypes[l] == kStepType && l == 2) r = CChases::Of(core_).LoadStepIntoEditor(0);
    // The first failure ends the loop, leaving earlier levels already loaded into the editor.
    if (msg::IsFailure(r)) return r;
  }
  return msg::Done;
}

MessageCode CProgrammer::RunGrab(std::uint32_t bank, std::uint16_t parameter) {
  GrabState& g = state_.Grab;
  g.Grabbed = 1;
  // The set choice and number selection are cleared before grabbing; the path's levels 1 to 3 are
  // saved into slots 0 to 2, so SavedTypes[0] holds ObjectTypes[1].
  core_.Selections.FixtureSet = kNoFixtureSet;
  core_.NumberSelection.Clear();
  for (std::uint32_t l = 0; l < 3; ++l) {
    g.SavedTypes[l] = core_.Path.ObjectTypes[l + 1];
    g.SavedNumbers[l] = core_.Path.ObjectNumbers[l + 1];
  }
  // Only the grab-from-stage screen grabs the stage output; every other screen grabs the editor's.
  if (core_.Modes.CurrentMode == screen::kGrabFromStage)
    GrabStageOutput(bank, parameter);
  else
    GrabEditorOutput(bank, parameter);
  // Records how many fixtures the grab left selected, or 0 when there is no selection.
  g.SelectedCount = editor_->Selection ? editor_->Selection->Count() : 0;
  return msg::Done;
}

MessageCode CProgrammer::OnGrabEnter(InputEvent*) {
  // ENTER grabs every bank and parameter from the editor, whatever the screen, then leaves grab
  // mode.
  GrabEditorOutput(kAnyBank, kelvo::kAnyParameter);
  state_.Grab.SelectedCount = editor_->Selection ? editor_->Selection->Count() : 0;
  LeaveGrabMode();
  core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
  return msg::Done;
}

void CProgrammer::LeaveGrabMode() {
  state_.Grab.Grabbed = 0;
  state_.Grab.Mode = 0;
  const std::uint32_t level = core_.Path.Level();
  // Only the current level's type is cleared; its number and the saved levels stay.
  core_.Path.ObjectTypes[level] = 0;
}

MessageCode CProgrammer::StoreFromGrabScreen(InputEvent* event) {
  core_.Prompt.AtFlag = 0;
  const std::uint32_t level = core_.Path.Level();
  const std::uint32_t type = core_.Path.ObjectTypes[level];
  // 65535 at the current level is read as no number, -1.
  const std::int32_t number = core_.Path.ObjectNumbers[level] == 65535 ? -1 : core_.Path.ObjectNumbers[level];
  // With no type at the current level, EditorCopyBlind(1) runs and the screen goes to main.
  if (type == 0) {
    EditorCopyBlind(1);
    core_.GoToMode(screen::kMain, 0, 1);
    return msg::Done;
  }
  if (type == kSceneType) {
    if (number < 0) return msg::IllegalNumber;
    core_.Path.ObjectNumbers[1] = number;
    core_.ClearTypedNumber();
    const MessageCode r = CStore::Of(core_).StoreScene(static_cast<std::uint32_t>(number));
    core_.GoToMode(screen::kMain, 0, 1);
    return r;
  }
  MessageCode r;
  switch (type) {
    case kChaseType: {
      // Without a number the original event goes to the chase store; with one it becomes a U-key
      // event for that number, keeping the event's flags.
      InputEvent key = *event;
      if (number >= 0) {
        key = InputEvent{kFnUKey, static_cast<std::uint32_t>(number), 0, event->flags};
        core_.ClearTypedNumber();
      }
      core_.Flags.EditFlag = 0;
      r = CStore::Of(core_).StoreChaseNumber(&key);
      break;
    }
    case kQlistType: {
      // A failure to open the list returns at once, without storing or changing the screen.
      if (const MessageCode o = CObjects::Of(core_).OpenQlistForEdit(static_cast<std::uint32_t>(number)); msg::IsFailure(o))
        return o;
      std::uint32_t cue = kNone32;
      r = CStore::Of(core_).StoreQlistCue(kNone32, cue);
      break;
    }
    // The cues go into the list named at level 1.
    case kCueType: r = CStore::Of(core_).StoreQlistCues(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1])); break;
    // The step screen's own ENTER stores or loads the step and picks the screen.
    case kStepType: return CChases::Of(core_).StoreOrLoadStep(event);
    // Any other type stores nothing and stays on this screen.
    default: return msg::Done;
  }
  // After a chase, list or cue store the screen returns to main, and the store's result is
  // reported even when it failed.
  core_.GoToMode(screen::kMain, 0, 1);
  return r;
}
