// What the wheels, HIGHLIGHT, LOWLIGHT, Rem. Dim and the dimmer test do to
// the programmer.
#include <algorithm>

#include "controller/console_core.h"
#include "engine/dmx_output_stage.h"
#include "show_data/cells.h"
#include "show_data/fixture_selection.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"

using kelvo::ParamValueArray;

namespace {
// Drives programmer levels from the wheels, the highlight and lowlight homes, the dimmer test and
// remainder dim. Stage levels are read back from the output frame and clamped to the cell's step
// range, so a wheel move on an empty cell starts from what is on stage. WheelMove walks the
// selection's fixtures cell by cell through ForEachCellOfFixture and WheelMoveCell. WheelMoveCell
// moves each cell from a per-cell base plus accumulator kept in the editor state. The
// remainder-dim finishers read RemDimSnapshot and RemDimEdits to decide which intensity cells
// keep, restore or release their values.
constexpr std::uint32_t kIntensityType = 3;
// Stop bits as answered by MoveWithinSteps. WheelMove ANDs them over the cells it moves, so a bit
// survives only when every moved cell hit that stop.
constexpr std::uint8_t kUpperStop = 1;
constexpr std::uint8_t kLowerStop = 2;
// Cleared from Dispatch.StateFlags, together with the typed number, when a dimmer test level is
// set.
constexpr std::uint32_t kDecimalPointBit = 0x200;
}  // namespace

// Calls f for each cell of the fixture, starting at its StartCell and stopping at the first cell
// owned by another fixture, so a fixture's cells must lie together. Nothing happens for a free or
// missing fixture, or when the rig has no cells.
void CConsoleCore::ForEachCellOfFixture(std::uint16_t fixture,
                                        const std::function<void(std::uint16_t cell)>& f) const {
  if (Rig == nullptr || Rig->Cells() == nullptr) return;
  const kelvo::FixtureRecord* record = Rig->Fixture(fixture);
  if (record == nullptr || record->IsFree()) return;
  for (std::uint32_t c = record->StartCell; c < Rig->CellCount() && CellFixture(c) == fixture; ++c)
    f(static_cast<std::uint16_t>(c));
}

// The cell's level on stage from its first address pair, mirrored for an
// inverted parameter.
std::uint16_t CConsoleCore::StageCellLevel(std::uint16_t cell) const {
  // Returns 0 when there is no output stage, rig or cell table, when the cell is out of range or
  // has no address pair, or when its coarse address lies outside the frame.
  if (OutputStage == nullptr || Rig == nullptr || Rig->Cells() == nullptr || cell >= Rig->CellCount())
    return 0;
  const kelvo::CellRecord& record = Rig->Cells()->Cell(cell);
  if (record.pairs.empty()) return 0;
  const kelvo::AddressPair& pair = record.pairs[0];
  const kelvo::DmxFrame& out = OutputStage->Output();
  if (pair.coarse >= kelvo::kDmxAddressCount) return 0;
  std::uint32_t v = out[pair.coarse];
  // A valid fine address makes a 16-bit level with the coarse byte high: coarse 0x12 and fine 0x34
  // give 0x1234. An out-of-range fine address leaves the 8-bit level.
  if (pair.fine < kelvo::kDmxAddressCount) v = v << 8 | out[pair.fine];
  const kelvo::ParameterRecord* p = record.parameter;
  if (p != nullptr && p->Has(kelvo::ParameterRecord::kInvert) && p->Steps.Count() != 0) {
    const std::uint32_t hi = p->Steps[p->Steps.Count() - 1].MaxValue, lo = p->Steps[0].MinValue;
    // Inversion mirrors the level within the step range: with steps 0 to 255, a raw 55 reads as
    // 200.
    v = (hi + lo - v) & 0xFFFF;
  }
  return static_cast<std::uint16_t>(v);
}

// The stage level kept within the cell's step range: where a wheel starts.
std::uint16_t CConsoleCore::StageCellValue(std::uint16_t cell) const {
  return ClampToStepRange(cell, StageCellLevel(cell));
}

std::uint16_t CConsoleCore::GetFixtureStageIntensity(std::uint16_t fixture) const {
  const std::uint16_t cell = IntensityCell(fixture);
  // 65535 from IntensityCell means the fixture has no intensity cell, which reads as 0.
  return cell == 65535 ? 0 : StageCellLevel(cell);
}

