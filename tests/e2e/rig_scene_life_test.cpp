// Scenes walked on a rig of moving lights: what the playbacks put on the
// wire for every spot while the scene is played, stored again and played on.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// Four test spots from DMX address 101, seven addresses each: tilt on the
// second, dimmer on the third.
constexpr int kSpots = 4;
constexpr int kFirstAddress = 101;
constexpr int kSpotWidth = 7;
constexpr int kTilt = 1;
constexpr int kDimmer = 2;

int Address(int spot, int offset) { return kFirstAddress + (spot - 1) * kSpotWidth + offset; }

// The level of a parameter on every spot, none while the spots differ.
std::optional<int> Common(FlowConsole& console, int offset) {
  const std::optional<int> first = console.Level(Address(1, offset));
  for (int s = 2; s <= kSpots; ++s)
    if (console.Level(Address(s, offset)) != first) return std::nullopt;
  return first;
}

// The tilt all spots hold, the same on every spot and over three Art-Net
// frames in a row; -1 when it does not come.
int SteadyTilt(FlowConsole& console) {
  const auto levels = flow::SteadyLevels(console, [&]() -> std::optional<std::vector<int>> {
    const std::optional<int> tilt = Common(console, kTilt);
    if (!tilt || *tilt == 0) return std::nullopt;
    return std::vector<int>{*tilt};
  });
  return levels ? levels->front() : -1;
}

// Each spot's tilt and dimmer as Art-Net carries them, for failures.
std::string SpotLevels(FlowConsole& console) {
  std::string out = "spots (tilt dimmer):";
  for (int s = 1; s <= kSpots; ++s)
    for (int offset : {kTilt, kDimmer}) out += ' ' + std::to_string(console.Level(Address(s, offset)).value_or(-1));
  return out + "\n";
}

bool SpotsShow(FlowConsole& console, int tilt, int dimmer) {
  return console.WaitFor([&] { return Common(console, kTilt) == tilt && Common(console, kDimmer) == dimmer; });
}

// A value of the playback's level parameter under its fader: the fader
// level as a 16-bit level, a non-zero value never scaled to 0.
int UnderFader(int value, int fader) {
  const int scaled = static_cast<int>(std::int64_t{value} * (65535 * fader / 255) / 65535);
  return value != 0 && scaled == 0 ? 1 : scaled;
}

// The rig patched, the four spots selected and tilted with the wheel, then
// home, where the console is done with the wheel; `tilt` is what they show.
void TiltTheSpots(FlowConsole& console, int& tilt) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  flow::PatchSpots(console, kSpots, kFirstAddress);
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("ML 1 Thru 4 Focus");
  console.Wheel(1, 8);
  ASSERT_TRUE(flow::GoHome(console)) << console.Describe();
  tilt = SteadyTilt(console);
  ASSERT_GT(tilt, 0) << SpotLevels(console) << console.Describe();
}

