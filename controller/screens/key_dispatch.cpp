// The key road inside the console core: the first pass that takes the keys
// acting the same on every screen, the current screen's handler from the
// screen table, and the common key handler that gives every key its default.
//
// Naming: the "last object level" is the level whose object the keys act on
// (at most 4); the "current level" the entry level of the last screen entered
// with one (up to 8); the entry kind is the screen's prompt kind.
#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/key_routes.h"
#include "tables/screen_records.h"

// The help entry of an option number, where the help table has one.
std::size_t CConsoleContext::OptionHelpEntry(std::uint32_t option) {
  switch (option) {
    case 4: return kHelpFaderOff;
    case 5: return kHelpRateOption;
    case 6: return kHelpClearMemory;
    case 7: return kHelpDefaultCurve;
    case 8: return kHelpDefaultPattern;
    case 10: return kHelpTracking;
    case 11: return kHelpDefaults;
    case 12: return kHelpBehavior;
    case 13: return kHelpEnableControl;
    case 14: return kHelpSoundToLightOption;
    case 15: return kHelpNetwork;
    case 16: return kHelpProtection;
    case 17: return kHelpInputOutput;
    case 18: return kHelpInverseLcd;
    default: return kHelpNoHelp;
  }
}

// Each setup screen asks its own right. The park screens' STORE parks an
// address, and a question's YES answers what a guarded key asked.
bool CConsoleContext::WritesShowObject(screen::Id screen, const InputEvent& e) {
  if (screen::IsSetupScreen(screen) || screen == screen::kQuestion || screen == screen::kNotice ||
      screen == screen::kParkAndTest || screen == screen::kParkScene)
    return false;
  switch (e.code) {
    case kFnCopy:
    case kFnMove:
    case kFnStore:
    case kFnDelete:
    case kFnTime:
    case kFnText:
    case kFnLinkLoop:
    case kFnCueLink:
    case kFnTrigger:
    case kFnRenumber:
    case kFnChasePattern:
    case kFnLoops:
    case kFnLockLibraries: return true;
    case kFnStep: return e.argument == 1;  // "Insert Step"
    default: return false;
  }
}

MessageCode CConsoleContext::ShowKeyHelp(std::size_t entry) {
  return ShowHelpText(HelpTexts[entry < kHelpTextCount ? entry : kHelpNoHelp]);
}

void CConsoleContext::ClearTypedNumber() {
  Entry.TypedNumber = keypad::kNoNumber;
  Entry.TypedDigits = 0;
  Keypad.number_ended = false;
  Dispatch.StateFlags &= ~state_flag::kPointTyped;
  Dispatch.PendingStateFlags &= ~state_flag::kPointTyped;
}

MessageCode CConsoleCore::HandleGlobalKeys(InputEvent* e) {
  // The first pass's keys are rows (tables/key_routes.h), with their help.
  return RunKeyRow(FirstPassKeys, e);
}

MessageCode CConsoleContext::RunKeyRow(std::span<const ScreenKey> keys, InputEvent* e) {
  const ScreenKey* key = FindScreenKey(keys, *e);
  return key != nullptr ? key->handler(*this, e) : msg::NotTaken;
}

MessageCode CConsoleContext::OnShiftedKeypadKey(InputEvent* e) {
  if (!ShiftHeld()) return msg::NotTaken;
  // SHIFT with a digit or the point picks a display layout at once.
  if (e->argument >= 61 && e->argument <= 71) {
    std::uint32_t& index = Services.Header->Display.select_index;
    index = e->argument - 61;
    Services.Shell->SetDisplayLayout(index, false);
  }
  return msg::Done;
}

MessageCode CConsoleContext::OnHelpKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  if (Help.State == HelpModeState::kArmed) {
    Help.State = HelpModeState::kOff;
    Services.Shell->CloseViewPopup();
  } else {
    // Off, or a text showing: the next key shows its help.
    Help.State = HelpModeState::kArmed;
  }
  return msg::Done;
}

void CConsoleContext::OpenMapGrid(std::uint32_t kind) {
  Display.MapGrid = static_cast<std::uint8_t>(kind);
  if (Services.Shell != nullptr) Services.Shell->OpenMapGrid(kind);
}

void CConsoleContext::CloseMapGrid() {
  Display.MapGrid = 0;
  if (Services.Shell != nullptr) Services.Shell->CloseMapGrid();
}

