// The programmer's spread over the selection order (FAN), GRAB and paste,
// lit-fixture selection, and the small look-ups of free Qlists and chase
// step times.
#include <algorithm>
#include <iterator>

#include "controller/console_core.h"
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
// Bits of the MoveWithinSteps result that FanCell reads: the cell was held at its upper or lower
// end.
constexpr std::uint8_t kUpperStop = 1;
constexpr std::uint8_t kLowerStop = 2;
constexpr std::uint16_t kLitLevel = 3;
constexpr std::uint32_t kQlistLimit = 72;
constexpr std::uint32_t kChaseSteps = 48;

// An unset time or delay (0xFFFFFFFF) counts as 0 in LongestStepTime.
std::uint32_t TimeOrZero(std::uint32_t t) { return t == 0xFFFFFFFFu ? 0 : t; }
}  // namespace

// The first set mark decides, checked in the order 1, 0, 2; with none, the selections' own fixture
// set is used.
std::uint8_t CConsoleCore::GetEditorFixtureSet() const {
  if (Editor.SetMarks[1] != 0) return 1;
  if (Editor.SetMarks[0] != 0) return 0;
  if (Editor.SetMarks[2] != 0) return 2;
  return Selections.FixtureSet;
}

// ---- FAN ----

MessageCode CConsoleCore::FanCell(std::uint16_t cell, std::int16_t offset, bool wide,
                                  std::uint32_t reference) {
  ParamValueArray& bank = ActiveBank();
  // A bad cell, a missing rig or a cell without a parameter changes nothing and still reports
  // Done.
  if (Rig == nullptr || cell >= bank.Count() || cell >= Rig->CellCount()) return msg::Done;
  const kelvo::ParameterRecord* p = Rig->Cells()->Cell(cell).parameter;
  if (p == nullptr) return msg::Done;
  // A wide cell moves 64 times as far: offset 3 adds 192, not 3, to the accumulated wheel value.
  const std::int32_t sum = Editor.WheelAccumulator[cell] + (wide ? offset * 64 : offset);
  std::uint16_t value = bank[cell].value;
  p->MoveWithinSteps(Editor.WheelBase[cell], sum, value);
  const std::uint8_t stops = p->MoveWithinSteps(Editor.WheelBase[cell], sum, value);
  bank[cell].value = value;
  bank[cell].library = 0;
  Editor.LastLevels[cell].value = value;
  Editor.LastLevels[cell].library = 0;
  if (reference == 0) return msg::Done;
  // The spread stops growing once the reference fixture is held at a stop.
  const bool held = ((stops & kLowerStop) && Fan.Range <= Fan.PreviousRange) ||
                    ((stops & kUpperStop) && Fan.Range >= Fan.PreviousRange);
  // Only reference cells reach here. Stop hits count in a row: a reference call away from a stop
  // resets them, and the third hit in a row sets the range back to the previous one.
  Fan.StopHits = held ? Fan.StopHits + 1 : 0;
  if (Fan.StopHits >= 3) Fan.Range = Fan.PreviousRange;
  return msg::Done;
}

MessageCode CConsoleCore::FanSpread(kelvo::CFixtureCellSelection& selection, std::uint32_t direction,
                                    std::uint16_t parameter, std::int16_t range, std::uint16_t start) {
  // A start of 65535, or one not in the selection order, yields NoSelection before any cell
  // changes.
  if (start == 65535) return msg::NoSelection;
  const std::vector<std::uint16_t> ids = selection.Order().Ids();
  const auto at = std::find(ids.begin(), ids.end(), start);
  if (at == ids.end()) return msg::NoSelection;
  std::vector<std::uint16_t> walk;
  // Direction 1 walks from start to the end of the order, any other direction from start back to
  // the front; start comes first either way.
  if (direction == 1)
    walk.assign(at, ids.end());
  else
    walk.assign(std::make_reverse_iterator(at + 1), ids.rend());
  const std::int32_t n = static_cast<std::int32_t>(walk.size());
  // The reference is the fixture numbered one below start in mode 1 and one above it otherwise, by
  // fixture number rather than position in the order; its cells pass flag 1, 2 or 3 (0 for modes
  // below 1) to FanCell.
  const std::uint32_t reference_fixture = Fan.Mode == 1 ? start - 1u : start + 1u;
  const std::uint32_t reference_flag = Fan.Mode == 1 ? 1 : Fan.Mode == 2 ? 2 : Fan.Mode >= 3 ? 3 : 0;
  MessageCode result = msg::NoSelection;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint16_t f = walk[static_cast<std::size_t>(i)];
    // A negative quotient rounds up by one: range -10 over 4 gives 0, -1, -4, -6.
    const std::int32_t q = range * i / n;
    // A positive range needs no rounding: 10 over 4 fixtures gives 0, 2, 5, 7, so the last fixture
    // stays short of the full range.
    const auto offset = static_cast<std::int16_t>(i == 0 ? 0 : static_cast<std::int32_t>(q + 0.5));
    const std::uint32_t reference = f == reference_fixture ? reference_flag : 0;
    ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (!selection.IsCellSelected(c) || CellParameterId(c) != parameter) return;
      result = FanCell(c, offset, CellIsWide(c), reference);
      MarkLinkedFixtures(c);
    });
  }
  return result;
}

