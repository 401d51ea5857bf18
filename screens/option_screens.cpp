// The system options screens: the options menu (137), behaviour toggles
// (138), defaults (139) with their editors (142..146, 150, 151), tools (140),
// the clock (149) and clearing the memory (152). Every setting lives in the
// show header; the operations that write one check the right themselves, so
// no road around a key handler writes without it.
#include <algorithm>
#include <ctime>

#include "controller/console_core.h"
#include "controller/engine_busy_guard.h"
#include "engine/engine_entry_points.h"
#include "engine/playback_engine.h"
#include "engine/panel_control_state.h"
#include "screens/help_texts.h"
#include "screens/mode_table.h"
#include "screens/soft_key_bar.h"
#include "screens/user_table.h"
#include "show_data/dimmer_curves.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"

namespace {

namespace flag = kelvo::SystemFlag;

constexpr std::uint32_t kSetupMenu = 121;
constexpr std::uint32_t kOptionsMenu = 137;
constexpr std::uint32_t kSystemTimeScreen = 145;
constexpr std::uint32_t kObjectTimeScreen = 146;
// Measured like EditedTime in 1/100 s, so this cap is 3600 s, one hour; both the wheel and the
// keypad entry clamp to it.
constexpr std::uint32_t kMaxEditedTime = 360000;
// All 32 bits set; it goes to HomeParameters as the type mask, so every type is homed.
constexpr std::uint32_t kAllTypes = 0xFFFFFFFFu;
// A SystemFlags bit with no named constant; behaviour option 18 toggles it the same way as the
// named flags.
constexpr std::uint32_t kInverseDisplay = 0x200;

constexpr MessageCode kRestartWithWheels = 145;
constexpr MessageCode kRestart = 146;
constexpr MessageCode kClearedAllData = 30;
constexpr MessageCode kClearedObjects = 31;
constexpr std::uint8_t kInsertSoftwareDisk = 84;

// The help entry of an option number, where the help table has one.
std::size_t OptionHelpEntry(std::uint32_t option) {
  // Options 4 to 18 map to help entry 241 + option, so option 7 gives 248. Option 9 and every
  // number outside 4..18 get kHelpNoHelp.
  switch (option) {
    case 4: return 245;
    case 5: return 246;
    case 6: return 247;
    case 7: return 248;
    case 8: return 249;
    case 10: return 251;
    case 11: return 252;
    case 12: return 253;
    case 13: return 254;
    case 14: return 255;
    case 15: return 256;
    case 16: return 257;
    case 17: return 258;
    case 18: return 259;
    default: return kHelpNoHelp;
  }
}

// SystemFlags bit of the plain on/off behaviour options; 0 for the others.
std::uint32_t BehaviorFlag(std::uint32_t option) {
  // A non-zero result makes ToggleBehaviorOption treat the option as a plain flag flip. A 0 sends
  // the option on to the byte-valued options further down.
  switch (option) {
    case 4: return flag::FaderBO;
    case 5: return flag::ConsoleRate;
    case 10: return flag::Track;
    case 13: return flag::FdrCntrl;
    case 18: return kInverseDisplay;
    case 21: return flag::PbAutoBO;
    case 25: return flag::ObjectInfo;
    case 27: return flag::Paging_Faders;
    case 29: return flag::Faders_As_Editor;
    case 37: return flag::FlaseOnPbs;
    case 39: return flag::ClrEditorAStor;
    default: return 0;
  }
}

// The default time of object-time kind 1 cue, 2 scene, 3 chase, 4 chase step.
std::uint32_t& KindDefaultTime(kelvo::ShowHeader& h, std::uint32_t kind) {
  static constexpr std::uint32_t kKinds[4] = {kelvo::TimeKind::Cue, kelvo::TimeKind::Scene,
                                              kelvo::TimeKind::Chase, kelvo::TimeKind::ChaseStep};
  // Kind 1..4 picks index 0..3. The & 3 keeps any other kind inside the array: kind 0 wraps to
  // index 3 (chase step) and kind 5 to index 0 (cue). The returned reference lets callers write
  // the header field directly.
  return h.DefaultTime[kKinds[(kind - 1) & 3]];
}

// The clock wheel uses this to turn a wheel delta of any size into a single step of +1 or -1.
std::int32_t Sign(std::int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

// In help mode (Help.State 1) the option screens show the option's help entry instead of acting.
MessageCode CConsoleCore::ShowOptionHelp(std::uint32_t option) {
  return ShowKeyHelp(OptionHelpEntry(option));
}

// Keys that none of the option screens take go to the handler of setup menu screen 121.
MessageCode CConsoleCore::SetupMenuFallback(InputEvent* e) { return RunScreenHandler(kSetupMenu, e); }

// ---- Screen 137 (and 145): the options menu ----

MessageCode CConsoleCore::OnSystemOptionsKey(InputEvent* e) {
  // The handlers of screens 138, 139, 140, 142..144, 146 and 152 fall back to this one for keys
  // they do not take, so wheel, keypad, store and back behave alike on all of them.
  switch (e->code) {
    case kFnWheel: return OnOptionTimeWheel(e);
    case kFnKeypad: return TypeOptionTime(e);
    case kFnSysRate:
    // SYS RATE carries the option number in its argument, so it runs through the same switch as
    // the option soft keys.
    case kFnOption: return RunSystemOption(e->argument);
    case kFnStore: return StoreEditedTime();
    case kFnBack: return LeaveOptionScreen();
    default: return SetupMenuFallback(e);
  }
}

MessageCode CConsoleCore::OnOptionTimeWheel(InputEvent* e) {
  // Only wheels 0..4 have slots read here, and a wheel event with no movement changes nothing.
  if (e->argument >= 5 || e->value == 0) return msg::Done;
  const WheelSlot& slot = WheelSlots[e->argument];
  if (slot.Function != kWheelTime) return msg::Done;
  // The slot's Parameter picks the step in 1/100 s: 1 s, 0.1 s, 1 min or 1 h. For example,
  // EditedTime 500 (5 s) turned by -3 on a 1 s wheel gives 500 - 300 = 200.
  static constexpr std::int64_t kSteps[4] = {100, 10, 6000, 360000};
  // The sum is formed in 64 bits, so a large negative turn or an hour step cannot wrap the
  // unsigned time before the clamp.
  const std::int64_t t = static_cast<std::int64_t>(Options.EditedTime) +
                         kSteps[slot.Parameter & 3] * e->value;
  // The wheel keeps the time between 1 and one hour: 200 turned by -5 s gives -300, which becomes
  // 1.
  Options.EditedTime = static_cast<std::uint32_t>(std::clamp<std::int64_t>(t, 1, kMaxEditedTime));
  Display.RedrawMask |= 0x01 | 0x08;
  return msg::Done;
}

MessageCode CConsoleCore::TypeOptionTime(InputEvent* e) {
  const MessageCode r = KeypadEntry(e);
  if (Entry.TypedNumber != keypad::kNoNumber)
    Options.EditedTime = std::min<std::uint32_t>(Entry.TypedNumber * 10u, kMaxEditedTime);
  Display.RedrawMask |= 0x01;
  return r;
}

MessageCode CConsoleCore::RunSystemOption(std::uint32_t option) {
  // In help mode the key only shows its help, and this happens before any right check.
  if (Help.State == 1) return ShowOptionHelp(option);
  // These options are checked against RightSystemOptions before the switch, so a refused one
  // neither opens a screen nor asks a question. Option 16 and the unknown options pass unchecked.
  const bool needs_right = option == 11 || option == 12 || option == 17 || option == 19 ||
                           option == 20 || option == 22 || option == 23 || option == 28;
  if (needs_right && CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  switch (option) {
    case 11: return GoToMode(139, 0, 1);
    case 12: return GoToMode(138, 0, 1);
    case 16: return GoToMode(140, 0, 1);
    case 17: return GoToMode(141, 0, 1);
    case 19: {
      // Nothing is installed from a disk: the question is asked, the answer
      // stays an error.
      const MessageCode a = AskUser(0, nullptr, kInsertSoftwareDisk, 0, 0);
      return a == msg::Done ? msg::Error : msg::Cancelled;
    }
    case 20:
      // No upgrade of the operating system is done here, so none is reported.
      return msg::IllegalKey;
    case 22:
    // The restart itself is not done here; only the message code goes back to the caller.
    case 28: return kRestartWithWheels;
    case 23: return kRestart;
    default: return msg::IllegalKey;
  }
}

MessageCode CConsoleCore::StoreEditedTime() {
  // Every store is checked here, whichever key handler called it.
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  // Screen 145 stores the system time. Screen 146 stores the default of the kind in its sub mode;
  // with sub mode 0 nothing is written, but the screen is still left.
  if (Modes.CurrentMode == kSystemTimeScreen) {
    header.Time = Options.EditedTime;
  } else if (Modes.CurrentMode == kObjectTimeScreen && Modes.CurrentSubMode >= 1 && Modes.CurrentSubMode <= 4) {
    KindDefaultTime(header, Modes.CurrentSubMode) = Options.EditedTime;
  }
  return LeaveOptionScreen();
}

void CConsoleCore::ForgetObjectTimeEdits() {
  // Marking every kind kNotEdited makes ChooseObjectTimeKind read the header defaults again on the
  // next visit.
  std::fill(std::begin(Options.ObjectTimeEdits), std::end(Options.ObjectTimeEdits),
            OptionScreensState::kNotEdited);
}

MessageCode CConsoleCore::LeaveOptionScreen() {
  ForgetObjectTimeEdits();
  ClearTypedNumber();  // a time typed here is no number for the screen left to
  // Back to the screen the option screens hang under; through the history
  // when that is where it leads, so the history does not grow.
  const auto go_up = [this](std::uint32_t to) {
    std::uint32_t previous = 0;
    // PeekPreviousMode reports whether there is a previous screen. Only when that screen is the
    // target is the history popped; otherwise a new entry is pushed.
    if (PeekPreviousMode(&previous, nullptr) && previous == to) return GoBack();
    return GoToMode(to, 0, 0);
  };
  // Screen 137 goes up to 121, screens 139 and 141 to 137, and 148 to 141. Every other option
  // screen, such as 138, 140, 145 and 146, returns through the history.
  switch (Modes.CurrentMode.load()) {
    case kOptionsMenu: return go_up(kSetupMenu);
    case 139:
    case 141: return go_up(kOptionsMenu);
    case 148: return go_up(141);
    default: return GoBack();
  }
}

// ---- Screen 138: behaviour ----

MessageCode CConsoleCore::OnBehaviorKey(InputEvent* e) {
  switch (e->code) {
    case kFnWheel: return msg::Done;  // the wheels set nothing here
    case kFnSysRate:
    // Both SYS RATE and the option soft keys bring the option number in the argument.
    case kFnOption: return ToggleBehaviorOption(e->argument);
    default: return OnSystemOptionsKey(e);
  }
}

MessageCode CConsoleCore::ToggleBehaviorOption(std::uint32_t option) {
  if (Help.State == 1) return ShowOptionHelp(option);
  // SYS RATE is a performance key of every screen; the other options are
  // settings and need the right.
  if (option != 5 && CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  // BehaviorFlag returns 0 for options that are not plain flags, so the if-init takes the flag
  // path only for a real bit.
  if (const std::uint32_t bit = BehaviorFlag(option)) {
    // on is the new state, the opposite of the stored one.
    const bool on = !header.HasFlag(bit);
    header.SetFlag(bit, on);
    // The grand master means something else now: the next refresh reads it again.
    if (option == 5) Panel->MarkPanelControlChanged(0);
    // Cells are homed only when option 10's flag is turned off and an engine is present; then
    // every type is homed on the engine's base cells. Turning the flag on changes no cells.
    if (option == 10 && !on && Engine != nullptr)
      HomeParameters(kAllTypes, false, false, false, true, &Engine->BaseCells());
    Display.RedrawMask |= 0x02;
    return msg::Done;
  }
  switch (option) {
    // Cycles 0, 1, 2 and back to 0. A stored value above 2, such as 4, lands on (4 + 1) % 3 = 2.
    case 36: header.Snap_Option = static_cast<std::uint8_t>((header.Snap_Option + 1) % 3); break;
    // The engine gives the crossfader its output priority from this byte.
    case 44: header.Xfader_As_LTP = header.Xfader_As_LTP ? 0 : 1; break;
    default: return msg::IllegalKey;
  }
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

// ---- Screen 139: defaults ----

MessageCode CConsoleCore::OnDefaultsKey(InputEvent* e) {
  switch (e->code) {
    case kFnEnter: return LeaveOptionScreen();
    case kFnSysRate:
    case kFnOption: return OpenDefaultsOption(e->argument);
    default: return OnSystemOptionsKey(e);
  }
}

MessageCode CConsoleCore::OpenDefaultsOption(std::uint32_t option) {
  // No right is checked here, because opening an editor only loads the stored value; the writes
  // check the right themselves.
  if (Help.State == 1) return ShowOptionHelp(option);
  const kelvo::ShowHeader& header = *Header;
  switch (option) {
    case 1:
      // The stored time is loaded first, so the editor starts from it and Store writes it back
      // unchanged if nothing is turned.
      Options.EditedTime = header.Time;
      return GoToMode(kSystemTimeScreen, 0, 1);
    case 2:
      Flags.AlternateLayerFlag = 0;  // the kinds first; "Set" and the wheels once one is chosen
      return GoToMode(kObjectTimeScreen, 0, 1);
    case 3: {
      // The screen is switched before Path.Level() is read, so the scene goes into the path level
      // that is current after the switch.
      GoToMode(142, 0, 1);
      const std::uint32_t level = Path.Level();
      Path.ObjectTypes[level] = 1;  // Scene
      // No home scene (kNone32) is shown as -1.
      Path.ObjectNumbers[level] = header.HomeScene == kNone32 ? -1 : static_cast<std::int32_t>(header.HomeScene);
      return msg::Done;
    }
    case 7:
      // As with the time, the editors are loaded from the header before they open.
      Options.ShownCurve = header.Curve;
      return GoToMode(144, 0, 1);
    case 8:
      Options.ShownPattern = header.ChsPtrn;
      // EditorCurve gets the pattern too, as in SetDefaultChasePattern.
      Toggles.EditorCurve = header.ChsPtrn;
      return GoToMode(143, 0, 1);
    case 40: return GoToMode(149, 0, 1);
    case 43: return GoToMode(150, 0, 1);
    default: return msg::IllegalKey;
  }
}

// ---- Screen 140: tools ----

MessageCode CConsoleCore::OnToolsKey(InputEvent* e) {
  switch (e->code) {
    case kFnEnter: return GoBack();
    case kFnSysRate:
    case kFnOption: return RunToolsOption(e->argument);
    case kFnScript:
      if (Help.State == 1) return ShowKeyHelp(kHelpNoHelp);
      // Script states 0..3 are passed on; a higher argument is ignored without an error.
      if (e->argument > 3) return msg::Done;
      {
        const MessageCode r = SetScriptState(e->argument);
        // Playing and recording act on the main screen.
        if (r == msg::Done && (e->argument == 1 || e->argument == 2)) GoToMode(0, 0, 1);
        return r;
      }
    default: return OnSystemOptionsKey(e);
  }
}

MessageCode CConsoleCore::RunToolsOption(std::uint32_t option) {
  // Only clearing the memory (option 6) checks the right here, and ClearMemory checks it again.
  if (Help.State == 1) return ShowOptionHelp(option);
  switch (option) {
    case 6:
      if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
      return GoToMode(152, 0, 1);
    case 26: return GoToMode(156, 0, 1);
    case 40: return GoToMode(149, 0, 1);
    default: return msg::IllegalKey;
  }
}

// ---- Screens 142..144: home scene, chase pattern, dimmer curve ----

MessageCode CConsoleCore::OnHomeSceneKey(InputEvent* e) {
  switch (e->code) {
    case kFnUKey: return SetHomeScene(e->argument);
    case kFnDelete: return ClearHomeScene();
    default: return OnSystemOptionsKey(e);
  }
}

MessageCode CConsoleCore::SetHomeScene(std::uint32_t n) {
  if (Help.State == 1) return ShowKeyHelp(244);
  // The checks run in this order: help, then the right, then whether scene n exists. Without a
  // directory the scene counts as not found.
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  if (Directory == nullptr || Directory->FindObject(CObjectDirectory::kScene, 0, n) == kNoHandle)
    return msg::RecordNotFound;
  return TakeHomeScene(n);
}

MessageCode CConsoleCore::ClearHomeScene() {
  if (Help.State == 1) return ShowKeyHelp(261);
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  return TakeHomeScene(kNone32);
}

MessageCode CConsoleCore::TakeHomeScene(std::uint32_t n) {
  Header->HomeScene = n;
  // The current path entry shows the new scene so the screen follows it; kNone32 becomes -1.
  Path.NumberHere() = n == kNone32 ? -1 : static_cast<std::int32_t>(n);
  // The stage follows at once.
  if (Engine != nullptr) HomeParameters(kAllTypes, false, false, false, true, &Engine->BaseCells());
  return msg::Done;
}

MessageCode CConsoleCore::OnChasePatternKey(InputEvent* e) {
  if (e->code == kFnChasePattern) return SetDefaultChasePattern(e->argument);
  return OnSystemOptionsKey(e);
}

MessageCode CConsoleCore::SetDefaultChasePattern(std::uint32_t pattern) {
  if (Help.State == 1) return ShowOptionHelp(8);
  // The pattern range 1..kChasePatterns is checked before the right, so a bad pattern gives
  // IllegalKey even without the right.
  if (pattern < 1 || pattern > kelvo::kChasePatterns) return msg::IllegalKey;
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  // The header, the shown pattern and EditorCurve are kept equal, matching how OpenDefaultsOption
  // loads them.
  Header->ChsPtrn = static_cast<std::uint8_t>(pattern);
  Options.ShownPattern = static_cast<std::uint8_t>(pattern);
  Toggles.EditorCurve = static_cast<std::uint8_t>(pattern);
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

MessageCode CConsoleCore::OnDefaultCurveKey(InputEvent* e) {
  if (e->code == kFnUKey) return SetDefaultCurve(e->argument);
  return OnSystemOptionsKey(e);
}

MessageCode CConsoleCore::SetDefaultCurve(std::uint32_t n) {
  if (Help.State == 1) return ShowOptionHelp(7);
  // Keys are numbered from 1 and slots from 0, so key 3 selects slot 2 and stores 2 in the header.
  // Key 0 makes c wrap to the largest value, and the n == 0 test refuses it.
  const std::uint32_t c = n - 1;
  if (n == 0 || c >= kelvo::kDimmerCurveSlots) return msg::Error;
  const kelvo::DimmerCurve& curve = kelvo::DimmerCurveSlot(static_cast<std::uint8_t>(c));
  // A slot with neither a name nor levels counts as empty and cannot become the default.
  if (curve.name[0] == '\0' && curve.levels == nullptr) return msg::Error;
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  Header->Curve = static_cast<std::uint8_t>(c);
  Options.ShownCurve = static_cast<std::uint8_t>(c);
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

// ---- Screen 146: object times ----

MessageCode CConsoleCore::OnObjectTimeKey(InputEvent* e) {
  // Options 30..33 choose the kind directly and never reach the common handler.
  if (e->code == kFnOption && e->argument >= 30 && e->argument <= 33)
    return ChooseObjectTimeKind(e->argument);
  // Reset, store and back drop the pending per-kind edits before the common handler stores or
  // leaves.
  if (e->code == kFnReset || e->code == kFnStore || e->code == kFnBack) ForgetObjectTimeEdits();
  // The kind is read before the handler runs, because the handler may switch screens.
  const std::uint8_t kind = Modes.CurrentSubMode;
  const MessageCode r = OnSystemOptionsKey(e);
  // After a wheel or keypad edit that stays on screen 146, the time is kept for its kind.
  // Switching kinds therefore keeps each kind's unstored value: turn cue to 300, switch to scene,
  // switch back to cue, and 300 is shown again.
  if (e->code != kFnReset && e->code != kFnStore && e->code != kFnBack && kind >= 1 && kind <= 4 &&
      Modes.CurrentMode == kObjectTimeScreen)
    Options.ObjectTimeEdits[kind - 1] = Options.EditedTime;
  return r;
}

MessageCode CConsoleCore::ChooseObjectTimeKind(std::uint32_t option) {
  if (Help.State == 1) return ShowOptionHelp(option);
  // Option 30 is kind 1 (cue), and so on up to option 33, kind 4 (chase step).
  const std::uint32_t kind = option - 29;
  ClearTypedNumber();
  GoToMode(kObjectTimeScreen, static_cast<std::uint8_t>(kind), 0);
  // The defaults screen sets this to 0 when the kind list opens; it becomes 1 here once a kind is
  // chosen.
  Flags.AlternateLayerFlag = 1;
  const std::uint32_t edit = Options.ObjectTimeEdits[kind - 1];
  // A pending edit of this kind wins over the header default.
  Options.EditedTime = edit != OptionScreensState::kNotEdited
                           ? edit
                           : KindDefaultTime(*Header, kind);
  Display.RedrawMask |= 0x01 | 0x02;
  return msg::Done;
}

// ---- Screen 149: the clock ----

void CConsoleCore::ConsoleLocalTime(int& hour, int& minute) const {
  // The console's clock is the machine time plus the stored offset, broken down into local hour
  // and minute by localtime_r.
  const std::time_t now = std::time(nullptr) + static_cast<std::time_t>(Options.ClockOffsetSeconds);
  std::tm local{};
  localtime_r(&now, &local);
  hour = local.tm_hour;
  minute = local.tm_min;
}

bool CConsoleCore::SetClockField(std::uint32_t field, std::int32_t value) {
  // Field 0 is the hour (0..23) and field 1 the minute (0..59); a value outside its range is
  // refused with false.
  const std::int32_t limit = field == 0 ? 24 : 60;
  if (value < 0 || value >= limit) return false;
  int hour = 0, minute = 0;
  ConsoleLocalTime(hour, minute);
  const std::int32_t current = field == 0 ? hour : minute;
  // Only the offset moves, by the difference from the current field value. At 14:05, setting the
  // hour to 9 adds (9 - 14) * 3600 = -18000 s. A minute change never carries into the hour.
  Options.ClockOffsetSeconds += static_cast<std::int64_t>(value - current) * (field == 0 ? 3600 : 60);
  Display.RedrawMask |= 0x01;
  return true;
}

MessageCode CConsoleCore::OnClockKey(InputEvent* e) {
  switch (e->code) {
    case kFnWheel:
    case kFnWheelPress: return OnClockWheel(e);
    case kFnKeypad: return OnClockKeypad(e);
    case kFnNext: return NextClockField();
    // Any other key leaves the clock screen through the history.
    default: return GoBack();
  }
}

MessageCode CConsoleCore::OnClockWheel(InputEvent* e) {
  if (e->argument >= 5 || Sign(e->value) == 0) return msg::Done;
  const WheelSlot& slot = WheelSlots[e->argument];
  if (slot.Function != kWheelClock) return msg::Done;
  // A slot with Parameter 3 turns the hour; every other clock slot turns the minute.
  const std::uint32_t field = slot.Parameter == 3 ? 0 : 1;
  int hour = 0, minute = 0;
  ConsoleLocalTime(hour, minute);
  // A value past the field's end is refused and the clock stays.
  SetClockField(field, (field == 0 ? hour : minute) + Sign(e->value));
  return msg::Done;
}

MessageCode CConsoleCore::OnClockKeypad(InputEvent* e) {
  const std::uint32_t key = e->argument;
  if (key == keypad::kPoint || key == keypad::kThru) return NextClockField();
  // Keys other than digits, point and thru do nothing.
  if (key < keypad::kDigit0 || key > keypad::kDigit0 + 9) return msg::Done;
  const std::uint16_t digit = static_cast<std::uint16_t>(key - keypad::kDigit0);
  const std::uint32_t limit = Options.ClockField == 0 ? 24 : 60;
  // Two digits make one field value. On the hour field, 1 then 7 gives 17, which is set at once. 2
  // then 5 gives 25, which is too large, so 5 starts a new entry.
  std::uint32_t value = Entry.TypedNumber == keypad::kNoNumber ? digit : Entry.TypedNumber * 10u + digit;
  std::uint8_t digits = static_cast<std::uint8_t>(Entry.TypedNumber == keypad::kNoNumber ? 1 : Entry.TypedDigits + 1);
  if (value >= limit) {
    value = digit;
    digits = 1;
  }
  // A second digit sets the field and clears the entry. A single digit waits, and is dropped if
  // the field changes first.
  if (digits >= 2) {
    SetClockField(Options.ClockField, static_cast<std::int32_t>(value));
    ClearTypedNumber();
  } else {
    Entry.TypedNumber = static_cast<std::uint16_t>(value);
    Entry.TypedDigits = digits;
  }
  Display.RedrawMask |= 0x01 | 0x08;
  return msg::Done;
}

MessageCode CConsoleCore::NextClockField() {
  // Clearing the typed number drops a half-typed value of the field being left.
  Options.ClockField = Options.ClockField == 0 ? 1 : 0;
  ClearTypedNumber();
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

// ---- Screens 150 and 151: default store options ----

MessageCode CConsoleCore::OnStoreOptionsKey(InputEvent* e) {
  if (e->code == kFnOption) {
    if (Help.State == 1) return ShowOptionHelp(e->argument);
    // StoreOptionBits returns 0 for an option that is not a store option, and that case is refused
    // before the right check.
    if (StoreOptionBits(e->argument) == 0) return msg::IllegalKey;
    if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
    // XOR toggles only this option's bits in the default store options.
    Header->LprDefStoreOp ^= StoreOptionBits(e->argument);
    Display.RedrawMask |= 0x02;
    return msg::Done;
  }
  // Arguments 0..2 choose the library bank (Focus, Color or Beam) and open screen 151 on it.
  if (e->code == kFnDefaultStoreOption && e->argument <= 2) {
    Options.LibraryBank = e->argument;
    Path.SelectedLibraryBank = e->argument;
    return GoToMode(151, 0, 1);
  }
  // Any other key leaves the screen.
  return GoBack();
}

MessageCode CConsoleCore::OnLibraryStoreOptionsKey(InputEvent* e) {
  // Only the two store option arguments 0x2000 and 0x800 are taken; every other key leaves the
  // screen.
  if (e->code != kFnDefaultStoreOption || (e->argument != 0x2000 && e->argument != 0x800))
    return GoBack();
  if (Help.State == 1) return ShowKeyHelp(kHelpNoHelp);
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  std::uint8_t* banks[3] = {&header.LibStoreFocus, &header.LibStoreColor, &header.LibStoreBeam};
  *banks[Options.LibraryBank < 3 ? Options.LibraryBank : 0] ^= StoreOptionBits(e->argument);
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

// ---- Screen 152: clearing the memory ----

MessageCode CConsoleCore::OnClearMemoryKey(InputEvent* e) {
  if (e->code == kFnClearMemory) return ClearMemory(e->argument);
  return OnSystemOptionsKey(e);
}

MessageCode CConsoleCore::ClearMemory(std::uint32_t a) {
  // Help mode shows the help of option 6, the option that opens this screen.
  if (Help.State == 1) return ShowOptionHelp(6);
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  // Every argument is confirmed first, including those that end below without clearing anything.
  // Any answer other than Done is returned as it is.
  const MessageCode answer = AskUser(0, nullptr, msg::AreYouSure, 0, 0);
  if (answer != msg::Done) return answer;
  // Argument 2 re-pins the effect matrix, 3 ends with nothing done, 0 clears the objects and 1
  // clears all data; higher values are refused.
  if (a == 2) return RepinEffectMatrix();
  if (a == 3) return msg::Done;
  if (a > 1) return msg::IllegalKey;
  MessageCode result = kClearedObjects;
  {
    // The guard lives until the closing brace, so its destructor also runs on the early failure
    // returns, and its scope covers the snap recall.
    EngineBusyGuard busy(Engine);
    if (a == 0) {
      const MessageCode r = ClearObjects(true, false);
      if (msg::IsFailure(r)) return r;
    } else {
      // Any open patch working copy is ended before all data is cleared.
      EndPatchEdit();
      const MessageCode r = ClearObjects(true, true);
      if (msg::IsFailure(r)) return r;
      // An empty rig with only the built-in device types, handed on as a
      // patch change so the engine and the output rebuild their channels.
      if (Rig != nullptr) {
        kelvo::CRigSetup fresh;
        kelvo::RunLengthCodec copy;
        // The fresh rig's serial copy is rebuilt and loaded into the codec; a failure at any of
        // these three steps returns Error.
        if (fresh.RebuildSerialCopy() != msg::Done || fresh.SerialCopy() == nullptr ||
            copy.Load(fresh.SerialCopy()->Data(), fresh.SerialCopy()->DataSize()) != msg::Done)
          return msg::Error;
        RebuildAfterPatch(copy, kelvo::CRigSetup::kFixturesChanged | kelvo::CRigSetup::kAddressesChanged,
                          false);
      }
      SelectEventsList(1);
      // Show 0 is deleted only when there is a show storage.
      if (Shows) Shows->DeleteShow(0);
      result = kClearedAllData;
    }
    // Both kinds of clear end by creating and recalling snap 1 inside the guard.
    CreateAndRecallSnap(1);
  }
  Display.RedrawMask |= 0x08;
  // The rig object is stored after the guard has ended.
  StoreRigObject();
  return result;
}
