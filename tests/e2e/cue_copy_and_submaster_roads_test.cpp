// Roads of the Qlist link screen, the cue copy and move messages, the GROUP
// key after a typed number, and the rate and submaster screens, walked from
// the panel's keys to the LCD and the Art-Net levels.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::OpenQlistLinkBesideASecondQlist;
using flow::StoreThreeCues;
using flow::SwitchArtNetOn;

// A Qlist refused on the link screen is forgotten: the next number typed
// stands on its own and links the Qlist.
TEST(CueCopyAndSubmasterRoads, ARefusedQlistLinkTargetIsNotTypedOnto) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  OpenQlistLinkBesideASecondQlist(console);
  console.Keys("9 Enter");
  ASSERT_TRUE(console.WaitForText("RECORD NOT FOUND")) << console.Describe();
  console.Keys("2 Enter");
  EXPECT_TRUE(console.WaitForText("LINK STORED")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The cue copy and move answers name the cue as typed, in tenths.
TEST(CueCopyAndSubmasterRoads, CueCopyAndMoveNameTheCueInTenths) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StoreThreeCues(console);
  console.Keys("Reset Show 1 Copy 1 Enter At 5 Enter");
  EXPECT_TRUE(console.WaitForText("CUE STORED(#5.0)")) << console.Describe();
  console.Keys("Reset Show 2 Shift Copy 1 Enter At 6 Enter");
  EXPECT_TRUE(console.WaitForText("CUE MOVED(#2.0)")) << console.Describe();
  console.Keys("Reset Show 1 Copy 1 Enter At 3 Enter");
  EXPECT_TRUE(console.WaitForText("ARE YOU SURE?(#3.0)")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("OPERATION CANCELLED(#3.0)")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A number typed on the home screen, then GROUP, selects that group: its
// channels go to full, not the channel of the same number.
TEST(CueCopyAndSubmasterRoads, ATypedNumberThenGroupSelectsTheGroup) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 5 Thru 6 Store Group 3 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED")) << console.Describe();
  console.Keys("Reset 3 Group Full");
  EXPECT_TRUE(console.WaitForLevel(5, 255)) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(6, 255)) << console.Describe();
  EXPECT_EQ(console.Level(3).value_or(0), 0) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
