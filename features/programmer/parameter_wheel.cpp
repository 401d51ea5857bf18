// The encoder wheels and the trackball on the selected fixtures' parameters,
// and the FAN screen's wheel that spreads one parameter over the selection.
#include <algorithm>

#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"
#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "tables/screen_records.h"

namespace {
constexpr std::uint8_t kXLocked = 0x1, kYLocked = 0x2;
constexpr std::uint32_t kTrackballY = 3, kTrackballX = 4;
constexpr std::uint16_t kXCode = 1, kYCode = 3;
}  // namespace

bool CProgrammer::IsParameterWheel(std::uint32_t wheel) const {
  return wheel < 12 && core_.Screen.WheelSlots[wheel].Function == kWheelParameter;
}

// The parameter on a wheel's slot of page 0 of the current bank; the locks
// and the dimmer trackball are decided there, whatever page is shown.
std::uint16_t CProgrammer::FirstPageSlot(std::uint32_t wheel) const {
  if (wheel >= CWheelBankPages::kSlotsPerPage) return CWheelBankPages::kEmpty;
  return wheel_pages_.Slot(wheel_pages_.CurrentBank(), 0, wheel);
}

bool CProgrammer::TrackballOnDimmer() const { return FirstPageSlot(kTrackballY) == kelvo::kCodeDimmer; }

MessageCode CProgrammer::OnParameterWheel(InputEvent* e, bool select_cells) {
  const std::uint32_t wheel = e->argument;
  if (!IsParameterWheel(wheel)) return core_.HandleWheel(e);
  const std::uint8_t locks = core_.Toggles.AxisLocks;
  if ((wheel == kTrackballY || wheel == kTrackballX) && locks != 0) {
    const std::uint16_t axis = FirstPageSlot(wheel);
    if ((axis == kXCode && (locks & kXLocked)) || (axis == kYCode && (locks & kYLocked)))
      return msg::Done;
  }
  const bool dimmer_ball = TrackballOnDimmer();
  if (dimmer_ball && FirstPageSlot(wheel) == CWheelBankPages::kEmpty) return msg::Done;
  editor_->WheelParameter =
      wheel < CWheelBankPages::kSlotsPerPage ? wheel_pages_.CurrentSlot(wheel) : CWheelBankPages::kEmpty;
  core_.Prompt.CurrentWheel = static_cast<std::uint8_t>(wheel);
  if (wheel_pages_.CurrentBank() < 3) last_wheel_of_bank_[wheel_pages_.CurrentBank()] = static_cast<std::uint8_t>(wheel);
  core_.ClearTypedNumber();
  core_.Dispatch.StateFlags &= ~state_flag::kEditorChanged;
  if (select_cells && !core_.Prompt.AdditiveParameter && editor_->Selection) {
    // The wheel's parameter replaces the earlier choice.
    editor_->Selection->ClearCells();
    editor_->CurrentParameter = kelvo::kNoParameter;
  }
  std::int16_t delta = static_cast<std::int16_t>(e->value);
  // The ball's Y axis on intensity moves a quarter as fast, toward zero.
  const bool dimmer_case = wheel == kTrackballY && dimmer_ball;
  if (dimmer_case) delta = static_cast<std::int16_t>(delta / 4);
  const bool fine_rule = core_.ShiftHeld() && core_.Keys->IsHeld(kFnWheelPress, wheel);
  const bool stepping = (editor_->RemDim || editor_->Highlight || editor_->Lowlight) && core_.PanelKeys.Stepping;
  const MessageCode r = stepping ? ApplyWheelDeltaWhileDimmed(delta, select_cells, dimmer_case || fine_rule)
                                 : ApplyWheelDelta(delta, select_cells, !dimmer_case && fine_rule);
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps | redraw::kCommandLine;
  return r;
}

MessageCode CProgrammer::OnWheelWhileTyping(InputEvent* e) {
  CommitTypedFixture();
  if (editor_->Selection) {
    for (const std::uint16_t f : editor_->Selection->Order().Ids()) AddFixtureToWheelPages(f);
    editor_->Selection->SetRemoveMode(false);
  }
  core_.ClearTypedNumber();
  core_.Display.RedrawMask |= redraw::kScreen;
  core_.GoToMode(screen::kParameterEditor, core_.IsSpotSelection(), 0);
  return OnParameterWheel(e, true);
}

// ---- FAN ----

void CProgrammer::TakeFanStartValues() {
  FanScreenState& fan = state_.Fan;
  const kelvo::ParamValueArray& bank = ActiveBank();
  fan.StartValues.assign(bank.Count(), 0);
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (editor_->Selection->IsCellSelected(c)) fan.StartValues[c] = bank[c].value;
  }
  state_.Spread.Range = 0;
  state_.Spread.PreviousRange = 0;
  state_.Spread.StopHits = 0;
}

