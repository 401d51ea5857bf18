// The DMX patch keys: EXTRA (or the editor's DELETE) moves the editor's
// fixtures into the patch working copy and opens the DMX address patch
// screen 112, where addresses are typed or stepped and patched with ENTER or
// STORE; CHANNEL, ML and EXTRA lead on to the scroller and external address
// screen 113.
#include "features/patch/patch.h"

#include "controller/keypad_entry.h"
#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "features/programmer/programmer.h"
#include "show_data/fixture_selection.h"
#include "show_data/group_selection.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {
constexpr std::uint32_t kDeletePrompt = 4;
constexpr std::uint32_t kPortSize = 512, kDmxAddresses = 2048;
constexpr std::uint32_t kFixtureMapGrid = 1, kDmxMapGrid = 2;
constexpr std::uint32_t kWizardArgument = 128, kOneToOne = 256;
constexpr std::uint32_t kPrev = 0, kNext = 1, kPlus = 2, kMinus = 3;

// The port whose addresses hold a; no address (65535) counts as the last port.
std::uint8_t PortOf(std::uint32_t a) { return static_cast<std::uint8_t>(a < 3 * kPortSize ? a / kPortSize : 3); }

bool TakesTypedEntry(std::uint8_t code) { return code != kFnKeypad && code != kFnUKey; }

// A number or a range typed and not yet taken.
bool TypedEntryWaits(const CConsoleContext& core) {
  return core.Entry.TypedNumber != keypad::kNoNumber || core.Keypad.range;
}

// "ARE YOU SURE?" before a patch is cleared; any answer but yes leaves the
// prompt on "Delete" and is the result.
MessageCode AskBeforeUnpatch(CConsoleContext& core) {
  const MessageCode answer = core.AskUser(0, msg::AreYouSure, 0, 0);
  if (answer != msg::Done) core.Entry.EntryKind = kDeletePrompt;
  return answer;
}
}  // namespace

// ---- EXTRA: into the DMX patch screen ----

std::uint16_t CPatch::DimKeyHelp(const InputEvent& e) const {
  return static_cast<std::uint16_t>(kHelpDim + (e.argument < 2 ? e.argument : 0));
}

MessageCode CPatch::OnDimPatchKey(InputEvent* e) {
  if (!core_.CheckRight(RightPatchDimmers)) return msg::AccessDenied;
  const bool open = PatchEditComplete() || BeginPatchEdit() == msg::Done;
  if (open) {
    if (core_.Selections.FixtureSet == kNoFixtureSet) core_.Selections.FixtureSet = 0;
    MoveEditorSelectionToPatch();
    if (core_.Modes.CurrentMode != screen::kFixtureProperties)
      core_.OpenMapGrid(core_.Modes.CurrentMode == screen::kEditor ? kFixtureMapGrid : kDmxMapGrid);
  }
  const screen::Id before = core_.Modes.CurrentMode;
  const MessageCode r = OnDimExternalKey(e->argument);
  // Only the address selection screen the external key entered is left;
  // entering it pushed the screen before, so there is one to go back to.
  if (core_.Modes.CurrentMode == screen::kDmxAddresses && before != screen::kDmxAddresses)
    static_cast<void>(core_.GoBack());
  if (!msg::IsSuccess(r)) return r;
  const screen::Id now = core_.Modes.CurrentMode;
  if (now != screen::kDeleteDmxAddress && now != screen::kDeleteFixtureAddress)
    core_.GoToMode(screen::kDmxAddressPatch, core_.Selections.FixtureSet, 1);
  return r;
}

// The moved fixtures leave the editor's selection for good.
void CPatch::MoveEditorSelectionToPatch() {
  kelvo::CFixtureCellSelection* editor = CProgrammer::Of(core_).WorkingSelection();
  if (editor == nullptr || !patchFixtures_) return;
  // Each fixture leaves the editor, where it is selected. One the working
  // copy no longer holds has no place there to be selected in.
  for (const std::uint16_t fixture : editor->Order().Ids()) {
    static_cast<void>(patchFixtures_->Select(fixture));
    static_cast<void>(editor->Deselect(fixture));
  }
}

