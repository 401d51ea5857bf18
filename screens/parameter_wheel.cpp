// The encoder wheels and the trackball on the selected fixtures' parameters,
// and the FAN screen's wheel that spreads one parameter over the selection.
#include <algorithm>

#include "controller/console_core.h"
#include "screens/mode_table.h"
#include "show_data/parameter_codes.h"

namespace {
constexpr std::uint32_t kTypedFixturePending = 0x008;
constexpr std::uint32_t kEditorChanged = 0x08;
constexpr std::uint8_t kXLocked = 0x1, kYLocked = 0x2;
constexpr std::uint32_t kTrackballY = 3, kTrackballX = 4;
constexpr std::uint16_t kXCode = 1, kYCode = 3;
}  // namespace

bool CConsoleCore::IsParameterWheel(std::uint32_t wheel) const {
  return wheel < 12 && WheelSlots[wheel].Function == kWheelParameter;
}

// The parameter on a wheel's slot of page 0 of the current bank; the locks
// and the dimmer trackball are decided there, whatever page is shown.
std::uint16_t CConsoleCore::FirstPageSlot(std::uint32_t wheel) const {
  if (wheel >= CWheelBankPages::kSlotsPerPage) return CWheelBankPages::kEmpty;
  return WheelPages.Slot(WheelPages.CurrentBank(), 0, wheel);
}

bool CConsoleCore::TrackballOnDimmer() const { return FirstPageSlot(kTrackballY) == kelvo::kCodeDimmer; }

MessageCode CConsoleCore::OnParameterWheel(InputEvent* e, bool select_cells) {
  const std::uint32_t wheel = e->argument;
  if (!IsParameterWheel(wheel)) return HandleWheel(e);
  const std::uint8_t locks = Toggles.AxisLocks;
  if ((wheel == kTrackballY || wheel == kTrackballX) && locks != 0) {
    const std::uint16_t axis = FirstPageSlot(wheel);
    if ((axis == kXCode && (locks & kXLocked)) || (axis == kYCode && (locks & kYLocked)))
      return msg::Done;
  }
  const bool dimmer_ball = TrackballOnDimmer();
  if (dimmer_ball && FirstPageSlot(wheel) == CWheelBankPages::kEmpty) return msg::Done;
  Editor.WheelParameter =
      wheel < CWheelBankPages::kSlotsPerPage ? WheelPages.CurrentSlot(wheel) : CWheelBankPages::kEmpty;
  Prompt.CurrentWheel = static_cast<std::uint8_t>(wheel);
  if (WheelPages.CurrentBank() < 3) LastWheelOfBank[WheelPages.CurrentBank()] = static_cast<std::uint8_t>(wheel);
  ClearTypedNumber();
  StateFlags &= ~kTypedFixturePending;
  if (select_cells && !Prompt.AdditiveParameter && Editor.Selection) {
    // The wheel's parameter replaces the earlier choice.
    Editor.Selection->ClearCells();
    Editor.CurrentParameter = 65535;
  }
  std::int16_t delta = static_cast<std::int16_t>(e->value);
  // The ball's Y axis on intensity moves a quarter as fast, toward zero.
  const bool dimmer_case = wheel == kTrackballY && dimmer_ball;
  if (dimmer_case) delta = static_cast<std::int16_t>(delta / 4);
  const bool fine_rule = ShiftHeld() && Keys->IsHeld(kFnWheelPress, wheel);
  const bool stepping = (Editor.RemDim || Editor.Highlight || Editor.Lowlight) && PanelKeys.Stepping;
  const MessageCode r = stepping ? ApplyWheelDeltaWhileDimmed(delta, select_cells, dimmer_case || fine_rule)
                                 : ApplyWheelDelta(delta, select_cells, !dimmer_case && fine_rule);
  PendingStateFlags |= kEditorChanged;
  RedrawMask |= 0x01 | 0x04 | 0x08;
  return r;
}

