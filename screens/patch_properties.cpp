// Fixture properties (133): the pan/tilt orientation of moving fixtures
// (the XY patch, 134) and, for dimmer addresses, the grand master, the
// proportional level and the curve (135, 136). Orientation reaches the live
// rig at once; dimmer properties at the next commit.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "show_data/dimmer_curves.h"
#include "show_data/dmx_map_entry.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {
constexpr std::uint32_t kDmxAddresses = 2048;
constexpr std::uint8_t kIllegalCurve = 116;
constexpr std::uint32_t kAllTypes = 0xFFFFFFFFu;
constexpr std::uint32_t kViewPatch = 0x40;
// The editor's pending-home flag: the programmer's values changed.
constexpr std::uint32_t kEditorPendingHome = 0x08;
// Six-bit field at CurveShift that holds the curve slot number; SetDimmerCurve clears it before
// writing, so an old number never mixes with a new one.
constexpr std::uint32_t kCurveBits = 0x3Fu << kelvo::dmx_flag::CurveShift;
// Only argument 2 turns the grand master on; any other argument clears it.
constexpr std::uint32_t kGmOn = 2;
// Map grid kinds given to the shell: the fixture map on the way back to 133, the DMX map when
// dimmer properties open.
constexpr std::uint32_t kFixtureMapGrid = 1, kDmxMapGrid = 2;

// Number of places in a set, or 0 for a set index out of range, so loops bounded by it run no
// times.
std::uint32_t Capacity(std::uint32_t set) {
  return set < kelvo::CFixtureTable::kSets ? kelvo::CFixtureTable::kSetCapacity[set] : 0;
}
}  // namespace

// Applies f to the map entry of each selected DMX address that is a dimmer, in the working copy
// only, so the change reaches the live rig at the next commit. A selected address that is not a
// dimmer is left untouched and makes the result Error, but the loop goes on with the others.
// Without a complete patch edit or a DmxStart, nothing changes. The map is marked changed and the
// views refreshed even when no address was selected.
template <typename F>
MessageCode CConsoleCore::ForSelectedDimmers(F&& f) {
  if (!PatchEditComplete() || Patch.DmxStart == PatchScreenState::kNone) return msg::Error;
  kelvo::DmxMapEntry* map = PatchRig->Map();
  MessageCode r = msg::Done;
  for (std::uint32_t a = 0; a < kDmxAddresses; ++a) {
    if (!PatchAddresses->IsSelected(a)) continue;
    // Example: with addresses 10 and 11 selected and 11 not a dimmer, 10 changes, 11 stays as it
    // was and the result is Error.
    if (!(map[a].flags & kelvo::dmx_flag::Dimmer)) {
      r = msg::Error;
      continue;
    }
    f(map[a]);
  }
  // Marked even after a partial failure, so the entries that did change still go out at the
  // commit.
  PatchRig->MarkChanged(kelvo::CRigSetup::kAddressesChanged);
  NotePatchChanges();
  RequestViewUpdates(kViewPatch);
  Display.RedrawMask |= 0x01;
  return r;
}

// ---- screen 133 ----

MessageCode CConsoleCore::OnFixturePropertiesKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  // A typed place number becomes a selection before any other key acts, so a number followed by XY
  // or dimmer keys applies to it. Keypad digits still build the number, and U keys select
  // directly.
  if (code != kFnUKey && code != kFnKeypad) CommitTypedPatchFixture();
  switch (code) {
    case kFnSelectionKind:
      // Places are indexed per set, so changing the set drops the old selection.
      if (PatchFixtures) PatchFixtures->Clear();
      return SelectPatchSet(e->argument);
    case kFnWheel: return OnPatchScrollWheel(e);
    case kFnPrevNext: return StepPatchPlace(e);
    case kFnGroup: return OnGroupKey(e);
    case kFnKeypad: return KeypadEntry(e);
    case kFnUKey:
      // Only key events select; other U-key events are ignored and return Done.
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      return SelectPropertyFixtureByKey(e->argument);
    case kFnBack: return LeaveFixtureProperties();
    case kFnXyPatch: return OpenXyPatch();
    case kFnExtra:
      // SHIFT sends the extra key to the setup menu instead of the dimmer patch.
      if (ShiftHeld()) return OnSetupMenuKey(e);
      return OnDimPatchKey(e);
    case kFnDimmerProperties: return OpenDimmerProperties();
    default: return OnSetupMenuKey(e);
  }
}

