// The keys of the fixture editor screens: levels, steps, the keypad percent,
// flash and highlight, Include/Exclude, RELEASE, CONTROL, HOME, Rem. Dim,
// the parameter cells, Active, FLIP and the time edit of the selected
// parameters. The screens' handlers route each key here by its code.
#include <algorithm>

#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"
#include "controller/keypad_entry.h"
#include "engine/panel_control_state.h"
#include "features/effects/effects.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/store/store.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"

namespace {

// FlashState holds this value while the flash and highlight screen is active. OnFlashKey and
// OnHighlightKey toggle on it.
constexpr std::uint8_t kFlashOn = 128;
constexpr std::uint32_t kMaxTime = 360000;      // one hour in hundredths
// OnFlipKey selects the pan and tilt cells by these parameter ids.
constexpr std::uint32_t kPanCode = 1, kTiltCode = 3;

// Indexed by the level key's argument, the same 0 to 3 that OnLevelKey handles.
constexpr std::uint16_t kLevelHelp[4] = {kHelpEditorZero, kHelpEditorOn, kHelpEditorFull, kHelpEditorLastLevel};

}  // namespace

// True only when a selection object exists and holds fixtures. Most keys below return NoSelection
// without it.
bool CProgrammer::HasFixtureSelection() const {
  return editor_->Selection && editor_->Selection->Count() != 0;
}

// Resets the playback and channel fader catches together.
void CProgrammer::ResetBothFaderCatches() {
  core_.Services.Panel->ResetPlaybackFaderCatch();
  core_.Services.Panel->ResetChannelFaderCatch();
}

// ---- Banks, levels and steps ----

MessageCode CProgrammer::OnEditorBankKey(InputEvent* e) {
  // While highlight or lowlight is on, bank keys do nothing.
  if (editor_->Highlight || editor_->Lowlight) return msg::Done;
  // With PREV/NEXT held, the argument is taken as a bank number. Otherwise the playback keys
  // handle the key.
  if (core_.Keys->IsHeld(kFnPrevNext, 0)) return SelectAllParametersInBank(e->argument);
  return CPlaybackKeys::Of(core_).OnBankKey(e);
}

// As OnEditorBankKey takes the key: nothing while highlighting, the bank's
// parameters with PREV held, else the wheel banks.
std::uint16_t CProgrammer::EditorBankKeyHelp(const InputEvent& e) const {
  if (editor_->Highlight || editor_->Lowlight) return kHelpNoHelp;
  if (core_.Keys->IsHeld(kFnPrevNext, 0)) return kHelpSelectBankParameters;
  return CPlaybackKeys::Of(core_).BankKeyHelp(e);
}

// Switches the wheels to the bank and restores the last wheel used in it. It then selects every
// cell of the bank's type, captures their levels and opens the parameter editor. A bank out of
// range or a missing selection changes nothing.
MessageCode CProgrammer::SelectAllParametersInBank(std::uint32_t bank) {
  if (bank >= CWheelBankPages::kBanks || !editor_->Selection) return msg::Done;
  SetWheelBank(bank);
  editor_->ParameterBank = bank;
  const std::uint8_t wheel = last_wheel_of_bank_[bank];
  core_.Prompt.CurrentWheel = wheel;
  // A stored wheel of kSlotsPerPage or more leaves no wheel parameter chosen.
  editor_->WheelParameter =
      wheel < CWheelBankPages::kSlotsPerPage ? wheel_pages_.CurrentSlot(wheel) : CWheelBankPages::kEmpty;
  editor_->Selection->ClearCells();
  const std::uint16_t first = editor_->Selection->SelectTypeCells(bank);
  // 0xFFFF means the bank has no cell in the selection. The bank has still been switched and the
  // cells cleared.
  if (first == 0xFFFF) return msg::Done;
  editor_->CurrentParameter = first;
  // Levels are captured only after the new cells are selected.
  CaptureSelectedLevels();
  core_.GoToMode(screen::kParameterEditor, core_.IsSpotSelection(), 1);
  return msg::Done;
}

MessageCode CProgrammer::OnSetKeyInParameterEditor(InputEvent* e) {
  // With the current parameter cleared, later level and step keys fall back to the dimmer.
  editor_->CurrentParameter = kelvo::kNoParameter;
  return core_.OnSelectionKindKey(e);
}

