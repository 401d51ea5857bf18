// What the wheels, HIGHLIGHT, LOWLIGHT, Rem. Dim and the dimmer test do to
// the programmer.
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"

#include <algorithm>

#include "engine/dmx_output_stage.h"
#include "show_data/cells.h"
#include "show_data/fixture_selection.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"

using kelvo::ParamValueArray;

namespace {
// Cells whose parameter type equals this are the ones the highlight code and Rem. Dim finish and
// clear treat as intensities.
constexpr std::uint32_t kIntensityType = 3;
// Stop bits as answered by MoveWithinSteps and kept per parameter in LimitBytes; a value may carry
// both.
constexpr std::uint8_t kUpperStop = 1;
constexpr std::uint8_t kLowerStop = 2;
}  // namespace

// ---- Wheels ----

// The wheel move on one cell; answers the stop bits the move hit.
std::uint8_t CProgrammer::WheelMoveCell(std::uint16_t cell, std::int32_t delta, bool fine,
                                         bool& accumulate) {
  // The move writes into the active bank directly, so the caller does the write bookkeeping
  // (MarkProgrammerWrite) afterwards.
  ParamValueArray& bank = ActiveBank();
  kelvo::CellValue& entry = bank[cell];
  std::uint16_t& base = editor_->WheelBase[cell];
  // A base of 0 means no base has been taken yet, so a programmed cell keeps the base it had when
  // the move began; for example, entry 120 with base 0 gets base 120.
  if (entry.value != 0) {
    if (base == 0) base = entry.value;
  } else {
    // An empty cell starts from what the stage shows, not from 0.
    const std::uint16_t start = std::max<std::uint16_t>(core_.Services.RigCells.StageCellValue(cell), 1);
    // Clamped to at least 1 so the seeded value is never 0, which the branch above reads as an
    // empty cell.
    base = start;
    entry.value = start;
  }
  // A zero move only seeds the cell and reports both stops; WheelMove then leaves LimitBytes alone
  // for it.
  if (delta == 0) return kUpperStop | kLowerStop;
  // Coarse moves on wide cells are scaled up, so a delta of 3 moves 192 steps; fine moves keep the
  // raw delta.
  if (core_.Services.RigCells.CellIsWide(cell) && !fine) delta *= 64;
  std::int32_t& acc = editor_->WheelAccumulator[cell];
  const kelvo::ParameterRecord* p = core_.Services.Rig->Cells()->Cell(cell).parameter;
  std::uint16_t value = entry.value;
  // The new value is worked out from the base plus the total move so far, not from the current
  // value. Without a parameter record there are no stops and the value stays as it is.
  const std::uint8_t stops = p != nullptr ? p->MoveWithinSteps(base, acc + delta, value) : 0;
  // The caller's flag decides growth for this move; the flag is then set for the next one. It
  // turns false only while the move presses against the stop in its own direction (lower with
  // delta < 0, upper with delta > 0), so the accumulator does not run past a stop and turning back
  // moves at once.
  if (accumulate) acc += delta;
  accumulate = !((stops & kLowerStop) && delta < 0) && !((stops & kUpperStop) && delta > 0);
  entry.value = value;
  // A library of 0 makes the cell hold its own value instead of a library reference (HomeValue
  // reads a nonzero library as one).
  entry.library = 0;
  // Kept for RestoreLastIntensity, which writes LastLevels back.
  editor_->LastLevels[cell].value = value;
  return stops;
}

