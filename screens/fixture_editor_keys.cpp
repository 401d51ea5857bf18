// The keys of the fixture editor screens: levels, steps, the keypad percent,
// flash and highlight, Include/Exclude, RELEASE, CONTROL, HOME, Rem. Dim,
// the parameter cells, Active, FLIP and the time edit of the selected
// parameters. The screens' handlers route each key here by its code.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "engine/panel_control_state.h"
#include "features/effects/effects.h"
#include "features/patch/patch.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/mode_table.h"
#include "tables/value_texts.h"

namespace {

constexpr MessageCode kMultipleFixtureTypes = 118;
// Flag bit set after each editing action here; an At key in OnLevelKey clears it without setting a
// level.
constexpr std::uint32_t kEditorChanged = 0x08;  // console state: the programmer's values changed
// Value of Editor.FlashState while flash or highlight mode (screen 88) is on; the code turns the
// mode off by writing 0.
constexpr std::uint8_t kFlashOn = 128;
// TypeParameterTime caps its result here: typing 36500 tenths gives 365000, stored as 360000.
constexpr std::uint32_t kMaxTime = 360000;      // one hour in hundredths
// Parameter codes of the two cells OnFlipKey selects and exchanges through the fixture table.
constexpr std::uint32_t kPanCode = 1, kTiltCode = 3;

// Help text indexes, passed to ShowKeyHelp only while Help.State is 1.
constexpr std::size_t kHelpSelectBank = 104, kHelpFlash = 109, kHelpLib = 110, kHelpEffect = 111,
                      kHelpIncludeFixtures = 112, kHelpExcludeFixtures = 113,
                      kHelpIncludeParameters = 114, kHelpExcludeParameters = 115,
                      kHelpRelease = 117, kHelpControl = 119, kHelpHome = 120, kHelpHomeBank = 121,
                      kHelpStepDown = 122, kHelpStepUp = 123, kHelpAdditive = 124,
                      kHelpReplacing = 125, kHelpStoreTimes = 128;
// Indexed by the level key's argument 0 to 3; OnLevelKey shows kHelpNoHelp for any larger
// argument.
constexpr std::size_t kLevelHelp[4] = {105, 106, 107, 108};  // ZERO, ON, FULL, Last Level

}  // namespace

// Maps a typed percent onto a byte: 0 stays 0, 50 gives 50*255/100+1 = 128, 1 gives 3, and 100 or
// more gives 255, so the multiplication only sees values below 100.
std::uint8_t PercentToLevelByte(std::uint32_t p) {
  if (p == 0) return 0;
  if (p >= 100) return 255;
  return static_cast<std::uint8_t>(p * 255 / 100 + 1);
}

// True only when a selection object exists and holds at least one fixture; most handlers return
// msg::NoSelection otherwise.
bool CConsoleCore::HasFixtureSelection() const {
  return Editor.Selection && Editor.Selection->Count() != 0;
}

// Used when dimmer levels are set by key or fixtures are released, so neither the playback nor the
// channel fader keeps its old catch state.
void CConsoleCore::ResetBothFaderCatches() {
  Panel->ResetPlaybackFaderCatch();
  Panel->ResetChannelFaderCatch();
}

// ---- Banks, levels and steps ----

MessageCode CConsoleCore::OnEditorBankKey(InputEvent* e) {
  // Bank keys do nothing while highlight or lowlight is on.
  if (Editor.Highlight || Editor.Lowlight) return msg::Done;
  // With PrevNext held, a bank key selects every parameter of that bank instead of only switching
  // banks.
  if (Keys->IsHeld(kFnPrevNext, 0)) {
    if (Help.State == 1) return ShowKeyHelp(kHelpSelectBank);
    return SelectAllParametersInBank(e->argument);
  }
  return OnBankKey(e);
}

MessageCode CConsoleCore::SelectAllParametersInBank(std::uint32_t bank) {
  // Bank numbers at or beyond kBanks, or a missing selection, leave everything unchanged.
  if (bank >= CWheelBankPages::kBanks || !Editor.Selection) return msg::Done;
  WheelBank = bank;
  WheelPages.SetCurrentBank(bank);
  Editor.ParameterBank = bank;
  // The wheel last used in this bank becomes current again; a value that is not a valid slot makes
  // the wheel parameter kEmpty.
  const std::uint8_t wheel = LastWheelOfBank[bank];
  Prompt.CurrentWheel = wheel;
  Editor.WheelParameter =
      wheel < CWheelBankPages::kSlotsPerPage ? WheelPages.CurrentSlot(wheel) : CWheelBankPages::kEmpty;
  Editor.Selection->ClearCells();
  const std::uint16_t first = Editor.Selection->SelectTypeCells(bank);
  // 0xFFFF means no cell of the bank was selected: the bank and wheel stay switched but the screen
  // does not change.
  if (first == 0xFFFF) return msg::Done;
  Editor.CurrentParameter = first;
  // Levels are captured before entering parameter screen 47.
  CaptureSelectedLevels();
  return GoToMode(47, IsSpotSelection(), 1);
}

