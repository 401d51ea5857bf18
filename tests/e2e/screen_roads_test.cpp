// The live, editor and selection screens walked from the panel: what the
// LCD shows after each key, not what a handler answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// A number typed on Display select takes its layout and the console is back
// on the main screen at once, ready for the next key.
TEST(ScreenRoads, ALayoutTypedOnDisplaySelectReturnsToTheMainScreen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Display")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("Display Select:")) << console.Describe();
  console.Keys("3");
  EXPECT_TRUE(console.WaitFor([&] { return console.Screen().Zone(10) == "Display"; })) << console.Describe();
  EXPECT_EQ(console.MainArea().find("Display Select:"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// SHIFT and a touch at once: the touch takes the SHIFT layer's key although
// the LCD has not been painted with it yet.
TEST(ScreenRoads, ASoftKeyTouchedRightAfterShiftActsAsItsShiftedKey) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Settle();
  ASSERT_EQ(console.Screen().Zone(10), "Display") << console.Describe();
  console.Shift();
  const flow::LcdRect key = flow::ZoneRect(10);
  console.Touch(key.CentreX(), key.CentreY());
  console.Settle();
  EXPECT_EQ(console.MainArea().find("Display Select:"), std::string::npos) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("Live:")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
