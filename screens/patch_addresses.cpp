// The address screens (125, 126): the selected fixtures of one set are put
// on DMX addresses of the working copy. One fixture takes every selected
// address; several go one after another from one address, onto several
// chosen addresses, or each onto the address of its own number ("1 to 1").
// Every finished assignment is committed.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "tables/mode_table.h"

namespace {
// Puts the selected fixtures of one set onto DMX addresses of the working patch copy. Screen 125
// picks fixtures and routes its keys, and screen 126 picks addresses and runs AssignAddresses on
// STORE. PatchFixtures and PatchAddresses hold the two selections. Patch carries the state they
// share: the port shown, the last marked range, DmxStart, RangeFlag, AskEach and External. Address
// keys and typed numbers go through MarkAddressRange, so DmxStart follows the range's moving end.
// AssignAddresses picks one of three assign paths by fixture and address counts, asks before
// overwriting, then commits what was placed through CommitPatchEdit.
constexpr std::uint32_t kDmxAddresses = 2048, kPortSize = 512, kPorts = 4;
constexpr std::uint32_t kWizardArgument = 128, kOneToOne = 256;
constexpr std::uint8_t kNotEnoughAddresses = 137;
constexpr std::uint8_t kNoExternals = 122, kNoScrollers = 123;
constexpr std::uint8_t kOverwriteOne = 76, kOverwriteRange = 77;
constexpr std::uint32_t kFixtureMapGrid = 1, kDmxMapGrid = 2;
constexpr std::uint32_t kViewPatch = 0x40;

// Number of places in a set. A set index past the table gives 0, so every loop bounded by it runs
// zero times.
std::uint32_t Capacity(std::uint32_t set) {
  return set < kelvo::CFixtureTable::kSets ? kelvo::CFixtureTable::kSetCapacity[set] : 0;
}
// Port index of an absolute address, e.g. 700 / 512 = 1. The assign paths compare it for a
// fixture's first and last address to keep a fixture inside one universe.
std::uint32_t UniverseOf(std::uint32_t a) { return a / kPortSize; }
}  // namespace

// Drops both selections and the range flag. The assign paths call it when they stop early, and
// AssignAddresses calls it after a clean finish.
void CConsoleCore::ClearPatchBoth() {
  if (PatchFixtures) PatchFixtures->Clear();
  if (PatchAddresses) PatchAddresses->Clear();
  Patch.RangeFlag = 0;
}

// ---- screen 125 ----

MessageCode CConsoleCore::OnPatchAddressMenuKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  // Any key but a place key or the keypad first commits the fixture number typed so far, before
  // the key's own action runs.
  if (code != kFnUKey && code != kFnKeypad) CommitTypedPatchFixture();
  switch (code) {
    case kFnSelectionKind: return SelectSetForAddresses(e->argument);
    case kFnWheel: return OnPatchScrollWheel(e);
    case kFnPrevNext: return StepPatchPlace(e);
    case kFnGroup: return OnGroupKey(e);
    case kFnSetup:
      // Only SETUP with argument 2 enters scroller patching, and only on a key event. Other
      // arguments go to the setup menu.
      if (e->argument != 2) return OnSetupMenuKey(e);
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      return EnterScrollerPatch();
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter:
    case kFnBack: return LeaveAddressMenu();
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      ClearTypedNumber();
      return SelectPatchPlaceByKey(e->argument, static_cast<std::uint32_t>(e->value));
    case kFnExternal: return OnDimExternalKey(e->argument);
    case kFnDelete: return UnpatchSelectedFixtures();
    case kFnNextPort: return NextDmxPort();
    default: return OnSetupMenuKey(e);
  }
}

MessageCode CConsoleCore::SelectSetForAddresses(std::uint32_t set) {
  // Switching set drops the fixture selection, since places of the old set would mean other
  // fixtures in the new one.
  if (PatchFixtures) PatchFixtures->Clear();
  return SelectPatchSet(set);
}