MessageCode CConsoleCore::OnSetKeyInParameterEditor(InputEvent* e) {
  // 65535 means no current parameter, so later level, step, keypad and time entries fall back to
  // the dimmer.
  Editor.CurrentParameter = 65535;
  return OnSelectionKindKey(e);
}

MessageCode CConsoleCore::OnLevelKeyInFixtureEditor(InputEvent* e) {
  // In help the key is passed on so OnLevelKey shows the level key's help.
  if (Help.State == 1) return OnLevelKey(e);
  if (!HasFixtureSelection()) return msg::NoSelection;
  Editor.CurrentParameter = kelvo::kCodeDimmer;
  Editor.Selection->ClearCells();
  Editor.Selection->SelectParameterCells(kelvo::kCodeDimmer);
  // Fixtures without a dimmer cell leave nothing selected; the screen then stays as it is.
  if (!Editor.Selection->HasSelectedCells()) return msg::Done;
  GoToMode(47, IsSpotSelection(), 1);
  // Arguments below 5 are dispatched again once screen 47 is current.
  if (e->argument < 5) Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CConsoleCore::OnLevelKey(InputEvent* e) {
  const std::uint32_t a = e->argument;
  // In help, At goes to the common handler, and arguments 0 to 3 show their own level help.
  if (Help.State == 1) return e->code == kFnAt ? CommonKeyHandler(e) : ShowKeyHelp(a < 4 ? kLevelHelp[a] : kHelpNoHelp);
  if (e->code == kFnAt) {
    Dispatch.PendingStateFlags &= ~kEditorChanged;
    return msg::Done;
  }
  // Argument 3 is Last Level; anything above it is illegal.
  if (a == 3) return RestoreLastIntensity(nullptr);
  if (a > 2) return msg::IllegalKey;
  // ZERO keeps the fixture in the programmer at "zr": only RELEASE takes it out.
  static constexpr std::uint16_t kLevels[3] = {1, 32768, 65535};
  const std::uint16_t parameter =
      Editor.CurrentParameter != 65535 ? Editor.CurrentParameter : kelvo::kCodeDimmer;
  // Only dimmer changes reset the fader catches.
  if (parameter == kelvo::kCodeDimmer) ResetBothFaderCatches();
  Prompt.PendingLevel = kLevels[a];
  return SetSelectedIntensity(parameter, kLevels[a], true, nullptr);
}

MessageCode CConsoleCore::OnStepKeyInFixtureEditor(InputEvent* e) {
  if (Help.State == 1) return OnStepKey(e);
  if (!HasFixtureSelection()) return msg::NoSelection;
  // With no current parameter, step up sets the dimmer to 65535 and step down to 1 directly
  // instead of stepping it.
  if (Editor.CurrentParameter == 65535)
    return SetSelectedIntensity(kelvo::kCodeDimmer, e->argument == 1 ? 65535 : 1, true, nullptr);
  return OnStepKey(e);
}

MessageCode CConsoleCore::OnStepKey(InputEvent* e) {
  const bool up = e->argument == 1;
  if (Help.State == 1) return ShowKeyHelp(up ? kHelpStepUp : kHelpStepDown);
  const std::uint16_t parameter =
      Editor.CurrentParameter != 65535 ? Editor.CurrentParameter : kelvo::kCodeDimmer;
  const MessageCode r = StepParameter(parameter, up);
  // The changed flag is set whatever StepParameter returns.
  Dispatch.PendingStateFlags |= kEditorChanged;
  return r;
}

// ---- Keypad ----

MessageCode CConsoleCore::OnKeypadInParameterEditor(InputEvent* e) {
  // Outside help, a pending ClearBeforeNext makes the digit start a new selection instead of a
  // level.
  if (PanelKeys.ClearBeforeNext && Help.State != 1) {
    // A new fixture number starts on the fixture screen.
    ResetSelection(1, 1);
    GoToMode(46, IsSpotSelection(), 0);
    // The digit is dispatched again, now on fixture screen 46.
    Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  const MessageCode r = KeypadEntry(e);
  // A level is set only once two digits form a number: "5" alone waits, "50" sets the level.
  if (Help.State == 1 || Entry.TypedDigits < 2 || Entry.TypedNumber == keypad::kNoNumber) return r;
  // Multiplying by 257 spreads the byte over 16 bits: 50% gives 128*257 = 32896, and 255 gives
  // 65535.
  const std::uint16_t level = static_cast<std::uint16_t>(PercentToLevelByte(Entry.TypedNumber) * 257);
  const std::uint16_t parameter =
      Editor.CurrentParameter != 65535 ? Editor.CurrentParameter : kelvo::kCodeDimmer;
  if (parameter == kelvo::kCodeDimmer) Panel->ResetPlaybackFaderCatch();
  const MessageCode set = SetSelectedIntensity(parameter, level, true, nullptr);
  // Clearing the number makes the next digits start a new percent.
  ClearTypedNumber();
  EditorKeys.LevelTyped = 1;
  return set;
}

MessageCode CConsoleCore::OnKeypadInMain(InputEvent* e) {
  // Only on the main screen outside help does a digit start a selection.
  if (Modes.CurrentMode != 0 || Help.State == 1) return KeypadEntry(e);
  const MessageCode r = SelectCurrentSelectionKind();
  // After the selection starts, the digit is dispatched again so it lands in that selection.
  if (r == msg::Done) Dispatch.RedispatchFlag = 1;
  return r;
}

// A number typed on the main screen starts a fixture selection in the set
// used last (the previous one when none is chosen).
MessageCode CConsoleCore::SelectCurrentSelectionKind() {
  // When neither the current nor the previous set is chosen, the key is illegal.
  const std::uint8_t set = Selections.FixtureSet != kNoFixtureSet ? Selections.FixtureSet : PanelKeys.PreviousSet;
  if (set == kNoFixtureSet) return msg::IllegalKey;
  ResetSelection(1, 0);
  InputEvent key{kFnSelectionKind, set, 0, event_flags::kKeyEvent};
  // Any other result of the selection key becomes msg::IllegalKey.
  return OnSelectionKindKey(&key) == msg::Done ? msg::Done : msg::IllegalKey;
}

// ---- Flash, highlight and lowlight ----

MessageCode CConsoleCore::OnFlashKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpFlash);
  // A second press turns flash off and returns to fixture screen 46.
  if (Editor.FlashState == kFlashOn) {
    Editor.FlashState = 0;
    return GoToMode(46, IsSpotSelection(), 0);
  }
  Editor.FlashState = kFlashOn;
  HomeForHighlight();
  Dispatch.PendingStateFlags |= kEditorChanged;
  return GoToMode(88, IsSpotSelection(), 1);
}

