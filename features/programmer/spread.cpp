// The programmer's spread over the selection order (FAN), the stage's
// values taken in, GRAB and paste.
#include <algorithm>
#include <iterator>

#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"

#include "engine/engine_entry_points.h"
#include "show_data/cells.h"
#include "show_data/chase_record.h"
#include "show_data/fixtures.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"
#include "show_data/time_pairs.h"

using kelvo::ParamValueArray;

namespace {
constexpr std::uint8_t kUpperStop = 1;
constexpr std::uint8_t kLowerStop = 2;
}  // namespace

std::uint8_t CProgrammer::GetEditorFixtureSet() const {
  if (editor_->SetMarks[1] != 0) return 1;
  if (editor_->SetMarks[0] != 0) return 0;
  if (editor_->SetMarks[2] != 0) return 2;
  return core_.Selections.FixtureSet;
}

// ---- FAN ----

MessageCode CProgrammer::FanCell(std::uint16_t cell, std::int16_t offset, bool wide,
                                  std::uint32_t reference) {
  ParamValueArray& bank = ActiveBank();
  if (core_.Services.Rig == nullptr || cell >= bank.Count() || cell >= core_.Services.Rig->CellCount()) return msg::Done;
  const kelvo::ParameterRecord* p = core_.Services.Rig->Cells()->Cell(cell).parameter;
  if (p == nullptr) return msg::Done;
  const std::int32_t sum = editor_->WheelAccumulator[cell] + (wide ? offset * 64 : offset);
  std::uint16_t value = bank[cell].value;
  p->MoveWithinSteps(editor_->WheelBase[cell], sum, value);
  const std::uint8_t stops = p->MoveWithinSteps(editor_->WheelBase[cell], sum, value);
  bank[cell].value = value;
  bank[cell].library = 0;
  editor_->LastLevels[cell].value = value;
  editor_->LastLevels[cell].library = 0;
  if (reference == 0) return msg::Done;
  // The spread stops growing once the reference fixture is held at a stop.
  const bool held = ((stops & kLowerStop) && state_.Spread.Range <= state_.Spread.PreviousRange) ||
                    ((stops & kUpperStop) && state_.Spread.Range >= state_.Spread.PreviousRange);
  state_.Spread.StopHits = held ? state_.Spread.StopHits + 1 : 0;
  if (state_.Spread.StopHits >= 3) state_.Spread.Range = state_.Spread.PreviousRange;
  return msg::Done;
}

MessageCode CProgrammer::FanSpread(kelvo::CFixtureCellSelection& selection, std::uint32_t direction,
                                    std::uint16_t parameter, std::int16_t range, std::uint16_t start) {
  if (start == 65535) return msg::NoSelection;
  const std::vector<std::uint16_t> ids = selection.Order().Ids();
  const auto at = std::find(ids.begin(), ids.end(), start);
  if (at == ids.end()) return msg::NoSelection;
  std::vector<std::uint16_t> walk;
  if (direction == 1)
    walk.assign(at, ids.end());
  else
    walk.assign(std::make_reverse_iterator(at + 1), ids.rend());
  const std::int32_t n = static_cast<std::int32_t>(walk.size());
  const std::uint32_t reference_fixture = state_.Spread.Mode == 1 ? start - 1u : start + 1u;
  const std::uint32_t reference_flag = state_.Spread.Mode == 1 ? 1 : state_.Spread.Mode == 2 ? 2 : state_.Spread.Mode >= 3 ? 3 : 0;
  MessageCode result = msg::NoSelection;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint16_t f = walk[static_cast<std::size_t>(i)];
    // A negative quotient rounds up by one: range -10 over 4 gives 0, -1, -4, -6.
    const std::int32_t q = range * i / n;
    const auto offset = static_cast<std::int16_t>(i == 0 ? 0 : static_cast<std::int32_t>(q + 0.5));
    const std::uint32_t reference = f == reference_fixture ? reference_flag : 0;
    core_.Services.RigCells.ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (!selection.IsCellSelected(c) || core_.Services.RigCells.CellParameterId(c) != parameter) return;
      result = FanCell(c, offset, core_.Services.RigCells.CellIsWide(c), reference);
      MarkLinkedFixtures(c);
    });
  }
  return result;
}

// ---- The stage ----

MessageCode CProgrammer::TakeAllStageFixtures() {
  ParamValueArray& bank = ActiveBank();
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  for (std::uint16_t c = 0; c < bank.Count() && e != nullptr && editor_->Selection; ++c) {
    if (bank[c].HasValue() || !core_.Services.RigCells.StageValue(c).HasValue()) continue;
    // Reading only copies the owner's value; a cell it leaves empty is
    // skipped by the check below. A cell with a value belongs to a fixture of
    // the rig, which the selection takes.
    static_cast<void>(e->ReadStageCellToEditor(c, bank[c], true, false, true));
    if (bank[c].HasValue()) static_cast<void>(editor_->Selection->Select(core_.Services.RigCells.CellFixture(c)));
  }
  core_.GoToMode(screen::kEditor, 0, 1);
  return BuildWheelPagesForSelection();
}

// ---- GRAB and paste ----

bool CProgrammer::CellMatches(std::uint16_t cell, std::uint32_t bank, std::uint16_t id) const {
  if (core_.Services.Rig == nullptr || core_.Services.Rig->Cells() == nullptr || cell >= core_.Services.Rig->CellCount()) return false;
  const kelvo::ParameterRecord* p = core_.Services.Rig->Cells()->Cell(cell).parameter;
  return p != nullptr && (bank == 9999 || p->Bank == bank) && (id == kelvo::kAnyParameter || p->KelvoId == id);
}