// Selects the selection's dimmer cells and opens the parameter editor. Arguments below 5 set the
// redispatch flag so the new screen handles the same key again.
MessageCode CProgrammer::OnLevelKeyInFixtureEditor(InputEvent* e) {
  if (!HasFixtureSelection()) return msg::NoSelection;
  editor_->CurrentParameter = kelvo::kCodeDimmer;
  editor_->Selection->ClearCells();
  editor_->Selection->SelectParameterCells(kelvo::kCodeDimmer);
  // Without dimmer cells the screen stays as it is.
  if (!editor_->Selection->HasSelectedCells()) return msg::Done;
  core_.GoToMode(screen::kParameterEditor, core_.IsSpotSelection(), 1);
  if (e->argument < 5) core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

std::uint16_t CProgrammer::LevelKeyHelp(const InputEvent& e) const {
  // The At key shares this help handler.
  if (e.code == kFnAt) return kHelpAt;
  return e.argument < 4 ? kLevelHelp[e.argument] : kHelpNoHelp;
}

MessageCode CProgrammer::OnLevelKey(InputEvent* e) {
  const std::uint32_t a = e->argument;
  if (e->code == kFnAt) {
    // At only drops the pending editor-changed flag.
    core_.Dispatch.PendingStateFlags &= ~state_flag::kEditorChanged;
    return msg::Done;
  }
  // Argument 3 restores the last intensity. Any argument above 2 other than 3 is illegal.
  if (a == 3) return RestoreLastIntensity(nullptr);
  if (a > 2) return msg::IllegalKey;
  // ZERO keeps the fixture in the programmer at "zr": only RELEASE takes it out.
  static constexpr std::uint16_t kLevels[3] = {1, 32768, 65535};
  // ZERO sends 1, not 0, through kLevels, ON sends 32768 and FULL sends 65535. With no current
  // parameter the level goes to the dimmer.
  const std::uint16_t parameter =
      editor_->CurrentParameter != kelvo::kNoParameter ? editor_->CurrentParameter : kelvo::kCodeDimmer;
  // Only a dimmer change resets the fader catches.
  if (parameter == kelvo::kCodeDimmer) ResetBothFaderCatches();
  core_.Prompt.PendingLevel = kLevels[a];
  return SetSelectedIntensity(parameter, kLevels[a], true, nullptr);
}

MessageCode CProgrammer::OnStepKeyInFixtureEditor(InputEvent* e) {
  if (!HasFixtureSelection()) return msg::NoSelection;
  // With no current parameter, the up step sets the dimmer to full and the down step sets it to 1
  // instead of stepping.
  if (editor_->CurrentParameter == kelvo::kNoParameter)
    return SetSelectedIntensity(kelvo::kCodeDimmer, e->argument == 1 ? 65535 : 1, true, nullptr);
  return OnStepKey(e);
}

MessageCode CProgrammer::OnStepKey(InputEvent* e) {
  // Argument 1 steps up and any other value steps down.
  const bool up = e->argument == 1;
  const std::uint16_t parameter =
      editor_->CurrentParameter != kelvo::kNoParameter ? editor_->CurrentParameter : kelvo::kCodeDimmer;
  const MessageCode r = StepParameter(parameter, up);
  // The editor-changed flag is set even when StepParameter fails.
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return r;
}

// ---- Keypad ----

MessageCode CProgrammer::OnKeypadInParameterEditor(InputEvent* e) {
  if (core_.PanelKeys.ClearBeforeNext) {
    // A new fixture number starts on the fixture screen.
    core_.ResetSelection(1, 1);
    // The redispatch flag makes the fixture screen take the same digit.
    core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
    core_.Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  const MessageCode r = core_.KeypadEntry(e);
  // A level applies only from the second digit on. Typing "5" waits and "50" applies.
  if (core_.Entry.TypedDigits < 2 || core_.Entry.TypedNumber == keypad::kNoNumber) return r;
  // The percent becomes a byte, and 257 spreads it over 16 bits: 255 gives 65535 and 128 gives
  // 32896.
  const std::uint16_t level = static_cast<std::uint16_t>(PercentToLevelByte(core_.Entry.TypedNumber) * 257);
  const std::uint16_t parameter =
      editor_->CurrentParameter != kelvo::kNoParameter ? editor_->CurrentParameter : kelvo::kCodeDimmer;
  // Only the playback fader catch is reset here, where the level keys reset both.
  if (parameter == kelvo::kCodeDimmer) core_.Services.Panel->ResetPlaybackFaderCatch();
  const MessageCode set = SetSelectedIntensity(parameter, level, true, nullptr);
  // The typed number is cleared after each apply, so the next digits start a new value.
  core_.ClearTypedNumber();
  return set;
}

// ---- Flash, highlight and lowlight ----

MessageCode CProgrammer::OnFlashKey(InputEvent*) {
  // A second press turns flash off and returns to the editor screen.
  if (editor_->FlashState == kFlashOn) {
    editor_->FlashState = 0;
    core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
    return msg::Done;
  }
  editor_->FlashState = kFlashOn;
  HomeForHighlight();
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  core_.GoToMode(screen::kFlashAndHighlight, core_.IsSpotSelection(), 1);
  return msg::Done;
}

// Maps fader n on the current page to a fixture of the current set and drives its intensity cell.
// The offset is n + Page*PageItemCount - 1, so fader 3 on page 1 with 10 items gives offset 12.
MessageCode CProgrammer::OnFlashModeFader(InputEvent* e) {
  const std::uint32_t n = e->argument;
  const kelvo::CFixtureTable* table = core_.Services.Rig != nullptr ? core_.Services.Rig->Fixtures() : nullptr;
  // Faders count from 1, so 0 is rejected.
  if (core_.Selections.FixtureSet == kNoFixtureSet || table == nullptr || n == 0) return msg::IllegalFixture;
  const std::uint32_t offset = n + core_.PageBytes.Page * core_.PageItemCount() - 1;
  const std::uint16_t fixture = core_.Services.Rig->FixtureAt(core_.Selections.FixtureSet, offset);
  const std::uint16_t cell = fixture == kelvo::kNoFixture ? 65535 : core_.Services.RigCells.IntensityCell(fixture);
  if (cell == 65535) return msg::IllegalFixture;
  kelvo::ParamValueArray& bank = ActiveBank();
  // A cell past the active bank's count is rejected.
  if (cell >= bank.Count()) return msg::IllegalFixture;
  // A flash key held puts the fixture at full; let go, the fixture takes
  // its fader's level again, as a fader move gives it.
  if (e->code == kFnFlash && (e->flags & event_flags::kKeyEvent)) {
    // Both branches zero the effect's Prim before setting the value.
    bank[cell].effect.Prim = 0;
    bank[cell].value = core_.Services.RigCells.ClampToStepRange(cell, 65535);
  } else {
    // A fader number past the panel control array reads as level 0.
    const std::uint8_t level = n < core_.Services.Panel->PanelControlArray.size() ? core_.Services.Panel->PanelControlArray[n].load() : 0;
    bank[cell].effect.Prim = 0;
    // Level 0 sets the value to 0 and returns without marking a programmer write or noting the
    // fixture.
    if (level == 0) {
      bank[cell].value = 0;
      return msg::Done;
    }
    // Wide cells scale the byte by 257, so 200 becomes 51400, while narrow cells keep 200. Both
    // are clamped to the cell's step range.
    bank[cell].value = core_.Services.RigCells.ClampToStepRange(cell, core_.Services.RigCells.CellIsWide(cell) ? level * 257u : level);
  }
  MarkProgrammerWrite(cell);
  NoteEditorFixture(fixture);
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return msg::Done;
}

MessageCode CProgrammer::OnFlashModeBack(InputEvent* e) {
  // All three flags are cleared before the common back handling.
  editor_->FlashState = 0;
  editor_->Highlight = 0;
  editor_->Lowlight = 0;
  return OnEditorBack(e);
}

MessageCode CProgrammer::OnHighlightKey(InputEvent* e) {
  // The lowlight key sets Lowlight. Any other code sets Highlight and saves the selection as the
  // previous one.
  const bool low = e->code == kFnLowlight;
  if (low) {
    editor_->Lowlight = 1;
  } else {
    editor_->Highlight = 1;
    if (editor_->Selection) editor_->Selection->SaveAsPrevious();
  }
  if (editor_->FlashState == kFlashOn) {
    // The key toggles: a second press ends highlight or lowlight.
    editor_->FlashState = 0;
    editor_->Highlight = 0;
    editor_->Lowlight = 0;
    core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
    return msg::Done;
  }
  // Without fixtures the flags just set are undone and nothing else changes.
  if (!HasFixtureSelection()) {
    editor_->Highlight = 0;
    editor_->Lowlight = 0;
    return msg::Done;
  }
  const std::vector<std::uint16_t> order = editor_->Selection->Order().Ids();
  // The editor steps from the first fixture of the selection order, and the panel keys' stepped
  // fixture is set to the last.
  editor_->SteppedFixture = order.front();
  core_.PanelKeys.SteppedFixture = order.back();
  editor_->FlashState = kFlashOn;
  HomeForHighlight();
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  core_.DropShift();
  core_.GoToMode(screen::kFlashAndHighlight, core_.IsSpotSelection(), 1);
  return msg::Done;
}

// ---- Include, RELEASE, CONTROL, HOME ----

void CProgrammer::MarkSelectedCellsExcluded(bool exclude) {
  // Dereferences the selection, so callers must ensure it exists. Each selected cell's excluded
  // bit is set or cleared, then the cell selection is dropped along with SHIFT.
  kelvo::CFixtureCellSelection& s = *editor_->Selection;
  for (std::uint32_t c = 0; c < core_.Services.CellCount; ++c) {
    if (!s.IsCellSelected(c)) continue;
    if (exclude)
      editor_->ExcludedCells.Set(c);
    else
      editor_->ExcludedCells.Clear(c);
  }
  s.ClearCells();
  core_.DropShift();
}

MessageCode CProgrammer::OnIncludeFixturesKey(InputEvent* e) {
  // Argument 1 excludes and any other argument includes.
  const bool exclude = e->argument == 1;
  if (!HasFixtureSelection()) return msg::NoSelection;
  // With no selected cells nothing changes, and SHIFT is not dropped either.
  if (editor_->Selection->HasSelectedCells()) MarkSelectedCellsExcluded(exclude);
  return msg::Done;
}

MessageCode CProgrammer::OnIncludeParametersKey(InputEvent* e) {
  const bool exclude = e->argument == 1;
  // Unlike the fixture variant, this runs even when no fixtures are selected.
  if (editor_->Selection) MarkSelectedCellsExcluded(exclude);
  return msg::Done;
}

MessageCode CProgrammer::ReleaseEditorFixtures() {
  kelvo::CFixtureCellSelection* s = editor_->Selection.get();
  if (core_.Selections.FixtureSet == kNoFixtureSet || s == nullptr) return msg::NoSelection;
  // With nothing selected RELEASE takes the whole current set.
  if (s->Count() == 0) s->SelectStepped(core_.Selections.FixtureSet, 0, 1);
  ReleaseFixtures(nullptr);
  RebuildEditorFixtureMarks();
  ResetBothFaderCatches();
  // With cells selected, only the cells are cleared and the fixtures stay selected. Otherwise the
  // fixture selection is cleared unless flash is on or a submaster store is pending.
  if (s->HasSelectedCells())
    s->ClearCells();
  else if (editor_->FlashState != kFlashOn && !core_.Prompt.SubmasterStore)
    s->Clear(true);
  editor_->CurrentParameter = kelvo::kNoParameter;
  editor_->WheelParameter = kelvo::kNoParameter;
  return msg::Done;
}

MessageCode CProgrammer::OnReleaseKey(InputEvent*) {
  const MessageCode r = ReleaseEditorFixtures();
  // On NoSelection the screen stays. Any other result ends on the editor screen as Done.
  if (r == msg::NoSelection) return r;
  core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
  return msg::Done;
}

MessageCode CProgrammer::OnReleaseKeyInPlaybackEdit(InputEvent*) {
  // The same release, without changing screens.
  return ReleaseEditorFixtures();
}

MessageCode CProgrammer::OnControlKey(InputEvent*) {
  if (!HasFixtureSelection()) return msg::NoSelection;
  std::uint16_t type = 65535;
  // Mixed device types, or fixtures without one, refuse the key.
  if (!GetCommonFixtureType(&type)) return msg::MultipleFixtureTypes;
  // The spot control screen names the entries of this type.
  CPatch::Of(core_).SetDeviceIndex(type);
  core_.GoToMode(screen::kSpotControl, core_.IsSpotSelection(), 1);
  return msg::Done;
}

MessageCode CProgrammer::OnHomeKey(InputEvent* e) {
  // Argument 1 homes only the current bank. Its cells are cleared and the mask keeps that bank's
  // bit, so bank 2 gives 0b100.
  const bool bank_only = e->argument == 1;
  if (!HasFixtureSelection()) return msg::NoSelection;
  std::uint32_t mask = 0xFFFFFFFF;
  if (bank_only) {
    editor_->Selection->ClearCells();
    mask = 1u << wheel_pages_.CurrentBank();
  }
  HomeParameters(mask, true, false, false, false, nullptr);
  // In the effects editor the cell selection is kept.
  if (core_.Modes.CurrentMode != screen::kEffectsEditor) editor_->Selection->ClearCells();
  editor_->WheelParameter = kelvo::kNoParameter;
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return msg::Done;
}

// ---- Rem. Dim ----

// The stage as it is when Rem. Dim starts: every cell's level, and the lit
// cells the programmer does not hold set aside.
void CProgrammer::TakeRemDimSnapshot() {
  // A cell is set aside only when the stage shows it lit and the bank holds no value for it. A
  // cell at 0 on stage is just cleared.
  const kelvo::ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    const std::uint16_t live = core_.Services.RigCells.StageCellLevel(c);
    editor_->RemDimSnapshot[c].value = live;
    editor_->SetAside[c].Clear();
    if (live != 0 && !bank[c].HasValue()) editor_->SetAside[c].value = live;
  }
}

MessageCode CProgrammer::OnRemDimKey(InputEvent*) {
  // A press while Rem. Dim is on turns it off through ClearRemainderDimLevels and returns.
  editor_->RemDim ^= 1;
  if (!editor_->RemDim) return ClearRemainderDimLevels(nullptr);
  // The snapshot is taken before the levels are cleared and the intensity is homed, so it records
  // the stage as it was before those calls.
  TakeRemDimSnapshot();
  ClearRemDimLevels();
  HomeFixtureIntensity(65535);
  core_.GoToMode(screen::kRemDim, core_.IsSpotSelection(), 1);
  return msg::Done;
}

MessageCode CProgrammer::OnRemDimScreenKey(InputEvent* e) {
  // The REM DIM key finishes the remainder dim. Any other key resets the action. Either way the
  // set-aside cells and levels are cleared and Rem. Dim turns off.
  const MessageCode r = e->code == kFnRemDim ? FinishRemainderDim(nullptr) : core_.ResetAction();
  editor_->SetAside.Clear();
  ClearRemDimLevels();
  editor_->RemDim = 0;
  core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
  return r;
}

// ---- Parameter cells, Active, FLIP ----

MessageCode CProgrammer::SelectParameterCell(InputEvent* e) {
  kelvo::CFixtureCellSelection* s = editor_->Selection.get();
  // Argument 0 is ignored, since keys count from 1.
  if (s == nullptr || e->argument == 0) return msg::Done;
  // Page 2 with 8 items per page and key 3 gives index 18.
  const std::uint32_t index = core_.PageBytes.Page * core_.PageItemCount() + e->argument - 1;
  const std::uint16_t id = parameter_banks_.IdAt(index);
  if (id == kelvo::kNoParameter) return msg::IllegalParameter;
  editor_->CurrentParameter = id;
  s->ClearCells();
  kelvo::ParamValueArray& bank = ActiveBank();
  // In selection order, each fixture's cells with this parameter id are selected and the fixture
  // is noted.
  for (const std::uint16_t f : s->Order().Ids()) {
    core_.Services.RigCells.ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (core_.Services.RigCells.CellParameterId(c) != id) return;
      static_cast<void>(s->SelectCell(c));  // a cell of the rig, which the selection is sized for
      NoteEditorFixture(f);
      if (bank[c].HasValue()) return;
      // An empty cell takes what the stage shows, at least 1 so it is held.
      const std::uint16_t live = std::max<std::uint16_t>(core_.Services.RigCells.StageCellValue(c), 1);
      bank[c].value = live;
      editor_->LastLevels[c].value = live;
      MarkProgrammerWrite(c);
    });
  }
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CProgrammer::OnEnterInFixtureEditor(InputEvent*) {
  // With the Active key pending, ENTER clears it and captures the stage levels. Otherwise it only
  // flags an editor change.
  if (core_.Prompt.ActiveKey) {
    core_.Prompt.ActiveKey = 0;
    return CObjects::Of(core_).CaptureStageLevels();
  }
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return msg::Done;
}

