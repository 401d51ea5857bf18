// Scenes walked on a rig of moving lights: what the playbacks put on the
// wire for every spot while the scene is played, stored again and played on.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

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

// The tilt all spots hold once a fade has ended: the same on every spot
// and unchanged over five looks in a row (a fade moves it at every tick).
int SteadyTilt(FlowConsole& console) {
  std::optional<int> last;
  int same = 0;
  console.WaitFor([&] {
    const std::optional<int> now = Common(console, kTilt);
    same = now && now != 0 && now == last ? same + 1 : 0;
    last = now;
    return same >= 5;
  });
  return last.value_or(-1);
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

// Scene 1 holds the spots' tilt alone, so its fader scales the tilt. Edited
// while it plays, with the dimmers at 50 % added, and stored, it plays as
// stored: the fader scales the dimmers and leaves the tilt where it stands.
TEST(RigSceneLife, SceneStoredWhilePlayingFadesAsStored) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  flow::PatchSpots(console, kSpots, kFirstAddress);
  if (HasFatalFailure()) return;
  console.Keys("ML 1 Thru 4 Focus");
  console.Wheel(1, 8);
  const int tilt = SteadyTilt(console);
  ASSERT_GT(tilt, 0) << console.Describe();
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

}  // namespace
