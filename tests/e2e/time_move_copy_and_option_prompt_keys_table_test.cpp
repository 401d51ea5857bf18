// Every key the handlers of the prompts that finish a command name, screen
// by screen: the time screens of scenes, chases, snaps and steps, the move
// and copy target prompts, the chase loops and pattern. One row a key,
// pressed on the moving-light rig and read where a user sees it (the answer,
// the command line, the screen that follows). The operations themselves
// (each move and copy, the times, loops and pattern stored) are rows of the
// copy and move, the rate, submaster and time, and the text, loop and
// pattern tables; screens no key opens say why.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using flow::CommandShows;
using flow::Says;
constexpr auto AtHome = flow::ShowsHome<Console>;

// Scenes 1 to 4 hold channels 1 to 4; chases 1 (channels 1, 2) and 2
// (channel 3); snap 2; group 1, focus library 1 and effect 1.
void BuildShow(Console& c) {
  flow::StoreChannelScenes(c, 4);
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::StoreChannelChase(c, 2, {3});
  if (::testing::Test::HasFatalFailure()) return;
  flow::KeysAnswer(c, "Reset Store Snap 2 Enter", "SNAP STORED(#2)");
  flow::StoreGroupLibraryAndEffect(c);
}

bool LineEnds(Console& c, const std::string& end) {
  return c.WaitFor([&] { return c.CommandLine().ends_with(end); });
}

// BACK left the prompt for the kind's own screen: its line, and soft keys
// besides BACK (a prompt has only BACK).
std::function<bool(Console&)> BackTo(std::string line) {
  return [line](Console& c) {
    return LineEnds(c, line) && c.WaitFor([&] {
      for (int k = 0; k < 12; ++k)
        if (k != 10 && !c.Screen().Zone(k).empty()) return true;
      return false;
    });
  };
}

// The group screen under a copy shows the prompt's line and only BACK: the
// screen it is, read from the console, tells them apart.
std::function<bool(Console&)> BackToGroups(std::string line) {
  return [line](Console& c) { return LineEnds(c, line) && c.WaitFor([&] { return c.ScreenId() == screen::kGroup; }); };
}

// Nothing was copied or moved: no answer of an operation shows.
bool NothingStored(Console& c) { return c.Settle() && !c.Shows("STORED") && !c.Shows("MOVED"); }

// The pattern of chase 1 under edit.
void PatternOfChaseOne(Console& c) {
  flow::EditChase(c, 1);
  flow::Drive(c, "[Pattern]");
}

