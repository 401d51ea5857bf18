// The park and test screen (74) and the scene park screen (80). Screen 74
// works on fixtures of a set, or with no set on single DMX addresses of the
// current output port. The test levels are the output stage's direct
// levels: while test mode is on the stage sends them over the output.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/dmx_output_stage.h"
#include "screens/help_texts.h"
#include "screens/keypad_entry.h"
#include "screens/value_texts.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"

namespace {
// Addresses are picked per port: number n on port p is the absolute address p * 512 + n - 1, so
// number 5 on port 1 is 516.
constexpr std::uint32_t kAddressesPerPort = 512;
constexpr std::uint32_t kPorts = 4;
constexpr std::uint8_t kSceneType = 1;
// kCommandHelp is indexed by the park command argument 0..3; entry 0 also serves the address-mode
// key.
constexpr std::size_t kHelpTest = 149;
constexpr std::size_t kCommandHelp[4] = {145, 146, 147, 148};
}  // namespace

// ---- Test levels ----

void CConsoleCore::ClearTestLevels() {
  // Without an output stage or park mask the levels stay as they are and nothing is counted.
  if (OutputStage == nullptr || ParkMask == nullptr) return;
  // Every write to the direct levels goes through an Edit of the stage with the park mask.
  kelvo::CDmxOutputStage::Edit edit(*OutputStage, *ParkMask);
  edit.DirectLevels().Clear();
  // TestChanges counts every change of the test levels.
  ++ParkScreen.TestChanges;
}

void CConsoleCore::SetTestLevel(std::uint16_t address, std::uint8_t level) {
  // An address at or past kDmxAddressCount is ignored.
  if (OutputStage == nullptr || ParkMask == nullptr || address >= kelvo::kDmxAddressCount) return;
  kelvo::CDmxOutputStage::Edit edit(*OutputStage, *ParkMask);
  edit.DirectLevels()[address] = level;
  ++ParkScreen.TestChanges;
}

void CConsoleCore::SetTestMode(bool on) {
  // The screen's state and the prompt's copy are set even with no output stage; only the stage's
  // direct flag needs one.
  ParkScreen.TestMode = on ? 1 : 0;
  Prompt.ParkTest = ParkScreen.TestMode;
  if (OutputStage == nullptr || ParkMask == nullptr) return;
  kelvo::CDmxOutputStage::Edit edit(*OutputStage, *ParkMask);
  edit.SetDirectFlag(ParkScreen.TestMode);
}

// ---- The patch working copy of the address mode ----

MessageCode CConsoleCore::BeginParkPatchEdit() {
  if (PatchRig) return msg::Done;  // someone else's copy: left as it is
  const MessageCode r = BeginPatchEdit();
  if (r != msg::Done) return r;
  // Ownership is recorded only for a copy this screen began, so CloseParkPatchEdit never ends
  // another screen's copy.
  ParkScreen.OwnsPatchEdit = 1;
  return msg::Done;
}

// The park screens change nothing in the copy, so it is discarded.
void CConsoleCore::CloseParkPatchEdit() {
  if (!ParkScreen.OwnsPatchEdit) return;
  EndPatchEdit();
  ParkScreen.OwnsPatchEdit = 0;
}

// ---- Screen 74 ----