MessageCode CProgrammer::OnActiveAllKey(InputEvent* e) {
  MessageCode r = msg::Done;
  // Argument 1 takes the selected fixtures' stage values and argument 2 takes every stage fixture.
  // Any other argument only drops SHIFT.
  if (e->argument == 1) {
    if (!HasFixtureSelection()) return msg::NoSelection;
    r = CObjects::Of(core_).TakeSelectedStageValues();
  } else if (e->argument == 2) {
    r = TakeAllStageFixtures();
  }
  core_.DropShift();
  return r;
}

MessageCode CProgrammer::OnFlipKey(InputEvent*) {
  if (!HasFixtureSelection()) return msg::NoSelection;
  kelvo::CFixtureCellSelection& s = *editor_->Selection;
  kelvo::CFixtureTable* table = core_.Services.Rig != nullptr ? core_.Services.Rig->Fixtures() : nullptr;
  if (table == nullptr) return msg::Error;
  // The selection's cells are replaced by its pan and tilt cells.
  s.ClearCells();
  s.SelectParameterCells(kPanCode);
  s.SelectParameterCells(kTiltCode);
  kelvo::ParamValueArray& bank = ActiveBank();
  MessageCode r = msg::Done;
  for (const std::uint16_t f : s.Order().Ids()) {
    std::uint16_t pan_cell = 65535, tilt_cell = 65535;
    core_.Services.RigCells.ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (!s.IsCellSelected(c)) return;
      if (core_.Services.RigCells.CellParameterId(c) == kPanCode) pan_cell = c;
      if (core_.Services.RigCells.CellParameterId(c) == kTiltCode) tilt_cell = c;
    });
    // A fixture lacking either cell is skipped.
    if (pan_cell == 65535 || tilt_cell == 65535) continue;
    // Each axis starts from the programmer's value, or from the stage value when the bank holds
    // none.
    auto start = [&](std::uint16_t c) { return bank[c].HasValue() ? bank[c].value : core_.Services.RigCells.StageCellValue(c); };
    std::uint16_t pan = start(pan_cell), tilt = start(tilt_cell);
    r = table->FlipPanTilt(f, pan, tilt);
    // A failed flip skips only that fixture. The returned code is the last flipped fixture's.
    if (r != msg::Done) continue;
    // Values are kept at least 1, as in SelectParameterCell.
    ProgrammerWrite(bank, pan_cell, std::max<std::uint16_t>(pan, 1));
    ProgrammerWrite(bank, tilt_cell, std::max<std::uint16_t>(tilt, 1));
  }
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return r;
}