// ---- Screen 112, DMX address patch ----

MessageCode CPatch::TakeTypedDmxAddress(InputEvent* e) {
  if (!TakesTypedEntry(e->code) || !TypedEntryWaits(core_)) return msg::NotTaken;
  // SelectTypedAddress forgets the typed address whatever it answers.
  const MessageCode r = SelectTypedAddress();
  return r == msg::Done ? msg::NotTaken : r;
}

MessageCode CPatch::OnDmxPatchWheel(InputEvent* e) {
  return core_.ShiftHeld() ? StepDmxPort() : OnPatchScrollWheel(e);
}

MessageCode CPatch::LeaveDmxPatchScreen() {
  screen::Id previous = screen::kMain;
  if (core_.PeekPreviousMode(&previous, nullptr) && previous == screen::kPatch) {
    core_.CloseMapGrid();
    core_.GoToMode(screen::kPatch, core_.Selections.FixtureSet != 0 ? 1 : 0, 1);
    return msg::Done;
  }
  core_.GoToMode(screen::kFixtureAddresses, core_.Selections.FixtureSet, 1);
  return msg::Done;
}

MessageCode CPatch::RunMainScreenAfterReset(InputEvent* e, screen::Id from) {
  CProgrammer::Of(core_).ResetFlashAndMapGrid();
  return core_.HandOn(from, e);
}

// ---- Screen 113, scroller and external address ----

MessageCode CPatch::TakeTypedScrollerPlace(InputEvent* e) {
  if (TakesTypedEntry(e->code) && TypedEntryWaits(core_)) CommitTypedPatchFixture();
  return msg::NotTaken;
}

// ---- The patch keys' actions ----

void CPatch::ShowPortOfDmxStart() {
  state_.Port = PortOf(state_.DmxStart);
  core_.Display.RedrawMask |= redraw::kScreen;
}

MessageCode CPatch::OnPatchEnterKey(InputEvent* e) {
  const bool enter = e->code == kFnEnter;
  const std::uint32_t a = e->code == kFnStore ? e->argument : 0;
  const MessageCode r = AssignAddresses(a == kWizardArgument || a == kOneToOne ? a : 0);
  if (msg::IsSuccess(r)) {
    ClearPatchSelections();
    // Leaves the address menu the assignment entered. Without a screen to go
    // back to the console stays where it is: the patch is committed either
    // way, and what follows goes by the screen actually shown.
    static_cast<void>(core_.GoBack());
    if (enter) ShowPortOfDmxStart();
    if (core_.Modes.CurrentMode == screen::kDmxAddressPatch) {
      core_.GoToMode(screen::kFixtureProperties, core_.IsSpotSelection(), 1);
      state_.External = 0;
    } else if (core_.Modes.CurrentMode == screen::kScrollerAndExternalAddress) {
      core_.GoToMode(screen::kDmxAddressPatch, core_.Selections.FixtureSet, 1);
    }
    return msg::PatchSuccessful;
  }
  if (r == msg::IllegalKey && enter) {
    // Nothing to patch: ENTER only shows the port of the address typed.
    ShowPortOfDmxStart();
    return msg::Done;
  }
  return r;
}

MessageCode CPatch::OnPatchAddressSetKey(InputEvent* e) {
  core_.Keypad.range = false;
  core_.Keypad.slash = false;
  core_.GoToMode(screen::kMain, 0, 1);
  core_.GoToMode(screen::kScrollerAndExternalAddress, 0, 1);
  core_.Selections.FixtureSet = static_cast<std::uint8_t>(e->argument < 3 ? e->argument : 0);
  ShowPortOfDmxStart();
  return msg::Done;
}

