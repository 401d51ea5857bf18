// Choosing objects on the object screens, on the moving-light rig: a number
// typed on the group screens selects the group's fixtures and puts their
// parameters on the wheels; with SHIFT the group joins the fixtures chosen
// before; the scene screen steps through the scenes that exist, views one,
// times it, loads it on a playback and copies it. Each row states what a user sees: the fixtures' levels, the wheel
// labels, what the wheels then move.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using flow::RigAddress;
using flow::RigConsole;
using Row = flow::KeyRow<RigConsole>;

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
bool TiltMovesOnly(RigConsole& c, const std::array<bool, flow::kRigSpots>& moved) {
  c.Wheel(2, 8);
  c.Run(300);
  bool as_said = true;
  for (int spot = 1; spot <= flow::kRigSpots; ++spot) {
    const bool away = c.Level(RigAddress(spot, flow::kTilt)) != 128 || c.Level(RigAddress(spot, flow::kTiltFine)) != 0;
    EXPECT_EQ(away, moved[spot - 1]) << "spot " << spot << "'s tilt\n" << flow::RigLevels(c);
    as_said = as_said && away == moved[spot - 1];
  }
  return as_said;
}

// The selection's focus parameters on the wheels, and wheel 3 tilts the
// spots `moved` alone.
bool WorkedWithTheWheels(RigConsole& c, const std::array<bool, flow::kRigSpots>& moved) {
  const bool labelled = ShowsSpotFocusWheels(c);
  EXPECT_TRUE(labelled) << WheelLabels(c);
  return TiltMovesOnly(c, moved) && labelled;
}

// FAN, then wheel 3: the first turn moves the selected spots' tilt alike,
// the next turns spread it, so the two spots of the group end apart.
bool FanSpreadsTilt(RigConsole& c, int first, int second) {
  if (!c.SoftKey("Fan")) return false;
  c.Wheel(2, 4);
  c.Wheel(2, 4);
  c.Run(300);
  const auto tilt = [&](int spot) {
    return *c.Level(RigAddress(spot, flow::kTilt)) * 256 + *c.Level(RigAddress(spot, flow::kTiltFine));
  };
  return tilt(first) != tilt(second);
}

