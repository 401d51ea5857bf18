// Groups walked on the moving-light rig: stored, recalled, edited, copied
// and deleted from the panel, and the built-in groups beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::RigAddress;

// The four spots' dimmers carry these levels on Art-Net.
bool WaitForDimmers(FlowConsole& console, const std::vector<int>& levels) {
  return console.WaitFor([&] {
    for (int spot = 1; spot <= flow::kRigSpots; ++spot)
      if (console.Level(RigAddress(spot, flow::kDimmer)) != levels[spot - 1]) return false;
    return true;
  });
}

// The rig with group 1 stored from spots 2 and 3; ends at home with the
// editor cleared.
void StoreGroupOfSpotsTwoAndThree(FlowConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("ML 2 Thru 3 Full Store Group 1 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#1)")) << console.Describe();
  console.Keys("Reset Shift CE ML 1 Thru 4 Zero Reset Shift CE");
  ASSERT_TRUE(WaitForDimmers(console, {0, 0, 0, 0})) << flow::RigLevels(console) << console.Describe();
}

// The built-in groups (61 and up) are read-only: copying or moving from
// one, copying onto one or deleting one is refused at once with its own
// message, with no question first; a stored group copies as usual.
TEST(RigGroupLife, BuiltInGroupsRefuseCopyMoveAndDelete) {
  FlowConsole console;
  StoreGroupOfSpotsTwoAndThree(console);
  if (HasFatalFailure()) return;
  const struct {
    const char* keys;
    const char* answer;
  } refusals[] = {
      {"Copy Group 6 6 At 3 Enter", "CAN'T COPY FROM AUTO GROUP"},
      {"Shift Copy Group 6 6 At 3 Enter", "CAN'T COPY FROM AUTO GROUP"},
      {"Copy Group 1 At 6 1 Enter", "CAN'T EDIT AUTO GROUP"},
      {"Delete Group 6 6 Enter", "CAN'T DELETE AN AUTO GROUP"},
  };
  for (const auto& r : refusals) {
    console.Keys(std::string("Reset Shift CE ") + r.keys);
    EXPECT_TRUE(console.WaitForText(r.answer)) << r.keys << "\n" << console.Describe();
    EXPECT_FALSE(console.Shows("ARE YOU SURE?")) << r.keys << "\n" << console.Describe();
  }
  console.Keys("Reset Shift CE Copy Group 1 At 3 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED")) << console.Describe();
  console.Keys("Reset Shift CE Group 3 Enter Full");
  EXPECT_TRUE(WaitForDimmers(console, {0, 255, 255, 0})) << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// EDIT GROUP n opens the group with its fixtures selected; the fixtures
// added or taken away there are what STORE writes back into the group.
TEST(RigGroupLife, EditedGroupStoresItsNewFixtures) {
  FlowConsole console;
  StoreGroupOfSpotsTwoAndThree(console);
  if (HasFatalFailure()) return;
  console.Keys("Edit Group 1 Enter ML 4 Store");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#1)")) << console.Describe();
  console.Keys("Reset Shift CE Group 1 Enter Full");
  EXPECT_TRUE(WaitForDimmers(console, {0, 255, 255, 255})) << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A group recalled by number takes the place of the fixtures selected
// before it, whether or not they were given a level; a missing group says
// so.
TEST(RigGroupLife, GroupRecallReplacesTheSelection) {
  FlowConsole console;
  StoreGroupOfSpotsTwoAndThree(console);
  if (HasFatalFailure()) return;
  const struct {
    const char* before;
    const char* group;
    std::vector<int> dimmers;
  } recalls[] = {
      {"ML 2 Thru 3", "6 8", {255, 0, 255, 0}},  // "Odd Spots"
      {"ML 2 Thru 3 Full", "6 8", {255, 0, 255, 0}},
      {"ML 4", "1", {0, 255, 255, 0}},
      {"Group 6 8 Enter", "1", {0, 255, 255, 0}},
  };
  for (const auto& r : recalls) {
    console.Keys(std::string("Reset Shift CE ML 1 Thru 4 Zero Reset Shift CE ") + r.before + " Reset Group " + r.group +
                 " Enter Full");
    EXPECT_TRUE(WaitForDimmers(console, r.dimmers)) << r.before << ", group " << r.group << "\n"
                                                   << flow::RigLevels(console) << console.Describe();
  }
  console.Keys("Reset Shift CE Group 5 Enter");
  EXPECT_TRUE(console.WaitForText("RECORD NOT FOUND")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