MessageCode CConsoleCore::OnParkScreenKey(InputEvent* e) {
  // A waiting typed number is resolved before the key acts, and a refused address stops the key
  // with its message.
  const MessageCode taken = TakeTypedParkEntry(e->code);
  if (taken != msg::Done) return taken;
  switch (e->code) {
    case kFnReset:
      // OnParkReset's result is dropped, and the key then goes on to screen 0's handler.
      OnParkReset(e);
      return RunScreenHandler(0, e);
    case kFnSelectionKind: return SetParkFixtureSet(e);
    case kFnScene: return OpenParkScene(e);
    case kFnWheel: return OnParkWheel(e);
    case kFnLevel:
    case kFnLevelSoftKey: return OnParkLevelKey(e);
    case kFnPrevNext: return OnParkStepKey(e);
    case kFnPark:
    case kFnEnter:
    case kFnStore:
      // Park, Enter and Store all become command 2 (park) by rewriting the event's own argument.
      e->argument = 2;
      return OnParkCommandKey(e);
    case kFnParkCommand: return OnParkCommandKey(e);
    case kFnKeypad: return OnParkKeypad(e);
    case kFnUKey:
      // Only real key events select; other UKey events are answered with Done.
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      ClearTypedNumber();
      return OnParkObjectNumber(e);
    case kFnParkDimmer:
    case kFnExtra: return ToggleParkAddressMode(e);
    case kFnNextPort:
      // The shown port cycles 0, 1, 2, 3 and back to 0.
      ParkScreen.Port = (ParkScreen.Port + 1) % kPorts;
      return msg::Done;
    case kFnTest: return OnParkTestKey(e);
    case kFnParkOk:
      ApplyModeEntry();  // the screen entered again
      return msg::Done;
    case kFnFanDirection: return OnFanModeKey(e);
    default: return CommonKeyHandler(e);
  }
}

// A typed number waiting when another key comes is taken first: a fixture
// of the chosen set, or without a set an address of the shown port. A bad
// address drops the typed number and answers for the key.
MessageCode CConsoleCore::TakeTypedParkEntry(std::uint8_t code) {
  // The keypad and the UKey continue or use the number themselves, so they are not taken here.
  if (Entry.TypedNumber == keypad::kNoNumber || code == kFnKeypad || code == kFnUKey) return msg::Done;
  // A thru range counts only when its end has been typed.
  const bool range = Keypad.range && Keypad.range_number != kNone32;
  if (!ParkAddressMode()) {
    // Reset discards the typed fixture instead of committing it.
    if (code != kFnReset) CommitTypedFixture();
    return msg::Done;
  }
  const MessageCode r = SelectParkAddresses(Entry.TypedNumber, range ? Keypad.range_number : kNone32);
  // The range state and the typed number are cleared whatever the selection answered.
  Keypad.range = false;
  Keypad.range_number = kNone32;
  ClearTypedNumber();
  return r;
}

MessageCode CConsoleCore::SetParkFixtureSet(InputEvent* e) {
  const kelvo::CFixtureTable* table = Rig ? Rig->Fixtures() : nullptr;
  // Help mode goes to the selection-kind help before the set is checked.
  if (Help.State == 1) return OnSelectionKindKey(e);
  if (table == nullptr || e->argument >= table->SetCount()) return msg::IllegalSet;
  // Choosing a set leaves the address mode, so the park copy of the patch is closed.
  CloseParkPatchEdit();
  Selections.FixtureSet = static_cast<std::uint8_t>(e->argument);
  ParkScreen.PreviousSet = Selections.FixtureSet;
  return msg::Done;
}

MessageCode CConsoleCore::ToggleParkAddressMode(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kCommandHelp[0]);
  if (ParkAddressMode()) {
    // Returns to the set held before the address mode, or to set 0 when none was saved.
    Selections.FixtureSet = ParkScreen.PreviousSet != kNoFixtureSet ? ParkScreen.PreviousSet : 0;
    CloseParkPatchEdit();
  } else {
    // The programmer's values stay: the address mode starts from the
    // dimmers of the fixtures it holds.
    ClearSelection(1);
    if (Editor.Selection) Editor.Selection->Clear(true);
    ParkScreen.PreviousSet = Selections.FixtureSet;
    Selections.FixtureSet = kNoFixtureSet;
    const MessageCode r = BeginParkPatchEdit();
    if (r != msg::Done) return r;
  }
  // In both directions, the dimmer addresses of the fixtures the programmer holds are selected.
  SelectProgrammedDimmerAddresses();
  return msg::Done;
}

