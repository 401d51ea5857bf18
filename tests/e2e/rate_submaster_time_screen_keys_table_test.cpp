// The keys and wheels of the rate and submaster screens and of the time
// screens of scenes, chases, snaps and steps, one row a key, each pressed on
// the moving-light rig and read where a user sees it: the rate and
// submaster cells, the levels, the time on the command line, the screen that
// follows.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Chase 1 (channel 1, then channel 2) plays on playback 1 and scene 1
// (channel 3) on playback 2, both faders at full; scene 2 holds channel 4;
// snap 1 records the playbacks.
void BuildShow(Console& c) {
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::StoreChannelScene(c, 1, 3);
  flow::StoreChannelScene(c, 2, 4);
  // A fatal failure in any store stops setup here, so the playbacks and the snap are never started
  // on a show that was only partly built.
  if (::testing::Test::HasFatalFailure()) return;
  flow::PlayOnPlayback(c, "Chase 1", 1);
  flow::PlayOnPlayback(c, "Scene 1", 2);
  flow::KeysAnswer(c, "Store Snap 1 Enter", "SNAP UPDATED(#1)");
  // Channel 3 at full confirms that scene 1 is live on playback 2 before any row runs; ASSERT ends
  // the setup if it is not.
  ASSERT_TRUE(c.WaitForLevel(3, 255)) << c.Describe();
}

// Home is recognised by zone 3 reading "Update Snap". Rows that leave a screen, such as RATE
// pressed on the rate screen, use this as their check.
bool AtHome(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; });
}

// The second line of the cell whose first line is `head` ("1. C1": the rate
// or submaster of playback 1, which plays chase 1); empty without one.
std::string CellValue(Console& c, const std::string& head) {
  // Settle runs before each read. Through CellShows, WaitFor repeats the whole lookup until the
  // value matches.
  c.Settle();
  // The rfind at 0 is a prefix test, so cell "1. C1\n121%R" with head "1. C1" yields "121%R". The
  // newline keeps the head from matching a longer one such as "1. C10".
  for (const flow::LcdCell& cell : c.Screen().Cells())
    if (cell.text.rfind(head + "\n", 0) == 0) return cell.text.substr(head.size() + 1);
  // A missing cell reads as empty, so callers compare only against values that are not empty.
  return {};
}
bool CellShows(Console& c, const std::string& head, const std::string& value) {
  return c.WaitFor([&] { return CellValue(c, head) == value; });
}
// Rate cells end in "%R", so ChaseRate(c, "100") waits for "100%R" in playback 1's cell.
bool ChaseRate(Console& c, const std::string& rate) { return CellShows(c, "1. C1", rate + "%R"); }

// Playback 2's submaster at 50 %.
void SubmasterAtHalf(Console& c) {
  // "5 0" is typed as two digits. The wait for channel 3 to drop from 255 to 128 is not checked
  // here; each row's own check catches a miss.
  c.Keys("Subm PB2 At 5 0");
  c.WaitForLevel(3, 128);
}

// The keys open chase 1's steps, then Drive opens step 1's times, so the step rows act on step 1.
void StepOneTimes(Console& c) {
  c.Keys("Chase 1 Shift Chase");
  flow::Drive(c, "{1.Step} Time");
}