// ---- Wheels ----

// The wheel move on one cell; answers the stop bits the move hit.
std::uint8_t CConsoleCore::WheelMoveCell(std::uint16_t cell, std::int32_t delta, bool fine,
                                         bool& accumulate) {
  ParamValueArray& bank = ActiveBank();
  kelvo::CellValue& entry = bank[cell];
  std::uint16_t& base = Editor.WheelBase[cell];
  // WheelBase is the value the accumulator is measured from. It is only taken while unset, so a
  // run of moves keeps its origin.
  if (entry.value != 0) {
    if (base == 0) base = entry.value;
  } else {
    // An empty cell starts from what the stage shows, not from 0.
    const std::uint16_t start = std::max<std::uint16_t>(StageCellValue(cell), 1);
    base = start;
    entry.value = start;
  }
  // A zero delta only seeds the cell and answers both stops, which leaves the AND in WheelMove
  // unchanged.
  if (delta == 0) return kUpperStop | kLowerStop;
  // Coarse moves on a 16-bit cell are scaled by 64, so a delta of 3 moves 192; fine moves step by
  // one.
  if (CellIsWide(cell) && !fine) delta *= 64;
  std::int32_t& acc = Editor.WheelAccumulator[cell];
  const kelvo::ParameterRecord* p = Rig->Cells()->Cell(cell).parameter;
  std::uint16_t value = entry.value;
  // The new value comes from the base plus the whole accumulated delta, not from the current
  // value. A cell without a parameter record stays put and reports no stop.
  const std::uint8_t stops = p != nullptr ? p->MoveWithinSteps(base, acc + delta, value) : 0;
  // The delta joins the accumulator only while accumulate is true. The flag is then cleared when
  // this move pushed into a stop, so turning further past a stop builds up no travel that would
  // have to be wound back.
  if (accumulate) acc += delta;
  accumulate = !((stops & kLowerStop) && delta < 0) && !((stops & kUpperStop) && delta > 0);
  entry.value = value;
  // A wheel value is a plain level, so the library reference is dropped; LastLevels keeps the
  // value for Last Level.
  entry.library = 0;
  Editor.LastLevels[cell].value = value;
  return stops;
}

MessageCode CConsoleCore::WheelMove(std::int16_t delta, bool select, bool fine, bool dimmed) {
  ++Editor.WheelEvents;
  const std::uint16_t id = Editor.WheelParameter;
  // With no wheel parameter, selection or cell table, the move is accepted and ignored.
  if (id == 65535 || !Editor.Selection || Rig == nullptr || Rig->Cells() == nullptr) return msg::Done;
  Editor.CurrentParameter = id;
  const bool stepping = Editor.Highlight || Editor.Lowlight || Editor.RemDim;
  const std::uint8_t limit = id < ProgrammerState::kParameterIds ? Editor.LimitBytes[id] : 0;
  // Turning again into a stop that every cell hit last time (the LimitBytes bits) selects all
  // cells of the parameter. This does not happen while highlight, lowlight or rem. dim is
  // stepping.
  if (!stepping && select && ((delta > 0 && (limit & kUpperStop)) || (delta < 0 && (limit & kLowerStop))))
    Editor.Selection->SelectParameterCells(id);
  std::vector<std::uint16_t> fixtures = Editor.Selection->Order().Ids();
  // A dimmed move acts on one fixture: the stepped fixture, else the first in selection order,
  // else 65535 when the selection is empty.
  if (dimmed) {
    const std::uint16_t f = Editor.SteppedFixture != 65535 ? Editor.SteppedFixture
                            : fixtures.empty()                 ? 65535
                                                               : fixtures.front();
    fixtures.assign(1, f);
  }
  // Starts with both stops set so that the AND across cells keeps only the stops common to all of
  // them.
  std::uint8_t running = kUpperStop | kLowerStop;
  bool first_fixture = true, intensity_seen = false;
  bool dimmed_accumulate = true;
  for (const std::uint16_t f : fixtures) {
    ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (CellParameterId(c) != id) return;
      if (select) Editor.Selection->SelectCell(c);
      NoteEditorFixture(f);
      // Only the first selected fixture decides whether the accumulators
      // go on growing; the stepped fixture decides cell by cell.
      bool scratch = Editor.Accumulate;
      bool& accumulate = dimmed ? dimmed_accumulate : first_fixture ? Editor.Accumulate : scratch;
      running &= WheelMoveCell(c, delta, fine, accumulate);
      const std::uint16_t value = ActiveBank()[c].value;
      // While rem. dim is on, a dimmed move records the level in RemDimEdits, which
      // FinishRemainderDim then keeps instead of releasing the cell.
      if (dimmed && Editor.RemDim) Editor.RemDimEdits[c].value = value;
      if (!intensity_seen && id == kelvo::kCodeDimmer && delta != 0) {
        intensity_seen = true;
        // LastIntensity is kept as a 16-bit level: a narrow value of 128 is stored as 32768.
        Editor.LastIntensity = CellIsWide(c) ? value : static_cast<std::uint16_t>(value << 8);
      }
      MarkProgrammerWrite(c);
    });
    first_fixture = false;
  }
  // LimitBytes is only replaced by a real move, so a zero delta keeps the stops seen before.
  if (delta != 0 && id < ProgrammerState::kParameterIds) Editor.LimitBytes[id] = running;
  return msg::Done;
}

