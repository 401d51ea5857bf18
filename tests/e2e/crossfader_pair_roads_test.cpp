// The crossfader's IN and OUT faders walked from the panel to the levels
// where the crossfader has just let go of what it played.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using flow::KeysAnswer;
using flow::RigAddress;
using flow::RigConsole;
using namespace std::chrono_literals;

// ALL OFF releases the crossfader: its cue fades out in the system time and
// nothing is left assigned. The IN and OUT faders moved within that fade,
// up from their rest and back down to it, take nothing over: the cue's
// colour does not come back as they come down, and the spot rests dark with
// its colour at home once the fade is over.
TEST(CrossfaderPairRoads, ThePairMovedWhileAllOffFadesBringsNothingBack) {
  RigConsole c;
  flow::RigReady(c);
  if (HasFatalFailure()) return;
  c.Keys("Reset ML 1 Full Color Lib 7 0 Enter");
  ASSERT_TRUE(c.WaitFor([&] { return c.Level(RigAddress(1, flow::kColour)) == 55; })) << c.Describe();
  KeysAnswer(c, "Store Show 1 Enter", "CUE STORED(#1.0)");
  if (HasFatalFailure()) return;
  c.Keys("Reset Shift CE Shift Show 1 Enter");
  c.Reset();
  ASSERT_TRUE(c.WaitFor([&] { return c.Level(RigAddress(1, flow::kColour)) == 0; })) << c.Describe();
  c.Keys("Go");
  ASSERT_TRUE(c.WaitFor([&] {
    return c.Level(RigAddress(1, flow::kDimmer)) == 255 && c.Level(RigAddress(1, flow::kColour)) == 55;
  })) << c.Describe();

  flow::Drive(c, "[All Off]");
  c.Run(300);
  for (const int level : {192, 128, 64, 0}) {
    c.Fader(21, level);
    c.Fader(22, level);
    c.Run(200);
  }
  EXPECT_TRUE(c.WaitFor([&] {
    return c.Level(RigAddress(1, flow::kDimmer)) == 0 && c.Level(RigAddress(1, flow::kColour)) == 0;
  }, 5s)) << flow::RigLevels(c) << c.Describe();
  EXPECT_TRUE(flow::StaysAt(c, RigAddress(1, flow::kColour), 0, 3s)) << flow::RigLevels(c);
}

}  // namespace