MessageCode CConsoleCore::SpreadFanByMode(std::uint16_t parameter) {
  kelvo::CFixtureCellSelection* selection = Editor.Selection.get();
  if (selection == nullptr) return msg::NoSelection;
  const auto range = static_cast<std::int16_t>(Fan.Range);
  // Mode 1 fans back from the last fixture in the order, mode 2 forward from the first; modes
  // outside 1 to 4 change nothing.
  switch (Fan.Mode) {
    case 1: return FanSpread(*selection, 0, parameter, range, selection->Order().Last());
    case 2: return FanSpread(*selection, 1, parameter, range, selection->Order().First());
    case 3:
    case 4: {
      // Modes 3 and 4 fan both ways from the middle, and the centre takes offset 0 in both passes:
      // mode 3 grows towards both ends, while mode 4 negates the back half to make one ramp
      // through the centre. Only the back pass's result is returned.
      const std::uint16_t centre = selection->MiddleOfOrder(false);
      FanSpread(*selection, 1, parameter, range, centre);
      const auto back = static_cast<std::int16_t>(Fan.Mode == 4 ? -range : range);
      return FanSpread(*selection, 0, parameter, back, centre);
    }
    default: return msg::Done;
  }
}

// ---- Lit fixtures and the stage ----

void CConsoleCore::SelectLitFixtures() {
  if (!Editor.Selection || Rig == nullptr) return;
  // Fixtures are only added, never dropped; a fixture without an intensity cell (65535) is
  // skipped.
  for (std::uint16_t f = 0; f < Rig->FixtureCapacity(); ++f) {
    const std::uint16_t cell = IntensityCell(f);
    if (cell != 65535 && StageValue(cell).value >= kLitLevel) Editor.Selection->Select(f);
  }
  Editor.Selection->SetChanged(true);
}

MessageCode CConsoleCore::TakeAllStageFixtures() {
  ParamValueArray& bank = ActiveBank();
  kelvo::CEngineEntryPoints* e = EntryPoints();
  // Without an engine or a selection no cell is read, but the mode change and the wheel pages
  // still follow.
  for (std::uint16_t c = 0; c < bank.Count() && e != nullptr && Editor.Selection; ++c) {
    // Cells that already hold a programmer value, or that have no stage value, are skipped; a
    // fixture is selected only if the read gave its cell a value.
    if (bank[c].HasValue() || !StageValue(c).HasValue()) continue;
    e->ReadStageCellToEditor(c, bank[c], true, false, true);
    if (bank[c].HasValue()) Editor.Selection->Select(CellFixture(c));
  }
  GoToMode(46, 0, 1);
  return BuildWheelPagesForSelection();
}

MessageCode CConsoleCore::BuildWheelPagesForSelection() {
  if (!Editor.Selection) return msg::Done;
  const kelvo::CSelectionOrderList& order = Editor.Selection->Order();
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) PlaceOnWheelPages(f);
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

// ---- GRAB and paste ----

bool CConsoleCore::CellMatches(std::uint16_t cell, std::uint32_t bank, std::uint16_t id) const {
  if (Rig == nullptr || Rig->Cells() == nullptr || cell >= Rig->CellCount()) return false;
  const kelvo::ParameterRecord* p = Rig->Cells()->Cell(cell).parameter;
  // Bank 9999 and id 65535 match anything; a cell without a parameter never matches.
  return p != nullptr && (bank == 9999 || p->Bank == bank) && (id == 65535 || p->KelvoId == id);
}

