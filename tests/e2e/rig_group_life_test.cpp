// Groups walked on the moving-light rig (the console in-process, as the
// key tables run it): stored, recalled, edited, copied
// and deleted from the panel, and the built-in groups beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/rig_console.h"

namespace {

using flow::RigConsole;
using flow::RigAddress;

// The four spots' dimmers send these levels.
bool WaitForDimmers(RigConsole& console, const std::vector<int>& levels) {
  return console.WaitFor([&] {
    for (int spot = 1; spot <= flow::kRigSpots; ++spot)
      if (console.Level(RigAddress(spot, flow::kDimmer)) != levels[spot - 1]) return false;
    return true;
  });
}

// The rig with group 1 stored from spots 2 and 3; ends at home with the
// editor cleared.
void StoreGroupOfSpotsTwoAndThree(RigConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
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
  RigConsole console;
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
}

// EDIT GROUP n opens the group with its fixtures selected; the fixtures
// added or taken away there are what STORE writes back into the group.
TEST(RigGroupLife, EditedGroupStoresItsNewFixtures) {
  RigConsole console;
  StoreGroupOfSpotsTwoAndThree(console);
  if (HasFatalFailure()) return;
  console.Keys("Edit Group 1 Enter ML 4 Store");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#1)")) << console.Describe();
  console.Keys("Reset Shift CE Group 1 Enter Full");
  EXPECT_TRUE(WaitForDimmers(console, {0, 255, 255, 255})) << flow::RigLevels(console) << console.Describe();
}

// A group recalled by number takes the place of the fixtures selected
// before it, whether or not they were given a level; a missing group says
// so.
TEST(RigGroupLife, GroupRecallReplacesTheSelection) {
  RigConsole console;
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
}

// StoreGroupOfSpotsTwoAndThree, and group 2 of spot 4.
void StoreTwoGroups(RigConsole& console) {
  StoreGroupOfSpotsTwoAndThree(console);
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("ML 4 Full Store Group 2 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#2)")) << console.Describe();
  console.Keys("Reset Shift CE");
  ASSERT_TRUE(WaitForDimmers(console, {0, 0, 0, 0})) << flow::RigLevels(console) << console.Describe();
}

// GROUP n ENTER, then a key the group screen leaves the groups with, then
// FULL: the groups' spots go to full and no other.
TEST(RigGroupLife, LevelKeyAppliesTheGroupsChosenBefore) {
  RigConsole console;
  StoreTwoGroups(console);
  if (HasFatalFailure()) return;
  const struct {
    const char* groups;
    const char* between;
    const char* line;  // the command line before FULL
    std::vector<int> dimmers;
  } roads[] = {
      {"Group 1 Enter", "Group", "Group 1", {0, 255, 255, 0}},
      {"Group 1 Thru 2 Enter", "Group", "Group 1 2", {0, 255, 255, 255}},
      {"Group 1 Enter", "Group Enter", "Group 1", {0, 255, 255, 0}},
      {"Group 1 Enter", "Group 2 Enter", "Group 2", {0, 0, 0, 255}},  // a new choice
  };
  for (const auto& road : roads) {
    const std::string keys = std::string(road.groups) + " " + road.between;
    console.Keys(std::string("Reset Shift CE ") + keys);
    EXPECT_TRUE(console.WaitForCommandLine(road.line)) << keys << "\n" << console.Describe();
    console.Keys("Full");
    EXPECT_TRUE(WaitForDimmers(console, road.dimmers)) << keys << " Full\n" << flow::RigLevels(console) << console.Describe();
    EXPECT_FALSE(console.Shows("NO SELECTION EXISTS")) << keys << " Full\n" << console.Describe();
    console.Keys("Reset Shift CE");
    ASSERT_TRUE(WaitForDimmers(console, {0, 0, 0, 0})) << flow::RigLevels(console) << console.Describe();
  }
}

// A group recalled after the built-in colour library "Green" (55) was
// recalled on every spot: the group's spots take the level, and the colour
// stays where it was recalled.
TEST(RigGroupLife, GroupAfterALibraryRecall) {
  RigConsole console;
  StoreTwoGroups(console);
  if (HasFatalFailure()) return;
  const struct {
    const char* before;
    const char* group;
    std::vector<int> dimmers;
  } roads[] = {
      {"ML 1 Thru 4 Color Lib 7 0 Enter", "Group 1 Enter Full", {0, 255, 255, 0}},
      {"ML 1 Thru 4 Beam Color Lib 7 0 Enter Shift CE", "Group 2 Enter Full", {0, 0, 0, 255}},
      {"ML 1 Thru 4 Color Lib 7 0 Enter Group 2 Enter", "Group 1 Enter Full", {0, 255, 255, 0}},
      {"ML 1 Thru 4 Color Lib 7 0 Enter", "Group 1 Enter Group Full", {0, 255, 255, 0}},
  };
  for (const auto& road : roads) {
    console.Keys(std::string("Reset Shift CE ") + road.before);
    console.Keys(road.group);
    EXPECT_TRUE(WaitForDimmers(console, road.dimmers)) << road.before << ", " << road.group << "\n"
                                                       << flow::RigLevels(console) << console.Describe();
    EXPECT_TRUE(flow::RigShows(console, flow::kColour, {55, 55, 55, 55})) << road.before << ", " << road.group << "\n"
                                                                          << flow::RigLevels(console);
    console.Keys("Reset Shift CE");
    ASSERT_TRUE(WaitForDimmers(console, {0, 0, 0, 0})) << flow::RigLevels(console) << console.Describe();
  }
}

}  // namespace