MessageCode CPatch::ClearPatchedAddresses() {
  if (state_.DmxStart == PatchScreenState::kNone) return msg::IllegalAddress;
  if (PatchEditComplete()) {
    const MessageCode answer = AskBeforeUnpatch(core_);
    if (answer != msg::Done) return answer;
    if (const MessageCode r = UnpatchSelectedAddresses(); msg::IsFailure(r)) return r;
  }
  ClearPatchSelections();
  return msg::Done;
}

MessageCode CPatch::ClearPatchedFixtures() {
  if (PatchEditComplete()) {
    const MessageCode answer = AskBeforeUnpatch(core_);
    if (answer != msg::Done) return answer;
    // With no fixture selected there is nothing to unpatch, and the screen
    // opens all the same.
    const MessageCode r = UnpatchSelectedFixtures();
    if (msg::IsFailure(r) && r != msg::IllegalKey) return r;
  }
  core_.GoToMode(screen::kScrollerAndExternalAddress, 0, 1);
  return msg::Done;
}

std::uint16_t CPatch::AddressStepHelp(const InputEvent& e) const {
  const std::uint32_t key = e.argument;
  return static_cast<std::uint16_t>(key < kPlus ? kHelpPrevAddress + key : kHelpPlus + (key - kPlus) % 2);
}

// PREV and NEXT move the highest selected address one step within the port
// on show; "+" and "-" choose whether typed addresses add or take out.
MessageCode CPatch::StepPatchAddress(InputEvent* e) {
  const std::uint32_t key = e->argument;
  if (!PatchEditComplete()) return msg::Error;
  kelvo::CChannelSelection& s = *patchAddresses_;
  if (key == kPlus) {
    s.SetRemoveMode(false);
    core_.Prompt.Plus = 1;
  } else if (key == kMinus) {
    s.SetRemoveMode(true);
  } else if (key == kPrev || key == kNext) {
    if (static_cast<std::uint16_t>(core_.Entry.TypedNumber + 1) >= kDmxAddresses) return msg::IllegalAddress;
    s.SetRemoveMode(false);
    const std::uint32_t low = s.Lowest(), high = s.Highest(), last = s.LastAdded();
    const std::uint32_t first = state_.Port * kPortSize, end = first + kPortSize;
    std::uint16_t a = static_cast<std::uint16_t>(high);
    if (high < kDmxAddresses && s.IsSelected(high) && high <= end)
      a = static_cast<std::uint16_t>(key == kNext ? high + 1 : high - 1);
    if (a == 0xFFFF || a < first) a = static_cast<std::uint16_t>(first);
    if (a >= end) a = static_cast<std::uint16_t>(end - 1);
    // `a` was kept within the port on show, so the map takes it and the
    // addresses below it; one past the map's end was never selected, so
    // there is nothing to take out there.
    msg::CannotFail(s.Apply(a));
    if (key == kPrev) static_cast<void>(s.Remove(a + 1u));
    if (key == kNext || last != low)
      for (std::uint32_t b = a; b-- > low;) static_cast<void>(s.Remove(b));
    state_.DmxStart = a;
    core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  }
  core_.GoToMode(screen::kDmxAddressPatch, core_.Selections.FixtureSet, core_.Modes.CurrentMode == screen::kDmxAddressPatch ? 0 : 1);
  return msg::Done;
}

// ---- CE in the patch wizard ----

// The value of the chosen wizard wheel goes back to 0.
MessageCode CPatch::PatchWizardCe(InputEvent*) {
  const std::uint8_t w = state_.WizardWheel;
  if (w >= 3) return msg::Done;
  const WheelSlot& slot = core_.Screen.WheelSlots[w];
  if (slot.Function == kWheelWizardCount && slot.Parameter == 0)
    state_.AddCount = 0;
  else if (slot.Function == kWheelWizardCount)
    state_.StartNumber = 0;
  else if (slot.Function == kWheelPatchAddress)
    state_.DmxStart = 0;
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}