MessageCode CConsoleCore::OnFlashModeFader(InputEvent* e) {
  const std::uint32_t n = e->argument;
  const kelvo::CFixtureTable* table = Rig != nullptr ? Rig->Fixtures() : nullptr;
  // n is the 1-based fader or key number; 0, no current set or no fixture table gives
  // msg::IllegalFixture.
  if (Selections.FixtureSet == kNoFixtureSet || table == nullptr || n == 0) return msg::IllegalFixture;
  // Fader n on page p addresses the set's item n-1+p*PageItemCount(): with 10 items a page, fader
  // 3 on page 1 is item 12.
  const std::uint32_t offset = n + PageBytes.Page * PageItemCount() - 1;
  const std::uint16_t fixture = Rig->FixtureAt(Selections.FixtureSet, offset);
  // 65535 stands for no fixture or no intensity cell.
  const std::uint16_t cell = fixture == kelvo::kNoFixture ? 65535 : IntensityCell(fixture);
  if (cell == 65535) return msg::IllegalFixture;
  kelvo::ParamValueArray& bank = ActiveBank();
  if (cell >= bank.Count()) return msg::IllegalFixture;
  if (e->code == kFnFlash) {
    // Events without the key flag do nothing; a key event sets full level, clamped to the cell's
    // step range.
    if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
    // The primary effect is cleared so the cell shows the value written here.
    bank[cell].effect.Prim = 0;
    bank[cell].value = ClampToStepRange(cell, 65535);
  } else {
    // The fader level is read from the panel array; an index beyond its size reads as 0.
    const std::uint8_t level = n < Panel->PanelControlArray.size() ? Panel->PanelControlArray[n].load() : 0;
    bank[cell].effect.Prim = 0;
    // A fader at zero writes 0 and returns at once, without marking the write, noting the fixture
    // or setting the changed flag.
    if (level == 0) {
      bank[cell].value = 0;
      return msg::Done;
    }
    // Wide cells get a 16-bit value (level 200 becomes 51400), narrow cells the byte itself, both
    // clamped to the step range.
    bank[cell].value = ClampToStepRange(cell, CellIsWide(cell) ? level * 257u : level);
  }
  MarkProgrammerWrite(cell);
  NoteEditorFixture(fixture);
  Dispatch.PendingStateFlags |= kEditorChanged;
  return msg::Done;
}

