// The keys of the copy and move screens, one row a screen's key, each
// pressed on the moving-light rig and read where a user sees it: the
// answer, the screen that follows, the object lists.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scenes 1 to 6 hold channels 1 to 6; chases 1 and 2 hold two steps and
// one; snap 1 (the current snap) records scene 1 on playback 1 and snap 2 is
// stored; focus library 1, effect 1 and group 1 (spots 2 and 3) are stored.
void BuildShow(Console& c) {
  // Rows act on scenes 1, 3, 4, 5 and 6 of these, so a smaller count breaks them.
  flow::StoreChannelScenes(c, 6);
  // Chase 1 gets two steps because the step rows take steps from it and place them as steps 9, 11
  // and 12; chase 2 is the one moved to 12.
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::StoreChannelChase(c, 2, {3});
  // Stops before the snaps if a builder raised a fatal failure, so the KeysAnswer waits below do
  // not add failures on a show that was never built.
  if (::testing::Test::HasFatalFailure()) return;
  // Snap 2 is stored before scene 1 goes on playback 1, so it is a stored snap other than the
  // current one; the row moving it to 12 relies on that.
  flow::KeysAnswer(c, "Reset Store Snap 2 Enter", "SNAP STORED(#2)");
  flow::PlayOnPlayback(c, "Scene 1", 1);
  // The answer must be UPDATED: snap 1 already exists as the current snap, and the row moving it
  // to 13 expects 1.Snap to stay listed.
  flow::KeysAnswer(c, "Store Snap 1 Enter", "SNAP UPDATED(#1)");
  // Library 1, effect 1 and group 1 made here are what the Edit Lib, Effect and Group rows move to
  // 12 and copy to 21.
  flow::StoreGroupLibraryAndEffect(c);
}

// The screen a kind's BACK or operation ends on, by a soft key only it shows.
bool OnSceneScreen(Console& c) { return c.WaitFor([&] { return c.Screen().Zone(11) == "View Solo" && c.Screen().Zone(6) == "Exam"; }); }
// Zone 2 reading "# of Loops" marks the chase screen; a false result fails the row that ends on
// it.
bool OnChaseScreen(Console& c) { return c.WaitFor([&] { return c.Screen().Zone(2) == "# of Loops"; }); }
// Zone 3 reading "Store Stage" marks the step screen, where the step copy rows and BACK on the
// step copy screen must end.
bool OnStepScreen(Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "Store Stage"; }); }

// The screen check is a plain function pointer, so only capture-less checks such as OnSceneScreen
// fit.
std::function<bool(Console&)> SaysOn(std::string answer, bool (*screen)(Console&)) {
  // Because of &&, the screen is checked only once the answer has shown.
  return [answer, screen](Console& c) { return c.WaitForText(answer) && screen(c); };
}

// The answer, then the kind's list (its object key after RESET) shows
// `kept` and not `gone` (empty for none).
std::function<bool(Console&)> SaysThenList(std::string answer, std::string key, std::string kept, std::string gone) {
  // Everything is captured by value because the returned check runs after this function's
  // arguments are gone.
  return [=](Console& c) {
    // The answer is read before RESET and the kind key replace what the screen shows.
    const bool said = c.WaitForText(answer);
    // Keys are pressed even when the answer never came; the row then fails through said.
    c.Keys("Reset " + key);
    // For the current-snap row gone is empty, so only "1.Snap" must show; for the past-240 row
    // "4.Scene" must show and "3.Scene" must not.
    return said && c.WaitForText(kept) && (gone.empty() || !c.Shows(gone));
  };
}