MessageCode CConsoleCore::ApplyWheelDelta(std::int16_t delta, bool select, bool fine) {
  return WheelMove(delta, select, fine, false);
}

MessageCode CConsoleCore::ApplyWheelDeltaWhileDimmed(std::int16_t delta, bool select, bool fine) {
  return WheelMove(delta, select, fine, true);
}

// ---- Highlight and lowlight ----

MessageCode CConsoleCore::HomeForHighlight() {
  // Mask 14 takes parameter types 1 to 3; the home goes to the selected fixtures in the
  // blind-aware bank.
  return HomeParameters(14, true, false, true, false, nullptr);
}

MessageCode CConsoleCore::HomeFixtureForHighlight(std::uint16_t fixture) {
  return HomeFixtureParameters(14, true, false, true, fixture, nullptr);
}

MessageCode CConsoleCore::HomeFixtureIntensity(std::uint16_t fixture) {
  // Mask 8 is the intensity type alone; 65535 homes the intensities of every selected fixture
  // instead of one.
  if (fixture == 65535) return HomeParameters(8, true, false, true, false, nullptr);
  return HomeFixtureParameters(8, true, false, true, fixture, nullptr);
}

MessageCode CConsoleCore::HighlightFixture(std::uint16_t fixture) {
  return SetHighlightIntensities(8, true, false, true, fixture, nullptr);
}

MessageCode CConsoleCore::SetHighlightIntensities(std::uint32_t type_mask, bool selected_only,
                                                  bool tracked_only, bool blind_aware,
                                                  std::uint16_t fixture, ParamValueArray* target) {
  if (!Editor.Selection || Rig == nullptr) return msg::Done;
  ParamValueArray& t = target != nullptr ? *target : blind_aware ? BlindAwareBank() : ActiveBank();
  kelvo::CFixtureCellSelection& s = *Editor.Selection;
  // The selection only filters fixtures when it is not empty; with nothing selected, every fixture
  // is visited.
  const bool only_selected = selected_only && s.Count() != 0;
  for (std::uint16_t f = 0; f < Rig->FixtureCount(); ++f) {
    const bool lit = GetFixtureStageIntensity(f) != 0;
    // A lit fixture outside the selection is still visited so that it can be set to 1 below.
    if (only_selected && !s.IsSelected(f) && !lit) continue;
    ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (CellParameterType(c) != kIntensityType || !ParameterPasses(c, type_mask, tracked_only, false))
        return;
      // With an empty selection, the first fixture with a passing intensity cell becomes selected
      // and gets the full highlight. only_selected stays false for the rest of the loop, and later
      // unselected fixtures get 1 only if they are lit.
      if (s.Count() == 0) s.Select(f);
      std::uint16_t v = 0;
      if (s.IsSelected(f) && (fixture == 65535 || fixture == f)) {
        v = Editor.RemDimSnapshot[c].value;
        // The level comes from RemDimSnapshot; a value below 2 is raised to half range, 128 narrow
        // or 32768 wide.
        if (v < 2) v = CellIsWide(c) ? 32768 : 128;
      } else if (s.IsSelected(f) || lit) {
        v = 1;
      } else {
        return;
      }
      ProgrammerWrite(t, c, v);
    });
  }
  return FinishHome(blind_aware, target == nullptr);
}

