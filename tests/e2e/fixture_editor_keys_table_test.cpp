// The keys of the fixture editor screens (fixtures selected, a parameter
// chosen, flash and highlight, the time of the selected parameters), one row
// each, pressed on the moving-light rig and checked on the spots' levels and
// the LCD.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_rows.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::PanelConsole;
using flow::ExpectHeld;
using flow::CheckedRow;
using flow::RigAddress;

bool Dimmers(Console& c, const std::array<int, flow::kRigSpots>& levels) {
  return flow::RigShows(c, flow::kDimmer, levels);
}

TEST(FixtureEditorKeysTable, EveryKeyDoesWhatItsRowSays) {
  flow::RigConsole console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;

  const CheckedRow rows[] = {
      {"a bank key chooses the wheels' bank",
       [](Console& c) {
         c.Keys("ML 1 Color");
         ExpectHeld(c, c.WaitFor([&] { return c.Screen().Zone(12).rfind("CWhl", 0) == 0; }), "colour wheel");
       }},
      {"a set key in the parameter editor chooses the set again",
       [](Console& c) {
         c.Keys("ML 1 At 5 0 Chan");
         ExpectHeld(c, c.WaitForCommandLine("> Chn") && c.WaitForText("Channel"), "channels");
       }},
      {"a wheel moves the selection's parameter",
       [](Console& c) {
         c.Keys("ML 1 Focus");
         c.Wheel(0, 6);
         ExpectHeld(c, c.WaitFor([&] { return c.Level(RigAddress(1, flow::kDimmer)).value_or(0) > 0; }),
                    "spot 1's dimmer up");
       }},
      {"FULL, ZERO and ON set the intensity",
       [](Console& c) {
         c.Keys("ML 1 Thru 2 Full");
         ExpectHeld(c, Dimmers(c, {255, 255, 0, 0}), "full");
         c.Keys("Zero");
         ExpectHeld(c, Dimmers(c, {0, 0, 0, 0}) && c.WaitForText("zr"), "zero, held as zr");
         c.Keys("On");
         ExpectHeld(c, Dimmers(c, {128, 128, 0, 0}), "on");
       }},
      {"AT and two digits set a percent",
       [](Console& c) {
         c.Keys("ML 3 At 5 0");
         ExpectHeld(c, Dimmers(c, {0, 0, 128, 0}), "50 % is 128");
       }},
      {"Step UP and Step DN with no parameter chosen set the intensity",
       [](Console& c) {
         c.Keys("ML 4");
         ExpectHeld(c, c.SoftKey("Step UP"), "soft key");
         ExpectHeld(c, Dimmers(c, {0, 0, 0, 255}), "full");
         ExpectHeld(c, c.SoftKey("Step DN"), "soft key");
         ExpectHeld(c, Dimmers(c, {0, 0, 0, 0}) && c.WaitForText("zr"), "zr");
       }},
      {"Step UP on a chosen parameter steps to its next step",
       [](Console& c) {
         c.Keys("ML 1 Color");
         c.Wheel(0, 2);
         ExpectHeld(c, c.SoftKey("Step UP"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("CWhl"), "colour chosen");
         ExpectHeld(c, c.WaitFor([&] { return c.Level(RigAddress(1, flow::kColour)).value_or(0) >= 10; }),
                    "past Open");
       }},
      {"the keypad on the home screen selects in the last set",
       [](Console& c) {
         c.Keys("ML 1 Full Reset 2 Full");
         ExpectHeld(c, Dimmers(c, {0, 255, 0, 0}), "spot 2");
       }},
      {"LIB in the editor picks a library for the selection",
       [](Console& c) {
         c.Keys("ML 1 Lib");
         ExpectHeld(c, c.WaitForCommandLine("Lib"), "library pick");
       }},
      {"EFFECT in the editor opens the effects editor",
       [](Console& c) {
         c.Keys("ML 1 Effect");
         ExpectHeld(c, c.WaitForText("Page Wheels"), "effects editor");
       }},
      {"RELEASE releases the selected spot",
       [](Console& c) {
         c.Keys("ML 1 Thru 2 Full ML 1");
         ExpectHeld(c, c.SoftKey("Rele- ase"), "soft key");
         ExpectHeld(c, Dimmers(c, {0, 255, 0, 0}), "spot 1 released");
       }},
      {"RELEASE with nothing selected releases the whole set",
       [](Console& c) {
         c.Keys("ML 1 Thru 2 Full ML");
         ExpectHeld(c, c.SoftKey("Rele- ase"), "soft key");
         ExpectHeld(c, Dimmers(c, {0, 0, 0, 0}), "spots released");
       }},
      {"Home puts the selection's parameters home",
       [](Console& c) {
         c.Keys("ML 1 Focus");
         c.Wheel(1, 8);
         ExpectHeld(c, c.WaitFor([&] { return c.Level(RigAddress(1, flow::kPan)) != 128; }), "pan moved");
         ExpectHeld(c, c.SoftKey("Home"), "soft key");
         ExpectHeld(c, c.WaitForLevel(RigAddress(1, flow::kPan), 128), "pan home");
       }},
      {"Highlight toggles the highlight",
       [](Console& c) {
         c.Keys("ML 1");
         ExpectHeld(c, c.SoftKey("Highlight"), "soft key");
         ExpectHeld(c, c.WaitForText("1.HiLt") && c.WaitForLevel(RigAddress(1, flow::kIris), 255),
                    "spot 1 highlighted: its beam at home");
         ExpectHeld(c, c.SoftKey("Highlight"), "soft key");
         ExpectHeld(c, c.WaitFor([&] { return !c.Shows("HiLt"); }), "highlight off");
       }},
      {"Fan opens the fan",
       [](Console& c) {
         c.Keys("ML 1 Thru 4");
         ExpectHeld(c, c.SoftKey("Fan"), "soft key");
         ExpectHeld(c, c.WaitForText("Exchange") && c.WaitForText("Exam"), "fan screen");
       }},
      // After the wheel rows: the wheel turned last must not keep the time
      // off the command line.
      {"TIME opens the selected parameters' times",
       [](Console& c) {
         c.Keys("ML 1 Time");
         ExpectHeld(c, c.WaitForCommandLine("Spot 1 ---"), "the fade time, none yet");
         c.Keys("2 Dot 5");
         ExpectHeld(c, c.WaitForCommandLine("Spot 1 0:02.5"), "a fade time typed in seconds and tenths");
       }},
      {"NEXT steps the selection to the next fixture",
       [](Console& c) {
         c.Keys("ML 1 Next Full");
         ExpectHeld(c, Dimmers(c, {0, 255, 0, 0}), "spot 2");
       }},
      // Not yet rows: PREV held with a bank key, the wheel press, the flash
      // key and flash faders (88), Include and Exclude, CONTROL, Rem. Dim,
      // Param Control (90), ENTER, Active All, STORE and SUBM (the store
      // table), BACK, COPY in the parameter editor, Flip, the GRAB screens
      // and the group select's PLUS and MINUS.
  };
  flow::RunCheckedRows(console, rows);
}

}  // namespace
