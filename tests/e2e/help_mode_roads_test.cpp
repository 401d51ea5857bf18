// HELP, then a key that does its work on its screen: the key's help text
// shows and the work waits, walked from the panel's keys to the LCD and the
// Art-Net levels.
#include <gtest/gtest.h>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SwitchArtNetOn;

// RESET on the park screen while a test runs: RESET's help shows, the test
// goes on lighting its address and the screen stays.
TEST(HelpModeRoads, ResetOnTheParkScreenShowsItsHelpAndTheTestGoesOn) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Park 5");
  ASSERT_TRUE(console.WaitForCommandLine("Dimmer 5")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Test")) << console.Describe();
  ASSERT_TRUE(console.WaitForLevel(5, 204)) << "the test level, 80 %\n" << console.Describe();

  console.Keys("Help Reset");
  EXPECT_TRUE(console.WaitForText("Cancels the command and returns to")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.Level(5), 204) << "the test goes on\n" << console.Describe();
  console.Keys("Reset");
  console.Keys("Park 5");
  EXPECT_TRUE(console.WaitForCommandLine("Dimmer 5")) << "still on the park screen\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// ENTER on a chase's loop count screen with a count typed: the store's help
// shows and the screen stays, where it stored the count and went home.
TEST(HelpModeRoads, EnterOnTheLoopCountShowsItsHelpAndStoresNothing) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Shift Chase Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << console.Describe();
  console.Keys("Reset Edit Chase 1");
  ASSERT_TRUE(console.SoftKey("# of Loops")) << console.Describe();
  console.Settle();
  const std::string loops_line = console.CommandLine();
  console.Keys("1 2 Help Enter");
  EXPECT_TRUE(console.WaitForText("Store Chase number of loops")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine().substr(0, loops_line.size()), loops_line)
      << "the loop count screen stays\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