MessageCode CProgrammer::OnFanWheel(InputEvent* e) {
  const std::uint32_t wheel = e->argument;
  if (!IsParameterWheel(wheel)) return core_.HandleWheel(e);
  const std::uint16_t parameter = FirstPageSlot(wheel);
  if (parameter == CWheelBankPages::kEmpty || !editor_->Selection) return msg::Error;
  kelvo::CFixtureCellSelection& s = *editor_->Selection;
  if (!s.HasSelectedCells() || editor_->CurrentParameter != parameter) {
    // A new fan starts from the values the programmer holds now.
    TakeFanStartValues();
    state_.Fan.Parameter = parameter;
    return OnParameterWheel(e, true);
  }
  state_.Spread.PreviousRange = state_.Spread.Range;
  state_.Spread.Range += static_cast<std::int16_t>(e->value);
  const auto range = static_cast<std::int16_t>(state_.Spread.Range);
  const kelvo::CSelectionOrderList& order = s.Order();
  MessageCode r = msg::Done;
  switch (state_.Spread.Mode) {
    case 1: r = FanSpread(s, 0, parameter, range, order.Last()); break;
    case 2: r = FanSpread(s, 1, parameter, range, order.First()); break;
    case 3:
    case 4: {
      // Forwards from the middle counted with the odd rule, backwards from
      // the middle counted without it: both halves start at a centre.
      const std::uint16_t odd_middle = s.MiddleOfOrder(true);
      if (odd_middle != 0xFFFF) r = FanSpread(s, 1, parameter, range, odd_middle);
      const auto back = static_cast<std::int16_t>(state_.Spread.Mode == 4 ? -range : range);
      r = FanSpread(s, 0, parameter, back, s.MiddleOfOrder(false));
      break;
    }
    default: return msg::Error;
  }
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  core_.Display.RedrawMask |= redraw::kScreen;
  return r;
}

MessageCode CProgrammer::OnFanModeKey(InputEvent* e) {
  if (e->argument == 0)
    state_.Spread.Range = -state_.Spread.Range;
  else if (e->argument <= 4)
    state_.Spread.Mode = e->argument;
  // The spread is redone at once with the new mode or sign, on the wheel
  // that fans (wheel 0 would start a new fan when another wheel ran it).
  const std::uint32_t wheel = core_.Prompt.CurrentWheel < CWheelBankPages::kSlotsPerPage ? core_.Prompt.CurrentWheel : 0;
  InputEvent again{kFnWheel, wheel, 0, 0};
  return OnFanWheel(&again);
}

MessageCode CProgrammer::OnFanBack(InputEvent*) {
  FanScreenState& fan = state_.Fan;
  fan.StartValues.assign(fan.StartValues.size(), 0);
  state_.Spread.Range = 0;
  // The FAN wheel stays as "Fan Mode" left it: the editor's wheel goes on
  // fanning after BACK and O.K. until a level key in the editor.
  core_.ResetSelection(0, 1);
  return core_.GoBack();
}

// ---- The wheel-bank pages ----

std::uint16_t CProgrammer::WheelBankParameter(std::uint32_t slot) const {
  // Before a bank key is pressed the wheels work the pages' own bank.
  const std::uint32_t bank = wheel_bank_ < CWheelBankPages::kBanks ? wheel_bank_ : wheel_pages_.CurrentBank();
  if (bank >= CWheelBankPages::kBanks) return CWheelBankPages::kEmpty;
  return wheel_pages_.Slot(bank, wheel_pages_.Page(bank), slot);
}

void CProgrammer::AddDeviceTypeToWheelPages(const kelvo::DeviceType& device) {
  const kelvo::CDeviceLibrary* library = core_.Services.Rig ? core_.Services.Rig->Library() : nullptr;
  if (!library) return;
  const int slot = library->FindDevice(device.DeviceId);
  if (slot < 0) return;
  wheel_pages_.AddDeviceTypeWithAxes(device, static_cast<std::uint32_t>(slot));
}

void CProgrammer::SelectWheelBank(std::uint32_t bank, bool page_up) {
  if (bank != wheel_bank_)
    SetWheelBank(bank);
  else
    wheel_pages_.PageUpDown(page_up);
}

void CProgrammer::SetWheelBank(std::uint32_t bank) {
  wheel_bank_ = bank;
  if (bank < CWheelBankPages::kBanks) wheel_pages_.SetCurrentBank(bank);
}

// The pages start again from the first bank: a bank chosen before is that
// bank now, so that the lamp, the labels, the wheels and the next bank key
// all go by the bank the wheels show.
void CProgrammer::RestartChosenBankAtFirst() {
  if (wheel_bank_ < CWheelBankPages::kBanks) wheel_bank_ = 0;
}

void CProgrammer::SetDefaultWheelPages() {
  wheel_pages_.SetDefaults();
  RestartChosenBankAtFirst();
}

void CProgrammer::ResetWheelPages(bool keep) {
  if (keep) {
    wheel_pages_.Init(wheel_pages_.CurrentBank());
  } else {
    wheel_pages_.Init(0);
    RestartChosenBankAtFirst();
    parameter_banks_.Clear();
  }
}
