// The keys of the store screens (what to store, then its number) and of the
// delete screens (what to delete, then its number or address), one row for
// each key each screen takes, pressed on the moving-light rig and read where
// a user sees it: the answer, the screen that follows, what a stored object
// brings back.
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

// The crossfader plays Qlist 1 from the first row that asks for it on.
bool qlistOnCrossfader = false;

// Scenes 1 to 4 (channels 1 to 4); chase 1 (channels 1 and 2); group 1,
// focus library 1 and effect 1; snap 2.
void BuildShow(Console& c) {
  // BuildShow starts the show from nothing, so no Qlist has been stored yet; clearing the flag
  // makes the first row that names QlistOnCrossfader as its setup store cues 1 and 2 again on this
  // show.
  qlistOnCrossfader = false;
  // Scenes 1 to 4 are what later rows recall and delete: "Store Scene 3 Chan" waits for channel 3
  // at 255, "[View Solo]" on scene 4 for channel 4, and playback 3 is given scene 1.
  flow::StoreChannelScenes(c, 4);
  // The step rows ("Store Chase 1 Shift Chase", "Delete Chase 1 Shift Chase 2 Enter") open the
  // steps of this chase, so chase 1 has to exist before them.
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::StoreGroupLibraryAndEffect(c);
  // Snap 2 is stored through the panel and its answer is checked, so a failed store shows up here
  // and not as a puzzling failure in a snap row.
  flow::KeysAnswer(c, "Reset Store Snap 2 Enter", "SNAP STORED(#2)");
}