MessageCode CConsoleCore::OnWheelWhileTyping(InputEvent* e) {
  CommitTypedFixture();
  if (Editor.Selection) {
    for (const std::uint16_t f : Editor.Selection->Order().Ids()) AddFixtureToWheelPages(f);
    Editor.Selection->SetRemoveMode(false);
  }
  ClearTypedNumber();
  RedrawMask |= 0x01;
  GoToMode(47, IsSpotSelection(), 0);
  return OnParameterWheel(e, true);
}

// ---- FAN ----

void CConsoleCore::TakeFanStartValues() {
  FanState& fan = EditorKeys.Fan;
  const kelvo::ParamValueArray& bank = ActiveBank();
  fan.StartValues.assign(bank.Count(), 0);
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (Editor.Selection->IsCellSelected(c)) fan.StartValues[c] = bank[c].value;
  }
  fan.Offset = 0;
  fan.PreviousOffset = 0;
  fan.StopHits = 0;
}

MessageCode CConsoleCore::OnFanWheel(InputEvent* e) {
  const std::uint32_t wheel = e->argument;
  if (!IsParameterWheel(wheel)) return HandleWheel(e);
  const std::uint16_t parameter = FirstPageSlot(wheel);
  if (parameter == CWheelBankPages::kEmpty || !Editor.Selection) return msg::Error;
  FanState& fan = EditorKeys.Fan;
  kelvo::CFixtureCellSelection& s = *Editor.Selection;
  if (!s.HasSelectedCells() || Editor.CurrentParameter != parameter) {
    // A new fan starts from the values the programmer holds now.
    TakeFanStartValues();
    fan.Parameter = parameter;
    return OnParameterWheel(e, true);
  }
  fan.PreviousOffset = fan.Offset;
  fan.Offset += static_cast<std::int16_t>(e->value);
  const std::vector<std::uint16_t> order = s.Order().Ids();
  if (order.empty()) return msg::NoSelection;
  MessageCode r = msg::Done;
  switch (fan.Mode) {
    case 1: r = FanSpread(s, -1, parameter, fan.Offset, order.back()); break;
    case 2: r = FanSpread(s, 1, parameter, fan.Offset, order.front()); break;
    case 3:
    case 4: {
      const std::uint16_t odd_middle = s.MiddleOfOrder(true);
      if (odd_middle != 0xFFFF) r = FanSpread(s, 1, parameter, fan.Offset, odd_middle);
      const std::int32_t back = fan.Mode == 4 ? -fan.Offset : fan.Offset;
      r = FanSpread(s, -1, parameter, back, s.MiddleOfOrder(false));
      break;
    }
    default: return msg::Error;
  }
  PendingStateFlags |= kEditorChanged;
  RedrawMask |= 0x01;
  return r;
}

MessageCode CConsoleCore::OnFanModeKey(InputEvent* e) {
  if (e->argument == 0)
    EditorKeys.Fan.Offset = -EditorKeys.Fan.Offset;
  else if (e->argument <= 4)
    EditorKeys.Fan.Mode = static_cast<std::uint8_t>(e->argument);
  // The spread is redone at once with the new mode or sign, on the wheel
  // that fans (wheel 0 would start a new fan when another wheel ran it).
  const std::uint32_t wheel = Prompt.CurrentWheel < CWheelBankPages::kSlotsPerPage ? Prompt.CurrentWheel : 0;
  InputEvent again{kFnWheel, wheel, 0, 0};
  return OnFanWheel(&again);
}

MessageCode CConsoleCore::OnFanBack(InputEvent*) {
  FanState& fan = EditorKeys.Fan;
  fan.StartValues.assign(fan.StartValues.size(), 0);
  if (CellWords != nullptr) std::fill(CellWords, CellWords + CellCount, std::uint16_t{0});
  fan.Offset = 0;
  fan.WheelFlag = 0;
  ResetSelection(0, 1);
  return GoBack();
}