// ---- Keys that only change screens ----

MessageCode CProgrammer::OnEditorBack(InputEvent*) {
  core_.ResetEditorAndHome(1);
  core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
  return msg::Done;
}

MessageCode CProgrammer::OnStepKeyInParameterEditor(InputEvent* e) {
  if (editor_->RemDim) {
    core_.GoToMode(screen::kRemDim, core_.IsSpotSelection(), 1);
    core_.Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  // Without SHIFT, or with an argument above 1, the key steps as usual. SHIFT with PREV/NEXT
  // toggles additive mode instead.
  if (!core_.ShiftHeld() || e->argument > 1) return OnFixtureStepKey(e);
  core_.Prompt.AdditiveParameter ^= 1;
  return msg::Done;
}

// With SHIFT, PREV and NEXT switch between adding to and replacing the
// parameter's value; while flash is on the keys step as in the editor.
std::uint16_t CProgrammer::ParameterStepHelp(const InputEvent& e) const {
  if (editor_->FlashState != 0 || !core_.ShiftHeld() || e.argument > 1) return FixtureStepHelp(e);
  return core_.Prompt.AdditiveParameter ? kHelpReplacing : kHelpAdditive;
}

MessageCode CProgrammer::OnCopyKeyInParameterEditor(InputEvent*) {
  // From any screen other than main or text entry, the key first returns to main and resets the
  // selection.
  if (core_.Modes.CurrentMode != screen::kMain && core_.Modes.CurrentMode != screen::kTextEntry) {
    core_.GoToMode(screen::kMain, 0, 1);
    core_.ResetSelection(1, 1);
  }
  state_.Grab.Mode = 3;
  core_.GoToMode(screen::kGrabFromStage, core_.IsSpotSelection(), 1);
  return msg::Done;
}

MessageCode CProgrammer::OnFanKey(InputEvent*) {
  // The fan range is reset to 0 on each entry.
  state_.Spread.Range = 0;
  // The fan's own keys (its directions, Negative, Fan Mode) are on its
  // first page, for spots as for channels.
  core_.GoToMode(screen::kFan, 0, 1);
  return msg::Done;
}

MessageCode CProgrammer::OnParamControlKey(InputEvent*) {
  core_.GoToMode(screen::kParameterCells, core_.IsSpotSelection(), 1);
  return msg::Done;
}

MessageCode CProgrammer::OnGroupSelectModeKey(InputEvent* e) {
  // Argument 2 sets add mode and 3 sets remove mode. Every argument clears the typed number.
  if (e->argument == 2) core_.NumberSelection.SetRemoveMode(false);
  if (e->argument == 3) core_.NumberSelection.SetRemoveMode(true);
  core_.ClearTypedNumber();
  return msg::Done;
}

MessageCode CProgrammer::OnLibKeyInFixtureEditor(InputEvent* e) {
  // The library bank follows the current wheel bank.
  const std::uint32_t bank = wheel_pages_.CurrentBank();
  core_.Path.SelectedLibraryBank = bank;
  // Argument 1 opens the library store. Any other argument opens the pick screen and sets the path
  // level to type 4, number -1.
  if (e->argument == 1) {
    // The library store of the current bank.
    core_.Flags.EditFlag = 1;
    core_.PanelKeys.LibraryFlag = 1;
    core_.GoToMode(screen::kLibrary, 0, 1);
    return msg::Done;
  }
  core_.GoToMode(screen::kLibraryPick, core_.IsSpotSelection(), 1);
  const std::uint32_t level = core_.Path.Level();
  core_.Path.ObjectTypes[level] = 4;
  core_.Path.ObjectNumbers[level] = -1;
  return msg::Done;
}

MessageCode CProgrammer::OnEffectKeyInFixtureEditor(InputEvent*) {
  // The key is refused while the effects editor is already open.
  if (core_.Modes.CurrentMode == screen::kEffectsEditor) return msg::Error;
  CEffectsEditor::Of(core_).ForgetMultipleParameters();
  const MessageCode r = CEffectsEditor::Of(core_).EnterEffectsEditor();
  // On failure no screen change or path entry is made.
  if (msg::IsFailure(r)) return r;
  core_.GoToMode(screen::kEffectsEditor, core_.IsSpotSelection(), 1);
  // The next path level is capped at 8, so level 8 stays 8.
  const std::uint32_t next = core_.Path.CurrentLevel + 1 < 9 ? core_.Path.CurrentLevel + 1 : 8;
  core_.Path.ObjectTypes[next] = 6;
  core_.Path.ObjectNumbers[next] = -1;
  return r;
}

// ---- Time edit of the selected parameters (screen 120) ----

// The fade a cell without its own time takes: the editor's default of the
// object being edited.
std::uint32_t CProgrammer::DefaultFadeTime() {
  const CStore& store = CStore::Of(core_);
  // 0xFFFFFFFF means no time is loaded. Defaults are loaded once, and if the time is still missing
  // the result is 0.
  if (store.EditorTimes()[0].time == 0xFFFFFFFFu) LoadDefaultTimes(1);
  return store.EditorTimes()[0].time == 0xFFFFFFFFu ? 0 : store.EditorTimes()[0].time;
}

// A scene, a step (of the chase one level up) or a cue at the level exists.
bool CProgrammer::ObjectExistsAtLevel(std::uint32_t level) {
  // A level of 9 or more, or a negative object number, gives false.
  if (core_.Services.Directory == nullptr || level >= 9 || core_.Path.ObjectNumbers[level] < 0) return false;
  const std::uint32_t type = core_.Path.ObjectTypes[level];
  // For type 7 the parent is the object number one level up. For example, step 3 at level 2 with
  // chase 5 at level 1 looks up (5, 3). Every other type uses parent 0.
  const std::uint32_t parent =
      type == 7 && level > 0 && core_.Path.ObjectNumbers[level - 1] >= 0 ? core_.Path.ObjectNumbers[level - 1] : 0;
  return core_.Services.Directory->FindObject(DirectoryKindOfType(type), parent,
                               static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level])) != kNoHandle;
}

