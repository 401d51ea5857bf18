// Storing into a playback that holds a chase, and the snap's playback
// entries edited from the snap screen, walked from the panel's keys to the
// Art-Net levels.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SwitchArtNetOn;

// Chase 1 holds one step (channel 1 at full) and sits on playback 1, its
// fader down: loaded, not started.
void LoadOneStepChase(FlowConsole& console) {
  console.Keys("Reset Chan 1 Full Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED")) << console.Describe();
  console.Keys("Reset Chase 1 PB1 Reset");
  ASSERT_TRUE(console.Settle());
}

// A chase waiting on its playback takes the store into the step it will
// play first, asking before it replaces that step.
TEST(SnapPlaybackStoreRoads, StoreOnAChaseNotStartedAsksForItsFirstStep) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  LoadOneStepChase(console);
  console.Keys("Chan 2 Full Store PB1");
  EXPECT_TRUE(console.WaitForText("ARE YOU SURE?(#1)")) << console.Describe();
  EXPECT_EQ(console.MainArea().find("ILLEGAL NUMBER"), std::string::npos) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A running chase of one step takes the store as its second step, in the
// place of the empty blackout step, without a question; it then plays it.
TEST(SnapPlaybackStoreRoads, StoreOnARunningChaseAddsTheNextStepWithoutAQuestion) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  LoadOneStepChase(console);
  console.Fader(20, 255);
  console.Fader(0, 255);
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Keys("Chan 3 Full Store PB1");
  EXPECT_TRUE(console.WaitForText("STEP STORED(#2)")) << console.Describe();
  EXPECT_EQ(console.MainArea().find("ARE YOU SURE"), std::string::npos) << console.Describe();
  console.Keys("Reset");
  EXPECT_TRUE(console.WaitForLevel(3, 255, std::chrono::seconds(60))) << "the chase plays its new step\n"
                                                                    << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// STORE, CHASE n and a playback's key store the chase and load it there;
// the message names chase n, not the step it was given.
TEST(SnapPlaybackStoreRoads, StoreChaseOnAPlaybackNamesTheChase) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 6 Full Store Chase 4 PB4");
  EXPECT_TRUE(console.WaitForText("CHASE STORED(#4)")) << console.Describe();
  console.Keys("Reset");
  console.Fader(20, 255);
  console.Fader(3, 255);
  EXPECT_TRUE(console.WaitForLevel(6, 255)) << "playback 4 plays chase 4\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The snap's prompt names the snap whose number is being typed, as the
// command line does.
TEST(SnapPlaybackStoreRoads, TheSnapPromptNamesTheSnapBeingTyped) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Edit Snap 2");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Snap 2")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("Snap 2: Press 'Text' to name")) << console.Describe();
  EXPECT_EQ(console.MainArea().find("Snap 1:"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// PB on the snap screen opens the snap's playback entries: playback 3's
// key chooses its entry, SCENE and a touch on scene 1 assign it, and a
// recall of the snap puts scene 1 on playback 3.
TEST(SnapPlaybackStoreRoads, PbOnTheSnapScreenAssignsASceneToASnapPlayback) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Reset Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Edit Snap 2 Enter PB");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Snap 2 PlayBack")) << console.Describe();
  console.Keys("PB3");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Snap 2 PlayBack 3")) << console.Describe();
  console.Keys("Scene");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Snap 2 PlayBack 3 Scene")) << console.Describe();
  ASSERT_TRUE(console.TouchCell("1.Scene")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("PLAYBACK(S) STORED")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("3.S1")) << console.Describe();

  console.Keys("Reset Edit Reset Snap 2 Enter");
  console.Fader(20, 255);
  console.Fader(2, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "playback 3 took the snap's scene 1\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// On the entry's scene screen, a number, THRU and a touch on the last
// scene assign the whole range to the entries from the chosen playback on.
TEST(SnapPlaybackStoreRoads, ARangeOfScenesFillsTheSnapPlaybacksInTurn) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  for (const char* n : {"1", "2", "3"}) {
    console.Keys(std::string("Reset Chan ") + n + " Full Store " + n + " Enter");
    ASSERT_TRUE(console.WaitForText(std::string("SCENE STORED(#") + n + ")")) << console.Describe();
  }
  console.Keys("Reset Edit Snap 2 Enter PB 2 Enter Scene 1 Thru");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Snap 2 PlayBack 2 Scene")) << console.Describe();
  ASSERT_TRUE(console.TouchCell("3.Scene")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine(">Edit: Snap 2 PlayBack 5 Scene")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("2.S1      3.S2      4.S3")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// "Update Snap" writes the live playbacks into the console's current snap
// (snap 1, recalled at start), whichever snap is on the screen. While
// another snap is being edited it asks first and names the snap it
// replaces, with or without an entry chosen; Cancel leaves it alone. On
// the current snap itself it asks nothing.
TEST(SnapPlaybackStoreRoads, UpdateSnapAsksBeforeReplacingASnapNotOnTheScreen) {
  struct Road {
    const char* keys;
    const char* soft_key;
    bool asks;
  };
  const Road roads[] = {
      {"Reset Edit Snap 2 Enter PB", "Update Snap/Cue", true},
      {"Reset Edit Snap 2 Enter PB PB3", "Update Snap/Cue", true},
      {"Reset Edit Snap 1 Enter PB", "Update Snap/Cue", false},
  };
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  for (const Road& road : roads) {
    SCOPED_TRACE(road.keys);
    console.Keys(road.keys);
    ASSERT_TRUE(console.SoftKey(road.soft_key)) << console.Describe();
    if (road.asks) {
      ASSERT_TRUE(console.WaitForText("ARE YOU SURE?(#1)")) << console.Describe();
      ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
      EXPECT_TRUE(console.WaitForText("OPERATION CANCELLED")) << console.Describe();
      ASSERT_TRUE(console.SoftKey(road.soft_key)) << console.Describe();
      ASSERT_TRUE(console.WaitForText("ARE YOU SURE?(#1)")) << console.Describe();
      ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
    }
    EXPECT_TRUE(console.WaitForText("SNAP UPDATED(#1)")) << console.Describe();
    EXPECT_EQ(console.MainArea().find("ARE YOU SURE"), std::string::npos) << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