MessageCode CConsoleCore::OnFlashModeBack(InputEvent* e) {
  // All three flags are cleared so leaving flash mode leaves neither highlight nor lowlight on.
  Editor.FlashState = 0;
  Editor.Highlight = 0;
  Editor.Lowlight = 0;
  return OnEditorBack(e);
}

MessageCode CConsoleCore::OnHighlightKey(InputEvent* e) {
  // One handler serves Highlight and Lowlight; both show the flash help.
  const bool low = e->code == kFnLowlight;
  if (Help.State == 1) return ShowKeyHelp(kHelpFlash);
  if (low) {
    Editor.Lowlight = 1;
  } else {
    Editor.Highlight = 1;
    // Highlight keeps the current selection as the previous one before stepping through it.
    if (Editor.Selection) Editor.Selection->SaveAsPrevious();
  }
  // The flag set just above is then cleared again by this branch.
  if (Editor.FlashState == kFlashOn) {
    // The key toggles: a second press ends highlight or lowlight.
    Editor.FlashState = 0;
    Editor.Highlight = 0;
    Editor.Lowlight = 0;
    return GoToMode(46, IsSpotSelection(), 0);
  }
  // Without a fixture selection the flags just set are undone.
  if (!HasFixtureSelection()) {
    Editor.Highlight = 0;
    Editor.Lowlight = 0;
    return msg::Done;
  }
  const std::vector<std::uint16_t> order = Editor.Selection->Order().Ids();
  // Stepping starts from the first fixture in selection order; the panel keeps the last one.
  Editor.SteppedFixture = order.front();
  PanelKeys.SteppedFixture = order.back();
  Editor.FlashState = kFlashOn;
  HomeForHighlight();
  Dispatch.PendingStateFlags |= kEditorChanged;
  DropShift();
  return GoToMode(88, IsSpotSelection(), 1);
}

// ---- Include, RELEASE, CONTROL, HOME ----

void CConsoleCore::MarkSelectedCellsExcluded(bool exclude) {
  // Dereferenced without a check; both callers test Editor.Selection first.
  kelvo::CFixtureCellSelection& s = *Editor.Selection;
  for (std::uint32_t c = 0; c < CellCount; ++c) {
    // Only selected cells change; ExcludedCells persists across selections and is cleared cell by
    // cell on include.
    if (!s.IsCellSelected(c)) continue;
    if (exclude)
      Editor.ExcludedCells.Set(c);
    else
      Editor.ExcludedCells.Clear(c);
  }
  // The cell selection is cleared afterwards, the fixtures stay selected.
  s.ClearCells();
  DropShift();
}

MessageCode CConsoleCore::OnIncludeFixturesKey(InputEvent* e) {
  const bool exclude = e->argument == 1;
  if (Help.State == 1) return ShowKeyHelp(exclude ? kHelpExcludeFixtures : kHelpIncludeFixtures);
  if (!HasFixtureSelection()) return msg::NoSelection;
  // The fixtures variant needs fixtures and selected cells; the parameters variant only needs a
  // selection object.
  if (Editor.Selection->HasSelectedCells()) MarkSelectedCellsExcluded(exclude);
  return msg::Done;
}

MessageCode CConsoleCore::OnIncludeParametersKey(InputEvent* e) {
  const bool exclude = e->argument == 1;
  if (Help.State == 1) return ShowKeyHelp(exclude ? kHelpExcludeParameters : kHelpIncludeParameters);
  if (Editor.Selection) MarkSelectedCellsExcluded(exclude);
  return msg::Done;
}

