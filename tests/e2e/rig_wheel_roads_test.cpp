// The encoder wheels on the moving-light rig's parameters, walked from the
// panel: what a turn leaves on the LCD and on the wire.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using flow::RigConsole;

// The spots' dimmers as the main area lists them, "1.x 2.x 3.x 4.x".
std::string SpotCells(RigConsole& rig) {
  const std::string area = rig.MainArea();
  return area.substr(0, area.find('\n'));
}

// A turn pushed past a parameter's stop and then cleared away (RESET and
// SHIFT + CE) leaves nothing behind: the next turn moves every spot by each
// of its steps, the first spot as the others, as on a console just started.
TEST(RigWheelRoads, ATurnAfterAClearMovesEverySpotByItsSteps) {
  RigConsole rig;
  flow::RigReady(rig);
  if (HasFatalFailure()) return;
  const auto dimmer = [&] { return rig.Level(flow::RigAddress(1, flow::kDimmer)).value_or(-1); };
  const auto turn = [&](int detents) {
    rig.Keys("Spot 1 Thru 4 Focus");
    rig.Wheel(0, detents);
    rig.Settle();
  };
  const auto clear = [&] {
    rig.Reset();
    ASSERT_TRUE(rig.WaitFor([&] { return dimmer() == 0; })) << flow::RigLevels(rig);
  };
  turn(3);
  ASSERT_TRUE(rig.WaitFor([&] { return dimmer() > 1; })) << flow::RigLevels(rig);
  const int level = dimmer();
  const std::string cells = SpotCells(rig);
  clear();
  turn(-6);  // the dimmers held at their bottom
  clear();
  turn(3);
  EXPECT_TRUE(flow::RigShows(rig, flow::kDimmer, {level, level, level, level})) << flow::RigLevels(rig);
  EXPECT_EQ(SpotCells(rig), cells) << rig.Describe();
}

// Rem. Dim left for another screen ends at home as highlight and lowlight
// do: RESET leaves none of them behind, and the spots' wheels then show and
// move as before Rem. Dim.
TEST(RigWheelRoads, RemDimLeftForAnotherScreenEndsAtHome) {
  RigConsole rig;
  flow::RigReady(rig);
  if (HasFatalFailure()) return;
  const auto dimmer = [&] { return rig.Level(flow::RigAddress(1, flow::kDimmer)).value_or(-1); };
  struct Seen {
    std::string command_line, cells;
    int level, released;
  };
  const auto turn = [&] {
    rig.Keys("Spot 1 Thru 4 Focus");
    rig.Wheel(0, 3);
    rig.Settle();
    EXPECT_TRUE(rig.WaitFor([&] { return dimmer() > 1; })) << flow::RigLevels(rig);
    Seen seen{rig.CommandLine(), SpotCells(rig), dimmer(), 0};
    rig.Keys("Reset Shift CE");
    rig.Run(100);
    seen.released = dimmer();  // fading out in the system time
    EXPECT_TRUE(rig.WaitFor([&] { return dimmer() == 0; })) << flow::RigLevels(rig);
    return seen;
  };
  const Seen before = turn();
  rig.Keys("Spot");
  ASSERT_TRUE(rig.SoftKey("Rem. Dim")) << rig.Describe();
  rig.Run(3000);
  rig.Keys("Group 3");
  rig.Reset();
  const Seen after = turn();
  EXPECT_EQ(after.command_line, before.command_line) << rig.Describe();
  EXPECT_EQ(after.cells, before.cells) << rig.Describe();
  EXPECT_EQ(after.level, before.level) << flow::RigLevels(rig);
  EXPECT_EQ(after.released, before.released) << flow::RigLevels(rig);
}

