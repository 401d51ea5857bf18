// Chases walked on the moving-light rig: stored step by step, played on a
// playback with its fader, their steps edited while they play, copied,
// moved, deleted, saved and loaded, as a user drives them from the panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::RigAddress;

// The level of a parameter on every spot, none while the spots differ.
std::optional<int> Common(FlowConsole& console, int offset) {
  const std::optional<int> first = console.Level(RigAddress(1, offset));
  for (int s = 2; s <= flow::kRigSpots; ++s)
    if (console.Level(RigAddress(s, offset)) != first) return std::nullopt;
  return first;
}

// The rig patched, the four spots selected and tilted up with the wheel
// from home; answers the tilt they show once the editor's fade has ended.
int TiltTheSpots(FlowConsole& console) {
  flow::PatchMovingLightRig(console);
  if (::testing::Test::HasFatalFailure()) return -1;
  console.Keys("ML 1 Thru 4 Focus");
  console.Wheel(2, 8);
  std::optional<int> last;
  int same = 0;
  console.WaitFor([&] {
    const std::optional<int> now = Common(console, flow::kTilt);
    same = now && *now > 128 && now == last ? same + 1 : 0;
    last = now;
    return same >= 5;
  });
  return last.value_or(-1);
}

// A chase of two steps that hold the spots' tilt alone: its fader scales
// the tilt. Both steps stored again while the chase plays, now with the
// spots' dimmers at 50 %: the chase plays as stored, its fader scales the
// dimmers.
TEST(RigChaseLife, StepsStoredWhilePlayingFadeAsStored) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  const int tilt = TiltTheSpots(console);
  if (HasFatalFailure()) return;
  ASSERT_GT(tilt, 128) << flow::RigLevels(console) << console.Describe();
  for (int step = 1; step <= 2; ++step) {
    console.Keys("Store Chase 1 Enter");
    ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << step << "\n" << console.Describe();
  }

  console.Keys("Reset Chase 1 PB1");
  console.Fader(0, 128);
  EXPECT_TRUE(console.WaitFor([&] {
    const std::optional<int> t = Common(console, flow::kTilt);
    return t && *t < tilt && Common(console, flow::kDimmer) == 0;
  })) << "tilt alone\n" << flow::RigLevels(console) << console.Describe() << "tilt " << tilt;

  for (const char* step : {"1", "2"}) {
    console.Keys(std::string("Reset ML 1 Thru 4 At 5 0 Store Chase 1 Shift Chase ") + step + " Enter");
    ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << step << "\n" << console.Describe();
    ASSERT_TRUE(console.SoftKey("O.K.")) << step << "\n" << console.Describe();
    ASSERT_TRUE(console.WaitForText("STEP STORED")) << step << "\n" << console.Describe();
  }
  console.Keys("Reset");
  EXPECT_TRUE(console.WaitFor([&] { return Common(console, flow::kDimmer) == 64; }))
      << "stored with dimmers\n" << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
