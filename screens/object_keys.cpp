// The object keys of the main screen that open the object screens (SCENE,
// CHASE, SNAP, CUE, QLIST, LIB, GROUP, EFFECT, PARK).
#include <algorithm>

#include "controller/console_core.h"
#include "controller/page_steps.h"
#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/objects/objects.h"
#include "features/park/park.h"
#include "features/programmer/programmer.h"
#include "features/system/system.h"
#include "renderer/display_page.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/mode_table.h"

namespace {

// Handles the main screen's object keys. Most of them first run ObjectKeyPrologue, which covers
// help, the programming right and the return to screen 0. The key then switches to its object
// screen with GoToMode and writes the object kind and a number (-1 for none yet) to the last
// object level of Path. For scenes, chases, qlists and groups it also tells the engine what the
// object faders play. SCENE, CHASE and GROUP can toggle the U-keys to their type through
// SwitchUKeys, while CUE and PARK hand the press on to another key. The object screens in
// object_screens.cpp then act on what these keys left on the path.
constexpr std::uint32_t kQlistPlayback = 21;
// Bit of Dispatch.StateFlags; when it is set, a GROUP press outside edit resets the selection
// before opening screen 52.
constexpr std::uint32_t kTypedFixturePending = 0x008;

// What the object faders play, in the engine's object-type word.
constexpr std::uint32_t kEngineScene = 1, kEngineChase = 4, kEngineQlist = 7, kEngineGroup = 8;

// Object kinds as stored in Path.ObjectTypes and PanelKeys.UKeyType. They must agree with the Type
// enum of object_screens.cpp, which adds step (7) and playback (8). They differ from the engine
// words above: chase is 2 here but 4 for the engine.
enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kQlist = 9, kCue = 10,
};

// Indexes handed to ShowKeyHelp while Help.State is 1; PARK shows kHelpTest instead when shift is
// held.
constexpr std::size_t kHelpScene = 30, kHelpChase = 31, kHelpSnap = 32, kHelpLib = 33,
                      kHelpGroup = 34, kHelpEffect = 35, kHelpPark = 144, kHelpTest = 149,
                      kHelpCue = 154, kHelpQlist = 326;

// Function codes that keep the edit flag when LIB is pressed with them.
bool KeepsEdit(std::uint8_t code) {
  // Same code list as IsEditCode in object_screens.cpp, so LIB with one of these codes sets the
  // edit flag just as a typed number followed by them does on an object screen.
  switch (code) {
    case 2: case 4: case 26: case 72: case 73: case 75: case 83: case 96: case 121: case 145:
      return true;
    default: return false;
  }
}

}  // namespace

// The right check and the return to screen 0 that every object key makes
// first; true when the key is done (`result` says how).
bool CConsoleCore::ObjectKeyPrologue(std::size_t help, bool right_always, bool back_to_home,
                                     MessageCode& result) {
  // In help mode the key only shows its help text; no right check or screen change happens.
  if (Help.State == 1) {
    result = ShowKeyHelp(help);
    return true;
  }
  // The programming right is checked only while editing, unless the caller asks for it always
  // (EFFECT does).
  if ((Flags.EditFlag || right_always) && CheckRight(RightProgramming) != msg::Done) {
    result = msg::AccessDenied;
    return true;
  }
  // From any other screen, unless SingleLevelSelection() holds, the key goes to screen 0 with
  // Dispatch.RedispatchFlag set and reports Done; its own screen is not opened on this pass.
  if (back_to_home && Modes.CurrentMode != 0 && !SingleLevelSelection()) {
    GoToMode(0, 0, 1);
    Dispatch.RedispatchFlag = 1;
    result = msg::Done;
    return true;
  }
  return false;
}

void CConsoleCore::SetEngineObjectType(std::uint32_t type) {
  // Does nothing when EntryPoints() returns null.
  if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->DirectObjectType = type;
}

void CConsoleCore::SetObjectOnLevel(std::uint32_t type, std::int32_t number) {
  // Levels above 8 are clamped, so with LastObjectLevel 12 the write goes to index 8. A number of
  // -1 marks the level as holding no object yet.
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  Path.ObjectTypes[level] = type;
  Path.ObjectNumbers[level] = number;
}

void CConsoleCore::SwitchUKeys(std::uint32_t type, std::uint32_t own_mode) {
  // With shift the key can only turn the U-keys off, and only if they show this type; it never
  // turns them on.
  const bool shift = ShiftHeld();
  if (shift) {
    if (PanelKeys.UKeyType == type) PanelKeys.UKeyType = 0;
    return;
  }
  // Without shift the U-keys switch only when the key is pressed on its own screen, with fader
  // layout 3 and a nonzero page size mode, and direct playback is released first.
  if (Modes.CurrentMode != own_mode) return;
  if (Panel->FaderLayout.load() == 3 && Panel->PageSizeMode.load() != 0) {
    if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->ReleaseDirect();
    PanelKeys.UKeyType = type;
  }
}

