// GRAB: the selected fixtures' values taken from the programmer (the rest
// of the programmer is let go) or from the stage.
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "show_data/fixture_selection.h"

namespace {
// Takes values for the selected fixtures' cells, filtered by parameter type and id, either from
// the programmer or from the stage. GrabMatches is the common filter, with kAnyBank and
// kAnyParameter switching off the type and id tests. The editor grab keeps only the matching
// programmer cells and drops the rest. The stage grab overwrites matching cells with stage values
// and leaves the others alone.
constexpr std::uint32_t kAnyBank = 9999;
constexpr std::uint16_t kAnyParameter = 65535;
}  // namespace

bool CConsoleCore::GrabMatches(std::uint16_t cell, std::uint32_t bank, std::uint16_t parameter) const {
  if (!Editor.Selection || !Editor.Selection->IsSelected(CellFixture(cell))) return false;
  if (bank != kAnyBank && CellParameterType(cell) != bank) return false;
  return parameter == kAnyParameter || CellParameterId(cell) == parameter;
}

MessageCode CConsoleCore::GrabEditorOutput(std::uint32_t bank, std::uint16_t parameter) {
  kelvo::ParamValueArray& active = ActiveBank();
  // Matches are collected in Alternate first because BankB is cleared below and may itself be the
  // active bank, so copying straight across would lose them.
  Editor.Alternate.Clear();
  for (std::uint16_t c = 0; c < active.Count() && c < Editor.Alternate.Count(); ++c) {
    if (GrabMatches(c, bank, parameter)) Editor.Alternate[c] = active[c];
  }
  Editor.BankB.Clear();
  if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->GoMarkedPending();
  Editor.BankB.CopyFrom(Editor.Alternate);
  ClosingStep(true);
  return msg::Done;
}

MessageCode CConsoleCore::GrabStageOutput(std::uint32_t bank, std::uint16_t parameter) {
  kelvo::ParamValueArray& active = ActiveBank();
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  for (std::uint16_t c = 0; c < active.Count(); ++c) {
    if (!GrabMatches(c, bank, parameter)) continue;
    if (ep != nullptr) {
      ep->ReadStageCell(c, active[c], true, false, true);
    } else {
      active[c].Clear();
      active[c].value = StageCellValue(c);
    }
    // Only a cell that ends up holding a value is marked as written.
    if (active[c].HasValue()) MarkProgrammerWrite(c);
  }
  RebuildEditorFixtureMarks();
  return msg::Done;
}