MessageCode CConsoleCore::ReleaseEditorFixtures() {
  kelvo::CFixtureCellSelection* s = Editor.Selection.get();
  // RELEASE needs a current fixture set as well as a selection.
  if (Selections.FixtureSet == kNoFixtureSet || s == nullptr) return msg::NoSelection;
  // With nothing selected RELEASE takes the whole current set.
  if (s->Count() == 0) s->SelectStepped(Selections.FixtureSet, 0, 1);
  const MessageCode r = ReleaseFixtures(nullptr);
  RebuildEditorFixtureMarks();
  ResetBothFaderCatches();
  // With cells selected only the cells are cleared; otherwise the whole selection goes, unless
  // flash is on or a submaster store is pending.
  if (s->HasSelectedCells())
    s->ClearCells();
  else if (Editor.FlashState != kFlashOn && !Prompt.SubmasterStore)
    s->Clear(true);
  Editor.CurrentParameter = 65535;
  Editor.WheelParameter = 65535;
  return r;
}

MessageCode CConsoleCore::OnReleaseKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpRelease);
  const MessageCode r = ReleaseEditorFixtures();
  // Only msg::NoSelection keeps the screen; any other result returns to fixture screen 46.
  if (r == msg::NoSelection) return r;
  GoToMode(46, IsSpotSelection(), 0);
  return r;
}

MessageCode CConsoleCore::OnReleaseKeyInPlaybackEdit(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpRelease);
  // In playback edit the screen stays as it is.
  return ReleaseEditorFixtures();
}

MessageCode CConsoleCore::OnControlKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpControl);
  if (!HasFixtureSelection()) return msg::NoSelection;
  std::uint16_t type = 65535;
  // A selection mixing fixture types returns message 118.
  if (!GetCommonFixtureType(&type)) return kMultipleFixtureTypes;
  // The spot control screen names the entries of this type.
  Patch().SetDeviceIndex(type);
  return GoToMode(55, IsSpotSelection(), 1);
}

MessageCode CConsoleCore::OnHomeKey(InputEvent* e) {
  const bool bank_only = e->argument == 1;
  if (Help.State == 1) return ShowKeyHelp(bank_only ? kHelpHomeBank : kHelpHome);
  if (!HasFixtureSelection()) return msg::NoSelection;
  // All bits set homes parameters of every bank.
  std::uint32_t mask = 0xFFFFFFFF;
  if (bank_only) {
    Editor.Selection->ClearCells();
    // Bank 2, for example, gives mask 0x4, so only that bank is homed.
    mask = 1u << WheelPages.CurrentBank();
  }
  const MessageCode r = HomeParameters(mask, true, false, false, false, nullptr);
  // On effects screen 49 the cell selection is kept.
  if (Modes.CurrentMode != 49) Editor.Selection->ClearCells();
  Editor.WheelParameter = 65535;
  Dispatch.PendingStateFlags |= kEditorChanged;
  return r;
}

// ---- Rem. Dim ----

// The stage as it is when Rem. Dim starts: every cell's level, and the lit
// cells the programmer does not hold set aside.
void CConsoleCore::TakeRemDimSnapshot() {
  const kelvo::ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    const std::uint16_t live = StageCellLevel(c);
    Editor.RemDimSnapshot[c].value = live;
    Editor.SetAside[c].Clear();
    // Only lit cells the programmer holds no value for are set aside; a cell at 0 never is.
    if (live != 0 && !bank[c].HasValue()) Editor.SetAside[c].value = live;
  }
}

MessageCode CConsoleCore::OnRemDimKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpNoHelp);
  // A second press turns Rem. Dim off and clears its levels.
  Editor.RemDim ^= 1;
  if (!Editor.RemDim) return ClearRemainderDimLevels(nullptr);
  // The snapshot is taken first, so it records the stage before the levels are cleared and the
  // intensity homed.
  TakeRemDimSnapshot();
  ClearRemDimLevels();
  HomeFixtureIntensity(65535);
  return GoToMode(89, IsSpotSelection(), 1);
}

MessageCode CConsoleCore::OnRemDimScreenKey(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpNoHelp);
  // The Rem. Dim key finishes the dim; any other key resets the editor and homes with argument 0.
  const MessageCode r =
      e->code == kFnRemDim ? FinishRemainderDim(nullptr) : ResetEditorAndHome(0);
  // In both cases the set-aside levels are cleared, Rem. Dim ends and fixture screen 46 returns.
  Editor.SetAside.Clear();
  ClearRemDimLevels();
  Editor.RemDim = 0;
  GoToMode(46, IsSpotSelection(), 0);
  return r;
}

