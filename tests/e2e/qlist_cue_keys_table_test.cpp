// The keys of the Qlist and cue screens that load Qlists, send playbacks to
// cues and store links and loops, one row each, pressed on the moving-light
// rig and checked where a user sees them: the levels, the LCD's answer and
// command line, the screen that follows and what GO does next.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/link/panel_link.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using flow::Says;
namespace key = kelvo::link::panel_key;
using namespace std::chrono_literals;

// Channels 1, 2 and 3 (cues 1, 2 and 3 of Qlist 1) read these levels.
bool Cues(Console& c, int one, int two, int three) {
  return c.WaitFor([&] { return c.Level(1) == one && c.Level(2) == two && c.Level(3) == three; });
}

// A level that must not change: the console is given `time` to change it.
bool StaysAt(Console& c, int address, int level, std::chrono::milliseconds time) {
  return !c.WaitFor([&] { return c.Level(address) != level; }, time);
}

bool AtHome(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; });
}

// The crossfader plays cue 1 of Qlist 1, the console at home.
void CrossfaderOnCueOne(Console& c) {
  c.Keys("Show 1 Go");
  EXPECT_TRUE(Cues(c, 255, 0, 0)) << "crossfader on cue 1\n" << c.Describe();
  c.Reset();
}

TEST(QlistCueKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"a number chooses the Qlist", nullptr, "Shift Show 2",
       [](Console& c) { return c.WaitForCommandLine("Qlist 2") && c.WaitForText("Renumber"); }},
      {"a Qlist number above 72 is refused", nullptr, "Shift Show 7 3 Enter", Says<Console>("ILLEGAL NUMBER")},
      // PREV and NEXT (code 25) step through the Qlists on no screen: the
      // Qlist screen hands them to the number selection's + and - and the
      // Qlist screen in the editor to the home screen's keys.
      {"SELECT loads the Qlist on its playback", nullptr, "Shift Show 2 PB2",
       [](Console& c) { return flow::GoHome(c) && c.WaitForText("2. QL2"); }},
      {"ENTER loads the Qlist on the crossfader", nullptr, "Shift Show 2 Enter Reset Show",
       [](Console& c) {
         const bool two = c.WaitForCommandLine("Qlist 2 Cue");
         c.Keys("Reset Shift Show 1 Enter Reset Show");
         return two && c.WaitForCommandLine("Qlist 1 Cue");
       }},
      {"SELECT on the cue screen arms the cue for GO", CrossfaderOnCueOne, "Show 3 Ab",
       [](Console& c) {
         const bool stays = StaysAt(c, 3, 0, 2500ms) && c.Level(1) == 255;
         c.Keys("Go");
         return stays && Cues(c, 0, 0, 255);
       }},
      {"a flash key on the cue screen goes to the cue at once",
       [](Console& c) {
         c.Keys("Shift Show 1 PB3");
         c.Fader(2, 255);
         EXPECT_TRUE(c.WaitForText("3. QL1")) << "Qlist 1 on playback 3\n" << c.Describe();
         CrossfaderOnCueOne(c);
         c.Keys("Show 2");
       },
       "",
       [](Console& c) {
         c.Click(static_cast<std::uint16_t>(key::PlaybackKey2First + 2));
         const bool on = c.WaitForLevel(2, 255);
         c.Fader(2, 0);
         return on;
       }},
      {"CUE on the Qlist screen opens its cues", nullptr, "Shift Show 2 Show",
       [](Console& c) { return c.WaitForCommandLine("Qlist 2 Cue") && c.WaitForText("Loop"); }},
      {"Link on the Qlist screen asks for the Qlist to link to", nullptr, "Shift Show 1 [Link]",
       [](Console& c) {
         const bool prompt = c.WaitForCommandLine("Link to: Qlist");
         c.Keys("2 Enter");
         return prompt && c.WaitForText("LINK STORED");
       }},
      {"Clear Link on the Qlist screen clears its links", nullptr, "Shift Show 1 [Clear Link]",
       Says<Console>("LINK CLEARED")},
      {"Link on the cue screen links the cue to a later one", nullptr, "Show 1 [Link]",
       [](Console& c) {
         const bool prompt = c.WaitForCommandLine("Link to: Cue");
         c.Keys("3 Enter");
         return prompt && c.WaitForText("LINK STORED");
       }},
      {"a link to an earlier cue is refused", nullptr, "Show 3 [Link] 1 Enter", Says<Console>("ILLEGAL NUMBER")},
      {"Clear Loop on a cue that holds a link is refused", nullptr, "Show 1 [Loop] [Clear Loop]",
       Says<Console>("LOOP IS NOT STORED ON THIS CUE")},
      {"Clear Link on the cue screen clears the link", nullptr, "Show 1 [Link] [Clear Link] Reset Show 1 [Loop] [Clear Loop]",
       [](Console& c) { return c.Settle() && !c.Shows("NOT STORED"); }},
      {"Loop on the cue screen loops back to an earlier cue", nullptr, "Show 3 [Loop]",
       [](Console& c) {
         const bool screen = c.WaitForCommandLine("Loop to Cue") && c.WaitForText("X10");
         c.Keys("1 Enter");
         return screen && c.WaitForText("LOOP STORED");
       }},
      {"Clear Link on a cue that holds a loop is refused", nullptr, "Show 3 [Link] [Clear Link]",
       Says<Console>("LINK IS NOT STORED ON THIS CUE")},
      {"Exam views the cue", nullptr, "Show 1 [Exam]", flow::CommandShows<Console>("EXAM: Qlist 1 Cue 1.0")},
      {"BACK on the Qlist screen goes back", nullptr, "Shift Show 1 [Back <<]", AtHome},
      {"BACK on the cue screen goes to the Qlist screen", nullptr, "Show 1 [Back <<]",
       [](Console& c) { return c.WaitForCommandLine("> Qlist 1") && c.WaitForText("Renumber"); }},
      {"BACK on the cue screen in the editor goes to the Qlist in the editor", nullptr, "Edit Show 1 [Back <<]",
       [](Console& c) { return c.WaitForCommandLine("Edit: Qlist 1") && c.WaitForText("Press 'Cue'"); }},
      // Not yet rows: "Insert", "Renumber" (its own table), "pb 1-10" and
      // "pb 11-20" with their playback-assignment screens, the link-snap,
      // trigger and unload keys, the loop wheel, and the snap screen's keys.
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, flow::RigWithTwoQlistsOfThreeCues);
}

}  // namespace
