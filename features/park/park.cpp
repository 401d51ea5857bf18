// The park and test screen (74) and the scene park screen (80). Screen 74
// works on fixtures of a set, or with no set on single DMX addresses of the
// current output port. The test levels are the output stage's direct
// levels: while test mode is on the stage sends them over the output.
#include "features/park/park.h"

#include <algorithm>

#include "controller/keypad_entry.h"
#include "controller/shell_port.h"
#include "engine/dmx_output_stage.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/value_texts.h"

namespace {
// Turns the park screens' keys into DMX address or fixture selections, test levels and park
// commands. ParkAddressMode is true when no fixture set is chosen; in that mode keys work on
// absolute addresses of the shown port, and otherwise most go on to the programmer. Test levels
// are written as the output stage's direct levels inside an Edit scope that also takes the park
// mask, and the stage's direct flag follows TestMode. Entering address mode opens a patch working
// copy, and choosing a set, leaving address mode or RESET close it only when OwnsPatchEdit shows
// this code opened it. Port, CurrentAddress, LastTestLevel and PreviousSet in state_ carry from
// key to key.
constexpr std::uint32_t kAddressesPerPort = 512;
constexpr std::uint32_t kPorts = 4;
constexpr std::uint8_t kSceneType = 1;
constexpr std::size_t kCommandHelp[4] = {kHelpParkByAddress, kHelpUnparkDimmers, kHelpParkSelected, kHelpUnparkSelected};
constexpr std::size_t kLevelHelp[4] = {kHelpEditorZero, kHelpEditorOn, kHelpEditorFull, kHelpEditorLastLevel};
constexpr std::size_t kSetHelp[3] = {kHelpChannels, kHelpSpots, kHelpExtras};
}  // namespace

// ---- Help of the park screens' keys ----

std::uint16_t CPark::CommandKeyHelp(const InputEvent& e) const {
  // The argument indexes the command help table; arguments 4 and up get kHelpNoHelp.
  return e.argument < 4 ? kCommandHelp[e.argument] : kHelpNoHelp;
}

// The level keys help as the editor's; the sets as on the main screen.
std::uint16_t CPark::LevelKeyHelp(const InputEvent& e) const {
  return e.argument < 4 ? kLevelHelp[e.argument] : kHelpNoHelp;
}

std::uint16_t CPark::SetKeyHelp(const InputEvent& e) const {
  return e.argument < 3 ? kSetHelp[e.argument] : kHelpNoHelp;
}

// In the fixture mode the steps step and select fixtures as in the programmer.
std::uint16_t CPark::StepKeyHelp(const InputEvent& e) const {
  return ParkAddressMode() ? kHelpTest : CProgrammer::Of(core_).FixtureStepHelp(e);
}

// ---- Test levels ----

void CPark::ClearTestLevels() {
  // The Edit scope needs both the stage and the park mask; without either, nothing is cleared and
  // TestChanges does not move.
  if (core_.Services.OutputStage == nullptr || core_.Services.ParkMask == nullptr) return;
  kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
  edit.DirectLevels().Clear();
  // TestChanges is a byte, so it wraps to 0 after 255 changes.
  ++state_.TestChanges;
}

void CPark::SetTestLevel(std::uint16_t address, std::uint8_t level) {
  // Addresses at or beyond the output's address count are ignored, as is a missing stage or mask.
  if (core_.Services.OutputStage == nullptr || core_.Services.ParkMask == nullptr || address >= kelvo::kDmxAddressCount) return;
  kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
  edit.DirectLevels()[address] = level;
  ++state_.TestChanges;
}

void CPark::SetTestMode(bool on) {
  state_.TestMode = on ? 1 : 0;
  // The prompt follows the test state even when there is no stage to write the flag to.
  core_.Prompt.ParkTest = state_.TestMode;
  if (core_.Services.OutputStage == nullptr || core_.Services.ParkMask == nullptr) return;
  kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
  edit.SetDirectFlag(state_.TestMode);
}

// ---- The patch working copy of the address mode ----

MessageCode CPark::BeginParkPatchEdit() {
  // When a working copy is already open, it is left alone and OwnsPatchEdit stays 0, so
  // CloseParkPatchEdit will not end it.
  if (CPatch::Of(core_).PatchRig()) return msg::Done;  // someone else's copy: left as it is
  const MessageCode r = CPatch::Of(core_).BeginPatchEdit();
  if (r != msg::Done) return r;
  state_.OwnsPatchEdit = 1;
  return msg::Done;
}