// Toggles the keyed place as the patch screen does, with no range. When anything remains selected,
// the wheel pages are reset to their defaults.
MessageCode CConsoleCore::SelectPropertyFixtureByKey(std::uint32_t number) {
  const MessageCode r = SelectPatchPlaceByKey(number, 0);
  if (r == msg::Done && PatchFixtures->Count() > 0) WheelPages.SetDefaults();
  return r;
}

MessageCode CConsoleCore::LeaveFixtureProperties() {
  if (PatchFixtures) PatchFixtures->Clear();
  GoBack();
  // Going back can land on dimmer properties (135); that case is sent on to the patch screen 122,
  // whose layer argument is 1 for sets other than 0.
  if (Modes.CurrentMode == 135) GoToMode(122, Selections.FixtureSet != 0 ? 1 : 0, 1);
  if (Shell != nullptr) Shell->CloseMapGrid();
  return msg::Done;
}

// ---- screen 134 ----

MessageCode CConsoleCore::OpenXyPatch() {
  // Set 0 cannot be oriented and returns IllegalSet.
  if (Selections.FixtureSet == 0) return msg::IllegalSet;
  // Committed first, because HomeXyFixtures takes the copy's selection as valid on the live rig.
  CommitPatchEdit();
  GoToMode(134, 0, 1);
  ClearEditor(true);
  HomeXyFixtures();
  return msg::Done;
}

// The moving lights stand at home while their orientation is set: the
// selected places of the copy are selected on the live rig (the copy was
// committed, so both agree) and homed in the editor.
void CConsoleCore::HomeXyFixtures() {
  // The editor is cleared before the guards, so an early return still leaves it empty.
  ClearEditor(true);
  if (!PatchFixtures || !Editor.Selection || Rig == nullptr || Selections.FixtureSet >= kelvo::CFixtureTable::kSets)
    return;
  // Rebuilt from scratch: only places selected in the copy that also hold a fixture on the live
  // rig are included.
  Editor.Selection->Clear(false);
  for (std::uint32_t o = 0; o < Capacity(Selections.FixtureSet); ++o)
    if (PatchFixtures->IsSelectedInSet(Selections.FixtureSet, o) && Rig->FixtureAt(Selections.FixtureSet, o) != kelvo::kNoFixture)
      Editor.Selection->SelectInSet(Selections.FixtureSet, o);
  // With nothing to home, the pending-home flag is left as it was.
  if (Editor.Selection->Count() == 0) return;
  HomeParameters(kAllTypes, true, false, false, false, nullptr);
  WheelPages.SetDefaults();
  // The homed values are current now; OnXyOrientationKey raises the flag again when a new
  // orientation changes them.
  Dispatch.PendingStateFlags &= ~kEditorPendingHome;
}

MessageCode CConsoleCore::OnXyPatchKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  // As on screen 133, but a typed place is also homed once it is selected.
  if (code != kFnUKey && code != kFnKeypad) CommitTypedXyFixture();
  switch (code) {
    case kFnWheel: return OnXyWheel(e);
    case kFnPrevNext:
      // Arguments 2 and 3 switch remove mode and are handled as on screen 133; 0 and 1 step the
      // place and home it.
      if (e->argument > 1) return OnFixturePropertiesKey(e);
      return StepXyFixture(e);
    case kFnKeypad: return KeypadEntry(e);
    // ENTER has no effect here.
    case kFnEnter: return msg::Done;
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      return SelectXyFixtureByKey(e->argument);
    case kFnBack: return LeaveXyPatch();
    case kFnXyPatch: return OnXyOrientationKey(e->argument);
    default: return OnFixturePropertiesKey(e);
  }
}

