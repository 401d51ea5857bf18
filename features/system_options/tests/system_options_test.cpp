/*
 * Drives the system options screens through the OptionScreensTest fixture. Each test enters a
 * screen, presses keys with Press or Turn, and checks the answer, the current screen and the show
 * header. Rights switch between the Programmer and Operator users around the presses, because the
 * operations that write a setting check the right themselves and answer AccessDenied to the
 * Operator. The help-mode tests set Help.State by hand and check that a key then only fills the
 * info text, leaving the header, the typed number and the screen as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "features/system_options/system_options.h"
#include "controller/tests/option_screens_fixture.h"
#include "tables/help_texts.h"

namespace {

namespace flag = kelvo::SystemFlag;

// One behaviour option key: the option number pressed and a reader that reduces its setting to a
// value, so that a toggle shows as a change.
struct BehaviorCase {
  const char* name;
  std::uint32_t option;
  std::function<std::uint32_t(const kelvo::ShowHeader&)> read;
};

TEST_F(OptionScreensTest, BehaviorKeysToggleTheirSettingAndNeedTheRight) {
  // Builds a reader for one bit of SystemFlags, giving 1 or 0, so that every flag compares the
  // same way as the crossfader's own field.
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
  Enter(screen::kBehavior);
  // Each case starts as Programmer, because the previous case ended as Operator.
  for (const BehaviorCase& c : cases) {
    SCOPED_TRACE(c.name);
    users.SetCurrent(UserTable::kProgrammer);
    const std::uint32_t before = c.read(header());
    EXPECT_EQ(Press(kFnOption, c.option), msg::Done);
    EXPECT_NE(c.read(header()), before);
    AsOperator();
    EXPECT_EQ(Press(kFnOption, c.option), msg::AccessDenied);
    // The Operator's press is refused, so the value is still the one the Programmer's press
    // toggled, not the value from before it.
    EXPECT_NE(c.read(header()), before) << "the operator changed it back";
  }
  users.SetCurrent(UserTable::kProgrammer);
  // Option 99 is not on the behaviour screen; it answers IllegalKey and the screen stays open.
  EXPECT_EQ(Press(kFnOption, 99), msg::IllegalKey);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kBehavior);
}

TEST_F(OptionScreensTest, SnapOptionCyclesThroughItsThreeValues) {
  Enter(screen::kBehavior);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Press(kFnOption, 36), msg::Done);
    seen.push_back(header().Snap_Option);
  }
  // Three presses go 1, 2 and back to 0, so the option wraps after its third value.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

TEST_F(OptionScreensTest, SysRateTogglesTheConsoleRateEverywhereButTheOptionsMenu) {
  // SYS RATE works as Operator and on ordinary screens, but on the options menu it answers
  // IllegalKey and the flag is left off.
  AsOperator();  // a performance key, not a setting behind the right
  EXPECT_EQ(Press(kFnSysRate, 5), msg::Done);
  EXPECT_TRUE(header().HasFlag(flag::ConsoleRate));
  Enter(screen::kBehavior);
  EXPECT_EQ(Press(kFnSysRate, 5), msg::Done);
  EXPECT_FALSE(header().HasFlag(flag::ConsoleRate));
  core->GoToMode(screen::kSystemOptions, 0, 1);
  EXPECT_EQ(Press(kFnSysRate, 5), msg::IllegalKey);
  EXPECT_FALSE(header().HasFlag(flag::ConsoleRate));
}

TEST_F(OptionScreensTest, OptionsMenuOpensItsGroupsByRight) {
  struct Case {
    std::uint32_t option;
    bool programmer;
    MessageCode answer;
    screen::Id screen;
  } cases[] = {
      {11, true, msg::Done, screen::kDefaults},         {12, true, msg::Done, screen::kBehavior},
      {16, true, msg::Done, screen::kTools},         {17, true, msg::Done, screen::kIo},
      {11, false, msg::AccessDenied, screen::kSystemOptions}, {12, false, msg::AccessDenied, screen::kSystemOptions},
      {17, false, msg::AccessDenied, screen::kSystemOptions}, {16, false, msg::Done, screen::kTools},
      {20, true, msg::IllegalKey, screen::kSystemOptions},   {23, true, msg::RestartSystem, screen::kSystemOptions},
      {3, true, msg::IllegalKey, screen::kSystemOptions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    users.SetCurrent(c.programmer ? UserTable::kProgrammer : UserTable::kOperator);
    Enter(screen::kSystemOptions);
    EXPECT_EQ(Press(kFnOption, c.option), c.answer);
    EXPECT_EQ(core->Modes.CurrentMode, c.screen);
  }
}

TEST_F(OptionScreensTest, ToolsClearSystemNeedsTheRightAndUsersAreOpenToAll) {
  AsOperator();
  Enter(screen::kTools);
  EXPECT_EQ(Press(kFnOption, 6), msg::AccessDenied);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kTools);
  EXPECT_EQ(Press(kFnOption, 26), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kUsers);
}

// Choosing a kind reloads the edited time from that kind's default, so the wheel turn made while
// Cue was chosen is dropped. Store writes only Scene and then goes back to the defaults screen.
TEST_F(OptionScreensTest, ObjectTimeStoresOnlyTheKindChosenLast) {
  const std::uint32_t cue = header().DefaultTime[kelvo::TimeKind::Cue];
  Enter(screen::kDefaults);
  EXPECT_EQ(Press(kFnOption, 2), msg::Done);
  ASSERT_EQ(core->Modes.CurrentMode, screen::kObjectTimes);
  EXPECT_EQ(Press(kFnOption, 30), msg::Done);  // Cue
  EXPECT_EQ(CSystemOptions::Of(*core).EditedTime(), cue);
  EXPECT_EQ(Turn(1, 3), msg::Done);  // "Sec" (the Set layer's wheels)
  EXPECT_EQ(Press(kFnOption, 31), msg::Done);  // Scene
  EXPECT_EQ(CSystemOptions::Of(*core).EditedTime(), header().DefaultTime[kelvo::TimeKind::Scene]);
  EXPECT_EQ(Turn(1, 2), msg::Done);
  const std::uint32_t scene = CSystemOptions::Of(*core).EditedTime();
  EXPECT_EQ(scene, 200u + 200u);
  EXPECT_EQ(Press(kFnStore), msg::Done);
  EXPECT_EQ(header().DefaultTime[kelvo::TimeKind::Scene], scene);
  EXPECT_EQ(header().DefaultTime[kelvo::TimeKind::Cue], cue) << "the cue edit is lost";
  EXPECT_EQ(core->Modes.CurrentMode, screen::kDefaults);
}

TEST_F(OptionScreensTest, SystemTimeIsTypedInTenthsAndStoredBySet) {
  Enter(screen::kDefaults);
  EXPECT_EQ(Press(kFnOption, 1), msg::Done);
  ASSERT_EQ(core->Modes.CurrentMode, screen::kDefaultTime);
  EXPECT_EQ(CSystemOptions::Of(*core).EditedTime(), header().Time);
  // Digits 2 then 5 give an edited time of 250. Store writes it only with the right, and the
  // Operator's refused Store keeps the edit for the Programmer's.
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 2), msg::Done);
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 5), msg::Done);
  EXPECT_EQ(CSystemOptions::Of(*core).EditedTime(), 250u);
  AsOperator();
  EXPECT_EQ(Press(kFnStore), msg::AccessDenied);
  users.SetCurrent(UserTable::kProgrammer);
  EXPECT_EQ(Press(kFnStore), msg::Done);
  EXPECT_EQ(header().Time, 250u);
}

TEST_F(OptionScreensTest, DefaultCurveRefusesEmptySlots) {
  Enter(screen::kDefaultDimmerCurve);
  // U-key n picks slot n - 1, so U-key 2 sets Curve to 1 while empty or out-of-range slots leave
  // it at 0.
  EXPECT_EQ(Press(kFnUKey, 8), msg::Error);   // slot 7: no name, no table
  EXPECT_EQ(Press(kFnUKey, 11), msg::Error);  // past the ten slots
  EXPECT_EQ(header().Curve, 0);
  EXPECT_EQ(Press(kFnUKey, 2), msg::Done);
  EXPECT_EQ(header().Curve, 1);
}

TEST_F(OptionScreensTest, ChasePatternAndHomeScene) {
  Enter(screen::kDefaultChasePattern);
  EXPECT_EQ(Press(kFnChasePattern, 4), msg::Done);
  EXPECT_EQ(header().ChsPtrn, 4);
  // Pattern 5 is refused and the stored pattern stays 4. The home scene key fails because the
  // scene does not exist, so HomeScene stays kNone32.
  EXPECT_EQ(Press(kFnChasePattern, 5), msg::IllegalKey);
  EXPECT_EQ(header().ChsPtrn, 4);
  // No directory here: no scene exists.
  Enter(screen::kHomeValuesScene);
  EXPECT_EQ(Press(kFnUKey, 3), msg::RecordNotFound);
  EXPECT_EQ(header().HomeScene, kNone32);
}

TEST_F(OptionScreensTest, ClockWheelStopsAtTheEndOfTheField) {
  ASSERT_TRUE(CSystemOptions::Of(*core).SetClockField(0, 23));
  Enter(screen::kClock);
  // The wheel does not wrap: at hour 23 a step up leaves 23, while a step down gives 22.
  // SetClockField refuses minute 60 and changes nothing.
  EXPECT_EQ(Turn(0, 1), msg::Done);  // "Hour" up from 23
  int hour = 0, minute = 0;
  CSystemOptions::Of(*core).ConsoleLocalTime(hour, minute);
  EXPECT_EQ(hour, 23);
  EXPECT_EQ(Turn(0, -1), msg::Done);
  CSystemOptions::Of(*core).ConsoleLocalTime(hour, minute);
  EXPECT_EQ(hour, 22);
  EXPECT_FALSE(CSystemOptions::Of(*core).SetClockField(1, 60));
}

TEST_F(OptionScreensTest, ClockKeypadSetsAFieldAfterTwoDigits) {
  Enter(screen::kClock);
  // Two digits make a field value; when the pair is out of range for the field, the second digit
  // becomes the first of a new pair.
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 3), msg::Done);  // 3 then 5: 35 is no hour, starts again at 5
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 5), msg::Done);
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 7), msg::Done);  // 57 is no hour either: 7
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 1), msg::Done);  // 71: 1
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 4), msg::Done);  // 14
  int hour = 0, minute = 0;
  CSystemOptions::Of(*core).ConsoleLocalTime(hour, minute);
  EXPECT_EQ(hour, 14);
  EXPECT_EQ(Press(kFnKeypad, keypad::kPoint), msg::Done);  // on to the minutes
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 0), msg::Done);
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 9), msg::Done);
  CSystemOptions::Of(*core).ConsoleLocalTime(hour, minute);
  EXPECT_EQ(minute, 9);
  // BACK leaves the clock for the setup screen.
  EXPECT_EQ(Press(kFnBack), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kSetup);
}

TEST_F(OptionScreensTest, DefaultStoreOptionsToggleTheirBits) {
  Enter(screen::kStoreOptionsScene);
  // The option argument is not the bit itself: 4096 toggles 0x40 in LprDefStoreOp.
  EXPECT_EQ(Press(kFnOption, 4096), msg::Done);  // Include Faders
  EXPECT_EQ(header().LprDefStoreOp, 0x40);
  EXPECT_EQ(Press(kFnDefaultStoreOption, 1), msg::Done);  // the Color bank
  ASSERT_EQ(core->Modes.CurrentMode, screen::kStoreOptionsLibrary);
  // By Fixture (8192) toggles 0x10 in the chosen Color bank, taking 0x01 to 0x11, and Focus is
  // expected at 0x11.
  EXPECT_EQ(Press(kFnDefaultStoreOption, 8192), msg::Done);  // By Fixture
  EXPECT_EQ(header().LibStoreColor, 0x01 ^ 0x10);
  EXPECT_EQ(header().LibStoreFocus, 0x11);
}

// In help mode SYS RATE shows its help on every screen that hands it to the
// behaviour screen, before any screen's handler takes the typed number.
TEST_F(OptionScreensTest, SysRateInHelpModeOnlyShowsItsHelp) {
  for (const screen::Id on : {screen::kMain, screen::kFixtureAddresses, screen::kScrollerAndExternalAddress,
                              screen::kFixtureProperties}) {
    SCOPED_TRACE(screen::Number(on));
    Enter(on);
    const std::uint32_t flags = header().SystemFlags.load();
    // The typed number and Help.State 1 are set by hand; afterwards Help.State 2 shows that help
    // was given.
    core->SetTypedNumber(12);
    core->Help.State = 1;
    static_cast<void>(Press(kFnSysRate, 5));
    EXPECT_EQ(core->Help.State, 2);
    // The info text is the help text from its sixth character on.
    EXPECT_EQ(core->InfoText.Text(), std::string_view(HelpTexts[kHelpRateOption] + 5));
    EXPECT_EQ(core->Entry.TypedNumber, 12) << "the number typed stays";
    EXPECT_EQ(header().SystemFlags.load(), flags);
    EXPECT_EQ(core->Modes.CurrentMode, on);
    core->Help.State = 0;
  }
}

// A click on an option in help mode shows the option's help and opens nothing.
TEST_F(OptionScreensTest, OptionClickedInHelpModeShowsItsHelp) {
  Enter(screen::kSystemOptions);
  core->Help.State = 1;
  InputEvent click{kFnSoftKey, 3, 0, event_flags::kKeyEvent};  // "Defaults"
  // Goes through the full dispatch, so the soft key is looked up in the screen's own table before
  // help mode is applied.
  core->DispatchInputEvent(&click);
  EXPECT_EQ(core->Help.State, 2);
  EXPECT_EQ(core->InfoText.Text(), std::string_view(HelpTexts[kHelpDefaults] + 5));
  EXPECT_EQ(core->Modes.CurrentMode, screen::kSystemOptions);
}

}  // namespace