// The park screens change nothing in the copy, so it is discarded.
void CPark::CloseParkPatchEdit() {
  if (!state_.OwnsPatchEdit) return;
  CPatch::Of(core_).EndPatchEdit();
  state_.OwnsPatchEdit = 0;
}

// ---- Screen 74 ----

MessageCode CPark::TakeTypedParkKey(InputEvent* e) {
  // A typed entry that was taken cleanly turns into NotTaken, so the key's own handler still runs;
  // any other answer, such as IllegalAddress, stops the key.
  const MessageCode taken = TakeTypedParkEntry(e->code);
  return taken != msg::Done ? taken : msg::NotTaken;
}

MessageCode CPark::OnParkResetKey(InputEvent* e) {
  // The main screen's handler takes RESET again just below and answers for it.
  static_cast<void>(OnParkReset(e));
  // OnParkReset ends the test and closes the working copy first, and then the main screen's
  // handler gives the answer.
  return core_.RunScreenHandler(screen::kMain, e);
}

MessageCode CPark::ParkSelection(InputEvent* e) {
  // Argument 2 is the park-selected command, for both the address and the fixture mode.
  e->argument = 2;
  return OnParkCommandKey(e);
}

MessageCode CPark::OnParkUKey(InputEvent* e) {
  // Events without the key flag are answered Done and select nothing.
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  core_.ClearTypedNumber();
  return OnParkObjectNumber(e);
}

MessageCode CPark::ShowNextPort(InputEvent*) {
  // Cycles through ports 0, 1, 2, 3 and back to 0.
  state_.Port = (state_.Port + 1) % kPorts;
  return msg::Done;
}

MessageCode CPark::EnterParkScreenAgain(InputEvent*) {
  core_.ApplyModeEntry();
  return msg::Done;
}

// A typed number waiting when another key comes is taken first: a fixture
// of the chosen set, or without a set an address of the shown port. A bad
// address drops the typed number and answers for the key.
MessageCode CPark::TakeTypedParkEntry(std::uint8_t code) {
  // Nothing is waiting, or the key is the keypad or U key, which use the typed number themselves.
  if (core_.Entry.TypedNumber == keypad::kNoNumber || code == kFnKeypad || code == kFnUKey) return msg::Done;
  // A THRU range counts only once its second number has been typed.
  const bool range = core_.Keypad.range && core_.Keypad.range_number != kNone32;
  if (!ParkAddressMode()) {
    // In fixture mode the typed number is committed as a fixture, except on RESET.
    if (code != kFnReset) CProgrammer::Of(core_).CommitTypedFixture();
    return msg::Done;
  }
  // With port 1, typing 1 THRU 10 selects absolute addresses 512 through 521; the two ends may
  // come in either order.
  const MessageCode r = SelectParkAddresses(core_.Entry.TypedNumber, range ? core_.Keypad.range_number : kNone32);
  // The range and the typed number are dropped whatever the answer, so a refused address does not
  // linger for the next key.
  core_.Keypad.range = false;
  core_.Keypad.range_number = kNone32;
  core_.ClearTypedNumber();
  return r;
}

MessageCode CPark::SetParkFixtureSet(InputEvent* e) {
  const kelvo::CFixtureTable* table = core_.Services.Rig ? core_.Services.Rig->Fixtures() : nullptr;
  // The set index must be below the rig's set count; without a rig any set is illegal.
  if (table == nullptr || e->argument >= table->SetCount()) return msg::IllegalSet;
  // Choosing a set leaves address mode, so the working copy this code opened is closed.
  CloseParkPatchEdit();
  core_.Selections.FixtureSet = static_cast<std::uint8_t>(e->argument);
  // Remembered so that PARK DIMMER can return to this set after address mode.
  state_.PreviousSet = core_.Selections.FixtureSet;
  return msg::Done;
}