MessageCode CConsoleCore::OnXyOrientationKey(std::uint32_t bits) {
  // Refused without a complete patch edit or a valid set; nothing is cleared then.
  if (!PatchEditComplete() || Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::Error;
  // The copy and the live rig both: the trackball moves the fixtures the
  // new way at once.
  ClearFixtureStates();
  MessageCode r = msg::Done;
  for (std::uint32_t o = 0; o < Capacity(Selections.FixtureSet); ++o) {
    if (!PatchFixtures->IsSelectedInSet(Selections.FixtureSet, o)) continue;
    if (PatchRig->FixtureAt(Selections.FixtureSet, o) == kelvo::kNoFixture) continue;
    // A failed call makes the result Error, but the loop goes on, so the other places still
    // change.
    if (PatchRig->SetFixtureOrientation(Selections.FixtureSet, o, bits, true, true) != msg::Done) r = msg::Error;
    // Without a live rig, only the copy changes.
    if (Rig != nullptr && Rig->SetFixtureOrientation(Selections.FixtureSet, o, bits, true, true) != msg::Done)
      r = msg::Error;
  }
  RequestViewUpdates(kViewPatch);
  Display.RedrawMask |= 0x01;
  // The homed values now point the other way: they wait to be sent again.
  Dispatch.PendingStateFlags |= kEditorPendingHome;
  return r;
}

MessageCode CConsoleCore::SelectXyFixtureByKey(std::uint32_t number) {
  // Any failure of the selection is reported as Error, and homing follows only a successful one.
  const MessageCode r = SelectPropertyFixtureByKey(number);
  if (r != msg::Done) return msg::Error;
  HomeXyFixtures();
  return msg::Done;
}

MessageCode CConsoleCore::StepXyFixture(InputEvent* e) {
  // The new place is homed only after a successful step.
  if (StepPatchPlace(e) != msg::Done) return msg::Error;
  HomeXyFixtures();
  return msg::Done;
}

void CConsoleCore::CommitTypedXyFixture() {
  // With nothing typed, nothing is committed and nothing is homed.
  if (Entry.TypedNumber == keypad::kNoNumber) return;
  CommitTypedPatchFixture();
  // Homes a typed place just as a keyed one is homed.
  if (PatchFixtures && PatchFixtures->Count() > 0) HomeXyFixtures();
}

MessageCode CConsoleCore::OnXyWheel(InputEvent* e) {
  // When the trackball drives the mouse, the event is consumed.
  if (TrackballMovesMouse(e)) return msg::Done;
  // An argument of 12 or more reads slot 0, which keeps the index in range. Arguments above 4, or
  // slots with another function, go to HandleWheel. For example, argument 2 on a parameter slot
  // edits the parameter in page slot 2.
  const WheelSlot& slot = WheelSlots[e->argument < 12 ? e->argument : 0];
  if (slot.Function != kWheelParameter || e->argument > 4) return HandleWheel(e);
  const std::uint16_t p = WheelPages.CurrentSlot(e->argument);
  // A turn on an empty page slot is swallowed.
  if (p == CWheelBankPages::kEmpty) return msg::Done;
  Editor.CurrentParameter = p;
  // ApplyWheelDelta works on Editor.CurrentParameter, so it is set first; the value is narrowed to
  // 16 bits and the SHIFT state is passed along.
  return ApplyWheelDelta(static_cast<std::int16_t>(e->value), true, ShiftHeld());
}

MessageCode CConsoleCore::LeaveXyPatch() {
  // The commit comes before the selection and editor are cleared; the layer argument of 133 comes
  // from IsSpotSelection.
  CommitPatchEdit();
  if (PatchFixtures) PatchFixtures->Clear();
  ClearEditor(true);
  return GoToMode(133, IsSpotSelection(), 1);
}

// ---- screens 135 and 136 ----

MessageCode CConsoleCore::OpenDimmerProperties() {
  // Committed first, so the addresses are gathered from the committed copy; a failed commit
  // changes nothing and stays on this screen.
  if (!PatchEditComplete()) return msg::Error;
  if (CommitPatchEdit() != msg::Done) return msg::Error;
  const kelvo::CCellTable* cells = PatchRig->Cells();
  // With no cell table or an invalid set, the loop runs no times, and the mode still opens with
  // whatever address selection and DmxStart were there before.
  for (std::uint32_t o = 0; cells != nullptr && Selections.FixtureSet < kelvo::CFixtureTable::kSets && o < Capacity(Selections.FixtureSet); ++o) {
    if (!PatchFixtures->IsSelectedInSet(Selections.FixtureSet, o)) continue;
    const kelvo::FixtureRecord* r = PatchRig->Fixture(PatchRig->FixtureAt(Selections.FixtureSet, o));
    // Fixtures without a device, or whose device has no dimmer (a negative index), add no
    // addresses.
    if (r == nullptr || r->device == nullptr || r->device->DimmerIndex < 0) continue;
    // The dimmer's cell is the fixture's first cell plus the device's dimmer index. For example,
    // StartCell 40 and DimmerIndex 3 give cell 43, which is skipped when the table has 43 cells or
    // fewer.
    const std::uint32_t cell = r->StartCell + static_cast<std::uint32_t>(r->device->DimmerIndex);
    if (cell >= cells->Count()) continue;
    // Every address pair of the cell is selected. Coarse and fine are checked apart, so a value of
    // 2048 or more on either side is skipped alone.
    for (const kelvo::AddressPair& pair : cells->Cell(cell).pairs) {
      if (pair.coarse < kDmxAddresses) PatchAddresses->Apply(pair.coarse);
      if (pair.fine < kDmxAddresses) PatchAddresses->Apply(pair.fine);
      // DmxStart takes the first valid coarse address met, in place order, unless one was set
      // before; ForSelectedDimmers refuses to work without it.
      if (Patch.DmxStart == PatchScreenState::kNone && pair.coarse < kDmxAddresses) Patch.DmxStart = pair.coarse;
    }
  }
  // From here on, the address selection drives the edits, so the fixture selection is dropped.
  PatchFixtures->Clear();
  GoToMode(135, 0, 1);
  if (Shell != nullptr) Shell->OpenMapGrid(kDmxMapGrid);
  return msg::Done;
}

MessageCode CConsoleCore::OnDimmerPropertiesKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  // Typed digits become an address selection before any other key; if that fails, the key is not
  // handled.
  if (code != kFnUKey && code != kFnKeypad) {
    const MessageCode r = SelectTypedAddress();
    if (r != msg::Done) return r;
  }
  switch (code) {
    case kFnWheel: return OnDimmerWheel(e);
    case kFnWheelPress: return StepDmxPort();
    // ENTER and BACK both leave, committing the copy.
    case kFnEnter:
    case kFnBack: return LeaveDimmerProperties();
    case kFnGrandMaster: return SetDimmersGm(e->argument);
    case kFnCurve: return OpenCurveSelect();
    default: return OnAddressSelectKey(e);
  }
}

