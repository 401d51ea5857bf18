// The keys that act on the 22 playbacks (SELECT and flash, the U-keys, go,
// stop and level) and the object keys of the main screen that open the
// object screens (SCENE, CHASE, SNAP, CUE, QLIST, LIB, GROUP, EFFECT, PARK).
#include <algorithm>

#include "controller/console_core.h"
#include "controller/page_steps.h"
#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/park/park.h"
#include "features/programmer/programmer.h"
#include "renderer/display_page.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/mode_table.h"

namespace {

constexpr std::uint32_t kSlotCount = 27;
constexpr std::uint32_t kQlistPlayback = 21;
constexpr std::uint32_t kGrabPlayback = 22;
constexpr std::uint32_t kTypedFixturePending = 0x008;
constexpr std::uint32_t kPresetXControl = 123;  // master of the lower preset row
constexpr std::uint32_t kPresetYControl = 124;  // master of the upper preset row

// What the object faders play, in the engine's object-type word.
constexpr std::uint32_t kEngineScene = 1, kEngineChase = 4, kEngineQlist = 7, kEngineGroup = 8;

enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kPlayBack = 8, kQlist = 9,
  kCue = 10,
};

constexpr std::size_t kHelpScene = 30, kHelpChase = 31, kHelpSnap = 32, kHelpLib = 33,
                      kHelpGroup = 34, kHelpEffect = 35, kHelpSelect = 65, kHelpAssignment = 66,
                      kHelpFlash = 109, kHelpPark = 144, kHelpTest = 149, kHelpCue = 154,
                      kHelpGrab = 317, kHelpGrabFlash = 319, kHelpUKeys = 321, kHelpQlist = 326,
                      kHelpQlistSelect = 328;

// Function codes that keep the edit flag when LIB is pressed with them.
bool KeepsEdit(std::uint8_t code) {
  switch (code) {
    case 2: case 4: case 26: case 72: case 73: case 75: case 83: case 96: case 121: case 145:
      return true;
    default: return false;
  }
}

}  // namespace

// ---- Playback keys ----

std::uint32_t CConsoleCore::PlaysQlist(std::uint32_t slot) const {
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (ep == nullptr || slot < kelvo::kFirstPotSlot || slot >= kSlotCount) return kNone32;
  return ep->CueState(slot).qlist;
}

MessageCode CConsoleCore::OnPlaybackSelectKey(InputEvent* e) {
  const std::uint32_t p = e->argument;
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  const bool flash = e->code == kFnFlash || e->code == kFnUKey;
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  const bool assignment_editor = Flags.EditFlag && ep != nullptr && ep->GoMode() == 0 && !flash;
  if (Help.State == 1 && !assignment_editor) {
    if (p == kGrabPlayback) return ShowKeyHelp(flash ? kHelpGrabFlash : kHelpGrab);
    if (flash) return ShowKeyHelp(kHelpFlash);
    return ShowKeyHelp(p == kQlistPlayback ? kHelpQlistSelect : kHelpSelect);
  }
  if (!assignment_editor) {
    Display.RedrawMask |= 0x01 | 0x04;
    const std::uint32_t slot = p + 4;
    if (slot >= kSlotCount || ep == nullptr || ep->Playback(slot) == nullptr)
      return msg::IllegalPlayback;
    if (PlaysQlist(slot) != kNone32) {
      if (!press) return msg::Done;
      return flash ? RunQlistFlash(slot) : ep->PotButton(slot, kFnPlaybackSelect, false, true);
    }
    if (ep->Playback(slot)->Pot.Mode != 0)
      return ep->PotButton(slot, flash ? kFnFlash : kFnPlaybackSelect, false, press);
  }
  return OpenAssignmentProperties(p, press);
}

MessageCode CConsoleCore::RunQlistFlash(std::uint32_t slot) {
  // GO of the Qlist, or with SHIFT its BACK.
  return Cues().GoQlistPlayback(slot, ShiftHeld());
}

MessageCode CConsoleCore::SelectPlaybackRange(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpSelect);
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  const std::uint32_t typed = Entry.TypedNumber;
  if (ep != nullptr && typed != keypad::kNoNumber && typed >= 1) {
    const std::uint32_t last = std::min<std::uint32_t>(typed, 20);
    const std::uint32_t first = Keypad.playback_index != 255 ? Keypad.playback_index : typed - 1;
    const bool may_run = !Flags.EditFlag || ep->GoMode() != 0;
    for (std::uint32_t index = first; may_run && index < last; ++index) {
      const std::uint32_t slot = index + 1 + 4;
      kelvo::CPlayback* pb = ep->Playback(slot);
      if (pb == nullptr || pb->Pot.Mode == 0) continue;
      if (PlaysQlist(slot) == kNone32) {
        ep->PotButton(slot, kFnPlaybackSelect, false, press);
      } else if (press) {
        if (pb->StateValue() == kelvo::pb::Waiting)
          RunQlistFlash(slot);
        else
          ep->PotButton(slot, kFnPlaybackSelect, false, true);
      }
    }
  }
  return GoToMode(0, 0, 1);
}