void CConsoleCore::SelectProgrammedDimmerAddresses() {
  const kelvo::CCellTable* cells = Rig != nullptr ? Rig->Cells() : nullptr;
  if (cells == nullptr) return;
  const kelvo::ParamValueArray& bank = ActiveBank();
  for (std::uint16_t f = 0; f < Rig->FixtureCount(); ++f) {
    bool held = false;
    // A fixture counts as held when any of its cells has a value in the active bank.
    ForEachCellOfFixture(f, [&](std::uint16_t c) { held = held || bank[c].HasValue(); });
    const std::uint16_t ic = IntensityCell(f);
    // Fixtures with no intensity cell (65535), or whose intensity cell is not a dimmer, are passed
    // over.
    if (!held || ic == 65535 || CellParameterId(ic) != kelvo::kCodeDimmer) continue;
    for (const kelvo::AddressPair& pair : cells->Cell(ic).pairs) {
      Selections.Addresses.Apply(pair.coarse);
      // A fine address at or past kDmxAddressCount is not applied.
      if (pair.fine < kelvo::kDmxAddressCount) Selections.Addresses.Apply(pair.fine);
    }
  }
}

MessageCode CConsoleCore::OnParkObjectNumber(InputEvent* e) {
  if (!ParkAddressMode()) return SelectFixturesByKey(e->argument, true, true);
  return SelectParkAddresses(e->argument, kNone32);
}

MessageCode CConsoleCore::SelectParkAddresses(std::uint32_t number, std::uint32_t thru_end) {
  // number - 1 is unsigned, so number 0 wraps and is refused along with anything above 512.
  if (number - 1 >= kAddressesPerPort) return msg::IllegalAddress;
  if (thru_end != kNone32 && thru_end - 1 >= kAddressesPerPort) return msg::IllegalAddress;
  const std::uint32_t base = ParkScreen.Port * kAddressesPerPort;
  const std::uint32_t address = base + number - 1;
  // first is the thru end when one was typed. On port 1, 5 thru 8 gives address 516 and first 519,
  // and addresses 516..519 are applied.
  const std::uint32_t first = thru_end != kNone32 ? base + thru_end - 1 : address;
  kelvo::CChannelSelection& s = Selections.Addresses;
  // After ClearBeforeNext the selection starts empty.
  if (PanelKeys.ClearBeforeNext) {
    s.Clear();
    PanelKeys.ClearBeforeNext = 0;
  }
  // A second press of a selected address takes it out again.
  if (s.IsSelected(first)) s.SetRemoveMode(true);
  // min and max let a range run downwards too, so 8 thru 5 applies the same addresses.
  for (std::uint32_t a = std::min(first, address); a <= std::max(first, address); ++a) s.Apply(a);
  if (first != address) Display.RedrawMask |= 0x01;
  s.SetRemoveMode(false);
  // The current address is the typed one, not the thru end.
  ParkScreen.CurrentAddress = static_cast<std::uint16_t>(address);
  Prompt.TestAddress = ParkScreen.CurrentAddress;
  // In test mode only the current address is lit, at the default test level.
  if (ParkScreen.TestMode) {
    ClearTestLevels();
    SetTestLevel(ParkScreen.CurrentAddress, ParkScreenState::kDefaultTestLevel);
  }
  return msg::Done;
}

MessageCode CConsoleCore::OnParkKeypad(InputEvent* e) {
  const MessageCode r = KeypadEntry(e);
  // A level is taken only in test mode and only once two digits are typed, never in help mode.
  if (Help.State == 1 || !ParkScreen.TestMode || Entry.TypedDigits < 2 || Entry.TypedNumber == keypad::kNoNumber) return r;
  const std::uint8_t level = PercentToLevelByte(Entry.TypedNumber);
  ClearTypedNumber();
  // LastTestLevel keeps the byte in the high half of a 16-bit value.
  ParkScreen.LastTestLevel = static_cast<std::uint16_t>(level << 8);
  if (!ParkAddressMode()) {
    // Multiplying by 257 spreads the byte over 16 bits: 255 becomes 65535 and 128 becomes 32896.
    SetDimmerTestLevel(static_cast<std::uint16_t>(level * 257), nullptr);
    return msg::Done;
  }
  // In address mode every selected address gets the byte level.
  for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
    if (Selections.Addresses.IsSelected(a)) SetTestLevel(static_cast<std::uint16_t>(a), level);
  }
  return msg::Done;
}

