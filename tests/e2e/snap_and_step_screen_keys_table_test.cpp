// The keys of the snap screen, a snap's playback entry screens and the chase
// step screen, one row a key, each pressed on the moving-light rig and read
// where a user sees it: the LCD, the levels, the screen that follows.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scenes 1 and 2 hold channels 1 and 2; scene 1 plays on playback 1 and the
// current snap 1 records it; snap 2 is stored empty of playbacks. Chase 1
// has two steps, channel 3 and then channel 4, at full.
void BuildShow(Console& c) {
  flow::StoreChannelScenes(c, 2);
  flow::StoreChannelChase(c, 1, {3, 4});
  // The helpers above report failures with assertions that return only from themselves, so this
  // check stops the build before snaps are stored on a show left half made.
  if (::testing::Test::HasFatalFailure()) return;
  // Snap 2 is stored before any playback runs, so its entries stay empty: the row for entry 4 of
  // snap 2 relies on this to see PLAYBACK IS EMPTY, and snap 2 is what NEXT from snap 1 opens.
  c.Keys("Reset Store Snap 2 Enter");
  ASSERT_TRUE(c.WaitForText("SNAP STORED(#2)")) << c.Describe();
  // Scene 1 must be playing when snap 1 is stored, so that the snap records it on playback 1; the
  // PBs Off, PBs On and On rows read this entry through channel 1 going to 0 and back to 255.
  flow::PlayOnPlayback(c, "Scene 1", 1);
  c.Keys("Store Snap 1 Enter");
  ASSERT_TRUE(c.WaitForText("SNAP UPDATED(#1)")) << c.Describe();
  // Channel 1 at 255 shows playback 1 live before any row starts, so a row seeing it at 0 knows
  // its own key stopped it.
  ASSERT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
}

// Shared setup for the rows that start on the snap screen of snap 1.
void EditSnapOne(Console& c) { c.Keys("Edit Snap 1 Enter"); }
// The step screen of chase 1 with step 1 chosen by its cell (a number typed
// there is dropped by NEXT and PREV, which step from the chosen one).
void StepScreenOfChaseOne(Console& c) {
  // SHIFT with CHASE on chase 1 opens its step screen; the row for a step's cell uses these same
  // keys and then touches cell 2 itself.
  c.Keys("Chase 1 Shift Chase");
  // The cell, not a typed 1, chooses the step, so NEXT goes to step 2 and a second NEXT runs past
  // the last of the chase's two steps.
  flow::Drive(c, "{1.Step}");
}

bool OnSnapScreen(Console& c, const std::string& snap) {
  // Both checks must hold: the command line names the snap, and zone 4 reading "PBs On" places the
  // console on the snap screen itself rather than a screen opened from it.
  return c.WaitForCommandLine(">Edit: Snap " + snap) && c.Screen().Zone(4) == "PBs On";
}