// ---- Parameter cells, Active, FLIP ----

MessageCode CConsoleCore::SelectParameterCell(InputEvent* e) {
  kelvo::CFixtureCellSelection* s = Editor.Selection.get();
  // The argument is a 1-based cell number; 0 is ignored.
  if (s == nullptr || e->argument == 0) return msg::Done;
  const std::uint32_t index = PageBytes.Page * PageItemCount() + e->argument - 1;
  const std::uint16_t id = ParameterBanks.IdAt(index);
  // 0xFFFF means no parameter at that page position.
  if (id == 0xFFFF) return msg::IllegalParameter;
  Editor.CurrentParameter = id;
  s->ClearCells();
  kelvo::ParamValueArray& bank = ActiveBank();
  for (const std::uint16_t f : s->Order().Ids()) {
    ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (CellParameterId(c) != id) return;
      s->SelectCell(c);
      NoteEditorFixture(f);
      // Cells already holding a value keep it.
      if (bank[c].HasValue()) return;
      // An empty cell takes what the stage shows, at least 1 so it is held.
      const std::uint16_t live = std::max<std::uint16_t>(StageCellValue(c), 1);
      bank[c].value = live;
      Editor.LastLevels[c].value = live;
      MarkProgrammerWrite(c);
    });
  }
  // Bit 0 asks for a redraw of the cells.
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::OnEnterInFixtureEditor(InputEvent*) {
  // A pending Active key makes Enter capture the stage levels and clears it; otherwise Enter only
  // flags a change.
  if (Prompt.ActiveKey) {
    Prompt.ActiveKey = 0;
    return CaptureStageLevels();
  }
  Dispatch.PendingStateFlags |= kEditorChanged;
  return msg::Done;
}

MessageCode CConsoleCore::OnActiveAllKey(InputEvent* e) {
  MessageCode r = msg::Done;
  // Argument 1 takes stage values of the selected fixtures, 2 of all; other arguments only drop
  // Shift.
  if (e->argument == 1) {
    if (!HasFixtureSelection()) return msg::NoSelection;
    r = TakeSelectedStageValues();
  } else if (e->argument == 2) {
    r = TakeAllStageValues();
  }
  DropShift();
  return r;
}

MessageCode CConsoleCore::OnFlipKey(InputEvent*) {
  if (!HasFixtureSelection()) return msg::NoSelection;
  kelvo::CFixtureCellSelection& s = *Editor.Selection;
  kelvo::CFixtureTable* table = Rig != nullptr ? Rig->Fixtures() : nullptr;
  if (table == nullptr) return msg::Error;
  // The cell selection is replaced by each fixture's pan and tilt cells.
  s.ClearCells();
  s.SelectParameterCells(kPanCode);
  s.SelectParameterCells(kTiltCode);
  kelvo::ParamValueArray& bank = ActiveBank();
  MessageCode r = msg::Done;
  for (const std::uint16_t f : s.Order().Ids()) {
    std::uint16_t pan_cell = 65535, tilt_cell = 65535;
    ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (!s.IsCellSelected(c)) return;
      if (CellParameterId(c) == kPanCode) pan_cell = c;
      if (CellParameterId(c) == kTiltCode) tilt_cell = c;
    });
    // Fixtures lacking either cell are skipped.
    if (pan_cell == 65535 || tilt_cell == 65535) continue;
    // Flipping starts from the programmer's value when held, otherwise from the stage.
    auto start = [&](std::uint16_t c) { return bank[c].HasValue() ? bank[c].value : StageCellValue(c); };
    std::uint16_t pan = start(pan_cell), tilt = start(tilt_cell);
    // r keeps the result of the last fixture that had both cells; failing fixtures are left
    // unchanged.
    r = table->FlipPanTilt(f, pan, tilt);
    if (r != msg::Done) continue;
    // Values are written at least 1 so both cells stay held.
    ProgrammerWrite(bank, pan_cell, std::max<std::uint16_t>(pan, 1));
    ProgrammerWrite(bank, tilt_cell, std::max<std::uint16_t>(tilt, 1));
  }
  Dispatch.PendingStateFlags |= kEditorChanged;
  return r;
}

// ---- Keys that only change screens ----

MessageCode CConsoleCore::OnEditorBack(InputEvent*) {
  ResetEditorAndHome(1);
  return GoToMode(46, IsSpotSelection(), 0);
}

