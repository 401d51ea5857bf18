// Effects walked on a rig of dimmers and moving lights: the built-in ones
// and the user's own, put on spots from the effects editor.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::RigAddress;

// Until every spot's address at this offset has carried two levels: an
// effect runs there.
bool EverySpotMoves(FlowConsole& console, int offset) {
  std::map<int, std::set<int>> seen;
  return console.WaitFor([&] {
    bool all = true;
    for (int spot = 1; spot <= flow::kRigSpots; ++spot) {
      if (const auto level = console.Level(RigAddress(spot, offset))) seen[spot].insert(*level);
      all = all && seen[spot].size() >= 2;
    }
    return all;
  });
}

// The rig patched on the started console; fails the calling test when a
// step does not show.
void StartOnTheRig(FlowConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
}

// A built-in effect's number typed in the effects editor is one number, and
// ENTER puts that effect on every selected spot.
TEST(RigEffectLife, BuiltInEffectTypedInTheEditorRunsOnEverySelectedSpot) {
  FlowConsole console;
  StartOnTheRig(console);
  if (HasFatalFailure()) return;
  const struct {
    const char* number;
    int offset;
  } effects[] = {{"4 9", flow::kPan}, {"6 0", flow::kDimmer}};  // "Circle", "Dim On Off"
  for (const auto& effect : effects) {
    console.Keys(std::string("Reset ML 1 Thru 4 Full Effect ") + effect.number + " Enter");
    console.Settle();
    EXPECT_FALSE(console.Shows("RECORD NOT FOUND")) << effect.number << "\n" << console.Describe();
    EXPECT_TRUE(EverySpotMoves(console, effect.offset))
        << effect.number << "\n" << flow::RigLevels(console) << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

// The built-in effects (49 and up) are read-only: copying or moving from
// one, copying onto one or deleting one is refused at once with its own
// message, with no question first.
TEST(RigEffectLife, BuiltInEffectsRefuseCopyAndDeleteWithoutAsking) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Effect 4 9 Enter Store Effect 1 Enter");
  ASSERT_TRUE(console.WaitForText("EFFECT STORED")) << console.Describe();
  const struct {
    const char* keys;
    const char* answer;
  } refusals[] = {
      {"Copy Effect 4 9 At 8 Enter", "CAN'T COPY FROM AUTO EFFECT"},
      {"Shift Copy Effect 4 9 At 8 Enter", "CAN'T COPY FROM AUTO EFFECT"},
      {"Copy Effect 1 At 5 0 Enter", "CAN'T EDIT AUTO EFFECT"},
      {"Effect 4 9 Delete", "CAN'T DELETE AN AUTO EFFECT"},
      {"Delete Effect 4 9 Enter", "CAN'T DELETE AN AUTO EFFECT"},
  };
  for (const auto& r : refusals) {
    console.Keys(std::string("Reset ") + r.keys);
    EXPECT_TRUE(console.WaitForText(r.answer)) << r.keys << "\n" << console.Describe();
    EXPECT_FALSE(console.Shows("ARE YOU SURE?")) << r.keys << "\n" << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

// The spots' levels at this offset, read twice over so that both reads fall
// within one Art-Net frame; none while a frame came in between.
std::optional<std::vector<int>> SpotLevels(FlowConsole& console, int offset) {
  std::vector<int> reads[2];
  for (auto& read : reads)
    for (int spot = 1; spot <= flow::kRigSpots; ++spot)
      read.push_back(console.Level(RigAddress(spot, offset)).value_or(-1));
  if (reads[0] != reads[1]) return std::nullopt;
  return reads[0];
}

// Until the spots at this offset have shown `levels` different levels
// together; false as soon as one frame shows them apart. `top` is the
// highest level seen.
bool MovesInStep(FlowConsole& console, int offset, std::size_t levels, int& top) {
  std::set<int> seen;
  bool apart = false;
  console.WaitFor([&] {
    const auto now = SpotLevels(console, offset);
    if (!now) return false;
    apart = std::set<int>(now->begin(), now->end()).size() > 1;
    seen.insert(now->front());
    return apart || seen.size() >= levels;
  });
  top = seen.empty() ? -1 : *seen.rbegin();
  return !apart && seen.size() >= levels;
}

// A built-in effect stored in a scene and played on a playback runs on
// every spot the scene holds, in step: one fixture record serves them all
// and the playback gives them one effect clock. "Dim On Off" jumps between
// off and the fader's level.
TEST(RigEffectLife, BuiltInEffectInASceneRunsInStepOnEverySpot) {
  FlowConsole console;
  StartOnTheRig(console);
  if (HasFatalFailure()) return;
  const struct {
    const char* number;
    std::vector<int> offsets;
    std::size_t levels;
  } effects[] = {
      {"4 9", {flow::kPan, flow::kTilt}, 4},  // "Circle"
      {"6 0", {flow::kDimmer}, 2},            // "Dim On Off"
  };
  int scene = 0;
  for (const auto& effect : effects) {
    const std::string n = std::to_string(++scene);
    console.Fader(0, 0);
    console.Keys("Reset ML 1 Thru 4 Full Effect " + std::string(effect.number) + " Enter Store Scene " + n + " Enter");
    ASSERT_TRUE(console.WaitForText("SCENE STORED(#" + n + ")")) << effect.number << "\n" << console.Describe();
    console.Keys("Reset Scene " + n + " PB1");
    console.Fader(0, 255);
    for (const int offset : effect.offsets) {
      int top = 0;
      EXPECT_TRUE(MovesInStep(console, offset, effect.levels, top))
          << effect.number << " at +" << offset << "\n" << flow::RigLevels(console) << console.Describe();
    }
  }
  int top = 0;
  EXPECT_TRUE(console.WaitFor([&] { return MovesInStep(console, flow::kDimmer, 2, top) && top == 254; }))
      << "full: " << top << "\n" << flow::RigLevels(console);
  console.Fader(0, 128);
  EXPECT_TRUE(console.WaitFor([&] { return MovesInStep(console, flow::kDimmer, 2, top) && top == 127; }))
      << "half: " << top << "\n" << flow::RigLevels(console);
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