MessageCode CConsoleCore::SetDimmersGm(std::uint32_t argument) {
  const bool on = argument == kGmOn;
  return ForSelectedDimmers([on](kelvo::DmxMapEntry& m) {
    if (on) m.flags |= kelvo::dmx_flag::GrandMaster;
    else m.flags &= ~kelvo::dmx_flag::GrandMaster;
  });
}

MessageCode CConsoleCore::OnDimmerWheel(InputEvent* e) {
  const WheelSlot& slot = WheelSlots[e->argument < 12 ? e->argument : 0];
  switch (slot.Function) {
    case kWheelProportionalPatch: return AdjustProportionalLevel(e->value);
    case kWheelPage: return HandleWheel(e);
    case kWheelScroll:
      // With SHIFT held, the scroll wheel steps the DMX port instead.
      if (!ShiftHeld()) return OnPatchScrollWheel(e);
      return StepDmxPort();
    default: return msg::Done;
  }
}

// Adds the wheel delta to the level held in the Proportion bits, read without a shift, and clamps
// the sum to 0..255. For example, 250 + 10 gives 255 and 3 - 5 gives 0. The other flag bits are
// kept.
MessageCode CConsoleCore::AdjustProportionalLevel(std::int32_t delta) {
  return ForSelectedDimmers([delta](kelvo::DmxMapEntry& m) {
    const std::int32_t level = static_cast<std::int32_t>(m.flags & kelvo::dmx_flag::Proportion) + delta;
    m.flags = (m.flags & ~kelvo::dmx_flag::Proportion) | static_cast<std::uint32_t>(std::clamp(level, 0, 255));
  });
}