MessageCode CConsoleCore::OnSceneKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpScene, false, true, r)) return r;
  // Read before SwitchUKeys, which clears UKeyType. Checked afterwards it would always be false,
  // and shift+SCENE would open the scene screen instead of only turning the U-keys off.
  const bool was_shift_back = ShiftHeld() && PanelKeys.UKeyType == kScene;
  // The non-shift switch is reached on screen 6 only when SingleLevelSelection() holds, since
  // otherwise the prologue has already sent the console home.
  SwitchUKeys(kScene, 6);
  if (was_shift_back) return msg::Done;
  GoToMode(6, 0, 1);
  SetObjectOnLevel(kScene, -1);
  SetEngineObjectType(kEngineScene);
  StoreOptionsField = 0;
  return msg::Done;
}

MessageCode CConsoleCore::OnChaseKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpChase, false, true, r)) return r;
  const bool was_shift_back = ShiftHeld() && PanelKeys.UKeyType == kChase;
  SwitchUKeys(kChase, 7);
  if (was_shift_back) return msg::Done;
  GoToMode(7, 0, 1);
  SetObjectOnLevel(kChase, -1);
  SetEngineObjectType(kEngineChase);
  return msg::Done;
}

MessageCode CConsoleCore::OnSnapKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpSnap, false, true, r)) return r;
  GoToMode(8, 0, 1);
  // SNAP opens the snap current in the show header instead of waiting for a typed number.
  const std::uint32_t snap = Header->CurrSnap;
  SetObjectOnLevel(kSnap, static_cast<std::int32_t>(snap));
  return ShowObjects().OpenSnapForEdit(snap);
}

MessageCode CConsoleCore::OnCueKey(InputEvent* e) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpCue, false, true, r)) return r;
  // While the qlist playback slot (kFirstPotSlot + 20) plays a qlist, CUE outside screens 57 and
  // 61 acts as a QLIST press with the same flags. A successful one sets Dispatch.RedispatchFlag.
  if (PlaysQlist(kelvo::kFirstPotSlot + kQlistPlayback - 1) != kNone32 && Modes.CurrentMode != 61 &&
      Modes.CurrentMode != 57) {
    InputEvent qlist{kFnQlist, 0, 0, e->flags};
    const MessageCode q = OnQlistKey(&qlist);
    if (msg::IsSuccess(q)) Dispatch.RedispatchFlag = 1;
    return q;
  }
  // Otherwise CUE opens screen 58 when editing and 62 when not, with no cue chosen.
  GoToMode(Flags.EditFlag ? 58 : 62, 0, 1);
  SetObjectOnLevel(kCue, -1);
  return msg::Done;
}

MessageCode CConsoleCore::OnQlistKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpQlist, false, true, r)) return r;
  // From screen 117 QLIST goes to 87; elsewhere it goes to 57 when editing and 61 when not.
  const std::uint32_t mode = Modes.CurrentMode == 117 ? 87 : Flags.EditFlag ? 57 : 61;
  GoToMode(mode, 0, 1);
  SetEngineObjectType(kEngineQlist);
  const std::uint32_t playing = PlaysQlist(kelvo::kFirstPotSlot + kQlistPlayback - 1);
  // A playing qlist becomes the level's object and opens for edit; otherwise the level waits for a
  // number.
  if (playing != kNone32) {
    SetObjectOnLevel(kQlist, static_cast<std::int32_t>(playing));
    return ShowObjects().OpenCurrentQlistForEdit();
  }
  SetObjectOnLevel(kQlist, -1);
  return msg::Done;
}

MessageCode CConsoleCore::OnLibKey(InputEvent* e) {
  // LIB makes its own checks instead of ObjectKeyPrologue and never checks the right outside edit.
  if (Help.State == 1) return ShowKeyHelp(kHelpLib);
  if (Flags.EditFlag && CheckRight(RightProgramming) != msg::Done) return msg::AccessDenied;
  if (KeepsEdit(e->code)) Flags.EditFlag = 1;
  // The argument is the bank row; rows 0 to 2 also set WheelBank, but SelectedLibraryBank takes
  // any row.
  const std::uint32_t row = e->argument;
  if (!Flags.EditFlag) {
    GoToMode(83, 0, 1);
  } else {
    const std::uint32_t mode = Modes.CurrentMode;
    // While editing, LIB opens screen 9 only from screens 0, 9 or 116; anywhere else it goes home
    // first with Dispatch.RedispatchFlag set.
    if (mode != 0 && mode != 9 && mode != 116) {
      GoToMode(0, 0, 1);
      Dispatch.RedispatchFlag = 1;
      return msg::Done;
    }
    PanelKeys.LibraryFlag = 0;
    GoToMode(9, 0, 1);
    if (row < 3) WheelBank = row;
  }
  SetObjectOnLevel(kLib, -1);
  Path.SelectedLibraryBank = row;
  return msg::Done;
}

