// Moving lights walked from the panel: a spot device loaded from the library
// and patched by the wizard, then re-oriented in the XY patch.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::AddSpotsByWizard;
using flow::FlowConsole;
using flow::PatchSpots;
using flow::SwitchArtNetOn;

// Setup, "Patch By Fixt", spot 1 touched, "XYptch": the spot stands at home.
void OpenXyPatchOnSpotOne(FlowConsole& console) {
  PatchSpots(console, 2, 101);
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Patch By Fixt")) << console.Describe();
  ASSERT_TRUE(console.TouchCell("1.TS/1101")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("XYptch")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Orientation")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(101, 64)) << "homed\n" << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(102, 32)) << "homed\n" << console.Describe();
}

// Spot 1 sits on 101..107: pan 101 (home 64), tilt 102 (home 32). The
// orientation keys toggle their bit, so -X and -Y together invert both axes,
// a second -X takes the pan back, and Norm clears them all. X<->Y sends the
// tilt on the pan's address and the pan on the tilt's at once, and -X then
// inverts what the pan's address carries.
TEST(SpotScreens, XyPatchKeysToggleTheAxesOnTheWire) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  OpenXyPatchOnSpotOne(console);
  if (HasFatalFailure()) return;

  struct Step {
    const char* key;
    int pan, tilt;
  } steps[] = {{"-X", 191, 32}, {"-Y", 191, 223}, {"-X", 64, 223}, {"Norm", 64, 32},
               {"X<->Y", 32, 64},  {"-X", 223, 64},  {"Norm", 64, 32}};
  for (const Step& s : steps) {
    ASSERT_TRUE(console.SoftKey(s.key)) << s.key << "\n" << console.Describe();
    console.Settle();  // the levels before the key are still on the wire
    EXPECT_TRUE(console.WaitFor([&] { return console.Level(101) == s.pan && console.Level(102) == s.tilt; }))
        << s.key << "\n" << console.Describe() << "pan " << console.Level(101).value_or(-1) << " tilt "
        << console.Level(102).value_or(-1);
  }
  EXPECT_EQ(console.Quit(), 0);
}

// The wheels labelled X and Y in the XY patch move the homed spot, so that
// the user sees which way it goes.
TEST(SpotScreens, XyPatchWheelsMoveTheSpot) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  OpenXyPatchOnSpotOne(console);
  if (HasFatalFailure()) return;
  console.Wheel(0, 4);
  EXPECT_TRUE(console.WaitFor([&] { return console.Level(101).value_or(0) > 64; }))
      << "pan\n" << console.Describe() << console.Level(101).value_or(-1);
  console.Wheel(1, -4);
  EXPECT_TRUE(console.WaitFor([&] { return console.Level(102).value_or(255) < 32; }))
      << "tilt\n" << console.Describe() << console.Level(102).value_or(-1);
  EXPECT_EQ(console.Quit(), 0);
}

// The wizard's address screen lists the new spots with their addresses; a
// touch on a spot's cell selects it as typing its number does, so "Extern"
// goes on to the special parameter's address.
TEST(SpotScreens, TouchedSpotIsSelectedOnTheAddressScreen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  AddSpotsByWizard(console, 2, 101);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(console.TouchCell("1.TS")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("Select: Spot 1")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Extern")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("Spot 1 Select Address: (extern)")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