void CConsoleCore::ForEachGrabbedCell(std::uint32_t bank, std::uint16_t id,
                                      const std::function<void(std::uint16_t)>& f) {
  if (Rig == nullptr || !Editor.Selection) return;
  for (std::uint16_t fixture = 0; fixture < Rig->FixtureCapacity(); ++fixture) {
    const kelvo::FixtureRecord* record = Rig->Fixture(fixture);
    // Fixtures are visited by number, so the lowest-numbered selected fixture sets CopySource if
    // none is set yet.
    if (record == nullptr || !Editor.Selection->IsSelected(fixture)) continue;
    if (Editor.CopySource == 65535) Editor.CopySource = static_cast<std::uint16_t>(record->StartCell);
    ForEachCellOfFixture(fixture, [&](std::uint16_t c) {
      if (CellMatches(c, bank, id)) f(c);
    });
  }
}

void CConsoleCore::GrabEditorOutput(std::uint32_t bank, std::uint16_t id) {
  Editor.Alternate.Clear();
  ParamValueArray& active = ActiveBank();
  // Alternate is filled before bank B is cleared, so the grab keeps its values when the active
  // bank is bank B.
  ForEachGrabbedCell(bank, id, [&](std::uint16_t c) { Editor.Alternate[c] = active[c]; });
  Editor.BankB.Clear();
  if (kelvo::CEngineEntryPoints* e = EntryPoints()) e->GoMarkedPending();
  Editor.BankB.CopyFrom(Editor.Alternate);
  ClosingStep(true);
}

void CConsoleCore::GrabStageOutput(std::uint32_t bank, std::uint16_t id) {
  ParamValueArray& active = ActiveBank();
  kelvo::CEngineEntryPoints* e = EntryPoints();
  if (e == nullptr) return;
  // Stage values go straight into the active bank; without an engine nothing happens.
  ForEachGrabbedCell(bank, id, [&](std::uint16_t c) { e->ReadStageCell(c, active[c], true, false, true); });
}

// The grab screens hand their values between the banks: into bank B, which
// the editor playback fades to (live), or into bank A (blind). With
// `selected_only` just the selected fixtures' cells go over, else every cell
// the source holds; a cell the source does not hold is left alone.
void CConsoleCore::CopySelectedCellsBetweenBanks(bool into_live, bool selected_only) {
  const ParamValueArray& from = into_live ? Editor.BankA : Editor.BankB;
  ParamValueArray& to = into_live ? Editor.BankB : Editor.BankA;
  for (std::uint16_t c = 0; c < from.Count() && c < to.Count(); ++c) {
    if (!from[c].HasValue()) continue;
    if (selected_only && (!Editor.Selection || !Editor.Selection->IsSelected(CellFixture(c)))) continue;
    to[c] = from[c];
  }
  if (into_live) ClosingStep(true);
  else RebuildEditorFixtureMarks();
}

void CConsoleCore::EditorCopyBlind(std::uint32_t selected_only) { CopySelectedCellsBetweenBanks(false, selected_only != 0); }
void CConsoleCore::EditorCopyLive(std::uint32_t selected_only) { CopySelectedCellsBetweenBanks(true, selected_only != 0); }

// Lays `source` from the copy source over the selected fixtures into bank B:
// with one fixture grabbed every fixture takes the same cells, with more each
// takes the cells at its own distance from the first.
void CConsoleCore::PasteCells(const ParamValueArray& source, bool keep, bool matching) {
  // Nothing is pasted until a grab has set the copy source.
  if (Rig == nullptr || !Editor.Selection || Editor.CopySource == 65535) return;
  std::uint32_t src = Editor.CopySource;
  std::uint32_t previous_end = 65535;
  for (std::uint16_t f = 0; f < Rig->FixtureCapacity(); ++f) {
    const kelvo::FixtureRecord* record = Rig->Fixture(f);
    if (record == nullptr || record->device == nullptr || !Editor.Selection->IsSelected(f)) continue;
    std::uint32_t dst = record->StartCell;
    // Each later fixture shifts the source by its gap from the previous fixture's end. With
    // CopySource 100 and CopyCount 2, a fixture at cell 10 with 8 parameters reads 100..107 and
    // ends at 18; the next fixture, at cell 30, reads from 108 + 12 = 120. With CopyCount below 2,
    // every fixture reads from CopySource.
    if (Editor.CopyCount < 2 || previous_end == 65535)
      src = Editor.CopySource;
    else
      src += dst - previous_end;
    const std::uint32_t count = record->device->NofPars();
    for (std::uint32_t k = 0; k < count; ++k, ++dst, ++src) {
      if (dst >= Editor.BankB.Count() || src >= source.Count()) break;
      if (keep && !matching) Editor.BankB[src] = Editor.Alternate[src];
      // A matching paste skips cells outside the selected library bank and the current parameter,
      // though both indices still advance.
      if (matching && !CellMatches(static_cast<std::uint16_t>(dst), Path.SelectedLibraryBank,
                                   Editor.CurrentParameter))
        continue;
      Editor.BankB[dst] = source[src];
    }
    previous_end = dst;
  }
  ClosingStep(true);
  // The grab is used up: Alternate is cleared after the paste.
  Editor.Alternate.Clear();
}