// ---- Dimmer test and Rem. Dim ----

MessageCode CConsoleCore::SetDimmerTestLevel(std::uint16_t level,
                                             kelvo::CFixtureCellSelection* selection) {
  // With no selection given, the editor's selection is used and the wheel bases follow the new
  // level; a given selection only has values written.
  kelvo::CFixtureCellSelection* s = selection != nullptr ? selection : Editor.Selection.get();
  if (s == nullptr) return msg::Done;
  ParamValueArray& bank = ActiveBank();
  s->ClearCells();
  // Any cells picked before are dropped, and the dimmer parameter's cells are selected instead.
  s->SelectParameterCells(kelvo::kCodeDimmer);
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (!s->IsCellSelected(c)) continue;
    // level is 16-bit. A narrow cell takes the high byte, at least 1: 0x8000 gives 128 and 0x00FF
    // gives 1.
    const std::uint32_t v = CellIsWide(c) ? level : std::max(level >> 8, 1);
    bank[c].Clear();
    bank[c].value = ClampToStepRange(c, v);
    if (selection == nullptr) Editor.WheelBase[c] = bank[c].value;
    // The typed number and decimal point are cleared inside the loop, so only when at least one
    // dimmer cell was selected.
    Entry.TypedNumber = 65535;
    Entry.TypedDigits = 0;
    Dispatch.StateFlags &= ~kDecimalPointBit;
  }
  return msg::Done;
}

// Empties the cell and marks it released. The 0x08 pending flag is the same one
// MarkProgrammerWrite raises.
void CConsoleCore::ReleaseCell(ParamValueArray& target, std::uint16_t cell) {
  ClearProgrammerEntry(target, cell);
  Editor.ReleasedCells.Set(cell);
  Dispatch.PendingStateFlags |= 0x08;
}

// Only a finish into the programmer (no target) clears the wheel parameter and fixture states and
// runs ClosingStep.
void CConsoleCore::FinishRemainderDimTail(bool with_target) {
  if (with_target) return;
  Editor.WheelParameter = 65535;
  ClearFixtureStates();
  ClosingStep(true);
}

MessageCode CConsoleCore::FinishRemainderDim(ParamValueArray* target) {
  ParamValueArray& t = target != nullptr ? *target : BlindAwareBank();
  for (std::uint16_t c = 0; c < t.Count(); ++c) {
    if (CellParameterType(c) != kIntensityType) continue;
    // Intensity cells edited during rem. dim keep their edits, which are copied into BankB.
    if (Editor.RemDimEdits[c].HasValue()) {
      Editor.BankB[c].value = Editor.RemDimEdits[c].value;
      continue;
    }
    // Every other intensity cell is released from the target. BankB gets the snapshot level back
    // unless SetAside holds a value for the cell.
    ReleaseCell(t, c);
    if (!Editor.SetAside[c].HasValue()) Editor.BankB[c].value = Editor.RemDimSnapshot[c].value;
  }
  FinishRemainderDimTail(target != nullptr);
  return msg::Done;
}

MessageCode CConsoleCore::ClearRemainderDimLevels(ParamValueArray* target) {
  ParamValueArray& t = target != nullptr ? *target : BlindAwareBank();
  kelvo::CFixtureCellSelection* s = Editor.Selection.get();
  // When cells are selected, only those cells are touched.
  const bool cells_only = s != nullptr && s->HasSelectedCells();
  for (std::uint16_t f = 0; Rig != nullptr && f < Rig->FixtureCount(); ++f) {
    const std::uint16_t intensity = IntensityCell(f);
    // Only fixtures whose intensity cell holds a value in the target take part.
    if (intensity == 65535 || !t[intensity].HasValue()) continue;
    ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (cells_only && !s->IsCellSelected(c)) return;
      // A cell is emptied only when it had no level in the snapshot, but every visited cell is
      // marked released.
      if (Editor.RemDimSnapshot[c].value == 0) ClearProgrammerEntry(t, c);
      Editor.ReleasedCells.Set(c);
      Dispatch.PendingStateFlags |= 0x08;
    });
  }
  FinishRemainderDimTail(target != nullptr);
  return msg::Done;
}
