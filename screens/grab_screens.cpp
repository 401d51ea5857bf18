// The grab actions: 117 takes the selected fixtures' values from the
// programmer, 118 from the stage; ENTER or STORE with AT stores instead.
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "features/chases/chases.h"
#include "show_data/object_directory.h"

namespace {
// Loads objects named on path levels 1 to 3 into the editor, then grabs fixture values from the
// stage output in mode 118 or from the editor output otherwise. RunGrab saves the path's types and
// numbers for those levels in the grab state, clears the fixture set and number selection, and
// records how many fixtures are selected. ENTER grabs once more and leaves grab mode, and
// StoreFromGrabScreen stores according to the object type at the current path level. Every grab
// key does nothing while Grab.Mode is 0.
constexpr std::uint32_t kAnyBank = 9999;
constexpr std::uint16_t kAnyParameter = 65535;
// Object type codes compared with Path.ObjectTypes.
constexpr std::uint32_t kSceneType = 1;
constexpr std::uint32_t kChaseType = 2;
constexpr std::uint32_t kStepType = 7;
constexpr std::uint32_t kQlistType = 9;
constexpr std::uint32_t kCueType = 10;
}  // namespace

MessageCode CConsoleCore::OnGrabKey(InputEvent* e) {
  if (EditorKeys.Grab.Mode == 0) return msg::Done;
  // Without SHIFT the key goes to mode 46's handler; with SHIFT its argument picks the library
  // bank to grab.
  if (!ShiftHeld()) return RunScreenHandler(46, e);
  LoadGrabLevelsIntoEditor();
  Path.SelectedLibraryBank = e->argument;
  return RunGrab(e->argument, kAnyParameter);
}

MessageCode CConsoleCore::OnGrabWheelKey(InputEvent* e) {
  if (EditorKeys.Grab.Mode == 0) return msg::Done;
  LoadGrabLevelsIntoEditor();
  const std::uint32_t wheel = e->argument;
  const std::uint16_t parameter =
      wheel < CWheelBankPages::kSlotsPerPage ? WheelPages.CurrentSlot(wheel) : CWheelBankPages::kEmpty;
  Editor.CurrentParameter = parameter;
  return RunGrab(kAnyBank, parameter);
}

MessageCode CConsoleCore::OnGrabAllKey(InputEvent*) {
  if (EditorKeys.Grab.Mode == 0) return msg::Done;
  LoadGrabLevelsIntoEditor();
  return RunGrab(kAnyBank, kAnyParameter);
}

// The scenes and cues on the first three levels come into the editor as the
// object screens' View key puts them there.
void CConsoleCore::LoadGrabLevelsIntoEditor() {
  // Negative numbers mark empty levels. A cue is paged under the number on the level above it, and
  // a step is loaded only from level 2.
  for (std::uint32_t l = 1; l <= 3; ++l) {
    const std::int32_t n = Path.ObjectNumbers[l];
    if (n < 0) continue;
    if (Path.ObjectTypes[l] == kSceneType) ViewObject(CObjectDirectory::kScene, static_cast<std::uint32_t>(n), false);
    if (Path.ObjectTypes[l] == kCueType && l > 1 && Path.ObjectNumbers[l - 1] >= 0)
      ViewObject(CObjectDirectory::kScene,
                 PagedNumber(static_cast<std::uint32_t>(Path.ObjectNumbers[l - 1]), static_cast<std::uint32_t>(n)), false);
    if (Path.ObjectTypes[l] == kStepType && l == 2) Chases().LoadStepIntoEditor(0);
  }
}

MessageCode CConsoleCore::RunGrab(std::uint32_t bank, std::uint16_t parameter) {
  GrabState& g = EditorKeys.Grab;
  g.Grabbed = 1;
  Selections.FixtureSet = kNoFixtureSet;
  NumberSelection.Clear();
  // Path levels 1 to 3 are saved before the grab changes anything.
  for (std::uint32_t l = 0; l < 3; ++l) {
    g.SavedTypes[l] = Path.ObjectTypes[l + 1];
    g.SavedNumbers[l] = Path.ObjectNumbers[l + 1];
  }
  if (Modes.CurrentMode == 118)
    GrabStageOutput(bank, parameter);
  else
    GrabEditorOutput(bank, parameter);
  g.SelectedCount = Editor.Selection ? Editor.Selection->Count() : 0;
  return msg::Done;
}

MessageCode CConsoleCore::OnGrabEnter(InputEvent*) {
  // ENTER always grabs from the editor output, whatever the mode.
  GrabEditorOutput(kAnyBank, kAnyParameter);
  EditorKeys.Grab.SelectedCount = Editor.Selection ? Editor.Selection->Count() : 0;
  LeaveGrabMode();
  return GoToMode(46, IsSpotSelection(), 0);
}

void CConsoleCore::LeaveGrabMode() {
  EditorKeys.Grab.Grabbed = 0;
  EditorKeys.Grab.Mode = 0;
  const std::uint32_t level = Path.Level();
  Path.ObjectTypes[level] = 0;
}

MessageCode CConsoleCore::StoreFromGrabScreen(InputEvent* event) {
  Store.AtFlag = 0;
  const std::uint32_t level = Path.Level();
  const std::uint32_t type = Path.ObjectTypes[level];
  // A number of 65535 is treated as no number.
  const std::int32_t number = Path.ObjectNumbers[level] == 65535 ? -1 : Path.ObjectNumbers[level];
  // With no object type the editor is copied blind and the console returns to mode 0.
  if (type == 0) {
    EditorCopyBlind(1);
    GoToMode(0, 0, 1);
    return msg::Done;
  }
  if (type == kSceneType) {
    if (number < 0) return msg::IllegalNumber;
    Path.ObjectNumbers[1] = number;
    ClearTypedNumber();
    const MessageCode r = StoreScene(static_cast<std::uint32_t>(number));
    GoToMode(0, 0, 1);
    return r;
  }
  MessageCode r;
  switch (type) {
    case kChaseType: {
      InputEvent key = *event;
      if (number >= 0) {
        key = InputEvent{kFnUKey, static_cast<std::uint32_t>(number), 0, event->flags};
        ClearTypedNumber();
      }
      Flags.EditFlag = 0;
      r = StoreChaseNumber(&key);
      break;
    }
    case kQlistType: {
      OpenQlistForEdit(static_cast<std::uint32_t>(number));
      std::uint32_t cue = kNone32;
      r = StoreQlistCue(kNone32, cue);
      break;
    }
    // Cues are stored into the list whose number is on path level 1.
    case kCueType: r = StoreQlistCues(static_cast<std::uint32_t>(Path.ObjectNumbers[1])); break;
    // The step screen's own ENTER stores or loads the step and picks the screen.
    case kStepType: return Chases().StoreOrLoadStep(event);
    default: return msg::Done;
  }
  GoToMode(0, 0, 1);
  return r;
}
