// The roads of a show day, walked from the panel's keys to the console's
// screen and its Art-Net output.
#include <gtest/gtest.h>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// Art-Net on from the I/O screen's Ethernet page.
void SwitchArtNetOn(FlowConsole& console) {
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("System Options")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("I/O")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Ethernet")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Enable Art-Net")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  console.Keys("Setup");  // setup closes
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
}

TEST(FlowRoads, ArtNetSwitchedOnInAFreshConsoleCarriesChannelOneAtFull) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.Level(1), std::nullopt) << "Art-Net was on before the I/O screen switched it on";
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Level(2), 0);
  EXPECT_EQ(console.Quit(), 0);
}

// The wizard adds twelve channels behind the 24 a fresh console has, from
// the DMX address typed for its third wheel (THRU picks the wheel, CE takes
// back the digits typed for the first).
TEST(FlowRoads, PatchWizardPatchesTwelveChannelsFromAddressOneHundred) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Create And Patch")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("USE WIZARD?")) << console.Describe();
  console.Keys("Enter Chan 1 2");
  ASSERT_TRUE(console.WaitForText("to add:              12")) << console.Describe();
  console.Keys("Thru Thru CE CE 1 0 0 Store");
  ASSERT_TRUE(console.WaitForCommandLine("Select: Chn")) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();

  console.Keys("Chan 2 5 Full");
  EXPECT_TRUE(console.WaitForLevel(100, 255)) << console.Describe();
  EXPECT_EQ(console.Level(25), 0);
  console.Keys("Chan 3 6 Full");
  EXPECT_TRUE(console.WaitForLevel(111, 255)) << console.Describe();
  EXPECT_EQ(console.Level(112), 0);
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