MessageCode CProgrammer::WheelMove(std::int16_t delta, bool select, bool fine, bool dimmed) {
  // Counted before the checks below, so dropped moves count too.
  ++editor_->WheelEvents;
  const std::uint16_t id = editor_->WheelParameter;
  if (id == kelvo::kNoParameter || !editor_->Selection || core_.Services.Rig == nullptr ||
      core_.Services.Rig->Cells() == nullptr)
    return msg::Done;
  editor_->CurrentParameter = id;
  const bool stepping = editor_->Highlight || editor_->Lowlight || editor_->RemDim;
  const std::uint8_t limit = id < ProgrammerState::kParameterIds ? editor_->LimitBytes[id] : 0;
  // A move that keeps pushing against the stop the last move of this parameter reached calls
  // SelectParameterCells for the parameter; highlight, lowlight and Rem. Dim skip this. Ids
  // without a LimitBytes slot count as having no stop.
  if (!stepping && select && ((delta > 0 && (limit & kUpperStop)) || (delta < 0 && (limit & kLowerStop))))
    editor_->Selection->SelectParameterCells(id);
  std::vector<std::uint16_t> fixtures = editor_->Selection->Order().Ids();
  // While dimmed only one fixture moves: the stepped fixture when set, else the first of the
  // selection order, else 65535.
  if (dimmed) {
    const std::uint16_t f = editor_->SteppedFixture != 65535 ? editor_->SteppedFixture
                            : fixtures.empty()                 ? 65535
                                                               : fixtures.front();
    fixtures.assign(1, f);
  }
  // Each cell's stops are ANDed in, so a bit is left only when every moved cell hit that stop; one
  // cell at the upper stop (1) and one at none (0) give 0.
  std::uint8_t running = kUpperStop | kLowerStop;
  bool first_fixture = true, intensity_seen = false;
  bool dimmed_accumulate = true;
  for (const std::uint16_t f : fixtures) {
    core_.Services.RigCells.ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (core_.Services.RigCells.CellParameterId(c) != id) return;
      if (select) static_cast<void>(editor_->Selection->SelectCell(c));  // a cell of the rig
      NoteEditorFixture(f);
      // Only the first selected fixture decides whether the accumulators
      // go on growing; the stepped fixture decides cell by cell.
      bool scratch = editor_->Accumulate;
      // The scratch flag is recopied from editor_->Accumulate for each cell, so what a later
      // fixture answers is thrown away.
      bool& accumulate = dimmed ? dimmed_accumulate : first_fixture ? editor_->Accumulate : scratch;
      running &= WheelMoveCell(c, delta, fine, accumulate);
      const std::uint16_t value = ActiveBank()[c].value;
      // Only the stepped fixture's Rem. Dim edits are recorded; FinishRemainderDim keeps those
      // cells' values instead of releasing them.
      if (dimmed && editor_->RemDim) editor_->RemDimEdits[c].value = value;
      if (!intensity_seen && id == kelvo::kCodeDimmer && delta != 0) {
        intensity_seen = true;
        // LastIntensity is on the 16-bit scale: a narrow cell at 200 gives 51200. It comes only
        // from the first dimmer cell of a real move.
        editor_->LastIntensity = core_.Services.RigCells.CellIsWide(c) ? value : static_cast<std::uint16_t>(value << 8);
      }
      MarkProgrammerWrite(c);
    });
    first_fixture = false;
  }
  // Skipped for a zero delta, whose cells report both stops and would mark the parameter as
  // stopped both ways.
  if (delta != 0 && id < ProgrammerState::kParameterIds) editor_->LimitBytes[id] = running;
  return msg::Done;
}

// The plain wheel move across the whole selection; the dimmed form below moves only one fixture.
MessageCode CProgrammer::ApplyWheelDelta(std::int16_t delta, bool select, bool fine) {
  return WheelMove(delta, select, fine, false);
}

MessageCode CProgrammer::ApplyWheelDeltaWhileDimmed(std::int16_t delta, bool select, bool fine) {
  return WheelMove(delta, select, fine, true);
}

// ---- Highlight and lowlight ----

void CProgrammer::HomeForHighlight() { HomeParameters(14, true, false, true, false, nullptr); }

// Type mask 14 passes parameter types 1 to 3 (bits 1, 2 and 3); 8 below passes type 3 alone.
void CProgrammer::HomeFixtureForHighlight(std::uint16_t fixture) {
  HomeFixtureParameters(14, true, false, true, fixture, nullptr);
}

// 65535 stands for no fixture: every fixture is homed instead of one.
void CProgrammer::HomeFixtureIntensity(std::uint16_t fixture) {
  if (fixture == 65535)
    HomeParameters(8, true, false, true, false, nullptr);
  else
    HomeFixtureParameters(8, true, false, true, fixture, nullptr);
}

MessageCode CProgrammer::HighlightFixture(std::uint16_t fixture) {
  return SetHighlightIntensities(8, true, false, true, fixture, nullptr);
}

MessageCode CProgrammer::SetHighlightIntensities(std::uint32_t type_mask, bool selected_only,
                                                  bool tracked_only, bool blind_aware,
                                                  std::uint16_t fixture, ParamValueArray* target) {
  if (!editor_->Selection || core_.Services.Rig == nullptr) return msg::Done;
  // An explicit target wins, then the blind-aware bank, else the active bank.
  ParamValueArray& t = target != nullptr ? *target : blind_aware ? BlindAwareBank() : ActiveBank();
  kelvo::CFixtureCellSelection& s = *editor_->Selection;
  // With nothing selected, selected_only restricts nothing.
  const bool only_selected = selected_only && s.Count() != 0;
  for (std::uint16_t f = 0; f < core_.Services.Rig->FixtureCount(); ++f) {
    const bool lit = core_.Services.RigCells.GetFixtureStageIntensity(f) != 0;
    if (only_selected && !s.IsSelected(f) && !lit) continue;
    core_.Services.RigCells.ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (core_.Services.RigCells.CellParameterType(c) != kIntensityType || !ParameterPasses(c, type_mask, tracked_only, false))
        return;
      // With an empty selection, the first fixture with a passing intensity cell gets selected.
      // After that, unselected fixtures only get the low value when lit.
      if (s.Count() == 0) static_cast<void>(s.Select(f));  // f is one of the rig's fixtures
      std::uint16_t v = 0;
      if (s.IsSelected(f) && (fixture == 65535 || fixture == f)) {
        v = editor_->RemDimSnapshot[c].value;
        // The highlight level comes from the Rem. Dim snapshot; below 2 it falls back to half
        // level (32768 wide, 128 narrow).
        if (v < 2) v = core_.Services.RigCells.CellIsWide(c) ? 32768 : 128;
      } else if (s.IsSelected(f) || lit) {
        // Lit fixtures, and selected ones other than the given fixture, go to 1, the lowest
        // nonzero value, so they stay in the programmer.
        v = 1;
      } else {
        return;
      }
      ProgrammerWrite(t, c, v);
    });
  }
  // Refreshes the editor playback only when writing into the programmer's own bank.
  FinishHome(blind_aware, target == nullptr);
  return msg::Done;
}

