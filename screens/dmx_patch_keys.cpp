// The DMX patch keys: EXTRA (or the editor's DELETE) moves the editor's
// fixtures into the patch working copy and opens the DMX address patch
// screen 112, where addresses are typed or stepped and patched with ENTER or
// STORE; CHANNEL, ML and EXTRA lead on to the scroller and external address
// screen 113.
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "controller/shell_port.h"
#include "show_data/fixture_selection.h"
#include "show_data/group_selection.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/mode_table.h"

namespace {
constexpr std::size_t kHelpDim = 212;          // + the key's argument: DIM, EXTERNAL
constexpr std::size_t kHelpClearAddresses = 214;
constexpr std::size_t kHelpStepAddress = 215;  // + PREV 0, NEXT 1
constexpr std::size_t kHelpPlus = 266;         // + 0 "+", 1 "-"
constexpr std::size_t kHelpSetAddresses = 217;
constexpr std::size_t kHelpClearFixtures = 218;
constexpr std::size_t kHelpCe = 325;
constexpr MessageCode kPatchSuccessful = 29;
constexpr std::uint32_t kDeletePrompt = 4;
constexpr std::uint32_t kPortSize = 512, kDmxAddresses = 2048;
constexpr std::uint32_t kFixtureMapGrid = 1, kDmxMapGrid = 2;
constexpr std::uint32_t kWizardArgument = 128, kOneToOne = 256;
constexpr std::uint32_t kPrev = 0, kNext = 1, kPlus = 2, kMinus = 3;
constexpr std::uint32_t kEditorScreen = 46, kFixturePropertiesScreen = 133;
constexpr std::uint32_t kDeleteAddressScreen = 110, kDeleteFixtureScreen = 111;
constexpr std::uint32_t kAddressSelectScreen = 126, kWizardScreen = 122, kAddressMenuScreen = 125;

// The port whose addresses hold a; no address (65535) counts as the last port.
std::uint8_t PortOf(std::uint32_t a) { return static_cast<std::uint8_t>(a < 3 * kPortSize ? a / kPortSize : 3); }

bool TakesTypedEntry(std::uint8_t code) { return code != kFnKeypad && code != kFnUKey; }

// The keys screens 112 and 113 take alike; false for the others.
bool SharedPatchKey(CConsoleCore& core, InputEvent* e, MessageCode& r) {
  switch (e->code) {
    case kFnSelectionKind: r = core.OnPatchAddressSetKey(e); return true;
    case kFnPrevNext: r = core.StepPatchAddress(e); return true;
    case kFnKeypad: r = core.KeypadEntry(e); return true;
    case kFnEnter:
    case kFnStore: r = core.OnPatchEnterKey(e); return true;
    case kFnExtra: r = msg::Done; return true;
    default: return false;
  }
}

// "ARE YOU SURE?" before a patch is cleared; any answer but yes leaves the
// prompt on "Delete" and is the result.
MessageCode AskBeforeUnpatch(CConsoleCore& core) {
  const MessageCode answer = core.AskUser(0, nullptr, msg::AreYouSure, 0, 0);
  if (answer != msg::Done) core.Entry.EntryKind = kDeletePrompt;
  return answer;
}
}  // namespace

// ---- EXTRA: into the DMX patch screen ----

MessageCode CConsoleCore::OnDimPatchKey(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpDim + (e->argument < 2 ? e->argument : 0));
  const bool open = PatchEditComplete() || BeginPatchEdit() == msg::Done;
  if (open) {
    if (Selections.FixtureSet == kNoFixtureSet) Selections.FixtureSet = 0;
    MoveEditorSelectionToPatch();
    if (Modes.CurrentMode != kFixturePropertiesScreen && Shell != nullptr)
      Shell->OpenMapGrid(Modes.CurrentMode == kEditorScreen ? kFixtureMapGrid : kDmxMapGrid);
  }
  const std::uint32_t before = Modes.CurrentMode;
  const MessageCode r = OnDimExternalKey(e->argument);
  // Only the address selection screen the external key entered is left.
  if (Modes.CurrentMode == kAddressSelectScreen && before != kAddressSelectScreen) GoBack();
  if (r > msg::Done) return r;
  const std::uint32_t now = Modes.CurrentMode;
  if (now != kDeleteAddressScreen && now != kDeleteFixtureScreen) GoToMode(112, Selections.FixtureSet, 1);
  return r;
}

