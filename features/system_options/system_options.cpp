/*
 * Handles the keys of the system-option screens: each key wrapper takes the event from the screen
 * key tables and passes its argument to a method that reads or writes the show header through
 * core_.Services, changes screen with GoToMode or GoBack, and marks core_.Display.RedrawMask.
 * Values edited between presses live in state_: EditedTime is shared by the default-time and
 * object-time screens and reaches the header only through StoreEditedTime, while per-kind
 * object-time edits are kept until an option screen is left. Most methods that change a setting
 * check RightSystemOptions first. The clock screen moves an offset added to the machine's time
 * instead of setting a clock.
 */
#include "features/system_options/system_options.h"

#include <algorithm>
#include <ctime>

#include "controller/console_context.h"
#include "controller/engine_busy_guard.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "features/system/system.h"
#include "controller/screens/soft_key_bar.h"
#include "show_data/dimmer_curves.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "tables/screen_records.h"

namespace {

namespace flag = kelvo::SystemFlag;

// The upper bound of an edited time in hundredths of a second: 360000 is 3600 seconds, one hour.
constexpr std::uint32_t kMaxEditedTime = 360000;
// Passed to HomeParameters as the set of object types to home, with every bit set.
constexpr std::uint32_t kAllTypes = 0xFFFFFFFFu;
// A SystemFlags bit with no named constant, toggled by behaviour option 18.
constexpr std::uint32_t kInverseDisplay = 0x200;


// SystemFlags bit of the plain on/off behaviour options; 0 for the others.
std::uint32_t BehaviorFlag(std::uint32_t option) {
  // A nonzero result makes ToggleBehaviorOption flip that bit in the header. Options 36 and 44
  // return 0 here and are handled by its own switch.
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
  // Kinds 1 to 4 map to indices 0 to 3. The mask keeps any kind in range: kind 0 gives (0 - 1) & 3
  // = 3, the chase step time.
  static constexpr std::uint32_t kKinds[4] = {kelvo::TimeKind::Cue, kelvo::TimeKind::Scene,
                                              kelvo::TimeKind::Chase, kelvo::TimeKind::ChaseStep};
  return h.DefaultTime[kKinds[(kind - 1) & 3]];
}

// Lets the clock wheel move a field by one step however far the wheel turned.
std::int32_t Sign(std::int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

// ---- Screen 137 (and 145): the options menu ----

MessageCode CSystemOptions::RunSystemOptionKey(InputEvent* e) { return RunSystemOption(e->argument); }

MessageCode CSystemOptions::StoreEditedTimeKey(InputEvent*) { return StoreEditedTime(); }

MessageCode CSystemOptions::LeaveOptionScreenKey(InputEvent*) { return LeaveOptionScreen(); }

MessageCode CSystemOptions::GoBackKey(InputEvent*) { return core_.GoBack(); }

// Swallows the key with Done, so it is not handed on to the options menu.
MessageCode CSystemOptions::TakeKey(InputEvent*) { return msg::Done; }

// Only wheels 0 to 4 that actually moved are read. The low two bits of the slot's Parameter pick
// the step in hundredths: 100 is 1 s, 10 is 0.1 s, 6000 is 1 min and 360000 is 1 h. The sum is
// done in 64 bits and clamped to 1..360000. Example: time 150 with step 100 and value -3 gives
// -150, which clamps to 1.
MessageCode CSystemOptions::OnOptionTimeWheel(InputEvent* e) {
  if (e->argument >= 5 || e->value == 0) return msg::Done;
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument];
  if (slot.Function != kWheelTime) return msg::Done;
  static constexpr std::int64_t kSteps[4] = {100, 10, 6000, 360000};
  const std::int64_t t = static_cast<std::int64_t>(state_.EditedTime) +
                         kSteps[slot.Parameter & 3] * e->value;
  state_.EditedTime = static_cast<std::uint32_t>(std::clamp<std::int64_t>(t, 1, kMaxEditedTime));
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

// KeypadEntry runs first so TypedNumber holds the new digits. The number is read as tenths of a
// second: typing 25 gives 250 hundredths, 2.5 s. Anything longer than an hour is capped at
// kMaxEditedTime.
MessageCode CSystemOptions::TypeOptionTime(InputEvent* e) {
  const MessageCode r = core_.KeypadEntry(e);
  if (core_.Entry.TypedNumber != keypad::kNoNumber)
    state_.EditedTime = std::min<std::uint32_t>(core_.Entry.TypedNumber * 10u, kMaxEditedTime);
  core_.Display.RedrawMask |= redraw::kScreen;
  return r;
}

std::uint16_t CSystemOptions::OptionKeyHelp(const InputEvent& e) const {
  return static_cast<std::uint16_t>(CConsoleContext::OptionHelpEntry(e.argument));
}

// Eight options need the right; the tools screen (16) opens without it. Options 22, 23 and 28
// change nothing here and only return their restart codes to the caller. Any unlisted option is
// IllegalKey.
MessageCode CSystemOptions::RunSystemOption(std::uint32_t option) {
  const bool needs_right = option == 11 || option == 12 || option == 17 || option == 19 ||
                           option == 20 || option == 22 || option == 23 || option == 28;
  if (needs_right && !core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  switch (option) {
    case 11:
      core_.GoToMode(screen::kDefaults, 0, 1);
      return msg::Done;
    case 12:
      core_.GoToMode(screen::kBehavior, 0, 1);
      return msg::Done;
    case 16:
      core_.GoToMode(screen::kTools, 0, 1);
      return msg::Done;
    case 17:
      core_.GoToMode(screen::kIo, 0, 1);
      return msg::Done;
    case 19: {
      // Nothing is installed from a disk: the question is asked, the answer
      // stays an error.
      const MessageCode a = core_.AskUser(0, msg::InsertSoftwareDisk, 0, 0);
      // A confirmed question still ends as Error; any other answer becomes Cancelled.
      return a == msg::Done ? msg::Error : msg::Cancelled;
    }
    case 20:
      // No upgrade of the operating system is done here, so none is reported.
      return msg::IllegalKey;
    case 22:
    case 28: return msg::RestartHoldingWheels;
    case 23: return msg::RestartSystem;
    default: return msg::IllegalKey;
  }
}

// On the default-time screen the edit goes to header.Time. On the object-times screen it goes only
// to the chosen kind 1 to 4, so with no kind chosen (sub mode 0) nothing is stored. In every case
// the screen is left afterwards, which also drops the pending per-kind edits.
MessageCode CSystemOptions::StoreEditedTime() {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  if (core_.Modes.CurrentMode == screen::kDefaultTime) {
    header.Time = state_.EditedTime;
  } else if (core_.Modes.CurrentMode == screen::kObjectTimes && core_.Modes.CurrentSubMode >= 1 && core_.Modes.CurrentSubMode <= 4) {
    KindDefaultTime(header, core_.Modes.CurrentSubMode) = state_.EditedTime;
  }
  return LeaveOptionScreen();
}

// After this, ChooseObjectTimeKind reads each kind's time from the header again.
void CSystemOptions::ForgetObjectTimeEdits() {
  std::fill(std::begin(state_.ObjectTimeEdits), std::end(state_.ObjectTimeEdits),
            OptionScreensState::kNotEdited);
}

// Clears the typed number and pending edits before leaving. The go_up lambda returns through
// GoBack only when the previous history entry is the target screen; otherwise it opens the target
// directly. Screens not listed simply go back.
MessageCode CSystemOptions::LeaveOptionScreen() {
  ForgetObjectTimeEdits();
  core_.ClearTypedNumber();  // a time typed here is no number for the screen left to
  // Back to the screen the option screens hang under; through the history
  // when that is where it leads, so the history does not grow.
  const auto go_up = [this](screen::Id to) {
    screen::Id previous = screen::kMain;
    if (core_.PeekPreviousMode(&previous, nullptr) && previous == to) return core_.GoBack();
    core_.GoToMode(to, 0, 0);
    return msg::Done;
  };
  switch (core_.Modes.CurrentMode.load()) {
    case screen::kSystemOptions: return go_up(screen::kSetup);
    case screen::kDefaults:
    case screen::kIo: return go_up(screen::kSystemOptions);
    case screen::kEthernet: return go_up(screen::kIo);
    default: return core_.GoBack();
  }
}

// ---- Screen 138: behaviour ----

MessageCode CSystemOptions::ToggleBehaviorOptionKey(InputEvent* e) { return ToggleBehaviorOption(e->argument); }

MessageCode CSystemOptions::ToggleTipAtStartKey(InputEvent*) {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  core_.ToggleTipAtStart();
  return msg::Done;
}

MessageCode CSystemOptions::ToggleBehaviorOption(std::uint32_t option) {
  // SYS RATE is a performance key of every screen; the other options are
  // settings and need the right.
  if (option != 5 && !core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  if (const std::uint32_t bit = BehaviorFlag(option)) {
    // on is the flag's new state, the opposite of its current one.
    const bool on = !header.HasFlag(bit);
    header.SetFlag(bit, on);
    // The grand master means something else now: the next refresh reads it again.
    if (option == 5) core_.Services.Panel->MarkPanelControlChanged(0);
    // Turning Track off homes the parameters of every type into the engine's base cells. It is
    // skipped when no engine is attached.
    if (option == 10 && !on && core_.Services.Engine != nullptr)
      CProgrammer::Of(core_).HomeParameters(kAllTypes, false, false, false, true, &core_.Services.Engine->BaseCells());
    core_.Display.RedrawMask |= redraw::kSoftKeys;
    return msg::Done;
  }
  switch (option) {
    // Cycles the snap option through 0, 1, 2 and back to 0.
    case 36: header.Snap_Option = static_cast<std::uint8_t>((header.Snap_Option + 1) % 3); break;
    // The engine gives the crossfader its output priority from this byte.
    case 44: header.Xfader_As_LTP = header.Xfader_As_LTP ? 0 : 1; break;
    default: return msg::IllegalKey;
  }
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

// ---- Screen 139: defaults ----

MessageCode CSystemOptions::OpenDefaultsOptionKey(InputEvent* e) { return OpenDefaultsOption(e->argument); }

// Each option seeds the editor state from the header before opening its screen, so that screen
// starts at the stored value. Unlisted options are IllegalKey and change no screen.
MessageCode CSystemOptions::OpenDefaultsOption(std::uint32_t option) {
  const kelvo::ShowHeader& header = *core_.Services.Header;
  switch (option) {
    case 1:
      state_.EditedTime = header.Time;
      core_.GoToMode(screen::kDefaultTime, 0, 1);
      return msg::Done;
    case 2:
      core_.Flags.AlternateLayerFlag = 0;  // the kinds first; "Set" and the wheels once one is chosen
      core_.GoToMode(screen::kObjectTimes, 0, 1);
      return msg::Done;
    case 3: {
      core_.GoToMode(screen::kHomeValuesScene, 0, 1);
      // The path level is read after the screen change, and the home scene is written at that
      // level; a missing home scene (kNone32) is shown as -1.
      const std::uint32_t level = core_.Path.Level();
      core_.Path.ObjectTypes[level] = 1;  // Scene
      core_.Path.ObjectNumbers[level] = header.HomeScene == kNone32 ? -1 : static_cast<std::int32_t>(header.HomeScene);
      return msg::Done;
    }
    case 7:
      state_.ShownCurve = header.Curve;
      core_.GoToMode(screen::kDefaultDimmerCurve, 0, 1);
      return msg::Done;
    case 8:
      state_.ShownPattern = header.ChsPtrn;
      core_.Toggles.EditorCurve = header.ChsPtrn;
      core_.GoToMode(screen::kDefaultChasePattern, 0, 1);
      return msg::Done;
    case 40:
      core_.GoToMode(screen::kClock, 0, 1);
      return msg::Done;
    case 43:
      core_.GoToMode(screen::kStoreOptionsScene, 0, 1);
      return msg::Done;
    default: return msg::IllegalKey;
  }
}

// ---- Screen 140: tools ----

MessageCode CSystemOptions::RunToolsOptionKey(InputEvent* e) { return RunToolsOption(e->argument); }

// Arguments above 3 are ignored with Done instead of being refused.
MessageCode CSystemOptions::RunScriptKey(InputEvent* e) {
  if (e->argument > 3) return msg::Done;
  const MessageCode r = core_.SetScriptState(e->argument);
  // Playing and recording act on the main screen.
  if (r == msg::Done && (e->argument == 1 || e->argument == 2)) core_.GoToMode(screen::kMain, 0, 1);
  return r;
}

// Only the clear-system screen needs the right here; the users and clock screens open without it.
MessageCode CSystemOptions::RunToolsOption(std::uint32_t option) {
  switch (option) {
    case 6:
      if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
      core_.GoToMode(screen::kClearSystem, 0, 1);
      return msg::Done;
    case 26:
      core_.GoToMode(screen::kUsers, 0, 1);
      return msg::Done;
    case 40:
      core_.GoToMode(screen::kClock, 0, 1);
      return msg::Done;
    default: return msg::IllegalKey;
  }
}

// ---- Screens 142..144: home scene, chase pattern, dimmer curve ----

MessageCode CSystemOptions::SetHomeSceneKey(InputEvent* e) { return SetHomeScene(e->argument); }

MessageCode CSystemOptions::ClearHomeSceneKey(InputEvent*) { return ClearHomeScene(); }

// The scene must exist in the directory; a missing directory counts as not found. The right is
// checked before the lookup.
MessageCode CSystemOptions::SetHomeScene(std::uint32_t n) {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(CObjectDirectory::kScene, 0, n) == kNoHandle)
    return msg::RecordNotFound;
  return TakeHomeScene(n);
}

MessageCode CSystemOptions::ClearHomeScene() {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  return TakeHomeScene(kNone32);
}

// The header, the path's number and the stage are kept in step: kNone32 is shown as -1, and the
// parameters are homed at once when an engine is attached.
MessageCode CSystemOptions::TakeHomeScene(std::uint32_t n) {
  core_.Services.Header->HomeScene = n;
  core_.Path.NumberHere() = n == kNone32 ? -1 : static_cast<std::int32_t>(n);
  // The stage follows at once.
  if (core_.Services.Engine != nullptr) CProgrammer::Of(core_).HomeParameters(kAllTypes, false, false, false, true, &core_.Services.Engine->BaseCells());
  return msg::Done;
}

MessageCode CSystemOptions::SetDefaultChasePatternKey(InputEvent* e) { return SetDefaultChasePattern(e->argument); }

// The range is checked before the right, so a pattern out of range is IllegalKey even for a user
// without the right. The header, ShownPattern and the editor's curve toggle all take the same
// value.
MessageCode CSystemOptions::SetDefaultChasePattern(std::uint32_t pattern) {
  if (pattern < 1 || pattern > kelvo::kChasePatterns) return msg::IllegalKey;
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  core_.Services.Header->ChsPtrn = static_cast<std::uint8_t>(pattern);
  state_.ShownPattern = static_cast<std::uint8_t>(pattern);
  core_.Toggles.EditorCurve = static_cast<std::uint8_t>(pattern);
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

MessageCode CSystemOptions::SetDefaultCurveKey(InputEvent* e) { return SetDefaultCurve(e->argument); }

// U-keys are 1-based: key n selects slot n - 1. n 0 is refused explicitly; otherwise it would wrap
// c to the largest uint32. A slot with no name and no levels counts as empty and is an Error. Both
// checks run before the right.
MessageCode CSystemOptions::SetDefaultCurve(std::uint32_t n) {
  const std::uint32_t c = n - 1;
  if (n == 0 || c >= kelvo::kDimmerCurveSlots) return msg::Error;
  const kelvo::DimmerCurve& curve = kelvo::DimmerCurveSlot(static_cast<std::uint8_t>(c));
  if (curve.name[0] == '\0' && curve.levels == nullptr) return msg::Error;
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  core_.Services.Header->Curve = static_cast<std::uint8_t>(c);
  state_.ShownCurve = static_cast<std::uint8_t>(c);
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

// ---- Screen 146: object times ----

MessageCode CSystemOptions::ChooseObjectTimeKindKey(InputEvent* e) { return ChooseObjectTimeKind(e->argument); }

MessageCode CSystemOptions::EditObjectTimeKey(InputEvent* e) { return EditObjectTimeThenHandOn(e, screen::kObjectTimes); }

// RESET, STORE and BACK leave the screen, so the pending edits are dropped first. The sub mode is
// read before HandOn, which may change screens. If the console is still on object times with a
// kind chosen, EditedTime is kept for that kind: kind 2 with a time of 500 sets ObjectTimeEdits[1]
// to 500.
MessageCode CSystemOptions::EditObjectTimeThenHandOn(InputEvent* e, screen::Id from) {
  const bool leaves = e->code == kFnReset || e->code == kFnStore || e->code == kFnBack;
  if (leaves) ForgetObjectTimeEdits();
  const std::uint8_t kind = core_.Modes.CurrentSubMode;
  const MessageCode r = core_.HandOn(from, e);
  if (!leaves && kind >= 1 && kind <= 4 && core_.Modes.CurrentMode == screen::kObjectTimes)
    state_.ObjectTimeEdits[kind - 1] = state_.EditedTime;
  return r;
}

// Options 30 to 33 map to kinds 1 to 4; the table sends only those four here. The layer flag reset
// when the screen opened is set back to 1. EditedTime resumes that kind's pending edit when there
// is one, and otherwise its header default.
MessageCode CSystemOptions::ChooseObjectTimeKind(std::uint32_t option) {
  const std::uint32_t kind = option - 29;
  core_.ClearTypedNumber();
  core_.GoToMode(screen::kObjectTimes, static_cast<std::uint8_t>(kind), 0);
  core_.Flags.AlternateLayerFlag = 1;
  const std::uint32_t edit = state_.ObjectTimeEdits[kind - 1];
  state_.EditedTime = edit != OptionScreensState::kNotEdited
                           ? edit
                           : KindDefaultTime(*core_.Services.Header, kind);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kSoftKeys;
  return msg::Done;
}

// ---- Screen 149: the clock ----

void CSystemOptions::ConsoleLocalTime(int& hour, int& minute) const {
  // The console's time is the machine's time plus the stored offset, converted with POSIX
  // localtime_r.
  const std::time_t now = std::time(nullptr) + static_cast<std::time_t>(state_.ClockOffsetSeconds);
  std::tm local{};
  localtime_r(&now, &local);
  hour = local.tm_hour;
  minute = local.tm_min;
}

// The hour accepts 0..23 and the minute 0..59; an out-of-range value returns false and leaves the
// offset alone. Otherwise the offset moves by the difference: at hour 14, setting 9 adds -5 * 3600
// seconds. Seconds are kept, and changing the minute never carries into the hour.
bool CSystemOptions::SetClockField(std::uint32_t field, std::int32_t value) {
  const std::int32_t limit = field == 0 ? 24 : 60;
  if (value < 0 || value >= limit) return false;
  int hour = 0, minute = 0;
  ConsoleLocalTime(hour, minute);
  const std::int32_t current = field == 0 ? hour : minute;
  state_.ClockOffsetSeconds += static_cast<std::int64_t>(value - current) * (field == 0 ? 3600 : 60);
  core_.Display.RedrawMask |= redraw::kScreen;
  return true;
}

MessageCode CSystemOptions::OnClockWheel(InputEvent* e) {
  if (e->argument >= 5 || Sign(e->value) == 0) return msg::Done;
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument];
  if (slot.Function != kWheelClock) return msg::Done;
  // A clock slot with Parameter 3 turns the hour; any other clock slot turns the minute.
  const std::uint32_t field = slot.Parameter == 3 ? 0 : 1;
  int hour = 0, minute = 0;
  ConsoleLocalTime(hour, minute);
  // A value past the field's end is refused and the clock stays.
  SetClockField(field, (field == 0 ? hour : minute) + Sign(e->value));
  return msg::Done;
}

MessageCode CSystemOptions::NextClockFieldKey(InputEvent*) { return NextClockField(); }

// Point and THRU switch field. The first digit is held in TypedNumber, and the second completes
// the value, sets the field and clears the entry. A pair that reaches the limit is dropped and the
// new digit starts over: for the hour, 3 then 5 gives 35, so 5 is held instead; 1 then 8 sets 18.
MessageCode CSystemOptions::OnClockKeypad(InputEvent* e) {
  const std::uint32_t key = e->argument;
  if (key == keypad::kPoint || key == keypad::kThru) return NextClockField();
  if (key < keypad::kDigit0 || key > keypad::kDigit0 + 9) return msg::Done;
  const std::uint16_t digit = static_cast<std::uint16_t>(key - keypad::kDigit0);
  const std::uint32_t limit = state_.ClockField == 0 ? 24 : 60;
  std::uint32_t value = core_.Entry.TypedNumber == keypad::kNoNumber ? digit : core_.Entry.TypedNumber * 10u + digit;
  std::uint8_t digits = static_cast<std::uint8_t>(core_.Entry.TypedNumber == keypad::kNoNumber ? 1 : core_.Entry.TypedDigits + 1);
  if (value >= limit) {
    value = digit;
    digits = 1;
  }
  if (digits >= 2) {
    SetClockField(state_.ClockField, static_cast<std::int32_t>(value));
    core_.ClearTypedNumber();
  } else {
    core_.Entry.TypedNumber = static_cast<std::uint16_t>(value);
    core_.Entry.TypedDigits = digits;
  }
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

// Switching field drops any half-typed digit, so it cannot join a digit typed for the other field.
MessageCode CSystemOptions::NextClockField() {
  state_.ClockField = state_.ClockField == 0 ? 1 : 0;
  core_.ClearTypedNumber();
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

// ---- Screens 150 and 151: default store options ----

MessageCode CSystemOptions::ToggleStoreOptionKey(InputEvent* e) {
  // A zero bit mask means the argument is not a store option, so it is refused before the right is
  // checked. XOR toggles those bits in the header.
  if (StoreOptionBits(e->argument) == 0) return msg::IllegalKey;
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  core_.Services.Header->LprDefStoreOp ^= StoreOptionBits(e->argument);
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

// The table sends banks 0 to 2 here; the bank is kept both in the screen state and on the path.
MessageCode CSystemOptions::OpenLibraryStoreOptionsKey(InputEvent* e) {
  state_.LibraryBank = e->argument;
  core_.Path.SelectedLibraryBank = e->argument;
  core_.GoToMode(screen::kStoreOptionsLibrary, 0, 1);
  return msg::Done;
}

MessageCode CSystemOptions::ToggleLibraryStoreOptionKey(InputEvent* e) {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  std::uint8_t* banks[3] = {&header.LibStoreFocus, &header.LibStoreColor, &header.LibStoreBeam};
  *banks[state_.LibraryBank < 3 ? state_.LibraryBank : 0] ^= StoreOptionBits(e->argument);
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

// ---- Screen 152: clearing the memory ----

MessageCode CSystemOptions::ClearMemoryKey(InputEvent* e) { return ClearMemory(e->argument); }

// The question is asked only after the right check, and any answer but Done is returned as it is.
// Argument 2 repins the effect matrix, 3 does nothing more, 0 clears the objects and 1 clears all
// data including the rig; any other value is IllegalKey.
MessageCode CSystemOptions::ClearMemory(std::uint32_t a) {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  const MessageCode answer = core_.AskUser(0, msg::AreYouSure, 0, 0);
  if (answer != msg::Done) return answer;
  if (a == 2) return CSystem::Of(core_).RepinEffectMatrix();
  if (a == 3) return msg::Done;
  if (a > 1) return msg::IllegalKey;
  MessageCode result = msg::ClearedAllObjects;
  {
    // The engine is marked busy only for the clear and the snap recall; the scope ends before the
    // rig object is stored. An early return inside the scope still releases the guard.
    EngineBusyGuard busy(core_.Services.Engine);
    if (a == 0) {
      const MessageCode r = CSystem::Of(core_).ClearObjects(true, false);
      if (msg::IsFailure(r)) return r;
    } else {
      // Any patch edit in progress is ended before the rig's objects are cleared.
      CPatch::Of(core_).EndPatchEdit();
      const MessageCode r = CSystem::Of(core_).ClearObjects(true, true);
      if (msg::IsFailure(r)) return r;
      // An empty rig with only the built-in device types, handed on as a
      // patch change so the engine and the output rebuild their channels.
      if (core_.Services.Rig != nullptr) {
        // A fresh rig is serialised and loaded into a codec, which RebuildAfterPatch takes as the
        // new rig with its fixtures and addresses marked as changed.
        kelvo::CRigSetup fresh;
        kelvo::RunLengthCodec copy;
        if (fresh.RebuildSerialCopy() != msg::Done || fresh.SerialCopy() == nullptr ||
            copy.Load(fresh.SerialCopy()->Data(), fresh.SerialCopy()->DataSize()) != msg::Done)
          return msg::Error;
        const MessageCode rebuilt = CSystem::Of(core_).RebuildAfterPatch(
            copy, kelvo::CRigSetup::kFixturesChanged | kelvo::CRigSetup::kAddressesChanged, false);
        if (msg::IsFailure(rebuilt)) return rebuilt;
      }
      CSystem::Of(core_).SelectEventsList(1);
      // DeleteShow answers Error as well when there is no stored show 0 to
      // delete; the memory is cleared either way, so the clear's answer stands.
      if (CShowFiles::Of(core_).Shows()) static_cast<void>(CShowFiles::Of(core_).Shows()->DeleteShow(0));
      result = msg::ClearedAllData;
    }
    // Both clears end by creating and recalling snap 1; a failure here returns without storing the
    // rig object.
    if (const MessageCode r = CSystem::Of(core_).CreateAndRecallSnap(1); msg::IsFailure(r)) return r;
  }
  core_.Display.RedrawMask |= redraw::kCommandLine;
  // The rig object is stored after every clear, so for argument 0 the rig kept in memory is stored
  // again.
  if (const MessageCode r = CSystem::Of(core_).StoreRigObject(); msg::IsFailure(r)) return r;
  return result;
}