// The fixture test walks: the selected fixtures get the test level, every
// other fixture loses its intensity.
void CConsoleCore::WalkFixtureTest() {
  if (Rig == nullptr || !Editor.Selection) return;
  kelvo::ParamValueArray& bank = BlindAwareBank();
  for (std::uint16_t f = 0; f < Rig->FixtureCount(); ++f) {
    const std::uint16_t ic = IntensityCell(f);
    if (ic == 65535 || ic >= bank.Count()) continue;
    if (Editor.Selection->IsSelected(f)) {
      // A wide cell takes the 16-bit level as it is. A narrow cell takes the high byte, at least
      // 1, so a LastTestLevel of 0 still lights the fixture at 1.
      const std::uint32_t level = CellIsWide(ic) ? ParkScreen.LastTestLevel
                                                 : std::max(ParkScreen.LastTestLevel >> 8, 1);
      // The cell is cleared before the write so the test level replaces its old value.
      bank[ic].Clear();
      ProgrammerWrite(bank, ic, ClampToStepRange(ic, level));
    } else if (bank[ic].HasValue()) {
      ReleaseCell(bank, ic);
    }
  }
  ClosingStep(true);
}

MessageCode CConsoleCore::OnParkStepKey(InputEvent* e) {
  const std::uint32_t a = e->argument;
  if (!ParkAddressMode()) {
    const MessageCode r = StepFixtureSelection(e);
    // The walk follows only a successful previous or next (argument 0 or 1), in test mode and
    // outside help.
    if (Help.State == 0 && ParkScreen.TestMode && a <= 1 && r == msg::Done) WalkFixtureTest();
    return r;
  }
  if (Help.State == 1) return ShowKeyHelp(kHelpTest);
  kelvo::CChannelSelection& s = Selections.Addresses;
  // Argument 2 is plus, so the following addresses are added; argument 3 is minus, so they are
  // taken out.
  if (a == 2) {
    s.SetRemoveMode(false);
    Prompt.Plus = 1;
    return msg::Done;
  }
  if (a == 3) {
    s.SetRemoveMode(true);
    return msg::Done;
  }
  if (a > 1) return msg::IllegalKey;
  std::uint32_t current = ParkScreen.CurrentAddress;
  // With no current address, the walk starts at the lowest selected address without stepping; with
  // none selected it fails.
  if (current == ParkScreenState::kNoAddress) {
    if (s.Count() == 0) return msg::Error;
    current = s.Lowest();
  } else {
    // The step wraps at both ends: next from the last address goes to 0, and previous from 0 goes
    // to kDmxAddressCount - 1.
    current = a == 1 ? (current + 1) % kelvo::kDmxAddressCount
                     : (current + kelvo::kDmxAddressCount - 1) % kelvo::kDmxAddressCount;
  }
  ParkScreen.CurrentAddress = static_cast<std::uint16_t>(current);
  Prompt.TestAddress = ParkScreen.CurrentAddress;
  // The walk leaves only the current address selected.
  s.Clear();
  s.Apply(current);
  if (ParkScreen.TestMode) {
    ClearTestLevels();
    const std::uint8_t level = static_cast<std::uint8_t>(ParkScreen.LastTestLevel >> 8);
    // A stored level of 0 falls back to the default test level.
    SetTestLevel(ParkScreen.CurrentAddress, level != 0 ? level : ParkScreenState::kDefaultTestLevel);
  }
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::OnParkLevelKey(InputEvent* e) {
  if (!ParkAddressMode()) {
    Editor.CurrentParameter = 65535;
    return OnLevelKey(e);
  }
  if (Help.State == 1) return OnLevelKey(e);
  if (ParkScreen.CurrentAddress == ParkScreenState::kNoAddress) return msg::Error;
  std::uint8_t level = 0;
  // Argument 0 is off, 1 is on (128), 2 is full (255) and 3 is the last test level's byte. The
  // level goes to every selected address whether test mode is on or not.
  switch (e->argument) {
    case 0: level = 0; break;
    case 1: level = 128; break;  // On is 32768 as a byte
    case 2: level = 255; break;
    case 3: level = static_cast<std::uint8_t>(ParkScreen.LastTestLevel >> 8); break;
    default: return msg::IllegalKey;
  }
  for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
    if (Selections.Addresses.IsSelected(a)) SetTestLevel(static_cast<std::uint16_t>(a), level);
  }
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::OnParkWheel(InputEvent* e) {
  if (!IsParameterWheel(e->argument)) return HandleWheel(e);
  if (!ParkAddressMode()) return OnParameterWheel(e, true);
  if (ParkScreen.CurrentAddress == ParkScreenState::kNoAddress) return msg::Error;
  // The fixtures whose dimmer sits on a selected address follow on the
  // fixture displays.
  const kelvo::CCellTable* cells = Rig != nullptr ? Rig->Cells() : nullptr;
  // The loop runs only with a cell table and a selection. A fixture is selected together with its
  // intensity cell when its dimmer's coarse or fine address is selected.
  for (std::uint16_t f = 0; cells != nullptr && Editor.Selection && f < Rig->FixtureCount(); ++f) {
    const std::uint16_t ic = IntensityCell(f);
    if (ic == 65535 || CellParameterId(ic) != kelvo::kCodeDimmer) continue;
    for (const kelvo::AddressPair& pair : cells->Cell(ic).pairs) {
      if (!Selections.Addresses.IsSelected(pair.coarse) && !Selections.Addresses.IsSelected(pair.fine))
        continue;
      Editor.Selection->Select(f);
      Editor.Selection->SelectCell(ic);
    }
  }
  return AdjustAddressTestLevels(static_cast<std::int16_t>(e->value));
}

MessageCode CConsoleCore::AdjustAddressTestLevels(std::int32_t delta) {
  if (OutputStage == nullptr || ParkMask == nullptr) return msg::Error;
  if (ParkScreen.CurrentAddress == ParkScreenState::kNoAddress) return msg::Error;
  {
    kelvo::CDmxOutputStage::Edit edit(*OutputStage, *ParkMask);
    kelvo::DmxFrame& levels = edit.DirectLevels();
    // In test mode only the current address moves, and it stays at least 1 so it remains lit.
    // Otherwise every selected address moves between 0 and 255. From 3 with delta -5, test mode
    // gives 1 and the other case gives 0.
    if (ParkScreen.TestMode) {
      const std::uint16_t a = ParkScreen.CurrentAddress;
      levels[a] = static_cast<std::uint8_t>(std::clamp<std::int32_t>(levels[a] + delta, 1, 255));
    } else {
      for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
        if (!Selections.Addresses.IsSelected(a)) continue;
        levels[a] = static_cast<std::uint8_t>(std::clamp<std::int32_t>(levels[a] + delta, 0, 255));
      }
    }
  }
  // The edit has ended at the closing brace before the change is counted.
  ++ParkScreen.TestChanges;
  Dispatch.PendingStateFlags |= 0x08;
  return msg::Done;
}

