// Choosing objects on the object screens, on the moving-light rig: a number
// typed on the group screens selects the group's fixtures and puts their
// parameters on the wheels; with SHIFT the group joins the fixtures chosen
// before; the scene screen steps through the scenes that exist, views one,
// times it, loads it on a playback and copies it. Each row states what a user sees: the fixtures' levels, the wheel
// labels, what the wheels then move.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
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

// Focus library 2 holds spot 4 tilted away from home; effect 1 runs the
// built-in effect 49 on spot 1; chase 1 steps channels 1 and 2; Qlist 1 on
// the crossfader holds cues 1 and 2 (channels 5 and 6 at full).
void StoreLibraryEffectChaseAndCues(RigConsole& c) {
  c.Keys("ML 4 Focus");
  c.Wheel(2, 20);
  c.Wheel(2, 20);
  flow::KeysAnswer(c, "Store Lib Focus 2 Enter", "LIB STORED(#2)");
  flow::KeysAnswer(c, "Reset ML 1 Full Effect 4 9 Enter Store Effect 1 Enter", "EFFECT STORED(#1)");
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::KeysAnswer(c, "Reset Chan 5 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  flow::KeysAnswer(c, "Reset Chan 6 Full Store Show 2 Enter", "CUE STORED(#2.0)");
  c.Reset();
}

// The show the rows need: scenes 1 and 3, groups 1 and 2, library 2,
// effect 1, chase 1, cues 1 and 2.
void BuildShow(RigConsole& console) {
  StoreScenes(console);
  StoreGroups(console);
  StoreLibraryEffectChaseAndCues(console);
}

// Spot `spot`'s tilt stands away from home (after the fades).
bool TiltedAway(RigConsole& c, int spot) {
  return c.WaitFor([&] { return c.Level(RigAddress(spot, flow::kTilt)) != 128; });
}
bool TiltAtHome(RigConsole& c, int spot) {
  c.Run(2000);
  return c.Level(RigAddress(spot, flow::kTilt)) == 128 && c.Level(RigAddress(spot, flow::kTiltFine)) == 0;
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
       flow::Says("CAN'T EDIT AUTO GROUP")},

      // The scene screen. Scenes 1 and 3 exist, 2 is free.
      {"scene: a number typed, then NEXT: the number is dropped, no scene is on the level", nullptr, "Scene 1 Next",
       flow::Says("NO SELECTION EXISTS")},
      {"scene: NEXT without a scene on the level: no selection", nullptr, "Scene Next",
       flow::Says("NO SELECTION EXISTS")},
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
      {"scene: a number that is no valid scene: ILLEGAL NUMBER", nullptr, "Scene 2 5 1 Enter",
       flow::Says("ILLEGAL NUMBER")},
      {"scene: \"View\" with scene 0: ILLEGAL NUMBER", nullptr, "Scene 0 [View Solo]",
       flow::Says("ILLEGAL NUMBER")},
      {"scene: O.K. of the view (ENTER): the scene in the editor, then home", nullptr, "Scene 3 Enter",
       [](RigConsole& c) { return c.WaitForLevel(3, 255) && flow::OnScreen(c, screen::Id::kMain); }},
      {"scene: \"Copy\" with MOVE: the move screen of scenes", nullptr, "Scene 3 Shift Copy",
       flow::Opens(screen::Id::kMoveScene)},

      // The Qlist screen: a touch of a Qlist's cell is its U-key (the U-keys
      // do not show Qlists); SELECT loads the Qlist on that playback.
      {"Qlist: a U-key while the U-keys do not show Qlists: load the Qlist on a playback", nullptr,
       "Shift Show {1.Qlist}",
       [](RigConsole& c) {
         return flow::OnScreen(c, screen::Id::kAssignToPlayback) && c.CommandLine() == "> Qlist 1 Assign/enter";
       }},
      {"Qlist: SELECT (a playback's key) loads the Qlist on that playback", nullptr, "Shift Show 1 PB3",
       [](RigConsole& c) { return c.WaitForText("3. QL1"); }},

      // The cue screens (62 cue, 58 cue in the editor).
      {"cue: \"View\" puts the cue into the editor", nullptr, "Show 2 [View Solo]",
       [](RigConsole& c) { return c.WaitForLevel(6, 255) && c.Level(5) == 0; }},
      {"cue: a set key with a cue: the cue's set key", nullptr, "Show 2 Chan",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kEditor) && c.CommandLine().find("Chn") != std::string::npos; }},
      {"cue in the editor: GROUP (the cue's group) goes on to the group screen", nullptr, "Edit Show 2 Group",
       flow::Opens(screen::Id::kGroup)},

      // The library edit screen (9, LIB in the editor).
      {"library edit: a number opens that library", nullptr, "Edit Lib Focus 2",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kLibrary) && c.CommandLine() == ">Edit: Lib Focus 2"; }},
      {"library edit: a number above 60 is refused and dropped", nullptr, "Edit Lib Focus 6 1 Enter",
       [](RigConsole& c) { return c.WaitForText("CAN'T EDIT AUTO LIB") && c.CommandLine() == ">Edit: Lib Focus"; }},
      {"library edit: NEXT steps to the next library", nullptr, "Edit Lib Focus 1 Enter Next",
       flow::CommandShows(">Edit: Lib Focus 2")},
      {"library edit: NEXT past 60: ILLEGAL NUMBER", nullptr, "Edit Lib Focus 6 0 Enter Next",
       flow::Says("ILLEGAL NUMBER")},
      {"library edit: \"View Solo\" of a library not stored: RECORD NOT FOUND", nullptr, "Edit Lib Focus 9 [View Solo]",
       flow::Says("RECORD NOT FOUND")},
      {"library edit: \"View Solo\" puts the library's look on stage", nullptr, "Edit Lib Focus 2 [View Solo]",
       [](RigConsole& c) { return TiltedAway(c, 4) && TiltAtHome(c, 1); }},
      {"library edit: a set key with a library: the set key", nullptr, "Edit Lib Focus 2 Chan",
       flow::Opens(screen::Id::kEditor)},
      {"library edit: \"Copy\": the copy screen of libraries", nullptr, "Edit Lib Focus 2 Copy",
       flow::Opens(screen::Id::kCopyLibrary)},
      {"library edit: \"Copy\" with MOVE: the move screen of libraries", nullptr, "Edit Lib Focus 2 Shift Copy",
       flow::Opens(screen::Id::kMoveLibrary)},

      // The library screens (83 from home, 48 from the editor).
      {"library screens: a bank key chooses the bank row", nullptr, "Lib Color",
       flow::CommandShows("Lib Color")},
      {"library screens: a number loads the library into the editor", nullptr, "Lib 2 Enter",
       [](RigConsole& c) { return TiltedAway(c, 4) && flow::OnScreen(c, screen::Id::kLibraryPick); }},
      {"library screens: NEXT steps to the next library and loads it", nullptr, "ML 4 Lib 1 Enter Next",
       [](RigConsole& c) { return c.WaitForCommandLine("Lib Focus 2") && TiltedAway(c, 4); }},
      // Library 2 holds spot 4's focus alone: spot 4 is the lit fixture.
      {"library screen 83: a U-key loads the library onto the lit fixtures", [](RigConsole& c) {
         flow::KeysAnswer(c, "Reset ML 4 Full Store Scene 8 Enter", "SCENE STORED(#8)");
         flow::PlayOnPlayback(c, "Scene 8", 1);
         EXPECT_TRUE(flow::RigShows(c, flow::kDimmer, {0, 0, 0, 255})) << flow::RigLevels(c);
       },
       "Lib {2.Lib F}",
       [](RigConsole& c) {
         const bool as_said = TiltedAway(c, 4) && !c.Shows("ILLEGAL KEY") && flow::OnScreen(c, screen::Id::kLibraryCategory);
         c.Fader(0, 0);
         return as_said;
       }},
      {"library screens: BACK goes back one screen", nullptr, "Lib [Back <<]", flow::Opens(screen::Id::kMain)},

      // The effect screens (99 from EFFECT).
      {"effect: a number opens that effect", nullptr, "Effect 1",
       [](RigConsole& c) { return c.WaitForCommandLine(">Edit: Effect 1"); }},
      {"effect: NEXT past 48: ILLEGAL NUMBER", nullptr, "Effect 4 8 Enter Next", flow::Says("ILLEGAL NUMBER")},
      {"effect: a set key with a built-in effect: CAN'T EDIT AUTO EFFECT", nullptr, "Effect 4 9 Chan",
       flow::Says("CAN'T EDIT AUTO EFFECT")},
      {"effect: a set key with an effect: the set key", nullptr, "Effect 1 Chan", flow::Opens(screen::Id::kEditor)},
      {"effect: \"Copy\": the copy screen of effects", nullptr, "Effect 1 Copy", flow::Opens(screen::Id::kCopyEffect)},
      {"effect: \"Copy\" with MOVE: the move screen of effects", nullptr, "Effect 1 Shift Copy",
       flow::Opens(screen::Id::kMoveEffect)},
      {"effect: \"View\" / \"View Solo\"", nullptr, "", nullptr,
       "no key sends it: the effect screens' first page has no \"View\" and nothing turns to the page that has"},

      // The group screens.
      {"group edit: a set key makes that set the group's and opens its fixtures", nullptr, "Edit Group 1 Chan",
       flow::Opens(screen::Id::kPlaybackEditSelection)},
      {"group edit: a set key beyond the patch model's sets: ILLEGAL SET", nullptr, "", nullptr,
       "no key sends a set other than channels, spots and extras, which every patch model has"},
      {"group select: \"Last Selection\" reselects the group chosen before", [](RigConsole& c) { flow::Drive(c, "Group 1 [Highlight]"); },
       "Group [Last Selection] Full",
       [](RigConsole& c) { return c.WaitForCommandLine("Spot 2 3"); }},
      {"group select: \"Select Editor\" (SHIFT) selects the fixtures the editor holds", nullptr,
       "ML 4 Full Chan 2 Group Shift [Select Editor] Zero",
       [](RigConsole& c) { return flow::RigShows(c, flow::kDimmer, {0, 0, 0, 0}) && c.WaitForLevel(2, 0); }},
      {"group edit: \"Copy\": the copy screen of groups", nullptr, "Edit Group 1 Copy", flow::Opens(screen::Id::kCopyGroup)},
      {"group select: \"Copy\" with MOVE: the move screen of groups", nullptr, "Group 1 Shift Copy",
       flow::Opens(screen::Id::kMoveGroup)},
      {"group edit: NEXT after the group: the fixture selection steps", nullptr, "Edit Group 1 Enter Next",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kGroup) && !c.Shows("ILLEGAL"); }},

      // The direct play screens.
      {"direct play (84, 85): a number plays the scene or chase; leaving releases it", nullptr, "", nullptr,
       "no key opens the direct scene and chase screens"},

      // The view screen (Exam: SHIFT + BLIND, or "Exam").
      {"view: \"Exam\" on the scene screen views the scene", nullptr, "Scene 3 [Exam]",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kView) && c.CommandLine().rfind(">EXAM: Scene 3", 0) == 0; }},
      {"view: PREV steps the viewed scene, skipping scenes that do not exist", nullptr, "Scene 3 [Exam] Prev",
       flow::CommandShows(">EXAM: Scene 1")},
      {"view: leaving puts the programmer back as before the view", nullptr, "Chan 7 Full Scene 3 [Exam] [Back <<]",
       [](RigConsole& c) {
         return flow::OnScreen(c, screen::Id::kMain) && c.WaitForLevel(7, 255) && c.WaitForLevel(3, 0);
       }},
      {"view: Exam on the chase screen views the chase", nullptr, "Chase 1 Shift Blind",
       flow::CommandShows(">EXAM: Chase 1")},
      {"view: \"Exam\" on the Qlist screen views the Qlist", nullptr, "Shift Show 1 [Exam]",
       flow::CommandShows(">EXAM: Qlist 1")},
      {"view: \"Exam\" on the cue screen views the cue", nullptr, "Show 2 [Exam]",
       flow::CommandShows(">EXAM: Qlist 1 Cue 2.0")},
      // Not yet rows: NEXT and PREV from a scene put on the level by its
      // U-key (fader page 3, SCENE twice, U1, NEXT) leave "> Scene 1, 3" on
      // the command line, the scene stepped from still in the number
      // selection beside the one stepped to; whether the step's select-
      // number form should drop it is not settled here, and "past the last
      // scene" answers nothing on that road.
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
