// The life of cues and Qlists walked from the panel's keys: stored, played
// with GO, deleted, and what the LCD and Art-Net show after, on the dimmers
// and on the moving-light rig.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::RigAddress;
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

// The spots' level of one parameter, each spot's wanted level in turn.
bool SpotsShow(FlowConsole& console, int offset, const std::array<int, flow::kRigSpots>& levels) {
  return console.WaitFor([&] {
    for (int spot = 1; spot <= flow::kRigSpots; ++spot)
      if (console.Level(RigAddress(spot, offset)) != levels[spot - 1]) return false;
    return true;
  });
}

// A colour library recalled on the spots leaves its list open; a cue or a
// scene stored from there (STORE, the kind, the number) is stored and
// answers so: no library of the stored number is loaded into the editor
// after it. GO then plays the cue on every spot.
TEST(RigCueLife, ACueOrSceneStoredAfterALibraryRecallIsStored) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (HasFatalFailure()) return;
  console.Fader(20, 255);
  struct Store {
    const char* keys;
    const char* answer;
  } stores[] = {{"Store Scene 5 Enter", "SCENE STORED(#5)"}, {"Store Show 1 Enter", "CUE STORED(#1.0)"}};
  for (const Store& s : stores) {
    console.Keys("ML 1 Thru 4 Full Color Lib 7 0 Enter");
    ASSERT_TRUE(SpotsShow(console, flow::kColour, {55, 55, 55, 55})) << flow::RigLevels(console);
    console.Keys(s.keys);
    EXPECT_TRUE(console.WaitForText(s.answer)) << s.keys << "\n" << console.Describe();
    console.Keys("Reset");
  }
  ASSERT_TRUE(SpotsShow(console, flow::kDimmer, {0, 0, 0, 0})) << flow::RigLevels(console);
  console.Keys("Go");
  EXPECT_TRUE(SpotsShow(console, flow::kDimmer, {255, 255, 255, 255})) << flow::RigLevels(console);
  EXPECT_TRUE(SpotsShow(console, flow::kColour, {55, 55, 55, 55})) << flow::RigLevels(console);
  EXPECT_EQ(console.Quit(), 0);
}
}  // namespace
