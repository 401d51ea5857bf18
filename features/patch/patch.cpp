// The patch screen (122): fixtures added to the three sets of the working
// copy, given a device type (screen 124) and patched. The wizard does it in
// one step: a number of fixtures of one type from a start place, patched one
// after another from a start address.
#include "features/patch/patch.h"

#include <algorithm>

#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_storage.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {
constexpr std::uint32_t kDeviceFromFloppy = 4;
// 2048 addresses in ports of 512 make four ports: 0 through 511, 512 through 1023, and so on.
constexpr std::uint32_t kDmxAddresses = 2048, kPortSize = 512;
constexpr std::uint32_t kDmxMapGrid = 2;
constexpr std::uint32_t kFromDisk = 10;
constexpr std::uint32_t kLibraryMode = 3;

// A set out of range has capacity 0. Loops bounded by it then do nothing, and any place checked
// against it is refused.
std::uint32_t Capacity(std::uint32_t set) {
  return set < kelvo::CFixtureTable::kSets ? kelvo::CFixtureTable::kSetCapacity[set] : 0;
}
}  // namespace

// ---- the patch selection over the copy's places ----

std::uint32_t CPatch::PatchSetCount(std::uint32_t set) const {
  // Counts the occupied places of the set in the working copy. It gives 0 when there is no working
  // copy.
  if (!patchRig_) return 0;
  std::uint32_t n = 0;
  for (std::uint32_t o = 0; o < Capacity(set); ++o)
    if (patchRig_->FixtureAt(set, o) != kelvo::kNoFixture) ++n;
  return n;
}

