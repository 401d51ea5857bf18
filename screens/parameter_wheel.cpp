// The encoder wheels and the trackball on the selected fixtures' parameters,
// and the FAN screen's wheel that spreads one parameter over the selection.
#include <algorithm>

#include "controller/console_core.h"
#include "show_data/parameter_codes.h"
#include "tables/mode_table.h"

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
  Dispatch.StateFlags &= ~kTypedFixturePending;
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
  Dispatch.PendingStateFlags |= kEditorChanged;
  Display.RedrawMask |= 0x01 | 0x04 | 0x08;
  return r;
}

MessageCode CConsoleCore::OnWheelWhileTyping(InputEvent* e) {
  CommitTypedFixture();
  if (Editor.Selection) {
    for (const std::uint16_t f : Editor.Selection->Order().Ids()) AddFixtureToWheelPages(f);
    Editor.Selection->SetRemoveMode(false);
  }
  ClearTypedNumber();
  Display.RedrawMask |= 0x01;
  GoToMode(47, IsSpotSelection(), 0);
  return OnParameterWheel(e, true);
}

// ---- FAN ----

void CConsoleCore::TakeFanStartValues() {
  FanScreenState& fan = EditorKeys.Fan;
  const kelvo::ParamValueArray& bank = ActiveBank();
  fan.StartValues.assign(bank.Count(), 0);
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (Editor.Selection->IsCellSelected(c)) fan.StartValues[c] = bank[c].value;
  }
  Fan.Range = 0;
  Fan.PreviousRange = 0;
  Fan.StopHits = 0;
}

MessageCode CConsoleCore::OnFanWheel(InputEvent* e) {
  const std::uint32_t wheel = e->argument;
  if (!IsParameterWheel(wheel)) return HandleWheel(e);
  const std::uint16_t parameter = FirstPageSlot(wheel);
  if (parameter == CWheelBankPages::kEmpty || !Editor.Selection) return msg::Error;
  kelvo::CFixtureCellSelection& s = *Editor.Selection;
  if (!s.HasSelectedCells() || Editor.CurrentParameter != parameter) {
    // A new fan starts from the values the programmer holds now.
    TakeFanStartValues();
    EditorKeys.Fan.Parameter = parameter;
    return OnParameterWheel(e, true);
  }
  Fan.PreviousRange = Fan.Range;
  Fan.Range += static_cast<std::int16_t>(e->value);
  const auto range = static_cast<std::int16_t>(Fan.Range);
  const kelvo::CSelectionOrderList& order = s.Order();
  MessageCode r = msg::Done;
  switch (Fan.Mode) {
    case 1: r = FanSpread(s, 0, parameter, range, order.Last()); break;
    case 2: r = FanSpread(s, 1, parameter, range, order.First()); break;
    case 3:
    case 4: {
      // Forwards from the middle counted with the odd rule, backwards from
      // the middle counted without it: both halves start at a centre.
      const std::uint16_t odd_middle = s.MiddleOfOrder(true);
      if (odd_middle != 0xFFFF) r = FanSpread(s, 1, parameter, range, odd_middle);
      const auto back = static_cast<std::int16_t>(Fan.Mode == 4 ? -range : range);
      r = FanSpread(s, 0, parameter, back, s.MiddleOfOrder(false));
      break;
    }
    default: return msg::Error;
  }
  Dispatch.PendingStateFlags |= kEditorChanged;
  Display.RedrawMask |= 0x01;
  return r;
}

MessageCode CConsoleCore::OnFanModeKey(InputEvent* e) {
  if (e->argument == 0)
    Fan.Range = -Fan.Range;
  else if (e->argument <= 4)
    Fan.Mode = e->argument;
  // The spread is redone at once with the new mode or sign, on the wheel
  // that fans (wheel 0 would start a new fan when another wheel ran it).
  const std::uint32_t wheel = Prompt.CurrentWheel < CWheelBankPages::kSlotsPerPage ? Prompt.CurrentWheel : 0;
  InputEvent again{kFnWheel, wheel, 0, 0};
  return OnFanWheel(&again);
}

MessageCode CConsoleCore::OnFanBack(InputEvent*) {
  FanScreenState& fan = EditorKeys.Fan;
  fan.StartValues.assign(fan.StartValues.size(), 0);
  if (CellWords != nullptr) std::fill(CellWords, CellWords + CellCount, std::uint16_t{0});
  Fan.Range = 0;
  fan.WheelFlag = 0;
  ResetSelection(0, 1);
  return GoBack();
}