// Scenes 1 (channel 1 at full) and 3 (channel 3 at full); scene 2 is free.
void StoreScenes(RigConsole& console) {
  flow::KeysAnswer(console, "Chan 1 Full Store Scene 1 Enter", "SCENE STORED(#1)");
  console.Reset();
  flow::KeysAnswer(console, "Chan 3 Full Store Scene 3 Enter", "SCENE STORED(#3)");
  console.Reset();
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

// The show the rows need: scenes 1 and 3, groups 1 and 2.
void BuildShow(RigConsole& console) {
  StoreScenes(console);
  StoreGroups(console);
}

TEST(ObjectChoiceTable, ObjectScreensChooseViewAndSelectTheObjectTyped) {
  Row rows[] = {
      // The spots typed by number fill the wheels: the road every group row
      // below is held to.
      {"SPOT n THRU m, FOCUS: the spots' focus parameters on the wheels", nullptr, "ML 2 Thru 3 Focus",
       [](RigConsole& c) { return WorkedWithTheWheels(c, {false, true, true, false}); }},
      {"SPOT n THRU m, FOCUS, \"Fan\": the wheel spreads the parameter", nullptr, "ML 2 Thru 3 Focus",
       [](RigConsole& c) { return FanSpreadsTilt(c, 2, 3); }},
      // Group selection by number: group n is selected and, as every change
      // of the fixture selection does, its device types' parameters are
      // placed on the wheel pages.
      {"group number, ENTER: the group's fixtures selected, its parameters on the wheels", nullptr,
       "Group 1 Enter Focus", [](RigConsole& c) { return WorkedWithTheWheels(c, {false, true, true, false}); }},
      {"group number, ENTER, FULL: the group lit, its parameters on the wheels", nullptr,
       "Group 1 Enter Full Focus",
       [](RigConsole& c) {
         return flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0}) &&
                WorkedWithTheWheels(c, {false, true, true, false});
       }},
      {"group number, ENTER, \"Fan\": the wheel spreads the group's parameter", nullptr, "Group 1 Enter Focus",
       [](RigConsole& c) { return FanSpreadsTilt(c, 2, 3); }},
      {"built-in group number (68 \"Odd Spots\"), ENTER: spots 1 and 3, their parameters on the wheels", nullptr,
       "Group 6 8 Enter Focus", [](RigConsole& c) { return WorkedWithTheWheels(c, {true, false, true, false}); }},
      // Without SHIFT the group takes the place of the fixtures chosen
      // before; with SHIFT it joins them. (The group-added flag the SHIFT
      // form sets has no reader: no user sees it.)
      {"group number, ENTER after a spot: the group replaces the spot", nullptr, "ML 1 Group 1 Enter Full",
       [](RigConsole& c) { return flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0}); }},
      {"group number, SHIFT + ENTER after a spot: the group joins the spot", nullptr,
       "ML 1 Group 1 Shift Enter Full",
       [](RigConsole& c) { return flow::RigShows(c, flow::kDimmer, {255, 255, 255, 0}); }},
      {"group number, SHIFT + ENTER after a group: both groups", nullptr, "Group 2 Enter Group 1 Shift Enter Full",
       [](RigConsole& c) { return flow::RigShows(c, flow::kDimmer, {0, 255, 255, 255}); }},
      // The group edit screen (GROUP in the editor): a number above 60 is a
      // built-in group, which is not edited.
      {"group edit: a built-in group's number is refused", nullptr, "Edit Group 6 1 Enter",
       flow::Says<RigConsole>("CAN'T EDIT AUTO GROUP")},

      // The scene screen. Scenes 1 and 3 exist, 2 is free.
      {"scene: a number typed, then NEXT: the number is dropped, no scene is on the level", nullptr, "Scene 1 Next",
       flow::Says<RigConsole>("NO SELECTION EXISTS")},
      {"scene: NEXT without a scene on the level: no selection", nullptr, "Scene Next",
       flow::Says<RigConsole>("NO SELECTION EXISTS")},
      {"scene: \"View Solo\" puts the scene into the editor", nullptr, "Scene 3 [View Solo]",
       [](RigConsole& c) { return c.WaitForLevel(3, 255) && c.Level(1) == 0; }},
      {"scene: TIME opens the scene's times", nullptr, "Scene 1 Time",
       [](RigConsole& c) {
         const std::vector<std::string> keys = c.SoftKeys();
         return c.ScreenId() == screen::Id::kSceneTimes && std::find(keys.begin(), keys.end(), "Fade") != keys.end() &&
                std::find(keys.begin(), keys.end(), "Delay") != keys.end();
       }},
      {"scene: a set key puts the scene into the editor, then chooses the set", nullptr, "Scene 3 Chan",
       [](RigConsole& c) { return c.WaitForLevel(3, 255) && c.ScreenId() == screen::Id::kEditor; }},
      {"scene: a playback's key loads the scene on that playback", nullptr, "Scene 3 PB2 F1=255",
       [](RigConsole& c) {
         const bool lit = c.WaitForLevel(3, 255);
         c.Fader(1, 0);
         return lit && c.WaitForLevel(3, 0);
       }},
      {"scene: \"Copy\" takes the scene as the copy's source", nullptr, "Scene 3 Copy At 5 Enter",
       [](RigConsole& c) {
         c.Reset();
         flow::Drive(c, "Scene 5 [View Solo]");
         return c.WaitForLevel(3, 255);  // scene 5 is a copy of scene 3
       }},
      // A touch of a scene's cell, while the U-keys do not show scenes, is
      // its U-key: the scene goes to be loaded on a playback.
      {"scene: a U-key while the U-keys do not show scenes: load the scene on a playback", nullptr, "Scene {1.Scene}",
       [](RigConsole& c) {
         return c.ScreenId() == screen::Id::kAssignToPlayback && c.CommandLine() == "> Scene 1 Assign/enter";
       }},
      // Not yet rows: NEXT and PREV from a scene put on the level by its
      // U-key (fader page 3, SCENE twice, U1, NEXT) leave "> Scene 1, 3" on
      // the command line, the scene stepped from still in the number
      // selection beside the one stepped to; whether the step's select-
      // number form should drop it is not settled here, and "past the last
      // scene" answers nothing on that road.
  };
  flow::RunKeyTableOnNewConsole<RigConsole>(rows, BuildShow);
}

}  // namespace
