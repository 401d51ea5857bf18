// The cue keys of the cue screens: choosing and stepping cues, viewing,
// storing, copying and renumbering them, and their times, one row each,
// pressed on the moving-light rig and checked where a user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_rows.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::PanelConsole;
using flow::AtHome;
using flow::ExpectHeld;
using flow::CheckedRow;

// The cue time screen of cue `cue` of Qlist 1 shows its in time as `shown`.
void InTimeShows(Console& c, const std::string& cue, const std::string& shown) {
  c.Keys("Reset Shift CE Show " + cue + " Time");
  ExpectHeld(c, c.WaitForCommandLine("Cue " + cue + ".0 Fade-In " + shown), "in time of cue " + cue);
}

TEST(CueKeysTable, EveryKeyDoesWhatItsRowSays) {
  flow::RigConsole console;
  flow::RigWithTwoQlistsOfThreeCues(console);
  if (HasFatalFailure()) return;

  const CheckedRow rows[] = {
      {"a number chooses the cue",
       [](Console& c) {
         c.Keys("Show 2");
         ExpectHeld(c, c.WaitForCommandLine("Qlist 1 Cue 2.0"), "cue 2 chosen");
       }},
      // PREV and NEXT step through the cues only on the editor's cue screen,
      // and only from a cue chosen there: a typed number is not chosen for
      // them, and a touch of a cue's cell in the editor reaches the
      // playbacks' keys instead (the U-keys' rows hold that road).
      {"View puts the cue into the editor and goes home",
       [](Console& c) {
         c.Keys("Show 2");
         ExpectHeld(c, c.SoftKey("View Solo"), "soft key");
         ExpectHeld(c, c.WaitForLevel(2, 255), "cue 2's look on stage");
         ExpectHeld(c, AtHome(c), "home screen");
       }},
      {"TIME opens the cue's times",
       [](Console& c) {
         c.Keys("Show 2 Time");
         ExpectHeld(c, c.WaitForCommandLine("Cue 2.0 Fade-In") && c.WaitForText("Delay"), "time screen");
       }},
      // TIME without a cue chosen: the cue screen hands a key to the Qlist
      // screen (and that one to the home screen) while no cue is chosen, so
      // the refusal of the time key is never reached.
      {"a typed time is stored in the cue",
       [](Console& c) {
         c.Keys("Show 2 Time 3 Enter");
         ExpectHeld(c, c.WaitForText("CUE STORED"), "answer");
         InTimeShows(c, "2", "0:03.0");
       }},
      {"a typed time of 0 is stored as a tenth",
       [](Console& c) {
         c.Keys("Show 2 Time 0 Enter");
         ExpectHeld(c, c.WaitForText("CUE STORED"), "answer");
         InTimeShows(c, "2", "0:00.1");
       }},
      {"STORE on the cue screen stores the cue",
       [](Console& c) {
         c.Keys("Chan 4 Full Show 4 Store");
         ExpectHeld(c, c.WaitForText("CUE STORED(#4.0)"), "answer");
         c.Keys("Reset Shift CE Show");
         ExpectHeld(c, c.WaitForText("4.Cue"), "cue 4 listed");
       }},
      {"COPY copies the cue into another Qlist",
       [](Console& c) {
         c.Keys("Show 1 Copy 2 Enter 5 Enter");
         ExpectHeld(c, c.WaitForText("CUE STORED"), "answer");
         c.Keys("Reset Shift CE Shift Show 2 Show");
         ExpectHeld(c, c.WaitForCommandLine("Qlist 2 Cue") && c.WaitForText("5.Cue"), "cue 5 of Qlist 2");
       }},
      {"Renumber renumbers the Qlist's cues",
       [](Console& c) {
         c.Keys("Shift Show 2");
         ExpectHeld(c, c.SoftKey("Renumber"), "soft key");
         c.Keys("1 0 Enter");
         ExpectHeld(c, c.WaitForText("ARE YOU SURE YOU WOULD LIKE TO RENUMBER?"), "question");
         c.Keys("Enter");
         ExpectHeld(c, c.WaitForText("QLIST RENUMBERD"), "answer");
         c.Keys("Reset Shift CE Shift Show 2 Show");
         ExpectHeld(c, c.WaitFor([&] {
           const std::vector<flow::LcdCell> cells = c.Screen().Cells();
           return cells.size() > 11 && cells[0].text == "1." && cells[9].text == "10.Cue";
         }), "cues from 10 on");
       }},
      // Not yet rows: the cue's scene and chase screens (59, 60), moving
      // cues and Qlists, renumbering selected cues, the time keys and wheels
      // of the time screen beyond the in time, and SMPTE times.
  };
  flow::RunCheckedRows(console, rows);
}

}  // namespace
