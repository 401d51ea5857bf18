// The patch screen (122): fixtures added to the three sets of the working
// copy, given a device type (screen 124) and patched. The wizard does it in
// one step: a number of fixtures of one type from a start place, patched one
// after another from a start address.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "screens/user_table.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_storage.h"
#include "tables/mode_table.h"

namespace {
constexpr std::uint32_t kDeviceFromFloppy = 4;
constexpr const char* kPatchHelp = "Help: DMX ADDRS\n Tap to display the patched DMX addresses.";
// Four ports of 512 make up the 2048 addresses; a typed address is offset by Port * 512.
constexpr std::uint32_t kDmxAddresses = 2048, kPortSize = 512;
constexpr std::uint32_t kDmxMapGrid = 2;
// The only argument OpenDeviceLibrary accepts.
constexpr std::uint32_t kFromDisk = 10;
constexpr std::uint8_t kNotEnoughAddresses = 137;
constexpr std::uint8_t kTypeTableFull = 115;
constexpr std::uint32_t kLibraryMode = 3;
// Cleared from both state words once the typed number has been used.
constexpr std::uint32_t kTypedFixturePending = 0x008;

// Number of places in a set, or 0 for a set index out of range, so loops bounded by it run no
// times.
std::uint32_t Capacity(std::uint32_t set) {
  return set < kelvo::CFixtureTable::kSets ? kelvo::CFixtureTable::kSetCapacity[set] : 0;
}
}  // namespace

// ---- the patch selection over the copy's places ----

std::uint32_t CConsoleCore::PatchSetCount(std::uint32_t set) const {
  if (!PatchRig) return 0;
  std::uint32_t n = 0;
  for (std::uint32_t o = 0; o < Capacity(set); ++o)
    if (PatchRig->FixtureAt(set, o) != kelvo::kNoFixture) ++n;
  return n;
}

// A key selects its place; a second press removes it. With a first key held
// (its number in range_start) every place between the two is selected.
MessageCode CConsoleCore::SelectPatchPlaceByKey(std::uint32_t number, std::uint32_t range_start) {
  // Key numbers are 1-based; key 0, a missing selection or an invalid set gives NoSelection.
  if (!PatchFixtures || Selections.FixtureSet >= kelvo::CFixtureTable::kSets || number == 0)
    return msg::NoSelection;
  const std::uint32_t set = Selections.FixtureSet, place = number - 1;
  if (place >= Capacity(set)) return msg::FixtureNumberTooHigh;
  // A range needs a different start key inside the set. For example, key 3 held and key 7 pressed
  // select places 2 to 6. A start equal to the key, or out of range, falls back to a toggle.
  if (range_start != 0 && range_start != number && range_start - 1 < Capacity(set)) {
    PatchFixtures->SelectRange(set, range_start - 1, place);
  } else {
    // Toggle: remove mode is on when the place is already selected, so the place is removed.
    // Remove mode is reset afterwards, so later selections add again.
    PatchFixtures->SetRemoveMode(PatchFixtures->IsSelectedInSet(set, place) != 0);
    PatchFixtures->SelectInSet(set, place);
    PatchFixtures->SetRemoveMode(false);
  }
  Display.RedrawMask |= 0x01 | 0x08;
  return msg::Done;
}

// Turns the typed number into a selection, with places past the capacity clamped to the last
// place. With a keypad range pending, it selects from range_index to the typed place. For example,
// range_index 4 and typed 9 select 4 to 8, and a range start past the typed place gives that
// single place. The keypad range and the typed number are cleared even when nothing was selected,
// so a number typed with no valid set is dropped.
void CConsoleCore::CommitTypedPatchFixture() {
  // A typed 0 counts as nothing typed.
  const bool typed = Entry.TypedNumber != keypad::kNoNumber && Entry.TypedNumber >= 1;
  if (PatchFixtures && Selections.FixtureSet < kelvo::CFixtureTable::kSets && typed) {
    const std::uint32_t set = Selections.FixtureSet, last = std::min<std::uint32_t>(Entry.TypedNumber, Capacity(set)) - 1;
    if (Keypad.range && Keypad.range_index != 0xFFFF)
      PatchFixtures->SelectRange(set, std::min<std::uint32_t>(Keypad.range_index, last), last);
    else
      PatchFixtures->SelectInSet(set, last);
    PatchFixtures->SetRemoveMode(false);
  }
  Keypad.range = false;
  Keypad.range_index = 0xFFFF;
  Keypad.range_number = kNone32;
  ClearTypedNumber();
  Dispatch.StateFlags &= ~kTypedFixturePending;
  Dispatch.PendingStateFlags &= ~kTypedFixturePending;
}

