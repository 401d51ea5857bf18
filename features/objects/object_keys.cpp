// The object keys of the main screen that open the object screens (SCENE,
// CHASE, SNAP, CUE, QLIST, LIB, GROUP, EFFECT, PARK).
#include "features/objects/objects.h"

#include <algorithm>

#include "controller/page_steps.h"
#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/cues/cues.h"
#include "features/park/park.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "renderer/display_page.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {

// One-based number of the pot whose Qlist the CUE and QLIST keys look at; the slot asked about is
// kelvo::kFirstPotSlot + 20.
constexpr std::uint32_t kQlistPlayback = 21;

// What the object faders play, in the engine's object-type word.

enum Type : std::uint32_t {
  // These numbers go both into the path's object types and into PanelKeys.UKeyType. A UKeyType
  // equal to one of them therefore names the kind the U-keys show, and 0 there means none.
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kQlist = 9, kCue = 10,
};


// Function codes that keep the edit flag when LIB is pressed with them.
bool KeepsEdit(std::uint8_t code) {
  // Only these codes turn the edit flag on for LIB. Any other code leaves the flag as it was and
  // does not clear it.
  switch (code) {
    case 2: case 4: case 26: case 72: case 73: case 75: case 83: case 96: case 121: case 145:
      return true;
    default: return false;
  }
}

}  // namespace

// The right check and the return to screen 0 that every object key makes
// first; true when the key is done (`result` says how).
bool CObjects::ObjectKeyPrologue(bool right_always, bool back_to_home, MessageCode& result) {
  // The edit flag makes the programming right necessary. EFFECT passes right_always, so it needs
  // the right even outside edit.
  if ((core_.Flags.EditFlag || right_always) && !core_.CheckRight(RightProgramming)) {
    result = msg::AccessDenied;
    return true;
  }
  // Off the main screen, the key only goes home and raises RedispatchFlag. The same event then
  // comes round again on screen 0, the way OnParkKey rewrites an event before raising the flag. A
  // single-level selection keeps the current screen.
  if (back_to_home && core_.Modes.CurrentMode != screen::kMain && !core_.SingleLevelSelection()) {
    core_.GoToMode(screen::kMain, 0, 1);
    core_.Dispatch.RedispatchFlag = 1;
    result = msg::Done;
    return true;
  }
  return false;
}

// An object key on another kind's object screen replaces that screen: the
// path now holds the new kind, so BACK must not return to a screen whose
// object is gone from it.
std::uint8_t CObjects::PushUnlessObjectScreen() const {
  // Each object screen listed yields 0 for the push argument of GoToMode. Any other screen, the
  // main one included, yields 1.
  switch (core_.Modes.CurrentMode.load()) {
    case screen::kScene: case screen::kChase: case screen::kSnap: case screen::kLibrary: case screen::kGroup: case screen::kEffect: case screen::kChaseStep: case screen::kLibraryCategory: case screen::kEffectStoreOptions: return 0;
    default: return 1;
  }
}

// Without entry points the type is dropped and the key still succeeds.
void CObjects::SetEngineObjectType(std::uint32_t type) {
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) ep->DirectObjectType = type;
}

void CObjects::SetObjectOnLevel(std::uint32_t type, std::int32_t number) {
  // The path holds nine levels, so any LastObjectLevel of 9 or more writes to level 8. For
  // example, 12 becomes 8.
  const std::uint32_t level = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
  core_.Path.ObjectTypes[level] = type;
  core_.Path.ObjectNumbers[level] = number;
}

// With SHIFT, the kind the U-keys show is cleared back to 0, and a SHIFT press of another kind
// changes nothing. Without SHIFT, the U-keys switch only when the key is pressed on its own screen
// with fader layout 3 and a nonzero page size mode. The first press from elsewhere changes the
// screen only afterwards in the caller, so the switch needs a second press.
void CObjects::SwitchUKeys(std::uint32_t type, screen::Id own_mode) {
  const bool shift = core_.ShiftHeld();
  if (shift) {
    if (core_.PanelKeys.UKeyType == type) core_.PanelKeys.UKeyType = 0;
    return;
  }
  if (core_.Modes.CurrentMode != own_mode) return;
  if (core_.Services.Panel->FaderLayout.load() == 3 && core_.Services.Panel->PageSizeMode.load() != 0) {
    // A direct slot with nothing on it has nothing to let go.
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) static_cast<void>(ep->ReleaseDirect());
    core_.PanelKeys.UKeyType = type;
  }
}

