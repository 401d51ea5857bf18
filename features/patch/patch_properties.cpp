// Fixture properties (133): the pan/tilt orientation of moving fixtures
// (the XY patch, 134) and, for dimmer addresses, the grand master, the
// proportional level and the curve (135, 136). Orientation reaches the live
// rig at once; dimmer properties at the next commit.
#include "features/patch/patch.h"

#include <algorithm>

#include "controller/engine_busy_guard.h"
#include "controller/shell_port.h"
#include "engine/console_engine_wiring.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "tables/screen_records.h"
#include "show_data/dimmer_curves.h"
#include "show_data/dmx_map_entry.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

namespace {
constexpr std::uint32_t kDmxAddresses = 2048;
constexpr std::uint32_t kAllTypes = 0xFFFFFFFFu;
constexpr std::uint32_t kViewPatch = 0x40;
// The editor's pending-home flag: the programmer's values changed.
constexpr std::uint32_t kCurveBits = 0x3Fu << kelvo::dmx_flag::CurveShift;
constexpr std::uint32_t kGmOn = 2;
constexpr std::uint32_t kFixtureMapGrid = 1, kDmxMapGrid = 2;

std::uint32_t Capacity(std::uint32_t set) {
  return set < kelvo::CFixtureTable::kSets ? kelvo::CFixtureTable::kSetCapacity[set] : 0;
}
}  // namespace

template <typename F>
MessageCode CPatch::ForSelectedDimmers(F&& f) {
  // With no address chosen there is nothing to change: the start address
  // the screens keep from an earlier choice (or the wizard's) is no choice.
  if (!PatchEditComplete() || state_.DmxStart == PatchScreenState::kNone || patchAddresses_->Count() == 0)
    return msg::Error;
  kelvo::DmxMapEntry* map = patchRig_->Map();
  MessageCode r = msg::Done;
  for (std::uint32_t a = 0; a < kDmxAddresses; ++a) {
    if (!patchAddresses_->IsSelected(a)) continue;
    if (!(map[a].flags & kelvo::dmx_flag::Dimmer)) {
      r = msg::Error;
      continue;
    }
    f(map[a]);
  }
  patchRig_->MarkChanged(kelvo::CRigSetup::kAddressesChanged);
  NotePatchChanges();
  core_.RequestViewUpdates(kViewPatch);
  core_.Display.RedrawMask |= redraw::kScreen;
  return r;
}

// ---- screen 133 ----

MessageCode CPatch::OnPropertyUKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return SelectPropertyFixtureByKey(e->argument);
}

MessageCode CPatch::OnPropertiesExtraKey(InputEvent* e) {
  if (core_.ShiftHeld()) return OnSetupMenuKey(e);
  return OnDimPatchKey(e);
}

MessageCode CPatch::SelectPropertyFixtureByKey(std::uint32_t number) {
  const MessageCode r = SelectPatchPlaceByKey(number, 0);
  if (r == msg::Done && patchFixtures_->Count() > 0) CProgrammer::Of(core_).SetDefaultWheelPages();
  return r;
}

MessageCode CPatch::LeaveFixtureProperties() {
  if (patchFixtures_) patchFixtures_->Clear();
  // With no screen to go back to the properties screen stays up; nothing
  // else was left half done.
  static_cast<void>(core_.GoBack());
  if (core_.Modes.CurrentMode == screen::kDimmerProperties)
    core_.GoToMode(screen::kPatch, core_.Selections.FixtureSet != 0 ? 1 : 0, 1);
  core_.CloseMapGrid();
  return msg::Done;
}

// ---- screen 134 ----

MessageCode CPatch::OpenXyPatch() {
  if (core_.Selections.FixtureSet == 0) return msg::IllegalSet;
  // The orientation is set on the live rig, which must hold the copy's fixtures.
  if (const MessageCode c = CommitOpenPatchEdit(); msg::IsFailure(c)) return c;
  core_.GoToMode(screen::kXyPatch, 0, 1);
  CProgrammer::Of(core_).ClearEditor(true);
  HomeXyFixtures();
  return msg::Done;
}

