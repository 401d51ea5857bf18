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
}

TEST(FlowRoads, ArtNetSwitchedOnInAFreshConsoleCarriesChannelOneAtFull) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  std::printf("%s", console.Describe().c_str());
  console.Keys("Chan 1 Full");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Level(2), 0);
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