MessageCode CObjects::OnSceneKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(false, true, r)) return r;
  // This is read before SwitchUKeys, which sets UKeyType to 0 on this very press. Reading it
  // afterwards would always give false.
  const bool was_shift_back = core_.ShiftHeld() && core_.PanelKeys.UKeyType == kScene;
  SwitchUKeys(kScene, screen::kScene);
  // SHIFT+SCENE while the U-keys show scenes only clears them, with no change of screen.
  if (was_shift_back) return msg::Done;
  core_.GoToMode(screen::kScene, 0, PushUnlessObjectScreen());
  // A number of -1 means no scene is chosen yet. OpenObjectOnLevel returns Done without opening
  // anything for a negative number.
  SetObjectOnLevel(kScene, -1);
  SetEngineObjectType(kelvo::entry::kDirectScene);
  CStore::Of(core_).SetStoreOptionsField(0);
  return msg::Done;
}

MessageCode CObjects::OnChaseKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(false, true, r)) return r;
  const bool was_shift_back = core_.ShiftHeld() && core_.PanelKeys.UKeyType == kChase;
  SwitchUKeys(kChase, screen::kChase);
  if (was_shift_back) return msg::Done;
  core_.GoToMode(screen::kChase, 0, PushUnlessObjectScreen());
  SetObjectOnLevel(kChase, -1);
  SetEngineObjectType(kelvo::entry::kDirectChase);
  return msg::Done;
}

MessageCode CObjects::OnSnapKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(false, true, r)) return r;
  // A second SNAP on the snap screen toggles the applying of snaps instead of reopening it.
  if (core_.Modes.CurrentMode == screen::kSnap) return CCues::Of(core_).ToggleSnapApplying();
  core_.GoToMode(screen::kSnap, 0, PushUnlessObjectScreen());
  // SNAP opens the show's current snap, and its number goes on the level before it is opened for
  // edit.
  const std::uint32_t snap = core_.Services.Header->CurrSnap;
  SetObjectOnLevel(kSnap, static_cast<std::int32_t>(snap));
  return OpenSnapForEdit(snap);
}

MessageCode CObjects::OnCueKey(InputEvent* e) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(false, true, r)) return r;
  // While pot 21 plays a Qlist, CUE acts as QLIST from any screen but the two Qlist ones. The new
  // event keeps the original flags. The prologue then runs again inside OnQlistKey with the same
  // right check.
  if (PlaysQlist(kelvo::kFirstPotSlot + kQlistPlayback - 1) != kNone32 && core_.Modes.CurrentMode != screen::kQlist &&
      core_.Modes.CurrentMode != screen::kQlistEditor) {
    InputEvent qlist{kFnQlist, 0, 0, e->flags};
    const MessageCode q = OnQlistKey(&qlist);
    if (msg::IsSuccess(q)) core_.Dispatch.RedispatchFlag = 1;
    return q;
  }
  // CUE always pushes. The edit flag picks the cue editor over the cue list.
  core_.GoToMode(core_.Flags.EditFlag ? screen::kCueEditor : screen::kCue, 0, 1);
  SetObjectOnLevel(kCue, -1);
  return msg::Done;
}

MessageCode CObjects::OnQlistKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(false, true, r)) return r;
  // The grab-from-editor screen leads to the Qlist store screen. Otherwise the edit flag picks the
  // editor over the plain list.
  const screen::Id mode = core_.Modes.CurrentMode == screen::kGrabFromEditor ? screen::kStoreQlist
                         : core_.Flags.EditFlag                            ? screen::kQlistEditor
                                                                           : screen::kQlist;
  core_.GoToMode(mode, 0, 1);
  SetEngineObjectType(kelvo::entry::kDirectQlist);
  const std::uint32_t playing = PlaysQlist(kelvo::kFirstPotSlot + kQlistPlayback - 1);
  // The Qlist on pot 21 goes on the level and is opened. Without one, the level holds -1.
  if (playing != kNone32) {
    SetObjectOnLevel(kQlist, static_cast<std::int32_t>(playing));
    return OpenCurrentQlistForEdit();
  }
  SetObjectOnLevel(kQlist, -1);
  return msg::Done;
}