// Qlist 1 with cues 1 and 2 (channels 5 and 6) on the crossfader.
void QlistOnCrossfader(Console& c) {
  // Only the first call stores the cues; every later row with this setup finds Qlist 1 already on
  // the crossfader and its cue numbers as the earlier rows left them.
  if (qlistOnCrossfader) return;
  qlistOnCrossfader = true;
  // "Show" is the CUE key: Store, Show 1, Enter records cue 1 of the crossfader's Qlist, and the
  // answer shows the cue number with one decimal, as "#1.0".
  flow::KeysAnswer(c, "Reset Chan 5 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  flow::KeysAnswer(c, "Reset Chan 6 Full Store Show 2 Enter", "CUE STORED(#2.0)");
  // RESET leaves the command line empty, so the row's own keys start on the home screen.
  c.Keys("Reset");
}

// Spot 2 at full in the editor.
constexpr const char* kSpot = "ML 2 Full ";

// The answer; then DELETE's question answered with O.K. when it asks.
std::function<bool(Console&)> DeletedAfterQuestion(std::string question = "ARE YOU SURE?") {
  // The question is captured by value, so the returned check keeps its own copy after the default
  // argument or caller's string is gone.
  return [question](Console& c) {
    // The wait comes first and its result is kept, so a missing question fails the row without
    // skipping the O.K. below.
    const bool asked = c.WaitForText(question);
    // O.K. is pressed whether or not the question came, so a late dialog is not left open for the
    // next row.
    flow::Drive(c, "[O.K.]");
    // Both parts must hold: the question asked and DELETE SUCCESSFUL shown after O.K.
    return asked && c.WaitForText("DELETE SUCCESSFUL");
  };
}

// Scene 1 on playback 3, its fader up.
void SceneOneOnPlaybackThree(Console& c) { flow::PlayOnPlayback(c, "Scene 1", 3); }

// Puts spot 2 at full ahead of the row's keys, so each store has something in the editor; for
// example S("Store Scene") gives "ML 2 Full Store Scene".
std::string S(const char* keys) { return std::string(kSpot) + keys; }

TEST(StoreAndDeleteScreenKeysTable, EveryKeyActsAsItsRowSays) {
  // Each row gives its name (the screen number first), a setup or nullptr, the keys, and the
  // check. The "87: ENTER after AT" row has empty keys, no check and a fifth text that says why no
  // key reaches that case. The rows run in order and later ones rely on earlier ones. The delete
  // rows remove scene 23, chase 8, group 7, focus library 9, effect 6 and snap 7, which store rows
  // above them made. The 87 rows expect Qlist 3 to get cue 1.0 and then 2.0. Moving a row can
  // change what it finds.
  Row rows[] = {
      // The store screen (86), before a kind is chosen; the crossfader plays
      // no Qlist.
      {"86: a bank key chooses that bank's library store", nullptr, S("Store Focus 9 Enter"), Says("LIB STORED(#9)")},
      {"86: SCENE chooses the scene store", nullptr, S("Store Scene"), CommandShows("Store: Scene")},
      {"86: CHASE chooses the chase store", nullptr, S("Store Chase"), CommandShows("Store: Chase")},
      {"86: STEP chooses the chase store", nullptr, S("Store Shift Chase"), CommandShows("Store: Chase")},
      {"86: a playback's select key records into that playback", nullptr, S("Store PB7"),
       [](Console& c) {
         // Only the prefix is awaited: the scene number is the first free one, which depends on
         // what the rows before have stored.
         const bool said = c.WaitForText("SCENE STORED(#");
         // After RESET the playback's label is on the screen, and "7. S" shows that playback 7 now
         // holds a scene.
         c.Keys("Reset");
         return said && c.WaitForText("7. S");
       }},
      {"86: PB makes the next number a playback", SceneOneOnPlaybackThree, S("Store Pb 3 Enter"),
       [](Console& c) {
         // Playback 3 already holds scene 1 from the setup, so storing there asks before it
         // overwrites.
         const bool asked = c.WaitForText("ARE YOU SURE?");
         // ENTER confirms, and the answer names scene 1, the scene already on playback 3.
         c.Keys("Enter");
         // The row passes only if the question came and the store was answered for scene 1.
         return asked && c.WaitForText("SCENE STORED(#1)");
       }},
      {"86: SNAP chooses the snap store", nullptr, S("Store Snap"), CommandShows("Store: Snap")},
      {"86: QLIST chooses the Qlist store", nullptr, S("Store Shift Show"), CommandShows("Store: Qlist")},
      {"86: GROUP chooses the group store", nullptr, S("Store Group"), CommandShows("Store: Group")},
      {"86: CUE chooses the cue store", nullptr, S("Store Show"), CommandShows("Cue")},
      {"86: a digit starts a scene number while the crossfader plays no Qlist", nullptr, S("Store 9 Enter"),
       Says("SCENE STORED(#9)")},
      {"86: LIB chooses the library store of the wheels' bank", nullptr, S("Store Lib"), CommandShows("Store: Lib")},
      {"86: EFFECT chooses the effect store", nullptr, S("Store Effect"), CommandShows("Store: Effect")},
      {"86: ENTER with nothing chosen and no Qlist on the crossfader answers ILLEGAL NUMBER", nullptr, S("Store Enter"),
       Says("ILLEGAL NUMBER")},
      {"86: TEXT opens the text entry", nullptr, S("Store Text"), Says("abc1")},
      {"86: another key goes to the home screen's handler", nullptr, S("Store Chan"), CommandShows("Chn")},
      {"86: Back << goes back to the editor", nullptr, S("Store [Back <<]"),
       CommandShows("Spot 2 Dimmer")},

      // The scene store (95).
      {"95: CHAN puts the scene typed into the editor", nullptr, S("Store Scene 3 Chan"),
       [](Console& c) { return c.WaitForLevel(3, 255) && c.WaitForText("3.FL"); }},
      {"95: a playback's select key with nothing typed stores the first free scene there", nullptr, S("Store Scene PB8"),
       [](Console& c) {
         // As in the PB7 row, the free scene's number is not known ahead, so only the answer's
         // prefix is checked.
         const bool said = c.WaitForText("SCENE STORED(#");
         c.Keys("Reset");
         // "8. S" on the screen shows that playback 8 now holds a scene.
         return said && c.WaitForText("8. S");
       }},
      {"95: a playback's select key stores the scene typed there", nullptr, S("Store Scene 2 0 PB9"),
       [](Console& c) {
         // "2 0" is typed digit by digit, so the scene stored is 20.
         const bool said = c.WaitForText("SCENE STORED(#20)");
         c.Keys("Reset");
         // The label pairs the playback with the object kind and number: playback 9, scene 20,
         // shown as "9. S20".
         return said && c.WaitForText("9. S20");
       }},
      {"95: PB takes the scene typed to the playback store", nullptr, S("Store Scene 2 1 Pb"),
       CommandShows("Scene 21")},
      {"95: digits type the scene number", nullptr, S("Store Scene 2 2"), CommandShows("Scene 22")},
      {"95: ENTER stores the scene typed", nullptr, S("Store Scene 2 2 Enter"), Says("SCENE STORED(#22)")},
      {"95: STORE stores the scene typed", nullptr, S("Store Scene 2 3 Store"), Says("SCENE STORED(#23)")},
      {"95: a cell's key stores that scene", nullptr, S("Store Scene {12.}"), Says("SCENE STORED(#12)")},
      {"95: TEXT names the scene typed", nullptr, S("Store Scene 2 5 Text"), Says("abc1")},
      {"95: View puts the scene typed into the editor", nullptr, S("Store Scene 4 [View Solo]"),
       [](Console& c) { return c.WaitForLevel(4, 255); }},
      {"97: a playback's select key stores the chase typed there", nullptr, S("Store Chase 5 PB10"),
       [](Console& c) {
         // Chase 5 is new, so it is stored without a question before it is loaded.
         const bool said = c.WaitForText("CHASE STORED(#5)");
         c.Keys("Reset");
         // "10. C5" shows chase 5 now sits on playback 10; C marks a chase as S marks a scene.
         return said && c.WaitForText("10. C5");
       }},
      {"97: PB takes the chase typed to the playback store", nullptr, S("Store Chase 6 Pb"), CommandShows("Chase 6")},
      {"97: digits type the chase number", nullptr, S("Store Chase 6"), CommandShows("Chase 6")},
      {"97: STEP opens the steps of the chase typed", nullptr, S("Store Chase 1 Shift Chase"), CommandShows("Step")},
      {"97: ENTER stores the chase typed", nullptr, S("Store Chase 6 Enter"), Says("CHASE STORED(#6)")},
      {"97: STORE stores the chase typed", nullptr, S("Store Chase 7 Store"), Says("CHASE STORED(#7)")},
      {"97: a cell's key stores that chase", nullptr, S("Store Chase {8.}"), Says("CHASE STORED(#8)")},
      {"97: TEXT names the chase typed", nullptr, S("Store Chase 9 Text"), Says("abc1")},

      // The snap store (98).
      {"98: digits type the snap number", nullptr, S("Store Snap 5"), CommandShows("Snap 5")},
      {"98: ENTER stores the snap typed", nullptr, S("Store Snap 5 Enter"), Says("SNAP STORED(#5)")},
      {"98: STORE stores the snap typed", nullptr, S("Store Snap 6 Store"), Says("SNAP STORED(#6)")},
      {"98: a cell's key stores that snap", nullptr, S("Store Snap {7.}"), Says("SNAP STORED(#7)")},
      {"98: TEXT names the snap typed", nullptr, S("Store Snap 8 Text"), Says("abc1")},

      // The group store (92).
      // Open, not yet mended: "Select Editor" on the group store (code 26,
      // argument 2) leaves the store for the group screen.
      {"92: digits type the group number", nullptr, S("Store Group 6"), CommandShows("Group 6")},
      {"92: ENTER stores the group typed", nullptr, S("Store Group 6 Enter"), Says("GROUP STORED(#6)")},
      {"92: STORE stores the group typed", nullptr, S("Store Group 7 Store"), Says("GROUP STORED(#7)")},
      {"92: a cell's key stores that group: 72 answers CAN'T EDIT AUTO GROUP", nullptr, S("Store Group {72.}"),
       Says("CAN'T EDIT AUTO GROUP")},

      // The library store (93).
      {"93: a bank key chooses that bank", nullptr, S("Store Lib Color"), CommandShows("Lib Color")},
      {"93: digits type the library number", nullptr, S("Store Lib Focus 5"), CommandShows("Lib Focus 5")},
      {"93: ENTER stores the library typed", nullptr, S("Store Lib Focus 5 Enter"), Says("LIB STORED(#5)")},
      {"93: STORE stores the library typed", nullptr, S("Store Lib Focus 6 Store"), Says("LIB STORED(#6)")},
      {"93: a cell's key stores that library", nullptr, S("Store Lib Focus {7.}"), Says("LIB STORED(#7)")},
      {"93: TEXT names the library typed", nullptr, S("Store Lib Focus 8 Text"), Says("abc1")},

      // The effect store (94).
      {"94: digits type the effect number", nullptr, S("Store Effect 5"), CommandShows("Effect 5")},
      {"94: ENTER stores the effect typed", nullptr, S("Store Effect 5 Enter"), Says("EFFECT STORED(#5)")},
      {"94: STORE stores the effect typed", nullptr, S("Store Effect 6 Store"), Says("EFFECT STORED(#6)")},
      {"94: a cell's key stores that effect: 49 answers CAN'T EDIT AUTO EFFECT", nullptr, S("Store Effect {49.Circle}"),
       Says("CAN'T EDIT AUTO EFFECT")},
      {"94: TEXT with a number names the effect typed", nullptr, S("Store Effect 8 Text"), Says("abc1")},
      {"94: TEXT with nothing typed does nothing", nullptr, S("Store Effect Text"),
       [](Console& c) { return c.WaitForCommandLine("Store: Effect") && !c.Shows("abc1"); }},

      // The Qlist store (87) and the store screen with a Qlist on the
      // crossfader.
      {"87: digits type the Qlist number", QlistOnCrossfader, S("Store Shift Show 3"), CommandShows("Qlist 3")},
      {"87: ENTER stores a cue into the Qlist typed", QlistOnCrossfader, S("Store Shift Show 3 Enter"),
       Says("CUE STORED(#1.0)")},
      {"87: STORE stores the next cue into the Qlist typed", QlistOnCrossfader, S("Store Shift Show 3 Store"),
       Says("CUE STORED(#2.0)")},
      {"87: a cell's key stores the next cue into the Qlist on the level", QlistOnCrossfader, S("Store Shift Show {4.}"),
       Says("CUE STORED(#")},
      {"87: CUE opens the cue number of the Qlist typed", QlistOnCrossfader, S("Store Shift Show 3 Show 7 Enter"),
       Says("CUE STORED(#7.0)")},
      {"87: PB takes the Qlist to the playback store", QlistOnCrossfader, S("Store Shift Show 3 Pb"),
       CommandShows("Qlist 3")},
      {"87: ENTER after AT with several cues goes to the grab screen", nullptr, "", nullptr,
       "no key sets the AT flag and several numbers on the Qlist store: AT there is the keypad's"},
      {"86: a digit starts a cue number of the crossfader's Qlist", QlistOnCrossfader, S("Store 5 Enter"),
       Says("CUE STORED(#5.0)")},
      {"86: CUE opens a cue of the crossfader's Qlist", QlistOnCrossfader, S("Store Show 8 Enter"),
       Says("CUE STORED(#8.0)")},
      {"86: QLIST takes the crossfader's Qlist", QlistOnCrossfader, S("Store Shift Show"),
       CommandShows("Qlist 1")},

      // DELETE (100), then the kind.
      {"100: a bank key goes to that bank's libraries", nullptr, "Delete Focus", CommandShows("Lib Focus")},
      {"100: CHAN goes to the channels' addresses", nullptr, "Delete Chan", CommandShows("Chn")},
      {"100: SCENE goes to the scenes", nullptr, "Delete Scene", CommandShows("Scene")},
      {"100: CHASE goes to the chases", nullptr, "Delete Chase", CommandShows("Chase")},
      {"100: a playback's select key deletes what it holds and frees it", SceneOneOnPlaybackThree, "Delete PB3",
       DeletedAfterQuestion("OBJECT IS ON PB, DELETE IT ANY WAY?")},
      {"100: SNAP goes to the snaps", nullptr, "Delete Snap", CommandShows("Snap")},
      {"100: QLIST goes to the Qlists", nullptr, "Delete Shift Show", CommandShows("Qlist")},
      {"100: GROUP goes to the groups", nullptr, "Delete Group", CommandShows("Group")},
      {"100: CUE goes to the Qlists, then on to the cues", QlistOnCrossfader, "Delete Show",
       CommandShows("Delete: Qlist")},
      {"100: LIB goes to the libraries", nullptr, "Delete Lib", CommandShows("Lib")},
      {"100: EFFECT goes to the effects", nullptr, "Delete Effect", CommandShows("Effect")},
      {"100: EXTRA goes to the DMX addresses", nullptr, "Delete Extra", CommandShows("Dimmer")},

      // The number screens (101 to 109).
      {"101: + adds the next numbers to the scenes chosen", nullptr, "Delete Scene 2 Plus",
       [](Console& c) { return c.WaitFor([&] { return c.CommandLine().find("Scene 2") != std::string::npos && c.CommandLine().find('+') != std::string::npos; }); }},
      {"101: NEXT does nothing there", nullptr, "Delete Scene 2 Next",
       [](Console& c) { return c.WaitForCommandLine("Delete: Scene 2") && !c.Shows("Scene 3"); }},
      {"101: ENTER deletes the scene typed", nullptr, "Delete Scene 2 3 Enter", DeletedAfterQuestion()},
      {"101: DELETE deletes the scene typed", nullptr, "Delete Scene 2 2 Delete", DeletedAfterQuestion()},
      {"101: a cell's key deletes that scene", nullptr, "Delete Scene {12.Scene}", DeletedAfterQuestion()},
      {"101: ENTER with nothing typed does nothing", nullptr, "Delete Scene Enter",
       [](Console& c) { return c.WaitForCommandLine("Scene") && !c.Shows("ARE YOU SURE?"); }},
      {"102: STEP goes to the steps of the chase typed", nullptr, "Delete Chase 1 Shift Chase", CommandShows("Step")},
      {"102: ENTER deletes the chase typed", nullptr, "Delete Chase 8 Enter", DeletedAfterQuestion()},
      {"103: ENTER deletes the group typed", nullptr, "Delete Group 7 Enter", DeletedAfterQuestion()},
      {"104: a bank key goes to that bank", nullptr, "Delete Lib Color", CommandShows("Lib Color")},
      {"104: ENTER deletes the library typed", nullptr, "Delete Focus 9 Enter", DeletedAfterQuestion()},
      {"105: ENTER deletes the effect typed", nullptr, "Delete Effect 6 Enter", DeletedAfterQuestion()},
      {"106: CUE goes to the cues of the Qlist typed", QlistOnCrossfader, "Delete Shift Show 3 Show", Says("1.Cue")},
      {"106: ENTER deletes the Qlist typed", nullptr, "Delete Shift Show 3 Enter", DeletedAfterQuestion()},
      {"107: ENTER deletes the snap typed", nullptr, "Delete Snap 7 Enter", DeletedAfterQuestion()},
      {"108: ENTER deletes the cue typed", QlistOnCrossfader, "Delete Shift Show 1 Show 5 Enter",
       DeletedAfterQuestion("OBJECT IS ON PB, DELETE IT ANY WAY?")},
      {"109: ENTER deletes the step typed", nullptr, "Delete Chase 1 Shift Chase 2 Enter", DeletedAfterQuestion()},

      // The DMX address (110) and fixture address (111) deletes.
      {"110: digits type the address", nullptr, "Delete Extra 1 2", CommandShows("Dimmer 12")},
      {"110: ENTER asks to clear the address typed", nullptr, "Delete Extra 2 4 Enter", Says("ARE YOU SURE?")},
      // A cell's key selects fixtures by the key (not the address as the DMX
      // start): ENTER then finds no start address. Noted, left as built.
      {"110: a cell's key selects by the key; ENTER then answers ILLEGAL ADDRESS", nullptr, "Delete Extra {12.Ch12} Enter",
       Says("ILLEGAL ADDRESS")},
      {"111: digits type the channel", nullptr, "Delete Chan 2 4", CommandShows("Chn 24")},
      {"111: ENTER with a channel typed and no DMX address answers ILLEGAL ADDRESS", nullptr, "Delete Chan 2 4 Enter",
       Says("ILLEGAL ADDRESS")},
  };
  // The helper runs every row of the table on the show BuildShow makes; the qlistOnCrossfader flag
  // is the only state these functions keep between rows.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
