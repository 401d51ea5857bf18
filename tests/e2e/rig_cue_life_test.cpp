// The life of cues and Qlists walked from the panel's keys: stored, played
// with GO, deleted, and what the LCD and Art-Net show after.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::StoreThreeCues;

// DELETE on the cue screen deletes the cue chosen there, as the delete
// screen does, asking first because the Qlist plays on the crossfader.
TEST(RigCueLife, DeleteOnTheCueScreenDeletesTheCueChosen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StoreThreeCues(console);
  console.Keys("Reset Show 2 Delete");
  ASSERT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << console.Describe();
  console.Keys("Enter");
  ASSERT_TRUE(console.WaitForText("DELETE SUCCESSFUL")) << console.Describe();
  console.Keys("Reset Show");
  ASSERT_TRUE(console.WaitForCommandLine("Qlist 1 Cue")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.MainArea().substr(0, 28), "1.Cue     2.        3.Cue   ") << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
