// Every key the Qlist and cue screens' handlers name, screen by screen, one
// row a key: pressed on the moving-light rig and read where a user sees it
// (the answer, the command line, the screen that follows, the levels). Keys
// whose action is a row of the Qlist and cue keys table or of the cue keys
// table are named there, not pressed again; screens no key opens say why.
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

// With the U-keys as number keys (one MODE from the start: the Context
// layout), `effect`; then MODE twice back to the Wide layout.
std::function<bool(Console&)> BackToWide(std::function<bool(Console&)> effect) {
  return [effect](Console& c) {
    const bool held = effect(c);
    c.Keys("Mode Mode");
    return held;
  };
}

// The line stays as it was: the key did nothing a user sees.
std::function<bool(Console&)> Stays(std::string line) {
  return [line](Console& c) { return c.Settle() && c.CommandLine() == line && !c.Shows("ILLEGAL"); };
}

TEST(QlistAndCueScreenHandlerKeysTable, EveryCodeOfEveryScreenActsAsItsRowSays) {
  Row rows[] = {
      // Qlist screen (61). SELECT (8), ENTER (49), CUE (40), COPY (73),
      // MOVE (145), BACK (77), "Link" and "Clear Link" (121), "Exam" (160)
      // and "Renumber" (161) are rows of the Qlist and cue keys table and
      // the cue keys table.
      {"61: PB opens the assignment to a playback", nullptr, "Shift Show 1 Pb", CommandShows<Console>("> Qlist 1 Assign/enter")},
      {"61: SHIFT + QLIST with no playback entry does nothing", nullptr, "Shift Show 1 Shift Show",
       Stays("> Qlist 1")},
      {"61: + keeps the Qlist in the number selection and waits for the next", nullptr, "Shift Show 1 Plus",
       Stays("> Qlist 1 +")},
      {"61: AT with no copy does nothing", nullptr, "Shift Show 1 At", Stays("> Qlist 1")},
      {"61: a Qlist's U-key opens that Qlist's assignment to a playback", nullptr, "Shift Show {2.Qlist}",
       CommandShows<Console>("> Qlist 2 Assign/enter")},
      {"61: a playback's select key then loads the U-key's Qlist there", nullptr, "Shift Show {2.Qlist} PB4",
       [](Console& c) { return flow::GoHome(c) && c.WaitForText("4. QL2"); }},
      {"61: another key is the home screen's: SCENE", nullptr, "Shift Show 1 Scene", CommandShows<Console>("> Scene")},
      {"61: STORE is the home screen's and ends there", nullptr, "Shift Show 1 Store",
       [](Console& c) { return c.WaitForText("ILLEGAL KEY") && AtHome(c); }},
      {"61: unload (126)", nullptr, "", nullptr, "no key sends code 126"},

      // Cue screen (62). SELECT (8), flash (56), View (98), COPY, MOVE,
      // STORE, TIME, BACK, the loop and link keys (121, 139), "Exam" and
      // "Renumber" are rows of the other two tables.
      {"62: CHAN puts the cue's look into the editor", nullptr, "Show 2 Chan",
       [](Console& c) { return c.WaitForLevel(2, 255) && c.WaitForCommandLine("Cue 2.0 Chn"); }},
      {"62: + adds the next cue to the selection", nullptr, "Show 1 Plus 2", CommandShows<Console>("Qlist 1 Cue 1.0 + 2.0")},
      {"62: ENTER on the cue goes home", nullptr, "Show 2 Enter", AtHome},
      {"62: a U-key does nothing", nullptr, "Show 1 {2.Cue}", Stays("> Qlist 1 Cue 1.0")},
      // DELETE (72) on the cue screen is the delete command's: it asks to
      // delete the cue (kept so; the cue screen's own row, View, is never reached).
      {"62: DELETE on a cue asks to delete it", nullptr, "Show 2 Delete",
       flow::ShowsThen<Console>("OBJECT IS ON PB, DELETE IT ANY WAY?", "[Cancel]", Says<Console>("Qlist 1"))},
      {"62: the trigger key (164)", nullptr, "", nullptr, "no key sends code 164"},
      {"62: unload (126)", nullptr, "", nullptr, "no key sends code 126"},

      // Cue screen of the editor (58). NEXT and PREV (25), the U-key (54),
      // STORE (74) and BACK (77) are rows of the other two tables.
      {"58: CHAN puts the cue's look into the editor", nullptr, "Edit Show {2.Cue} Chan",
       [](Console& c) { return c.WaitForLevel(2, 255) && c.WaitForCommandLine("Edit: Qlist 1 Cue 2.0 Chn"); }},
      {"58: GROUP opens the editor's group keys", nullptr, "Edit Show {2.Cue} Group", CommandShows<Console>("Edit: Group")},
      {"58: ENTER on the cue goes home", nullptr, "Edit Show {2.Cue} Enter", AtHome},
      {"58: COPY opens the cue copy", nullptr, "Edit Show {2.Cue} Copy", CommandShows<Console>("Edit: Qlist 1 Cue 2.0 1")},
      {"58: TIME opens the cue's times", nullptr, "Edit Show {2.Cue} Time", CommandShows<Console>("Edit: Qlist 1 Cue 2.0 Fade-In")},
      {"58: View puts the cue into the editor", nullptr, "Edit Show {2.Cue} [View Solo]",
       [](Console& c) { return c.WaitForLevel(2, 255); }},
      {"58: Loop opens the loop screen", nullptr, "Edit Show {2.Cue} [Loop]", CommandShows<Console>("Loop to Cue")},
      {"58: Link opens the link screen", nullptr, "Edit Show {2.Cue} [Link]", CommandShows<Console>("Link to: Cue")},
      {"58: \"pb 1-10\" (118)", nullptr, "", nullptr, "no key sends code 118"},

      // Qlist screen of the editor's keys (57).
      {"57: CUE takes the typed Qlist and opens its cues", nullptr, "Edit Shift Show 2 Show",
       CommandShows<Console>("Edit: Qlist 2 Cue")},
      {"57: a U-key chooses the Qlist", nullptr, "Mode Edit Shift Show U2", BackToWide(CommandShows<Console>("Edit: Qlist 2"))},
      {"57: a U-key on the renumber screen chooses the Qlist", nullptr, "Shift Show 1 [Renumber] {2.Qlist}",
       CommandShows<Console>("> Qlist 2")},
      {"57: a U-key while a renumbering runs answers ERROR OCCURED", nullptr, "", nullptr,
       "renumbering runs within one key (ENTER on the renumber screen); no key comes between its steps"},
      {"57: Renumber again leaves renumbering", nullptr, "Shift Show 1 [Renumber] [Renumber]", AtHome},
      {"57: another key takes the typed Qlist, then is the home screen's", nullptr, "Edit Shift Show 2 Scene",
       CommandShows<Console>("Edit: Scene")},
      {"57: \"pb 11-20\" (118)", nullptr, "", nullptr, "no key sends code 118"},

      // The cue's scene and chase (59, 60), its playbacks (64 to 66), the
      // Qlist's playbacks (67 to 69), the trigger (72) and the snap link
      // (73) screens open by no key: see the Qlist and cue keys table.
      {"59, 60: SCENE, CHASE, a U-key, BACK", nullptr, "", nullptr, "no key opens screen 59 or 60"},
      {"64 to 66: SCENE, CHASE, the keypad, ENTER, a U-key, STORE, BACK", nullptr, "", nullptr, "opened only by code 118"},
      {"67 to 69: SCENE, CHASE, the keypad, a U-key, STORE, BACK", nullptr, "", nullptr, "opened only by code 118"},
      {"72: the keypad, ENTER, the trigger key", nullptr, "", nullptr, "opened only by code 164"},
      {"73: a U-key", nullptr, "", nullptr, "opened only by code 121 with argument 2"},

      // Cue times (63): every code is a row of the cue keys table.
      // Cue link (70), Qlist link (71) and loop (79): the keypad, ENTER,
      // O.K., a U-key, BACK, the link and loop keys and the loop wheel are
      // rows of the Qlist and cue keys table.

      // Qlist move (28) and copy (75).
      {"28: a typed Qlist that does not exist is refused as the source", nullptr, "Shift Show 1 Shift Copy 9 Scene",
       Says<Console>("RECORD NOT FOUND")},
      // Qlist 2 moves to 7 here; the rows after copy into a new Qlist 2.
      {"28: a U-key after AT moves the Qlist there", nullptr, "Shift Show 2 Shift Copy At {7.}",
       Says<Console>("QLIST MOVED")},
      {"75: ENTER without AT answers ERROR OCCURED", nullptr, "Shift Show 1 Copy 8 Enter", Says<Console>("ERROR OCCURED")},
      {"75: a U-key after AT copies the Qlist there", nullptr, "Shift Show 1 Copy At {8.}", Says<Console>("QLIST STORED(#8)")},

      // Cue copy and move: target Qlist (76, 29), source cue (77, 30).
      {"76: CUE with a typed Qlist takes it as the target", nullptr, "Show 1 Copy 2 Show 6 Enter",
       flow::ShowsThen<Console>("CUE STORED", "Reset Shift CE Shift Show 2 Show", Says<Console>("6.Cue"))},
      {"76: a Qlist's U-key is the target Qlist", nullptr, "Mode Show 1 Copy U2 7 Enter",
       BackToWide(flow::ShowsThen<Console>("CUE STORED", "Reset Shift CE Shift Show 2 Show", Says<Console>("7.Cue")))},
      {"29: a Qlist's U-key is the target Qlist", nullptr, "Mode Shift Show 7 Show 1 Shift Copy U7 9 Enter",
       BackToWide(flow::ShowsThen<Console>("CUE MOVED", "Reset Shift CE Shift Show 7 Show", Says<Console>("9.Cue")))},
      {"29: CHASE answers ILLEGAL KEY", nullptr, "Show 1 Shift Copy Chase", Says<Console>("ILLEGAL KEY")},
      {"77: a cue's U-key copies the cue there", nullptr, "Show 1 Copy 2 Enter {8.}", Says<Console>("CUE STORED(#8.0)")},
      {"77: CHASE answers ILLEGAL KEY", nullptr, "Show 1 Copy 2 Enter Chase", Says<Console>("ILLEGAL KEY")},
      {"77: SCENE goes back to the target, now a scene", nullptr, "Show 1 Copy 2 Enter Scene", Says<Console>("Scene 1")},
      {"30: a typed cue the Qlist lacks is refused as the source", nullptr, "Show 1 Shift Copy 1 Enter 8 Group",
       Says<Console>("ILLEGAL NUMBER")},

      // Cue renumber (78).
      {"78: CHASE answers ILLEGAL KEY", nullptr, "Show 1 Shift [Renumber] Chase", Says<Console>("ILLEGAL KEY")},
      {"78: a U-key renumbers the chosen cue to it", nullptr, "Show 3 Shift [Renumber] {9.}",
       flow::ShowsThen<Console>("ARE YOU SURE YOU WOULD LIKE TO RENUMBER?", "Enter", Says<Console>("CUE RENUMBERD(#9.0)"))},
      {"78: another key leaves renumbering for home", nullptr, "Show 1 Shift [Renumber] Group", AtHome},
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, flow::RigWithTwoQlistsOfThreeCues);
}

}  // namespace
