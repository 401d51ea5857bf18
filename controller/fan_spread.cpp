// FAN: one parameter spread over the selected fixtures in selection order,
// and the capture of the selected cells' live levels into the programmer.
#include <algorithm>

#include "controller/console_core.h"
#include "show_data/cells.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"

namespace {
constexpr std::uint8_t kUpperStop = 1;
constexpr std::uint8_t kLowerStop = 2;
}  // namespace

// The i-th of n fixtures moves range x i / n, the quotient truncated and a
// negative one rounded half up: range 10 over 4 gives 0, 2, 5, 7 and range
// -10 gives 0, -1, -4, -6.
std::int32_t FanOffset(std::int32_t range, std::uint32_t i, std::uint32_t n) {
  if (i == 0 || n == 0) return 0;
  const std::int32_t q = range * static_cast<std::int32_t>(i) / static_cast<std::int32_t>(n);
  return q < 0 ? q + 1 : q;
}

MessageCode CConsoleCore::FanSpread(kelvo::CFixtureCellSelection& selection, int direction,
                                    std::uint16_t parameter, std::int32_t range,
                                    std::uint16_t start) {
  if (start == 65535 || Rig == nullptr || Rig->Cells() == nullptr) return msg::NoSelection;
  const std::vector<std::uint16_t> order = selection.Order().Ids();
  const auto at = std::find(order.begin(), order.end(), start);
  if (at == order.end()) return msg::NoSelection;
  std::vector<std::uint16_t> chain;
  if (direction == 1)
    chain.assign(at, order.end());
  else
    chain.assign(std::make_reverse_iterator(at + 1), order.rend());
  const std::uint8_t mode = EditorKeys.Fan.Mode;
  const std::uint16_t reference = mode == 1 ? start - 1 : start + 1;
  MessageCode r = msg::NoSelection;
  for (std::uint32_t i = 0; i < chain.size(); ++i) {
    const std::int32_t offset = FanOffset(range, i, static_cast<std::uint32_t>(chain.size()));
    const bool is_reference = chain[i] == reference;
    ForEachCellOfFixture(chain[i], [&](std::uint16_t c) {
      if (!selection.IsCellSelected(c) || CellParameterId(c) != parameter) return;
      r = FanCell(c, offset, CellIsWide(c), is_reference);
      MarkProgrammerWrite(c);
    });
  }
  return r;
}

MessageCode CConsoleCore::FanCell(std::uint16_t cell, std::int32_t offset, bool wide, bool reference) {
  kelvo::ParamValueArray& bank = ActiveBank();
  const kelvo::ParameterRecord* p = Rig->Cells()->Cell(cell).parameter;
  if (p == nullptr || cell >= bank.Count()) return msg::Done;
  const std::int32_t sum = Editor.WheelAccumulator[cell] + offset * (wide ? 64 : 1);
  std::uint16_t value = bank[cell].value;
  p->MoveWithinSteps(Editor.WheelBase[cell], sum, value);
  const std::uint8_t stops = p->MoveWithinSteps(Editor.WheelBase[cell], sum, value);
  bank[cell].value = value;
  bank[cell].library = 0;
  Editor.LastLevels[cell].value = value;
  Editor.LastLevels[cell].library = 0;
  if (reference) {
    // Once the reference fixture sits at a stop the spread stops growing.
    FanState& fan = EditorKeys.Fan;
    const bool held = ((stops & kLowerStop) && fan.Offset <= fan.PreviousOffset) ||
                      ((stops & kUpperStop) && fan.Offset >= fan.PreviousOffset);
    fan.StopHits = held ? fan.StopHits + 1 : 0;
    if (fan.StopHits >= 3) fan.Offset = fan.PreviousOffset;
  }
  return msg::Done;
}

MessageCode CConsoleCore::CaptureSelectedLevels() {
  kelvo::CFixtureCellSelection* s = Editor.Selection.get();
  if (s == nullptr) return msg::Done;
  kelvo::ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    // A held value stays: only the cells the programmer does not hold yet
    // take what the stage shows.
    if (!s->IsCellSelected(c) || bank[c].HasValue()) continue;
    const std::uint16_t live = std::max<std::uint16_t>(StageCellValue(c), 1);
    bank[c].value = live;
    Editor.WheelBase[c] = live;
    Editor.LastLevels[c].value = live;
    MarkProgrammerWrite(c);
  }
  RebuildEditorFixtureMarks();
  return msg::Done;
}