MessageCode CConsoleCore::OnStepKeyInParameterEditor(InputEvent* e) {
  // While Rem. Dim is on, a step key outside help returns to screen 89 and is dispatched again
  // there.
  if (Editor.RemDim && Help.State != 1) {
    GoToMode(89, IsSpotSelection(), 1);
    Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  // Shift with argument 0 or 1 toggles additive entry; any other case steps fixtures.
  if (!ShiftHeld() || e->argument > 1) return OnFixtureStepKey(e);
  // The help names the mode the toggle would switch to.
  if (Help.State == 1) return ShowKeyHelp(Prompt.AdditiveParameter ? kHelpReplacing : kHelpAdditive);
  Prompt.AdditiveParameter ^= 1;
  return msg::Done;
}

MessageCode CConsoleCore::OnCopyKeyInParameterEditor(InputEvent* e) {
  if (Help.State == 1) return CommonKeyHandler(e);
  // Outside screens 0 and 3, the main screen and a reset selection come first.
  if (Modes.CurrentMode != 0 && Modes.CurrentMode != 3) {
    GoToMode(0, 0, 1);
    ResetSelection(1, 1);
  }
  EditorKeys.Grab.Mode = 3;
  GoToMode(118, IsSpotSelection(), 1);
  return msg::Done;
}

MessageCode CConsoleCore::OnFanKey(InputEvent*) {
  Fan.Range = 0;
  return GoToMode(81, IsSpotSelection(), 1);
}

MessageCode CConsoleCore::OnParamControlKey(InputEvent*) { return GoToMode(90, IsSpotSelection(), 1); }

MessageCode CConsoleCore::OnGroupSelectModeKey(InputEvent* e) {
  // Argument 2 sets add mode, 3 remove mode; others only clear the typed number.
  if (e->argument == 2) NumberSelection.SetRemoveMode(false);
  if (e->argument == 3) NumberSelection.SetRemoveMode(true);
  ClearTypedNumber();
  return msg::Done;
}

MessageCode CConsoleCore::OnLibKeyInFixtureEditor(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpLib);
  const std::uint32_t bank = WheelPages.CurrentBank();
  Path.SelectedLibraryBank = bank;
  // Argument 1 opens the library store on screen 9; other arguments open screen 48 with a type-4
  // path entry numbered -1.
  if (e->argument == 1) {
    // The library store of the current bank.
    Flags.EditFlag = 1;
    PanelKeys.LibraryFlag = 1;
    return GoToMode(9, 0, 1);
  }
  GoToMode(48, IsSpotSelection(), 1);
  // The level is read after GoToMode, so the entry goes to the new screen's path level.
  const std::uint32_t level = Path.Level();
  Path.ObjectTypes[level] = 4;
  Path.ObjectNumbers[level] = -1;
  return msg::Done;
}

MessageCode CConsoleCore::OnEffectKeyInFixtureEditor(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpEffect);
  // The effects editor is not entered twice.
  if (Modes.CurrentMode == 49) return msg::Error;
  Effects.MultipleParameters = false;
  const MessageCode r = EffectsEditor().EnterEffectsEditor();
  if (msg::IsFailure(r)) return r;
  GoToMode(49, IsSpotSelection(), 1);
  // The next level is capped at 8, the last index of the nine-entry path arrays; at level 8 the
  // entry overwrites level 8 itself.
  const std::uint32_t next = Path.CurrentLevel + 1 < 9 ? Path.CurrentLevel + 1 : 8;
  Path.ObjectTypes[next] = 6;
  Path.ObjectNumbers[next] = -1;
  return r;
}

// ---- Time edit of the selected parameters (screen 120) ----

// The fade a cell without its own time takes: the editor's default of the
// object being edited.
std::uint32_t CConsoleCore::DefaultFadeTime() {
  // 0xFFFFFFFF means no default is loaded yet; if loading leaves it unset the fade is 0.
  if (Store.EditorTimes[0].time == 0xFFFFFFFFu) LoadDefaultTimes(1);
  return Store.EditorTimes[0].time == 0xFFFFFFFFu ? 0 : Store.EditorTimes[0].time;
}

// A scene, a step (of the chase one level up) or a cue at the level exists.
bool CConsoleCore::ObjectExistsAtLevel(std::uint32_t level) {
  // A negative object number or a level beyond the nine path entries means no object.
  if (Directory == nullptr || level >= 9 || Path.ObjectNumbers[level] < 0) return false;
  const std::uint32_t type = Path.ObjectTypes[level];
  const std::uint32_t parent =
      type == 7 && level > 0 && Path.ObjectNumbers[level - 1] >= 0 ? Path.ObjectNumbers[level - 1] : 0;
  return Directory->FindObject(DirectoryKindOfType(type), parent,
                               static_cast<std::uint32_t>(Path.ObjectNumbers[level])) != kNoHandle;
}

