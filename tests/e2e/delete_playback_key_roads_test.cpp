// DELETE, then the select key of a playback: what the playback holds is
// deleted, walked from the panel's keys to the LCD.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::StoreThreeCues;

// Before any GO the crossfader's Qlist has no current cue: its select key
// opens the Qlist's cue delete screen at once, asking nothing, and the cue
// typed there is the one deleted.
TEST(DeletePlaybackKeyRoads, QlistWithoutACurrentCueWaitsForTheCueNumber) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StoreThreeCues(console);
  console.Keys("Reset Delete AB");
  ASSERT_TRUE(console.WaitForCommandLine("Qlist 1 Cue")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Delete: Qlist 1 Cue") << console.Describe();
  EXPECT_FALSE(console.Shows("OBJECT IS ON PB")) << console.Describe();
  EXPECT_FALSE(console.Shows("ILLEGAL NUMBER")) << console.Describe();

  console.Keys("2 Enter");
  flow::ConfirmCueTwoDeletedFromTheCrossfader(console);
  if (HasFatalFailure()) return;
  EXPECT_EQ(console.Quit(), 0);
}

// After a GO the crossfader's select key deletes the Qlist's current cue:
// a link made to that cue goes with it, as when the cue is deleted by its
// number.
TEST(DeletePlaybackKeyRoads, TheCurrentCueDeletedLeavesNoLinkToIt) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StoreThreeCues(console);
  console.Keys("Reset Show 1");
  ASSERT_TRUE(console.SoftKey("Link")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Link to: Cue")) << console.Describe();
  console.Keys("3 Enter");
  ASSERT_TRUE(console.WaitForText("LINK STORED")) << console.Describe();
  console.Keys("Reset Go");
  console.Settle();
  console.Keys("Go");
  console.Settle();
  console.Keys("Reset Delete AB");
  ASSERT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << console.Describe();
  console.Keys("Enter");
  ASSERT_TRUE(console.WaitForText("DELETE SUCCESSFUL")) << console.Describe();
  console.Keys("Reset Show");
  ASSERT_TRUE(console.WaitForCommandLine("Qlist 1 Cue")) << console.Describe();
  console.Settle();
  ASSERT_EQ(console.MainArea().substr(0, 28), "1.Cue     2.Cue     3.      ") << console.Describe();
  console.Keys("Reset Show 1");
  ASSERT_TRUE(console.SoftKey("Link")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Link to: Cue")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine().find("Cue 3"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