MessageCode CConsoleCore::OnParkTestKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpTest);
  // The levels are cleared both when test mode starts and when it ends.
  ClearTestLevels();
  SetTestMode(!ParkScreen.TestMode);
  if (!ParkAddressMode()) return msg::Done;
  if (ParkScreen.TestMode) {
    // Starting test mode in address mode narrows the selection to the current address, lit at the
    // default level.
    Selections.Addresses.Clear();
    if (ParkScreen.CurrentAddress != ParkScreenState::kNoAddress) {
      Selections.Addresses.Apply(ParkScreen.CurrentAddress);
      SetTestLevel(ParkScreen.CurrentAddress, ParkScreenState::kDefaultTestLevel);
    }
  }
  // After the toggle, the programmed dimmer addresses are selected again.
  SelectProgrammedDimmerAddresses();
  return msg::Done;
}

MessageCode CConsoleCore::OnParkCommandKey(InputEvent* e) {
  const std::uint32_t a = e->argument;
  if (Help.State == 1) return ShowKeyHelp(a < 4 ? kCommandHelp[a] : kHelpNoHelp);
  switch (a) {
    // Command 1 unparks everything; 2 parks and 3 unparks the selection, as addresses or fixtures
    // depending on the mode.
    case 1: return UnparkAll();
    case 2: return ParkAddressMode() ? ParkSelectedAddresses() : ParkSelectedFixtures();
    case 3: return ParkAddressMode() ? UnparkSelectedAddresses() : UnparkSelectedFixtures();
    default: return msg::IllegalKey;
  }
}