// Scene 1 holds the spots' tilt alone, so its fader scales the tilt. Edited
// while it plays, with the dimmers at 50 % added, and stored, it plays as
// stored: the fader scales the dimmers and leaves the tilt where it stands.
TEST(RigSceneLife, SceneStoredWhilePlayingFadesAsStored) {
  FlowConsole console;
  int tilt = 0;
  TiltTheSpots(console, tilt);
  if (HasFatalFailure()) return;
  console.Keys("Store Scene 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();

  console.Keys("Reset Scene 1 PB1");
  console.Fader(0, 128);
  EXPECT_TRUE(SpotsShow(console, UnderFader(tilt, 128), 0))
      << "tilt alone\n" << console.Describe() << "tilt " << tilt;

  console.Keys("Edit Scene 1 Enter ML 1 Thru 4 At 5 0 Store");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset");
  EXPECT_TRUE(SpotsShow(console, tilt, UnderFader(128, 128)))
      << "stored with dimmers\n" << console.Describe() << "tilt " << tilt;
  EXPECT_EQ(console.Quit(), 0);
}

// The life of a scene beside the playback that plays it: copying and
// moving it leave the stage alone and the scene screen lists what is
// stored; deleting the copy leaves the playback playing, deleting the scene
// it plays releases it; a restart brings back what plays.
TEST(RigSceneLife, CopyMoveDeleteAndRestartBesideThePlayback) {
  FlowConsole console;
  int tilt = 0;
  TiltTheSpots(console, tilt);
  if (HasFatalFailure()) return;
  console.Keys("ML 1 Thru 4 At 5 0 Store Scene 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Scene 1 PB1");
  console.Fader(0, 255);
  EXPECT_TRUE(SpotsShow(console, tilt, 128)) << "played\n" << console.Describe();

  struct Step {
    const char* keys;
    const char* answer;
    bool confirm;
    const char* cells;  // the scene screen's first cells after the step
    int tilt, dimmer;
  } steps[] = {
      {"Reset Copy Scene 1 At 2 Enter", "SCENE STORED(#2)", false, "1.Scene 2.Scene 3. 4.", tilt, 128},
      {"Reset Shift Copy Scene 2 At 3 Enter", "SCENE MOVED(#3)", false, "1.Scene 2. 3.Scene 4.", tilt, 128},
      {"Reset Scene 3 Delete", "DELETE SUCCESSFUL", true, "1.Scene 2. 3. 4.", tilt, 128},
      {"Reset Scene 1 Delete", "DELETE SUCCESSFUL", true, "1. 2. 3. 4.", 0, 0},
  };
  for (const Step& s : steps) {
    console.Keys(s.keys);
    if (s.confirm) {
      ASSERT_TRUE(console.SoftKey("O.K.")) << s.keys << "\n" << console.Describe();
    }
    EXPECT_TRUE(console.WaitForText(s.answer)) << s.keys << "\n" << console.Describe();
    EXPECT_EQ(flow::SceneCells(console).rfind(s.cells, 0), 0u) << s.keys << "\n" << console.Describe();
    EXPECT_TRUE(SpotsShow(console, s.tilt, s.dimmer)) << s.keys << "\n" << console.Describe();
  }

  console.Keys("Reset ML 1 Thru 4 At 5 0 Store Scene 4 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#4)")) << console.Describe();
  console.Keys("Reset Scene 4 PB2");
  console.Fader(1, 255);
  EXPECT_TRUE(SpotsShow(console, 0, 128)) << "scene 4\n" << console.Describe();
  ASSERT_TRUE(console.Restart()) << console.Describe();
  EXPECT_TRUE(SpotsShow(console, 0, 128)) << "restarted\n" << console.Describe();
  EXPECT_EQ(flow::SceneCells(console).rfind("1. 2. 3. 4.Scene", 0), 0u) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A scene recalled into the editor brings every fixture it stores, whatever
// the selection: one stored from the four spots lights all four when only
// spots 2 and 3 are selected, one stored from spot 1 lights spot 1 alone
// when spots 2 to 4 are selected.
TEST(RigSceneLife, RecallBringsTheStoredSpotsWhateverTheSelection) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (HasFatalFailure()) return;
  console.Keys("ML 1 Thru 4 At 5 0 Color Lib 7 0 Enter Shift CE Store Scene 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset ML 1 Full Store Scene 2 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#2)")) << console.Describe();
  struct Recall {
    const char* keys;
    int dimmer[flow::kRigSpots], colour[flow::kRigSpots];
  } recalls[] = {
      {"Scene 1 ML 2 Thru 3", {128, 128, 128, 128}, {55, 55, 55, 55}},
      {"Scene 2 ML 2 Thru 4", {255, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Recall& r : recalls) {
    console.Keys(std::string("Reset ") + r.keys);
    EXPECT_TRUE(console.WaitFor([&] {
      for (int spot = 1; spot <= flow::kRigSpots; ++spot)
        if (console.Level(flow::RigAddress(spot, flow::kDimmer)) != r.dimmer[spot - 1] ||
            console.Level(flow::RigAddress(spot, flow::kColour)) != r.colour[spot - 1])
          return false;
      return true;
    })) << r.keys << "\n" << flow::RigLevels(console) << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