// Each row gives a description, a setup on the console, the keys Drive presses, and a check that
// must come true.
TEST(RateSubmasterTimeScreenKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // Rate screen (1).
      {"the Rate wheel stays at 100 % for 15 detents: its dead band",
       [](Console& c) { c.Keys("Rate PB1"); }, "W1+15", [](Console& c) { return ChaseRate(c, "100"); }},
      {"the Rate wheel turned past the dead band changes the selected playback's rate",
       [](Console& c) { c.Keys("Rate PB1"); }, "W1+20",
       [](Console& c) { return c.WaitFor([&] { return CellValue(c, "1. C1") == "121%R"; }) && CellShows(c, "2. S1", "100%R"); }},
      {"Reset Rate puts the selected playback back to 100 %",
       [](Console& c) {
         // The wheel is turned past the dead band first so Reset Rate has a changed rate to undo;
         // without it the 100 % check would pass untouched.
         c.Keys("Rate PB1");
         flow::Drive(c, "W1+20");
       },
       "[Reset Rate]", [](Console& c) { return ChaseRate(c, "100"); }},
      {"Teach and six taps of a chase's select key half a second apart set its rate from the taps",
       [](Console& c) { c.Keys("Rate"); }, "[Teach]",
       [](Console& c) {
         // Run(500) advances the console half a second between taps, so the six taps are 0.5 s
         // apart.
         for (int tap = 0; tap < 6; ++tap) {
           c.Keys("PB1");
           c.Run(500);
         }
         // Its steps take 2 s each: taps 0.5 s apart make it four times as fast.
         return ChaseRate(c, "400");
       }},
      {"a select key toggles the playback's rate selection: pressed twice, the wheel leaves it",
       [](Console& c) {
         // Reset Rate makes the rate start at 100. The setup selects PB1 and the row's PB1
         // deselects it, so W1+20 must leave the chase at 100 %.
         c.Keys("Rate PB1");
         flow::Drive(c, "[Reset Rate]");
       }, "PB1 W1+20", [](Console& c) { return ChaseRate(c, "100"); }},
      {"RATE on the rate screen goes back home", [](Console& c) { c.Keys("Rate"); }, "Rate", AtHome},
      {"another key leaves the rate screen and acts where it went back to", [](Console& c) { c.Keys("Rate"); },
       "Scene", [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(11) == "View Solo"; }); }},

      // Submaster screen (2).
      {"a select key picks the playback whose submaster the next keys set", [](Console& c) { c.Keys("Subm"); },
       "PB2 At 5 0", [](Console& c) { return c.WaitForLevel(3, 128) && CellShows(c, "2. S1", "50%") && CellShows(c, "1. C1", "100%"); }},
      {"Reset SubMaster puts the selected playback back to full",
       SubmasterAtHalf,
       "[Reset SubMaster]", [](Console& c) { return c.WaitForLevel(3, 255); }},
      {"the SubM wheel lowers the selected playback's submaster", [](Console& c) { c.Keys("Subm PB2"); }, "W1-30",
       [](Console& c) { return c.WaitFor([&] { return c.Level(3) < 255 && c.Level(3) > 0; }); }},
      {"FULL after AT sets the selected submaster to full",
       SubmasterAtHalf,
       "At Full", [](Console& c) { return c.WaitForLevel(3, 255); }},
      {"two digits after AT set the submaster in percent: 75 gives level 192", [](Console& c) { c.Keys("Subm PB2"); },
       "At 7 5", [](Console& c) { return c.WaitForLevel(3, 192); }},

      // Time screens (16 scene, 17 chase, 18 snap, 19 step).
      {"the Sec wheel moves the scene's fade a second a detent after its first detent",
       [](Console& c) { c.Keys("Scene 2 Time"); }, "W2+2", flow::CommandShows("Scene 2 Fade-In 0:03.0")},
      {"the chase's Time wheel moves its time from none a second a detent after the first",
       [](Console& c) { c.Keys("Chase 1 Time"); }, "W1+2", flow::CommandShows("Chase 1 Fade-In 0:01.0")},
      {"the snap's time wheel moves its fade", [](Console& c) { c.Keys("Edit Snap 1 Enter Time"); }, "W2+2",
       flow::CommandShows("Snap 1 Fade-In 0:02.0")},
      {"a bank key makes the bank's time the one edited", [](Console& c) { c.Keys("Scene 2 Time"); }, "Focus",
       flow::CommandShows("Scene 2 Focus Fade-In ---")},
      {"Delay makes the delay the time edited", [](Console& c) { c.Keys("Scene 2 Time"); }, "[Delay]",
       flow::CommandShows("Scene 2 Delay-In ---")},
      {"TIME eight times walks fade and delay of Overall, Focus, Color and Beam back to the overall fade",
       [](Console& c) { c.Keys("Scene 2 Time"); }, "Time Time Time Time Time Time Time",
       [](Console& c) {
         // Seven presses from the overall fade reach the beam delay. It is checked before the
         // eighth press, so both ends of the walk are tested.
         const bool beamDelay = c.WaitForCommandLine("Scene 2 Beam Delay-In");
         c.Keys("Time");
         return beamDelay && c.WaitForCommandLine("Scene 2 Fade-In 0:02.0");
       }},
      {"Clear puts the overall fade back to the default time",
       [](Console& c) {
         // Three detents move the fade off its default first, so Clear has a change to undo.
         c.Keys("Scene 2 Time");
         flow::Drive(c, "W2+3");
       },
       "[Clear]", flow::CommandShows("Scene 2 Fade-In 0:02.0")},
      {"O.K. writes the scene's times: they show when it is opened again",
       [](Console& c) {
         // W2+3 sets the fade to 0:04.0, which the reopened screen must show after O.K.
         c.Keys("Scene 2 Time");
         flow::Drive(c, "W2+3");
       },
       "[O.K.]",
       [](Console& c) {
         const bool stored = c.WaitForText("SCENE STORED");
         // Reset and reopening read the time back from the stored scene rather than from the open
         // editor.
         c.Keys("Reset Scene 2 Time");
         return stored && c.WaitForCommandLine("Scene 2 Fade-In 0:04.0");
       }},
      {"O.K. writes the step's times", StepOneTimes, "W2+3 [O.K.]", flow::Says("STEP STORED")},
      {"NEXT writes the step's times and goes on to the next step's times", StepOneTimes, "W2+3 Next",
       flow::CommandShows("Chase 1 Step 2 Fade-In")},
      {"O.K. writes the snap's times", [](Console& c) { c.Keys("Edit Snap 1 Enter Time"); }, "W2+2 [O.K.]",
       flow::Says("SNAP STORED")},
      {"BACK on the scene's times returns to the scene screen", [](Console& c) { c.Keys("Scene 2 Time"); },
       "[Back <<]",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(11) == "View Solo"; }); }},
      {"ENTER writes the chase's time and goes home",
       [](Console& c) {
         // Two detents set the chase's time to 0:01.0 before ENTER.
         c.Keys("Chase 1 Time");
         flow::Drive(c, "W1+2");
       },
       "Enter",
       [](Console& c) {
         // Both the stored message and the return home are required before the time is reopened.
         const bool stored = c.WaitForText("CHASE STORED") && AtHome(c);
         c.Keys("Reset Chase 1 Time");
         // The reopened chase already holds 0:01.0, so two more detents reach 0:02.0. Had ENTER
         // not written it, W1+2 would give 0:01.0 again, as in the chase row above.
         flow::Drive(c, "W1+2");
         return stored && c.WaitForCommandLine("Chase 1 Fade-In 0:02.0");
       }},
      {"BACK on the chase's times returns to the chase screen", [](Console& c) { c.Keys("Chase 1 Time"); },
       "[Back <<]", [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(2) == "# of Loops"; }); }},
      {"BACK on the snap's times returns to the snap screen", [](Console& c) { c.Keys("Edit Snap 1 Enter Time"); },
       "[Back <<]", [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(4) == "PBs On"; }); }},
      {"BACK on the step's times only lets go of the wheel: the times stay open", StepOneTimes, "[Back <<]",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "Overall"; }); }},
  };
  // The rows go to RunKeyTableOnNewConsole with BuildShow as the show they start from.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
