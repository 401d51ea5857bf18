// What the editor keys do to the programmer: the common write, step up and
// down, HOME, ZERO/ON/FULL, Last Level, RELEASE and the object-number steps.
#include <algorithm>

#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/selection_set.h"
#include "show_data/parameter_codes.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

using kelvo::ParamValueArray;

namespace {
// Implements what the editor keys write into the programmer, which is two value banks: BankA, and
// BankB, which ActiveBank picks while the editor playback slot is fading. Writes mostly go through
// ProgrammerWrite, then MarkProgrammerWrite for the linked-ring, released and used-parameter
// bookkeeping. Operations that write into the programmer rather than a given target mostly end
// with ClosingStep, which refreshes the editor playback or copies banks and then rebuilds the
// fixture marks. HOME reads the show header's home scene, which HomeScene keeps pinned for the
// call. Cell facts come from the rig through CellOf, with 65535 or 9999 standing for none.
constexpr std::uint32_t kIntensityType = 3;
// The mode in which ClosingStep copies BankB back into BankA while blind.
constexpr std::uint32_t kEditorModeBlindCopy = 118;

// Returns null for a missing rig or cell table or an out-of-range cell; the cell look-ups below go
// through it.
const kelvo::CellRecord* CellOf(const kelvo::CRigSetup* rig, std::uint16_t cell) {
  if (rig == nullptr || rig->Cells() == nullptr || cell >= rig->CellCount()) return nullptr;
  return &rig->Cells()->Cell(cell);
}
}  // namespace