// PREV and NEXT move a single selected place (SHIFT adds the next one);
// + and - switch the remove mode of the typed numbers.
MessageCode CConsoleCore::StepPatchPlace(InputEvent* e) {
  // With Help.State 1 the event goes to StepFixtureSelection instead.
  if (Help.State == 1) return StepFixtureSelection(e);
  if (!PatchFixtures || Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::NoSelection;
  // Argument 3 turns remove mode on and 2 turns it off; neither changes the selection.
  if (e->argument >= 2) {
    PatchFixtures->SetRemoveMode(e->argument == 3);
    return msg::Done;
  }
  const std::uint32_t set = Selections.FixtureSet, capacity = Capacity(set);
  std::uint32_t last = capacity;
  // Finds the highest selected place; a result equal to the capacity means nothing is selected.
  for (std::uint32_t o = 0; o < capacity; ++o)
    if (PatchFixtures->IsSelectedInSet(set, o)) last = o;
  if (last == capacity) return msg::NoSelection;
  // Steps from the highest selected place and wraps. With capacity 24, NEXT from 23 gives 0 and
  // PREV from 0 gives 23.
  const std::uint32_t to = e->argument == 1 ? (last + 1) % capacity : (last + capacity - 1) % capacity;
  // Without SHIFT the old selection is dropped, so only the new place remains.
  if (!ShiftHeld()) PatchFixtures->Clear();
  PatchFixtures->SelectInSet(set, to);
  Display.RedrawMask |= 0x01 | 0x08;
  return msg::Done;
}

// ---- widths ----

std::uint32_t CConsoleCore::DeviceWidth(std::uint16_t device_index) const {
  const kelvo::CDeviceLibrary* lib = PatchRig ? PatchRig->Library() : nullptr;
  if (lib == nullptr || device_index >= kelvo::CDeviceLibrary::kSlots) return 1;
  const kelvo::DeviceType& d = lib->Slot(device_index);
  if (d.IsFree()) return 1;
  std::uint32_t w = d.AddressCount;
  if (d.ExternalIndex < d.NofPars())
    w += d.Parameter(d.ExternalIndex).Has(kelvo::ParameterRecord::kResolution) ? 2 : 1;
  return w;
}

// Width of one patched fixture: its device's AddressCount, or, when Patch.External is set, only
// the external parameter's 1 or 2 addresses. It gives 0 when the fixture, its device or the
// external parameter is missing.
std::uint32_t CConsoleCore::PatchWidth(std::uint16_t fixture) const {
  const kelvo::FixtureRecord* r = PatchRig ? PatchRig->Fixture(fixture) : nullptr;
  if (r == nullptr || r->device == nullptr) return 0;
  const kelvo::DeviceType& d = *r->device;
  if (!Patch.External) return d.AddressCount;
  if (d.ExternalIndex >= d.NofPars()) return 0;
  return d.Parameter(d.ExternalIndex).Has(kelvo::ParameterRecord::kResolution) ? 2 : 1;
}

// ---- screen 122 ----

MessageCode CConsoleCore::OnPatchScreenKey(InputEvent* e) {
  // While help is active, every key shows the patch help text.
  if (Help.State == 1) return ShowHelpText(kPatchHelp);
  const std::uint8_t code = e->code;
  // Outside the wizard, a typed number becomes a selection before other keys. In the wizard, typed
  // numbers are wheel values instead (see OnPatchKeypad).
  if (code != kFnKeypad && code != kFnUKey && WizardState == 0) CommitTypedPatchFixture();
  const bool running = (WizardState & kWizardRunning) != 0;
  switch (code) {
    case kFnSelectionKind: return OnPatchSetKey(e->argument);
    case kFnWheel:
      // A wheel turn drops the typed number, so STORE will not apply it afterwards.
      ClearTypedNumber();
      return OnPatchWheel(e);
    case kFnPrevNext: return StepPatchPlace(e);
    case kFnGroup: return OnGroupKey(e);
    case kFnSetup:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      return SetupNavigate(e->argument);
    case kFnKeypad: return OnPatchKeypad(e);
    case kFnEnter:
      // The wizard adds channels at once; anything else needs its device.
      e->code = running && Selections.FixtureSet == 0 ? kFnStore : kFnDevice;
      e->argument = 0;
      // The key is rewritten and dispatched again: STORE runs WizardAdd, DEVICE opens the device
      // choice.
      Dispatch.RedispatchFlag = 1;
      return msg::Done;
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      ClearTypedNumber();
      // While the wizard runs, the places come from its start and count, so U keys are refused.
      if (running) return msg::IllegalKey;
      // e->value carries the key held first, which starts a range.
      return SelectPatchPlaceByKey(e->argument, static_cast<std::uint32_t>(e->value));
    case kFnDelete: return DeletePatchFixtures();
    case kFnStore:
      // A pending typed number is applied once more to the chosen wheel before the add; a refused
      // value stops STORE.
      if (Entry.TypedNumber != keypad::kNoNumber) {
        const MessageCode r = SetWizardValue(Entry.TypedNumber, false);
        ClearTypedNumber();
        if (r != msg::Done) return r;
      }
      return WizardAdd();
    case kFnBack: return PatchBack();
    case kFnDevice:
      ClearTypedNumber();
      // Device files come from the device library on disk only; no key
      // offers the floppy, and its argument asks nothing before it fails.
      if (e->argument == kDeviceFromFloppy) return msg::Error;
      return PatchNextDevice();
    case kFnMore: return ToggleWizard();
    case kFnExtra:
      // SHIFT with the extra key selects set 2.
      if (ShiftHeld()) return OnPatchSetKey(2);
      // The dimmer patch needs its right. If OpenPatchEdit fails, Done is returned with the mode
      // unchanged.
      if (CheckRight(RightPatchDimmers) != msg::Done) return msg::AccessDenied;
      if (OpenPatchEdit() != msg::Done) return msg::Done;
      // Leaving for mode 112 stops the wizard; with no set chosen, set 0 is taken.
      WizardState &= static_cast<std::uint8_t>(~kWizardRunning);
      if (Selections.FixtureSet == kNoFixtureSet) Selections.FixtureSet = 0;
      GoToMode(112, Selections.FixtureSet, 1);
      if (Shell != nullptr) Shell->OpenMapGrid(kDmxMapGrid);
      return msg::Done;
    case kFnSaveAsDefault: return SaveRigAsDefault();
    default:
      ClearTypedNumber();
      return OnSetupMenuKey(e);
  }
}

MessageCode CConsoleCore::OnDimmerCountKey(InputEvent* e) {
  if (e->code == kFnWheel) return msg::Done;
  if (e->code == kFnStore) return GoBack();
  return OnSetupMenuKey(e);
}

// The number of sets comes from the copy's table, or kSets without one. The range is checked
// before the copy's presence, so an out-of-range set reports IllegalSet even without a copy. The
// current mode is then entered again with the new set's layer.
MessageCode CConsoleCore::SelectPatchSet(std::uint32_t set) {
  const kelvo::CFixtureTable* table = PatchRig ? PatchRig->Fixtures() : nullptr;
  const std::uint32_t sets = table != nullptr ? table->SetCount() : kelvo::CFixtureTable::kSets;
  if (set >= sets) return msg::IllegalSet;
  if (!PatchRig) return msg::IllegalKey;
  Selections.FixtureSet = static_cast<std::uint8_t>(set);
  GoToMode(Modes.CurrentMode, IsSpotSelection(), 0);
  return msg::Done;
}

// The selection is cleared first, because places belong to the old set. In the wizard, its values
// are reset for the new set and the patch screen is entered again.
MessageCode CConsoleCore::OnPatchSetKey(std::uint32_t set) {
  if (PatchFixtures) PatchFixtures->Clear();
  const MessageCode r = SelectPatchSet(set);
  if (r != msg::Done) return r;
  if (WizardState & kWizardRunning) {
    InitPatchWizard();
    return GoToMode(122, Selections.FixtureSet != 0 ? 1 : 0, 0);
  }
  return r;
}

// Starting the wizard sets Chosen and resets its values; stopping clears Chosen. Unasked is
// cleared either way. With no set chosen, set 1 is taken here, unlike the set 0 of the dimmer key.
MessageCode CConsoleCore::ToggleWizard() {
  WizardState ^= kWizardRunning;
  if (WizardState & kWizardRunning) {
    WizardState |= kWizardChosen;
    InitPatchWizard();
  } else {
    WizardState &= static_cast<std::uint8_t>(~kWizardChosen);
  }
  WizardState &= static_cast<std::uint8_t>(~kWizardUnasked);
  if (Selections.FixtureSet == kNoFixtureSet) Selections.FixtureSet = 1;
  BuildSoftKeyBar();
  Display.RedrawMask |= 0x01 | 0x02 | 0x08;
  return msg::Done;
}

// Resets the wizard from the copy. The count becomes 0 and the start place the number of patched
// places in the set. For set 0, the device becomes the channel device when the library has it.
// Added is cleared and Running is set, so this call also starts the wizard.
void CConsoleCore::InitPatchWizard() {
  if (!PatchEditComplete()) return;
  PatchFixtures->Clear();
  PatchAddresses->Clear();
  Patch.AddCount = 0;
  Patch.DeviceIndex = PatchScreenState::kNone;
  if (Selections.FixtureSet == 0 && PatchRig->Library() != nullptr) {
    const int slot = PatchRig->Library()->FindDevice(kelvo::CRigSetup::kChannelDeviceId);
    if (slot >= 0) Patch.DeviceIndex = static_cast<std::uint16_t>(slot);
  }
  Patch.StartNumber = static_cast<std::uint16_t>(PatchSetCount(Selections.FixtureSet));
  const std::uint16_t highest = PatchRig->HighestUsedAddress();
  // 0xFFFF means no address is used, so the start is 0. Otherwise the search starts one past the
  // highest used address: highest 99 and width 6 search from 100. A failed search leaves 0xFFFF,
  // which WizardAdd refuses as IllegalAddress.
  Patch.DmxStart = highest == 0xFFFF ? 0 : PatchRig->FindFreeAddressRun(highest + 1u, DeviceWidth(Patch.DeviceIndex));
  Patch.FreeAddresses = static_cast<std::uint16_t>(CountFreeDmxAddresses());
  WizardState = static_cast<std::uint8_t>((WizardState & ~kWizardAdded) | kWizardRunning);
  Display.RedrawMask |= 0x01 | 0x08;
}

// Routes a value to the wizard wheel chosen by WizardWheel. A relative value (a wheel turn) is
// added; an absolute value (typed, 1-based) is set.
MessageCode CConsoleCore::SetWizardValue(std::int32_t value, bool relative) {
  if (Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::NoSelection;
  Display.RedrawMask |= 0x01 | 0x08;
  // Without a chosen wheel a value goes to "Add #", as the wizard text shows.
  if (Patch.WizardWheel >= 3) Patch.WizardWheel = 0;
  BuildSoftKeyBar();  // the wheels of the layer the wizard shows now
  const std::uint8_t w = Patch.WizardWheel;
  const WheelSlot* slot = w < 3 ? &WheelSlots[w] : nullptr;
  if (slot == nullptr) return msg::IllegalParameter;
  // A typed 0 names no count, place or address.
  if (!relative && value == 0) return msg::IllegalNumber;
  const std::int32_t capacity = static_cast<std::int32_t>(Capacity(Selections.FixtureSet));
  if (slot->Function == kWheelWizardCount && slot->Parameter == 0) {
    // The count is clamped to the free places. For example, capacity 24 with 20 patched allows at
    // most 4, so a typed 10 becomes 4.
    const std::int32_t room = capacity - static_cast<std::int32_t>(PatchSetCount(Selections.FixtureSet));
    const std::int32_t n = relative ? Patch.AddCount + value : value;
    Patch.AddCount = static_cast<std::uint16_t>(std::clamp(n, 0, std::max(room, 0)));
    return msg::Done;
  }
  if (slot->Function == kWheelWizardCount && slot->Parameter == 1) {
    // Typed place numbers are 1-based and stored 0-based: a typed 5 gives StartNumber 4, and a
    // number past the capacity gives the last place. Relative moves clamp at the ends and do not
    // wrap.
    const std::int32_t n = relative ? Patch.StartNumber + value : std::min(value, capacity) - 1;
    Patch.StartNumber = static_cast<std::uint16_t>(std::clamp(n, 0, capacity - 1));
    return msg::Done;
  }
  if (slot->Function == kWheelPatchAddress) {
    const std::int32_t all = static_cast<std::int32_t>(kDmxAddresses);
    std::int32_t a;
    if (relative) {
      const std::int32_t from = Patch.DmxStart < kDmxAddresses ? Patch.DmxStart : 0;
      // Relative moves wrap around all 2048 addresses: 2047 + 3 gives 2, and 0 - 1 gives 2047. A
      // start out of range counts from 0.
      a = ((from + value) % all + all) % all;
    } else {
      // A typed address counts from the port on show; it may run past it.
      const std::int32_t n = value == keypad::kNoNumber ? 1 : std::max(value, 1);
      // Typed n on port p gives n - 1 + p * 512. For example, 10 on port 2 gives 1033, while 600
      // on port 3 gives 2135 and is refused.
      a = std::min(n, all - 1) - 1 + static_cast<std::int32_t>(Patch.Port * kPortSize);
      if (a >= all) return msg::IllegalAddress;
    }
    Patch.DmxStart = static_cast<std::uint16_t>(a);
    return msg::Done;
  }
  return msg::IllegalParameter;
}

MessageCode CConsoleCore::OnPatchWheel(InputEvent* e) {
  // Wheels 0 to 2 choose the wizard wheel. A turn the wizard does not take (IllegalParameter) goes
  // to HandleWheel; other failures are returned as they are.
  if (e->argument < 3) Patch.WizardWheel = static_cast<std::uint8_t>(e->argument);
  const MessageCode r = SetWizardValue(e->value, true);
  return r == msg::IllegalParameter ? HandleWheel(e) : r;
}

MessageCode CConsoleCore::OnPatchKeypad(InputEvent* e) {
  // Outside the wizard, keypad input builds the usual typed number.
  if (!(WizardState & kWizardRunning)) return KeypadEntry(e);
  // THRU cycles the wizard wheel 0, 1, 2 and back to 0.
  if (e->argument == keypad::kThru) {
    Patch.WizardWheel = Patch.WizardWheel < 2 ? static_cast<std::uint8_t>(Patch.WizardWheel + 1) : 0;
    Display.RedrawMask |= 0x01;
    return msg::KeepMessage;
  }
  const MessageCode r = KeypadEntry(e);
  if (r != msg::Done || Entry.TypedNumber == keypad::kNoNumber) return r;
  // Values typed in the wizard go to the chosen wheel as they are typed; the
  // number stays for STORE, which applies it once more.
  return SetWizardValue(Entry.TypedNumber, false);
}

// Adds AddCount fixtures of the chosen device from place StartNumber and patches them one after
// another from DmxStart; afterwards it commits and resets the wizard for a further add.
MessageCode CConsoleCore::WizardAdd() {
  if (!(WizardState & kWizardRunning) || Selections.FixtureSet >= kelvo::CFixtureTable::kSets || !PatchEditComplete())
    return msg::IllegalKey;
  // A count of 0 is not an error: nothing happens.
  if (Patch.AddCount == 0) return msg::Done;
  if (Patch.DmxStart >= kDmxAddresses) return msg::IllegalAddress;
  if (Patch.DeviceIndex == PatchScreenState::kNone) return msg::IllegalType;
  const std::uint32_t set = Selections.FixtureSet;
  // For example, start 20 and count 5 in a set of 24 would need place 24, so they are refused.
  if (Patch.StartNumber + Patch.AddCount > Capacity(set)) return msg::FixtureNumberTooHigh;
  // Room first: nothing changes when the fixtures would not all fit.
  const std::uint32_t width = DeviceWidth(Patch.DeviceIndex);
  std::uint32_t at = Patch.DmxStart;
  // Each search starts where the previous run ended, as the patch will. If any run cannot be
  // found, the whole add is refused before anything changes.
  for (std::uint32_t k = 0; k < Patch.AddCount; ++k) {
    const std::uint16_t run = PatchRig->FindFreeAddressRun(at, width);
    if (run == 0xFFFF) return kNotEnoughAddresses;
    at = run + width;
  }
  const std::uint32_t first = Patch.StartNumber, last = first + Patch.AddCount - 1u;
  PatchFixtures->Clear();
  PatchFixtures->SelectRange(set, first, last);
  // Added is set before AssignDevice, so that AssignDevice assigns the device instead of calling
  // WizardAdd again.
  WizardState |= kWizardAdded;
  MessageCode r = AssignDevice();
  if (r == msg::Done) {
    PatchFixtures->Clear();
    PatchFixtures->SelectRange(set, first, last);
    PatchAddresses->Clear();
    // The address selection holds DmxStart alone, and AssignAddresses lays the selected places out
    // from there.
    PatchAddresses->Apply(Patch.DmxStart);
    r = AssignAddresses(128);
  }
  // Values above Done are failures and stop before the commit.
  if (r > msg::Done) return r;
  CommitPatchEdit();
  // The reset moves the start place past the new fixtures and DmxStart past the highest used
  // address.
  InitPatchWizard();
  GoToMode(125, static_cast<std::uint8_t>(set), 1);
  return r;
}

MessageCode CConsoleCore::PatchNextDevice() {
  if (Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::NoSelection;
  // Needs either a wizard count or a selection; in the wizard the range must also fit in the set.
  if (Patch.AddCount == 0 && (!PatchFixtures || PatchFixtures->Count() == 0)) return msg::NoSelection;
  if ((WizardState & kWizardRunning) && Patch.StartNumber + Patch.AddCount > Capacity(Selections.FixtureSet))
    return msg::FixtureNumberTooHigh;
  // The device choice is cleared, so screen 124 starts with none.
  Patch.DeviceIndex = PatchScreenState::kNone;
  return GoToMode(124, 0, 1);
}

// ---- screen 124 ----

MessageCode CConsoleCore::OnDeviceSelectKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  const bool takes_number = code == kFnEnter || code == kFnStore || code == kFnDelete ||
                            code == kFnLoadDefaults;
  // A typed device number is chosen before any non-keypad key. For ENTER, STORE, DELETE and LOAD
  // DEFAULTS a refused number stops the key; for other keys it is ignored.
  if (Entry.TypedNumber != keypad::kNoNumber && code != kFnKeypad) {
    const MessageCode r = ChooseDevice(Entry.TypedNumber);
    ClearTypedNumber();
    if (takes_number && r != msg::Done) return r;
  }
  switch (code) {
    case kFnFloppyDrive:
      if (Shows == nullptr) return msg::Error;
      return Shows->ToggleMedium() == msg::Done ? msg::Done : msg::Error;
    case kFnEnter:
    case kFnStore: return AssignDevice();
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      return ChooseDevice(e->argument);
    case kFnKeypad: return KeypadEntry(e);
    case kFnDelete: return DeleteChosenDevice();
    case kFnBack:
      // Outside the wizard BACK drops the chosen device, while the wizard keeps it; the library
      // source goes back to disk.
      if (!(WizardState & kWizardRunning)) Patch.DeviceIndex = PatchScreenState::kNone;
      if (Shows != nullptr) Shows->UseDiskForLibrary();
      return GoToMode(122, Selections.FixtureSet != 0 ? 1 : 0, 1);
    case kFnLoadDefaults: return OpenDeviceLibrary(e->argument);
    default: return OnSetupMenuKey(e);
  }
}

// Numbers are 1-based slots: 3 chooses slot 2. Zero, a number past kSlots or a free slot gives
// IllegalType.
MessageCode CConsoleCore::ChooseDevice(std::uint32_t n) {
  const kelvo::CDeviceLibrary* lib = PatchRig ? PatchRig->Library() : nullptr;
  if (lib == nullptr || n < 1 || n > kelvo::CDeviceLibrary::kSlots || lib->Slot(n - 1).IsFree())
    return msg::IllegalType;
  Patch.DeviceIndex = static_cast<std::uint16_t>(n - 1);
  Display.RedrawMask |= 0x01 | 0x08;
  return msg::Done;
}

MessageCode CConsoleCore::AssignDevice() {
  // In the running wizard before its add, the add runs first; it calls back here with Added set.
  if ((WizardState & kWizardRunning) && !(WizardState & kWizardAdded)) return WizardAdd();
  if (!PatchEditComplete() || Selections.FixtureSet >= kelvo::CFixtureTable::kSets || PatchFixtures->Count() == 0)
    return msg::NoSelection;
  if (Patch.DeviceIndex == PatchScreenState::kNone) return msg::IllegalType;
  const std::uint32_t set = Selections.FixtureSet;
  MessageCode last = msg::Done;
  // Sets the device of every selected place in the copy and goes on past failures; the last
  // failure is returned.
  for (std::uint32_t o = 0; o < Capacity(set); ++o) {
    if (!PatchFixtures->IsSelectedInSet(set, o)) continue;
    const MessageCode r = PatchRig->SetFixtureDevice(set, o, Patch.DeviceIndex);
    if (r != msg::Done) last = r;
  }
  PatchRig->RebuildCellsAndMap();
  NotePatchChanges();
  // In the wizard the commit is left to WizardAdd, after the addresses are assigned. After a
  // failure nothing is committed.
  if (last != msg::Done || (WizardState & kWizardRunning)) return last;
  CommitPatchEdit();
  PatchFixtures->Clear();
  return GoToMode(122, set != 0 ? 1 : 0, 1);
}

MessageCode CConsoleCore::DeleteChosenDevice() {
  if (Patch.DeviceIndex == PatchScreenState::kNone) return msg::IllegalKey;
  // Works on the copy, or on the live rig when there is no copy; the device is found by its slot's
  // DeviceId.
  kelvo::CRigSetup* rig = PatchRig ? PatchRig.get() : Rig;
  if (rig == nullptr || rig->Library() == nullptr) return msg::Error;
  const MessageCode r = rig->DeleteDevice(rig->Library()->Slot(Patch.DeviceIndex).DeviceId);
  if (r != msg::Done) return r;
  Patch.DeviceIndex = PatchScreenState::kNone;
  CommitPatchEdit();
  return msg::Done;
}

MessageCode CConsoleCore::OpenDeviceLibrary(std::uint32_t argument) {
  if (argument != kFromDisk) return msg::IllegalKey;
  const kelvo::CDeviceLibrary* lib = PatchRig ? PatchRig->Library() : nullptr;
  // A full library is refused before the show folder opens; the slot and device choices are reset.
  if (lib != nullptr && lib->Count() >= kelvo::CDeviceLibrary::kSlots) return kTypeTableFull;
  if (Shows != nullptr) Shows->SelectShowFolder(kLibraryMode, -1);
  Patch.ChosenSlot = PatchScreenState::kNone;
  Patch.DeviceIndex = PatchScreenState::kNone;
  return GoToMode(131, 0, 1);
}

MessageCode CConsoleCore::DeletePatchFixtures() {
  if (!PatchEditComplete() || PatchFixtures->Count() == 0 || Selections.FixtureSet >= kelvo::CFixtureTable::kSets)
    return msg::IllegalKey;
  MessageCode last = msg::Done;
  // Deletes every selected place and goes on past failures; the last failure is returned, and the
  // copy is committed at once.
  for (std::uint32_t o = 0; o < Capacity(Selections.FixtureSet); ++o) {
    if (!PatchFixtures->IsSelectedInSet(Selections.FixtureSet, o)) continue;
    const MessageCode r = PatchRig->DeleteFixture(Selections.FixtureSet, o);
    if (r != msg::Done) last = r;
  }
  CommitPatchEdit();
  PatchFixtures->Clear();
  RequestViewUpdates(0x40);
  return last;
}

MessageCode CConsoleCore::PatchBack() {
  if (PatchFixtures) PatchFixtures->Clear();
  // In the wizard with a set shown, BACK resets the wizard and stays on this screen; otherwise the
  // wizard stops and the screen changes to mode 121.
  if ((WizardState & kWizardRunning) && Selections.FixtureSet != kNoFixtureSet) {
    // Back to the wizard's overview of the three sets.
    Selections.FixtureSet = kNoFixtureSet;
    InitPatchWizard();
    return msg::Done;
  }
  WizardState &= static_cast<std::uint8_t>(~kWizardRunning);
  return GoToMode(121, 0, 1);
}

MessageCode CConsoleCore::SaveRigAsDefault() {
  if (Shows != nullptr) Shows->UseDiskForShows();
  const MessageCode r = CommitPatchEdit();
  // A commit failure stops the save only when a copy exists; without a copy the save goes ahead.
  if (msg::IsFailure(r) && PatchRig) return r;
  return SaveShow(0, true);
}
