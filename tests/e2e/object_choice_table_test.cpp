// Choosing objects on the object screens, on the moving-light rig: a number
// typed on the group screens selects the group's fixtures and puts their
// parameters on the wheels; with SHIFT the group joins the fixtures chosen
// before. Each row states what a user sees: the fixtures' levels, the wheel
// labels, what the wheels then move.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_table.h"

namespace {

using flow::RigAddress;
using flow::RigConsole;
using flow::RigRow;

// The wheels' labels as the LCD shows them, wheel 1 first.
std::string WheelLabels(RigConsole& c) {
  const flow::LcdText screen = c.Screen();
  return screen.Zone(12) + " | " + screen.Zone(13) + " | " + screen.Zone(14);
}

// The focus bank's wheels of a spot: wheel 1 the dimmer, wheel 2 pan (X),
// wheel 3 tilt (Y); "*" marks the parameters selected for editing.
bool ShowsSpotFocusWheels(RigConsole& c) {
  const flow::LcdText screen = c.Screen();
  const auto first_line = [&](int zone) {
    const std::vector<std::string> lines = screen.ZoneLines(zone);
    return lines.empty() ? std::string() : lines.front();
  };
  return first_line(12) == "Dimmer" && first_line(13) == "X" && first_line(14) == "Y";
}

// Wheel 3 turned: the tilt of exactly the spots `moved` (1..4) leaves home.
void TiltMovesOnly(RigConsole& c, const std::array<bool, flow::kRigSpots>& moved) {
  c.Wheel(2, 8);
  c.Run(300);
  for (int spot = 1; spot <= flow::kRigSpots; ++spot) {
    const bool away = c.Level(RigAddress(spot, flow::kTilt)) != 128 || c.Level(RigAddress(spot, flow::kTiltFine)) != 0;
    EXPECT_EQ(away, moved[spot - 1]) << "spot " << spot << "'s tilt\n" << flow::RigLevels(c);
  }
}

// The selection's focus parameters on the wheels, and wheel 3 tilts the
// spots `moved` alone.
void WorkedWithTheWheels(RigConsole& c, const std::array<bool, flow::kRigSpots>& moved) {
  EXPECT_TRUE(ShowsSpotFocusWheels(c)) << WheelLabels(c);
  TiltMovesOnly(c, moved);
}

// FAN, then wheel 3: the first turn moves the selected spots' tilt alike,
// the next turns spread it, so the two spots of the group end apart.
void FanSpreadsTilt(RigConsole& c, int first, int second) {
  ASSERT_TRUE(c.SoftKey("Fan")) << c.Describe();
  c.Wheel(2, 4);
  c.Wheel(2, 4);
  c.Run(300);
  const auto tilt = [&](int spot) {
    return *c.Level(RigAddress(spot, flow::kTilt)) * 256 + *c.Level(RigAddress(spot, flow::kTiltFine));
  };
  EXPECT_NE(tilt(first), tilt(second)) << "the fan spreads the tilt\n" << flow::RigLevels(c);
}

// Group 1 holds spots 2 and 3, group 2 spot 4; stored from the panel.
void StoreGroups(RigConsole& console) {
  flow::KeysAnswer(console, "ML 2 Thru 3 Full Store Group 1 Enter", "GROUP STORED(#1)");
  console.Reset();
  flow::KeysAnswer(console, "ML 4 Full Store Group 2 Enter", "GROUP STORED(#2)");
  console.Reset();
  console.Keys("ML 1 Thru 4 Zero");
  console.Reset();
}

TEST(ObjectChoiceTable, GroupScreensSelectTheGroupTypedAndPutItsParametersOnTheWheels) {
  RigConsole console;
  ASSERT_FALSE(HasFatalFailure());
  StoreGroups(console);
  flow::RunRows(console, {
      // The spots typed by number fill the wheels: the road every group row
      // below is held to.
      {"SPOT n THRU m, FOCUS: the spots' focus parameters on the wheels", nullptr, "ML 2 Thru 3 Focus",
       [](RigConsole& c) { WorkedWithTheWheels(c, {false, true, true, false}); }},
      {"SPOT n THRU m, FOCUS, \"Fan\": the wheel spreads the parameter", nullptr, "ML 2 Thru 3 Focus",
       [](RigConsole& c) { FanSpreadsTilt(c, 2, 3); }},
      // Group selection by number: group n is selected and, as every change
      // of the fixture selection does, its device types' parameters are
      // placed on the wheel pages.
      {"group number, ENTER: the group's fixtures selected, its parameters on the wheels", nullptr,
       "Group 1 Enter Focus",
       [](RigConsole& c) { WorkedWithTheWheels(c, {false, true, true, false}); }},
      {"group number, ENTER, FULL: the group lit, its parameters on the wheels", nullptr,
       "Group 1 Enter Full Focus",
       [](RigConsole& c) {
         EXPECT_TRUE(flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0})) << flow::RigLevels(c);
         WorkedWithTheWheels(c, {false, true, true, false});
       }},
      {"group number, ENTER, \"Fan\": the wheel spreads the group's parameter", nullptr, "Group 1 Enter Focus",
       [](RigConsole& c) { FanSpreadsTilt(c, 2, 3); }},
      {"built-in group number (68 \"Odd Spots\"), ENTER: spots 1 and 3, their parameters on the wheels", nullptr,
       "Group 6 8 Enter Focus",
       [](RigConsole& c) { WorkedWithTheWheels(c, {true, false, true, false}); }},
      // Without SHIFT the group takes the place of the fixtures chosen
      // before; with SHIFT it joins them. (The group-added flag the SHIFT
      // form sets has no reader: no user sees it.)
      {"group number, ENTER after a spot: the group replaces the spot", nullptr, "ML 1 Group 1 Enter Full",
       [](RigConsole& c) {
         EXPECT_TRUE(flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0})) << flow::RigLevels(c);
       }},
      {"group number, SHIFT + ENTER after a spot: the group joins the spot", nullptr,
       "ML 1 Group 1 Shift Enter Full",
       [](RigConsole& c) {
         EXPECT_TRUE(flow::RigShows(c, flow::kDimmer, {255, 255, 255, 0})) << flow::RigLevels(c);
       }},
      {"group number, SHIFT + ENTER after a group: both groups", nullptr, "Group 2 Enter Group 1 Shift Enter Full",
       [](RigConsole& c) {
         EXPECT_TRUE(flow::RigShows(c, flow::kDimmer, {0, 255, 255, 255})) << flow::RigLevels(c);
       }},
  });
}

}  // namespace