// A key selects its place; a second press removes it. With a first key held
// (its number in range_start) every place between the two is selected.
MessageCode CPatch::SelectPatchPlaceByKey(std::uint32_t number, std::uint32_t range_start) {
  // Key numbers count from 1, so 0 names no place.
  if (!patchFixtures_ || core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets || number == 0)
    return msg::NoSelection;
  const std::uint32_t set = core_.Selections.FixtureSet, place = number - 1;
  if (place >= Capacity(set)) return msg::FixtureNumberTooHigh;
  // The set and both places were checked against the set's size above.
  if (range_start != 0 && range_start != number && range_start - 1 < Capacity(set)) {
    static_cast<void>(patchFixtures_->SelectRange(set, range_start - 1, place));
  } else {
    // Remove mode is switched on only when the place is already selected, which turns the second
    // press into a removal. It is reset afterwards so that later selections add again.
    patchFixtures_->SetRemoveMode(patchFixtures_->IsSelectedInSet(set, place) != 0);
    static_cast<void>(patchFixtures_->SelectInSet(set, place));
    patchFixtures_->SetRemoveMode(false);
  }
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

void CPatch::CommitTypedPatchFixture() {
  // A typed 0 names no place and is not taken.
  const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber && core_.Entry.TypedNumber >= 1;
  if (patchFixtures_ && core_.Selections.FixtureSet < kelvo::CFixtureTable::kSets && typed) {
    // The typed number is cut to the set's size and made 0-based. For example, with a capacity of
    // 100, typing 250 selects place 99.
    const std::uint32_t set = core_.Selections.FixtureSet, last = std::min<std::uint32_t>(core_.Entry.TypedNumber, Capacity(set)) - 1;
    // Both places are cut to the set's size, so the selection takes them.
    if (core_.Keypad.range && core_.Keypad.range_index != 0xFFFF)
      static_cast<void>(patchFixtures_->SelectRange(set, std::min<std::uint32_t>(core_.Keypad.range_index, last), last));
    else
      static_cast<void>(patchFixtures_->SelectInSet(set, last));
    patchFixtures_->SetRemoveMode(false);
  }
  // The typed range and number are dropped whether or not anything was selected, and the
  // editor-changed flag is cleared in both the current and pending state.
  core_.Keypad.range = false;
  core_.Keypad.range_index = 0xFFFF;
  core_.Keypad.range_number = kNone32;
  core_.ClearTypedNumber();
  core_.Dispatch.StateFlags &= ~state_flag::kEditorChanged;
  core_.Dispatch.PendingStateFlags &= ~state_flag::kEditorChanged;
}

// PREV and NEXT move a single selected place (SHIFT adds the next one);
// + and - switch the remove mode of the typed numbers.
MessageCode CPatch::StepPatchPlace(InputEvent* e) {
  if (!patchFixtures_ || core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::NoSelection;
  // Arguments 2 and 3 are "+" and "-". Only "-" (3) turns remove mode on.
  if (e->argument >= 2) {
    patchFixtures_->SetRemoveMode(e->argument == 3);
    return msg::Done;
  }
  const std::uint32_t set = core_.Selections.FixtureSet, capacity = Capacity(set);
  std::uint32_t last = capacity;
  // Finds the highest selected place. The value stays at capacity when nothing is selected.
  for (std::uint32_t o = 0; o < capacity; ++o)
    if (patchFixtures_->IsSelectedInSet(set, o)) last = o;
  if (last == capacity) return msg::NoSelection;
  // The step wraps within the set. For example, with a capacity of 10, NEXT from place 9 goes to
  // 0, and PREV from place 0 goes to 9.
  const std::uint32_t to = e->argument == 1 ? (last + 1) % capacity : (last + capacity - 1) % capacity;
  // Without SHIFT the whole selection is cleared, so the step moves a single place instead of
  // adding one.
  if (!core_.ShiftHeld()) patchFixtures_->Clear();
  static_cast<void>(patchFixtures_->SelectInSet(set, to));  // `to` wraps within the set
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

std::uint16_t CPatch::PlaceStepHelp(const InputEvent& e) const {
  static constexpr std::uint16_t kHelp[4] = {kHelpPrevFixture, kHelpNextFixture, kHelpPlus, kHelpMinus};
  return e.argument < 4 ? kHelp[e.argument] : kHelpNoHelp;
}

// ---- widths ----

std::uint32_t CPatch::DeviceWidth(std::uint16_t device_index) const {
  // A missing library, an index past the slots, or a free slot counts as width 1.
  const kelvo::CDeviceLibrary* lib = patchRig_ ? patchRig_->Library() : nullptr;
  if (lib == nullptr || device_index >= kelvo::CDeviceLibrary::kSlots) return 1;
  const kelvo::DeviceType& d = lib->Slot(device_index);
  if (d.IsFree()) return 1;
  // The external parameter adds 1 address, or 2 with resolution. For example, 12 addresses plus an
  // external parameter with resolution gives a width of 14.
  std::uint32_t w = d.AddressCount;
  if (d.ExternalIndex < d.NofPars())
    w += d.Parameter(d.ExternalIndex).Has(kelvo::ParameterRecord::kResolution) ? 2 : 1;
  return w;
}

std::uint32_t CPatch::PatchWidth(std::uint16_t fixture) const {
  const kelvo::FixtureRecord* r = patchRig_ ? patchRig_->Fixture(fixture) : nullptr;
  if (r == nullptr || r->device == nullptr) return 0;
  const kelvo::DeviceType& d = *r->device;
  // With External set, only the external parameter is patched. A device without one then has width
  // 0.
  if (!state_.External) return d.AddressCount;
  if (d.ExternalIndex >= d.NofPars()) return 0;
  return d.Parameter(d.ExternalIndex).Has(kelvo::ParameterRecord::kResolution) ? 2 : 1;
}

// ---- screen 122 ----

MessageCode CPatch::TakeTypedPatchPlace(InputEvent* e) {
  // A typed place is committed before any key other than the keypad and U keys, and only outside
  // the wizard. NotTaken lets the key go on to its own handler.
  if (e->code != kFnKeypad && e->code != kFnUKey && state_.Wizard == 0) CommitTypedPatchFixture();
  return msg::NotTaken;
}

MessageCode CPatch::OnPatchScreenWheel(InputEvent* e) {
  core_.ClearTypedNumber();
  return OnPatchWheel(e);
}

MessageCode CPatch::OnPatchScreenEnter(InputEvent* e) {
  // The wizard adds channels at once; anything else needs its device.
  const bool running = (state_.Wizard & kWizardRunning) != 0;
  // The event is rewritten and marked for redispatch, so ENTER is handled again as STORE (a
  // running wizard in set 0) or as DEVICE.
  e->code = running && core_.Selections.FixtureSet == 0 ? kFnStore : kFnDevice;
  e->argument = 0;
  core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CPatch::OnPatchUKey(InputEvent* e) {
  // Only key events act; anything else is quietly taken.
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  core_.ClearTypedNumber();
  if (state_.Wizard & kWizardRunning) return msg::IllegalKey;
  // The event's value carries the number of the first key held, and this becomes the range start.
  return SelectPatchPlaceByKey(e->argument, static_cast<std::uint32_t>(e->value));
}

MessageCode CPatch::StoreWizardValue(InputEvent*) {
  // A typed number goes to the chosen wheel first. If it is refused, nothing is added and the
  // typed number is still cleared.
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    const MessageCode r = SetWizardValue(core_.Entry.TypedNumber, false);
    core_.ClearTypedNumber();
    if (r != msg::Done) return r;
  }
  return WizardAdd();
}

MessageCode CPatch::OnPatchDeviceKey(InputEvent* e) {
  core_.ClearTypedNumber();
  // Device files come from the device library on disk only; no key
  // offers the floppy, and its argument asks nothing before it fails.
  if (e->argument == kDeviceFromFloppy) return msg::Error;
  return PatchNextDevice();
}

MessageCode CPatch::OnPatchExtraKey(InputEvent*) {
  // SHIFT with EXTRA selects set 2 instead of opening the address patch.
  if (core_.ShiftHeld()) return OnPatchSetKey(2);
  if (!core_.CheckRight(RightPatchDimmers)) return msg::AccessDenied;
  if (OpenPatchEdit() != msg::Done) return msg::Done;
  // The wizard is switched off before the DMX address patch screen opens.
  state_.Wizard &= static_cast<std::uint8_t>(~kWizardRunning);
  if (core_.Selections.FixtureSet == kNoFixtureSet) core_.Selections.FixtureSet = 0;
  core_.GoToMode(screen::kDmxAddressPatch, core_.Selections.FixtureSet, 1);
  core_.OpenMapGrid(kDmxMapGrid);
  return msg::Done;
}

MessageCode CPatch::HandPatchKeyToSetup(InputEvent* e) {
  core_.ClearTypedNumber();
  return OnSetupMenuKey(e);
}

MessageCode CPatch::IgnoreKey(InputEvent*) { return msg::Done; }

MessageCode CPatch::LeaveFixtureQuantity() { return core_.GoBack(); }

MessageCode CPatch::SelectPatchSet(std::uint32_t set) {
  const kelvo::CFixtureTable* table = patchRig_ ? patchRig_->Fixtures() : nullptr;
  const std::uint32_t sets = table != nullptr ? table->SetCount() : kelvo::CFixtureTable::kSets;
  // The set is checked before the working copy. An out-of-range set therefore reports IllegalSet
  // even when there is no copy, and PatchSetKeyHelp follows the same order.
  if (set >= sets) return msg::IllegalSet;
  if (!patchRig_) return msg::IllegalKey;
  core_.Selections.FixtureSet = static_cast<std::uint8_t>(set);
  // The current screen is entered again with the new set and without pushing a screen.
  core_.GoToMode(core_.Modes.CurrentMode.load(), core_.IsSpotSelection(), 0);
  return msg::Done;
}

std::uint16_t CPatch::PatchScreenSetKeyHelp(const InputEvent& e) const {
  return PatchSetKeyHelp(e) == kKeyRefused ? kKeyRefused : kHelpPatchScreen;
}

std::uint16_t CPatch::PatchSetKeyHelp(const InputEvent& e) const {
  // As SelectPatchSet answers: the set must be one of the rig's, in the copy.
  const kelvo::CFixtureTable* table = patchRig_ ? patchRig_->Fixtures() : nullptr;
  const std::uint32_t sets = table != nullptr ? table->SetCount() : kelvo::CFixtureTable::kSets;
  if (!patchRig_ || e.argument >= sets) return kKeyRefused;
  // Sets 0 to 2 each have their own help text, offset from kHelpChannels. Any higher valid set is
  // only marked as taken.
  return e.argument < 3 ? static_cast<std::uint16_t>(kHelpChannels + e.argument) : kKeyTaken;
}

MessageCode CPatch::OnPatchSetKey(std::uint32_t set) {
  // The selection is cleared before the set changes, so places chosen in the old set never carry
  // over.
  if (patchFixtures_) patchFixtures_->Clear();
  const MessageCode r = SelectPatchSet(set);
  if (r != msg::Done) return r;
  if (state_.Wizard & kWizardRunning) {
    InitPatchWizard();
    core_.GoToMode(screen::kPatch, core_.Selections.FixtureSet != 0 ? 1 : 0, 0);
    return msg::Done;
  }
  return r;
}

MessageCode CPatch::ToggleWizard() {
  // Starting the wizard marks it chosen and sets up its values, and stopping it drops the mark.
  // Either way the unasked flag is cleared and a missing set defaults to 1.
  state_.Wizard ^= kWizardRunning;
  if (state_.Wizard & kWizardRunning) {
    state_.Wizard |= kWizardChosen;
    InitPatchWizard();
  } else {
    state_.Wizard &= static_cast<std::uint8_t>(~kWizardChosen);
  }
  state_.Wizard &= static_cast<std::uint8_t>(~kWizardUnasked);
  if (core_.Selections.FixtureSet == kNoFixtureSet) core_.Selections.FixtureSet = 1;
  core_.BuildSoftKeyBar();
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kSoftKeys | redraw::kCommandLine;
  return msg::Done;
}

void CPatch::InitPatchWizard() {
  // This needs the full working copy, since both patch selections and the rig are used below.
  if (!PatchEditComplete()) return;
  patchFixtures_->Clear();
  patchAddresses_->Clear();
  state_.AddCount = 0;
  state_.DeviceIndex = PatchScreenState::kNone;
  // In set 0 the wizard picks the channel device up front, if the library holds one. Elsewhere the
  // device must still be chosen.
  if (core_.Selections.FixtureSet == 0 && patchRig_->Library() != nullptr) {
    const int slot = patchRig_->Library()->FindDevice(kelvo::CRigSetup::kChannelDeviceId);
    if (slot >= 0) state_.DeviceIndex = static_cast<std::uint16_t>(slot);
  }
  // The start place is the number of occupied places. For example, with 5 fixtures in the set, the
  // wizard starts at place 5, the sixth place.
  state_.StartNumber = static_cast<std::uint16_t>(PatchSetCount(core_.Selections.FixtureSet));
  const std::uint16_t highest = patchRig_->HighestUsedAddress();
  // When no address is in use (0xFFFF), the start is 0. Otherwise it is the first free run of the
  // device's width found from one past the highest used address.
  state_.DmxStart = highest == 0xFFFF ? 0 : patchRig_->FindFreeAddressRun(highest + 1u, DeviceWidth(state_.DeviceIndex));
  state_.FreeAddresses = static_cast<std::uint16_t>(CountFreeDmxAddresses());
  // All wizard flags are kept except Added, and Running is set.
  state_.Wizard = static_cast<std::uint8_t>((state_.Wizard & ~kWizardAdded) | kWizardRunning);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
}

MessageCode CPatch::SetWizardValue(std::int32_t value, bool relative) {
  if (core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::NoSelection;
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  // Without a chosen wheel a value goes to "Add #", as the wizard text shows.
  if (state_.WizardWheel >= 3) state_.WizardWheel = 0;
  // The soft key bar is rebuilt first, so the wheel slots read below belong to the layer now
  // shown.
  core_.BuildSoftKeyBar();  // the wheels of the layer the wizard shows now
  const std::uint8_t w = state_.WizardWheel;
  const WheelSlot* slot = w < 3 ? &core_.Screen.WheelSlots[w] : nullptr;
  if (slot == nullptr) return msg::IllegalParameter;
  // A typed 0 names no count, place or address.
  if (!relative && value == 0) return msg::IllegalNumber;
  const std::int32_t capacity = static_cast<std::int32_t>(Capacity(core_.Selections.FixtureSet));
  if (slot->Function == kWheelWizardCount && slot->Parameter == 0) {
    // The count is held to the free places. For example, with a capacity of 100 and 40 occupied,
    // typing 70 gives a count of 60, and stepping below 0 stops at 0.
    const std::int32_t room = capacity - static_cast<std::int32_t>(PatchSetCount(core_.Selections.FixtureSet));
    const std::int32_t n = relative ? state_.AddCount + value : value;
    state_.AddCount = static_cast<std::uint16_t>(std::clamp(n, 0, std::max(room, 0)));
    return msg::Done;
  }
  if (slot->Function == kWheelWizardCount && slot->Parameter == 1) {
    // A typed start counts from 1 and a step moves the 0-based place, both clamped to the set. For
    // example, typing 5 gives place 4.
    const std::int32_t n = relative ? state_.StartNumber + value : std::min(value, capacity) - 1;
    state_.StartNumber = static_cast<std::uint16_t>(std::clamp(n, 0, capacity - 1));
    return msg::Done;
  }
  if (slot->Function == kWheelPatchAddress) {
    const std::int32_t all = static_cast<std::int32_t>(kDmxAddresses);
    std::int32_t a;
    if (relative) {
      const std::int32_t from = state_.DmxStart < kDmxAddresses ? state_.DmxStart : 0;
      // A step wraps over all 2048 addresses, and the double modulo handles negative steps. For
      // example, 0 minus 1 gives 2047, and 2047 plus 1 gives 0.
      a = ((from + value) % all + all) % all;
    } else {
      // A typed address counts from the port on show; it may run past it.
      const std::int32_t n = value == keypad::kNoNumber ? 1 : std::max(value, 1);
      // For example, typing 10 on port 1 gives 9 + 512 = 521. Typing 600 on port 3 gives 599 +
      // 1536 = 2135, which is past the map and refused.
      a = std::min(n, all - 1) - 1 + static_cast<std::int32_t>(state_.Port * kPortSize);
      if (a >= all) return msg::IllegalAddress;
    }
    state_.DmxStart = static_cast<std::uint16_t>(a);
    return msg::Done;
  }
  return msg::IllegalParameter;
}

MessageCode CPatch::OnPatchWheel(InputEvent* e) {
  // Arguments 0 to 2 choose the wheel; any other argument keeps the one already chosen.
  if (e->argument < 3) state_.WizardWheel = static_cast<std::uint8_t>(e->argument);
  const MessageCode r = SetWizardValue(e->value, true);
  // IllegalParameter means the chosen slot is not a wizard wheel. The wheel is then handed to the
  // core's own wheel handling.
  return r == msg::IllegalParameter ? core_.HandleWheel(e) : r;
}

MessageCode CPatch::OnPatchKeypad(InputEvent* e) {
  if (!(state_.Wizard & kWizardRunning)) return core_.KeypadEntry(e);
  if (e->argument == keypad::kThru) {
    // THRU chooses the next wheel: the number typed for this one stays with it.
    core_.ClearTypedNumber();
    // THRU cycles the wheels 0, 1, 2, then back to 0.
    state_.WizardWheel = state_.WizardWheel < 2 ? static_cast<std::uint8_t>(state_.WizardWheel + 1) : 0;
    core_.Display.RedrawMask |= redraw::kScreen;
    return msg::KeepMessage;
  }
  const MessageCode r = core_.KeypadEntry(e);
  if (r != msg::Done || core_.Entry.TypedNumber == keypad::kNoNumber) return r;
  // Values typed in the wizard go to the chosen wheel as they are typed; the
  // number stays for STORE, which applies it once more.
  return SetWizardValue(core_.Entry.TypedNumber, false);
}

MessageCode CPatch::WizardAdd() {
  if (!(state_.Wizard & kWizardRunning) || core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets || !PatchEditComplete())
    return msg::IllegalKey;
  // A count of 0 adds nothing and is not an error.
  if (state_.AddCount == 0) return msg::Done;
  if (state_.DmxStart >= kDmxAddresses) return msg::IllegalAddress;
  if (state_.DeviceIndex == PatchScreenState::kNone) return msg::IllegalType;
  const std::uint32_t set = core_.Selections.FixtureSet;
  if (state_.StartNumber + state_.AddCount > Capacity(set)) return msg::FixtureNumberTooHigh;
  // Room first: nothing changes when the fixtures would not all fit.
  const std::uint32_t width = DeviceWidth(state_.DeviceIndex);
  std::uint32_t at = state_.DmxStart;
  // This is a dry run. Each fixture's run is sought from the end of the previous one. For example,
  // a width of 14 from address 100 with everything free gives runs at 100, 114 and 128.
  for (std::uint32_t k = 0; k < state_.AddCount; ++k) {
    const std::uint16_t run = patchRig_->FindFreeAddressRun(at, width);
    if (run == 0xFFFF) return msg::NotEnoughAddresses;
    at = run + width;
  }
  const std::uint32_t first = state_.StartNumber, last = first + state_.AddCount - 1u;
  // The places and the start address were checked against the set and the
  // map above, so the selections take them.
  patchFixtures_->Clear();
  static_cast<void>(patchFixtures_->SelectRange(set, first, last));
  // Added is set before AssignDevice. This sends AssignDevice down its normal path instead of back
  // into WizardAdd.
  state_.Wizard |= kWizardAdded;
  MessageCode r = AssignDevice();
  if (r == msg::Done) {
    // The places are selected again, and the start address becomes the only selected address,
    // before addresses are assigned with the wizard argument 128.
    patchFixtures_->Clear();
    static_cast<void>(patchFixtures_->SelectRange(set, first, last));
    patchAddresses_->Clear();
    static_cast<void>(patchAddresses_->Apply(state_.DmxStart));
    r = AssignAddresses(128);
  }
  if (!msg::IsSuccess(r)) return r;
  // The copy is committed only after both the device and the addresses succeed. The wizard then
  // resets for the next batch.
  if (const MessageCode c = CommitPatchEdit(); msg::IsFailure(c)) return c;
  InitPatchWizard();
  core_.GoToMode(screen::kFixtureAddresses, static_cast<std::uint8_t>(set), 1);
  return r;
}

MessageCode CPatch::PatchNextDevice() {
  if (core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return msg::NoSelection;
  // There must be either a wizard count or selected places to give a device to.
  if (state_.AddCount == 0 && (!patchFixtures_ || patchFixtures_->Count() == 0)) return msg::NoSelection;
  if ((state_.Wizard & kWizardRunning) && state_.StartNumber + state_.AddCount > Capacity(core_.Selections.FixtureSet))
    return msg::FixtureNumberTooHigh;
  state_.DeviceIndex = PatchScreenState::kNone;
  core_.GoToMode(screen::kDevice, 0, 1);
  return msg::Done;
}

// ---- screen 124 ----

// A device number typed before a key is chosen first; ENTER, STORE, DELETE
// and the library's keys stop at its error.
MessageCode CPatch::TakeTypedDevice(InputEvent* e) {
  const std::uint8_t code = e->code;
  const bool takes_number = code == kFnEnter || code == kFnStore || code == kFnDelete ||
                            code == kFnLoadDefaults;
  // Any key but the keypad first tries the typed number as the device. Only ENTER, STORE, DELETE
  // and load defaults stop at a refusal.
  if (core_.Entry.TypedNumber != keypad::kNoNumber && code != kFnKeypad) {
    const MessageCode r = ChooseDevice(core_.Entry.TypedNumber);
    core_.ClearTypedNumber();
    if (takes_number && r != msg::Done) return r;
  }
  return msg::NotTaken;
}

MessageCode CPatch::ToggleDeviceMedium() {
  kelvo::CShowStorage* shows = CShowFiles::Of(core_).Shows();
  if (shows == nullptr) return msg::Error;
  return shows->ToggleMedium() == msg::Done ? msg::Done : msg::Error;
}

MessageCode CPatch::OnDeviceUKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return ChooseDevice(e->argument);
}

MessageCode CPatch::LeaveDeviceSelect() {
  // Outside the wizard, leaving drops the chosen device. Either way, the library's medium goes
  // back to disk.
  if (!(state_.Wizard & kWizardRunning)) state_.DeviceIndex = PatchScreenState::kNone;
  if (kelvo::CShowStorage* shows = CShowFiles::Of(core_).Shows()) shows->UseDiskForLibrary();
  core_.GoToMode(screen::kPatch, core_.Selections.FixtureSet != 0 ? 1 : 0, 1);
  return msg::Done;
}

MessageCode CPatch::ChooseDevice(std::uint32_t n) {
  const kelvo::CDeviceLibrary* lib = patchRig_ ? patchRig_->Library() : nullptr;
  // Device numbers count from 1; the slots count from 0.
  if (lib == nullptr || n < 1 || n > kelvo::CDeviceLibrary::kSlots || lib->Slot(n - 1).IsFree())
    return msg::IllegalType;
  state_.DeviceIndex = static_cast<std::uint16_t>(n - 1);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

MessageCode CPatch::AssignDevice() {
  // In a running wizard that has not yet added its fixtures, this hands over to WizardAdd, which
  // calls back here once Added is set.
  if ((state_.Wizard & kWizardRunning) && !(state_.Wizard & kWizardAdded)) return WizardAdd();
  if (!PatchEditComplete() || core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets || patchFixtures_->Count() == 0)
    return msg::NoSelection;
  if (state_.DeviceIndex == PatchScreenState::kNone) return msg::IllegalType;
  const std::uint32_t set = core_.Selections.FixtureSet;
  MessageCode last = msg::Done;
  for (std::uint32_t o = 0; o < Capacity(set); ++o) {
    if (!patchFixtures_->IsSelectedInSet(set, o)) continue;
    // Each selected place is tried even after a failure. The last failure is the one reported.
    const MessageCode r = patchRig_->SetFixtureDevice(set, o, state_.DeviceIndex);
    if (r != msg::Done) last = r;
  }
  // A copy whose cells could not be laid out is not committed.
  const MessageCode built = patchRig_->RebuildCellsAndMap();
  NotePatchChanges();
  if (msg::IsFailure(built)) return built;
  // Inside the wizard no commit happens here, because WizardAdd commits after the addresses are
  // assigned.
  if (last != msg::Done || (state_.Wizard & kWizardRunning)) return last;
  if (const MessageCode c = CommitPatchEdit(); msg::IsFailure(c)) return c;
  patchFixtures_->Clear();
  core_.GoToMode(screen::kPatch, set != 0 ? 1 : 0, 1);
  return msg::Done;
}

std::uint16_t CPatch::DeleteDeviceKeyHelp(const InputEvent&) const {
  // A typed number is chosen as the device before the key (TakeTypedDevice).
  const kelvo::CDeviceLibrary* lib = patchRig_ ? patchRig_->Library() : nullptr;
  const std::uint32_t typed = core_.Entry.TypedNumber;
  bool chosen = state_.DeviceIndex != PatchScreenState::kNone;
  // As in TakeTypedDevice, a typed number replaces the chosen device.
  if (typed != keypad::kNoNumber)
    chosen = lib != nullptr && typed >= 1 && typed <= kelvo::CDeviceLibrary::kSlots && !lib->Slot(typed - 1).IsFree();
  return chosen ? static_cast<std::uint16_t>(kHelpDeleteChosenDevice) : kKeyRefused;
}

MessageCode CPatch::DeleteChosenDevice() {
  if (state_.DeviceIndex == PatchScreenState::kNone) return msg::IllegalKey;
  kelvo::CRigSetup* rig = EditedRig();
  if (rig == nullptr || rig->Library() == nullptr) return msg::Error;
  // The device is deleted by its DeviceId, looked up from the chosen slot.
  const MessageCode r = rig->DeleteDevice(rig->Library()->Slot(state_.DeviceIndex).DeviceId);
  if (r != msg::Done) return r;
  state_.DeviceIndex = PatchScreenState::kNone;
  // Without a working copy the device left the live rig itself.
  if (const MessageCode c = CommitOpenPatchEdit(); msg::IsFailure(c)) return c;
  return msg::Done;
}

MessageCode CPatch::OpenDeviceLibrary(std::uint32_t argument) {
  // Only the argument 10 (kFromDisk) opens the library.
  if (argument != kFromDisk) return msg::IllegalKey;
  const kelvo::CDeviceLibrary* lib = patchRig_ ? patchRig_->Library() : nullptr;
  // A full library is refused before the show folder is selected.
  if (lib != nullptr && lib->Count() >= kelvo::CDeviceLibrary::kSlots) return msg::TypeTableFull;
  if (kelvo::CShowStorage* shows = CShowFiles::Of(core_).Shows())
    if (const MessageCode r = shows->SelectShowFolder(kLibraryMode, -1); msg::IsFailure(r)) return r;
  // The chosen slot and device are reset, so the library page opens with nothing chosen.
  state_.ChosenSlot = PatchScreenState::kNone;
  state_.DeviceIndex = PatchScreenState::kNone;
  core_.GoToMode(screen::kDeviceLibrary, 0, 1);
  return msg::Done;
}

MessageCode CPatch::DeletePatchFixtures() {
  // Deleting needs the full working copy, a valid set and at least one selected place.
  if (!PatchEditComplete() || patchFixtures_->Count() == 0 || core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets)
    return msg::IllegalKey;
  for (std::uint32_t o = 0; o < Capacity(core_.Selections.FixtureSet); ++o) {
    if (!patchFixtures_->IsSelectedInSet(core_.Selections.FixtureSet, o)) continue;
    patchRig_->DeleteFixture(core_.Selections.FixtureSet, o);
  }
  // The commit happens before the selection is cleared. Its failure is reported only after the
  // selection and views are reset.
  const MessageCode committed = CommitPatchEdit();
  patchFixtures_->Clear();
  core_.RequestViewUpdates(0x40);
  return msg::IsFailure(committed) ? committed : msg::Done;
}

MessageCode CPatch::PatchBack() {
  if (patchFixtures_) patchFixtures_->Clear();
  // While the wizard runs with a set chosen, BACK returns to the wizard's view of all sets.
  // Otherwise BACK stops the wizard and opens the setup screen.
  if ((state_.Wizard & kWizardRunning) && core_.Selections.FixtureSet != kNoFixtureSet) {
    // Back to the wizard's overview of the three sets.
    core_.Selections.FixtureSet = kNoFixtureSet;
    InitPatchWizard();
    return msg::Done;
  }
  state_.Wizard &= static_cast<std::uint8_t>(~kWizardRunning);
  core_.GoToMode(screen::kSetup, 0, 1);
  return msg::Done;
}

MessageCode CPatch::SaveRigAsDefault() {
  // The show storage is switched to disk before the commit. A failed commit stops the save only
  // when there is a working copy.
  if (kelvo::CShowStorage* shows = CShowFiles::Of(core_).Shows()) shows->UseDiskForShows();
  const MessageCode r = CommitPatchEdit();
  if (msg::IsFailure(r) && patchRig_) return r;
  return CShowFiles::Of(core_).SaveShow(0, true);
}

// What the views read.
std::uint32_t CPatch::DisplayedDmxPort() const { return state_.Port; }
std::int32_t CPatch::SelectedDeviceType() const {
  // -1 stands for no device chosen.
  return state_.DeviceIndex == PatchScreenState::kNone ? -1 : state_.DeviceIndex;
}
std::int32_t CPatch::ChosenShowSlot() const {
  // The slot counts from 1, the page's items from 0.
  return state_.ChosenSlot == PatchScreenState::kNone || state_.ChosenSlot == 0 ? -1 : state_.ChosenSlot - 1;
}
