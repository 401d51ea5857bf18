// The editor's clears, its default times, the lit fixtures selected and the
// selection's fixtures put onto the wheel pages.
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"

#include <algorithm>

#include "features/objects/objects.h"
#include "features/store/store.h"
#include "show_data/fixtures.h"
#include "show_data/lpr_record.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"

namespace {
constexpr std::uint16_t kLitLevel = 3;
}  // namespace

void CProgrammer::ClearEditor(bool keep) {
  const bool keep_one = keep && core_.Services.Header->Time >= 2;
  kelvo::ParamValueArray& active = ActiveBank();
  if (active.HasValues()) {
    editor_->Previous.Clear();
    editor_->Previous.CopyFrom(active);
  }
  if (keep_one && core_.Flags.BlindFlag == 0 && editor_->RemDim == 0) {
    editor_->BankB.Clear();
    RefreshEditorPlayback();
  } else {
    editor_->BankB.Clear();
    editor_->BankA.Clear();
  }
  ClearFixtureMarks();
}

void CProgrammer::ClearTrackingReference() { CStore::Of(core_).ClearTrackingReference(); }

void CProgrammer::ClearFixtureStates() {
  std::fill(editor_->WheelBase.begin(), editor_->WheelBase.end(), std::uint16_t{0});
  std::fill(editor_->WheelAccumulator.begin(), editor_->WheelAccumulator.end(), 0);
  editor_->LimitBytes.fill(0);
  // The stops hit are forgotten with the limit bytes: the next move counts
  // from its first step, whatever stop a move before the clear was held at.
  editor_->Accumulate = true;
}

bool CProgrammer::StepObjectNumberClear(std::uint8_t options) {
  ClearFixtureStates();
  return core_.StepObjectNumber(options);
}

void CProgrammer::LoadDefaultTimes(std::uint32_t kind) {
  const PinnedObject& look_pin = CObjects::Of(core_).LookUnderEdit();
  if (look_pin.Record != nullptr) {
    TakeLookTimes(kelvo::LprRecord(look_pin.Record, kelvo::lpr::kFixedSize));
    return;
  }
  kelvo::TimePairRecord defaults;
  defaults.SetDefaults(kind, *core_.Services.Header);
  CStore::Of(core_).SetEditorTimes(defaults.pairs);
}

void CProgrammer::SelectLitFixtures() {
  if (!editor_->Selection || core_.Services.Rig == nullptr) return;
  // The selection is sized for the rig's fixtures, so it takes each one.
  for (std::uint16_t f = 0; f < core_.Services.Rig->FixtureCapacity(); ++f) {
    const std::uint16_t cell = core_.Services.RigCells.IntensityCell(f);
    if (cell != 65535 && core_.Services.RigCells.StageValue(cell).value >= kLitLevel)
      static_cast<void>(editor_->Selection->Select(f));
  }
  editor_->Selection->SetChanged(true);
}

MessageCode CProgrammer::BuildWheelPagesForSelection() {
  if (!editor_->Selection) return msg::Done;
  const kelvo::CSelectionOrderList& order = editor_->Selection->Order();
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) PlaceOnWheelPages(f);
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

void CProgrammer::PlaceOnWheelPages(std::uint16_t fixture) {
  const kelvo::FixtureRecord* r = core_.Services.Rig != nullptr ? core_.Services.Rig->Fixture(fixture) : nullptr;
  if (r != nullptr && r->device != nullptr) AddDeviceTypeToWheelPages(*r->device);
}