TEST(TimeMoveCopyAndOptionPromptKeysTable, EveryCodeOfEveryScreenActsAsItsRowSays) {
  Row rows[] = {
      // The target prompts (20 to 27, 31 to 38): keypad, AT, ENTER, STORE,
      // a U-key, BACK, any other key.
      {"31: the keypad types the target after AT", nullptr, "Scene 1 Copy At 9", CommandShows<Console>("Copy Scene 1 To Scene 9")},
      {"31: ENTER before AT does nothing", nullptr, "Scene 1 Copy 9 Enter", NothingStored},
      {"31: STORE after AT and a number copies", nullptr, "Scene 1 Copy At 9 Store", Says<Console>("SCENE STORED(#9)")},
      {"34: a U-key only types the number until AT", nullptr, "Edit Lib 1 Copy {8.}",
       [](Console& c) { return NothingStored(c) && flow::ShowsThen<Console>("8", "At Enter", Says<Console>("LIB STORED(#8)"))(c); }},
      {"32: a U-key copies at once", nullptr, "Chase 1 Copy {7.}", Says<Console>("CHASE STORED(#7)")},
      {"33: AT, then a U-key copies at once", nullptr, "Snap 2 Copy At {7.}", Says<Console>("SNAP STORED(#7)")},
      {"21: another key drops the typed number and acts as the common keys say: SCENE", nullptr,
       "Chase 1 Shift Copy 5 Scene", [](Console& c) { return c.WaitForText("ILLEGAL KEY") && LineEnds(c, "Move Chase 1"); }},
      {"22: ENTER without AT drops the typed number: AT then has none", nullptr, "Snap 2 Shift Copy 8 Enter At",
       [](Console& c) { return NothingStored(c) && LineEnds(c, "Move Snap To Snap"); }},
      // GRAB runs the scene copy with target 0 outside help mode.
      {"20: GRAB copies to no number: ILLEGAL NUMBER", nullptr, "Scene 1 Shift Copy Grab", Says<Console>("ILLEGAL NUMBER")},
      {"20: BACK", nullptr, "Scene 1 Shift Copy [Back <<]", BackTo("Move Scene")},
      {"22: BACK", nullptr, "Snap 2 Shift Copy [Back <<]", BackTo("Move Snap")},
      {"23: BACK", nullptr, "Edit Lib 1 Shift Copy [Back <<]", BackTo("Move Lib Focus")},
      {"24: BACK", nullptr, "Effect 1 Shift Copy [Back <<]", BackTo("Move Effect")},
      {"25: BACK", nullptr, "Group 1 Shift Copy [Back <<]", BackToGroups("Move Group 1")},
      {"26: BACK", nullptr, "Chase 1 Shift Chase 1 Shift Copy [Back <<]", BackTo("Move Chase 1 Step")},
      {"32: BACK", nullptr, "Chase 1 Copy [Back <<]", BackTo("Copy Chase 1")},
      {"33: BACK", nullptr, "Snap 2 Copy [Back <<]", BackTo("Copy Snap 2")},
      {"34: BACK", nullptr, "Edit Lib 1 Copy [Back <<]", BackTo("Copy Lib Focus 1")},
      {"35: BACK", nullptr, "Effect 1 Copy [Back <<]", BackTo("Copy Effect 1")},
      {"36: BACK", nullptr, "Group 1 Copy [Back <<]", BackToGroups("Copy Group 1")},
      {"39 to 43: the parameter sources' keys", nullptr, "", nullptr,
       "no key opens screen 39, through which screens 40 to 43 open"},

      // Scene times (16).
      {"16: THRU is TIME: the in delay is edited next", nullptr, "Scene 2 Time Thru", CommandShows<Console>("Scene 2 Delay-In")},
      {"16: Overall goes back from a bank's time to the whole scene's", nullptr, "Scene 2 Time Focus [Overall]",
       CommandShows<Console>("Scene 2 Fade-In")},
      {"16: ENTER stores the times and goes home", nullptr, "Scene 2 Time 4 Enter",
       [](Console& c) { return c.WaitForText("SCENE STORED") && AtHome(c); }},
      {"16: RESET goes home", nullptr, "Scene 2 Time Reset", AtHome},
      {"16: another key is the scene screen's: NEXT opens the next scene", nullptr, "Scene 2 Time Next",
       CommandShows<Console>("Scene 3")},
      // Chase times (17).
      {"17: the keypad types the chase's time", nullptr, "Chase 1 Time 3", CommandShows<Console>("Chase 1 Fade-In 0:03.0")},
      {"17: STORE stores the chase's time and goes home", nullptr, "Chase 1 Time 3 Store",
       [](Console& c) { return c.WaitForText("CHASE STORED") && AtHome(c); }},
      {"17: another key is the chase screen's: NEXT", nullptr, "Chase 1 Time Next", CommandShows<Console>("Chase 2")},
      // Snap times (18).
      {"18: ENTER stores the snap's time", nullptr, "Edit Snap 2 Enter Time W2+2 Enter",
       [](Console& c) { return c.WaitForText("SNAP STORED") && AtHome(c); }},
      {"18: another key is the snap screen's: NEXT", nullptr, "Edit Snap 1 Enter Time Next", CommandShows<Console>("Snap 2")},
      // Step times (19).
      {"19: ENTER stores the step's times", nullptr, "Chase 1 Shift Chase {1.Step} Time W2+3 Enter", Says<Console>("STEP STORED")},
      {"19: another key is the step screen's: CHAN", nullptr, "Chase 1 Shift Chase {1.Step} Time Chan", CommandShows<Console>("Edit: Chase 1 Step 1 Chn")},
      // Loops (44) and pattern (45).
      {"44: Restart restarts the preview of the chase under edit", nullptr, "", nullptr,
       "the chase under edit plays nowhere a user sees on the rig (its channels stay at 0)"},
      {"45: another key is the chase screen's: TIME", PatternOfChaseOne, "Time", CommandShows<Console>("Chase 1 Fade-In")},
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, BuildShow);
}

}  // namespace
