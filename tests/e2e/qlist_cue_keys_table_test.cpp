// The keys of the Qlist and cue screens that load Qlists, send playbacks to
// cues and store links and loops, one row each, pressed on the moving-light
// rig and checked where a user sees them: the levels, the LCD's answer and
// command line, the screen that follows and what GO does next.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/link/panel_link.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_rows.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::PanelConsole;
using flow::ExpectHeld;
using flow::CheckedRow;
using flow::StaysAt;
namespace key = kelvo::link::panel_key;
using namespace std::chrono_literals;

// Channels 1, 2 and 3 (cues 1, 2 and 3 of Qlist 1) read these levels.
bool Cues(Console& c, int one, int two, int three) {
  return c.WaitFor([&] { return c.Level(1) == one && c.Level(2) == two && c.Level(3) == three; });
}

// The crossfader plays cue 1 of Qlist 1.
void CrossfaderOnCueOne(Console& c) {
  c.Keys("Show 1 Go");
  ExpectHeld(c, Cues(c, 255, 0, 0), "crossfader on cue 1");
  c.Keys("Reset");
  ExpectHeld(c, flow::GoHome(c), "home");
}

TEST(QlistCueKeysTable, EveryKeyDoesWhatItsRowSays) {
  flow::RigConsole console;
  flow::RigWithTwoQlistsOfThreeCues(console);
  if (HasFatalFailure()) return;

  const CheckedRow rows[] = {
      {"a number chooses the Qlist",
       [](Console& c) {
         c.Keys("Shift Show 2");
         ExpectHeld(c, c.WaitForCommandLine("Qlist 2") && c.WaitForText("Renumber"), "Qlist 2 chosen");
       }},
      {"a Qlist number above 72 is refused",
       [](Console& c) {
         c.Keys("Shift Show 7 3 Enter");
         ExpectHeld(c, c.WaitForText("ILLEGAL NUMBER"), "answer");
       }},
      // PREV and NEXT (code 25) step through the Qlists on no screen: the
      // Qlist screen hands them to the number selection's + and - and the
      // Qlist screen in the editor to the home screen's keys.
      {"SELECT loads the Qlist on its playback",
       [](Console& c) {
         c.Keys("Shift Show 2 PB2");
         ExpectHeld(c, flow::GoHome(c) && c.WaitForText("2. QL2"), "Qlist 2 on playback 2");
       }},
      {"ENTER loads the Qlist on the crossfader",
       [](Console& c) {
         c.Keys("Shift Show 2 Enter Reset Show");
         ExpectHeld(c, c.WaitForCommandLine("Qlist 2 Cue"), "the crossfader's Qlist is 2");
         c.Keys("Reset Shift Show 1 Enter Reset Show");
         ExpectHeld(c, c.WaitForCommandLine("Qlist 1 Cue"), "the crossfader's Qlist is 1 again");
       }},
      {"SELECT on the cue screen arms the cue for GO",
       [](Console& c) {
         CrossfaderOnCueOne(c);
         c.Keys("Show 3 Ab");
         ExpectHeld(c, StaysAt(c, 3, 0, 2500ms) && c.Level(1) == 255, "cue 1 stays until GO");
         c.Keys("Go");
         ExpectHeld(c, Cues(c, 0, 0, 255), "GO plays cue 3");
       }},
      {"a flash key on the cue screen goes to the cue at once",
       [](Console& c) {
         c.Keys("Shift Show 1 PB3");
         c.Fader(2, 255);
         ExpectHeld(c, c.WaitForText("3. QL1"), "Qlist 1 on playback 3");
         CrossfaderOnCueOne(c);
         c.Keys("Show 2");
         c.Click(static_cast<std::uint16_t>(key::PlaybackKey2First + 2));
         ExpectHeld(c, c.WaitForLevel(2, 255), "playback 3 on cue 2");
         c.Fader(2, 0);
       }},
      {"CUE on the Qlist screen opens its cues",
       [](Console& c) {
         c.Keys("Shift Show 2 Show");
         ExpectHeld(c, c.WaitForCommandLine("Qlist 2 Cue") && c.WaitForText("Loop"), "cue screen of Qlist 2");
       }},
      {"Link on the Qlist screen asks for the Qlist to link to",
       [](Console& c) {
         c.Keys("Shift Show 1");
         ExpectHeld(c, c.SoftKey("Link"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("Link to: Qlist"), "link prompt");
         c.Keys("2 Enter");
         ExpectHeld(c, c.WaitForText("LINK STORED"), "answer");
       }},
      {"Clear Link on the Qlist screen clears its links",
       [](Console& c) {
         c.Keys("Shift Show 1");
         ExpectHeld(c, c.SoftKey("Clear Link"), "soft key");
         ExpectHeld(c, c.WaitForText("LINK CLEARED"), "answer");
       }},
      {"Link on the cue screen links the cue to a later one",
       [](Console& c) {
         c.Keys("Show 1");
         ExpectHeld(c, c.SoftKey("Link"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("Link to: Cue"), "link prompt");
         c.Keys("3 Enter");
         ExpectHeld(c, c.WaitForText("LINK STORED"), "answer");
       }},
      {"a link to an earlier cue is refused",
       [](Console& c) {
         c.Keys("Show 3");
         ExpectHeld(c, c.SoftKey("Link"), "soft key");
         c.Keys("1 Enter");
         ExpectHeld(c, c.WaitForText("ILLEGAL NUMBER"), "answer");
       }},
      {"Clear Loop on a cue that holds a link is refused",
       [](Console& c) {
         c.Keys("Show 1");
         ExpectHeld(c, c.SoftKey("Loop") && c.SoftKey("Clear Loop"), "soft keys");
         ExpectHeld(c, c.WaitForText("LOOP IS NOT STORED ON THIS CUE"), "answer");
       }},
      {"Clear Link on the cue screen clears the link",
       [](Console& c) {
         c.Keys("Show 1");
         ExpectHeld(c, c.SoftKey("Link") && c.SoftKey("Clear Link"), "soft keys");
         c.Keys("Reset Show 1");
         ExpectHeld(c, c.SoftKey("Loop") && c.SoftKey("Clear Loop"), "loop's clear now acts");
         ExpectHeld(c, !c.Shows("NOT STORED"), "nothing refused");
       }},
      {"Loop on the cue screen loops back to an earlier cue",
       [](Console& c) {
         c.Keys("Show 3");
         ExpectHeld(c, c.SoftKey("Loop"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("Loop to Cue") && c.WaitForText("X10"), "loop screen");
         c.Keys("1 Enter");
         ExpectHeld(c, c.WaitForText("LOOP STORED"), "answer");
       }},
      {"Clear Link on a cue that holds a loop is refused",
       [](Console& c) {
         c.Keys("Show 3");
         ExpectHeld(c, c.SoftKey("Link") && c.SoftKey("Clear Link"), "soft keys");
         ExpectHeld(c, c.WaitForText("LINK IS NOT STORED ON THIS CUE"), "answer");
       }},
      {"Exam views the cue",
       [](Console& c) {
         c.Keys("Show 1");
         ExpectHeld(c, c.SoftKey("Exam"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("EXAM: Qlist 1 Cue 1.0"), "view screen");
       }},
      {"BACK on the Qlist screen goes back",
       [](Console& c) {
         c.Keys("Shift Show 1");
         ExpectHeld(c, c.SoftKey("Back <<"), "soft key");
         ExpectHeld(c, c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; }), "home");
       }},
      {"BACK on the cue screen goes to the Qlist screen",
       [](Console& c) {
         c.Keys("Show 1");
         ExpectHeld(c, c.SoftKey("Back <<"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("> Qlist 1") && c.WaitForText("Renumber"), "Qlist screen");
       }},
      {"BACK on the cue screen in the editor goes to the Qlist in the editor",
       [](Console& c) {
         c.Keys("Edit Show 1");
         ExpectHeld(c, c.SoftKey("Back <<"), "soft key");
         ExpectHeld(c, c.WaitForCommandLine("Edit: Qlist 1") && c.WaitForText("Press 'Cue'"), "Qlist in the editor");
       }},
      // Not yet rows: "Insert", "Renumber" (its own table), "pb 1-10" and
      // "pb 11-20" with their playback-assignment screens, the link-snap,
      // trigger and unload keys, the loop wheel, and the snap screen's keys.
  };
  flow::RunCheckedRows(console, rows);
}

}  // namespace