MessageCode CProgrammer::OnTimeKeyInFixtureEditor(InputEvent*) {
  // Kind 2 selects the fade, and Shown starts from the fade already set.
  editor_keys_.Time.Kind = 2;
  editor_keys_.Time.Shown = editor_keys_.Time.Fade;
  // No wheel stays chosen: a wheel turned before would keep the time being
  // typed off the command line.
  editor_->WheelParameter = kelvo::kNoParameter;
  core_.Prompt.CurrentWheel = 255;
  core_.GoToMode(screen::kParameterTimes, core_.IsSpotSelection(), 1);
  return msg::Done;
}

MessageCode CProgrammer::ToggleParameterTimeKind() {
  TimeEditState& t = editor_keys_.Time;
  // A kind with bit 8 or 16 set switches to fade (2), and any other kind switches to delay (8). So
  // 2 becomes 8 and 8 becomes 2.
  t.Kind = (t.Kind & (8 | 16)) ? 2 : 8;
  t.Shown = t.Kind == 2 ? t.Fade : t.Delay;
  core_.ClearTypedNumber();
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return msg::Done;
}

MessageCode CProgrammer::TypeParameterTime(InputEvent* e) {
  TimeEditState& t = editor_keys_.Time;
  // Kind 64 ignores typed digits.
  if (t.Kind == 64) return msg::Done;
  const MessageCode r = core_.KeypadEntry(e);
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return r;
  // The typed number is in tenths and is kept at least 1. Times 10 gives hundredths, capped at
  // kMaxTime, so 25 becomes 250 and 0 becomes 10.
  const std::uint32_t tenths = std::max<std::uint32_t>(core_.Entry.TypedNumber, 1);
  t.Shown = std::min(tenths * 10, kMaxTime);
  (t.Kind == 2 ? t.Fade : t.Delay) = t.Shown;
  return r;
}

