// The object screens walked from the panel: the group screen acts on the
// group its cell shows, and the command line names what the user chose.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SwitchArtNetOn;

// GROUP opens on the built-in groups; a touch on "61.All Chns" takes all 24
// channels, not the stored group 1 under the first cell's place.
TEST(ObjectScreenRoads, TouchOnTheGroupScreenSelectsTheGroupItsCellShows) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Thru 4 Store Group 1 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#1)")) << console.Describe();
  console.Keys("Reset Group");
  ASSERT_TRUE(console.WaitForCommandLine("> Group")) << console.Describe();
  EXPECT_EQ(console.CommandLine(), "> Group");
  ASSERT_TRUE(console.TouchCell("61.All Chns")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("> Group 61")) << console.Describe();
  console.Keys("Full");
  EXPECT_TRUE(console.WaitForLevel(24, 255)) << console.Describe();
  EXPECT_EQ(console.Level(5), 255);
  EXPECT_EQ(console.Quit(), 0);
}

// Groups typed on the group screen: one reads once on the command line, a
// THRU range selects every group in it.
TEST(ObjectScreenRoads, GroupsTypedOnTheGroupScreenReadOnceAndTakeTheirRange) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Thru 4 Store Group 1 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 5 Full Store Group 2 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#2)")) << console.Describe();
  console.Keys("Reset Group 1 Enter");
  EXPECT_TRUE(console.WaitForCommandLine("> Group 1")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Group 1");
  console.Keys("Reset Group 1 Thru 2 Enter Full");
  EXPECT_TRUE(console.WaitForLevel(5, 255)) << console.Describe();
  EXPECT_EQ(console.Level(4), 255);
  EXPECT_EQ(console.Level(6), 0);
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