// ---- Dimmer test and Rem. Dim ----

void CProgrammer::SetDimmerTestLevel(std::uint16_t level, kelvo::CFixtureCellSelection* selection) {
  kelvo::CFixtureCellSelection* s = selection != nullptr ? selection : editor_->Selection.get();
  if (s == nullptr) return;
  ParamValueArray& bank = ActiveBank();
  // The cell selection is replaced by the dimmer cells of the chosen fixtures.
  s->ClearCells();
  s->SelectParameterCells(kelvo::kCodeDimmer);
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (!s->IsCellSelected(c)) continue;
    // The level is on the 16-bit scale; a narrow cell takes its high byte but at least 1, so
    // 0x8000 gives 128 and 0x00FF gives 1.
    const std::uint32_t v = core_.Services.RigCells.CellIsWide(c) ? level : std::max(level >> 8, 1);
    bank[c].Clear();
    bank[c].value = core_.Services.RigCells.ClampToStepRange(c, v);
    // Only the editor's own selection moves the wheel base, so the next wheel move starts from the
    // test level.
    if (selection == nullptr) editor_->WheelBase[c] = bank[c].value;
    // The keypad entry is cleared only when at least one dimmer cell was set; with none selected
    // it is kept.
    core_.Entry.TypedNumber = keypad::kNoNumber;
    core_.Entry.TypedDigits = 0;
    core_.Dispatch.StateFlags &= ~state_flag::kPointTyped;
  }
}

void CProgrammer::ReleaseCell(ParamValueArray& target, std::uint16_t cell) {
  ClearProgrammerEntry(target, cell);
  editor_->ReleasedCells.Set(cell);
  // Raised as a pending flag like every programmer write, not as an immediate state flag.
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
}

void CProgrammer::FinishRemainderDimTail(bool with_target) {
  // With an explicit target the caller does the closing itself; the editor's wheel state and
  // playback are left as they were.
  if (with_target) return;
  editor_->WheelParameter = kelvo::kNoParameter;
  ClearFixtureStates();
  ClosingStep(true);
}

MessageCode CProgrammer::FinishRemainderDim(ParamValueArray* target) {
  ParamValueArray& t = target != nullptr ? *target : BlindAwareBank();
  for (std::uint16_t c = 0; c < t.Count(); ++c) {
    if (core_.Services.RigCells.CellParameterType(c) != kIntensityType) continue;
    // Intensities edited under Rem. Dim keep their edit, copied into bank B, and are not released.
    if (editor_->RemDimEdits[c].HasValue()) {
      editor_->BankB[c].value = editor_->RemDimEdits[c].value;
      continue;
    }
    // Released before bank B is written, so when the target is bank B itself (blind off) the
    // snapshot value is what remains, unless SetAside holds a value for the cell.
    ReleaseCell(t, c);
    if (!editor_->SetAside[c].HasValue()) editor_->BankB[c].value = editor_->RemDimSnapshot[c].value;
  }
  FinishRemainderDimTail(target != nullptr);
  return msg::Done;
}

MessageCode CProgrammer::ClearRemainderDimLevels(ParamValueArray* target) {
  ParamValueArray& t = target != nullptr ? *target : BlindAwareBank();
  kelvo::CFixtureCellSelection* s = editor_->Selection.get();
  const bool cells_only = s != nullptr && s->HasSelectedCells();
  // Only fixtures whose intensity cell holds a value in the target are visited. Every visited cell
  // is marked released, but only cells whose snapshot value is 0 lose their entry.
  for (std::uint16_t f = 0; core_.Services.Rig != nullptr && f < core_.Services.Rig->FixtureCount(); ++f) {
    const std::uint16_t intensity = core_.Services.RigCells.IntensityCell(f);
    if (intensity == 65535 || !t[intensity].HasValue()) continue;
    core_.Services.RigCells.ForEachCellOfFixture(f, [&](std::uint16_t c) {
      if (cells_only && !s->IsCellSelected(c)) return;
      if (editor_->RemDimSnapshot[c].value == 0) ClearProgrammerEntry(t, c);
      editor_->ReleasedCells.Set(c);
      core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
    });
  }
  FinishRemainderDimTail(target != nullptr);
  return msg::Done;
}