MessageCode CConsoleCore::OnGroupKey(InputEvent* e) {
  MessageCode r = msg::Done;
  // GROUP returns home first only while editing; outside edit it acts from any screen.
  if (ObjectKeyPrologue(kHelpGroup, false, Flags.EditFlag != 0, r)) return r;
  // A GROUP press that follows the external soft key leaves the U-keys alone.
  if (PanelKeys.LastSoftCode != kFnExternal) SwitchUKeys(kGroup, 52);
  if (Flags.EditFlag) {
    GoToMode(10, 0, 1);
    SetObjectOnLevel(kGroup, -1);
    SetEngineObjectType(kEngineGroup);
    ClearTypedNumber();
    return msg::Done;
  }
  // A typed number selects that group at once; it is cleared before the call so it does not carry
  // over to the next key.
  if (Entry.TypedNumber != keypad::kNoNumber) {
    const std::uint16_t n = Entry.TypedNumber;
    ClearTypedNumber();
    return ShowObjects().SelectGroup(n, false, false, true, nullptr);
  }
  // Argument 2 selects the editor's fixtures, and 1 or 3 recall the last selection, with 3 passing
  // true.
  if (e->argument == 2) return ShowObjects().SelectEditorFixtures();
  if (e->argument == 1 || e->argument == 3) return Programmer().RecallLastSelection(e->argument == 3);
  if (Dispatch.StateFlags & kTypedFixturePending) ResetSelection(1, 1);
  if (Modes.CurrentMode == 134) Dispatch.StateFlags |= 0x4;
  GoToMode(52, 0, 1);
  SetObjectOnLevel(kGroup, -1);
  Path.TypeHere() = kGroup;
  ClearTypedNumber();
  // U-keys that show other objects keep the object faders on those.
  if (PanelKeys.UKeyType != 0 && PanelKeys.UKeyType != kGroup) return msg::Done;
  SetEngineObjectType(kEngineGroup);
  return msg::Done;
}

MessageCode CConsoleCore::OnSelectionPatternKey(InputEvent* e) {
  PanelKeys.GroupRecall = 1;
  // ENTER counts as pattern step 4; argument 0 opens screen 114 instead of applying a step.
  const std::uint32_t a = e->code == kFnEnter ? 4 : e->argument;
  if (a == 0) return GoToMode(114, 0, 1);
  return ShowObjects().ApplySelectionStep(a);
}

MessageCode CConsoleCore::OnEffectKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpEffect, true, true, r)) return r;
  GoToMode(99, 0, 1);
  SetObjectOnLevel(kEffect, -1);
  StoreOptionsField = 2;
  return msg::Done;
}

MessageCode CConsoleCore::OnParkKey(InputEvent* e) {
  const bool shift = ShiftHeld();
  if (Help.State == 1) return ShowKeyHelp(shift ? kHelpTest : kHelpPark);
  // Without an output stage PARK fails before touching ParkOpen.
  if (OutputStage == nullptr) return msg::Error;
  // PARK toggles: a second press clears ParkOpen, goes back and closes the soft-key dialog.
  if (PanelKeys.ParkOpen) {
    PanelKeys.ParkOpen = 0;
    GoBack();
    Shell->CloseSoftKeyDialog();
    return msg::Done;
  }
  PanelKeys.ParkOpen = 1;
  GoToMode(74, 0, 1);
  if (!shift) {
    // The current fixture set is kept as the previous one before it is cleared for the park patch
    // edit.
    if (Selections.FixtureSet != kNoFixtureSet) Parking().SetPreviousSet(Selections.FixtureSet);
    Selections.FixtureSet = kNoFixtureSet;
    return Parking().BeginParkPatchEdit();
  }
  // Shift+PARK rewrites the event in place into TEST with argument 0 and sets
  // Dispatch.RedispatchFlag.
  e->code = kFnTest;
  e->argument = 0;
  Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CConsoleCore::OnSnapRecallKey(InputEvent* e) {
  const std::uint32_t n = e->argument;
  // The snap number goes on the level before the recall. ResetEditorAndHome(1) runs whatever the
  // recall returns, and the recall's result is what the key reports.
  SetObjectOnLevel(kSnap, static_cast<std::int32_t>(n));
  const MessageCode r = System().RecallSnap(n, 0);
  ResetEditorAndHome(1);
  return r;
}