// The moving lights stand at home while their orientation is set: the
// selected places of the copy are selected on the live rig (the copy was
// committed, so both agree) and homed in the editor.
void CPatch::HomeXyFixtures() {
  CProgrammer::Of(core_).ClearEditor(true);
  kelvo::CFixtureCellSelection* fixtures = CProgrammer::Of(core_).WorkingSelection();
  if (!patchFixtures_ || fixtures == nullptr || core_.Services.Rig == nullptr ||
      core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets)
    return;
  fixtures->Clear(false);
  // Only places that hold a fixture of the live rig are selected, so each is taken.
  for (std::uint32_t o = 0; o < Capacity(core_.Selections.FixtureSet); ++o)
    if (patchFixtures_->IsSelectedInSet(core_.Selections.FixtureSet, o) && core_.Services.Rig->FixtureAt(core_.Selections.FixtureSet, o) != kelvo::kNoFixture)
      static_cast<void>(fixtures->SelectInSet(core_.Selections.FixtureSet, o));
  if (fixtures->Count() == 0) return;
  CProgrammer::Of(core_).HomeParameters(kAllTypes, true, false, false, false, nullptr);
  CProgrammer::Of(core_).SetDefaultWheelPages();
  core_.Dispatch.PendingStateFlags &= ~state_flag::kEditorChanged;
}

MessageCode CPatch::CommitTypedXyPlace(InputEvent* e) {
  if (e->code != kFnUKey && e->code != kFnKeypad) CommitTypedXyFixture();
  return msg::NotTaken;
}

MessageCode CPatch::OnXyUKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return SelectXyFixtureByKey(e->argument);
}

MessageCode CPatch::OnXyOrientationKey(std::uint32_t bits) {
  if (!PatchEditComplete() || core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::Error;
  // The copy and the live rig both: the trackball moves the fixtures the
  // new way at once. Each key toggles its bit (so -X and -Y together invert
  // both axes); Norm clears them.
  CProgrammer::Of(core_).ClearFixtureStates();
  MessageCode r = msg::Done;
  for (std::uint32_t o = 0; o < Capacity(core_.Selections.FixtureSet); ++o) {
    if (!patchFixtures_->IsSelectedInSet(core_.Selections.FixtureSet, o)) continue;
    if (patchRig_->FixtureAt(core_.Selections.FixtureSet, o) == kelvo::kNoFixture) continue;
    if (patchRig_->SetFixtureOrientation(core_.Selections.FixtureSet, o, bits, false, true) != msg::Done) r = msg::Error;
    if (OrientLiveFixture(o, bits) != msg::Done) r = msg::Error;
  }
  core_.RequestViewUpdates(kViewPatch);
  core_.Display.RedrawMask |= redraw::kScreen;
  // The homed values now point the other way: they wait to be sent again.
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return r;
}

// The live rig's map carries the inversions; an exchange of pan and tilt
// moves the cells' address pairs, which the engine keeps a copy of. Both
// change under the engine's lock, so no tick sees one without the other.
MessageCode CPatch::OrientLiveFixture(std::uint32_t offset, std::uint32_t bits) {
  kelvo::CRigSetup* rig = core_.Services.Rig;
  if (rig == nullptr) return msg::Done;
  EngineBusyGuard hold(core_.Services.Engine);
  const MessageCode r = rig->SetFixtureOrientation(core_.Selections.FixtureSet, offset, bits, false, true);
  if (r != msg::Done || core_.Services.EngineWiring == nullptr) return r;
  return core_.Services.EngineWiring->RefreshFixturePairs(rig->Cells(),
                                                          rig->FixtureAt(core_.Selections.FixtureSet, offset));
}

MessageCode CPatch::SelectXyFixtureByKey(std::uint32_t number) {
  const MessageCode r = SelectPropertyFixtureByKey(number);
  if (r != msg::Done) return msg::Error;
  HomeXyFixtures();
  return msg::Done;
}

MessageCode CPatch::StepXyFixture(InputEvent* e) {
  if (StepPatchPlace(e) != msg::Done) return msg::Error;
  HomeXyFixtures();
  return msg::Done;
}

void CPatch::CommitTypedXyFixture() {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return;
  CommitTypedPatchFixture();
  if (patchFixtures_ && patchFixtures_->Count() > 0) HomeXyFixtures();
}

MessageCode CPatch::OnXyWheel(InputEvent* e) {
  if (TrackballMovesMouse(e)) return msg::Done;
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument < 12 ? e->argument : 0];
  if (slot.Function != kWheelParameter || e->argument > 4) return core_.HandleWheel(e);
  const std::uint16_t p = CProgrammer::Of(core_).WheelPages().CurrentSlot(e->argument);
  if (p == CWheelBankPages::kEmpty) return msg::Done;
  // The wheel's own parameter is the one the delta moves.
  CProgrammer::Of(core_).SetWheelParameter(p);
  CProgrammer::Of(core_).SetCurrentParameter(p);
  return CProgrammer::Of(core_).ApplyWheelDelta(static_cast<std::int16_t>(e->value), true, core_.ShiftHeld());
}