MessageCode CConsoleCore::OpenAssignmentProperties(std::uint32_t p, bool press) {
  if (!press) return msg::Done;
  if (Help.State == 1) return ShowKeyHelp(kHelpAssignment);
  if (p < 1 || p > kQlistPlayback) return msg::Done;
  const kelvo::CPlayback* pb = PlaybackInSlot(p + 4);
  if (pb == nullptr) return msg::Error;
  Chases().TakePlaybackSettings(*pb);
  PanelKeys.AssignmentSlot = static_cast<std::uint8_t>(p + 4);
  Path.ObjectTypes[1] = kPlayBack;
  Path.ObjectNumbers[1] = static_cast<std::int32_t>(p);
  const std::uint8_t sub = pb->Pot.Mode == 2 ? 1 : PlaysQlist(p + 4) != kNone32 ? 2 : 0;
  return GoToMode(56, sub, 1);
}

void CConsoleCore::OnPlaybackKey(InputEvent e) {
  Display.MessageNumber = static_cast<std::uint8_t>(OnPlaybackSelectKey(&e));
}

MessageCode CConsoleCore::OnDirectPlaybackKey(InputEvent* e) {
  const std::uint32_t slot = e->argument + 4;
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  kelvo::CPlayback* pb = ep != nullptr && slot < kSlotCount ? ep->Playback(slot) : nullptr;
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  switch (e->code) {
    case kFnDirectGo:
      if (pb == nullptr) return msg::IllegalPlayback;
      if (pb->Pot.Mode != 0 && pb->StateValue() != kelvo::pb::Waiting) return msg::Done;
      return ep->GoPot(slot);
    case kFnDirectStop:
      if (pb == nullptr) return msg::IllegalPlayback;
      if (pb->Pot.Mode == 0 || pb->StateValue() == kelvo::pb::Waiting) return msg::Done;
      return ep->StopPot(slot);
    case kFnDirectLevel:
      if (pb == nullptr) return msg::RecordNotFound;
      if (Engine == nullptr || Engine->SoloMode == 0)
        pb->SetFaderLevel(static_cast<std::uint8_t>(e->value));
      return ep->PotButton(slot, kFnPlaybackSelect, false, press);
    case kFnDirectFlash:
      if (pb == nullptr) return msg::RecordNotFound;
      return ep->PotButton(slot, kFnFlash, true, (e->value & 0xFF) != 0);
    default: return msg::IllegalKey;
  }
}

MessageCode CConsoleCore::OnQlistPlaybackKey(InputEvent* e) {
  if (PanelKeys.UKeyType == 0) return OnUKeyAsChannel(e);
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return OnUKeyAsObject(e);
}

std::uint8_t CConsoleCore::UKeyChannelLevel(std::uint32_t key, bool press, std::uint32_t* channel_key) {
  const std::uint32_t control = key + 23 < 119 ? key + 23 : 118;
  const std::uint32_t bit = 1u << (control % 32);
  std::uint8_t& stored = PanelKeys.FlashLevels[control & 0x7F];
  *channel_key = key;
  // On the two-preset page the row's upper half is preset Y over the same
  // channels as the lower half, preset X.
  const bool two_preset = Panel->FaderLayout.load() == 1;
  const std::uint32_t half = UKeysPerPage(Panel->PageSizeMode.load(), 0, false) / 2;
  const bool upper = two_preset && half != 0 && key >= half;
  if (upper) *channel_key = key - half;
  if (!press) {
    PanelKeys.ToggledControls[control / 32] |= bit;
    return stored;
  }
  PanelKeys.ToggledControls[control / 32] &= ~bit;
  Panel->MarkPanelControlChanged(control);
  const std::uint32_t gm = Engine ? Engine->GrandMaster() : 255;
  const std::uint32_t fader = Panel->PanelControlArray[control].load();
  stored = static_cast<std::uint8_t>(gm * fader / 255);
  if (!two_preset) {
    Panel->PlaybackFadersPending = 1;
    return stored;
  }
  // A preset toggled on stands at full: the key keeps its own level;
  // otherwise the preset's master scales the key's fader.
  const std::uint32_t preset = upper ? kPresetYControl : kPresetXControl;
  if ((PanelKeys.ToggledControls[preset / 32] >> (preset % 32)) & 1u) return stored;
  Panel->PlaybackFadersPending = 1;
  return static_cast<std::uint8_t>(Panel->PanelControlArray[preset].load() * fader / 255);
}