MessageCode CPark::ToggleParkAddressMode(InputEvent*) {
  if (ParkAddressMode()) {
    // Goes back to the remembered set, or to set 0 when none was remembered.
    core_.Selections.FixtureSet = state_.PreviousSet != kNoFixtureSet ? state_.PreviousSet : 0;
    CloseParkPatchEdit();
  } else {
    // The programmer's values stay: the address mode starts from the
    // dimmers of the fixtures it holds.
    core_.ClearSelection(1);
    // Only the selections are cleared; the programmer's values stay for
    // SelectProgrammedDimmerAddresses below.
    if (kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection()) selection->Clear(true);
    state_.PreviousSet = core_.Selections.FixtureSet;
    core_.Selections.FixtureSet = kNoFixtureSet;
    const MessageCode r = BeginParkPatchEdit();
    if (r != msg::Done) return r;
  }
  // In both directions, the dimmer addresses of programmed fixtures end up selected.
  SelectProgrammedDimmerAddresses();
  return msg::Done;
}

void CPark::SelectProgrammedDimmerAddresses() {
  const kelvo::CCellTable* cells = core_.Services.Rig != nullptr ? core_.Services.Rig->Cells() : nullptr;
  if (cells == nullptr) return;
  const kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  for (std::uint16_t f = 0; f < core_.Services.Rig->FixtureCount(); ++f) {
    bool held = false;
    // A fixture counts as held when any one of its cells has a value in the active bank.
    core_.Services.RigCells.ForEachCellOfFixture(f, [&](std::uint16_t c) { held = held || bank[c].HasValue(); });
    const std::uint16_t ic = core_.Services.RigCells.IntensityCell(f);
    // Skipped when the fixture is not held, has no intensity cell (65535) or its intensity cell is
    // not a Dimmer parameter.
    if (!held || ic == 65535 || core_.Services.RigCells.CellParameterId(ic) != kelvo::kCodeDimmer) continue;
    for (const kelvo::AddressPair& pair : cells->Cell(ic).pairs) {
      // A pair with no address is refused and selects nothing, as it should.
      static_cast<void>(core_.Selections.Addresses.Apply(pair.coarse));
      // The fine address is taken only for 16-bit pairs, where it is within the output.
      if (pair.fine < kelvo::kDmxAddressCount) static_cast<void>(core_.Selections.Addresses.Apply(pair.fine));
    }
  }
}

MessageCode CPark::OnParkObjectNumber(InputEvent* e) {
  if (!ParkAddressMode())
    return CProgrammer::Of(core_).SelectParkFixturesByKey(e->argument, (e->flags & event_flags::kShiftLayer) != 0);
  return SelectParkAddresses(e->argument, kNone32);
}

MessageCode CPark::SelectParkAddresses(std::uint32_t number, std::uint32_t thru_end) {
  // The unsigned wrap refuses both ends in one compare: 0 - 1 becomes the largest value, and 513 -
  // 1 = 512 is not below 512.
  if (number - 1 >= kAddressesPerPort) return msg::IllegalAddress;
  if (thru_end != kNone32 && thru_end - 1 >= kAddressesPerPort) return msg::IllegalAddress;
  // Port 1 and number 30 give address 512 + 29 = 541.
  const std::uint32_t base = state_.Port * kAddressesPerPort;
  const std::uint32_t address = base + number - 1;
  const std::uint32_t first = thru_end != kNone32 ? base + thru_end - 1 : address;
  kelvo::CChannelSelection& s = core_.Selections.Addresses;
  // A pending clear empties the earlier selection once, before the new addresses go in.
  if (core_.PanelKeys.ClearBeforeNext) {
    s.Clear();
    core_.PanelKeys.ClearBeforeNext = 0;
  }
  // A second press of a selected address takes it out again.
  if (s.IsSelected(first)) s.SetRemoveMode(true);
  // Both ends were checked against the port above, so every address is taken.
  for (std::uint32_t a = std::min(first, address); a <= std::max(first, address); ++a) static_cast<void>(s.Apply(a));
  // A range redraws the whole screen; a single address does not.
  if (first != address) core_.Display.RedrawMask |= redraw::kScreen;
  s.SetRemoveMode(false);
  // The typed start becomes the current address, even when a THRU end was given.
  state_.CurrentAddress = static_cast<std::uint16_t>(address);
  core_.Prompt.TestAddress = state_.CurrentAddress;
  if (state_.TestMode) {
    ClearTestLevels();
    // In test mode only the current address is lit, at 204; all other test levels are cleared.
    SetTestLevel(state_.CurrentAddress, ParkScreenState::kDefaultTestLevel);
  }
  return msg::Done;
}