MessageCode CPatch::LeaveXyPatch() {
  if (const MessageCode c = CommitOpenPatchEdit(); msg::IsFailure(c)) return c;
  if (patchFixtures_) patchFixtures_->Clear();
  CProgrammer::Of(core_).ClearEditor(true);
  core_.GoToMode(screen::kFixtureProperties, core_.IsSpotSelection(), 1);
  return msg::Done;
}

// ---- screens 135 and 136 ----

MessageCode CPatch::OpenDimmerProperties() {
  if (!PatchEditComplete()) return msg::Error;
  if (CommitPatchEdit() != msg::Done) return msg::Error;
  const kelvo::CCellTable* cells = patchRig_->Cells();
  for (std::uint32_t o = 0; cells != nullptr && core_.Selections.FixtureSet < kelvo::CFixtureTable::kSets && o < Capacity(core_.Selections.FixtureSet); ++o) {
    if (!patchFixtures_->IsSelectedInSet(core_.Selections.FixtureSet, o)) continue;
    const kelvo::FixtureRecord* r = patchRig_->Fixture(patchRig_->FixtureAt(core_.Selections.FixtureSet, o));
    if (r == nullptr || r->device == nullptr || r->device->DimmerIndex < 0) continue;
    const std::uint32_t cell = r->StartCell + static_cast<std::uint32_t>(r->device->DimmerIndex);
    if (cell >= cells->Count()) continue;
    // Only addresses on the map are applied, and the map takes every one of those.
    for (const kelvo::AddressPair& pair : cells->Cell(cell).pairs) {
      if (pair.coarse < kDmxAddresses) static_cast<void>(patchAddresses_->Apply(pair.coarse));
      if (pair.fine < kDmxAddresses) static_cast<void>(patchAddresses_->Apply(pair.fine));
      if (state_.DmxStart == PatchScreenState::kNone && pair.coarse < kDmxAddresses) state_.DmxStart = pair.coarse;
    }
  }
  patchFixtures_->Clear();
  // The addresses come from the fixtures, not from a range of keys.
  state_.RangeFlag = 0;
  state_.RangeStart = state_.RangeEnd = PatchScreenState::kNone;
  core_.GoToMode(screen::kDimmerProperties, 0, 1);
  core_.OpenMapGrid(kDmxMapGrid);
  return msg::Done;
}

MessageCode CPatch::TakeTypedDimmerAddress(InputEvent* e) {
  if (e->code == kFnUKey || e->code == kFnKeypad) return msg::NotTaken;
  const MessageCode r = SelectTypedAddress();
  return r == msg::Done ? msg::NotTaken : r;
}

