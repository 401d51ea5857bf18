// Effects walked on a rig of dimmers and moving lights: the built-in ones
// and the user's own, put on spots from the effects editor.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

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

// A built-in effect's number typed in the effects editor is one number, and
// ENTER puts that effect on every selected spot.
TEST(RigEffectLife, BuiltInEffectTypedInTheEditorRunsOnEverySelectedSpot) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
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

}  // namespace