// A dimmer test left for another screen ends at home, where its test level
// goes dark: the spots' wheels then name their parameter on the command line
// again, and PARK opens the park screen with no test running, so Test lights
// the address picked.
TEST(RigWheelRoads, AParkTestLeftForAnotherScreenEndsAtHome) {
  RigConsole rig;
  flow::RigReady(rig);
  if (HasFatalFailure()) return;
  const auto wheels = [&] {
    rig.Keys("Spot 1 Thru 4 Focus");
    rig.Settle();
    const std::string line = rig.CommandLine();
    rig.Reset();
    return line;
  };
  const std::string before = wheels();
  rig.Keys("Park 5");
  ASSERT_TRUE(rig.SoftKey("Test")) << rig.Describe();
  ASSERT_TRUE(rig.WaitForLevel(5, 204)) << rig.Describe();
  rig.Keys("Delete");  // the delete screen, the test going on
  ASSERT_TRUE(flow::StaysAt(rig, 5, 204)) << rig.Describe();
  rig.Keys("Reset");
  ASSERT_TRUE(rig.WaitForLevel(5, 0)) << rig.Describe();
  EXPECT_EQ(wheels(), before) << rig.Describe();
  rig.Keys("Park 5");
  rig.Settle();
  EXPECT_EQ(rig.CommandLine().find("Test"), std::string::npos) << rig.Describe();
  ASSERT_TRUE(rig.SoftKey("Test")) << rig.Describe();
  EXPECT_TRUE(rig.WaitForLevel(5, 204)) << rig.Describe();
}

// The spots' dimmers turned while a cue list plays on channels alone: GO
// still crossfades, the cue on stage fading out as the next fades in, since
// the programmer holds none of the cues' cells. So too where the Qlist's
// playback was given its cue by a snap while the spots were lit (the cells
// of what stood then are not the cue's), once GO has gone on from there:
// the cue on stage once went dark at the next GO.
TEST(RigWheelRoads, ATurnOnTheSpotsLeavesTheCueListsCrossfadeWhole) {
  RigConsole rig;
  flow::RigReady(rig);
  if (HasFatalFailure()) return;
  flow::KeysAnswer(rig, "Reset ML 1 Thru 4 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  for (const int cue : {2, 3, 4})
    flow::KeysAnswer(rig, "Reset Chan " + std::to_string(cue - 1) + " Full Store Show " + std::to_string(cue) + " Enter",
                     "CUE STORED(#" + std::to_string(cue) + ".0)");
  rig.Keys("Reset Shift Show 1 Enter");
  rig.Reset();
  const auto spots_lit = [&](int level) { return flow::RigShows(rig, flow::kDimmer, {level, level, level, level}); };
  rig.Keys("Go");
  ASSERT_TRUE(spots_lit(255)) << flow::RigLevels(rig);
  rig.Keys("Go");
  ASSERT_TRUE(rig.WaitForLevel(1, 255)) << rig.Describe();
  flow::KeysAnswer(rig, "Store Snap 1 Enter", "SNAP STORED(#1)");
  rig.Reset();
  rig.Keys("Back");
  ASSERT_TRUE(spots_lit(255)) << flow::RigLevels(rig);
  rig.Keys("Snap 1 Enter");  // cue 2 back, the spots fading out
  rig.Reset();
  ASSERT_TRUE(rig.WaitForLevel(1, 255)) << rig.Describe();
  ASSERT_TRUE(spots_lit(0)) << flow::RigLevels(rig);
  rig.Keys("Go");
  ASSERT_TRUE(rig.WaitForLevel(2, 255)) << rig.Describe();
  ASSERT_TRUE(rig.WaitForLevel(1, 0)) << rig.Describe();

  rig.Keys("Spot 1 Thru 4 Focus");
  rig.Wheel(0, 3);
  ASSERT_TRUE(rig.WaitFor([&] { return rig.Level(flow::RigAddress(1, flow::kDimmer)).value_or(0) > 1; }))
      << flow::RigLevels(rig);
  EXPECT_EQ(rig.CommandLine(), "> Spot 1 4 Dimmer 0%") << rig.Describe();
  rig.Keys("Go");
  rig.Run(1000);  // half of cue 4's fade
  const int out = rig.Level(2).value_or(-1), in = rig.Level(3).value_or(-1);
  EXPECT_TRUE(out > 64 && out < 192) << "cue 3 fading out: " << out << "\n" << rig.Describe();
  EXPECT_TRUE(in > 64 && in < 192) << "cue 4 fading in: " << in << "\n" << rig.Describe();
  EXPECT_TRUE(rig.WaitForLevel(2, 0)) << rig.Describe();
  EXPECT_TRUE(rig.WaitForLevel(3, 255)) << rig.Describe();
}

}  // namespace