MessageCode CPatch::SetDimmersGm(std::uint32_t argument) {
  const bool on = argument == kGmOn;
  return ForSelectedDimmers([on](kelvo::DmxMapEntry& m) {
    if (on) m.flags |= kelvo::dmx_flag::GrandMaster;
    else m.flags &= ~kelvo::dmx_flag::GrandMaster;
  });
}

MessageCode CPatch::OnDimmerWheel(InputEvent* e) {
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument < 12 ? e->argument : 0];
  switch (slot.Function) {
    case kWheelProportionalPatch: return AdjustProportionalLevel(e->value);
    case kWheelPage: return core_.HandleWheel(e);
    case kWheelScroll:
      if (!core_.ShiftHeld()) return OnPatchScrollWheel(e);
      return StepDmxPort();
    default: return msg::Done;
  }
}

MessageCode CPatch::AdjustProportionalLevel(std::int32_t delta) {
  return ForSelectedDimmers([delta](kelvo::DmxMapEntry& m) {
    const std::int32_t level = static_cast<std::int32_t>(m.flags & kelvo::dmx_flag::Proportion) + delta;
    m.flags = (m.flags & ~kelvo::dmx_flag::Proportion) | static_cast<std::uint32_t>(std::clamp(level, 0, 255));
  });
}

MessageCode CPatch::LeaveDimmerProperties() {
  if (patchAddresses_) patchAddresses_->Clear();
  if (const MessageCode c = CommitOpenPatchEdit(); msg::IsFailure(c)) return c;
  core_.GoToMode(screen::kFixtureProperties, core_.IsSpotSelection(), 1);
  core_.OpenMapGrid(kFixtureMapGrid);
  return msg::Done;
}

MessageCode CPatch::OpenCurveSelect() {
  state_.CurveChosen = 0;
  core_.GoToMode(screen::kDimmerCurve, 0, 1);
  return msg::Done;
}

MessageCode CPatch::OnCurveEnter(InputEvent* e) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return HandToDimmerProperties(e);
  const std::uint32_t n = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return ChooseDimmerCurve(n);
}

MessageCode CPatch::OnCurveUKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return ChooseDimmerCurve(e->argument);
}

MessageCode CPatch::BackToDimmerProperties() {
  core_.GoToMode(screen::kDimmerProperties, 0, 1);
  return msg::Done;
}

MessageCode CPatch::HandToDimmerProperties(InputEvent* e) {
  return core_.RunScreenHandler(screen::kDimmerProperties, e);
}

MessageCode CPatch::SetDimmerCurve(std::uint32_t curve) {
  if (curve >= kelvo::kDimmerCurveSlots) return msg::IllegalCurve;
  const std::uint8_t* table = kelvo::DimmerCurveTable(curve);
  if (curve != 0 && table == nullptr) return msg::IllegalCurve;
  return ForSelectedDimmers([curve, table](kelvo::DmxMapEntry& m) {
    m.flags &= ~kCurveBits;
    m.curve = table;
    if (table != nullptr) m.flags |= curve << kelvo::dmx_flag::CurveShift;
  });
}

MessageCode CPatch::ChooseDimmerCurve(std::uint32_t n) {
  if (state_.DmxStart == PatchScreenState::kNone) return msg::Error;
  if (n == 0) return msg::IllegalCurve;
  const MessageCode r = SetDimmerCurve(n - 1);
  if (r != msg::Done) return r;
  state_.CurveChosen = 1;
  core_.RequestViewUpdates(kViewPatch);
  core_.GoToMode(screen::kDimmerProperties, 0, 1);
  return msg::Done;
}

MessageCode CPatch::SetDefaultDimmerCurve() {
  if (state_.DmxStart == PatchScreenState::kNone) return msg::Error;
  const MessageCode r = SetDimmerCurve(core_.Services.Header->Curve);
  if (r != msg::Done) return r;
  core_.GoToMode(screen::kDimmerProperties, 0, 1);
  return msg::Done;
}