// Sizes the per-cell stores to cells. A failed Init counts as an error only when cells is nonzero,
// and the bit arrays get at least one bit. An error returns at once, leaving later stores unsized.
MessageCode ProgrammerState::Size(std::uint16_t cells, std::uint16_t fixtures) {
  for (ParamValueArray* a : {&BankA, &BankB, &Previous, &Alternate, &LastLevels, &RemDimSnapshot,
                             &RemDimEdits, &SetAside, &LoadBuffer, &FaderBank}) {
    if (a->Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  }
  const std::uint32_t cell_bits = std::max<std::uint32_t>(cells, 1);
  for (kelvo::CBitArray* b : {&LinkedCells, &ExcludedCells, &ReleasedCells}) {
    if (b->Resize(cell_bits) != msg::Done) return msg::OutOfMemory;
  }
  if (UsedParameters.Resize(kParameterIds) != msg::Done) return msg::OutOfMemory;
  if (FixtureMarks.Resize(std::max<std::uint32_t>(fixtures, 1)) != msg::Done) return msg::OutOfMemory;
  // Wheel bases, accumulators and limit bytes start at 0, which WheelMoveCell reads as an unset
  // base and no stops.
  WheelBase.assign(cells, 0);
  WheelAccumulator.assign(cells, 0);
  LimitBytes.fill(0);
  return msg::Done;
}

// Uses the same sizing rule as the programmer: a failed Init counts only for a nonzero cell count.
MessageCode StoreState::Size(std::uint16_t cells) {
  if (Scratch.Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  if (TrackingReference.Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  if (StoreExcludedCells.Resize(std::max<std::uint32_t>(cells, 1)) != msg::Done) return msg::OutOfMemory;
  LibraryRefs.assign(cells, 0);
  LibraryLinks.assign(cells, 0);
  return msg::Done;
}

// ---- Cells of the rig ----

bool CConsoleCore::CellIsWide(std::uint16_t cell) const {
  // The resolution flag makes a cell 16-bit; a cell without a parameter record is 8-bit.
  const kelvo::CellRecord* c = CellOf(Rig, cell);
  return c != nullptr && c->parameter != nullptr &&
         c->parameter->Has(kelvo::ParameterRecord::kResolution);
}

std::uint16_t CConsoleCore::CellParameterId(std::uint16_t cell) const {
  const kelvo::CellRecord* c = CellOf(Rig, cell);
  return c != nullptr && c->parameter != nullptr ? c->parameter->KelvoId : 65535;
}

std::uint32_t CConsoleCore::CellParameterType(std::uint16_t cell) const {
  const kelvo::CellRecord* c = CellOf(Rig, cell);
  return c != nullptr && c->parameter != nullptr ? c->parameter->Type : 9999;
}

std::uint16_t CConsoleCore::CellFixture(std::uint16_t cell) const {
  const kelvo::CellRecord* c = CellOf(Rig, cell);
  return c != nullptr ? c->Fixture : 65535;
}

// Without steps, the range is the full 8- or 16-bit span. With steps, it runs from the first
// step's minimum to the last step's maximum: 10 to 200 turns 250 into 200 and 5 into 10. Taking
// the max keeps hi at least lo, as std::clamp requires.
std::uint16_t CConsoleCore::ClampToStepRange(std::uint16_t cell, std::uint32_t value) const {
  std::uint32_t lo = 0;
  std::uint32_t hi = CellIsWide(cell) ? 65535 : 255;
  const kelvo::CellRecord* c = CellOf(Rig, cell);
  if (c != nullptr && c->parameter != nullptr && c->parameter->Steps.Count() != 0) {
    const kelvo::StepList& steps = c->parameter->Steps;
    lo = steps[0].MinValue;
    hi = steps[steps.Count() - 1].MaxValue;
  }
  return static_cast<std::uint16_t>(std::clamp(value, lo, std::max(lo, hi)));
}

// ---- Banks ----

bool CConsoleCore::IsEditPlaybackLoaded() const {
  // Blind always edits BankA; otherwise the editor counts as loaded while its playback slot is
  // fading.
  if (Flags.BlindFlag != 0) return false;
  const kelvo::CPlayback* editor = PlaybackInSlot(kelvo::kEditorSlot);
  return editor != nullptr && editor->StateValue() == kelvo::pb::Fading;
}

ParamValueArray& CConsoleCore::ActiveBank() {
  return IsEditPlaybackLoaded() ? Editor.BankB : Editor.BankA;
}

// Outside blind, BankA is first copied to BankB when the editor playback is not loaded, so an edit
// into BankB starts from the current programmer.
ParamValueArray& CConsoleCore::BlindAwareBank() {
  if (Flags.BlindFlag != 0) return Editor.BankA;
  if (!IsEditPlaybackLoaded()) Editor.BankB.CopyFrom(Editor.BankA);
  return Editor.BankB;
}

void CConsoleCore::ClearProgrammerEntry(ParamValueArray& target, std::uint16_t cell) {
  if (cell < target.Count()) target[cell].Clear();
}

// Updating WheelBase makes the next wheel move start from the written value. Out-of-range cells
// are ignored.
void CConsoleCore::ProgrammerWrite(ParamValueArray& target, std::uint16_t cell, std::uint16_t value) {
  if (cell >= target.Count()) return;
  target[cell].value = value;
  target[cell].library = 0;
  if (cell < Editor.WheelBase.size()) Editor.WheelBase[cell] = value;
  MarkProgrammerWrite(cell);
}

// The bookkeeping of a write: the linked ring, the released, used-parameter
// and editor-changed bits.
void CConsoleCore::MarkProgrammerWrite(std::uint16_t cell) {
  MarkLinkedFixtures(cell);
  // A write undoes an earlier release of the cell.
  Editor.ReleasedCells.Clear(cell);
  const std::uint16_t id = CellParameterId(cell);
  if (id < ProgrammerState::kParameterIds) Editor.UsedParameters.Set(id);
  Dispatch.PendingStateFlags |= 0x08;
}

// Every other cell of the linked ring is stored with this one.
void CConsoleCore::MarkLinkedFixtures(std::uint16_t cell) {
  // Walks the Twin chain from this cell, setting each other cell's linked bit and clearing its
  // own: 4 to 9 to 12 to 4 sets 9 and 12. It stops on returning to the cell, at 65535, or after
  // CellCount links if the chain never comes back.
  const kelvo::CellRecord* c = CellOf(Rig, cell);
  if (c == nullptr || c->Twin == 65535) return;
  Editor.LinkedCells.Clear(cell);
  std::uint16_t next = c->Twin;
  for (std::uint32_t guard = 0; next != cell && next != 65535 && guard < CellCount; ++guard) {
    Editor.LinkedCells.Set(next);
    const kelvo::CellRecord* n = CellOf(Rig, next);
    next = n != nullptr ? n->Twin : 65535;
  }
}

void CConsoleCore::ClosingStep(bool blind_aware) {
  // Only blind-aware closes touch the banks: outside blind the editor playback is refreshed, and
  // in blind copy mode BankB is copied to BankA. The fixture marks are rebuilt in every case.
  if (blind_aware) {
    if (Flags.BlindFlag == 0) {
      RefreshEditorPlayback();
    } else if (Modes.CurrentMode.load() == kEditorModeBlindCopy) {
      Editor.BankA.CopyFrom(Editor.BankB);
    }
  }
  RebuildEditorFixtureMarks();
}

void CConsoleCore::RefreshEditorPlayback() {
  kelvo::CEngineEntryPoints* e = EntryPoints();
  if (e != nullptr && e->RefreshSlot(kelvo::kEditorSlot) == msg::Done) return;
  // No editor playback fades bank A over to bank B: it takes the values at once.
  Editor.BankA.CopyFrom(Editor.BankB);
}

std::uint32_t CConsoleCore::RebuildEditorFixtureMarks() {
  // Marks every fixture with a value in the active bank, then returns the count of programmed
  // cells of selected fixtures.
  ClearFixtureMarks();
  const ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (bank[c].HasValue()) NoteEditorFixture(CellFixture(c));
  }
  return MarkProgrammedChannels();
}

void CConsoleCore::ClearFixtureMarks() {
  Editor.FixtureMarks.ClearAll();
  Editor.SetMarks.fill(0);
}

void CConsoleCore::NoteEditorFixture(std::uint16_t fixture) {
  // Each fixture counts once in SetMarks for its set. Fixtures beyond the mark array, and sets
  // beyond SetMarks, are ignored.
  if (fixture >= Editor.FixtureMarks.ByteCount() * 8u || Editor.FixtureMarks.Test(fixture)) return;
  Editor.FixtureMarks.Set(fixture);
  const kelvo::FixtureRecord* f = Rig != nullptr ? Rig->Fixture(fixture) : nullptr;
  if (f != nullptr && f->Set < Editor.SetMarks.size()) ++Editor.SetMarks[f->Set];
}

std::uint32_t CConsoleCore::MarkProgrammedChannels() {
  Editor.UsedParameters.ClearAll();
  std::uint32_t count = 0;
  // UsedParameters is cleared even when there is no selection, which answers 0.
  if (!Editor.Selection) return 0;
  const ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (!bank[c].HasValue() || !Editor.Selection->IsSelected(CellFixture(c))) continue;
    const std::uint16_t id = CellParameterId(c);
    if (id < ProgrammerState::kParameterIds) Editor.UsedParameters.Set(id);
    ++count;
  }
  return count;
}

// ---- Operations ----

MessageCode CConsoleCore::StepParameter(std::uint16_t parameter, bool up) {
  // 65535 is an error; a missing selection is accepted and does nothing.
  if (parameter == 65535) return msg::Error;
  if (!Editor.Selection) return msg::Done;
  ParamValueArray& target = ActiveBank();
  for (std::uint16_t c = 0; c < target.Count(); ++c) {
    const kelvo::CellRecord* cell = CellOf(Rig, c);
    if (cell == nullptr || cell->parameter == nullptr || cell->parameter->KelvoId != parameter) continue;
    if (!Editor.Selection->IsSelected(cell->Fixture)) continue;
    const kelvo::StepList& steps = cell->parameter->Steps;
    const std::uint16_t v = up ? steps.NextStepValue(target[c].value, ShiftHeld())
                               : steps.PreviousStepValue(target[c].value, ShiftHeld());
    target[c].value = v;
    target[c].library = 0;
    Editor.WheelBase[c] = v;
    // The new step becomes the wheel base with a zero accumulator, so the next wheel move starts
    // from it.
    Editor.WheelAccumulator[c] = 0;
  }
  // Stops seen by the wheel no longer hold after a step.
  if (parameter < ProgrammerState::kParameterIds) Editor.LimitBytes[parameter] = 0;
  return msg::Done;
}

// HOME's tests: the type mask (every id from 5 on passes while the current
// parameter is not ignored), Track, and the current parameter.
bool CConsoleCore::ParameterPasses(std::uint16_t cell, std::uint32_t type_mask, bool tracked_only,
                                   bool ignore_current) const {
  const kelvo::CellRecord* c = CellOf(Rig, cell);
  if (c == nullptr || c->parameter == nullptr) return false;
  const kelvo::ParameterRecord& p = *c->parameter;
  // Bit p.Type of the mask picks the type: mask 14 passes types 1, 2 and 3, and types from 32 on
  // never match.
  const bool in_mask = p.Type < 32 && (type_mask >> p.Type & 1) != 0;
  // Outside the mask, only parameter ids from 5 on go further, and only while the current
  // parameter is not ignored.
  if (!in_mask && !(p.KelvoId >= 5 && !ignore_current)) return false;
  if (tracked_only && !p.Has(kelvo::ParameterRecord::kTrack)) return false;
  // With a current parameter set, only its cells pass, unless lowlight is on or an ignored current
  // parameter meets an in-mask type.
  return Editor.CurrentParameter == 65535 || p.KelvoId == Editor.CurrentParameter ||
         Editor.Lowlight || (ignore_current && in_mask);
}

// The home scene of the show header, pinned while a HOME reads it.
struct CConsoleCore::HomeScene {
  CObjectDirectory* dir = nullptr;
  std::uint8_t* record = nullptr;
  std::uint32_t size = 0;
  // record stays null when there is no directory, the number is 0xFFFFFFFF, or the scene or its
  // entry can't be found; HomeValue then uses device homes.
  HomeScene(CObjectDirectory* d, std::uint32_t number) : dir(d) {
    if (dir == nullptr || number == 0xFFFFFFFFu) return;
    const ObjectHandle h = dir->FindObject(CObjectDirectory::kScene, 0, number);
    CObjectDirectory::Entry entry;
    if (h == kNoHandle || !dir->ReadEntry(h, entry)) return;
    record = dir->PinRecord(h);
    size = entry.record_size;
  }
  ~HomeScene() {
    if (record != nullptr) dir->UnpinRecord(record);
  }
  // Copying is deleted so that the record is unpinned exactly once.
  HomeScene(const HomeScene&) = delete;
  HomeScene& operator=(const HomeScene&) = delete;
};

// The home value of a cell (0: leave it): the home scene's, through the
// library it refers to when the palette holds that, else the device Home
// when it lies in the step range. Lowlight takes intensities down.
std::uint16_t CConsoleCore::HomeValue(std::uint16_t cell, const HomeScene& scene) const {
  const kelvo::CellRecord* c = CellOf(Rig, cell);
  if (c == nullptr || c->parameter == nullptr) return 0;
  const kelvo::ParameterRecord& p = *c->parameter;
  std::uint32_t v = p.Home;
  kelvo::CellValue stored;
  // A stored scene cell wins without a range check. Its library reference is followed when the
  // palette for the parameter type holds the cell.
  if (scene.record != nullptr && kelvo::LprRecord(scene.record, scene.size).GetCell(cell, stored) == 1) {
    v = stored.value;
    kelvo::CellValue from_library;
    std::uint8_t* library =
        stored.library != 0 && Palettes != nullptr ? Palettes->Cell(p.Type, stored.library) : nullptr;
    if (library != nullptr && kelvo::LprRecord(library, kelvo::lpr::kFixedSize).GetCell(cell, from_library) == 1)
      v = from_library.value;
  } else if (ClampToStepRange(cell, v) != v) {
    return 0;
  }
  // Under lowlight, an intensity homes to 19800 wide or 77 narrow, overriding the scene value.
  if (Editor.Lowlight && p.Type == kIntensityType) v = CellIsWide(cell) ? 19800 : 77;
  return static_cast<std::uint16_t>(v);
}

MessageCode CConsoleCore::HomeParameters(std::uint32_t type_mask, bool selected_only,
                                         bool tracked_only, bool blind_aware, bool ignore_current,
                                         ParamValueArray* target) {
  ParamValueArray& t = target != nullptr ? *target : blind_aware ? BlindAwareBank() : ActiveBank();
  // An empty selection homes every cell that passes.
  const bool use_selection =
      selected_only && Editor.Selection && Editor.Selection->Count() != 0;
  // The home scene stays pinned for the whole loop and is released when the function returns.
  const HomeScene scene(Directory, Header->HomeScene);
  for (std::uint16_t c = 0; c < t.Count(); ++c) {
    if (use_selection && !Editor.Selection->IsSelected(CellFixture(c))) continue;
    if (!ParameterPasses(c, type_mask, tracked_only, ignore_current)) continue;
    WriteHomeValue(t, c, scene);
  }
  return FinishHome(blind_aware, target == nullptr);
}

void CConsoleCore::WriteHomeValue(ParamValueArray& t, std::uint16_t cell, const HomeScene& scene) {
  const std::uint16_t v = HomeValue(cell, scene);
  // 0 means leave the cell, so a home value of 0 is never written.
  if (v == 0) return;
  t[cell].library = 0;
  ProgrammerWrite(t, cell, v);
}

MessageCode CConsoleCore::FinishHome(bool blind_aware, bool closing) {
  // Fixture states are cleared every time, but ClosingStep runs only for programmer writes. The
  // current parameter is reset so that later tests let every parameter through.
  ClearFixtureStates();
  if (closing) ClosingStep(blind_aware);
  Editor.CurrentParameter = 65535;
  return msg::Done;
}

MessageCode CConsoleCore::HomeFixtureParameters(std::uint32_t type_mask, bool selected_only,
                                                bool tracked_only, bool blind_aware,
                                                std::uint16_t fixture, ParamValueArray* target) {
  // An unselected fixture is skipped only when a selection exists and selected_only is set.
  if (selected_only && Editor.Selection && !Editor.Selection->IsSelected(fixture)) return msg::Done;
  ParamValueArray& t = target != nullptr ? *target : blind_aware ? BlindAwareBank() : ActiveBank();
  const HomeScene scene(Directory, Header->HomeScene);
  ForEachCellOfFixture(fixture, [&](std::uint16_t c) {
    const kelvo::ParameterRecord* p = CellOf(Rig, c)->parameter;
    // Unlike ParameterPasses, ids from 5 on get no pass outside the mask, and highlight lifts the
    // current-parameter test.
    if (p == nullptr || p->Type >= 32 || (type_mask >> p->Type & 1) == 0) return;
    if (tracked_only && !p->Has(kelvo::ParameterRecord::kTrack)) return;
    if (Editor.CurrentParameter != 65535 && p->KelvoId != Editor.CurrentParameter && !Editor.Highlight)
      return;
    WriteHomeValue(t, c, scene);
  });
  return FinishHome(blind_aware, target == nullptr);
}

MessageCode CConsoleCore::SetSelectedIntensity(std::uint16_t parameter, std::uint16_t level,
                                               bool overwrite,
                                               kelvo::CFixtureCellSelection* selection) {
  if (parameter == 65535) return msg::Error;
  kelvo::CFixtureCellSelection* s = selection != nullptr ? selection : Editor.Selection.get();
  if (s == nullptr) return msg::Done;
  // A given selection works on Alternate with plain values and no bookkeeping. Otherwise the
  // blind-aware programmer bank is written with full marks, LastLevels and a closing step.
  ParamValueArray& t = selection != nullptr ? Editor.Alternate : BlindAwareBank();
  if (selection == nullptr) ClearFixtureStates();
  auto select_cells_of = [&](std::uint16_t id) {
    bool any = false;
    for (std::uint16_t c = 0; c < t.Count(); ++c) {
      if (CellParameterId(c) == id && s->IsSelected(CellFixture(c))) {
        s->SelectCell(c);
        any = true;
      }
    }
    return any;
  };
  s->ClearCells();
  // When no cell of the parameter belongs to a selected fixture and the parameter is the dimmer,
  // cells of parameter ids 10, 11 and 12 are selected instead.
  if (!select_cells_of(parameter) && parameter == kelvo::kCodeDimmer) {
    for (std::uint16_t id : {10, 11, 12}) select_cells_of(id);
  }
  for (std::uint16_t c = 0; c < t.Count(); ++c) {
    if (!s->IsCellSelected(c)) continue;
    // Without overwrite, cells that already hold a value keep it.
    if (t[c].HasValue() && !overwrite) continue;
    // Uses the same level mapping as the dimmer test: the high byte for narrow cells, at least 1.
    const std::uint32_t v = CellIsWide(c) ? level : std::max(level >> 8, 1);
    const std::uint16_t clamped = ClampToStepRange(c, v);
    t[c].Clear();
    if (selection != nullptr) {
      t[c].value = clamped;
      continue;
    }
    ProgrammerWrite(t, c, clamped);
    Editor.LastLevels[c].value = clamped;
  }
  if (selection == nullptr) {
    ClosingStep(true);
    // LastIntensity keeps the 16-bit level as given, not the clamped cell values.
    if (parameter == kelvo::kCodeDimmer) Editor.LastIntensity = level;
  }
  return msg::Done;
}

MessageCode CConsoleCore::RestoreLastIntensity(kelvo::CFixtureCellSelection* selection) {
  kelvo::CFixtureCellSelection* s = selection != nullptr ? selection : Editor.Selection.get();
  if (s == nullptr) return msg::Done;
  // Unlike BlindAwareBank, BankB is written directly without copying BankA first.
  ParamValueArray& t =
      selection != nullptr ? Editor.Alternate : Flags.BlindFlag != 0 ? Editor.BankA : Editor.BankB;
  for (std::uint16_t c = 0; c < t.Count(); ++c) {
    if (!s->IsCellSelected(c)) continue;
    // Each selected cell gets its last level, clamped to its step range.
    const std::uint16_t v = ClampToStepRange(c, Editor.LastLevels[c].value);
    if (selection != nullptr) {
      t[c].value = v;
      continue;
    }
    ProgrammerWrite(t, c, v);
  }
  if (selection == nullptr) ClosingStep(true);
  return msg::Done;
}

MessageCode CConsoleCore::ReleaseFixtures(ParamValueArray* target) {
  ParamValueArray& t = target != nullptr ? *target : BlindAwareBank();
  kelvo::CFixtureCellSelection* s = Editor.Selection.get();
  if (s != nullptr) {
    const bool cells_only = s->HasSelectedCells();
    for (std::uint16_t c = 0; c < t.Count(); ++c) {
      if (!s->IsSelected(CellFixture(c))) continue;
      const std::uint32_t type = CellParameterType(c);
      // Shift releases only cells whose type is Editor.ParameterBank, and FlashState 128 releases
      // types 1 to 3. Otherwise the selected cells are released when any are selected, else every
      // cell of the selected fixtures. Shift wins over the flash state.
      if (ShiftHeld()) {
        if (type != Editor.ParameterBank) continue;
      } else if (Editor.FlashState == 128) {
        if (type < 1 || type > 3) continue;
      } else if (cells_only && !s->IsCellSelected(c)) {
        continue;
      }
      ClearProgrammerEntry(t, c);
      Editor.ReleasedCells.Set(c);
      Dispatch.PendingStateFlags |= 0x08;
    }
  }
  // Only a release into the programmer clears the wheel parameter and fixture states and closes.
  if (target == nullptr) {
    Editor.WheelParameter = 65535;
    ClearFixtureStates();
    ClosingStep(true);
  }
  return msg::Done;
}

MessageCode CConsoleCore::SelectMarkedFixtures() {
  if (!Editor.Selection) return msg::Done;
  // Adds each marked fixture to the selection without clearing it.
  for (std::uint32_t f = 0; f < Editor.FixtureMarks.ByteCount() * 8u; ++f) {
    if (Editor.FixtureMarks.Test(f)) Editor.Selection->Select(f);
  }
  return msg::Done;
}

// Steps the number at the first object level; false (and back to mode 0)
// when it left the range of its type, or when there was no step.
bool CConsoleCore::StepObjectNumber(std::uint8_t options) {
  // Bit 16 steps up and bit 32 steps down; 16 wins when both are set.
  const int step = (options & 16) ? 1 : (options & 32) ? -1 : 0;
  if (step == 0) return false;
  // The limit is indexed by the type at object level 1. A type outside the table gets 0, so any
  // step leaves the range.
  static constexpr std::uint32_t kLimits[] = {0, 240, 72, 72, 84, 108, 72, 48, 22, 72, 9999};
  static constexpr std::uint32_t kLibraryLimits[] = {60, 84, 60};
  const std::uint32_t type = Path.ObjectTypes[1];
  std::uint32_t limit = type < std::size(kLimits) ? kLimits[type] : 0;
  if (type == 4 && Path.SelectedLibraryBank < std::size(kLibraryLimits)) limit = kLibraryLimits[Path.SelectedLibraryBank];
  // Limits under 1000 are cut to whole pages of 12 or 20: 72 stays 72 with pages of 12 but becomes
  // 60 with pages of 20, and 9999 is left alone.
  if (limit != 0 && limit < 1000) {
    const std::uint32_t page = Panel->PageSizeMode > 0 ? 12 : 20;
    limit -= limit % page;
  }
  const std::int32_t n = Path.ObjectNumbers[1] + step;
  // A number of 0 or below, or past the limit, returns to mode 0 and leaves the stored number
  // unchanged.
  if (n <= 0 || static_cast<std::uint32_t>(n) > limit) {
    GoToMode(0, 0, 0);
    return false;
  }
  Path.ObjectNumbers[1] = n;
  return true;
}

bool CConsoleCore::StepObjectNumberClear(std::uint8_t options) {
  // Fixture states are cleared even when the step fails.
  ClearFixtureStates();
  return StepObjectNumber(options);
}

// The editor screen: 47 with a current parameter, else 46.
std::uint32_t CConsoleCore::EditorScreen() const {
  return Editor.CurrentParameter != 65535 ? 47 : 46;
}

void CConsoleCore::StepObjectNumberToEditor(std::uint8_t options) {
  if (!StepObjectNumberClear(options)) return;
  // At level 2 the editor reopens on screen 47 when cells are selected, else on 46; otherwise the
  // path drops to level 0.
  if (Path.CurrentLevel == 2) {
    const bool cells = Editor.Selection && Editor.Selection->HasSelectedCells();
    GoToMode(cells ? 47 : 46, IsSpotSelection(), 0);
  } else {
    Path.CurrentLevel = 0;
  }
}

void CConsoleCore::GetEditorReturnMode(std::uint32_t* mode, std::uint8_t* sub_mode) {
  const bool selected = Editor.Selection && Editor.Selection->Count() != 0;
  // With nothing selected and a fader mode other than 1, the outputs are left untouched; null
  // outputs are skipped.
  if (!selected && CurrentModeTraits().FaderMode != 1) return;
  if (mode) *mode = EditorScreen();
  if (sub_mode) *sub_mode = IsSpotSelection();
}