void CProgrammer::ForEachGrabbedCell(std::uint32_t bank, std::uint16_t id,
                                      const std::function<void(std::uint16_t)>& f) {
  if (core_.Services.Rig == nullptr || !editor_->Selection) return;
  for (std::uint16_t fixture = 0; fixture < core_.Services.Rig->FixtureCapacity(); ++fixture) {
    const kelvo::FixtureRecord* record = core_.Services.Rig->Fixture(fixture);
    if (record == nullptr || !editor_->Selection->IsSelected(fixture)) continue;
    if (editor_->CopySource == 65535) editor_->CopySource = static_cast<std::uint16_t>(record->StartCell);
    core_.Services.RigCells.ForEachCellOfFixture(fixture, [&](std::uint16_t c) {
      if (CellMatches(c, bank, id)) f(c);
    });
  }
}

void CProgrammer::GrabEditorOutput(std::uint32_t bank, std::uint16_t id) {
  editor_->Alternate.Clear();
  ParamValueArray& active = ActiveBank();
  ForEachGrabbedCell(bank, id, [&](std::uint16_t c) { editor_->Alternate[c] = active[c]; });
  editor_->BankB.Clear();
  // Starting the marked playbacks that wait has no refusal to weigh.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) static_cast<void>(e->GoMarkedPending());
  editor_->BankB.CopyFrom(editor_->Alternate);
  ClosingStep(true);
}

void CProgrammer::GrabStageOutput(std::uint32_t bank, std::uint16_t id) {
  ParamValueArray& active = ActiveBank();
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  if (e == nullptr) return;
  // Reading only copies the stage's value; an unowned cell stays as it was.
  ForEachGrabbedCell(bank, id, [&](std::uint16_t c) { static_cast<void>(e->ReadStageCell(c, active[c], true, false, true)); });
}

// The grab screens hand their values between the banks: into bank B, which
// the editor playback fades to (live), or into bank A (blind). With
// `selected_only` just the selected fixtures' cells go over, else every cell
// the source holds; a cell the source does not hold is left alone.
void CProgrammer::CopySelectedCellsBetweenBanks(bool into_live, bool selected_only) {
  const ParamValueArray& from = into_live ? editor_->BankA : editor_->BankB;
  ParamValueArray& to = into_live ? editor_->BankB : editor_->BankA;
  for (std::uint16_t c = 0; c < from.Count() && c < to.Count(); ++c) {
    if (!from[c].HasValue()) continue;
    if (selected_only && (!editor_->Selection || !editor_->Selection->IsSelected(core_.Services.RigCells.CellFixture(c)))) continue;
    to[c] = from[c];
  }
  if (into_live) ClosingStep(true);
  else RebuildEditorFixtureMarks();
}

void CProgrammer::EditorCopyBlind(std::uint32_t selected_only) { CopySelectedCellsBetweenBanks(false, selected_only != 0); }
void CProgrammer::EditorCopyLive(std::uint32_t selected_only) { CopySelectedCellsBetweenBanks(true, selected_only != 0); }

// Lays `source` from the copy source over the selected fixtures into bank B:
// with one fixture grabbed every fixture takes the same cells, with more each
// takes the cells at its own distance from the first.
void CProgrammer::PasteCells(const ParamValueArray& source, bool keep, bool matching) {
  if (core_.Services.Rig == nullptr || !editor_->Selection || editor_->CopySource == 65535) return;
  std::uint32_t src = editor_->CopySource;
  std::uint32_t previous_end = 65535;
  for (std::uint16_t f = 0; f < core_.Services.Rig->FixtureCapacity(); ++f) {
    const kelvo::FixtureRecord* record = core_.Services.Rig->Fixture(f);
    if (record == nullptr || record->device == nullptr || !editor_->Selection->IsSelected(f)) continue;
    std::uint32_t dst = record->StartCell;
    if (editor_->CopyCount < 2 || previous_end == 65535)
      src = editor_->CopySource;
    else
      src += dst - previous_end;
    const std::uint32_t count = record->device->NofPars();
    for (std::uint32_t k = 0; k < count; ++k, ++dst, ++src) {
      if (dst >= editor_->BankB.Count() || src >= source.Count()) break;
      if (keep && !matching) editor_->BankB[src] = editor_->Alternate[src];
      if (matching && !CellMatches(static_cast<std::uint16_t>(dst), core_.Path.SelectedLibraryBank,
                                   editor_->CurrentParameter))
        continue;
      editor_->BankB[dst] = source[src];
    }
    previous_end = dst;
  }
  ClosingStep(true);
  editor_->Alternate.Clear();
}

void CProgrammer::PasteFromCopySource(bool keep) {
  editor_->BankB.Clear();
  PasteCells(editor_->Alternate, keep, false);
}

void CProgrammer::PasteMatchingFromCopySource(bool keep) {
  // The source is the active bank; while that is bank B it is copied before
  // bank B is cleared, so the paste still finds its values.
  ParamValueArray source(static_cast<std::uint16_t>(ActiveBank().Count()), nullptr);
  source.CopyFrom(ActiveBank());
  editor_->BankB.Clear();
  if (keep) {
    for (std::uint16_t c = 0; c < source.Count() && c < editor_->BankB.Count(); ++c)
      if (source[c].value != 0) editor_->BankB[c] = source[c];
  }
  PasteCells(source, false, true);
}

