// MOVE of scenes whose targets overlap their sources: a source the move
// cannot place, and whose own number an earlier source already took, still
// ends under a number of its own with its own levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::Digits;
using flow::FlowConsole;
using flow::SceneCells;
using flow::SwitchArtNetOn;

// Scene n stored with channel `channel` alone at full.
void StoreScene(FlowConsole& console, int n, int channel) {
  console.Keys("Reset Chan " + Digits(channel) + " Full Store " + Digits(n) + " Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#" + std::to_string(n) + ")")) << console.Describe();
}

// Scene n played on playback 1 at full lights channel `channel` alone of
// channels 1..`channels`.
bool ScenePlaysChannel(FlowConsole& console, int n, int channel, int channels) {
  console.Keys("Reset Scene " + Digits(n) + " PB1 Reset");
  console.Fader(0, 255);
  return console.WaitFor([&] {
    for (int c = 1; c <= channels; ++c)
      if (console.Level(c) != (c == channel ? 255 : 0)) return false;
    return true;
  });
}

struct OverlappingMove {
  const char* name;
  std::vector<int> scenes;  // scene i of these holds channel i + 1
  const char* move_keys;
  bool question_expected;  // an overwrite question the user answers with Cancel
};

// Scenes 1 and 2 to 2: scene 1 takes 2, scene 2 is refused at 3 (the user
// declines to overwrite it), and scene 1 goes back so that scene 2 has its
// number again. Scenes 239 and 240 to 240: 241 is no scene number, so 240
// stays and 239 goes back, with no question about either.
TEST(ObjectMoveRoads, AnOverlappingMoveRefusedInPartLeavesEverySceneWithItsLevels) {
  const OverlappingMove cases[] = {
      {"1 and 2 to 2", {1, 2, 3, 4, 5, 6}, "Reset Scene 1 Thru 2 Shift Copy At 2 Enter", true},
      {"239 and 240 to 240", {239, 240}, "Reset Scene 2 3 9 Thru 2 4 0 Shift Copy At 2 4 0 Enter", false},
  };
  for (const OverlappingMove& c : cases) {
    SCOPED_TRACE(c.name);
    FlowConsole console;
    ASSERT_TRUE(console.Started()) << console.Describe();
    SwitchArtNetOn(console);
    const int channels = static_cast<int>(c.scenes.size());
    for (int i = 0; i < channels; ++i) ASSERT_NO_FATAL_FAILURE(StoreScene(console, c.scenes[i], i + 1));

    console.Keys(c.move_keys);
    ASSERT_TRUE(console.WaitFor([&] { return console.Shows("ARE YOU SURE?") || console.Shows("End of range"); }))
        << console.Describe();
    const bool asked = console.Shows("ARE YOU SURE?");
    EXPECT_EQ(asked, c.question_expected) << console.Describe();
    if (asked) {
      if (c.question_expected) {
        EXPECT_TRUE(console.Shows("ARE YOU SURE?(#3)")) << console.Describe();
      }
      ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
    }
    EXPECT_TRUE(console.WaitForText("WARNING: End of range")) << console.Describe();

    if (c.scenes.front() == 1) {
      EXPECT_EQ(SceneCells(console).substr(0, 48), "1.Scene 2.Scene 3.Scene 4.Scene 5.Scene 6.Scene ");
    }
    for (int i = 0; i < channels; ++i) {
      EXPECT_TRUE(ScenePlaysChannel(console, c.scenes[i], i + 1, channels))
          << "scene " << c.scenes[i] << "\n" << console.Describe();
    }
    EXPECT_EQ(console.Quit(), 0);
  }
}

}  // namespace
