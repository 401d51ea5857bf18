// The cue keys of the cue screens: choosing and stepping cues, viewing,
// storing, copying and renumbering them, and their times, one row each,
// pressed on the moving-light rig and checked where a user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using flow::Says;

bool AtHome(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap" && c.Screen().Zone(4) == "All Off"; });
}

// The cue time screen of cue `cue` of Qlist 1 shows its in time as `shown`.
bool InTimeShows(Console& c, const std::string& cue, const std::string& shown) {
  c.Keys("Reset Shift CE Show " + cue + " Time");
  return c.WaitForCommandLine("Cue " + cue + ".0 Fade-In " + shown);
}

TEST(CueKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"a number chooses the cue", nullptr, "Show 2", flow::CommandShows<Console>("Qlist 1 Cue 2.0")},
      // PREV and NEXT step through the cues only on the editor's cue screen,
      // and only from a cue chosen there: a typed number is not chosen for
      // them, and a touch of a cue's cell in the editor reaches the
      // playbacks' keys instead (the U-keys' rows hold that road).
      {"View puts the cue into the editor and goes home", nullptr, "Show 2 [View Solo]",
       [](Console& c) { return c.WaitForLevel(2, 255) && AtHome(c); }},
      {"TIME opens the cue's times", nullptr, "Show 2 Time",
       [](Console& c) { return c.WaitForCommandLine("Cue 2.0 Fade-In") && c.WaitForText("Delay"); }},
      // TIME without a cue chosen: the cue screen hands a key to the Qlist
      // screen (and that one to the home screen) while no cue is chosen, so
      // the refusal of the time key is never reached.
      {"a typed time is stored in the cue", nullptr, "Show 2 Time 3 Enter",
       [](Console& c) { return c.WaitForText("CUE STORED") && InTimeShows(c, "2", "0:03.0"); }},
      {"a typed time of 0 is stored as a tenth", nullptr, "Show 2 Time 0 Enter",
       [](Console& c) { return c.WaitForText("CUE STORED") && InTimeShows(c, "2", "0:00.1"); }},
      {"STORE on the cue screen stores the cue", nullptr, "Chan 4 Full Show 4 Store",
       [](Console& c) {
         const bool stored = c.WaitForText("CUE STORED(#4.0)");
         c.Keys("Reset Shift CE Show");
         return stored && c.WaitForText("4.Cue");
       }},
      {"COPY copies the cue into another Qlist", nullptr, "Show 1 Copy 2 Enter 5 Enter",
       [](Console& c) {
         const bool stored = c.WaitForText("CUE STORED");
         c.Keys("Reset Shift CE Shift Show 2 Show");
         return stored && c.WaitForCommandLine("Qlist 2 Cue") && c.WaitForText("5.Cue");
       }},
      {"Renumber renumbers the Qlist's cues", nullptr, "Shift Show 2 [Renumber] 1 0 Enter",
       [](Console& c) {
         const bool asked = c.WaitForText("ARE YOU SURE YOU WOULD LIKE TO RENUMBER?");
         c.Keys("Enter");
         const bool renumbered = c.WaitForText("QLIST RENUMBERD");
         c.Keys("Reset Shift CE Shift Show 2 Show");
         return asked && renumbered && c.WaitFor([&] {
           const std::vector<flow::LcdCell> cells = c.Screen().Cells();
           return cells.size() > 11 && cells[0].text == "1." && cells[9].text == "10.Cue";
         });
       }},
      // Not yet rows: the cue's scene and chase screens (59, 60), moving
      // cues and Qlists, renumbering selected cues, the time keys and wheels
      // of the time screen beyond the in time, and SMPTE times.
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, flow::RigWithTwoQlistsOfThreeCues);
}

}  // namespace