MessageCode CConsoleCore::OnTimeKeyInFixtureEditor(InputEvent*) {
  // Kind 2 edits the fade, 8 the delay; Shown holds the value on display.
  EditorKeys.Time.Kind = 2;
  EditorKeys.Time.Shown = EditorKeys.Time.Fade;
  Editor.WheelParameter = 65535;
  return GoToMode(120, IsSpotSelection(), 1);
}

MessageCode CConsoleCore::ToggleParameterTimeKind() {
  TimeEditState& t = EditorKeys.Time;
  // Kind 8 or 16 switches to fade (2); any other kind, 64 included, switches to delay (8).
  t.Kind = (t.Kind & (8 | 16)) ? 2 : 8;
  t.Shown = t.Kind == 2 ? t.Fade : t.Delay;
  ClearTypedNumber();
  Dispatch.PendingStateFlags |= kEditorChanged;
  return msg::Done;
}

MessageCode CConsoleCore::TypeParameterTime(InputEvent* e) {
  TimeEditState& t = EditorKeys.Time;
  // Kind 64 ignores typed digits.
  if (t.Kind == 64) return msg::Done;
  const MessageCode r = KeypadEntry(e);
  if (Entry.TypedNumber == keypad::kNoNumber) return r;
  // The number is taken in tenths, at least 1, and stored in hundredths: 25 gives 250, 0 gives 10.
  const std::uint32_t tenths = std::max<std::uint32_t>(Entry.TypedNumber, 1);
  t.Shown = std::min(tenths * 10, kMaxTime);
  (t.Kind == 2 ? t.Fade : t.Delay) = t.Shown;
  return r;
}

MessageCode CConsoleCore::ClearParameterTime() {
  TimeEditState& t = EditorKeys.Time;
  (t.Kind == 2 ? t.Fade : t.Delay) = 0;
  t.Shown = 0;
  return msg::Done;
}

MessageCode CConsoleCore::StoreParameterTimes() {
  if (Help.State == 1) return ShowKeyHelp(kHelpStoreTimes);
  TimeEditState& t = EditorKeys.Time;
  kelvo::CFixtureCellSelection* s = Editor.Selection.get();
  if (s != nullptr) {
    // The current parameter's cells, or the dimmer's, replace the cell selection.
    const std::uint16_t id =
        Editor.CurrentParameter != 65535 ? Editor.CurrentParameter : kelvo::kCodeDimmer;
    s->ClearCells();
    s->SelectParameterCells(id);
    kelvo::ParamValueArray& bank = ActiveBank();
    const std::uint32_t default_fade = DefaultFadeTime();
    for (std::uint16_t c = 0; c < bank.Count(); ++c) {
      if (!s->IsCellSelected(c)) continue;
      // A typed fade overrides; otherwise only cells with fade 0 take the default fade. A delay is
      // written only when typed.
      if (t.Fade != TimeEditState::kNone)
        bank[c].TimeIn = t.Fade;
      else if (bank[c].TimeIn == 0)
        bank[c].TimeIn = default_fade;
      if (t.Delay != TimeEditState::kNone) bank[c].DelayIn = t.Delay;
      Dispatch.PendingStateFlags |= kEditorChanged;
    }
  }
  const std::uint32_t level = Path.Level();
  const std::uint32_t type = Path.ObjectTypes[level];
  // Reset to kNone so the next time edit starts with nothing typed.
  t.Fade = t.Delay = t.Shown = TimeEditState::kNone;
  if (s != nullptr) s->Clear(true);
  ClearTypedNumber();
  // Types 1, 7 and 10 with an existing object go to their store screens 95, 12 and 58 with option
  // bit 0x04, and the key is dispatched again.
  if ((type == 1 || type == 7 || type == 10) && Path.ObjectNumbers[level] >= 0 && ObjectExistsAtLevel(level)) {
    static constexpr std::uint32_t kStoreScreens[11] = {0, 95, 0, 0, 0, 0, 0, 12, 0, 0, 58};
    GoToMode(kStoreScreens[type], 0, 1);
    StoreOptionsByte() |= 0x04;
    Dispatch.RedispatchFlag = 1;
  }
  return msg::Done;
}