MessageCode CPark::OnParkKeypad(InputEvent* e) {
  const MessageCode r = core_.KeypadEntry(e);
  // A typed level applies from the second digit on, so a lone digit still waits.
  if (!state_.TestMode || core_.Entry.TypedDigits < 2 || core_.Entry.TypedNumber == keypad::kNoNumber) return r;
  // In the tests, typing 50 gives a byte of 128.
  const std::uint8_t level = PercentToLevelByte(core_.Entry.TypedNumber);
  core_.ClearTypedNumber();
  // Kept as 16 bits with the byte in the high half: 128 becomes 32768.
  state_.LastTestLevel = static_cast<std::uint16_t>(level << 8);
  if (!ParkAddressMode()) {
    // Multiplying by 257 spreads the byte over 16 bits: 255 gives 65535 and 128 gives 32896.
    CProgrammer::Of(core_).SetDimmerTestLevel(static_cast<std::uint16_t>(level * 257), nullptr);
    return msg::Done;
  }
  // Every selected address gets the level, not just the current one.
  for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
    if (core_.Selections.Addresses.IsSelected(a)) SetTestLevel(static_cast<std::uint16_t>(a), level);
  }
  return msg::Done;
}

// The fixture test walks: the selected fixtures get the test level, every
// other fixture loses its intensity.
void CPark::WalkFixtureTest() {
  if (core_.Services.Rig == nullptr || !CProgrammer::Of(core_).WorkingSelection()) return;
  kelvo::ParamValueArray& bank = CProgrammer::Of(core_).BlindAwareBank();
  for (std::uint16_t f = 0; f < core_.Services.Rig->FixtureCount(); ++f) {
    const std::uint16_t ic = core_.Services.RigCells.IntensityCell(f);
    // Fixtures without an intensity cell, or whose cell lies beyond the bank, are passed over.
    if (ic == 65535 || ic >= bank.Count()) continue;
    if (CProgrammer::Of(core_).WorkingSelection()->IsSelected(f)) {
      // Wide cells take the 16-bit level; others take its high byte, at least 1. The default 204
      // << 8 = 52224 gives 204.
      const std::uint32_t level = core_.Services.RigCells.CellIsWide(ic) ? state_.LastTestLevel
                                                 : std::max(state_.LastTestLevel >> 8, 1);
      bank[ic].Clear();
      CProgrammer::Of(core_).ProgrammerWrite(bank, ic, core_.Services.RigCells.ClampToStepRange(ic, level));
    } else if (bank[ic].HasValue()) {
      // Other fixtures lose only a value they had; fixtures without one are left as they are.
      CProgrammer::Of(core_).ReleaseCell(bank, ic);
    }
  }
  CProgrammer::Of(core_).ClosingStep(true);
}