MessageCode CConsoleCore::OnUKeyAsChannel(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpUKeys);
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  if (!press && LatchOn()) return msg::Done;
  std::uint32_t key = e->argument;
  const std::uint8_t level = UKeyChannelLevel(e->argument, press, &key);
  const std::uint32_t per_page =
      UKeysPerPage(Panel->PageSizeMode.load(), Panel->FaderLayout.load(), Display.PagedFadersFlag != 0);
  const std::uint32_t offset = key + PanelKeys.UKeyPage * per_page;
  const std::uint16_t fixture = Rig ? Rig->FixtureAt(0, offset) : kelvo::kNoFixture;
  const kelvo::FixtureRecord* r = Rig ? Rig->Fixture(fixture) : nullptr;
  if (r == nullptr || r->device == nullptr) return msg::IllegalFixture;
  if (r->device->FindParameter(kelvo::kCodeDimmer) < 0) return msg::IllegalParameter;
  kelvo::CFixtureCellSelection* sel = Editor.Selection.get();
  if (sel == nullptr) return msg::IllegalFixture;
  sel->Clear(false);
  sel->Select(fixture);
  const std::uint16_t value = level == 0 ? 0 : static_cast<std::uint16_t>(level * 257);
  return SetSelectedIntensity(kelvo::kCodeDimmer, value == 0 ? 1 : value, true, nullptr);
}

MessageCode CConsoleCore::OnUKeyAsObject(InputEvent* e) {
  static constexpr std::uint32_t kEditModes[11] = {0, 6, 7, 8, 9, 10, 11, 12, 13, 57, 58};
  const std::uint32_t type = PanelKeys.UKeyType;
  if (type > 10) return msg::IllegalKey;
  std::uint32_t number = e->argument + 1;
  if (type == kCue) {
    number *= 10;
    Path.ObjectTypes[1] = kQlist;
    Path.ObjectNumbers[1] = static_cast<std::int32_t>(PanelKeys.UKeyQlist);
  }
  e->code = kFnUKey;
  e->argument = number;
  GoToMode(kEditModes[type], 0, 1);
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  Path.ObjectTypes[level] = type;
  if (!PanelKeys.StoreInProgress) return RunScreenHandler(kEditModes[type], e);
  const std::uint32_t per_page =
      UKeysPerPage(Panel->PageSizeMode.load(), Panel->FaderLayout.load(), Display.PagedFadersFlag != 0);
  e->argument = number + PanelKeys.UKeyPage * per_page;
  const MessageCode r = RunScreenHandler(StoreScreenByType[type], e);
  Panel->MarkAllPanelControlsChanged();
  Panel->PlaybackFadersPending = 1;
  return r;
}

MessageCode CConsoleCore::OnPbKey(InputEvent*) {
  if (Modes.CurrentMode == 0 && !Flags.EditFlag && !SingleLevelSelection()) {
    Path.ObjectNumbers[1] = -1;
    return msg::Done;
  }
  GoToMode(115, 0, 1);
  PanelKeys.UKeyPrompt = 1;
  Path.ObjectNumbers[1] = -1;
  return msg::Done;
}

MessageCode CConsoleCore::ForgetChosenObject() { return OnPbKey(nullptr); }

// ---- Object keys of the main screen ----

// The right check and the return to screen 0 that every object key makes
// first; true when the key is done (`result` says how).
bool CConsoleCore::ObjectKeyPrologue(std::size_t help, bool right_always, bool back_to_home,
                                     MessageCode& result) {
  if (Help.State == 1) {
    result = ShowKeyHelp(help);
    return true;
  }
  if ((Flags.EditFlag || right_always) && CheckRight(RightProgramming) != msg::Done) {
    result = msg::AccessDenied;
    return true;
  }
  if (back_to_home && Modes.CurrentMode != 0 && !SingleLevelSelection()) {
    GoToMode(0, 0, 1);
    Dispatch.RedispatchFlag = 1;
    result = msg::Done;
    return true;
  }
  return false;
}

void CConsoleCore::SetEngineObjectType(std::uint32_t type) {
  if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->DirectObjectType = type;
}

void CConsoleCore::SetObjectOnLevel(std::uint32_t type, std::int32_t number) {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  Path.ObjectTypes[level] = type;
  Path.ObjectNumbers[level] = number;
}

