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

}  // namespace