// The selected fixtures' special parameters (scrollers, externals) are
// patched on their own in the DMX patch screen.
MessageCode CConsoleCore::EnterScrollerPatch() {
  // An out-of-range set falls back to set 0.
  const std::uint32_t set = Selections.FixtureSet < kelvo::CFixtureTable::kSets ? Selections.FixtureSet : 0;
  if (OpenPatchEdit() != msg::Done) return msg::Error;
  // Stops at the first selected fixture whose device has an external parameter, that is, an
  // ExternalIndex below its parameter count.
  for (std::uint32_t o = 0; o < Capacity(set) && !Patch.External; ++o) {
    if (!PatchFixtures->IsSelectedInSet(set, o)) continue;
    const kelvo::FixtureRecord* r = PatchRig->Fixture(PatchRig->FixtureAt(set, o));
    if (r != nullptr && r->device != nullptr && r->device->ExternalIndex < r->device->NofPars())
      Patch.External = 1;
  }
  // Set 0 reports no scrollers; any other set reports no externals.
  if (!Patch.External) return set == 0 ? kNoScrollers : kNoExternals;
  WizardState &= static_cast<std::uint8_t>(~kWizardRunning);
  return GoToMode(112, static_cast<std::uint8_t>(set), 1);
}

MessageCode CConsoleCore::OnDimExternalKey(std::uint32_t argument) {
  // Mode 112 is the screen EnterScrollerPatch leads to. There the key only toggles External, and
  // the address selection is kept.
  const bool in_patch_keys = Modes.CurrentMode == 112;
  if (!in_patch_keys && PatchAddresses) PatchAddresses->Clear();
  // Argument 1 toggles External. When the flag ends up set, it is cleared and set again only if a
  // selected fixture has an external parameter.
  if (argument == 1) Patch.External ^= 1;
  if (Patch.External) {
    Patch.External = 0;
    const std::uint32_t set = Selections.FixtureSet < kelvo::CFixtureTable::kSets ? Selections.FixtureSet : 0;
    // Outside mode 112, an empty fixture selection makes the key illegal.
    if (!in_patch_keys && (!PatchFixtures || PatchFixtures->Count() == 0)) return msg::IllegalKey;
    for (std::uint32_t o = 0; PatchFixtures && o < Capacity(set) && !Patch.External; ++o) {
      if (!PatchFixtures->IsSelectedInSet(set, o)) continue;
      const kelvo::FixtureRecord* r = PatchRig->Fixture(PatchRig->FixtureAt(set, o));
      if (r != nullptr && r->device != nullptr && r->device->ExternalIndex < r->device->NofPars())
        Patch.External = 1;
    }
    if (!Patch.External) return set == 0 ? kNoScrollers : kNoExternals;
  }
  if (in_patch_keys) return msg::Done;
  // No start address yet, so screen 126 waits for an address key or a typed number.
  Patch.DmxStart = PatchScreenState::kNone;
  // Read before GoToMode changes the mode. Coming from mode 133, the DMX map grid is not opened
  // again.
  const bool own_grid = Modes.CurrentMode == 133;
  GoToMode(126, IsSpotSelection(), 1);
  if (Flags.InSetupFlag && !own_grid && Shell != nullptr) Shell->OpenMapGrid(kDmxMapGrid);
  return msg::Done;
}

MessageCode CConsoleCore::LeaveAddressMenu() {
  // Outside the wizard, leaving drops the fixtures and returns to mode 121 with the grid closed.
  // Inside it, mode 122 is entered and the wizard step restarts.
  if (!(WizardState & kWizardRunning)) {
    if (PatchFixtures) PatchFixtures->Clear();
    GoToMode(121, 0, 1);
    if (Shell != nullptr) Shell->CloseMapGrid();
  } else {
    GoToMode(122, Selections.FixtureSet != 0 ? 1 : 0, 1);
    InitPatchWizard();
  }
  Patch.External = 0;
  return msg::Done;
}

MessageCode CConsoleCore::UnpatchSelectedFixtures() {
  // The checks run left to right: a completed patch edit, at least one selected fixture, and a
  // valid set.
  if (!PatchEditComplete() || PatchFixtures->Count() == 0 || Selections.FixtureSet >= kelvo::CFixtureTable::kSets)
    return msg::IllegalKey;
  MessageCode last = msg::Done;
  for (std::uint32_t o = 0; o < Capacity(Selections.FixtureSet); ++o) {
    if (!PatchFixtures->IsSelectedInSet(Selections.FixtureSet, o)) continue;
    const MessageCode r = PatchRig->UnpatchFixture(Selections.FixtureSet, o);
    // Every selected place is unpatched even after a failure. The last failing code is returned
    // after the commit.
    if (r != msg::Done) last = r;
  }
  CommitPatchEdit();
  RequestViewUpdates(kViewPatch);
  return last;
}