MessageCode CProgrammer::ClearParameterTime() {
  TimeEditState& t = editor_keys_.Time;
  (t.Kind == 2 ? t.Fade : t.Delay) = 0;
  t.Shown = 0;
  return msg::Done;
}

// Writes the edited fade and delay to the selected cells of the current parameter (the dimmer
// without one), then resets the edit state and selection. It may then jump to the store screen of
// the object being edited.
MessageCode CProgrammer::StoreParameterTimes() {
  TimeEditState& t = editor_keys_.Time;
  kelvo::CFixtureCellSelection* s = editor_->Selection.get();
  if (s != nullptr) {
    const std::uint16_t id =
        editor_->CurrentParameter != kelvo::kNoParameter ? editor_->CurrentParameter : kelvo::kCodeDimmer;
    s->ClearCells();
    s->SelectParameterCells(id);
    kelvo::ParamValueArray& bank = ActiveBank();
    const std::uint32_t default_fade = DefaultFadeTime();
    for (std::uint16_t c = 0; c < bank.Count(); ++c) {
      if (!s->IsCellSelected(c)) continue;
      // With the fade untouched, an existing TimeIn stays, and a TimeIn of 0 takes the default
      // fade.
      if (t.Fade != TimeEditState::kNone)
        bank[c].TimeIn = t.Fade;
      else if (bank[c].TimeIn == 0)
        bank[c].TimeIn = default_fade;
      if (t.Delay != TimeEditState::kNone) bank[c].DelayIn = t.Delay;
      core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
    }
  }
  const std::uint32_t level = core_.Path.Level();
  const std::uint32_t type = core_.Path.ObjectTypes[level];
  // Resetting to kNone makes the next time edit start from nothing.
  t.Fade = t.Delay = t.Shown = TimeEditState::kNone;
  if (s != nullptr) s->Clear(true);
  core_.ClearTypedNumber();
  // Types 1, 7 and 10 open the store scene, chase step and cue editor screens. Only an existing
  // object at the level makes the jump. The store option bit 0x04 is then set and the key
  // redispatched.
  if ((type == 1 || type == 7 || type == 10) && core_.Path.ObjectNumbers[level] >= 0 && ObjectExistsAtLevel(level)) {
    static constexpr screen::Id kStoreScreens[11] = {
        screen::kMain, screen::kStoreScene, screen::kMain, screen::kMain,      screen::kMain,    screen::kMain,
        screen::kMain, screen::kChaseStep,  screen::kMain, screen::kMain, screen::kCueEditor};
    core_.GoToMode(kStoreScreens[type], 0, 1);
    CStore::Of(core_).StoreOptionsByte() |= 0x04;
    core_.Dispatch.RedispatchFlag = 1;
  }
  return msg::Done;
}