MessageCode CObjects::OnLibKey(InputEvent* e) {
  // LIB makes the right check itself because it does not use the prologue. The check runs before
  // KeepsEdit can raise the flag.
  if (core_.Flags.EditFlag && !core_.CheckRight(RightProgramming)) return msg::AccessDenied;
  if (KeepsEdit(e->code)) core_.Flags.EditFlag = 1;
  // The argument is both the wheel bank and SelectedLibraryBank. StoreTypedText adds bank × 10000
  // only for banks below 3, so bank 2 with library 5 is looked up as 20005.
  const std::uint32_t row = e->argument;
  if (!core_.Flags.EditFlag) {
    core_.GoToMode(screen::kLibraryCategory, 0, 1);
  } else {
    const screen::Id mode = core_.Modes.CurrentMode;
    // In edit mode, LIB from any other screen goes home and comes round again there, the way the
    // prologue does.
    if (mode != screen::kMain && mode != screen::kLibrary && mode != screen::kCopyMoveExchangeSource) {
      core_.GoToMode(screen::kMain, 0, 1);
      core_.Dispatch.RedispatchFlag = 1;
      return msg::Done;
    }
    core_.PanelKeys.LibraryFlag = 0;
    core_.GoToMode(screen::kLibrary, 0, 1);
    // Only rows 0 to 2 choose a wheel bank. Larger rows are still stored as the bank.
    if (row < 3) CProgrammer::Of(core_).SetWheelBank(row);
  }
  SetObjectOnLevel(kLib, -1);
  core_.Path.SelectedLibraryBank = row;
  return msg::Done;
}

// GROUP after a finished command starts a new choice of groups. On the
// group screen itself the groups chosen stay: the command line still names
// them and FULL, ENTER and the other level keys apply them; the next group
// number typed starts the new choice.
void CObjects::StartNewGroupChoice() {
  // ClearBeforeNext defers the reset, as the comment above explains. Elsewhere the selection is
  // reset at once.
  if (core_.Modes.CurrentMode == screen::kGroupSelect) {
    core_.PanelKeys.ClearBeforeNext = 1;
    return;
  }
  core_.ResetSelection(1, 1);
}

MessageCode CObjects::OnGroupKey(InputEvent* e) {
  MessageCode r = msg::Done;
  // Only an edit-mode GROUP returns to the main screen first. Choosing groups opens the group
  // select screen from wherever the key is pressed.
  if (ObjectKeyPrologue(false, core_.Flags.EditFlag != 0, r)) return r;
  // An event whose last soft code was kFnExternal leaves the U-keys as they are.
  if (core_.PanelKeys.LastSoftCode != kFnExternal) SwitchUKeys(kGroup, screen::kGroupSelect);
  if (core_.Flags.EditFlag) {
    core_.GoToMode(screen::kGroup, 0, 1);
    SetObjectOnLevel(kGroup, -1);
    SetEngineObjectType(kelvo::entry::kDirectGroup);
    core_.ClearTypedNumber();
    return msg::Done;
  }
  // A typed number chooses that group at once. The number is cleared first so it is not read again
  // by the next key.
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    const std::uint16_t n = core_.Entry.TypedNumber;
    core_.ClearTypedNumber();
    return SelectGroup(n, false, false, true, nullptr);
  }
  // Argument 2 takes the editor's fixtures. Arguments 1 and 3 recall the last selection, and 3
  // passes true.
  if (e->argument == 2) return SelectEditorFixtures();
  if (e->argument == 1 || e->argument == 3) return CProgrammer::Of(core_).RecallLastSelection(e->argument == 3);
  // A new choice starts only after a command changed the editor; otherwise the groups already
  // chosen stay.
  if (core_.Dispatch.StateFlags & state_flag::kEditorChanged) StartNewGroupChoice();
  if (core_.Modes.CurrentMode == screen::kXyPatch) core_.Dispatch.StateFlags |= state_flag::kGroupFromXyPatch;
  core_.GoToMode(screen::kGroupSelect, 0, 1);
  SetObjectOnLevel(kGroup, -1);
  core_.Path.TypeHere() = kGroup;
  core_.ClearTypedNumber();
  // U-keys that show other objects keep the object faders on those.
  if (core_.PanelKeys.UKeyType != 0 && core_.PanelKeys.UKeyType != kGroup) return msg::Done;
  SetEngineObjectType(kelvo::entry::kDirectGroup);
  return msg::Done;
}