// The moved fixtures leave the editor's selection for good.
void CConsoleCore::MoveEditorSelectionToPatch() {
  kelvo::CFixtureCellSelection* editor = Editor.Selection.get();
  if (editor == nullptr || !PatchFixtures) return;
  for (const std::uint16_t fixture : editor->Order().Ids()) {
    PatchFixtures->Select(fixture);
    editor->Deselect(fixture);
  }
}

// ---- Screen 112, DMX address patch ----

MessageCode CConsoleCore::OnDmxPatchScreenKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  if (TakesTypedEntry(code) && (Entry.TypedNumber != keypad::kNoNumber || Keypad.range)) {
    // SelectTypedAddress forgets the typed address whatever it answers.
    const MessageCode r = SelectTypedAddress();
    if (r != msg::Done) return r;
  }
  MessageCode r = msg::Done;
  if (SharedPatchKey(*this, e, r)) return r;
  switch (code) {
    case kFnWheel: return ShiftHeld() ? StepDmxPort() : OnPatchScrollWheel(e);
    case kFnWheelPress: return StepDmxPort();
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      ClearTypedNumber();
      return SelectAddressByKey(e->argument, static_cast<std::uint32_t>(e->value));
    case kFnExternal: return OnDimExternalKey(e->argument);
    case kFnDelete: return ClearPatchedAddresses();
    case kFnBack: return LeaveDmxPatchScreen();
    case kFnNextPort: return NextDmxPort();
    default: return RunMainScreenAfterReset(e);
  }
}

MessageCode CConsoleCore::LeaveDmxPatchScreen() {
  std::uint32_t previous = 0;
  if (PeekPreviousMode(&previous, nullptr) && previous == kWizardScreen) {
    if (Shell != nullptr) Shell->CloseMapGrid();
    return GoToMode(kWizardScreen, Selections.FixtureSet != 0 ? 1 : 0, 1);
  }
  return GoToMode(kAddressMenuScreen, Selections.FixtureSet, 1);
}

MessageCode CConsoleCore::RunMainScreenAfterReset(InputEvent* e) {
  ResetFlashAndMapGrid();
  return RunScreenHandler(0, e);
}

// ---- Screen 113, scroller and external address ----

MessageCode CConsoleCore::OnScrollerPatchScreenKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  if (TakesTypedEntry(code) && (Entry.TypedNumber != keypad::kNoNumber || Keypad.range)) CommitTypedPatchFixture();
  MessageCode r = msg::Done;
  if (SharedPatchKey(*this, e, r)) return r;
  switch (code) {
    case kFnUKey:
      if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
      ClearTypedNumber();
      return SelectPatchPlaceByKey(e->argument, static_cast<std::uint32_t>(e->value));
    case kFnDelete: return ClearPatchedFixtures();
    default: return RunMainScreenAfterReset(e);
  }
}

// ---- The patch keys' actions ----

void CConsoleCore::ShowPortOfDmxStart() {
  Patch.Port = PortOf(Patch.DmxStart);
  Display.RedrawMask |= 0x01;
}

MessageCode CConsoleCore::OnPatchEnterKey(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpSetAddresses);
  const bool enter = e->code == kFnEnter;
  const std::uint32_t a = e->code == kFnStore ? e->argument : 0;
  const MessageCode r = AssignAddresses(a == kWizardArgument || a == kOneToOne ? a : 0);
  if (r <= msg::Done) {
    ClearPatchSelections();
    GoBack();  // leaves the address menu the assignment entered
    if (enter) ShowPortOfDmxStart();
    if (Modes.CurrentMode == 112) {
      GoToMode(kFixturePropertiesScreen, IsSpotSelection(), 1);
      Patch.External = 0;
    } else if (Modes.CurrentMode == 113) {
      GoToMode(112, Selections.FixtureSet, 1);
    }
    return kPatchSuccessful;
  }
  if (r == msg::IllegalKey && enter) {
    // Nothing to patch: ENTER only shows the port of the address typed.
    ShowPortOfDmxStart();
    return msg::Done;
  }
  return r;
}

