// Keys pressed in help mode on screens whose handler used to act before it
// answered: the help rows answer first, so the key only shows its help.
#include <gtest/gtest.h>

#include <string_view>

#include "console/tests/console_test_fixture.h"
#include "controller/console_core.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace kelvo {
namespace {

class HelpModeKeys : public test::FiveChannelConsole {
 protected:
  // Presses the key after HELP; true when the help text of `entry` is up.
  bool ShowsHelp(std::uint8_t code, std::uint32_t argument, std::size_t entry) {
    core().Help.State = 1;
    static_cast<void>(Key(code, argument));
    return core().Help.State == 2 && core().InfoText.Text() == std::string_view(HelpTexts[entry]).substr(5);
  }
};

TEST_F(HelpModeKeys, ResetOnTheParkScreenKeepsTheScreen) {
  OnScreen(screen::kParkAndTest);
  EXPECT_TRUE(ShowsHelp(kFnReset, 0, kHelpReset));
  EXPECT_EQ(Screen(), screen::kParkAndTest) << "no home reset";
}

TEST_F(HelpModeKeys, DigitOnDisplaySelectPicksNoLayout) {
  OnScreen(screen::kDisplaySelect);
  const std::uint32_t layout = core().Services.Header->Display.select_index;
  EXPECT_TRUE(ShowsHelp(kFnKeypad, 64, kHelpDigit0 + 3));
  EXPECT_EQ(Screen(), screen::kDisplaySelect);
  EXPECT_EQ(core().Services.Header->Display.select_index, layout);
}

TEST_F(HelpModeKeys, KeyOnSceneSelectKeepsTheTypedScene) {
  OnScreen(screen::kSceneSelect);
  core().SetTypedNumber(5);
  EXPECT_TRUE(ShowsHelp(kFnLevel, 2, kHelpZero + 2));
  EXPECT_EQ(core().Entry.TypedNumber, 5) << "the scene typed is not played";
}

TEST_F(HelpModeKeys, StoreOnTheQlistStoreScreenKeepsTheTypedNumber) {
  OnScreen(screen::kStoreQlist);
  core().SetTypedNumber(3);
  EXPECT_TRUE(ShowsHelp(kFnStore, 0, kHelpStore));
  EXPECT_EQ(core().Entry.TypedNumber, 3) << "the number is not taken as the Qlist's";
}

// While help mode is on the wheel slots show wheels 1 and 2 blank and wheel 3
// "Scroll": the first two turn nothing, the third scrolls the help text.
TEST_F(HelpModeKeys, OnlyTheThirdWheelWorksAndItScrollsTheHelpText) {
  OnScreen(screen::kSceneTimes);
  EXPECT_TRUE(ShowsHelp(kFnTime, 0, kHelpTime));
  core().BuildSoftKeyBar();
  EXPECT_EQ(core().Screen.WheelSlots[0].Function, kWheelNone);
  EXPECT_EQ(core().Screen.WheelSlots[1].Function, kWheelNone);
  EXPECT_STREQ(core().Screen.WheelSlots[2].Label, "Scroll");
  core().Screen.MessageArea.FirstShownLine = 1;
  for (const std::uint32_t wheel : {0u, 1u}) {
    for (const std::uint32_t flags : {event_flags::kKeyEvent, 0u}) {
      InputEvent turn{kFnWheel, wheel, 6, flags};
      core().DispatchInputEvent(&turn);
      EXPECT_EQ(core().Help.State, 2u) << "the help text stays";
      EXPECT_EQ(core().Screen.MessageArea.FirstShownLine, 1u);
      EXPECT_EQ(Screen(), screen::kSceneTimes);
    }
  }
  InputEvent scroll{kFnWheel, 2, 1, event_flags::kKeyEvent};
  core().DispatchInputEvent(&scroll);
  EXPECT_EQ(core().Screen.MessageArea.FirstShownLine, 0u);
  EXPECT_EQ(core().Help.State, 2u);
}

// The first pass takes SHIFT with a digit before any screen: it picks the
// display layout in help mode too.
TEST_F(HelpModeKeys, ShiftWithADigitStillPicksALayout) {
  OnScreen(screen::kEditor);
  core().Keys->SetShift(true);
  core().Help.State = 1;
  static_cast<void>(Key(kFnKeypad, 63));
  core().Keys->SetShift(false);
  EXPECT_EQ(core().Services.Header->Display.select_index, 2u);
}

}  // namespace
}  // namespace kelvo