MessageCode CPark::OnParkStepKey(InputEvent* e) {
  const std::uint32_t a = e->argument;
  if (!ParkAddressMode()) {
    const MessageCode r = CProgrammer::Of(core_).StepFixtureSelection(e);
    // The walk follows only previous and next (arguments 0 and 1), and only after a successful
    // step.
    if (state_.TestMode && a <= 1 && r == msg::Done) WalkFixtureTest();
    return r;
  }
  kelvo::CChannelSelection& s = core_.Selections.Addresses;
  // Argument 2 is plus: the next Apply adds to the selection.
  if (a == 2) {
    s.SetRemoveMode(false);
    core_.Prompt.Plus = 1;
    return msg::Done;
  }
  // Argument 3 is minus: the next Apply removes from the selection.
  if (a == 3) {
    s.SetRemoveMode(true);
    return msg::Done;
  }
  if (a > 1) return msg::IllegalKey;
  std::uint32_t current = state_.CurrentAddress;
  // With no current address yet, the lowest selected address becomes current without a step; an
  // empty selection is an error.
  if (current == ParkScreenState::kNoAddress) {
    if (s.Count() == 0) return msg::Error;
    current = s.Lowest();
  } else {
    // Steps across the whole output, not one port, and wraps at both ends: next from the last
    // address gives 0, previous from 0 gives the last.
    current = a == 1 ? (current + 1) % kelvo::kDmxAddressCount
                     : (current + kelvo::kDmxAddressCount - 1) % kelvo::kDmxAddressCount;
  }
  state_.CurrentAddress = static_cast<std::uint16_t>(current);
  core_.Prompt.TestAddress = state_.CurrentAddress;
  // The selection narrows to the one new address.
  s.Clear();
  // The address was wrapped into the output's range just above.
  static_cast<void>(s.Apply(current));
  if (state_.TestMode) {
    ClearTestLevels();
    const std::uint8_t level = static_cast<std::uint8_t>(state_.LastTestLevel >> 8);
    // Uses the last typed test level, or 204 when its high byte is 0.
    SetTestLevel(state_.CurrentAddress, level != 0 ? level : ParkScreenState::kDefaultTestLevel);
  }
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CPark::OnParkLevelKey(InputEvent* e) {
  if (!ParkAddressMode()) {
    // The current parameter is reset before the programmer's level key handler runs.
    CProgrammer::Of(core_).SetCurrentParameter(kelvo::kNoParameter);
    return CProgrammer::Of(core_).OnLevelKey(e);
  }
  // A current address is needed even though every selected address is written.
  if (state_.CurrentAddress == ParkScreenState::kNoAddress) return msg::Error;
  std::uint8_t level = 0;
  switch (e->argument) {
    case 0: level = 0; break;
    case 1: level = 128; break;  // On is 32768 as a byte
    case 2: level = 255; break;
    // The high byte of the last test level, which starts at 204.
    case 3: level = static_cast<std::uint8_t>(state_.LastTestLevel >> 8); break;
    default: return msg::IllegalKey;
  }
  for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
    if (core_.Selections.Addresses.IsSelected(a)) SetTestLevel(static_cast<std::uint16_t>(a), level);
  }
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CPark::OnParkWheel(InputEvent* e) {
  // Wheels that are not parameter wheels go to the core's handler.
  if (!CProgrammer::Of(core_).IsParameterWheel(e->argument)) return core_.HandleWheel(e);
  if (!ParkAddressMode()) return CProgrammer::Of(core_).OnParameterWheel(e, true);
  if (state_.CurrentAddress == ParkScreenState::kNoAddress) return msg::Error;
  // The fixtures whose dimmer sits on a selected address follow on the
  // fixture displays.
  const kelvo::CCellTable* cells = core_.Services.Rig != nullptr ? core_.Services.Rig->Cells() : nullptr;
  for (std::uint16_t f = 0; cells != nullptr && CProgrammer::Of(core_).WorkingSelection() && f < core_.Services.Rig->FixtureCount(); ++f) {
    const std::uint16_t ic = core_.Services.RigCells.IntensityCell(f);
    if (ic == 65535 || core_.Services.RigCells.CellParameterId(ic) != kelvo::kCodeDimmer) continue;
    for (const kelvo::AddressPair& pair : cells->Cell(ic).pairs) {
      // A fixture follows when either its coarse or its fine address is selected.
      if (!core_.Selections.Addresses.IsSelected(pair.coarse) && !core_.Selections.Addresses.IsSelected(pair.fine))
        continue;
      // The fixture and its intensity cell come from the rig walked here, so neither is out of
      // range; the only other refusal is a fixture already out of a selection that removes.
      static_cast<void>(CProgrammer::Of(core_).WorkingSelection()->Select(f));
      static_cast<void>(CProgrammer::Of(core_).WorkingSelection()->SelectCell(ic));
    }
  }
  // The wheel value is read as a signed 16-bit step; the tests use -5 and 100.
  return AdjustAddressTestLevels(static_cast<std::int16_t>(e->value));
}

MessageCode CPark::AdjustAddressTestLevels(std::int32_t delta) {
  if (core_.Services.OutputStage == nullptr || core_.Services.ParkMask == nullptr) return msg::Error;
  if (state_.CurrentAddress == ParkScreenState::kNoAddress) return msg::Error;
  {
    kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
    kelvo::DmxFrame& levels = edit.DirectLevels();
    if (state_.TestMode) {
      const std::uint16_t a = state_.CurrentAddress;
      // In test mode only the current address changes, kept between 1 and 255 so it is never
      // turned fully off.
      levels[a] = static_cast<std::uint8_t>(std::clamp<std::int32_t>(levels[a] + delta, 1, 255));
    } else {
      for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
        if (!core_.Selections.Addresses.IsSelected(a)) continue;
        // Without test mode, every selected address changes, between 0 and 255: 255 - 5 gives 250,
        // and 250 + 100 stops at 255.
        levels[a] = static_cast<std::uint8_t>(std::clamp<std::int32_t>(levels[a] + delta, 0, 255));
      }
    }
  }
  ++state_.TestChanges;
  // Flags the editor as changed for the dispatcher.
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return msg::Done;
}