MessageCode CConsoleCore::OnPatchAddressSetKey(InputEvent* e) {
  Keypad.range = false;
  Keypad.slash = false;
  GoToMode(0, 0, 1);
  GoToMode(113, 0, 1);
  Selections.FixtureSet = static_cast<std::uint8_t>(e->argument < 3 ? e->argument : 0);
  ShowPortOfDmxStart();
  return msg::Done;
}

MessageCode CConsoleCore::ClearPatchedAddresses() {
  if (Help.State == 1) return ShowKeyHelp(kHelpClearAddresses);
  if (Patch.DmxStart == PatchScreenState::kNone) return msg::IllegalAddress;
  if (PatchEditComplete()) {
    const MessageCode answer = AskBeforeUnpatch(*this);
    if (answer != msg::Done) return answer;
    UnpatchSelectedAddresses();
  }
  ClearPatchSelections();
  return msg::Done;
}

MessageCode CConsoleCore::ClearPatchedFixtures() {
  if (Help.State == 1) return ShowKeyHelp(kHelpClearFixtures);
  if (PatchEditComplete()) {
    const MessageCode answer = AskBeforeUnpatch(*this);
    if (answer != msg::Done) return answer;
    UnpatchSelectedFixtures();
  }
  GoToMode(113, 0, 1);
  return msg::Done;
}

// PREV and NEXT move the highest selected address one step within the port
// on show; "+" and "-" choose whether typed addresses add or take out.
MessageCode CConsoleCore::StepPatchAddress(InputEvent* e) {
  const std::uint32_t key = e->argument;
  if (Help.State == 1) return ShowKeyHelp(key < kPlus ? kHelpStepAddress + key : kHelpPlus + (key - kPlus) % 2);
  if (!PatchEditComplete()) return msg::Error;
  kelvo::CChannelSelection& s = *PatchAddresses;
  if (key == kPlus) {
    s.SetRemoveMode(false);
    Prompt.Plus = 1;
  } else if (key == kMinus) {
    s.SetRemoveMode(true);
  } else if (key == kPrev || key == kNext) {
    if (static_cast<std::uint16_t>(Entry.TypedNumber + 1) >= kDmxAddresses) return msg::IllegalAddress;
    s.SetRemoveMode(false);
    const std::uint32_t low = s.Lowest(), high = s.Highest(), last = s.LastAdded();
    const std::uint32_t first = Patch.Port * kPortSize, end = first + kPortSize;
    std::uint16_t a = static_cast<std::uint16_t>(high);
    if (high < kDmxAddresses && s.IsSelected(high) && high <= end)
      a = static_cast<std::uint16_t>(key == kNext ? high + 1 : high - 1);
    if (a == 0xFFFF || a < first) a = static_cast<std::uint16_t>(first);
    if (a >= end) a = static_cast<std::uint16_t>(end - 1);
    s.Apply(a);
    if (key == kPrev) s.Remove(a + 1u);
    if (key == kNext || last != low)
      for (std::uint32_t b = a; b-- > low;) s.Remove(b);
    Patch.DmxStart = a;
    Display.RedrawMask |= 0x01 | 0x08;
  }
  return GoToMode(112, Selections.FixtureSet, Modes.CurrentMode == 112 ? 0 : 1);
}

// ---- CE in the patch wizard ----

// The value of the chosen wizard wheel goes back to 0.
MessageCode CConsoleCore::PatchWizardCe(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpCe);
  const std::uint8_t w = Patch.WizardWheel;
  if (w >= 3) return msg::Done;
  const WheelSlot& slot = WheelSlots[w];
  if (slot.Function == kWheelWizardCount && slot.Parameter == 0)
    Patch.AddCount = 0;
  else if (slot.Function == kWheelWizardCount)
    Patch.StartNumber = 0;
  else if (slot.Function == kWheelPatchAddress)
    Patch.DmxStart = 0;
  Display.RedrawMask |= 0x01 | 0x08;
  return msg::Done;
}
