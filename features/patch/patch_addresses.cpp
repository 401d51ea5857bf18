// The address screens (125, 126): the selected fixtures of one set are put
// on DMX addresses of the working copy. One fixture takes every selected
// address; several go one after another from one address, onto several
// chosen addresses, or each onto the address of its own number ("1 to 1").
// Every finished assignment is committed.
#include "features/patch/patch.h"

#include <algorithm>

#include "controller/shell_port.h"
#include "features/objects/objects.h"
#include "tables/screen_records.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"

namespace {
constexpr std::uint32_t kDmxAddresses = 2048, kPortSize = 512, kPorts = 4;
constexpr std::uint32_t kWizardArgument = 128, kOneToOne = 256;
constexpr std::uint32_t kFixtureMapGrid = 1, kDmxMapGrid = 2;
constexpr std::uint32_t kViewPatch = 0x40;

std::uint32_t Capacity(std::uint32_t set) {
  return set < kelvo::CFixtureTable::kSets ? kelvo::CFixtureTable::kSetCapacity[set] : 0;
}
std::uint32_t UniverseOf(std::uint32_t a) { return a / kPortSize; }
}  // namespace

void CPatch::ClearPatchBoth() {
  if (patchFixtures_) patchFixtures_->Clear();
  if (patchAddresses_) patchAddresses_->Clear();
  state_.RangeFlag = 0;
}

// ---- screen 125 ----

MessageCode CPatch::CommitTypedPlace(InputEvent* e) {
  if (e->code != kFnUKey && e->code != kFnKeypad) CommitTypedPatchFixture();
  return msg::NotTaken;
}

MessageCode CPatch::OnScrollerPatchKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return EnterScrollerPatch();
}

MessageCode CPatch::SelectPlaceByUKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  core_.ClearTypedNumber();
  return SelectPatchPlaceByKey(e->argument, static_cast<std::uint32_t>(e->value));
}

MessageCode CPatch::SelectSetForAddresses(std::uint32_t set) {
  if (patchFixtures_) patchFixtures_->Clear();
  return SelectPatchSet(set);
}

// The selected fixtures' special parameters (scrollers, externals) are
// patched on their own in the DMX patch screen.
MessageCode CPatch::EnterScrollerPatch() {
  const std::uint32_t set = core_.Selections.FixtureSet < kelvo::CFixtureTable::kSets ? core_.Selections.FixtureSet : 0;
  if (OpenPatchEdit() != msg::Done) return msg::Error;
  for (std::uint32_t o = 0; o < Capacity(set) && !state_.External; ++o) {
    if (!patchFixtures_->IsSelectedInSet(set, o)) continue;
    const kelvo::FixtureRecord* r = patchRig_->Fixture(patchRig_->FixtureAt(set, o));
    if (r != nullptr && r->device != nullptr && r->device->ExternalIndex < r->device->NofPars())
      state_.External = 1;
  }
  if (!state_.External) return set == 0 ? msg::NoScrollers : msg::NoExternals;
  state_.Wizard &= static_cast<std::uint8_t>(~kWizardRunning);
  core_.GoToMode(screen::kDmxAddressPatch, static_cast<std::uint8_t>(set), 1);
  return msg::Done;
}

MessageCode CPatch::OnDimExternalKey(std::uint32_t argument) {
  const bool in_patch_keys = core_.Modes.CurrentMode == screen::kDmxAddressPatch;
  if (!in_patch_keys && patchAddresses_) patchAddresses_->Clear();
  if (argument == 1) state_.External ^= 1;
  if (state_.External) {
    state_.External = 0;
    const std::uint32_t set = core_.Selections.FixtureSet < kelvo::CFixtureTable::kSets ? core_.Selections.FixtureSet : 0;
    if (!in_patch_keys && (!patchFixtures_ || patchFixtures_->Count() == 0)) return msg::IllegalKey;
    for (std::uint32_t o = 0; patchFixtures_ && o < Capacity(set) && !state_.External; ++o) {
      if (!patchFixtures_->IsSelectedInSet(set, o)) continue;
      const kelvo::FixtureRecord* r = patchRig_->Fixture(patchRig_->FixtureAt(set, o));
      if (r != nullptr && r->device != nullptr && r->device->ExternalIndex < r->device->NofPars())
        state_.External = 1;
    }
    if (!state_.External) return set == 0 ? msg::NoScrollers : msg::NoExternals;
  }
  if (in_patch_keys) return msg::Done;
  state_.DmxStart = PatchScreenState::kNone;
  const bool own_grid = core_.Modes.CurrentMode == screen::kFixtureProperties;
  core_.GoToMode(screen::kDmxAddresses, core_.IsSpotSelection(), 1);
  if (core_.Flags.InSetupFlag && !own_grid) core_.OpenMapGrid(kDmxMapGrid);
  return msg::Done;
}

