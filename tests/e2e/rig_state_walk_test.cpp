// Key lines walked on the moving-light rig after the states a user leaves
// behind: the same keys give the same answer whatever came before. A test
// takes one key line across a table of states; each state is what the user
// did last, typed after RESET, and the key line then answers as it does
// after a fresh start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::KeysAnswer;
using flow::WalkState;
using flow::RigAddress;

std::vector<int> Dimmers(const FlowConsole& console) {
  std::vector<int> out;
  for (int spot = 1; spot <= flow::kRigSpots; ++spot)
    out.push_back(console.Level(RigAddress(spot, flow::kDimmer)).value_or(-1));
  return out;
}

// The object chosen on its screen and DELETE, answered with O.K.
void DeleteConfirmed(FlowConsole& console, const std::string& keys) {
  KeysAnswer(console, keys + " Delete", "ARE YOU SURE?");
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(console.SoftKey("O.K.")) << keys << "\n" << console.Describe();
  ASSERT_TRUE(console.WaitForText("DELETE SUCCESSFUL")) << keys << "\n" << console.Describe();
}

// Group 1 holds spots 2 and 3; scene 51 and chase 5 are stored to be
// deleted.
void PrepareGroupWalk(FlowConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (::testing::Test::HasFatalFailure()) return;
  KeysAnswer(console, "ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  KeysAnswer(console, "Reset ML 1 Full Store Scene 5 1 Enter", "SCENE STORED(#51)");
  KeysAnswer(console, "Reset ML 1 Full Store Chase 5 Enter", "CHASE STORED(#5)");
}

// GROUP, 1, ENTER and a level recall group 1 whatever the user did before:
// a store, a library or group recall, help mode, or a delete confirmed on the
// object's screen (whose numbers no longer name anything).
TEST(RigStateWalk, GroupRecallAfterEachState) {
  FlowConsole console;
  PrepareGroupWalk(console);
  if (HasFatalFailure()) return;
  const WalkState states[] = {
      {"fresh start", [](FlowConsole&) {}},
      {"RESET", [](FlowConsole& c) { c.Keys("ML 4 Full Reset"); }},
      {"SHIFT + CE", [](FlowConsole& c) { c.Keys("ML 4 Full Shift CE"); }},
      {"scene stored", [](FlowConsole& c) { KeysAnswer(c, "ML 1 Full Store Scene 5 4 Enter", "SCENE STORED(#54)"); }},
      {"group stored", [](FlowConsole& c) { KeysAnswer(c, "ML 1 Thru 2 Store Group 5 Enter", "GROUP STORED(#5)"); }},
      {"colour library recalled", [](FlowConsole& c) { c.Keys("ML 1 Thru 4 Full Color Lib 7 0 Enter"); }},
      {"group recalled", [](FlowConsole& c) { c.Keys("Group 6 8 Enter"); }},
      {"help mode", [](FlowConsole& c) { c.Keys("Help Full CE"); }},
      {"scene deleted", [](FlowConsole& c) { DeleteConfirmed(c, "Scene 5 1"); }},
      {"chase deleted", [](FlowConsole& c) { DeleteConfirmed(c, "Chase 5"); }},
  };
  std::string fresh;
  for (const WalkState& s : states) {
    console.Keys("Reset");
    s.leave(console);
    if (HasFatalFailure()) return;
    console.Keys("Group 1 Enter At 3 0");
    EXPECT_TRUE(console.WaitFor([&] {
      const std::vector<int> d = Dimmers(console);
      return d[1] == 77 && d[2] == 77 && d[0] != 77 && d[3] != 77;
    })) << s.name << "\n" << flow::RigLevels(console) << console.Describe();
    console.Settle();
    if (fresh.empty()) fresh = console.CommandLine();
    EXPECT_EQ(console.CommandLine(), fresh) << s.name << "\n" << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
