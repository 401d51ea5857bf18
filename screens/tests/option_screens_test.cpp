/*
 * Drives the console core's option screens with key and wheel events, then checks the show header,
 * the current screen and the message each key leaves. The fixture builds a CConsoleCore over a
 * null shell port and a default show header, and gives it a user table backed by an in-memory code
 * store, so tests switch between Programmer and Operator directly. Each press clears the message
 * line, dispatches one key event and returns the message the core left, where zero means the key
 * did its work. Tests enter a screen first so that the soft-key bar and screen handler match the
 * keys they press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "screens/tests/memory_code_store.h"
#include "screens/mode_table.h"
#include "show_data/show_header.h"

namespace {

namespace flag = kelvo::SystemFlag;

// A key that did its work leaves the message line empty.
constexpr MessageCode kOk = 0;

// Members are declared so that the shell, deps, store, users and header exist before SetUp makes
// the core; the core is the last member, so it is destroyed first.
class OptionScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    show_header.SetDefaults();
    deps.shell = &shell;
    deps.header = &show_header;
    // The deps hold pointers to the shell and the header, so both must be set before the core is
    // constructed.
    core = std::make_unique<CConsoleCore>(deps);
    // UsersOverride makes UserAccounts(), and with it every rights check, read the fixture's table
    // instead of the core's own. SetCurrent and AsOperator therefore take effect without logging
    // on.
    core->UsersOverride = &users;
  }

  // MessageNumber is zeroed before dispatch, so the returned value is this key's message alone,
  // and a key that writes none reads as kOk.
  MessageCode Press(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
    // Each event is flagged as a key event; argument names the key or wheel and value carries a
    // wheel's delta.
    InputEvent e{code, argument, value, event_flags::kKeyEvent};
    core->Display.MessageNumber = 0;
    core->DispatchInputEvent(&e, 1);
    return core->Display.MessageNumber;
  }
  // The first step of a wheel only wakes it. The wheels' functions are
  // those of the bar the last refresh built.
  MessageCode Turn(std::uint32_t wheel, std::int32_t delta) {
    // Only the message of the moving step is returned, so a wheel that is refused shows
    // AccessDenied here.
    core->BuildSoftKeyBar();
    Press(kFnWheel, wheel, 0);
    return Press(kFnWheel, wheel, delta);
  }
  void Enter(std::uint32_t screen) {
    // Every test arrives at its screen from 121 in the same way, so a Back from the target lands
    // on 121, as the clock keypad test checks.
    core->GoToMode(121, 0, 1);
    core->GoToMode(screen, 0, 1);
    // The bar is rebuilt so the wheels and soft keys belong to the screen just entered.
    core->BuildSoftKeyBar();
  }
  void AsOperator() { users.SetCurrent(UserTable::kOperator); }
  kelvo::ShowHeader& header() { return show_header; }

  NullShellPort shell;
  ConsoleCoreDeps deps;
  MemoryCodeStore store;
  // The table keeps a reference to store, which is declared above it and so is built first.
  UserTable users{store};
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};

// read turns a setting into a number (0 or 1 for a flag bit, or the field itself), so each case
// can check for a change without knowing the start value.
struct BehaviorCase {
  const char* name;
  std::uint32_t option;
  std::function<std::uint32_t(const kelvo::ShowHeader&)> read;
};

TEST_F(OptionScreensTest, BehaviorKeysToggleTheirSettingAndNeedTheRight) {
  // bit(b) returns a reader that gives 1 when b is set in SystemFlags and 0 otherwise.
  const auto bit = [](std::uint32_t b) {
    return [b](const kelvo::ShowHeader& h) { return (h.SystemFlags.load() & b) ? 1u : 0u; };
  };
  const BehaviorCase cases[] = {
      {"PB jump off zero", 4, bit(flag::FaderBO)},
      {"maintain last level", 10, bit(flag::Track)},
      {"playback stomp", 21, bit(flag::PbAutoBO)},
      {"object info", 25, bit(flag::ObjectInfo)},
      {"paging on faders", 27, bit(flag::Paging_Faders)},
      {"faders as editor", 29, bit(flag::Faders_As_Editor)},
      {"flash on playbacks", 37, bit(flag::FlaseOnPbs)},
      {"clear editor", 39, bit(flag::ClrEditorAStor)},
      {"fader control", 13, bit(flag::FdrCntrl)},
      {"inverse display", 18, bit(0x200)},
      {"crossfader as LTP", 44, [](const kelvo::ShowHeader& h) { return std::uint32_t{h.Xfader_As_LTP}; }},
  };
  // All cases run on screen 138 without entering it again, so every key must leave that screen
  // current.
  Enter(138);
  for (const BehaviorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts as the Programmer, whose press must flip the value. The Operator's second
    // press is then refused and must leave the flipped value in place.
    users.SetCurrent(UserTable::kProgrammer);
    const std::uint32_t before = c.read(header());
    EXPECT_EQ(Press(kFnOption, c.option), kOk);
    EXPECT_NE(c.read(header()), before);
    AsOperator();
    EXPECT_EQ(Press(kFnOption, c.option), msg::AccessDenied);
    EXPECT_NE(c.read(header()), before) << "the operator changed it back";
  }
  users.SetCurrent(UserTable::kProgrammer);
  // An argument with no entry on this screen answers IllegalKey and stays on 138.
  EXPECT_EQ(Press(kFnOption, 99), msg::IllegalKey);
  EXPECT_EQ(core->Modes.CurrentMode, 138u);
}

TEST_F(OptionScreensTest, SnapOptionCyclesThroughItsThreeValues) {
  Enter(138);
  std::vector<int> seen;
  // Three presses give 1, 2, 0: the option steps by one and wraps after 2, which means it started
  // at 0.
  for (int i = 0; i < 3; ++i) {
    Press(kFnOption, 36);
    seen.push_back(header().Snap_Option);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

TEST_F(OptionScreensTest, SysRateTogglesTheConsoleRateEverywhereButTheOptionsMenu) {
  AsOperator();  // a performance key, not a setting behind the right
  // Outside the options screens SYS RATE toggles ConsoleRate even for the Operator.
  EXPECT_EQ(Press(kFnSysRate, 5), kOk);
  EXPECT_TRUE(header().HasFlag(flag::ConsoleRate));
  Enter(138);
  // On 138 the same key still works and toggles the flag back off.
  Press(kFnSysRate, 5);
  EXPECT_FALSE(header().HasFlag(flag::ConsoleRate));
  core->GoToMode(137, 0, 1);
  // Only on the options menu 137 is it refused, and the flag stays off.
  EXPECT_EQ(Press(kFnSysRate, 5), msg::IllegalKey);
  EXPECT_FALSE(header().HasFlag(flag::ConsoleRate));
}

TEST_F(OptionScreensTest, OptionsMenuOpensItsGroupsByRight) {
  // Each row gives an option argument on menu 137, whether the Programmer is current, the expected
  // message and the screen that must be current afterwards.
  struct Case {
    std::uint32_t option;
    bool programmer;
    MessageCode answer;
    std::uint32_t screen;
  } cases[] = {
      {11, true, kOk, 139},         {12, true, kOk, 138},
      {16, true, kOk, 140},         {17, true, kOk, 141},
      {11, false, msg::AccessDenied, 137}, {12, false, msg::AccessDenied, 137},
      {17, false, msg::AccessDenied, 137}, {16, false, kOk, 140},
      {20, true, msg::IllegalKey, 137},   {23, true, 146, 137},
      {3, true, msg::IllegalKey, 137},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    users.SetCurrent(c.programmer ? UserTable::kProgrammer : UserTable::kOperator);
    // Each row enters 137 again, so a screen opened by the row before does not carry over.
    Enter(137);
    EXPECT_EQ(Press(kFnOption, c.option), c.answer);
    EXPECT_EQ(core->Modes.CurrentMode, c.screen);
  }
}

TEST_F(OptionScreensTest, ToolsClearSystemNeedsTheRightAndUsersAreOpenToAll) {
  AsOperator();
  Enter(140);
  // Option 6 on the tools screen 140 is refused for the Operator, who stays on 140.
  EXPECT_EQ(Press(kFnOption, 6), msg::AccessDenied);
  EXPECT_EQ(core->Modes.CurrentMode, 140u);
  // Option 26 opens the users menu 156 for any user.
  EXPECT_EQ(Press(kFnOption, 26), kOk);
  EXPECT_EQ(core->Modes.CurrentMode, 156u);
}

TEST_F(OptionScreensTest, ObjectTimeStoresOnlyTheKindChosenLast) {
  // Read before entering, so the last check can show that the cue default was never written.
  const std::uint32_t cue = header().DefaultTime[kelvo::TimeKind::Cue];
  Enter(139);
  // Option 2 on screen 139 opens the object-time screen 146.
  Press(kFnOption, 2);
  ASSERT_EQ(core->Modes.CurrentMode, 146u);
  Press(kFnOption, 30);  // Cue
  // Choosing a kind loads that kind's stored default into EditedTime, replacing any edit made to
  // the previous kind.
  EXPECT_EQ(core->Options.EditedTime, cue);
  Turn(1, 3);            // "Sec" (the Set layer's wheels)
  Press(kFnOption, 31);  // Scene
  EXPECT_EQ(core->Options.EditedTime, header().DefaultTime[kelvo::TimeKind::Scene]);
  Turn(1, 2);
  const std::uint32_t scene = core->Options.EditedTime;
  EXPECT_EQ(scene, 200u + 200u);
  // Store writes only the kind chosen last and returns to 139, the screen that opened the editor.
  EXPECT_EQ(Press(kFnStore), kOk);
  EXPECT_EQ(header().DefaultTime[kelvo::TimeKind::Scene], scene);
  EXPECT_EQ(header().DefaultTime[kelvo::TimeKind::Cue], cue) << "the cue edit is lost";
  EXPECT_EQ(core->Modes.CurrentMode, 139u);
}

TEST_F(OptionScreensTest, SystemTimeIsTypedInTenthsAndStoredBySet) {
  Enter(139);
  // Option 1 opens the system-time screen 145 with EditedTime preloaded from the header's Time.
  Press(kFnOption, 1);
  ASSERT_EQ(core->Modes.CurrentMode, 145u);
  EXPECT_EQ(core->Options.EditedTime, header().Time);
  Press(kFnKeypad, keypad::kDigit0 + 2);
  Press(kFnKeypad, keypad::kDigit0 + 5);
  // Typing 2 and 5 gives 250: the typed 25 is held in tenths.
  EXPECT_EQ(core->Options.EditedTime, 250u);
  AsOperator();
  // Store is refused for the Operator; only the Programmer's Store writes Time.
  EXPECT_EQ(Press(kFnStore), msg::AccessDenied);
  users.SetCurrent(UserTable::kProgrammer);
  EXPECT_EQ(Press(kFnStore), kOk);
  EXPECT_EQ(header().Time, 250u);
}

TEST_F(OptionScreensTest, DefaultCurveRefusesEmptySlots) {
  Enter(144);
  EXPECT_EQ(Press(kFnUKey, 8), msg::Error);   // slot 7: no name, no table
  EXPECT_EQ(Press(kFnUKey, 11), msg::Error);  // past the ten slots
  // The refused keys leave the default curve at 0.
  EXPECT_EQ(header().Curve, 0);
  EXPECT_EQ(Press(kFnUKey, 2), kOk);
  // Key 2 picks slot 1, so the key argument is one more than the slot, as with key 8 for slot 7.
  EXPECT_EQ(header().Curve, 1);
}

TEST_F(OptionScreensTest, ChasePatternAndHomeScene) {
  Enter(143);
  // Pattern 4 is taken on screen 143, and 5 is refused with 4 kept.
  EXPECT_EQ(Press(kFnChasePattern, 4), kOk);
  EXPECT_EQ(header().ChsPtrn, 4);
  EXPECT_EQ(Press(kFnChasePattern, 5), msg::IllegalKey);
  EXPECT_EQ(header().ChsPtrn, 4);
  // No directory here: no scene exists.
  Enter(142);
  // With no scenes, any choice answers RecordNotFound and HomeScene stays kNone32.
  EXPECT_EQ(Press(kFnUKey, 3), msg::RecordNotFound);
  EXPECT_EQ(header().HomeScene, kNone32);
}

TEST_F(OptionScreensTest, ClockWheelStopsAtTheEndOfTheField) {
  // The hour is set directly to 23 before the clock screen 149 is entered.
  ASSERT_TRUE(core->SetClockField(0, 23));
  Enter(149);
  Turn(0, 1);  // "Hour" up from 23
  int hour = 0, minute = 0;
  core->ConsoleLocalTime(hour, minute);
  // The wheel stops at the top of the field instead of wrapping.
  EXPECT_EQ(hour, 23);
  Turn(0, -1);
  core->ConsoleLocalTime(hour, minute);
  EXPECT_EQ(hour, 22);
  // SetClockField returns false when 60 is asked of field 1.
  EXPECT_FALSE(core->SetClockField(1, 60));
}

TEST_F(OptionScreensTest, ClockKeypadSetsAFieldAfterTwoDigits) {
  Enter(149);
  Press(kFnKeypad, keypad::kDigit0 + 3);  // 3 then 5: 35 is no hour, starts again at 5
  Press(kFnKeypad, keypad::kDigit0 + 5);
  Press(kFnKeypad, keypad::kDigit0 + 7);  // 57 is no hour either: 7
  Press(kFnKeypad, keypad::kDigit0 + 1);  // 71: 1
  Press(kFnKeypad, keypad::kDigit0 + 4);  // 14
  int hour = 0, minute = 0;
  core->ConsoleLocalTime(hour, minute);
  EXPECT_EQ(hour, 14);
  Press(kFnKeypad, keypad::kPoint);  // on to the minutes
  Press(kFnKeypad, keypad::kDigit0 + 0);
  // 0 and then 9 give minute 9, so a leading zero counts as the first of the two digits.
  Press(kFnKeypad, keypad::kDigit0 + 9);
  core->ConsoleLocalTime(hour, minute);
  EXPECT_EQ(minute, 9);
  EXPECT_EQ(Press(kFnBack), kOk);
  // Back from the clock returns to 121, the screen that Enter passed through.
  EXPECT_EQ(core->Modes.CurrentMode, 121u);
}

TEST_F(OptionScreensTest, DefaultStoreOptionsToggleTheirBits) {
  Enter(150);
  Press(kFnOption, 4096);  // Include Faders
  // A single press leaves exactly 0x40, so the key toggles that bit in a field that started at
  // zero.
  EXPECT_EQ(header().LprDefStoreOp, 0x40);
  Press(kFnDefaultStoreOption, 1);  // the Color bank
  // The Color bank key opens screen 151.
  ASSERT_EQ(core->Modes.CurrentMode, 151u);
  Press(kFnDefaultStoreOption, 8192);  // By Fixture
  // Color is expected to be 0x01 with bit 0x10 toggled, which is 0x11. Focus is a different bank
  // and is expected at 0x11.
  EXPECT_EQ(header().LibStoreColor, 0x01 ^ 0x10);
  EXPECT_EQ(header().LibStoreFocus, 0x11);
}

// ---- I/O screens ----

TEST_F(OptionScreensTest, LinkRolesExcludeEachOther) {
  // Flags are compared as a whole, so each case also shows that no other SystemFlags bit was
  // touched.
  constexpr std::uint32_t kRemote = flag::RemoteEna, kMaster = flag::MasterEna,
                          kSlave = flag::SlaveEna, kPanel = flag::CommandFromPanel;
  const struct {
    const char* name;
    std::uint32_t before;
    std::uint32_t option;  // 9 remote, 34 master, 35 slave
    std::uint32_t after;
  } cases[] = {
      {"remote on clears master and slave", kMaster | kSlave, 9, kRemote},
      {"remote off", kRemote, 9, 0},
      {"master on", 0, 34, kMaster},
      {"master off", kMaster, 34, 0},
      {"master refused while slave", kSlave, 34, kSlave},
      {"master refused while remote", kRemote, 34, kRemote},
      {"slave takes over from master", kMaster, 35, kSlave | kPanel},
      {"slave clears remote", kRemote, 35, kSlave | kPanel},
      {"slave off keeps the panel commands", kSlave | kPanel, 35, kPanel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SystemFlags is overwritten as a whole, so each case starts from exactly its own bits.
    header().SystemFlags = c.before;
    Enter(141);
    // A refused master switch also answers kOk, so only the flags show the refusal.
    EXPECT_EQ(Press(kFnOption, c.option), kOk);
    EXPECT_EQ(header().SystemFlags.load(), c.after);
  }
}

TEST_F(OptionScreensTest, IoOptionsAnswerIllegalKeyOutsideTheirListAndOpenTheirScreens) {
  const struct {
    std::uint8_t code;
    std::uint32_t argument;
    MessageCode answer;
    std::uint32_t screen;
  } cases[] = {
      {kFnOption, 8, msg::IllegalKey, 141},  {kFnOption, 42, msg::IllegalKey, 141},
      {kFnOption, 20, msg::IllegalKey, 141}, {kFnSysRate, 5, msg::IllegalKey, 141},
      {kFnOption, 41, kOk, 141},             {kFnMidi, 24, kOk, 155},
      {kFnOption, 15, kOk, 148},             {kFnSmpte, 0, kOk, 153},
      {kFnPcLink, 0, 143, 141},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.code) << "/" << c.argument);
    Enter(141);
    EXPECT_EQ(Press(c.code, c.argument), c.answer);
    EXPECT_EQ(core->Modes.CurrentMode, c.screen);
  }
  EXPECT_FALSE(header().HasFlag(flag::ConsoleRate)) << "SYS RATE did nothing on the I/O screen";
}

TEST_F(OptionScreensTest, IoSettingsNeedTheRight) {
  const struct {
    std::uint32_t screen;
    std::uint8_t code;
    std::uint32_t argument;
  } cases[] = {
      {141, kFnOption, 9},  {141, kFnOption, 34},     {141, kFnOption, 35},
      {148, kFnEnableVc, 0}, {148, kFnEnableArtNet, 0}, {148, kFnStore, 0},
      {148, kFnKeypad, 61 + 7}, {153, kFnSmpte, 1},    {155, kFnMidi, 0},
      {155, kFnLoadDefaults, 0},
  };
  // A channel other than the default lets the last checks show that the refused MIDI keys did not
  // reset it.
  header().Midi_Chan = 5;
  // The snapshot is taken before switching user, to compare after every refused key.
  const std::uint32_t flags = header().SystemFlags.load();
  AsOperator();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << ": " << int(c.code) << "/" << c.argument);
    Enter(c.screen);
    EXPECT_EQ(Press(c.code, c.argument), msg::AccessDenied);
  }
  Enter(155);
  // The wheels are checked through Turn, whose answer is that of the moving step.
  EXPECT_EQ(Turn(0, 1), msg::AccessDenied);
  Enter(153);
  EXPECT_EQ(Turn(2, 1), msg::AccessDenied);
  EXPECT_EQ(header().SystemFlags.load(), flags);
  // These fields are expected still at their starting values, so no refused key or wheel wrote
  // them.
  EXPECT_EQ(header().VC[0], 1);
  EXPECT_EQ(header().Midi_Chan, 5);
  EXPECT_EQ(header().Midi_Enable, 0);
  EXPECT_EQ(header().SMPTE_Frames, 30);
}

TEST_F(OptionScreensTest, NetworkDmxAndArtNetAreNeverOnTogether) {
  Enter(148);
  // From the defaults, Net switches on by itself.
  EXPECT_EQ(Press(kFnEnableVc), kOk);
  EXPECT_TRUE(header().HasFlag(flag::Net));
  Press(kFnEnableArtNet);
  // Art-Net stays off while Net is on.
  EXPECT_FALSE(header().HasFlag(flag::ArtNet)) << "Art-Net switched on beside Net";
  Press(kFnEnableVc);
  Press(kFnEnableArtNet);
  // With Net switched off first, Art-Net comes on.
  EXPECT_TRUE(header().HasFlag(flag::ArtNet));
  Press(kFnEnableVc);
  // The rule holds the other way too: Net stays off while Art-Net is on.
  EXPECT_FALSE(header().HasFlag(flag::Net)) << "Net switched on beside Art-Net";
  EXPECT_EQ(core->Modes.CurrentMode, 148u);
}

TEST_F(OptionScreensTest, EthernetPortNumbersStayWithinOneTo255) {
  const struct {
    const char* name;
    std::uint16_t start;
    std::uint32_t wheel;  // 0 "X1", 1 "X10"
    std::int32_t delta;
    std::uint16_t end;
  } cases[] = {
      {"X10 down from 5", 5, 1, -1, 1},    {"X1 up from 255", 255, 0, 1, 255},
      {"X10 up", 7, 1, 2, 27},             {"X1 down", 7, 0, -3, 4},
      {"X10 up past the end", 250, 1, 1, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    header().VC[0] = c.start;
    Enter(141);
    // Option 15 opens the port screen 148.
    Press(kFnOption, 15);
    Turn(c.wheel, c.delta);
    EXPECT_EQ(header().VC[0], c.end);
    // The wheel writes both the header's port and the edited copy.
    EXPECT_EQ(core->Options.EditedPorts[0], c.end);
  }
}

TEST_F(OptionScreensTest, TypedPortNumbersRestartAboveTheLimitAndPointMovesOn) {
  Enter(141);
  Press(kFnOption, 15);
  // After 3 and 0 the port is 30; a further 0 would make 300, past 255, so the entry starts again
  // from that digit.
  for (const std::uint32_t digit : {3, 0, 0}) Press(kFnKeypad, 61 + digit);
  EXPECT_EQ(header().VC[0], 30) << "300 is no port number";
  EXPECT_EQ(core->Entry.TypedNumber, 0) << "the entry starts again with the last digit";
  Press(kFnKeypad, 61 + 7);
  EXPECT_EQ(header().VC[0], 7);
  Press(kFnKeypad, 71);  // the point: next port
  EXPECT_EQ(core->Modes.CurrentSubMode, 1);
  EXPECT_EQ(core->Entry.TypedNumber, 65535);
  Press(kFnKeypad, 61 + 9);
  EXPECT_EQ(header().VC[1], 9);
  // Sub-modes count the ports 0 to 3, so three Next presses from port 1 go 2, 3, 0.
  for (int i = 0; i < 3; ++i) Press(kFnNext);
  EXPECT_EQ(core->Modes.CurrentSubMode, 0) << "Next wraps after the fourth port";
  // Store here is the O.K. key; it returns to 141 with the typed ports kept.
  EXPECT_EQ(Press(kFnStore), kOk);  // O.K.
  EXPECT_EQ(core->Modes.CurrentMode, 141u);
  EXPECT_EQ(header().VC[0], 7);
  EXPECT_EQ(header().VC[1], 9);
}

TEST_F(OptionScreensTest, SmpteFramesStayWithinOneTo50) {
  const struct {
    std::uint8_t start;
    std::int32_t delta;
    std::uint8_t end;
  } cases[] = {{30, 1, 31}, {30, -5, 29}, {50, 1, 50}, {1, -1, 1}, {30, 0, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.start) << " by " << c.delta);
    header().SMPTE_Frames = c.start;
    Enter(153);
    // Wheel 2 on screen 153 is the frames wheel.
    Turn(2, c.delta);
    EXPECT_EQ(header().SMPTE_Frames, c.end);
  }
}

TEST_F(OptionScreensTest, SmpteEnableOffResetsTeachRunningAndTime) {
  Enter(153);
  EXPECT_EQ(Press(kFnTeachSmpte, 4), kOk);  // enables a clock that was off
  EXPECT_EQ(core->Smpte.Display.load(), 1);
  EXPECT_EQ(core->Smpte.Teach.load(), 1);
  EXPECT_EQ(core->Options.SmpteRunning, 1);
  // TimeMs is set here so that the following keys show which of them zero it.
  core->Smpte.TimeMs = 4000;
  Press(kFnSmpte, 3);  // "Stop\nClock"
  // Stop halts running but keeps the time.
  EXPECT_EQ(core->Options.SmpteRunning, 0);
  EXPECT_EQ(core->Smpte.TimeMs.load(), 4000);
  Press(kFnSmpte, 5);  // "Restart\nClock" only zeroes the time
  EXPECT_EQ(core->Smpte.TimeMs.load(), 0);
  EXPECT_EQ(core->Options.SmpteRunning, 0);
  Press(kFnSmpte, 2);
  core->Smpte.TimeMs = 4000;

  Press(kFnSmpte, 1);  // "Enable": off
  EXPECT_EQ(core->Smpte.Display.load(), 0);
  EXPECT_EQ(core->Smpte.Teach.load(), 0);
  EXPECT_EQ(core->Options.SmpteRunning, 0);
  EXPECT_EQ(core->Smpte.TimeMs.load(), 0);
  // Switching Enable off also clears the Smpte system flag, along with display, teach, running and
  // time.
  EXPECT_FALSE(header().HasFlag(flag::Smpte));
  Press(kFnSmpte, 1);  // and on again
  EXPECT_EQ(core->Smpte.Display.load(), 1);
  EXPECT_TRUE(header().HasFlag(flag::Smpte));
}

TEST_F(OptionScreensTest, MidiWheelsAndDefaults) {
  const struct {
    std::uint32_t wheel;  // 0 "Chan", 1 "Offset"
    int start;
    std::int32_t delta;
    int end;
  } cases[] = {
      {0, 16, 1, 16}, {0, 1, -1, 1}, {0, 5, 3, 6}, {1, 64, 1, 64}, {1, 0, -1, 0}, {1, 36, -2, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wheel " << c.wheel << " from " << c.start);
    // The wheel not under test is held at the value Load Defaults restores, 1 or 36.
    header().Midi_Chan = static_cast<std::uint8_t>(c.wheel == 0 ? c.start : 1);
    header().Midi_Ofst = static_cast<std::uint16_t>(c.wheel == 1 ? c.start : 36);
    Enter(155);
    Turn(c.wheel, c.delta);
    EXPECT_EQ(c.wheel == 0 ? header().Midi_Chan : header().Midi_Ofst, c.end);
  }
  EXPECT_EQ(Press(kFnLoadDefaults), kOk);
  EXPECT_EQ(header().Midi_Chan, 1);
  EXPECT_EQ(header().Midi_Ofst, 36);
  // With no argument, the MIDI key toggles Midi_Enable.
  Press(kFnMidi);
  EXPECT_EQ(header().Midi_Enable, 1);
  Press(kFnMidi);
  EXPECT_EQ(header().Midi_Enable, 0);
}

TEST_F(OptionScreensTest, IoHelpShowsTheOptionsTextAndChangesNothing) {
  const std::uint32_t flags = header().SystemFlags.load();
  Enter(141);
  // With help on, the option key puts its help text in InfoText instead of acting; the state is
  // set again before the second key.
  core->Help.State = 1;
  Press(kFnOption, 34);
  EXPECT_STREQ(core->InfoText.c_str(),
               " Master Mode: If this system is in Master mode the other system should be in Slave mode  ");
  core->Help.State = 1;
  Press(kFnOption, 35);
  EXPECT_STREQ(core->InfoText.c_str(),
               " Slave Mode: If this system is in Slave mode the other system should be in Mlave mode");
  // The flags are unchanged, so the help presses switched no link role.
  EXPECT_EQ(header().SystemFlags.load(), flags);
}

}  // namespace
