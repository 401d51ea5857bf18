// The keys of the playbacks (SELECT, flash, the U-keys, PLAYBACK, VIEW) and
// the object keys that open the object screens, one row each, pressed on
// the moving-light rig and checked where a user sees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/link/panel_link.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_rows.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::PanelConsole;
using flow::ExpectHeld;
using flow::CheckedRow;
using flow::RigAddress;
namespace key = kelvo::link::panel_key;

// The flash key of playback p (the second key under its fader).
void Flash(Console& c, int p) { c.Click(static_cast<std::uint16_t>(key::PlaybackKey2First + p - 1)); }

bool Dimmers(Console& c, const std::vector<int>& levels) {
  return c.WaitFor([&] {
    for (int spot = 1; spot <= flow::kRigSpots; ++spot)
      if (c.Level(RigAddress(spot, flow::kDimmer)) != levels[spot - 1]) return false;
    return true;
  });
}

// The soft keys shown, joined by blanks (empty ones left out).
std::string SoftKeyLine(const Console& c) {
  std::string out;
  for (const std::string& k : c.SoftKeys())
    if (!k.empty()) out += k + " ";
  return out;
}

TEST(PlaybackAndObjectKeysTable, EveryKeyDoesWhatItsRowSays) {
  flow::RigConsole console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;
  // Scene 1 (channel 5 at full) on playback 1, its fader down; group 1 of
  // spots 2 and 3.
  flow::KeysAnswer(console, "Chan 5 Full Store 1 Enter", "SCENE STORED(#1)");
  flow::KeysAnswer(console, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  console.Keys("Reset Scene 1 PB1 Reset");
  if (HasFatalFailure()) return;

  const CheckedRow rows[] = {
      {"SELECT of a loaded playback hands it the key",
       [](Console& c) {
         const int before = c.Lamp(key::PlaybackKeyFirst);
         c.Keys("PB1");
         ExpectHeld(c, c.WaitFor([&] { return c.Lamp(key::PlaybackKeyFirst) != before; }),
                "playback 1's lamp from " + std::to_string(before));
       }},
      {"flash key flashes its playback",
       [](Console& c) {
         c.Keys("Latch");
         Flash(c, 1);
         ExpectHeld(c, c.WaitForLevel(5, 255), "playback 1 flashed on");
         Flash(c, 1);
         ExpectHeld(c, c.WaitForLevel(5, 0), "playback 1 flashed off");
         c.Keys("Latch");
       }},
      // The U-keys (codes 54 and 55: as flash keys, as channels, as objects)
      // wait for their table: touching a playback's cell on the home screen
      // flashes nothing there, which the U-key rows have to settle.
      {"SELECT in the editor opens the assignment of a loaded playback",
       [](Console& c) {
         c.Keys("Edit PB1");
         ExpectHeld(c, c.WaitForCommandLine("PlayBack 1") && c.WaitForText("Edit Scene"), "assignment of playback 1");
       }},
      {"SELECT in the editor opens the assignment of an empty playback",
       [](Console& c) {
         c.Keys("Edit PB2");
         ExpectHeld(c, c.WaitForCommandLine("PlayBack 2") && c.WaitForText("PlayBack As XFader"), "assignment of playback 2");
       }},
      {"flash key in the editor still flashes",
       [](Console& c) {
         c.Keys("Edit Latch");
         Flash(c, 1);
         ExpectHeld(c, c.WaitForLevel(5, 255), "playback 1 flashed on");
         Flash(c, 1);
         ExpectHeld(c, c.WaitForLevel(5, 0), "playback 1 flashed off");
         c.Keys("Latch");
       }},
      // Playback go, stop, level and flash level (codes 42, 43, 38, 39)
      // come from the MIDI unit only: no key of the panel sends them.
      {"PLAYBACK asks for a playback to load",
       [](Console& c) {
         c.Keys("Pb");
         ExpectHeld(c, c.WaitFor([&] { return SoftKeyLine(c) == "Back << "; }), "the playback prompt");
       }},
      {"Display opens the display selection",
       [](Console& c) {
         ExpectHeld(c, c.SoftKey("Display"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("Select View:"), "display selection");
       }},
      {"Live Display shows the programmer's fixture set live",
       [](Console& c) {
         c.Keys("Shift");
         ExpectHeld(c, c.SoftKey("Live Display"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("Live:") && c.WaitForText("FlowSpot"), "live display of the spots");
       }},
      {"SCENE opens the scene screen",
       [](Console& c) {
         c.Keys("Scene");
         ExpectHeld(c, c.WaitForCommandLine("Scene") && c.WaitForText("1.Scene"), "scene screen");
       }},
      {"CHASE opens the chase screen",
       [](Console& c) {
         c.Keys("Chase");
         ExpectHeld(c, c.WaitForCommandLine("> Chase"), "chase screen");
       }},
      {"SNAP opens the current snap",
       [](Console& c) {
         c.Keys("Snap");
         ExpectHeld(c, c.WaitForCommandLine("Snap 1") && c.WaitForText("1.Snap"), "snap screen");
       }},
      {"CUE opens the cue screen",
       [](Console& c) {
         c.Keys("Show");
         ExpectHeld(c, c.WaitForCommandLine("> Cue") && c.WaitForText("Loop"), "cue screen");
       }},
      {"QLIST opens the Qlist screen",
       [](Console& c) {
         c.Keys("Shift Show");
         ExpectHeld(c, c.WaitForCommandLine("> Qlist") && c.WaitForText("Renumber"), "Qlist screen");
       }},
      {"LIB opens the library categories",
       [](Console& c) {
         c.Keys("Lib");
         ExpectHeld(c, c.WaitForCommandLine("> Lib Focus") && c.WaitForText("Lock Libraries"), "library screen");
       }},
      {"F on the home screen opens its library bank in the editor",
       [](Console& c) {
         c.Keys("Color");
         ExpectHeld(c, c.WaitForCommandLine("Edit: Lib Color") && c.WaitForText("By Fixture"), "colour libraries");
       }},
      {"GROUP opens the group screen",
       [](Console& c) {
         c.Keys("Group");
         ExpectHeld(c, c.WaitForCommandLine("> Group") && c.WaitForText("61.All"), "group screen");
       }},
      {"GROUP with a number recalls the group",
       [](Console& c) {
         c.Keys("Group 1 Enter Full");
         ExpectHeld(c, Dimmers(c, {0, 255, 255, 0}), "group 1 at full");
       }},
      {"Last Selection selects the fixtures selected before",
       [](Console& c) {
         c.Keys("ML 4 Full Reset Group");
         ExpectHeld(c, c.SoftKey("Last Selection"), "soft key");
         c.Keys("At 5 0");
         ExpectHeld(c, Dimmers(c, {0, 0, 0, 128}), "spot 4 again");
       }},
      {"Every asks for the n-th fixtures",
       [](Console& c) {
         c.Keys("ML 1 Thru 4");
         ExpectHeld(c, c.SoftKey("Every"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("Every:") && c.WaitForText("Odds"), "every prompt");
       }},
      {"Odds selects every other fixture",
       [](Console& c) {
         c.Keys("ML 1 Thru 4");
         ExpectHeld(c, c.SoftKey("Every") && c.SoftKey("Odds"), "soft keys");
         c.Keys("Full");
         ExpectHeld(c, Dimmers(c, {255, 0, 255, 0}), "spots 1 and 3");
       }},
      {"EFFECT opens the effects",
       [](Console& c) {
         c.Keys("Effect");
         ExpectHeld(c, c.WaitForCommandLine("Effect") && c.WaitForText("Circle"), "effect screen");
       }},
      {"PARK opens the park screen",
       [](Console& c) {
         c.Keys("Park");
         ExpectHeld(c, c.WaitForText("UnPark All") && c.WaitForCommandLine("Dimmer"), "park screen");
         c.Keys("Reset");
       }},
      {"SHIFT + PARK tests the dimmers",
       [](Console& c) {
         c.Keys("Shift Park");
         ExpectHeld(c, c.WaitForCommandLine("Test"), "dimmer test");
         c.Keys("Reset");
       }},
      // PARK on the park screen parks the selection (the park screen's own
      // key); the park key's closing branch has no screen that hands it on.
      // Snap by number (code 37) comes from a MIDI program change only, and
      // no key sends the free-playbacks code (10).
  };
  flow::RunCheckedRows(console, rows);
}

}  // namespace
