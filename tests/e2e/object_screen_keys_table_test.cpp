// The keys of the object screens, one row for every key each screen takes,
// pressed on the moving-light rig: the scene, chase, snap, library, group,
// effect and chase step screens, a snap's playback entries, the library
// screen and the copy source screen. A typed number (or a cell's U-key)
// becomes the screen's object before the key acts; the rows read what
// follows where a user sees it: the screen, the command line, the answer,
// the levels.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scenes 1 to 4 hold channels 1 to 4; chase 1 steps channels 1 and 2,
// chase 2 channel 3; snap 2 is stored; group 1 holds spots 2 and 3, focus
// library 1 spot 4, effect 1 runs on spot 1; Qlist 1 on the crossfader holds
// cues 1 and 2 (channels 5 and 6).
void BuildShow(Console& c) {
  // The show is built in this order: the four channel scenes first, then chases 1 and 2, then the
  // snap, the group, library and effect, and last the two Qlist cues. The scene and chase rows
  // later load scene 3, step chase 1 and name chase 2 on NEXT, so those objects must exist before
  // any row runs.
  flow::StoreChannelScenes(c, 4);
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::StoreChannelChase(c, 2, {3});
  // If any of the three stores above raised a fatal failure, the build stops here, so no snap,
  // group or cue is stored on top of a partly built show. Returning only leaves BuildShow; the
  // test itself ends through the HasFatalFailure check after the call.
  if (::testing::Test::HasFatalFailure()) return;
  // Snap 2 is stored from whatever the stage holds after the chases. Later rows depend on it: snap
  // STORE answers "SNAP UPDATED(#2)" rather than a first store, and the PREV row, opened on snap
  // 2, expects "Snap 1" on the command line.
  flow::KeysAnswer(c, "Reset Store Snap 2 Enter", "SNAP STORED(#2)");
  // The group, library and effect come from this one helper. The "group 22" row reads the dimmer
  // row {0, 255, 255, 0} after "Edit Group 1 Full", so only the second and third spots may sit in
  // group 1.
  flow::StoreGroupLibraryAndEffect(c);
  // "Store Show n" stores cue n of the Qlist, and the answer names the cue with its point part,
  // "#1.0". The Reset that begins the next line clears channel 5, so cue 2 holds channel 6 alone.
  flow::KeysAnswer(c, "Reset Chan 5 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  flow::KeysAnswer(c, "Reset Chan 6 Full Store Show 2 Enter", "CUE STORED(#2.0)");
  // The build ends with a Reset, like each store road above, so the last cue's channel 6 selection
  // is not left on the command line when the table starts.
  c.Reset();
}

// The screen `id` follows and channel `channel` stands at full.
std::function<bool(Console&)> OpensLit(screen::Id id, int channel) {
  // The && tests the screen first, so the wait for the level runs only once the screen is right.
  // The lambda captures id and channel by value because the returned function is called after
  // OpensLit has returned. For example, OpensLit(kEditor, 3) passes only when the editor shows and
  // channel 3 reaches 255.
  return [id, channel](Console& c) { return flow::OnScreen(c, id) && c.WaitForLevel(channel, 255); };
}
// The screen is checked first and then the command line is awaited, so a row passes only if both
// hold. A row such as scene PB must land on the assign screen with "> Scene 3 Assign/enter"
// showing.
std::function<bool(Console&)> OpensShowing(screen::Id id, std::string command) {
  // command is captured as its own std::string copy, so the check still holds it after the
  // caller's argument is gone.
  return [id, command](Console& c) { return flow::OnScreen(c, id) && c.WaitForCommandLine(command); };
}
// Channel 1 or 2 (a step of chase 1) is lit.
bool ChaseOneLit(Console& c) {
  // Either channel passes because chase 1 alternates between channels 1 and 2, and which step is
  // lit when the level is read depends on timing. The "chase 8 SELECT" and "Preview Chase" rows
  // pass as soon as one step shows.
  return c.WaitFor([&] { return c.Level(1) == 255 || c.Level(2) == 255; });
}

// This is the setup for the chase step rows. It opens chase 1's step screen and presses the cell
// of step 1, so step 1 is the screen's object before the row's own key. That is why the step CHAN
// row expects channel 1 lit and NEXT expects "Chase 1 Step 2" with channel 2.
void StepScreenOfChaseOne(Console& c) { flow::Drive(c, "Chase 1 Shift Chase {1.Step}"); }
// This is the setup for the rows whose keys must land in the snap editor rather than on the snap
// screen from home. PREV from snap 2 reads "Snap 1", and BACK needs two presses to reach home.
void SnapTwoOpened(Console& c) { c.Keys("Edit Snap 2 Enter"); }
// This goes one level further, to playback entry 3 of snap 2. No store puts anything on that
// entry, which is why the "[On]" row expects "PLAYBACK IS EMPTY". The scene and chase choice rows
// add Scene or Chase after these same keys.
void SnapTwoEntryThree(Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter"); }

// Each row gives a name, an optional setup, the keys pressed and a check of what follows. A row
// with a null check carries a text instead that says why it is not read. The number after the
// object's name in a row is the key code the screen takes, and a number in parentheses in a
// section heading is the screen's own. Braces such as "{3.Scene}" press the U-key of the cell so
// labelled, and square brackets such as "[Back <<]" press the soft key of that label.
TEST(ObjectScreenKeysTable, EveryCodeEachScreenTakesActsAsItsRowSays) {
  // Rows are grouped by screen, and a row's keys assume the show BuildShow made: scenes 1 to 4,
  // chases 1 and 2, snap 2, group 1, focus library 1, effect 1 and cues 1 and 2.
  Row rows[] = {
      // The frame every object screen runs its keys in.
      {"frame: with no object on the level a key goes to the main screen", nullptr, "Scene Chan",
       flow::Opens(screen::Id::kEditor)},
      {"frame: a typed number becomes the object, then the key acts on it", nullptr, "Scene 3 Chan",
       OpensLit(screen::Id::kEditor, 3)},
      {"frame: AT with no copy waiting does nothing", nullptr, "Scene 3 At",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kScene) && !c.Shows("ILLEGAL"); }},
      {"frame: a U-key beyond the type's limit is no object number", nullptr, "", nullptr,
       "every U-key names a number within the limits (the highest cell of a page is 240 for scenes)"},

      // Scene (6).
      {"scene 4 CHAN: the scene into the editor, then the set key", nullptr, "Scene 3 Chan",
       OpensLit(screen::Id::kEditor, 3)},
      {"scene 4 CHAN while a copy waits: the grab from the editor", nullptr, "Copy Scene 3 Chan",
       flow::Opens(screen::Id::kGrabFromEditor)},
      {"scene 8 SELECT: load the scene on the playback", nullptr, "Scene 3 PB2 F1=255",
       [](Console& c) { return c.WaitForLevel(3, 255); }},
      {"scene 54 U-key: load the scene on a playback", nullptr, "Scene {3.Scene}",
       OpensShowing(screen::Id::kAssignToPlayback, "> Scene 3 Assign/enter")},
      {"scene 16 PB: load the scene on the playbacks typed next", nullptr, "Scene 3 Pb",
       OpensShowing(screen::Id::kAssignToPlayback, "> Scene 3 Assign/enter")},
      // The scene stepped from stays in the number selection beside the next
      // one ("Scene 1 2"): the row reads the scene stepped to.
      {"scene 25 NEXT: the next scene", nullptr, "Edit Scene {1.Scene} Next",
       [](Console& c) {
         // The command line is read once here. In the example "Edit Scene {1.Scene} Next" it is
         // expected to end in " 2", because scene 1 stays in the selection beside scene 2 ("Scene
         // 1 2").
         const std::string line = c.CommandLine();
         // The size guard keeps the compare in range: with fewer than two characters, size() - 2
         // would wrap around and compare would throw std::out_of_range. For a line of 9 characters
         // such as "> Scene 1" followed by " 2" trimmed to "Scene 1 2", compare starts at 7 and
         // takes " 2"; a line of exactly two characters is rejected, since at least one scene has
         // to come before the one stepped to.
         return line.size() > 2 && line.compare(line.size() - 2, 2, " 2") == 0;
       }},
      {"scene 26 GROUP: the scene into the editor, then the GROUP key", nullptr, "Scene 3 Group",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kGroup) && c.WaitForLevel(3, 255); }},
      {"scene 49 ENTER: the scene into the editor, home", nullptr, "Scene 3 Enter", OpensLit(screen::Id::kMain, 3)},
      {"scene 50 AT while copying: the copy's target", nullptr, "Copy Scene 3 At 9 Enter",
       flow::Says("SCENE STORED(#9)")},
      {"scene 73 COPY: the copy screen of scenes", nullptr, "Scene 3 Copy", flow::Opens(screen::Id::kCopyScene)},
      {"scene 145 MOVE: the move screen of scenes", nullptr, "Scene 3 Shift Copy", flow::Opens(screen::Id::kMoveScene)},
      {"scene 75 TIME: the scene's times", nullptr, "Scene 3 Time", flow::Opens(screen::Id::kSceneTimes)},
      {"scene 98 \"View Solo\": the scene into the editor", nullptr, "Scene 3 [View Solo]",
       OpensLit(screen::Id::kScene, 3)},
      {"scene 160 \"Exam\": the view screen", nullptr, "Scene 3 [Exam]", flow::Opens(screen::Id::kView)},
      {"scene: another key goes to the main screen", nullptr, "Scene 3 Snap", flow::Opens(screen::Id::kSnap)},
      {"scene: DELETE with no scene on the level stays the scene screen's", nullptr, "Scene Delete",
       [](Console& c) { return !flow::OnScreen(c, screen::Id::kDelete); }},

      // Chase (7).
      {"chase 4 CHAN: the chase's set key", nullptr, "Chase 1 Chan", flow::Opens(screen::Id::kEditor)},
      {"chase 4 CHAN while a copy waits: the grab from the editor", nullptr, "Copy Chase 1 Chan",
       flow::Opens(screen::Id::kGrabFromEditor)},
      {"chase 8 SELECT: load the chase on the playback", nullptr, "Chase 1 PB2 F1=255", ChaseOneLit},
      {"chase 54 U-key: load the chase on a playback", nullptr, "Chase {1.Chase}", flow::Opens(screen::Id::kAssignToPlayback)},
      {"chase 16 PB: load the chase on the playbacks typed next", nullptr, "Chase 1 Pb",
       flow::Opens(screen::Id::kAssignToPlayback)},
      {"chase 12 wheel: the chase properties wheel", nullptr, "", nullptr,
       "the chase screen labels no wheel but \"Page\": no properties wheel to turn"},
      {"chase 25 NEXT in the editor: the next chase", nullptr, "Edit Chase {1.Chase} Next",
       flow::CommandShows("Chase 2")},
      {"chase 83 STEP: the step screen", nullptr, "Chase 1 Shift Chase", flow::Opens(screen::Id::kChaseStep)},
      {"chase 46 STEP of the store screens", nullptr, "", nullptr, "only the store screens send it; no key sends it here"},
      {"chase 49 ENTER: the step view, home", nullptr, "Chase 1 Enter", flow::Opens(screen::Id::kMain)},
      {"chase 50 AT while copying: the copy's target", nullptr, "Copy Chase 1 At 9 Enter",
       flow::Says("CHASE STORED(#9)")},
      {"chase 73 COPY: the copy screen of chases", nullptr, "Chase 1 Copy", flow::Opens(screen::Id::kCopyChase)},
      {"chase 145 MOVE: the move screen of chases", nullptr, "Chase 1 Shift Copy", flow::Opens(screen::Id::kMoveChase)},
      {"chase 75 TIME: the chase's times", nullptr, "Chase 1 Time", flow::Opens(screen::Id::kChaseTimes)},
      {"chase 77 BACK: the chase dropped, the screen before", nullptr, "Edit Chase 1 [Back <<]", flow::Opens(screen::Id::kMain)},
      {"chase 89 \"Pattern\": the pattern screen", nullptr, "Edit Chase 1 [Pattern]", flow::Opens(screen::Id::kChasePattern)},
      {"chase 90 \"Manual\": the chase's manual flag", nullptr, "Edit Chase 1 [Manual] [Manual]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kChase) && !c.Shows("ILLEGAL"); }},
      {"chase 92 \"<->\": the chase's direction", nullptr, "Edit Chase 1 [<->] [<->]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kChase) && !c.Shows("ILLEGAL"); }},
      {"chase 93 \"# of Loops\": the loop count screen", nullptr, "Edit Chase 1 [# of Loops]",
       flow::Opens(screen::Id::kChaseLoops)},
      {"chase 98 \"Preview Chase\": the chase plays on the direct playback", nullptr, "Edit Chase 1 [Preview Chase]",
       ChaseOneLit},
      {"chase 107 \"Rewind When Off\": the chase's rewind flag", nullptr, "Edit Chase 1 [Rewind When Off] [Rewind When Off]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kChase) && !c.Shows("ILLEGAL"); }},
      {"chase 108 \"More..\": the advanced properties", nullptr, "Edit Chase 1 [More..]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kChase) && !c.Shows("ILLEGAL"); }},
      {"chase 112 \"Sound\", 114 restart of the preview", nullptr, "", nullptr,
       "the chase screen's layers have neither key (the playback properties have them)"},
      {"chase 160 Exam (SHIFT + BLIND): the view screen", nullptr, "Chase 1 Shift Blind", flow::Opens(screen::Id::kView)},

      // Snap (8).
      {"snap 16 PB: the snap chosen stays", nullptr, "Snap 2 Pb", OpensShowing(screen::Id::kSnap, "> Snap 2")},
      {"snap 17 SNAP: the applying mode; the screen stays", nullptr, "Snap Snap", flow::Opens(screen::Id::kSnap)},
      {"snap 25 PREV (the snap opened for edit): the snap before", SnapTwoOpened, "Prev",
       OpensShowing(screen::Id::kSnap, ">Edit: Snap 1")},
      {"snap 49 ENTER: the snap recalled, home", nullptr, "Snap 2 Enter", flow::Opens(screen::Id::kMain)},
      {"snap 54 U-key: the cell's snap, as ENTER", nullptr, "Snap {2.Snap}", flow::Opens(screen::Id::kMain)},
      {"snap 50 AT while copying: the copy's target", nullptr, "Copy Snap 2 At 9 Enter", flow::Says("SNAP STORED(#9)")},
      {"snap 73 COPY: the copy screen of snaps", nullptr, "Snap 2 Copy", flow::Opens(screen::Id::kCopySnap)},
      {"snap 145 MOVE: the move screen of snaps", nullptr, "Snap 2 Shift Copy", flow::Opens(screen::Id::kMoveSnap)},
      {"snap 74 STORE: the stage stored into the snap", nullptr, "Snap 2 Store", flow::Says("SNAP UPDATED(#2)")},
      {"snap 75 TIME: the snap's times", nullptr, "Snap 2 Time", flow::Opens(screen::Id::kSnapTimes)},
      {"snap 77 BACK (in the editor): the snap screen's back", SnapTwoOpened, "[Back <<] [Back <<]",
       flow::Opens(screen::Id::kMain)},
      {"snap 106 \"PBs On\" / \"PBs Off\": the snap's playbacks", SnapTwoOpened, "[PBs Off]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kSnap) && !c.Shows("ILLEGAL"); }},
      {"snap 111 sound to light", nullptr, "", nullptr, "needs the sound-to-light unit on its serial port"},

      // Library (9, LIB in the editor).
      {"library 2 a bank key: that bank's libraries", nullptr, "Edit Lib Color", flow::CommandShows("Lib Color")},
      {"library 4 CHAN: the library's set key", nullptr, "Edit Lib Focus 1 Chan", flow::Opens(screen::Id::kEditor)},
      {"library 25 PREV: the library before; none before 1", nullptr, "Edit Lib Focus 1 Enter Prev",
       flow::Says("ILLEGAL NUMBER")},
      {"library 26 GROUP: the GROUP key", nullptr, "Edit Lib Focus 1 Group", flow::Opens(screen::Id::kGroup)},
      {"library 49 ENTER: the typed library opened", nullptr, "Edit Lib Focus 1 Enter",
       OpensShowing(screen::Id::kLibrary, ">Edit: Lib Focus 1")},
      {"library 50 AT while copying: the copy's target", nullptr, "Copy Focus 1 At 9 Enter", flow::Says("LIB STORED(#9)")},
      {"library 54 U-key: the cell's library opened", nullptr, "Edit Lib Focus {1.Lib F}",
       OpensShowing(screen::Id::kLibrary, ">Edit: Lib Focus 1")},
      {"library 72 DELETE with no library: the library DELETE", nullptr, "Edit Lib Focus Delete",
       [](Console& c) { return !c.Shows("ILLEGAL KEY"); }},
      {"library 73 COPY: the copy screen of libraries", nullptr, "Edit Lib Focus 1 Copy", flow::Opens(screen::Id::kCopyLibrary)},
      {"library 145 MOVE: the move screen of libraries", nullptr, "Edit Lib Focus 1 Shift Copy", flow::Opens(screen::Id::kMoveLibrary)},
      {"library 98 \"View Solo\": the library into the editor", nullptr, "Edit Lib Focus 1 [View Solo]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kLibrary) && !c.Shows("RECORD NOT FOUND"); }},

      // Group (10, GROUP in the editor).
      {"group 4 CHAN: the group's set key", nullptr, "Edit Group 1 Chan", flow::Opens(screen::Id::kPlaybackEditSelection)},
      {"group 22 a level key: the group select screen takes it", nullptr, "Edit Group 1 Full",
       [](Console& c) { return flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0}); }},
      {"group 25 NEXT: the group's fixtures step", nullptr, "Edit Group 1 Enter Next",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kGroup) && !c.Shows("ILLEGAL"); }},
      {"group 26 GROUP: the GROUP key on the group screen", nullptr, "Edit Group Group", flow::Opens(screen::Id::kGroup)},
      {"group 49 ENTER: the typed group selected", nullptr, "Edit Group 1 Enter",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kGroup) && c.WaitForCommandLine("Group 1"); }},
      {"group 50 AT while copying: the copy's target", nullptr, "Copy Group 1 At 9 Enter", flow::Says("GROUP STORED(#9)")},
      {"group 54 U-key: the cell's group selected", nullptr, "Edit Group {61.All Chns}",
       flow::CommandShows("Group 61")},
      {"group 73 COPY: the copy screen of groups", nullptr, "Edit Group 1 Copy", flow::Opens(screen::Id::kCopyGroup)},
      {"group 145 MOVE: the move screen of groups", nullptr, "Edit Group 1 Shift Copy", flow::Opens(screen::Id::kMoveGroup)},
      {"group 74 STORE with a typed fixture: the fixture first, then the store", nullptr, "ML 4 Edit Group 1 Store",
       [](Console& c) { return !c.Shows("ILLEGAL KEY"); }},

      // Effect (99 from EFFECT; 11 shares its keys).
      {"effect 4 CHAN: the effect's set key", nullptr, "Effect 1 Chan", flow::Opens(screen::Id::kEditor)},
      {"effect 25 PREV: the effect before; none before 1", nullptr, "Effect 1 Enter Prev",
       flow::Says("ILLEGAL NUMBER")},
      {"effect 26 GROUP: the GROUP key", nullptr, "Effect 1 Group", flow::Opens(screen::Id::kGroup)},
      {"effect 49 ENTER: the typed effect opened", nullptr, "Effect 1 Enter", flow::CommandShows(">Edit: Effect 1")},
      {"effect 54 U-key", nullptr, "", nullptr,
       "the effect screen's cells are the built-in effects 49 to 60 and its U-keys the playbacks' (store options)"},
      {"effect 50 AT while copying: the copy's target", nullptr, "Copy Effect 1 At 9 Enter",
       flow::Says("EFFECT STORED(#9)")},
      {"effect 73 COPY: the copy screen of effects", nullptr, "Effect 1 Copy", flow::Opens(screen::Id::kCopyEffect)},
      {"effect 145 MOVE: the move screen of effects", nullptr, "Effect 1 Shift Copy", flow::Opens(screen::Id::kMoveEffect)},
      {"effect 98 \"View\"", nullptr, "", nullptr,
       "no key sends it: the effect screens' first page has no \"View\" and nothing turns to the page that has"},

      // Chase step (12).
      {"step 4 CHAN: the step into the editor, the set key", StepScreenOfChaseOne, "Chan",
       OpensLit(screen::Id::kEditor, 1)},
      {"step 8 SELECT: the playback store", StepScreenOfChaseOne, "PB3",
       [](Console& c) { return !c.Shows("ILLEGAL KEY"); }},
      {"step 25 NEXT: the next step into the editor", StepScreenOfChaseOne, "Next",
       [](Console& c) { return c.WaitForCommandLine("Chase 1 Step 2") && c.WaitForLevel(2, 255); }},
      {"step 26 GROUP: the GROUP key", StepScreenOfChaseOne, "Group", flow::Opens(screen::Id::kGroup)},
      {"step 49 ENTER: the step loaded", StepScreenOfChaseOne, "Enter", [](Console& c) { return c.WaitForLevel(1, 255); }},
      {"step 74 STORE: the step stored, or loaded while the editor is empty", StepScreenOfChaseOne, "Store",
       [](Console& c) { return c.WaitForLevel(1, 255) && !c.Shows("ILLEGAL"); }},
      {"step 50 AT while copying, 73 COPY: the step copy", StepScreenOfChaseOne, "Copy", flow::CommandShows("Copy")},
      {"step 145 MOVE: the step move", StepScreenOfChaseOne, "Shift Copy", flow::CommandShows("Move Chase 1 Step 1")},
      {"step 54 U-key: the cell's step", [](Console& c) { c.Keys("Chase 1 Shift Chase"); }, "{2.Step}",
       flow::CommandShows("Chase 1 Step 2")},
      {"step 72 DELETE: the step deleted after the question", StepScreenOfChaseOne, "Delete",
       flow::Says("ARE YOU SURE?")},
      {"step 75 TIME: the step's times", StepScreenOfChaseOne, "Time", flow::Opens(screen::Id::kStepTimes)},
      {"step 77 BACK: the step screen's back", StepScreenOfChaseOne, "[Back <<] [Back <<]",
       [](Console& c) { return !flow::OnScreen(c, screen::Id::kChaseStep); }},
      {"step 98 \"View Solo\": the step into the editor", StepScreenOfChaseOne, "[View Solo]",
       [](Console& c) { return c.WaitForLevel(1, 255); }},
      {"step: another key goes to the chase screen's", StepScreenOfChaseOne, "Pattern", nullptr,
       "the step screen's layer has no chase property key"},

      // A snap's playback entries (13) and their scene and chase choice (14, 15).
      {"entry 5 SCENE: the scenes to choose", SnapTwoEntryThree, "Scene", flow::Opens(screen::Id::kPlaybackAssignmentScene)},
      {"entry 6 CHASE: the chases to choose", SnapTwoEntryThree, "Chase", flow::Opens(screen::Id::kPlaybackAssignmentChase)},
      {"entry 49 ENTER with a number: the entry's playback", [](Console& c) { c.Keys("Edit Snap 2 Enter Pb"); }, "4 Enter",
       flow::CommandShows("PlayBack 4")},
      {"entry 54 U-key: the entry's playback", [](Console& c) { c.Keys("Edit Snap 2 Enter Pb"); }, "{4.}",
       flow::CommandShows("PlayBack 4")},
      {"entry 77 O.K.: back to the snap", SnapTwoEntryThree, "[O.K.]", flow::Opens(screen::Id::kSnap)},
      {"entry 106 \"On\" on an empty entry: PLAYBACK IS EMPTY", SnapTwoEntryThree, "[On]",
       flow::Says("PLAYBACK IS EMPTY")},
      {"entry's scene 54 U-key: the scene into the entry", [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter Scene"); },
       "{2.Scene}", flow::Says("PLAYBACK(S) STORED")},
      {"entry's chase 54 U-key: the chase into the entry", [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter Chase"); },
       "{1.Chase}", flow::Says("PLAYBACK(S) STORED")},
      {"entry's scene 77 O.K.: back to the entry", [](Console& c) { c.Keys("Edit Snap 2 Enter Pb 3 Enter Scene"); },
       "[O.K.]", flow::Opens(screen::Id::kPlaybackAssignment)},

      // The library screen (83, LIB from home).
      {"library screen 2 a bank key: that bank", nullptr, "Lib Color", flow::CommandShows("Lib Color")},
      {"library screen 25 \"+\": the number selection adds", nullptr, "Lib 1 Plus",
       [](Console& c) { return !c.Shows("ILLEGAL KEY"); }},
      {"library screen 49 ENTER: the typed library opened", nullptr, "Lib 1 Enter", flow::Opens(screen::Id::kLibraryPick)},
      {"library screen 54 U-key: the cell's library onto the lit fixtures", nullptr, "Lib {1.Lib F}",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kLibraryCategory) && !c.Shows("ILLEGAL KEY"); }},
      {"library screen 77 BACK: the screen before", nullptr, "Lib [Back <<]", flow::Opens(screen::Id::kMain)},
      {"library screen 155 \"Lock Libraries\": locked, a second press unlocks", nullptr,
       "Lib [Lock Libraries] [Lock Libraries]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kLibraryCategory) && !c.Shows("ILLEGAL"); }},

      // The direct scene and chase screens.
      {"direct scene (84) and chase (85) screens: 49, 54, 77 and the other keys", nullptr, "", nullptr,
       "no key opens them"},

      // The copy source screen (116, COPY from home).
      {"copy source 2 a bank key: libraries", nullptr, "Copy Focus", OpensShowing(screen::Id::kLibrary, "Copy Lib Focus")},
      {"copy source 44 LIB: libraries", nullptr, "Copy Lib", OpensShowing(screen::Id::kLibrary, "Copy Lib Focus")},
      {"copy source 4 CHAN: the grab of the channels", nullptr, "Copy Chan", flow::CommandShows("Chn")},
      {"copy source 5 SCENE", nullptr, "Copy Scene", flow::Opens(screen::Id::kScene)},
      {"copy source 6 CHASE", nullptr, "Copy Chase", flow::Opens(screen::Id::kChase)},
      {"copy source 17 SNAP", nullptr, "Copy Snap", OpensShowing(screen::Id::kSnap, "Copy Snap")},
      {"copy source 19 QLIST", nullptr, "Copy Shift Show", flow::CommandShows("Qlist")},
      {"copy source 26 GROUP", nullptr, "Copy Group", flow::CommandShows("Group")},
      {"copy source 40 CUE", nullptr, "Copy Show", flow::CommandShows("Copy Cue")},
      {"copy source 45 EFFECT", nullptr, "Copy Effect", flow::CommandShows("Effect")},
  };
  // All rows share this one console and the show built on it once, not a fresh console per row.
  // The fatal-failure check right after it stops the test before any key if starting the console
  // failed.
  Console console;
  ASSERT_FALSE(HasFatalFailure());
  console.Fader(20, 255);
  // BuildShow returns early on a fatal failure rather than ending the test, so the check on the
  // next line is what stops the table from running on a partial show.
  BuildShow(console);
  ASSERT_FALSE(HasFatalFailure());
  // RunKeyTable presses every row against the show above. FadersDownBetweenRows is passed as the
  // step taken between rows, so a level-reading row is not met by faders a row before it left up.
  flow::RunKeyTable(console, rows, flow::FadersDownBetweenRows);
}

}  // namespace