// Each row's third field is the key string and its fourth the check; the last row has neither and
// carries a fifth text instead.
TEST(CopyAndMoveScreenKeysTable, EveryKeyActsAsItsRowSays) {
  // A null second field means the row has no setup of its own; the numbers in the group notes are
  // the screens the rows cover.
  Row rows[] = {
      // Move screens (20 to 27).
      {"scenes move to the target and the scene screen follows", nullptr, "Scene 5 Shift Copy At 1 5 Enter",
       SaysOn("SCENE MOVED(#15)", OnSceneScreen)},
      {"scenes that run past 240 go back to their own numbers with a warning", nullptr,
       "Scene 3 Thru 4 Shift Copy At 2 4 0 Enter",
       SaysThenList("WARNING: End of range", "Scene", "4.Scene", "3.Scene")},
      {"chases move and the chase screen follows", nullptr, "Chase 2 Shift Copy At 1 2 Enter",
       SaysOn("CHASE MOVED(#12)", OnChaseScreen)},
      {"snaps move to the target", nullptr, "Snap 2 Shift Copy At 1 2 Enter", flow::Says("SNAP MOVED(#12)")},
      {"moving the current snap copies it: it keeps its number", nullptr, "Snap 1 Shift Copy At 1 3 Enter",
       SaysThenList("SNAP MOVED(#13)", "Snap", "1.Snap", "")},
      {"libraries move and home follows", nullptr, "Edit Lib 1 Shift Copy At 1 2 Enter",
       [](Console& c) { return c.WaitForText("LIB MOVED(#12)") && c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; }); }},
      {"effects move", nullptr, "Effect 1 Shift Copy At 1 2 Enter", flow::Says("EFFECT MOVED(#12)")},
      {"groups move", nullptr, "Group 1 Shift Copy At 1 2 Enter", flow::Says("GROUP MOVED(#12)")},
      {"steps move to the target step of the chase typed", nullptr, "Chase 1 Shift Chase 2 Shift Copy At 1 Enter 9 Enter",
       flow::Says("STEP MOVED(#9)")},
      {"STEP with a chase typed after AT on the scene move screen moves the scene into the step typed", nullptr,
       "Scene 6 Shift Copy At 1 Shift Chase 7 Enter",
       SaysThenList("SCENE MOVED", "Scene", "1.Scene", "6.Scene")},

      // Copy screens (31 to 38).
      {"scenes copy and the scene screen follows", nullptr, "Scene 1 Copy At 2 1 Enter",
       SaysOn("SCENE STORED(#21)", OnSceneScreen)},
      {"a copy whose target lies inside its sources is refused and goes home", nullptr, "Scene 1 Thru 2 Copy At 2 Enter",
       [](Console& c) { return c.WaitForText("ILLEGAL NUMBER") && c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; }); }},
      {"chases copy and the chase screen follows", nullptr, "Chase 1 Copy At 2 1 Enter", SaysOn("CHASE STORED(#21)", OnChaseScreen)},
      {"snaps copy", nullptr, "Snap 1 Copy At 2 1 Enter", flow::Says("SNAP STORED(#21)")},
      {"libraries copy", nullptr, "Edit Lib 1 2 Copy At 2 1 Enter", flow::Says("LIB STORED(#21)")},
      {"effects copy", nullptr, "Effect 1 2 Copy At 2 1 Enter", flow::Says("EFFECT STORED(#21)")},
      {"groups copy", nullptr, "Group 1 2 Copy At 2 1 Enter", flow::Says("GROUP STORED(#21)")},
      {"a scene copies into a step of the chase typed", nullptr, "Chase 1 Shift Chase 1 Copy Scene 6 At 1 Enter 1 1 Enter",
       SaysOn("STEP STORED", OnStepScreen)},
      {"steps copy to the target step and the step screen follows", nullptr, "Chase 1 Shift Chase 1 Copy At 1 Enter 1 2 Enter",
       SaysOn("STEP STORED(#12)", OnStepScreen)},

      // Source kinds and BACK.
      {"CHASE on the copy-into-step screen makes the source a chase", nullptr, "Chase 1 Shift Chase 1 Copy Chase",
       flow::Says("1.Chase")},
      {"SCENE on the copy-into-step screen makes the source a scene", nullptr, "Chase 1 Shift Chase 1 Copy Scene",
       flow::Says("1.Scene")},
      {"SCENE on the move-into-step screen makes the source a scene", nullptr, "Chase 1 Shift Chase 1 Shift Copy Scene",
       flow::Says("1.Scene")},
      {"CHASE after AT on the scene copy screen makes the target a chase", nullptr, "Scene 1 Copy At Chase",
       flow::CommandShows("Chase")},
      {"CHASE after AT on the scene move screen makes the target a chase", nullptr, "Scene 1 Shift Copy At Chase",
       flow::CommandShows("Chase")},
      {"BACK on the scene copy screen returns to the scene screen", nullptr, "Scene 1 Copy [Back <<]", OnSceneScreen},
      {"BACK on the chase move screen returns to the chase screen", nullptr, "Chase 1 Shift Copy [Back <<]", OnChaseScreen},
      {"BACK on the step copy screen returns to the step screen", nullptr, "Chase 1 Shift Chase 1 Copy [Back <<]", OnStepScreen},
      {"the parameter source screens (39 to 43): SCENE, LIB, CHASE, numbers and BACK", nullptr, "", nullptr,
       "no key or soft key enters screen 39, the first of them"},
  };
  // BuildShow is handed over so the objects the rows name, such as snaps 1 and 2 and chase 1's two
  // steps, exist before the rows run.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