MessageCode CPark::OnParkTestKey(InputEvent*) {
  // The test levels are cleared before both turning the test on and turning it off.
  ClearTestLevels();
  SetTestMode(!state_.TestMode);
  if (!ParkAddressMode()) return msg::Done;
  if (state_.TestMode) {
    // Turning the test on in address mode narrows the selection to the current address and lights
    // it at 204.
    core_.Selections.Addresses.Clear();
    if (state_.CurrentAddress != ParkScreenState::kNoAddress) {
      // The current address was taken by the selection when it was set.
      static_cast<void>(core_.Selections.Addresses.Apply(state_.CurrentAddress));
      SetTestLevel(state_.CurrentAddress, ParkScreenState::kDefaultTestLevel);
    }
  }
  // Then the dimmer addresses of programmed fixtures are selected again.
  SelectProgrammedDimmerAddresses();
  return msg::Done;
}

MessageCode CPark::OnParkCommandKey(InputEvent* e) {
  switch (e->argument) {
    case 1: return UnparkAll();
    case 2: return ParkAddressMode() ? ParkSelectedAddresses() : ParkSelectedFixtures();
    case 3: return ParkAddressMode() ? UnparkSelectedAddresses() : UnparkSelectedFixtures();
    default: return msg::IllegalKey;
  }
}

MessageCode CPark::OpenParkScene(InputEvent*) {
  // Screen 80 opens with a scene entry on the path and no number yet (-1).
  core_.GoToMode(screen::kParkScene, 0, 1);
  const std::uint32_t level = core_.Path.Level();
  core_.Path.ObjectTypes[level] = kSceneType;
  core_.Path.ObjectNumbers[level] = -1;
  return msg::Done;
}

MessageCode CPark::OnParkReset(InputEvent* e) {
  // RESET ends the test and closes the working copy before the common key handler answers.
  ClearTestLevels();
  SetTestMode(false);
  CloseParkPatchEdit();
  return core_.CommonKeyHandler(e);
}

// ---- Screen 80 ----

MessageCode CPark::OnParkSceneUKey(InputEvent* e) {
  // Like the U key of screen 74: only key events count, and any typed number is dropped.
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  core_.ClearTypedNumber();
  return SetParkSceneNumber(e);
}

MessageCode CPark::ParkSceneSelection(InputEvent* e) {
  e->argument = 2;
  return OnParkSceneCommand(e);
}

MessageCode CPark::SetParkSceneNumber(InputEvent* e) {
  const std::uint32_t n = e->argument;
  // 0, 241, 1000 and 1024 are out of range and give Error.
  const bool in_range = (n >= 1 && n <= 240) || (n >= 1001 && n <= 1023) || (n >= 1101 && n <= 2000);
  if (!in_range) return msg::Error;
  // A number in range that is missing from the directory, or any number when there is no
  // directory, gives RecordNotFound.
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(DirectoryKindOfType(kSceneType), 0, n) == kNoHandle)
    return msg::RecordNotFound;
  const std::uint32_t level = core_.Path.Level();
  core_.Path.ObjectTypes[level] = kSceneType;
  core_.Path.ObjectNumbers[level] = static_cast<std::int32_t>(n);
  return msg::Done;
}

MessageCode CPark::OnParkSceneCommand(InputEvent* e) {
  switch (e->argument) {
    case 1: return UnparkAll();
    case 2: return CObjects::Of(core_).ParkScene();
    case 3: return CObjects::Of(core_).UnparkScene();
    default: return msg::IllegalKey;
  }
}

MessageCode CPark::OnParkSceneBack(InputEvent*) {
  // The level is read before GoBack; that level's path entry is reset only when going back
  // succeeds.
  const std::uint32_t level = core_.Path.Level();
  if (const MessageCode g = core_.GoBack(); msg::IsFailure(g)) return g;
  core_.Path.ObjectTypes[level] = 0;
  core_.Path.ObjectNumbers[level] = -1;
  return msg::Done;
}