MessageCode CPatch::LeaveAddressMenu() {
  if (!(state_.Wizard & kWizardRunning)) {
    core_.GoToMode(screen::kSetup, 0, 1);
    if (patchFixtures_) patchFixtures_->Clear();
    core_.CloseMapGrid();
  } else {
    core_.GoToMode(screen::kPatch, core_.Selections.FixtureSet != 0 ? 1 : 0, 1);
    InitPatchWizard();
  }
  state_.External = 0;
  return msg::Done;
}

MessageCode CPatch::UnpatchSelectedFixtures() {
  if (!PatchEditComplete() || patchFixtures_->Count() == 0 || core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets)
    return msg::IllegalKey;
  for (std::uint32_t o = 0; o < Capacity(core_.Selections.FixtureSet); ++o) {
    if (!patchFixtures_->IsSelectedInSet(core_.Selections.FixtureSet, o)) continue;
    patchRig_->UnpatchFixture(core_.Selections.FixtureSet, o);
  }
  const MessageCode committed = CommitPatchEdit();
  core_.RequestViewUpdates(kViewPatch);
  return msg::IsFailure(committed) ? committed : msg::Done;
}

MessageCode CPatch::NextDmxPort() {
  state_.Port = static_cast<std::uint8_t>((state_.Port + 1) % kPorts);
  state_.Scroll[0] = state_.Scroll[1] = 0;
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CPatch::StepDmxPort() {
  if (!core_.ShiftHeld()) return NextDmxPort();
  state_.Port = static_cast<std::uint8_t>(state_.Port == 0 ? kPorts - 1 : state_.Port - 1);
  state_.Scroll[0] = state_.Scroll[1] = 0;
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

// In mouse-wheel mode the trackball axes would move the PC's pointer; the
// pointer is the user's, so they do nothing here.
bool CPatch::TrackballMovesMouse(const InputEvent* e) const {
  return core_.Display.DisplayScrollFlag != 0 && e->argument >= 3;
}

MessageCode CPatch::OnPatchScrollWheel(InputEvent* e) {
  if (TrackballMovesMouse(e)) return msg::Done;
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument < 12 ? e->argument : 0];
  if (slot.Function == kWheelParameter) {
    core_.Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  if (slot.Function == kWheelScroll && core_.Services.Shell != nullptr && core_.Selections.FixtureSet < kelvo::CFixtureTable::kSets) {
    core_.Services.Shell->SendDisplayScroll(0, 1, e->value);
    return msg::Done;
  }
  return core_.HandleWheel(e);
}

// ---- screen 126 ----

MessageCode CPatch::TakeTypedAddress(InputEvent* e) {
  if (e->code == kFnUKey || e->code == kFnKeypad) return msg::NotTaken;
  const MessageCode r = SelectTypedAddress();
  if (r == msg::Done) return msg::NotTaken;
  // Leaving the screen is only a courtesy here: the typed address's
  // error is what the user sees, whether or not a screen was left.
  static_cast<void>(core_.GoBack());
  return r;
}

MessageCode CPatch::SelectAddressByUKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  core_.ClearTypedNumber();
  return SelectAddressByKey(e->argument, static_cast<std::uint32_t>(e->value));
}

MessageCode CPatch::HandToAddressMenu(InputEvent* e) {
  return core_.RunScreenHandler(screen::kFixtureAddresses, e);
}

MessageCode CPatch::OnMapGridTouch(InputEvent* e) {
  if (core_.Display.MapGrid != kFixtureMapGrid && core_.Display.MapGrid != kDmxMapGrid) return msg::IllegalKey;
  const bool addresses = core_.Display.MapGrid == kDmxMapGrid;
  const std::uint32_t key = KeyOfMapItem(e->argument, addresses);
  if (key == 0) return addresses && e->argument != 0 ? msg::IllegalAddress : msg::Done;
  const std::uint32_t from = KeyOfMapItem(static_cast<std::uint32_t>(e->value), addresses);
  core_.ClearTypedNumber();
  if (addresses) return SelectAddressByKey(key, from);
  if (core_.Modes.CurrentMode == screen::kFixtureProperties) return SelectPropertyFixtureByKey(key);
  return SelectPatchPlaceByKey(key, from);
}

// The number key of a map grid's item: an address of the port the screens
// show, or the place of the n-th fixture listed; 0 for none.
std::uint32_t CPatch::KeyOfMapItem(std::uint32_t item, bool addresses) const {
  if (item == 0 || !patchRig_) return 0;
  if (addresses) {
    const std::uint32_t base = state_.Port * kPortSize;
    return item > base && item <= base + kPortSize ? item - base : 0;
  }
  const std::uint32_t set = core_.Selections.FixtureSet;
  if (set >= kelvo::CFixtureTable::kSets) return 0;
  std::uint32_t n = 0;
  for (std::uint32_t o = 0; o < kelvo::CFixtureTable::kSetCapacity[set]; ++o)
    if (patchRig_->FixtureAt(set, o) != kelvo::kNoFixture && ++n == item) return o + 1;
  return 0;
}

MessageCode CPatch::SelectAddressByKey(std::uint32_t key, std::uint32_t range_start) {
  if (!PatchEditComplete()) return msg::Error;
  const std::uint32_t index = key - 1, base = state_.Port * kPortSize;
  if (key == 0 || index >= kPortSize || index + base >= kDmxAddresses) return msg::IllegalAddress;
  const std::uint32_t address = index + base;
  patchAddresses_->SetRemoveMode(patchAddresses_->IsSelected(address));
  const bool single = patchFixtures_->Count() < 2;
  const std::uint32_t from =
      single && range_start >= 1 && range_start <= kPortSize ? range_start - 1 + base : address;
  // Every address here was checked against the map above, so none is refused.
  if (single) {
    for (std::uint32_t a = std::min(from, address); a <= std::max(from, address); ++a)
      static_cast<void>(patchAddresses_->Apply(a));
    if (from != address) state_.RangeFlag = 1;
  } else {
    patchAddresses_->Clear();
    static_cast<void>(patchAddresses_->Apply(address));
  }
  patchAddresses_->SetRemoveMode(false);
  MarkAddressRange(from, address);
  return msg::Done;
}

// Without SHIFT or a range the last (highest) address selected moves one
// step and the others stay. With them the range's end moves: away from its
// start the next address joins (or leaves when it was already in), back
// toward its start the end address leaves. With several fixtures the whole
// range moves instead of growing.
MessageCode CPatch::StepAddressSelection(std::uint32_t next) {
  if (!PatchEditComplete() || patchAddresses_->Count() == 0) return msg::Error;
  const bool forward = next == 1;
  kelvo::CChannelSelection& s = *patchAddresses_;
  if (!core_.ShiftHeld() && !state_.RangeFlag) {
    const std::uint32_t from = s.Highest();
    if ((forward && from + 1 >= kDmxAddresses) || (!forward && from == 0)) return msg::IllegalAddress;
    const std::uint32_t to = forward ? from + 1 : from - 1;
    // `from` is selected and `to` its neighbour on the map (both ends were
    // refused above), so the selection takes both changes.
    static_cast<void>(s.Remove(from));
    static_cast<void>(s.Apply(to));
    MarkAddressRange(to, to);
    return msg::Done;
  }
  // A range the keys did not mark is taken from the selection. The end a
  // step took out stays the end (it is the DMX start address), so the next
  // step goes on past it.
  const bool marked = state_.RangeStart < kDmxAddresses &&
                      (s.IsSelected(state_.RangeEnd) || state_.RangeEnd == state_.DmxStart);
  if (!marked)
    MarkAddressRange(forward ? s.Lowest() : s.Highest(), forward ? s.Highest() : s.Lowest());
  const std::uint32_t start = state_.RangeStart, end = state_.RangeEnd;
  if ((forward && end + 1 >= kDmxAddresses) || (!forward && end == 0)) return msg::IllegalAddress;
  const std::uint32_t to = forward ? end + 1 : end - 1;
  const bool grows = forward ? end >= start : end <= start;
  // `end` and its neighbour `to` are on the map (the map's ends were refused
  // above), so the selection takes every change.
  if (!grows) {
    static_cast<void>(s.Remove(end));
  } else if (s.IsSelected(to)) {
    static_cast<void>(s.Remove(to));
  } else {
    static_cast<void>(s.Apply(to));
  }
  if (grows && patchFixtures_->Count() > 1) {
    static_cast<void>(s.Remove(end));
    state_.RangeStart = static_cast<std::uint16_t>(to);
  }
  state_.RangeFlag = 1;
  state_.RangeEnd = static_cast<std::uint16_t>(to);
  state_.DmxStart = static_cast<std::uint16_t>(to);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

// The range the address keys made last, from its start to its moving end;
// the end is the DMX start address.
void CPatch::MarkAddressRange(std::uint32_t start, std::uint32_t end) {
  state_.RangeStart = static_cast<std::uint16_t>(start);
  state_.RangeEnd = static_cast<std::uint16_t>(end);
  state_.DmxStart = static_cast<std::uint16_t>(end);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
}

MessageCode CPatch::SelectTypedAddress() {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  auto done = [this](MessageCode r) {
    core_.ClearTypedNumber();
    core_.Keypad.range = false;
    core_.Keypad.range_index = 0xFFFF;
    core_.Keypad.range_number = kNone32;
    core_.Keypad.slash = false;
    return r;
  };
  if (!PatchEditComplete()) return done(msg::Error);
  const std::uint32_t t = core_.Entry.TypedNumber;
  if (t < 1 || t > kPortSize) return done(msg::IllegalAddress);
  std::uint32_t address = t - 1 + state_.Port * kPortSize;
  if (core_.Keypad.slash) address = ::TypedDmxAddressIndex(core_.Keypad, core_.Entry);
  if (address >= kDmxAddresses) return done(msg::IllegalAddress);
  std::uint32_t from = address;
  if (core_.Keypad.range && core_.Keypad.range_index != 0xFFFF)
    from = core_.Keypad.range_index < kPortSize ? core_.Keypad.range_index + state_.Port * kPortSize : core_.Keypad.range_index;
  for (std::uint32_t a = std::min(from, address); a <= std::max(from, address) && a < kDmxAddresses; ++a)
    static_cast<void>(patchAddresses_->Apply(a));  // the loop stays on the map
  patchAddresses_->SetRemoveMode(false);
  MarkAddressRange(from, address);
  return done(msg::Done);
}

MessageCode CPatch::UnpatchSelectedAddresses() {
  if (!PatchEditComplete()) return msg::Error;
  MessageCode last = msg::Done;
  if (state_.DmxStart != PatchScreenState::kNone) {
    for (std::uint32_t a = 0; a < kDmxAddresses; ++a) {
      if (!patchAddresses_->IsSelected(a)) continue;
      const MessageCode r = patchRig_->UnpatchAddressRange(a, 1);
      if (r != msg::Done) last = r;
    }
  }
  const MessageCode committed = CommitPatchEdit();
  patchFixtures_->Clear();
  core_.RequestViewUpdates(kViewPatch);
  return msg::IsFailure(committed) ? committed : last;
}

MessageCode CPatch::LeaveAddressSelection() {
  const screen::Id to = (state_.Wizard & kWizardRunning) ? screen::kDevice : screen::kFixtureAddresses;
  core_.GoToMode(to, core_.IsSpotSelection(), 1);
  if (core_.Modes.CurrentMode == screen::kFixtureAddresses)
    core_.OpenMapGrid(kFixtureMapGrid);
  else
    core_.CloseMapGrid();
  return msg::Done;
}

// ---- the assignment ----

MessageCode CPatch::AskPatchConflict(std::uint32_t address, bool& asked_all) {
  if (state_.AskEach) {
    const MessageCode a = core_.AskUser(0, msg::PatchExists, address + 1, 0);
    return a == msg::Done ? msg::Done : msg::Cancelled;
  }
  if (asked_all) return msg::Done;
  const MessageCode a = core_.AskUser(0, msg::RangePatched, patchAddresses_->Lowest() + 1u, 0);
  if (a != msg::Done) return msg::Cancelled;
  asked_all = true;
  return msg::Done;
}

// One fixture: every selected address becomes one of its addresses (a
// channel driving several dimmers); the wizard patches it once. The fixture
// is the one selected, in whichever set it stands; a selected place without
// a fixture has none to patch.
MessageCode CPatch::AssignOneFixture(std::uint32_t argument, bool& asked_all, MessageCode& last_error) {
  const std::uint16_t fixture = patchFixtures_->Order().Last();
  const kelvo::FixtureRecord* record = patchRig_->Fixture(fixture);
  if (record == nullptr || record->Set >= kelvo::CFixtureTable::kSets) return msg::Error;
  const std::uint32_t set = record->Set, place = record->OfstInSet;
  const std::uint32_t w = PatchWidth(fixture);
  if (w == 0) return state_.External ? msg::NoScrollers : msg::Error;
  const bool wizard = argument == kWizardArgument, one_to_one = argument == kOneToOne;
  std::uint32_t a = wizard ? state_.DmxStart : patchAddresses_->Lowest();
  while (a < kDmxAddresses) {
    if (!wizard && !patchAddresses_->IsSelected(a)) {
      ++a;
      continue;
    }
    std::uint32_t run = patchRig_->FindFreeAddressRun(a, w);
    if (run != 0xFFFF && (wizard || one_to_one) && UniverseOf(run + w - 1) != UniverseOf(a)) {
      a = (UniverseOf(a) + 1) * kPortSize;
      run = a < kDmxAddresses ? patchRig_->FindFreeAddressRun(a, w) : 0xFFFF;
    }
    if (run == 0xFFFF) {
      ClearPatchBoth();
      return msg::NotEnoughAddresses;
    }
    if (run != a) {
      if (one_to_one) break;
      if (AskPatchConflict(a, asked_all) != msg::Done) {
        ClearPatchBoth();
        return msg::Cancelled;
      }
    }
    if (const MessageCode u = patchRig_->UnpatchAddressRange(a, w); msg::IsFailure(u)) return u;
    const MessageCode r = patchRig_->PatchFixture(set, place, state_.External, a);
    if (r == msg::Done && wizard) break;
    if (r != msg::Done) last_error = r;
    static_cast<void>(patchAddresses_->Remove(a));  // `a` is on the map: the loop ends at its end
    // A failed patch still moves on, so the loop ends.
    a += r == msg::Done ? w : 1;
  }
  return msg::Done;
}

// Several fixtures from one address, one after another; a run that would
// cross into the next universe starts at that universe.
MessageCode CPatch::AssignFromOneAddress(std::uint32_t argument, MessageCode& last_error) {
  const std::uint32_t set = core_.Selections.FixtureSet;
  const bool one_to_one = argument == kOneToOne;
  bool asked_all = false;
  std::uint32_t a = state_.DmxStart;
  for (std::uint32_t o = 0; o < Capacity(set); ++o) {
    if (!patchFixtures_->IsSelectedInSet(set, o)) continue;
    const std::uint16_t fixture = patchRig_->FixtureAt(set, o);
    const std::uint32_t w = fixture != kelvo::kNoFixture ? PatchWidth(fixture) : 0;
    if (w == 0) continue;
    if (one_to_one) {
      const std::uint16_t run = patchRig_->FindFreeAddressRun(o, w);
      if (run == 0xFFFF) return msg::NotEnoughAddresses;
      if (run != o) continue;  // its own address is taken: left unpatched
      const MessageCode r = patchRig_->PatchFixture(set, o, state_.External, o);
      if (r != msg::Done) last_error = r;
      continue;
    }
    if (a + w > kDmxAddresses) {
      ClearPatchBoth();
      return msg::NotEnoughAddresses;
    }
    if (UniverseOf(a + w - 1) != UniverseOf(a)) a = UniverseOf(a + w - 1) * kPortSize;
    if (patchRig_->FindFreeAddressRun(a, w) != a && AskPatchConflict(a, asked_all) != msg::Done) {
      ClearPatchBoth();
      return msg::Cancelled;
    }
    if (const MessageCode u = patchRig_->UnpatchAddressRange(a, w); msg::IsFailure(u)) return u;
    const MessageCode r = patchRig_->PatchFixture(set, o, state_.External, a);
    if (r != msg::Done) {
      last_error = r;
      continue;
    }
    // The selection walks along with the fixtures placed. The place is one of
    // the set's and the addresses are on the map (checked above), so the
    // selections take every change.
    static_cast<void>(patchFixtures_->DeselectInSet(set, o));
    static_cast<void>(patchAddresses_->Remove(a));
    a += w;
    state_.DmxStart = static_cast<std::uint16_t>(std::min(a, kDmxAddresses - 1));
    if (a < kDmxAddresses) static_cast<void>(patchAddresses_->Apply(a));
  }
  return msg::Done;
}

// Several fixtures onto several chosen addresses, in set order.
MessageCode CPatch::AssignToChosenAddresses(MessageCode& last_error) {
  const std::uint32_t set = core_.Selections.FixtureSet;
  const std::uint32_t highest = patchAddresses_->Highest();
  bool asked_all = false;
  std::uint32_t a = patchAddresses_->Lowest();
  for (std::uint32_t o = 0; o < Capacity(set); ++o) {
    if (!patchFixtures_->IsSelectedInSet(set, o)) continue;
    const std::uint16_t fixture = patchRig_->FixtureAt(set, o);
    const std::uint32_t w = fixture != kelvo::kNoFixture ? PatchWidth(fixture) : 0;
    if (w == 0) continue;
    if (UniverseOf(a + w - 1) != UniverseOf(a)) a = (UniverseOf(a) + 1) * kPortSize;
    while (a <= highest && !patchAddresses_->IsSelected(a)) ++a;
    if (a + w > kDmxAddresses) {
      ClearPatchBoth();
      return msg::NotEnoughAddresses;
    }
    if (patchRig_->FindFreeAddressRun(a, w) != a && AskPatchConflict(a, asked_all) != msg::Done) {
      ClearPatchBoth();
      return msg::Cancelled;
    }
    if (const MessageCode u = patchRig_->UnpatchAddressRange(a, w); msg::IsFailure(u)) return u;
    const MessageCode r = patchRig_->PatchFixture(set, o, state_.External, a);
    if (r != msg::Done) last_error = r;
    a += w;
    state_.DmxStart = static_cast<std::uint16_t>(std::min(a, kDmxAddresses - 1));
  }
  return msg::Done;
}

MessageCode CPatch::AssignAddresses(std::uint32_t argument) {
  const bool running = (state_.Wizard & kWizardRunning) != 0;
  if (running && !(state_.Wizard & kWizardAdded)) return WizardAdd();
  if (!PatchEditComplete() || core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::IllegalKey;
  if ((argument == kWizardArgument || argument == kOneToOne) && state_.DmxStart == PatchScreenState::kNone)
    state_.DmxStart = 0;
  if (argument == kOneToOne && patchFixtures_->Count() > 0) {
    patchAddresses_->Clear();
    // A set's places all lie within the map, so each one's own address is taken.
    for (std::uint32_t o = 0; o < Capacity(core_.Selections.FixtureSet); ++o)
      if (patchFixtures_->IsSelectedInSet(core_.Selections.FixtureSet, o)) static_cast<void>(patchAddresses_->Apply(o));
  }
  const std::uint32_t k = patchAddresses_->Count(), f = patchFixtures_->Count();
  // Two addresses or fewer are asked about one by one, more once for all.
  state_.AskEach = k <= 2 ? 1 : 0;
  if (f == 0 || state_.DmxStart == PatchScreenState::kNone) return msg::IllegalKey;
  MessageCode last_error = msg::Done, r = msg::Done;
  bool asked_all = false;
  if (f == 1)
    r = AssignOneFixture(argument, asked_all, last_error);
  else if (k == 1 || argument == kOneToOne || argument == kWizardArgument)
    r = AssignFromOneAddress(argument, last_error);
  else if (k >= 2)
    r = AssignToChosenAddresses(last_error);
  // Whatever was placed before a cancel or an error stays and is committed.
  const MessageCode committed = CommitPatchEdit();
  if (r == msg::Done && committed == msg::Done && !running) {
    ClearPatchBoth();
    core_.GoToMode(screen::kFixtureAddresses, static_cast<std::uint8_t>(core_.Selections.FixtureSet), 1);
  }
  core_.RequestViewUpdates(kViewPatch);
  if (r != msg::Done) return r;
  if (last_error != msg::Done) return last_error;
  return committed;
}
