// Effects walked on a rig of dimmers and moving lights: the built-in ones
// and the user's own, put on spots from the effects editor.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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
// together, `top` among them when it is given; false as soon as one frame
// shows them apart.
bool MovesInStep(FlowConsole& console, int offset, std::size_t levels, int top = -1) {
  std::set<int> seen;
  bool apart = false;
  const bool done = console.WaitFor([&] {
    const auto now = SpotLevels(console, offset);
    if (!now) return false;
    apart = std::set<int>(now->begin(), now->end()).size() > 1;
    seen.insert(now->front());
    return apart || (seen.size() >= levels && (top < 0 || seen.count(top) != 0));
  });
  return done && !apart;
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
      EXPECT_TRUE(MovesInStep(console, offset, effect.levels))
          << effect.number << " at +" << offset << "\n" << flow::RigLevels(console) << console.Describe();
    }
  }
  EXPECT_TRUE(MovesInStep(console, flow::kDimmer, 2, 254)) << "full\n" << flow::RigLevels(console);
  console.Fader(0, 128);
  EXPECT_TRUE(MovesInStep(console, flow::kDimmer, 2, 127)) << "half\n" << flow::RigLevels(console);
  EXPECT_EQ(console.Quit(), 0);
}

// A scene with an effect, edited while its playback plays it and stored
// again, plays as stored, and so it does after a restart.
TEST(RigEffectLife, SceneWithAnEffectStoredWhilePlayingPlaysAsStored) {
  FlowConsole console;
  StartOnTheRig(console);
  if (HasFatalFailure()) return;
  console.Keys("ML 1 Thru 4 Full Effect 4 9 Enter Store Scene 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Scene 1 PB1");
  console.Fader(0, 255);
  ASSERT_TRUE(MovesInStep(console, flow::kPan, 4)) << flow::RigLevels(console) << console.Describe();

  console.Keys("Edit Scene 1 Enter ML 1 Thru 4 Effect 6 0 Enter Store");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset");
  for (const char* when : {"stored again", "restarted"}) {
    if (std::string_view(when) == "restarted") {
      ASSERT_TRUE(console.Restart()) << console.Describe();
    }
    EXPECT_TRUE(MovesInStep(console, flow::kDimmer, 2, 254))
        << when << "\n" << flow::RigLevels(console) << console.Describe();
    EXPECT_TRUE(MovesInStep(console, flow::kPan, 4)) << when << "\n" << flow::RigLevels(console);
  }
  EXPECT_EQ(console.Quit(), 0);
}

// Until the spots in `wide` have swung their pan further than the built-in
// "Circle" reaches (95..161) and the others stand at home.
bool PanSwingsWideOn(FlowConsole& console, std::set<int> wide) {
  std::set<int> swung;
  return console.WaitFor([&] {
    bool home = true;
    for (int spot = 1; spot <= flow::kRigSpots; ++spot) {
      const int pan = console.Level(RigAddress(spot, flow::kPan)).value_or(-1);
      if (wide.count(spot) != 0 && (pan < 90 || pan > 166)) swung.insert(spot);
      if (wide.count(spot) == 0) home = home && pan == 128;
    }
    return home && swung == wide;
  });
}

void RunSetupKeys(FlowConsole& console, std::initializer_list<const char*> softKeys) {
  console.Keys("Reset Setup");
  for (const char* key : softKeys) {
    if (key[0] >= '0' && key[0] <= '9') console.Keys(key);
    else ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  }
}

// A user effect: "Circle" made wider in the effects editor on spot 1 and
// stored; recalled on spots that leave spot 1 out, it swings them as
// edited; copied, moved and deleted with the answers of a stored object; it
// leaves with a clear and comes back with the show.
TEST(RigEffectLife, EditedEffectStoredRecalledCopiedAndLoadedBack) {
  FlowConsole console;
  StartOnTheRig(console);
  if (HasFatalFailure()) return;
  console.Keys("ML 1 Effect 4 9 Enter");
  console.Wheel(1, 10);  // "Size"
  console.Keys("Store Effect 1 Enter");
  ASSERT_TRUE(console.WaitForText("EFFECT STORED(#1)")) << console.Describe();
  console.Keys("Reset ML 2 Thru 4 Effect 1 Enter");
  EXPECT_TRUE(PanSwingsWideOn(console, {2, 3, 4})) << flow::RigLevels(console) << console.Describe();

  const struct {
    const char* keys;
    const char* answer;
    bool confirm;
  } steps[] = {
      {"Copy Effect 1 At 2 Enter", "EFFECT STORED(#2)", false},
      {"Shift Copy Effect 2 At 3 Enter", "EFFECT MOVED(#3)", false},
      {"Effect 3 Delete", "DELETE SUCCESSFUL", true},
      {"ML 1 Effect 2 Enter", "RECORD NOT FOUND", false},
      {"ML 1 Effect 3 Enter", "RECORD NOT FOUND", false},
  };
  for (const auto& step : steps) {
    console.Keys(std::string("Reset ") + step.keys);
    if (step.confirm) {
      ASSERT_TRUE(console.SoftKey("O.K.")) << step.keys << "\n" << console.Describe();
    }
    EXPECT_TRUE(console.WaitForText(step.answer)) << step.keys << "\n" << console.Describe();
  }

  RunSetupKeys(console, {"Save Show", "1", "Save"});
  ASSERT_TRUE(console.WaitForText("SAVE SUCCESSFUL")) << console.Describe();
  RunSetupKeys(console, {"System Options", "Tools", "Clear System", "Objects Only"});
  if (HasFatalFailure()) return;
  console.Settle();
  if (console.Shows("ARE YOU SURE?")) {
    ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  }
  ASSERT_TRUE(console.WaitForText("CLEARED ALL OBJECTS")) << console.Describe();
  console.Keys("Reset ML 1 Effect 1 Enter");
  EXPECT_TRUE(console.WaitForText("RECORD NOT FOUND")) << console.Describe();
  RunSetupKeys(console, {"Load Show", "1", "Load"});
  ASSERT_TRUE(console.WaitForText("LOAD SUCCESSFUL")) << console.Describe();
  console.Keys("Setup Reset ML 1 Thru 2 Effect 1 Enter");
  EXPECT_TRUE(PanSwingsWideOn(console, {1, 2})) << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