// A touch on an extra's label: the extras become the set worked on, then the
// touch selects as the number keys do, from the row where it went down.
MessageCode CConsoleContext::OnExtraGridTouch(InputEvent* e) {
  constexpr std::uint32_t kExtras = 2;
  if (Selections.FixtureSet != kExtras) {
    InputEvent kind{kFnSelectionKind, kExtras, 0, event_flags::kKeyEvent};
    const MessageCode r = RunScreenHandler(Modes.CurrentMode, &kind);
    if (r != msg::Done) return r;
  }
  e->code = kFnUKey;
  e->flags = 0;
  Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CConsoleContext::OnDisplayKey(InputEvent* e) {
  if (DisplayKeyGoesToScreen()) {
    // Other screens give the Display key their own meaning as code 160.
    e->code = kFnExam;
    return msg::NotTaken;
  }
  if (e->argument == 1) {
    // Display select: its handler opens the PC's dialog on the rewritten key.
    GoToMode(screen::kDisplaySelect, 0, 1);
    ClearTypedNumber();
    e->code = kFnOpenDisplaySelect;
    e->argument = 0;
    e->value = 0;
    Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  Flags.ViewFlag ^= 1;
  if (Flags.ViewFlag) {
    // The live display shows the programmer's fixture set; without one the
    // spots, or the channels on a rig that has no spots.
    e->code = kFnSelectionKind;
    e->argument = Selections.FixtureSet < 3 ? Selections.FixtureSet : LiveDisplaySet();
    e->value = 0;
    e->flags = event_flags::kKeyEvent;
    Dispatch.RedispatchFlag = 1;
  }
  return msg::Done;
}

std::uint8_t CConsoleContext::LiveDisplaySet() const {
  constexpr std::uint8_t kSpots = 1;
  const kelvo::CFixtureTable* table = Services.Rig ? Services.Rig->Fixtures() : nullptr;
  if (table == nullptr || table->SetCount() <= kSpots) return 0;
  for (const std::uint16_t fixture : table->SetAt(kSpots).slots)
    if (fixture != 0xFFFF) return kSpots;
  return 0;
}

MessageCode CConsoleContext::CommonKeyHandler(InputEvent* e) {
  // The common keys are rows (tables/key_routes.h), with their help.
  return RunKeyRow(CommonKeys, e);
}

MessageCode CConsoleContext::OnResetKey(InputEvent* e) {
  if (Flags.InSetupFlag) return OnSetupKey(e);
  if (!ShiftHeld()) {
    Features().EndPatchEdit();
    return ResetAction();
  }
  if (KeyScriptState() == 1 || KeyScriptState() == 2) {
    e->code = kFnScript;
    e->argument = 0;
    return SetScriptState(0);
  }
  return Features().SaveLiveBankAndReleaseEditor();
}

MessageCode CConsoleContext::OnErrorKey(InputEvent*) { return msg::Error; }

MessageCode CConsoleContext::OpenPlaybackNumber(InputEvent*) {
  GoToMode(screen::kPlaybackNumber, 0, 1);
  return msg::Done;
}

MessageCode CConsoleContext::OnEditKey(InputEvent*) {
  if (ShiftHeld()) {
    HomeReset(1);
    return msg::Done;
  }
  // Leaving setup this way commits the patch like every other way out.
  if (Flags.InSetupFlag) {
    Flags.InSetupFlag = 0;
    if (const MessageCode r = Features().LeaveSetup(1); msg::IsFailure(r)) return r;
  }
  GoToMode(screen::kMain, 0, 1);
  Flags.EditFlag = 1;
  return msg::Done;
}

MessageCode CConsoleContext::TakeWithHelpOnly(InputEvent*) { return msg::Done; }

MessageCode CConsoleContext::OnSetupPress(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return OnSetupKey(e);
}

MessageCode CConsoleContext::OnWheelPress(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  e->code = kFnWheel;
  e->value = 0;
  e->flags = 0;
  Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

// SYS RATE works on every screen as on the behaviour screen.
MessageCode CConsoleContext::OnSysRateKey(InputEvent* e) { return RunScreenHandler(screen::kBehavior, e); }

MessageCode CConsoleContext::OnCopyOrMoveKey(InputEvent* e) {
  if (Modes.CurrentMode != screen::kMain) {
    GoToMode(screen::kMain, 0, 1);
  }
  Flags.EditFlag = 1;
  Prompt.CopyMode = e->code == kFnCopy ? 1 : 2;
  GoToMode(screen::kCopyMoveExchangeSource, 0, 1);
  return msg::Done;
}

MessageCode CConsoleContext::OpenSmpte(InputEvent*) {
  GoToMode(screen::kSmpte, 0, 1);
  return msg::Done;
}

MessageCode CConsoleContext::OnTextKey(InputEvent* e) {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  if (NumberSelectionCount() > 1 || (Path.ObjectTypes[level] == 1 && Path.ObjectNumbers[level] == 0))
    return msg::IllegalNumber;
  if (Entry.TypedNumber != keypad::kNoNumber) {
    Path.ObjectNumbers[level] = Entry.TypedNumber;
    ClearTypedNumber();
  }
  GoToMode(screen::kTextEntry, 0, 1);
  return msg::Done;
}

MessageCode CConsoleContext::OnSetupKey(InputEvent* e) {
  if (!Flags.InSetupFlag) {
    HomeReset(0);
    Flags.InSetupFlag = 1;
    GoToMode(screen::kSetup, 0, 1);
    // SHIFT + SETUP (argument 3) goes on to the menu's "Create And Patch".
    if (e != nullptr && e->code == kFnSetup && e->argument == 3) Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  Flags.InSetupFlag = 0;
  const MessageCode r = Features().LeaveSetup(1);
  if (msg::IsFailure(r)) return r;
  GoToMode(screen::kMain, 0, 1);
  return r;
}

screen::Id CConsoleContext::ObjectScreenOfLevel() const {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  const std::uint32_t type = Path.ObjectTypes[level];
  return type < 13 ? ObjectScreenByType[type] : screen::kMain;
}

MessageCode CConsoleContext::DispatchToMode(InputEvent* e) { return RunScreenHandler(ObjectScreenOfLevel(), e); }

MessageCode CConsoleCore::CallModeHandler(InputEvent* e) {
  // A screen a right guards (its row in the screen table names the right) is
  // reached by more roads than its menu entry (the DMX patch keys, the way
  // back, the screens it leads on to): every key on it checks the right
  // again, but for the keys that lead away from it (SETUP and the setup keys,
  // which ask their own rights, and RESET) and SYS RATE, a performance key of
  // every screen.
  const std::uint32_t right = CurrentModeRecord().right;
  const bool free_key = e->code == kFnSetup || e->code == kFnReset || e->code == kFnSysRate;
  if (right != 0 && !free_key && !CheckRight(right)) return msg::AccessDenied;
  // Every road that writes a show object asks the programming right, whichever
  // screen's handler takes the key.
  if (WritesShowObject(Modes.CurrentMode, *e) && !CheckRight(RightProgramming))
    return msg::AccessDenied;
  return RunScreenHandler(Modes.CurrentMode, e);
}

MessageCode CConsoleContext::RunScreenHandler(screen::Id screen, InputEvent* e) {
  const ModeRecord& record = ModeTable[screen];
  const ScreenKeys& keys = *record.keys;
  if (keys.first != nullptr) {
    if (const MessageCode r = keys.first(*this, e); r != msg::NotTaken) return r;
  }
  if (const ScreenKey* key = FindScreenKey(keys.keys, *e)) return key->handler(*this, e);
  if (keys.others != nullptr) return keys.others(*this, e, screen);
  return HandOn(screen, e);
}

MessageCode CConsoleContext::HandOn(screen::Id from, InputEvent* e) {
  const ModeRecord& record = ModeTable[from];
  if (record.otherKeys == OtherKeys::kAnotherScreen) return RunScreenHandler(*record.keys->handsOnTo, e);
  return HandOnOtherKey(record.otherKeys, e);
}

MessageCode CConsoleContext::HandOnOtherKey(OtherKeys other, InputEvent* e) {
  switch (other) {
    case OtherKeys::kMainScreen: return RunScreenHandler(screen::kMain, e);
    case OtherKeys::kCommonKeys: return CommonKeyHandler(e);
    case OtherKeys::kScreenBefore:
      // Back to the screen before, which takes the key.
      if (const MessageCode back = GoBack(); msg::IsFailure(back)) return back;
      Dispatch.RedispatchFlag = 1;
      return msg::Done;
    case OtherKeys::kObjectScreen: return RunScreenHandler(ObjectScreenOfLevel(), e);
    case OtherKeys::kAnotherScreen:  // HandOn names the screen
    case OtherKeys::kNone: break;
  }
  return msg::IllegalKey;
}