MessageCode CConsoleCore::LeaveDimmerProperties() {
  // The address selection is cleared before the commit; then the screen returns to 133 with the
  // fixture map grid.
  if (PatchAddresses) PatchAddresses->Clear();
  CommitPatchEdit();
  GoToMode(133, IsSpotSelection(), 1);
  if (Shell != nullptr) Shell->OpenMapGrid(kFixtureMapGrid);
  return msg::Done;
}

MessageCode CConsoleCore::OpenCurveSelect() {
  // Starts at 0; ChooseDimmerCurve sets it to 1 once a curve has been applied.
  Patch.CurveChosen = 0;
  return GoToMode(136, 0, 1);
}

MessageCode CConsoleCore::OnCurveSelectKey(InputEvent* e) {
  switch (e->code) {
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter:
      // A typed number takes precedence at ENTER. It is cleared before use, so a refused number
      // does not stay pending.
      if (Entry.TypedNumber != keypad::kNoNumber) {
        const std::uint32_t n = Entry.TypedNumber;
        ClearTypedNumber();
        return ChooseDimmerCurve(n);
      }
      // ENTER without a number acts as on screen 135 and leaves dimmer properties.
      return OnDimmerPropertiesKey(e);
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      return ChooseDimmerCurve(e->argument);
    // BACK returns to 135 with the curves unchanged.
    case kFnBack: return GoToMode(135, 0, 1);
    // The CURVE key on this screen applies the show's default curve.
    case kFnCurve: return SetDefaultDimmerCurve();
    default: return OnDimmerPropertiesKey(e);
  }
}

// Slot numbers are 0-based. A slot out of range, or a slot other than 0 without a table, returns
// kIllegalCurve before any entry changes. Slot 0 without a table clears the curve: the pointer
// becomes null and the bits 0.
MessageCode CConsoleCore::SetDimmerCurve(std::uint32_t curve) {
  if (curve >= kelvo::kDimmerCurveSlots) return kIllegalCurve;
  const std::uint8_t* table = kelvo::DimmerCurveTable(curve);
  if (curve != 0 && table == nullptr) return kIllegalCurve;
  return ForSelectedDimmers([curve, table](kelvo::DmxMapEntry& m) {
    m.flags &= ~kCurveBits;
    m.curve = table;
    // The slot number is stored only together with a table, so the bits and the pointer always
    // agree.
    if (table != nullptr) m.flags |= curve << kelvo::dmx_flag::CurveShift;
  });
}

// User curve numbers are 1-based: 1 chooses slot 0, 5 chooses slot 4, and 0 is refused.
MessageCode CConsoleCore::ChooseDimmerCurve(std::uint32_t n) {
  if (Patch.DmxStart == PatchScreenState::kNone) return msg::Error;
  if (n == 0) return kIllegalCurve;
  const MessageCode r = SetDimmerCurve(n - 1);
  if (r != msg::Done) return r;
  Patch.CurveChosen = 1;
  RequestViewUpdates(kViewPatch);
  return GoToMode(135, 0, 1);
}

MessageCode CConsoleCore::SetDefaultDimmerCurve() {
  if (Patch.DmxStart == PatchScreenState::kNone) return msg::Error;
  // Header->Curve is passed unchanged as a 0-based slot, unlike ChooseDimmerCurve's 1-based
  // number.
  const MessageCode r = SetDimmerCurve(Header->Curve);
  if (r != msg::Done) return r;
  return GoToMode(135, 0, 1);
}