MessageCode CConsoleCore::NextDmxPort() {
  // Ports cycle 0, 1, 2, 3, 0. Both scroll offsets reset so the new port shows from its top.
  Patch.Port = static_cast<std::uint8_t>((Patch.Port + 1) % kPorts);
  Patch.Scroll[0] = Patch.Scroll[1] = 0;
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::StepDmxPort() {
  if (!ShiftHeld()) return NextDmxPort();
  // With SHIFT held the port steps back, wrapping from 0 to 3.
  Patch.Port = static_cast<std::uint8_t>(Patch.Port == 0 ? kPorts - 1 : Patch.Port - 1);
  Patch.Scroll[0] = Patch.Scroll[1] = 0;
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

// In mouse-wheel mode the trackball axes would move the PC's pointer; the
// pointer is the user's, so they do nothing here.
bool CConsoleCore::TrackballMovesMouse(const InputEvent* e) const {
  // True only while display scroll mode is on and the wheel argument is 3 or above.
  return Display.DisplayScrollFlag != 0 && e->argument >= 3;
}

MessageCode CConsoleCore::OnPatchScrollWheel(InputEvent* e) {
  if (TrackballMovesMouse(e)) return msg::Done;
  // Wheel arguments of 12 and above fall back to slot 0.
  const WheelSlot& slot = WheelSlots[e->argument < 12 ? e->argument : 0];
  if (slot.Function == kWheelParameter) {
    // A parameter wheel is handed back for redispatch instead of being handled here.
    Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  if (slot.Function == kWheelScroll && Shell != nullptr && Selections.FixtureSet < kelvo::CFixtureTable::kSets) {
    Shell->SendDisplayScroll(0, 1, e->value);
    return msg::Done;
  }
  return HandleWheel(e);
}

// ---- screen 126 ----

MessageCode CConsoleCore::OnAddressSelectKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  // Before any key but a place key or the keypad, a pending typed address is selected. If that
  // fails, the screen goes back and the error is returned.
  if (code != kFnUKey && code != kFnKeypad) {
    const MessageCode r = SelectTypedAddress();
    if (r != msg::Done) {
      GoBack();
      return r;
    }
  }
  switch (code) {
    case kFnPrevNext:
      // Arguments above 1 are not plain previous/next, so they go to the screen-125 handler.
      if (e->argument > 1) return OnPatchAddressMenuKey(e);
      return StepAddressSelection(e->argument);
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter: return msg::Done;
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      ClearTypedNumber();
      return SelectAddressByKey(e->argument, static_cast<std::uint32_t>(e->value));
    case kFnDelete: return UnpatchSelectedAddresses();
    case kFnStore:
      // STORE assigns only with argument 0 or the 1-to-1 argument. Other arguments belong to
      // screen 125.
      if (e->argument != 0 && e->argument != kOneToOne) return OnPatchAddressMenuKey(e);
      return AssignAddresses(e->argument);
    case kFnBack: return LeaveAddressSelection();
    default: return OnPatchAddressMenuKey(e);
  }
}

MessageCode CConsoleCore::SelectAddressByKey(std::uint32_t key, std::uint32_t range_start) {
  if (!PatchEditComplete()) return msg::Error;
  // Keys count from 1 within the shown port. For example, key 10 on port 1 is address 9 + 512 =
  // 521.
  const std::uint32_t index = key - 1, base = Patch.Port * kPortSize;
  if (key == 0 || index >= kPortSize || index + base >= kDmxAddresses) return msg::IllegalAddress;
  const std::uint32_t address = index + base;
  // Pressing an address that is already selected removes addresses instead of adding them, for the
  // whole step below.
  PatchAddresses->SetRemoveMode(PatchAddresses->IsSelected(address));
  const bool single = PatchFixtures->Count() < 2;
  // With one fixture, value is a range start key from 1 to 512. Every address between it and this
  // key is taken, in either direction: range_start 5 and key 8 on port 0 apply addresses 4 to 7.
  const std::uint32_t from =
      single && range_start >= 1 && range_start <= kPortSize ? range_start - 1 + base : address;
  if (single) {
    for (std::uint32_t a = std::min(from, address); a <= std::max(from, address); ++a) PatchAddresses->Apply(a);
    // RangeFlag makes later previous/next steps move the range end instead of the single address.
    if (from != address) Patch.RangeFlag = 1;
  } else {
    // With several fixtures, only the pressed address stays selected.
    PatchAddresses->Clear();
    PatchAddresses->Apply(address);
  }
  PatchAddresses->SetRemoveMode(false);
  MarkAddressRange(from, address);
  return msg::Done;
}

// Without SHIFT or a range the one address moves. With them the range's end
// moves: away from its start the next address joins (or leaves when it was
// already in), back toward its start the end address leaves. With several
// fixtures the whole range moves instead of growing.
MessageCode CConsoleCore::StepAddressSelection(std::uint32_t next) {
  if (!PatchEditComplete() || PatchAddresses->Count() == 0) return msg::Error;
  const bool forward = next == 1;
  kelvo::CChannelSelection& s = *PatchAddresses;
  if (!ShiftHeld() && !Patch.RangeFlag) {
    // Forward steps from the highest address, back from the lowest; the result is one address,
    // with 0 and 2047 as limits.
    const std::uint32_t from = forward ? s.Highest() : s.Lowest();
    if ((forward && from + 1 >= kDmxAddresses) || (!forward && from == 0)) return msg::IllegalAddress;
    const std::uint32_t to = forward ? from + 1 : from - 1;
    s.Clear();
    s.Apply(to);
    MarkAddressRange(to, to);
    return msg::Done;
  }
  // If the range end is no longer selected, or no range was marked, the range is rebuilt from the
  // selection's extremes, with its end on the side of the step.
  if (!s.IsSelected(Patch.RangeEnd) || Patch.RangeStart >= kDmxAddresses)
    MarkAddressRange(forward ? s.Lowest() : s.Highest(), forward ? s.Highest() : s.Lowest());
  const std::uint32_t start = Patch.RangeStart, end = Patch.RangeEnd;
  if ((forward && end + 1 >= kDmxAddresses) || (!forward && end == 0)) return msg::IllegalAddress;
  const std::uint32_t to = forward ? end + 1 : end - 1;
  // Example: start 10 and end 12. Stepping forward, address 13 joins. Stepping back, 12 leaves and
  // the end becomes 11.
  const bool grows = forward ? end >= start : end <= start;
  if (!grows) {
    s.Remove(end);
  } else if (s.IsSelected(to)) {
    s.Remove(to);
  } else {
    s.Apply(to);
  }
  // With several fixtures the old end is dropped and the start jumps to the new end, so the range
  // moves instead of growing.
  if (grows && PatchFixtures->Count() > 1) {
    s.Remove(end);
    Patch.RangeStart = static_cast<std::uint16_t>(to);
  }
  Patch.RangeFlag = 1;
  Patch.RangeEnd = static_cast<std::uint16_t>(to);
  Patch.DmxStart = static_cast<std::uint16_t>(to);
  Display.RedrawMask |= 0x01 | 0x08;
  return msg::Done;
}

// The range the address keys made last, from its start to its moving end;
// the end is the DMX start address.
void CConsoleCore::MarkAddressRange(std::uint32_t start, std::uint32_t end) {
  Patch.RangeStart = static_cast<std::uint16_t>(start);
  Patch.RangeEnd = static_cast<std::uint16_t>(end);
  Patch.DmxStart = static_cast<std::uint16_t>(end);
  Display.RedrawMask |= 0x01 | 0x08;
}

MessageCode CConsoleCore::SelectTypedAddress() {
  // With no typed number there is nothing to select. Done lets the calling key go on.
  if (Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  // Every exit past this point clears the typed number and the keypad's range and slash state.
  auto done = [this](MessageCode r) {
    ClearTypedNumber();
    Keypad.range = false;
    Keypad.range_index = 0xFFFF;
    Keypad.range_number = kNone32;
    Keypad.slash = false;
    return r;
  };
  if (!PatchEditComplete()) return done(msg::Error);
  const std::uint32_t t = Entry.TypedNumber;
  // A typed number counts from 1 within the shown port, so only 1 to 512 are accepted.
  if (t < 1 || t > kPortSize) return done(msg::IllegalAddress);
  Keypad.typed = Entry.TypedNumber;
  std::uint32_t address = t - 1 + Patch.Port * kPortSize;
  // The slash form yields an absolute index through TypedDmxAddressIndex instead.
  if (Keypad.slash) address = ::TypedDmxAddressIndex(Keypad);
  if (address >= kDmxAddresses) return done(msg::IllegalAddress);
  std::uint32_t from = address;
  // A typed range start below 512 counts within the shown port; larger values are used as absolute
  // addresses.
  if (Keypad.range && Keypad.range_index != 0xFFFF)
    from = Keypad.range_index < kPortSize ? Keypad.range_index + Patch.Port * kPortSize : Keypad.range_index;
  // Fills the typed range in either direction, stopping at address 2047.
  for (std::uint32_t a = std::min(from, address); a <= std::max(from, address) && a < kDmxAddresses; ++a)
    PatchAddresses->Apply(a);
  PatchAddresses->SetRemoveMode(false);
  MarkAddressRange(from, address);
  return done(msg::Done);
}

MessageCode CConsoleCore::UnpatchSelectedAddresses() {
  if (!PatchEditComplete()) return msg::Error;
  MessageCode last = msg::Done;
  // Only when a start address exists; each selected address is then unpatched on its own.
  if (Patch.DmxStart != PatchScreenState::kNone) {
    for (std::uint32_t a = 0; a < kDmxAddresses; ++a) {
      if (!PatchAddresses->IsSelected(a)) continue;
      const MessageCode r = PatchRig->UnpatchAddressRange(a, 1);
      if (r != msg::Done) last = r;
    }
  }
  CommitPatchEdit();
  // The fixture selection is dropped after the commit.
  PatchFixtures->Clear();
  RequestViewUpdates(kViewPatch);
  return last;
}

MessageCode CConsoleCore::LeaveAddressSelection() {
  // Goes back to wizard screen 124 while the wizard runs, otherwise to screen 125. On screen 125
  // the fixture map grid opens.
  GoToMode((WizardState & kWizardRunning) ? 124 : 125, IsSpotSelection(), 1);
  if (Shell == nullptr) return msg::Done;
  if (Modes.CurrentMode == 125)
    Shell->OpenMapGrid(kFixtureMapGrid);
  else
    Shell->CloseMapGrid();
  return msg::Done;
}

// ---- the assignment ----

MessageCode CConsoleCore::AskPatchConflict(std::uint32_t address, bool& asked_all) {
  // With AskEach, every conflict asks, showing its address counted from 1. Otherwise one question
  // about the lowest selected address covers the rest of the assignment through asked_all.
  if (Patch.AskEach) {
    const MessageCode a = AskUser(0, nullptr, kOverwriteOne, address + 1, 0);
    return a == msg::Done ? msg::Done : msg::Cancelled;
  }
  if (asked_all) return msg::Done;
  const MessageCode a = AskUser(0, nullptr, kOverwriteRange, PatchAddresses->Lowest() + 1u, 0);
  if (a != msg::Done) return msg::Cancelled;
  asked_all = true;
  return msg::Done;
}

// One fixture: every selected address becomes one of its addresses (a
// channel driving several dimmers); the wizard patches it once.
MessageCode CConsoleCore::AssignOneFixture(std::uint32_t argument, bool& asked_all, MessageCode& last_error) {
  const std::uint32_t set = Selections.FixtureSet;
  // The loop leaves place at the highest selected place, which with one selected fixture is that
  // fixture.
  std::uint32_t place = Capacity(set);
  for (std::uint32_t o = 0; o < Capacity(set); ++o)
    if (PatchFixtures->IsSelectedInSet(set, o)) place = o;
  const std::uint16_t fixture = place < Capacity(set) ? PatchRig->FixtureAt(set, place) : kelvo::kNoFixture;
  if (fixture == kelvo::kNoFixture) return msg::Error;
  const std::uint32_t w = PatchWidth(fixture);
  if (w == 0) return Patch.External ? kNoScrollers : msg::Error;
  const bool wizard = argument == kWizardArgument, one_to_one = argument == kOneToOne;
  // The wizard starts at DmxStart and needs no selected addresses. The other modes walk the
  // selected addresses from the lowest.
  std::uint32_t a = wizard ? Patch.DmxStart : PatchAddresses->Lowest();
  while (a < kDmxAddresses) {
    if (!wizard && !PatchAddresses->IsSelected(a)) {
      ++a;
      continue;
    }
    // A returned run of 0xFFFF ends the assignment as not enough addresses. A run that starts
    // elsewhere than a means a itself is not free for w addresses.
    std::uint32_t run = PatchRig->FindFreeAddressRun(a, w);
    // Wizard and 1-to-1 patches must stay in one universe. With w = 4 at a = 510 the run would end
    // at 513, so a moves to 512 and the search repeats.
    if (run != 0xFFFF && (wizard || one_to_one) && UniverseOf(run + w - 1) != UniverseOf(a)) {
      a = (UniverseOf(a) + 1) * kPortSize;
      run = a < kDmxAddresses ? PatchRig->FindFreeAddressRun(a, w) : 0xFFFF;
    }
    if (run == 0xFFFF) {
      ClearPatchBoth();
      return kNotEnoughAddresses;
    }
    // A 1-to-1 patch stops at the first taken address; other modes ask before overwriting.
    if (run != a) {
      if (one_to_one) break;
      if (AskPatchConflict(a, asked_all) != msg::Done) {
        ClearPatchBoth();
        return msg::Cancelled;
      }
    }
    // The w addresses are freed before the fixture is patched onto them.
    PatchRig->UnpatchAddressRange(a, w);
    const MessageCode r = PatchRig->PatchFixture(set, place, Patch.External, a);
    // The wizard patches the fixture once and stops.
    if (r == msg::Done && wizard) break;
    if (r != msg::Done) last_error = r;
    // Each placed address leaves the selection.
    PatchAddresses->Remove(a);
    // A failed patch still moves on, so the loop ends.
    a += r == msg::Done ? w : 1;
  }
  return msg::Done;
}

// Several fixtures from one address, one after another; a run that would
// cross into the next universe starts at that universe.
MessageCode CConsoleCore::AssignFromOneAddress(std::uint32_t argument, MessageCode& last_error) {
  const std::uint32_t set = Selections.FixtureSet;
  const bool one_to_one = argument == kOneToOne;
  bool asked_all = false;
  std::uint32_t a = Patch.DmxStart;
  for (std::uint32_t o = 0; o < Capacity(set); ++o) {
    if (!PatchFixtures->IsSelectedInSet(set, o)) continue;
    const std::uint16_t fixture = PatchRig->FixtureAt(set, o);
    const std::uint32_t w = fixture != kelvo::kNoFixture ? PatchWidth(fixture) : 0;
    if (w == 0) continue;
    if (one_to_one) {
      // In 1-to-1 mode the place number o is the address itself, so place 7 goes to address 7.
      const std::uint16_t run = PatchRig->FindFreeAddressRun(o, w);
      if (run == 0xFFFF) return kNotEnoughAddresses;
      if (run != o) continue;  // its own address is taken: left unpatched
      const MessageCode r = PatchRig->PatchFixture(set, o, Patch.External, o);
      if (r != msg::Done) last_error = r;
      continue;
    }
    // A fixture that would run past address 2047 stops the whole assignment.
    if (a + w > kDmxAddresses) {
      ClearPatchBoth();
      return kNotEnoughAddresses;
    }
    // Example: a = 510 and w = 4 put the last address, 513, in universe 1, so a becomes 512.
    if (UniverseOf(a + w - 1) != UniverseOf(a)) a = UniverseOf(a + w - 1) * kPortSize;
    // An occupied start asks before overwriting; a refusal cancels everything still to come.
    if (PatchRig->FindFreeAddressRun(a, w) != a && AskPatchConflict(a, asked_all) != msg::Done) {
      ClearPatchBoth();
      return msg::Cancelled;
    }
    PatchRig->UnpatchAddressRange(a, w);
    const MessageCode r = PatchRig->PatchFixture(set, o, Patch.External, a);
    if (r != msg::Done) {
      last_error = r;
      continue;
    }
    // The selection walks along with the fixtures placed.
    PatchFixtures->DeselectInSet(set, o);
    PatchAddresses->Remove(a);
    a += w;
    // DmxStart follows the next free position, held at 2047 at most. The next address is then
    // selected.
    Patch.DmxStart = static_cast<std::uint16_t>(std::min(a, kDmxAddresses - 1));
    if (a < kDmxAddresses) PatchAddresses->Apply(a);
  }
  return msg::Done;
}

// Several fixtures onto several chosen addresses, in set order.
MessageCode CConsoleCore::AssignToChosenAddresses(MessageCode& last_error) {
  const std::uint32_t set = Selections.FixtureSet;
  // Upper bound for the search for the next selected address.
  const std::uint32_t highest = PatchAddresses->Highest();
  bool asked_all = false;
  std::uint32_t a = PatchAddresses->Lowest();
  for (std::uint32_t o = 0; o < Capacity(set); ++o) {
    if (!PatchFixtures->IsSelectedInSet(set, o)) continue;
    const std::uint16_t fixture = PatchRig->FixtureAt(set, o);
    const std::uint32_t w = fixture != kelvo::kNoFixture ? PatchWidth(fixture) : 0;
    if (w == 0) continue;
    // A fixture that would cross a universe moves to the next universe's first address before the
    // search.
    if (UniverseOf(a + w - 1) != UniverseOf(a)) a = (UniverseOf(a) + 1) * kPortSize;
    while (a <= highest && !PatchAddresses->IsSelected(a)) ++a;
    if (a + w > kDmxAddresses) {
      ClearPatchBoth();
      return kNotEnoughAddresses;
    }
    if (PatchRig->FindFreeAddressRun(a, w) != a && AskPatchConflict(a, asked_all) != msg::Done) {
      ClearPatchBoth();
      return msg::Cancelled;
    }
    PatchRig->UnpatchAddressRange(a, w);
    const MessageCode r = PatchRig->PatchFixture(set, o, Patch.External, a);
    if (r != msg::Done) last_error = r;
    // The next fixture starts after this one's addresses, then skips ahead to the next selected
    // address.
    a += w;
    Patch.DmxStart = static_cast<std::uint16_t>(std::min(a, kDmxAddresses - 1));
  }
  return msg::Done;
}

MessageCode CConsoleCore::AssignAddresses(std::uint32_t argument) {
  const bool running = (WizardState & kWizardRunning) != 0;
  // In a running wizard, the first STORE only adds the fixture through WizardAdd; later ones
  // assign.
  if (running && !(WizardState & kWizardAdded)) return WizardAdd();
  if (!PatchEditComplete() || Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::IllegalKey;
  // Wizard and 1-to-1 start at address 0 when no start was marked.
  if ((argument == kWizardArgument || argument == kOneToOne) && Patch.DmxStart == PatchScreenState::kNone)
    Patch.DmxStart = 0;
  // A 1-to-1 store replaces the address selection with the selected places' numbers, so k counts
  // those places.
  if (argument == kOneToOne && PatchFixtures->Count() > 0) {
    PatchAddresses->Clear();
    for (std::uint32_t o = 0; o < Capacity(Selections.FixtureSet); ++o)
      if (PatchFixtures->IsSelectedInSet(Selections.FixtureSet, o)) PatchAddresses->Apply(o);
  }
  const std::uint32_t k = PatchAddresses->Count(), f = PatchFixtures->Count();
  // Two addresses or fewer are asked about one by one, more once for all.
  Patch.AskEach = k <= 2 ? 1 : 0;
  // An assignment needs at least one fixture and a start address.
  if (f == 0 || Patch.DmxStart == PatchScreenState::kNone) return msg::IllegalKey;
  MessageCode last_error = msg::Done, r = msg::Done;
  // Only the one-fixture path takes this flag; the other paths keep their own.
  bool asked_all = false;
  if (f == 1)
    r = AssignOneFixture(argument, asked_all, last_error);
  else if (k == 1 || argument == kOneToOne || argument == kWizardArgument)
    r = AssignFromOneAddress(argument, last_error);
  else if (k >= 2)
    r = AssignToChosenAddresses(last_error);
  // Whatever was placed before a cancel or an error stays and is committed.
  const MessageCode committed = CommitPatchEdit();
  // A clean finish outside the wizard clears both selections and returns to screen 125.
  if (r == msg::Done && committed == msg::Done && !running) {
    ClearPatchBoth();
    GoToMode(125, static_cast<std::uint8_t>(Selections.FixtureSet), 1);
  }
  RequestViewUpdates(kViewPatch);
  // The path's own result comes first, then a per-fixture error, then the commit's result.
  if (r != msg::Done) return r;
  if (last_error != msg::Done) return last_error;
  return committed;
}
