// The README's "First show", key for key: what a newcomer is told must work.
#include <gtest/gtest.h>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

TEST(FirstShow, TheReadmesStepsLightStoreRecordPlaySaveAndLoad) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);

  console.Keys("Chan 1 Full");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();

  console.Keys("Store Scene 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Scene 1 PB1");
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Fader(0, 0);
  ASSERT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
  // The short road, while no Qlist is on the crossfader.
  console.Keys("Reset Chan 3 Full Store 3 PB3");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#3)")) << console.Describe();
  console.Keys("Reset");
  // RESET frees the faders to catch again: the faders move once it has acted.
  ASSERT_TRUE(console.Settle());
  console.Fader(2, 255);
  EXPECT_TRUE(console.WaitForLevel(3, 255)) << console.Describe();
  console.Fader(2, 0);
  ASSERT_TRUE(console.WaitForLevel(3, 0)) << console.Describe();

  // Qlist/Cue is the CUE key.
  console.Keys("Reset Chan 1 Full Store Show 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store Show 2 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();
  console.Keys("Reset");
  ASSERT_TRUE(console.WaitForLevel(2, 0)) << console.Describe();
  console.Keys("Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "cue 1\n" << console.Describe();
  console.Keys("Go");
  EXPECT_TRUE(console.WaitForLevel(2, 255)) << "cue 2\n" << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << "cue 2\n" << console.Describe();

  // With cues on the crossfader the long road of step 3 still stores and loads a scene.
  console.Keys("Reset Chan 4 Full Store Scene 4 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#4)")) << console.Describe();
  console.Keys("Reset Scene 4 PB4");
  console.Fader(3, 255);
  EXPECT_TRUE(console.WaitForLevel(4, 255)) << console.Describe();
  console.Fader(3, 0);
  ASSERT_TRUE(console.WaitForLevel(4, 0)) << console.Describe();

  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Save Show")) << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey("Save")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("SAVE SUCCESSFUL")) << console.Describe();
  console.Keys("Reset Setup");
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey("Load")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("LOAD SUCCESSFUL")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
