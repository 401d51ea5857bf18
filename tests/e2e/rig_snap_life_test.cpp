// The life of snaps walked from the panel's keys: stored from what the
// playbacks hold, recalled onto them with their faders where they stand,
// and deleted.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::StoreThreeCues;
using flow::SwitchArtNetOn;

// Art-Net on and the grand master up: what the playbacks play reaches the
// levels.
void LightTheStage(FlowConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Fader(20, 255);
}

// Scenes 1 and 2 hold channels 1 and 2 at full.
void StoreTwoScenes(FlowConsole& console) {
  for (const char* n : {"1", "2"}) {
    console.Keys(std::string("Reset Chan ") + n + " Full Store " + n + " Enter");
    ASSERT_TRUE(console.WaitForText(std::string("SCENE STORED(#") + n + ")")) << console.Describe();
  }
  console.Keys("Reset");
}

// A snap stored with the faders down puts scene 1 back on playback 1; the
// playback's fader, standing at full, then plays it at once: the recall
// needs no pick-up of the fader.
TEST(RigSnapLife, ARecalledPlaybackPlaysAtItsRaisedFader) {
  FlowConsole console;
  LightTheStage(console);
  StoreTwoScenes(console);
  console.Keys("Scene 1 PB1 Scene 2 PB2 Reset");
  console.Keys("Store Snap 2 Enter");
  ASSERT_TRUE(console.WaitForText("SNAP STORED(#2)")) << console.Describe();
  console.Keys("Reset Scene 2 PB1 Reset");
  console.Fader(0, 255);
  ASSERT_TRUE(console.WaitForLevel(2, 255)) << console.Describe();

  console.Keys("Snap 2 Enter");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "playback 1 plays scene 1 at its fader\n" << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(2, 0)) << "playback 2's fader is down\n" << console.Describe();
  console.Keys("Reset");
  EXPECT_TRUE(console.WaitForText("1. S1")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Snap 1 is the show's current snap, which records what is loaded on the
// playbacks; deleting it releases them all, so the question says that the
// object is on a playback, and Cancel keeps the Qlist playing.
TEST(RigSnapLife, DeletingTheCurrentSnapWarnsOfThePlaybacks) {
  FlowConsole console;
  LightTheStage(console);
  StoreThreeCues(console);
  console.Keys("Reset Snap");
  ASSERT_TRUE(console.WaitForText("1.Snap")) << console.Describe();
  console.Keys("1 Delete");
  ASSERT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("OPERATION CANCELLED")) << console.Describe();
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "the Qlist stayed on the crossfader\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