MessageCode CConsoleCore::OpenParkScene(InputEvent*) {
  // The screen is switched before Path.Level() is read, so the scene entry with no number (-1)
  // goes into the level current after the switch.
  GoToMode(80, 0, 1);
  const std::uint32_t level = Path.Level();
  Path.ObjectTypes[level] = kSceneType;
  Path.ObjectNumbers[level] = -1;
  return msg::Done;
}

MessageCode CConsoleCore::OnParkReset(InputEvent* e) {
  ClearTestLevels();
  SetTestMode(false);
  CloseParkPatchEdit();
  return CommonKeyHandler(e);
}

// ---- Screen 80 ----

MessageCode CConsoleCore::OnParkSceneScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      ClearTypedNumber();
      return SetParkSceneNumber(e);
    case kFnPark:
      e->argument = 2;
      return OnParkSceneCommand(e);
    case kFnParkCommand: return OnParkSceneCommand(e);
    case kFnBack: return OnParkSceneBack(e);
    case kFnWheel: return OnParkWheel(e);
    case kFnParkOk:
      ApplyModeEntry();
      return msg::Done;
    default: return CommonKeyHandler(e);
  }
}

MessageCode CConsoleCore::SetParkSceneNumber(InputEvent* e) {
  const std::uint32_t n = e->argument;
  // Only these scene numbers are taken. A number outside them gives Error; one inside them with no
  // scene gives RecordNotFound.
  const bool in_range = (n >= 1 && n <= 240) || (n >= 1001 && n <= 1023) || (n >= 1101 && n <= 2000);
  if (!in_range) return msg::Error;
  if (Directory == nullptr || Directory->FindObject(DirectoryKindOfType(kSceneType), 0, n) == kNoHandle)
    return msg::RecordNotFound;
  const std::uint32_t level = Path.Level();
  Path.ObjectTypes[level] = kSceneType;
  Path.ObjectNumbers[level] = static_cast<std::int32_t>(n);
  return msg::Done;
}

MessageCode CConsoleCore::OnParkSceneCommand(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(e->argument < 4 ? kCommandHelp[e->argument] : kHelpNoHelp);
  switch (e->argument) {
    case 1: return UnparkAll();
    case 2: return ParkScene();
    case 3: return UnparkScene();
    default: return msg::IllegalKey;
  }
}

MessageCode CConsoleCore::OnParkSceneBack(InputEvent*) {
  // The level is read before GoBack, and that same level is the one cleared after it.
  const std::uint32_t level = Path.Level();
  GoBack();
  Path.ObjectTypes[level] = 0;
  Path.ObjectNumbers[level] = -1;
  return msg::Done;
}