// ENTER counts as pattern step 4, and argument 0 only opens the pattern screen. GroupRecall is set
// on every path.
MessageCode CObjects::OnSelectionPatternKey(InputEvent* e) {
  core_.PanelKeys.GroupRecall = 1;
  const std::uint32_t a = e->code == kFnEnter ? 4 : e->argument;
  if (a == 0) {
    core_.GoToMode(screen::kSelectionPattern, 0, 1);
    return msg::Done;
  }
  const MessageCode r = ApplySelectionStep(a);
  CProgrammer::Of(core_).MarkProgrammedChannels();
  return r;
}

MessageCode CObjects::OnEffectKey(InputEvent*) {
  MessageCode r = msg::Done;
  // EFFECT always needs the programming right, even without the edit flag.
  if (ObjectKeyPrologue(true, true, r)) return r;
  core_.GoToMode(screen::kEffectStoreOptions, 0, PushUnlessObjectScreen());
  SetObjectOnLevel(kEffect, -1);
  CStore::Of(core_).SetStoreOptionsField(2);
  return msg::Done;
}

// PARK's help; with SHIFT it is the fixture test's.
std::uint16_t CObjects::ParkKeyHelp(const InputEvent&) const { return core_.ShiftHeld() ? kHelpTest : kHelpPark; }

// PARK toggles. While ParkOpen is set, the next press leaves the screen and closes the soft-key
// dialog. The dialog closes even when GoBack fails, and that failure is returned.
MessageCode CObjects::OnParkKey(InputEvent* e) {
  const bool shift = core_.ShiftHeld();
  // Without an output stage, neither opening nor closing happens and ParkOpen keeps its value.
  if (core_.Services.OutputStage == nullptr) return msg::Error;
  if (core_.PanelKeys.ParkOpen) {
    core_.PanelKeys.ParkOpen = 0;
    const MessageCode back = core_.GoBack();
    core_.Services.Shell->CloseSoftKeyDialog();
    if (msg::IsFailure(back)) return back;
    return msg::Done;
  }
  core_.GoToMode(screen::kParkAndTest, 0, 1);
  core_.PanelKeys.ParkOpen = 1;
  // A plain PARK keeps the current fixture set as the previous one, only when there is one. It
  // then clears the set before the park patch edit starts.
  if (!shift) {
    if (core_.Selections.FixtureSet != kNoFixtureSet) CPark::Of(core_).SetPreviousSet(core_.Selections.FixtureSet);
    core_.Selections.FixtureSet = kNoFixtureSet;
    return CPark::Of(core_).BeginParkPatchEdit();
  }
  // SHIFT+PARK rewrites the event into TEST with argument 0, so the same event comes round again
  // as TEST on the park-and-test screen.
  e->code = kFnTest;
  e->argument = 0;
  core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

// The snap number goes on the level before the recall. The editor reset and the return home happen
// whatever the recall returns.
MessageCode CObjects::OnSnapRecallKey(InputEvent* e) {
  const std::uint32_t n = e->argument;
  SetObjectOnLevel(kSnap, static_cast<std::int32_t>(n));
  const MessageCode r = CSystem::Of(core_).RecallSnap(n, 0);
  // The recall's result is what the key reports.
  core_.ResetEditorAndHome(1);
  return r;
}
