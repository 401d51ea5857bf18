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

}  // namespace