void CConsoleCore::SwitchUKeys(std::uint32_t type, std::uint32_t own_mode) {
  const bool shift = ShiftHeld();
  if (shift) {
    if (PanelKeys.UKeyType == type) PanelKeys.UKeyType = 0;
    return;
  }
  if (Modes.CurrentMode != own_mode) return;
  if (Panel->FaderLayout.load() == 3 && Panel->PageSizeMode.load() != 0) {
    if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->ReleaseDirect();
    PanelKeys.UKeyType = type;
  }
}

MessageCode CConsoleCore::OnSceneKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpScene, false, true, r)) return r;
  const bool was_shift_back = ShiftHeld() && PanelKeys.UKeyType == kScene;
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
  const std::uint32_t snap = Header->CurrSnap;
  SetObjectOnLevel(kSnap, static_cast<std::int32_t>(snap));
  return OpenSnapForEdit(snap);
}

MessageCode CConsoleCore::OnCueKey(InputEvent* e) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpCue, false, true, r)) return r;
  if (PlaysQlist(kelvo::kFirstPotSlot + kQlistPlayback - 1) != kNone32 && Modes.CurrentMode != 61 &&
      Modes.CurrentMode != 57) {
    InputEvent qlist{kFnQlist, 0, 0, e->flags};
    const MessageCode q = OnQlistKey(&qlist);
    if (msg::IsSuccess(q)) Dispatch.RedispatchFlag = 1;
    return q;
  }
  GoToMode(Flags.EditFlag ? 58 : 62, 0, 1);
  SetObjectOnLevel(kCue, -1);
  return msg::Done;
}

MessageCode CConsoleCore::OnQlistKey(InputEvent*) {
  MessageCode r = msg::Done;
  if (ObjectKeyPrologue(kHelpQlist, false, true, r)) return r;
  const std::uint32_t mode = Modes.CurrentMode == 117 ? 87 : Flags.EditFlag ? 57 : 61;
  GoToMode(mode, 0, 1);
  SetEngineObjectType(kEngineQlist);
  const std::uint32_t playing = PlaysQlist(kelvo::kFirstPotSlot + kQlistPlayback - 1);
  if (playing != kNone32) {
    SetObjectOnLevel(kQlist, static_cast<std::int32_t>(playing));
    return OpenCurrentQlistForEdit();
  }
  SetObjectOnLevel(kQlist, -1);
  return msg::Done;
}

MessageCode CConsoleCore::OnLibKey(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpLib);
  if (Flags.EditFlag && CheckRight(RightProgramming) != msg::Done) return msg::AccessDenied;
  if (KeepsEdit(e->code)) Flags.EditFlag = 1;
  const std::uint32_t row = e->argument;
  if (!Flags.EditFlag) {
    GoToMode(83, 0, 1);
  } else {
    const std::uint32_t mode = Modes.CurrentMode;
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
  if (ObjectKeyPrologue(kHelpGroup, false, Flags.EditFlag != 0, r)) return r;
  if (PanelKeys.LastSoftCode != kFnExternal) SwitchUKeys(kGroup, 52);
  if (Flags.EditFlag) {
    GoToMode(10, 0, 1);
    SetObjectOnLevel(kGroup, -1);
    SetEngineObjectType(kEngineGroup);
    ClearTypedNumber();
    return msg::Done;
  }
  if (Entry.TypedNumber != keypad::kNoNumber) {
    const std::uint16_t n = Entry.TypedNumber;
    ClearTypedNumber();
    return SelectGroup(n, false, false, true, nullptr);
  }
  if (e->argument == 2) return SelectEditorFixtures();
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
  const std::uint32_t a = e->code == kFnEnter ? 4 : e->argument;
  if (a == 0) return GoToMode(114, 0, 1);
  return ApplySelectionStep(a);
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
  if (OutputStage == nullptr) return msg::Error;
  if (PanelKeys.ParkOpen) {
    PanelKeys.ParkOpen = 0;
    GoBack();
    Shell->CloseSoftKeyDialog();
    return msg::Done;
  }
  PanelKeys.ParkOpen = 1;
  GoToMode(74, 0, 1);
  if (!shift) {
    if (Selections.FixtureSet != kNoFixtureSet) Parking().SetPreviousSet(Selections.FixtureSet);
    Selections.FixtureSet = kNoFixtureSet;
    return Parking().BeginParkPatchEdit();
  }
  e->code = kFnTest;
  e->argument = 0;
  Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CConsoleCore::OnSnapRecallKey(InputEvent* e) {
  const std::uint32_t n = e->argument;
  SetObjectOnLevel(kSnap, static_cast<std::int32_t>(n));
  const MessageCode r = RecallSnap(n, 0);
  ResetEditorAndHome(1);
  return r;
}