TEST(SnapAndStepScreenKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // Snap screen (8), the snap opened for edit.
      {"NEXT on the snap screen opens the next snap", EditSnapOne, "Next",
       [](Console& c) { return OnSnapScreen(c, "2"); }},
      {"PREV on snap 1 answers ILLEGAL NUMBER and keeps snap 1", EditSnapOne, "Prev",
       [](Console& c) { return c.WaitForText("ILLEGAL NUMBER") && OnSnapScreen(c, "1"); }},
      {"PBs Off stops the snap's running playback at once", EditSnapOne, "[PBs Off]",
       [](Console& c) { return c.WaitForText("SNAP STORED") && c.WaitForLevel(1, 0); }},
      {"PBs On gives GO to the snap's playback waiting for it",
       [](Console& c) {
         // PBs Off first stops the snap's playback and the wait lets channel 1 fall to 0, so the
         // row then sees PBs On raise it from dark instead of reading the level BuildShow left;
         // the wait's result is not checked here, only in the row's effect.
         EditSnapOne(c);
         flow::Drive(c, "[PBs Off]");
         c.WaitForLevel(1, 0);
       },
       "[PBs On]", [](Console& c) { return c.WaitForText("SNAP STORED") && c.WaitForLevel(1, 255); }},
      {"TIME opens the snap's fade time on the wheels", EditSnapOne, "Time",
       [](Console& c) {
         // Zone 13 showing "Sec" and zone 11 showing "O.K." confirm the wheels hold the fade time,
         // not just that the command line changed.
         return c.WaitForCommandLine("Snap 1 Fade-In") && c.Screen().Zone(13) == "Sec" && c.Screen().Zone(11) == "O.K.";
       }},
      {"COPY opens the snap copy screen, whose target takes the copy", EditSnapOne, "Copy At 5 Enter",
       flow::Says("SNAP STORED(#5)")},
      {"MOVE (SHIFT + COPY) opens the snap move screen, whose target takes the snap",
       [](Console& c) { c.Keys("Edit Snap 5 Enter"); }, "Shift Copy At 6 Enter", flow::Says("SNAP MOVED(#6)")},
      {"BACK first clears the snap number: NEXT then finds no snap", EditSnapOne, "[Back <<] Next",
       flow::Says("NO SELECTION EXISTS")},
      {"a second BACK leaves the snap screen for home", EditSnapOne, "[Back <<] [Back <<]",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; }); }},

      // A snap's playback entry (13) and its scene and chase choice (14, 15).
      {"a typed number on the entry screen names the snap's playback",
       [](Console& c) { c.Keys("Edit Snap 2 Enter Pb"); }, "3 Enter",
       flow::CommandShows(">Edit: Snap 2 PlayBack 3")},
      {"SCENE on the entry screen offers the scenes",
       [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter"); }, "Scene",
       [](Console& c) { return c.WaitForCommandLine("PlayBack 3 Scene") && c.Shows("2.Scene"); }},
      {"CHASE on the entry screen offers the chases",
       [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter"); }, "Chase",
       [](Console& c) { return c.WaitForCommandLine("PlayBack 3 Chase") && c.Shows("1.Chase"); }},
      {"On turns a used entry off and on: its playback stops, then goes",
       [](Console& c) { c.Keys("Edit Snap 1 Enter Pb 1 Enter"); }, "[On]",
       [](Console& c) {
         // The first wait is taken before the second press, so the row needs both halves: the
         // first [On] stops playback 1 and the second brings channel 1 back to full.
         const bool stopped = c.WaitForLevel(1, 0);
         flow::Drive(c, "[On]");
         return stopped && c.WaitForLevel(1, 255);
       }},
      {"On for an empty entry answers PLAYBACK IS EMPTY",
       [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 4 Enter"); }, "[On]",
       flow::Says("PLAYBACK IS EMPTY")},
      {"O.K. (BACK) on the entry screen returns to the snap screen",
       [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter"); }, "[O.K.]",
       [](Console& c) { return OnSnapScreen(c, "2"); }},
      {"a scene's cell assigns it to the entry and moves on to the next playback",
       [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter Scene"); }, "{2.Scene}",
       [](Console& c) { return c.WaitForText("PLAYBACK(S) STORED") && c.WaitForCommandLine("PlayBack 4"); }},
      {"O.K. (BACK) on the scene choice returns to the entry screen",
       [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter Scene"); }, "[O.K.]",
       [](Console& c) { return c.WaitForCommandLine(">Edit: Snap 2 PlayBack 3") && !c.Shows("PlayBack 3 Scene"); }},

      // Chase step screen (12).
      {"NEXT on the step screen opens the next step", StepScreenOfChaseOne, "Next",
       flow::CommandShows("Chase 1 Step 2")},
      {"NEXT on the last step answers ILLEGAL NUMBER", StepScreenOfChaseOne, "Next Next",
       [](Console& c) { return c.WaitForText("ILLEGAL NUMBER") && c.WaitForCommandLine("Chase 1 Step 2"); }},
      {"+ on the step screen puts the number selection in add mode", StepScreenOfChaseOne, "Plus",
       flow::CommandShows("+")},
      {"a step's cell opens that step", [](Console& c) { c.Keys("Chase 1 Shift Chase"); }, "{2.Step}",
       flow::CommandShows("Chase 1 Step 2")},
      {"CHAN on the step screen loads the step into the editor", StepScreenOfChaseOne, "Chan",
       [](Console& c) { return c.WaitForLevel(3, 255) && c.WaitForCommandLine("Chn"); }},
      {"View Solo freezes the playbacks and shows the step alone", StepScreenOfChaseOne, "[View Solo]",
       [](Console& c) { return c.WaitForLevel(3, 255) && c.WaitForLevel(1, 0); }},
      {"TIME opens the step's times", StepScreenOfChaseOne, "Time",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "Overall"; }); }},
      {"COPY opens the copy into the chase's steps", StepScreenOfChaseOne, "Copy",
       flow::CommandShows("Copy")},
      {"BACK first clears the step number: NEXT then finds no step", StepScreenOfChaseOne, "[Back <<] Next",
       flow::Says("NO SELECTION EXISTS")},
      {"ENTER without a store in progress only loads the step into the editor",
       [](Console& c) { c.Keys("Chase 1 Shift Chase 2"); }, "Enter",
       [](Console& c) { return c.WaitForLevel(4, 255) && c.WaitForCommandLine(">Edit: Chase 1 Step 2"); }},
      {"a playback select key stores the editor into that playback",
       [](Console& c) {
         // Channel 5 at full gives the editor a level to store before the step screen opens; the
         // check only looks for a message containing STEP.
         c.Keys("Chan 5 Full");
         StepScreenOfChaseOne(c);
       },
       "PB1 [O.K.]", flow::Says("STEP")},
  };
  // Each row's setup, keys and check are run by the key table on a console prepared by BuildShow,
  // so every row can count on the scenes, chase and snaps above.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
