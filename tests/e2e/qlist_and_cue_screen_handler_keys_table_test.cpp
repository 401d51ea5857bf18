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
constexpr auto AtHome = flow::ShowsHome;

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

// The console stays on screen `id` with the line as it was.
std::function<bool(Console&)> StaysOn(screen::Id id, std::string line) {
  return [id, line](Console& c) { return Stays(line)(c) && flow::OnScreen(c, id); };
}

// `answer` shows; then the list `keys` open shows `shown` and no longer `gone`.
std::function<bool(Console&)> ThenLists(std::string answer, std::string keys, std::string shown, std::string gone) {
  return flow::ShowsThen(answer, keys, [shown, gone](Console& c) {
    return c.WaitForText(shown) && c.Settle() && (gone.empty() || !c.Shows(gone));
  });
}

TEST(QlistAndCueScreenHandlerKeysTable, EveryCodeOfEveryScreenActsAsItsRowSays) {
  Row rows[] = {
      // Qlist screen (61). SELECT (8), ENTER (49), CUE (40), COPY (73),
      // MOVE (145), BACK (77), "Link" and "Clear Link" (121), "Exam" (160)
      // and "Renumber" (161) are rows of the Qlist and cue keys table and
      // the cue keys table.
      {"61: PB opens the assignment to a playback", nullptr, "Shift Show 1 Pb", CommandShows("> Qlist 1 Assign/enter")},
      {"61: SHIFT + QLIST with no playback entry does nothing", nullptr, "Shift Show 1 Shift Show",
       Stays("> Qlist 1")},
      {"61: + keeps the Qlist in the number selection and waits for the next", nullptr, "Shift Show 1 Plus",
       Stays("> Qlist 1 +")},
      {"61: AT with no copy does nothing", nullptr, "Shift Show 1 At", Stays("> Qlist 1")},
      {"61: AT during a copy starts the Qlist's copy", nullptr, "Copy Shift Show 1 At",
       [](Console& c) { return flow::OnScreen(c, screen::kCopyQlist) && c.WaitForCommandLine("To Qlist"); }},
      {"61: a Qlist's U-key opens that Qlist's assignment to a playback", nullptr, "Shift Show {2.Qlist}",
       CommandShows("> Qlist 2 Assign/enter")},
      {"61: a playback's select key then loads the U-key's Qlist there", nullptr, "Shift Show {2.Qlist} PB4",
       [](Console& c) { return flow::GoHome(c) && c.WaitForText("4. QL2"); }},
      {"61: another key is the home screen's: SCENE", nullptr, "Shift Show 1 Scene", CommandShows("> Scene")},
      {"61: STORE is the home screen's and ends there", nullptr, "Shift Show 1 Store",
       [](Console& c) { return c.WaitForText("ILLEGAL KEY") && AtHome(c); }},
      {"61: unload (126)", nullptr, "", nullptr, "no key sends code 126"},

      // Cue screen (62). SELECT (8), flash (56), the keypad (41: a number
      // chooses the cue; with the Qlist store's flag it types the cue to
      // store, a row of the store tables), View (98), COPY, MOVE, STORE,
      // TIME, BACK, the loop and link keys (121, 139), "Exam" and
      // "Renumber" are rows of the other two tables.
      {"62: CHAN puts the cue's look into the editor", nullptr, "Show 2 Chan",
       [](Console& c) { return c.WaitForLevel(2, 255) && c.WaitForCommandLine("Cue 2.0 Chn"); }},
      {"62: + adds the next cue to the selection", nullptr, "Show 1 Plus 2", CommandShows("Qlist 1 Cue 1.0 + 2.0")},
      {"62: ENTER on the cue goes home", nullptr, "Show 2 Enter", AtHome},
      {"62: a U-key does nothing", nullptr, "Show 1 {2.Cue}", Stays("> Qlist 1 Cue 1.0")},
      {"62: AT with no copy does nothing", nullptr, "Show 2 At", StaysOn(screen::kCue, "> Qlist 1 Cue 2.0")},
      {"62: AT during a copy", nullptr, "", nullptr,
       "COPY sets the edit flag, so a cue chosen during a copy is on the editor's cue screen (58: its AT row below)"},
      // DELETE (72) on the cue screen is the delete command's: it asks to
      // delete the cue (kept so; the cue screen's own row, View, is never reached).
      {"62: DELETE on a cue asks to delete it", nullptr, "Show 2 Delete",
       flow::ShowsThen("OBJECT IS ON PB, DELETE IT ANY WAY?", "[Cancel]", Says("Qlist 1"))},
      {"62: the trigger key (164)", nullptr, "", nullptr, "no key sends code 164"},
      {"62: unload (126)", nullptr, "", nullptr, "no key sends code 126"},

      // Cue screen of the editor (58). NEXT and PREV (25), the U-key (54),
      // STORE (74) and BACK (77) are rows of the other two tables.
      {"58: CHAN puts the cue's look into the editor", nullptr, "Edit Show {2.Cue} Chan",
       [](Console& c) { return c.WaitForLevel(2, 255) && c.WaitForCommandLine("Edit: Qlist 1 Cue 2.0 Chn"); }},
      {"58: GROUP opens the editor's group keys", nullptr, "Edit Show {2.Cue} Group", CommandShows("Edit: Group")},
      {"58: ENTER on the cue goes home", nullptr, "Edit Show {2.Cue} Enter", AtHome},
      {"58: COPY opens the cue copy", nullptr, "Edit Show {2.Cue} Copy", CommandShows("Edit: Qlist 1 Cue 2.0 1")},
      {"58: MOVE opens the cue move", nullptr, "Edit Show {2.Cue} Shift Copy", flow::Opens(screen::kMoveCueTargetQlist)},
      {"58: TIME opens the cue's times", nullptr, "Edit Show {2.Cue} Time", CommandShows("Edit: Qlist 1 Cue 2.0 Fade-In")},
      {"58: View puts the cue into the editor", nullptr, "Edit Show {2.Cue} [View Solo]",
       [](Console& c) { return c.WaitForLevel(2, 255); }},
      {"58: Loop opens the loop screen", nullptr, "Edit Show {2.Cue} [Loop]", CommandShows("Loop to Cue")},
      {"58: Link opens the link screen", nullptr, "Edit Show {2.Cue} [Link]", CommandShows("Link to: Cue")},
      {"58: CHAN during a copy opens the grab from the editor", nullptr, "Copy Show 2 Chan", flow::Opens(screen::kGrabFromEditor)},
      // Qlist 2 gains cue 5 here; the Qlist screen of the editor's rows read it.
      {"58: AT during a copy makes the cue the source and asks the target Qlist", nullptr, "Copy Show 2 At",
       [](Console& c) {
         const bool asked = flow::OnScreen(c, screen::kCopyCueTargetQlist) && c.WaitForCommandLine("Copy Qlist 1 Cue 2.0 To Qlist");
         flow::Drive(c, "2 Enter 5 Enter");
         return asked && ThenLists("CUE STORED(#5.0)", "Reset Shift CE Shift Show 2 Show", "5.Cue", "")(c);
       }},
      {"58: \"pb 1-10\" (118)", nullptr, "", nullptr, "no key sends code 118"},

      // Cue store (96): the keys of the editor's cue screen, in a store.
      // Cues 11 to 13 of Qlist 1 are stored here.
      {"96: CHAN with UPDATE's store option puts the cue's look into the editor", nullptr, "Update Show 2 Chan",
       [](Console& c) { return c.WaitForLevel(2, 255) && flow::OnScreen(c, screen::kEditor) && c.WaitForCommandLine("Chn"); }},
      {"96: NEXT does not take the typed cue: with none chosen it answers NO SELECTION EXISTS", nullptr, "Store Show 2 Next",
       Says("NO SELECTION EXISTS")},
      {"96: GROUP opens the editor's group keys", nullptr, "Store Show 2 Group", flow::Opens(screen::kGroupSelect)},
      {"96: the keypad types the cue number", nullptr, "Store Show 6", CommandShows("> Store: Qlist 1 Cue 6.0")},
      {"96: ENTER stores the look into the typed cue and opens the editor", nullptr, "Chan 9 Full Store Show 1 1 Enter",
       [](Console& c) { return c.WaitForText("CUE STORED(#11.0)") && flow::OnScreen(c, screen::kEditor); }},
      {"96: a free cue's U-key stores the look into it", nullptr, "Chan 9 Full Store Show {12.}", Says("CUE STORED(#12.0)")},
      {"96: COPY starts the cue copy", nullptr, "Store Show 2 Copy", flow::Opens(screen::kCopyCueTargetQlist)},
      {"96: STORE stores the look into the typed cue and opens the editor", nullptr, "Chan 9 Full Store Show 1 3 Store",
       [](Console& c) { return c.WaitForText("CUE STORED(#13.0)") && flow::OnScreen(c, screen::kEditor); }},
      {"96: TIME opens the cue's times", nullptr, "Store Show 2 Time", flow::Opens(screen::kCueTimes)},
      {"96: BACK goes back to the store screen", nullptr, "Store Show 2 [Back <<]",
       [](Console& c) { return flow::OnScreen(c, screen::kStore) && c.WaitForCommandLine("> Store: Qlist 1"); }},
      {"96: View Solo puts the cue's look into the editor", nullptr, "Store Show 2 [View Solo]",
       [](Console& c) { return c.WaitForLevel(2, 255); }},
      {"96: another key is the store screen's: SCENE chooses the scene store", nullptr, "Store Show 2 Scene",
       CommandShows("> Store: Scene")},
      {"96: AT during a copy", nullptr, "", nullptr, "STORE ends a copy before the cue store opens"},
      {"96: \"pb 1-10\" (118), the loop and link keys (121, 139)", nullptr, "", nullptr,
       "the cue store shows the store screens' soft keys, which send none of them"},

      // Qlist screen of the editor's keys (57).
      {"57: the keypad types the Qlist", nullptr, "Edit Shift Show 2", CommandShows("Edit: Qlist 2")},
      {"57: AT during a copy", nullptr, "", nullptr,
       "QLIST during a copy opens the Qlist screen (61: its AT row above), the editor's Qlist screen only without one"},
      {"57: CUE takes the typed Qlist and opens its cues", nullptr, "Edit Shift Show 2 Show",
       CommandShows("Edit: Qlist 2 Cue")},
      {"57: a U-key chooses the Qlist", nullptr, "Mode Edit Shift Show U2", BackToWide(CommandShows("Edit: Qlist 2"))},
      {"57: a U-key on the renumber screen chooses the Qlist", nullptr, "Shift Show 1 [Renumber] {2.Qlist}",
       CommandShows("> Qlist 2")},
      {"57: a U-key while a renumbering runs answers ERROR OCCURED", nullptr, "", nullptr,
       "renumbering runs within one key (ENTER on the renumber screen); no key comes between its steps"},
      {"57: Renumber again leaves renumbering", nullptr, "Shift Show 1 [Renumber] [Renumber]", AtHome},
      {"57: another key takes the typed Qlist, then is the home screen's", nullptr, "Edit Shift Show 2 Scene",
       CommandShows("Edit: Scene")},
      // The typed Qlist before COPY, MOVE and the link keys: Qlist 2 (with
      // its cue 5) is copied to 9, 9 moved to 10, 2 linked to 10.
      {"57: COPY takes the typed Qlist as the copy's source", nullptr, "Edit Shift Show 2 Copy At 9 Enter",
       ThenLists("QLIST STORED(#9)", "Reset Shift CE Shift Show 9 Show", "5.Cue", "")},
      {"57: MOVE takes the typed Qlist as the move's source", nullptr, "Edit Shift Show 9 Shift Copy At 1 0 Enter",
       ThenLists("QLIST MOVED", "Reset Shift CE Shift Show", "10.Qlist", "9.Qlist")},
      {"57: Link takes the typed Qlist and opens its link", nullptr, "Edit Shift Show 2 [Link]",
       CommandShows("Edit: Qlist 2 Link to: Qlist")},
      {"57: Clear Link takes the typed Qlist and clears its links",
       [](Console& c) {
         flow::Drive(c, "Edit Shift Show 2 [Link] 1 0 Enter");
         flow::ExpectHeld(c, c.WaitForText("LINK STORED"), "Qlist 2 linked to 10");
         c.Reset();
       },
       "Edit Shift Show 2 [Clear Link]", Says("LINK CLEARED")},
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
      {"28: the keypad types the Qlist", nullptr, "Shift Show 1 Shift Copy At 5", CommandShows("> Qlist 5")},
      {"28: AT waits for the target: nothing shows", nullptr, "Shift Show 1 Shift Copy At", StaysOn(screen::kMoveQlist, "> Qlist")},
      {"28: another key with nothing typed is the home screen's", nullptr, "Shift Show 1 Shift Copy Scene", CommandShows("> Scene")},
      {"75: the keypad types the target", nullptr, "Shift Show 1 Copy At 8", CommandShows(">Edit: Qlist 8")},
      {"75: AT waits for the target: nothing shows", nullptr, "Shift Show 1 Copy At", StaysOn(screen::kCopyQlist, ">Edit: Qlist")},
      {"28: a typed Qlist that does not exist is refused as the source", nullptr, "Shift Show 1 Shift Copy 9 Scene",
       Says("RECORD NOT FOUND")},
      // Qlist 2 moves to 7 here; the rows after copy into a new Qlist 2.
      {"28: a U-key after AT moves the Qlist there", nullptr, "Shift Show 2 Shift Copy At {7.}",
       Says("QLIST MOVED")},
      {"75: ENTER without AT answers ERROR OCCURED", nullptr, "Shift Show 1 Copy 8 Enter", Says("ERROR OCCURED")},
      {"75: a U-key after AT copies the Qlist there", nullptr, "Shift Show 1 Copy At {8.}", Says("QLIST STORED(#8)")},

      // Cue copy and move: target Qlist (76, 29), source cue (77, 30). The
      // two target screens share one handler: the keypad and AT rows of 76
      // stand for 29's.
      {"76: the keypad types the target Qlist", nullptr, "Show 1 Copy 2",
       [](Console& c) {
         return c.WaitForText("Qlist 2") && c.WaitFor([&] {
           const std::string line = c.CommandLine();
           return line.size() > 2 && line.compare(line.size() - 2, 2, " 2") == 0;
         });
       }},
      {"76: AT waits for the target Qlist: nothing shows", nullptr, "Show 1 Copy At",
       StaysOn(screen::kCopyCueTargetQlist, ">Edit: Qlist 1 Cue 1.0 1")},
      {"76: CUE with a typed Qlist takes it as the target", nullptr, "Show 1 Copy 2 Show 6 Enter",
       flow::ShowsThen("CUE STORED", "Reset Shift CE Shift Show 2 Show", Says("6.Cue"))},
      {"76: a Qlist's U-key is the target Qlist", nullptr, "Mode Show 1 Copy U2 7 Enter",
       BackToWide(flow::ShowsThen("CUE STORED", "Reset Shift CE Shift Show 2 Show", Says("7.Cue")))},
      {"29: a Qlist's U-key is the target Qlist", nullptr, "Mode Shift Show 7 Show 1 Shift Copy U7 9 Enter",
       BackToWide(flow::ShowsThen("CUE MOVED", "Reset Shift CE Shift Show 7 Show", Says("9.Cue")))},
      {"29: CHASE answers ILLEGAL KEY", nullptr, "Show 1 Shift Copy Chase", Says("ILLEGAL KEY")},
      {"77: a cue's U-key copies the cue there", nullptr, "Show 1 Copy 2 Enter {8.}", Says("CUE STORED(#8.0)")},
      {"77: CHASE answers ILLEGAL KEY", nullptr, "Show 1 Copy 2 Enter Chase", Says("ILLEGAL KEY")},
      {"77: SCENE goes back to the target, now a scene", nullptr, "Show 1 Copy 2 Enter Scene", Says("Scene 1")},
      {"30: a typed cue the Qlist lacks is refused as the source", nullptr, "Show 1 Shift Copy 1 Enter 8 Group",
       Says("ILLEGAL NUMBER")},

      // Cue renumber (78).
      {"78: CHASE answers ILLEGAL KEY", nullptr, "Show 1 Shift [Renumber] Chase", Says("ILLEGAL KEY")},
      {"78: SCENE goes back to the cue screen, its level now a scene", nullptr, "Show 1 Shift [Renumber] Scene",
       [](Console& c) { return flow::OnScreen(c, screen::kCue) && c.WaitForCommandLine("Qlist 1 Scene"); }},
      {"78: the Page wheel pages the cue numbers", nullptr, "Show 1 Shift [Renumber] W3+2",
       [](Console& c) {
         const bool paged = c.WaitForText("25.") && !c.Shows("12.");
         flow::Drive(c, "W3-1");  // the page stays for the renumber screen's next visit
         return paged && c.WaitForText("12.");
       }},
      {"78: a U-key renumbers the chosen cue to it", nullptr, "Show 3 Shift [Renumber] {9.}",
       flow::ShowsThen("ARE YOU SURE YOU WOULD LIKE TO RENUMBER?", "Enter", Says("CUE RENUMBERD(#9.0)"))},
      {"78: another key leaves renumbering for home", nullptr, "Show 1 Shift [Renumber] Group", AtHome},
      // The cue pages count whole cues (999, 24 a page): below the first
      // page the wheel wraps to the last, cues 985 on, and the next PAGE
      // wraps back to the first.
      {"78: the Page wheel below the first page wraps to the last; PAGE brings the cues back", nullptr,
       "Show 1 Shift [Renumber] W3-2",
       flow::Checks([](Console& c) {
         EXPECT_TRUE(c.WaitForText("985.") && !c.Shows("1.Cue")) << "the renumber screen is not on the last page\n"
                                                                 << c.Describe();
         flow::Drive(c, "Reset Show 1");
         EXPECT_TRUE(flow::OnScreen(c, screen::kCue) && c.WaitForText("985."))
             << "the cue screen is not on the last page\n" << c.Describe();
         flow::Drive(c, "PageUp");
         EXPECT_TRUE(c.WaitForText("1.Cue") && c.WaitForText("2.Cue")) << "PAGE does not bring the cues back";
       })},
      // A page of cues is one fader page (24) and the 12 cells show half of
      // it; SHIFT + PAGE steps by halves, so cues 13 to 24 show too.
      {"62: SHIFT + PAGE shows the second half of the page of cues", nullptr, "Show 1 Shift PageUp",
       flow::Checks([](Console& c) {
         EXPECT_TRUE(c.WaitForText("13.") && c.WaitForText("24.") && !c.Shows("25.") && !c.Shows("1.Cue"))
             << "cues 13 to 24 do not show\n" << c.Describe();
         flow::Drive(c, "Shift PageDown");
         EXPECT_TRUE(c.WaitForText("1.Cue") && c.WaitForText("12.")) << "SHIFT + PAGE DOWN does not come back";
       })},
  };
  flow::RunKeyTableOnNewConsole(rows, flow::RigWithTwoQlistsOfThreeCues);
}

}  // namespace