void CConsoleCore::PasteFromCopySource(bool keep) {
  Editor.BankB.Clear();
  PasteCells(Editor.Alternate, keep, false);
}

void CConsoleCore::PasteMatchingFromCopySource(bool keep) {
  // The source is the active bank; while that is bank B it is copied before
  // bank B is cleared, so the paste still finds its values.
  ParamValueArray source(static_cast<std::uint16_t>(ActiveBank().Count()), nullptr);
  source.CopyFrom(ActiveBank());
  Editor.BankB.Clear();
  if (keep) {
    // With keep, every nonzero source value goes back into bank B before the paste lays its cells
    // over them.
    for (std::uint16_t c = 0; c < source.Count() && c < Editor.BankB.Count(); ++c)
      if (source[c].value != 0) Editor.BankB[c] = source[c];
  }
  PasteCells(source, false, true);
}

// ---- Qlists and chases ----

std::int32_t CConsoleCore::FindFreeQlistNumber() const {
  if (Directory == nullptr) return -1;
  std::uint32_t candidate = 1;
  // The first number from 1 up without a Qlist wins; the result is -1 if 1 to 71 are all taken or
  // there is no directory.
  while (candidate < kQlistLimit && Directory->FindObject(CObjectDirectory::kQlist, 0, candidate) != kNoHandle)
    ++candidate;
  return candidate >= kQlistLimit ? -1 : static_cast<std::int32_t>(candidate);
}

MessageCode CConsoleCore::EditFirstFreeQlist() {
  const std::int32_t q = FindFreeQlistNumber();
  if (q < 0) return msg::RecordNotFound;
  Path.ObjectTypes[0] = kObjQlist;
  Path.ObjectNumbers[0] = q;
  return msg::Done;
}

// The longest time + delay over the look's six time pairs.
std::uint32_t CConsoleCore::LongestStepTime(ObjectHandle step) {
  CObjectDirectory::Entry entry;
  // Returns 0 if the step's entry or record can't be read; the record is pinned only while its
  // pairs are read.
  if (!Directory->ReadEntry(step, entry)) return 0;
  std::uint8_t* record = Directory->PinRecord(step);
  if (record == nullptr) return 0;
  const kelvo::LprRecord look(record, entry.record_size);
  std::uint32_t longest = 0;
  for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p)
    longest = std::max(longest, TimeOrZero(look.Time(p)) + TimeOrZero(look.Delay(p)));
  Directory->UnpinRecord(record);
  return longest;
}

std::int32_t CConsoleCore::AverageChaseStepTime(std::uint32_t chase) {
  if (Directory == nullptr) return -1;
  const ObjectHandle h = Directory->FindObject(CObjectDirectory::kChase, 0, chase);
  if (h == kNoHandle) return -1;
  const kelvo::ChaseStepSet steps = ChaseStepsOf(chase);
  std::uint64_t total = 0;
  std::uint32_t counted = 0;
  // A step counts only if it is in the chase's step set and is found as an object.
  for (std::uint8_t s = 1; s <= kChaseSteps; ++s) {
    if (!steps.HasStep(s)) continue;
    const ObjectHandle step = Directory->FindObject(CObjectDirectory::kChaseStep, 0, PagedNumber(chase, s));
    if (step == kNoHandle) continue;
    total += LongestStepTime(step);
    ++counted;
  }
  // A chase without stored steps averages to 0, so a rate teach gets no time.
  return counted == 0 ? 0 : static_cast<std::int32_t>(total / counted);
}
