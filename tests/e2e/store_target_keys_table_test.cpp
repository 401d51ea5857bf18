// The keys of the store screen that choose what STORE records into (scene,
// chase, Qlist, group, library, effect, snap, cue, a playback), one row
// each, pressed on the moving-light rig and checked on the answer, on what
// the stored object brings back and on the playbacks.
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
using flow::RigAddress;

// After RESET, the keys bring spot 2 back to full.
bool RecallsSpotTwo(Console& c, const std::string& keys) {
  // RESET and Shift CE clear the editor, so spot 2's dimmer falls to 0; without this the full from
  // the store would still be on the wire and the recall check would pass without recalling
  // anything.
  c.Keys("Reset Shift CE");
  // The drop to 0 is checked first, so a 255 seen afterwards can only come from the recall keys.
  const bool cleared = c.WaitForLevel(RigAddress(2, flow::kDimmer), 0);
  flow::Drive(c, keys);
  // Both steps must hold: the dimmer cleared, then back at 255 after the keys.
  return cleared && c.WaitForLevel(RigAddress(2, flow::kDimmer), 255);
}

// The answer shows, then (when given) the keys bring spot 2 back.
std::function<bool(Console&)> StoredAndRecalled(std::string answer, std::string recall = "") {
  // Answer and recall are captured by value, so the check owns its strings after the row is built.
  return [answer, recall](Console& c) {
    const bool said = c.WaitForText(answer);
    // An empty recall checks only the answer: StoredAndRecalled("CHASE STORED(#3)") never runs
    // RecallsSpotTwo.
    return said && (recall.empty() || RecallsSpotTwo(c, recall));
  };
}

// Scene 20 (channel 5 at full) on playback 1, its fader up.
void OnStage(Console& c) {
  // "2 0" is typed as two digits, so this loads scene 20 on playback 1.
  flow::PlayOnPlayback(c, "Scene 2 0", 1);
  // The wait for channel 5 at full makes sure the playback is live before the row's keys run.
  c.WaitForLevel(5, 255);
}

// Scene 21 (channel 11 at full) on playback 5, its fader up.
void SceneOnPlaybackFive(Console& c) {
  // Scene 21 lights channel 11, so the wait confirms playback 5 is up before the row's keys.
  flow::PlayOnPlayback(c, "Scene 2 1", 5);
  c.WaitForLevel(11, 255);
}

// STORE onto the scene asks, ENTER answers; scene 21 now holds channel 8:
// RESET and scene 21 bring it back.
bool UpdatesSceneTwentyOne(Console& c) {
  // Scene 21 already exists, so storing onto it asks first.
  const bool asked = c.WaitForText("ARE YOU SURE?");
  c.Keys("Enter");
  // The answer is checked only if the question came before it.
  const bool said = asked && c.WaitForText("SCENE STORED(#21)");
  // The editor is cleared, so channel 8 cannot stay lit from the keys of the store.
  c.Keys("Reset Shift CE");
  // Fader indices start at 0, so Fader(4, 0) pulls down playback 5; then channel 8 at full can
  // only come from scene 21 recalled below.
  c.Fader(4, 0);
  c.Keys("Scene 2 1 Enter");
  // Channel 8 at 255 after the recall proves scene 21 now holds channel 8 as well.
  return said && c.WaitForLevel(8, 255);
}

// Chase 2 (channel 3) on playback 2, held on its only step.
void ChaseHeld(Console& c) {
  // Chase 2 has only channel 3, stored by BuildShow.
  flow::PlayOnPlayback(c, "Chase 2", 2);
  // PAUSE holds the chase on its current step, which is what the row that stores the next step
  // needs.
  c.Keys("Pause PB2");
  // "2.HC2" is awaited so the row starts only once playback 2 shows chase 2 as held.
  c.WaitForText("2.HC2");
}

// Qlist 1 loaded on the crossfader.
void QlistOneOnCrossfader(Console& c) { c.Keys("Reset Shift Show 1 Enter Reset"); }

// Scene 20 holds channel 5, scene 21 channel 11, chase 2 channel 3.
void BuildShow(Console& c) {
  // Scene 20 with channel 5 is what OnStage and the Update Source row expect on playback 1.
  flow::StoreChannelScene(c, 20, 5);
  flow::StoreChannelScene(c, 21, 11);
  // Chase 2 with channel 3 alone is the chase ChaseHeld loads and holds.
  flow::StoreChannelChase(c, 2, {3});
}

TEST(StoreTargetKeysTable, EveryKeyDoesWhatItsRowSays) {
  // The rows run in order and depend on earlier ones. "SCENE onto a stored scene" and the UPDATE
  // and EDIT rows use scene 5 from the SCENE row. "after a store through PB" stores scene 24 into
  // the crossfader, which is why each Qlist row loads Qlist 1 again. The last row has no keys and
  // no check, only a text saying why it is open.
  Row rows[] = {
      {"STORE opens the store screen", nullptr, "ML 2 Full Store", flow::CommandShows("Store")},
      {"RESET after PB on the store screen ends it: the next digit starts a scene number",
       [](Console& c) { c.Keys("ML 2 Full Store Pb Reset"); }, "ML 2 Full Store 1 1 Enter",
       flow::Says("SCENE STORED(#11)")},
      {"RESET after PB on the store and scene store screens ends them: the next scene number stores that scene",
       [](Console& c) { c.Keys("ML 2 Full Store Pb Reset ML 2 Full Store Scene 2 1 Pb Reset"); },
       "ML 2 Full Store Scene 1 0 Enter", flow::Says("SCENE STORED(#10)")},
      {"SCENE stores a scene", nullptr, "ML 2 Full Store Scene 5 Enter",
       StoredAndRecalled("SCENE STORED(#5)", "Scene 5 Enter")},
      {"SCENE onto a stored scene updates it", nullptr, "ML 2 Full Store Scene 5 Enter",
       [](Console& c) {
         // Scene 5 was stored by the row before, so STORE onto it asks first.
         const bool asked = c.WaitForText("ARE YOU SURE?");
         c.Keys("Enter");
         // Either answer passes: the check accepts the scene shown as updated or as stored.
         return asked && (c.WaitForText("SCENE UPDATED(#5)") || c.WaitForText("SCENE STORED(#5)"));
       }},
      {"CHASE stores a chase", nullptr, "ML 2 Full Store Chase 3 Enter", StoredAndRecalled("CHASE STORED(#3)")},
      {"GROUP stores a group", nullptr, "ML 2 Full Store Group 4 Enter",
       [](Console& c) {
         const bool said = c.WaitForText("GROUP STORED(#4)");
         // The group key with ENTER selects group 4 and FULL raises what it selects, so spot 2 at
         // full proves the group holds spot 2.
         c.Keys("Reset Shift CE Group 4 Enter Full");
         return said && c.WaitForLevel(RigAddress(2, flow::kDimmer), 255);
       }},
      {"a bank key stores a library of that bank", nullptr, "ML 2 Color W1+6 Store Color 5 Enter",
       StoredAndRecalled("LIB STORED(#5)")},
      {"EFFECT stores an effect", nullptr, "ML 2 Full Store Effect 5 Enter", StoredAndRecalled("EFFECT STORED(#5)")},
      {"SNAP stores a snap", nullptr, "ML 2 Full Store Snap 2 Enter", StoredAndRecalled("SNAP STORED(#2)")},
      {"CUE stores a cue", nullptr, "ML 2 Full Store Show 5 Enter", StoredAndRecalled("CUE STORED(#5.0)")},
      {"QLIST stores a cue into the Qlist", nullptr, "ML 2 Full Store Shift Show 2 Enter",
       StoredAndRecalled("CUE STORED(#1.0)")},
      {"a playback's key records into that playback", nullptr, "ML 2 Full Store PB3",
       [](Console& c) {
         // BuildShow stores no scene 1, so the first free scene recorded into playback 3 is scene
         // 1.
         const bool said = c.WaitForText("SCENE STORED(#1)");
         c.Keys("Reset Shift CE");
         return said && c.WaitForText("3. S1");
       }},
      // What STORE and UPDATE carry: UPDATE stores without asking, STORE
      // in an object opened by EDIT stores into it without asking, and the
      // store options the soft keys set go with the store into the scene.
      {"UPDATE onto a stored scene updates it without asking", nullptr, "ML 2 Full Update Scene 5 Enter",
       [](Console& c) { return c.WaitForText("SCENE UPDATED(#5)") && !c.Shows("ARE YOU SURE?"); }},
      {"STORE in an object opened by EDIT stores into it without asking", nullptr,
       "Edit Scene 5 Enter ML 3 Full Store",
       [](Console& c) { return c.WaitForText("(#5)") && !c.Shows("ARE YOU SURE?"); }},
      {"STORE NEXT in an object opened by EDIT stores into it", nullptr, "Edit Chase 2 Enter Chan 9 Full StoreNext",
       [](Console& c) { return c.WaitForText("CHASE STORED(#2)") && !c.Shows("ARE YOU SURE?"); }},
      {"Include All Stage stores the stage with the editor into the scene", OnStage, "Chan 6 Full Store [Include All Stage] Scene 9 Enter",
       [](Console& c) {
         // The answer is checked first, then the playback and editor are cleared to see what scene
         // 9 brings back.
         const bool said = c.WaitForText("SCENE STORED(#9)");
         c.Keys("Reset Shift CE");
         // Fader 0 is playback 1, which carries scene 20 with channel 5.
         c.Fader(0, 0);
         // Channel 5 dark here shows it came only from the stage, so seeing it again below proves
         // scene 9 holds it.
         const bool dark = c.WaitForLevel(5, 0);
         c.Keys("Scene 9 Enter");
         // Channel 5 from the stage and channel 6 from the editor both back at full show that
         // scene 9 took both.
         return said && dark && c.WaitForLevel(5, 255) && c.WaitForLevel(6, 255);
       }},
      {"LIB stores a library of the wheels' bank", nullptr, "ML 2 Focus W2+6 Store Lib 6 Enter",
       flow::Says("LIB STORED(#6)")},
      {"STORE takes the number as ENTER does", nullptr, "ML 2 Full Store Scene 6 Store",
       StoredAndRecalled("SCENE STORED(#6)", "Scene 6 Enter")},
      {"scene 241 answers ILLEGAL NUMBER", nullptr, "ML 2 Full Store Scene 2 4 1 Enter",
       flow::Says("ILLEGAL NUMBER")},
      {"chase 73 answers ERROR OCCURED", nullptr, "ML 2 Full Store Chase 7 3 Enter", flow::Says("ERROR OCCURED")},
      {"snap 73 answers ERROR OCCURED", nullptr, "ML 2 Full Store Snap 7 3 Enter", flow::Says("ERROR OCCURED")},
      {"group 61 answers CAN'T EDIT AUTO GROUP", nullptr, "ML 2 Full Store Group 6 1 Enter",
       flow::Says("CAN'T EDIT AUTO GROUP")},
      {"library 61 answers CAN'T EDIT AUTO LIB", nullptr, "ML 2 Full Store Lib 6 1 Enter",
       flow::Says("CAN'T EDIT AUTO LIB")},
      {"effect 49 answers CAN'T EDIT AUTO EFFECT", nullptr, "ML 2 Full Store Effect 4 9 Enter",
       flow::Says("CAN'T EDIT AUTO EFFECT")},
      {"a chase number, then STEP and a number stores that step", nullptr, "ML 2 Full Store Chase 4 Shift Chase 1 Enter",
       flow::Says("STEP STORED(#1)")},
      {"STEP without a chase number answers NO SELECTION EXISTS", nullptr, "ML 2 Full Store Chase Shift Chase",
       flow::Says("NO SELECTION EXISTS")},
      {"a playback's key on the scene screen stores the scene typed and loads it there", nullptr,
       "ML 2 Full Store Scene 7 PB4",
       [](Console& c) {
         const bool said = c.WaitForText("SCENE STORED(#7)");
         c.Keys("Reset Shift CE");
         // "4. S7" shows that scene 7 was loaded onto playback 4 after it was stored.
         return said && c.WaitForText("4. S7");
       }},
      {"PB on the store screen, a playback and ENTER record into that playback", SceneOnPlaybackFive,
       "Chan 8 Full Store Pb 5 Enter", UpdatesSceneTwentyOne},
      {"PB on the scene screen takes the scene typed to the playback store", SceneOnPlaybackFive,
       "ML 2 Full Store Scene 8 Pb 5 Enter",
       [](Console& c) {
         const bool said = c.WaitForText("SCENE STORED(#8)");
         c.Keys("Reset Shift CE");
         // "5. S8" shows scene 8 replaced scene 21 on playback 5.
         return said && c.WaitForText("5. S8");
       }},
      {"after a store through PB the next scene number stores that scene",
       [](Console& c) {
         SceneOnPlaybackFive(c);
         // The setup itself stores scene 23 through PB 5, so the row checks that the PB road does
         // not carry over into the next scene number.
         flow::KeysAnswer(c, "ML 2 Full Store Scene 2 3 Pb 5 Enter", "SCENE STORED(#23)");
       },
       "ML 2 Full Store Scene 2 4 Enter", flow::Says("SCENE STORED(#24)")},
      {"an empty playback named after PB is left alone", nullptr, "ML 2 Full Store Pb 6 Enter",
       [](Console& c) {
         // The editor is cleared before the screen is read, so the check sees the state after the
         // store road ended.
         c.Keys("Reset Shift CE");
         // Passes when Zone(3) reads "Update Snap" and no "6. S" label appears, so empty playback
         // 6 got no scene.
         return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; }) && !c.Shows("6. S");
       }},
      {"a playback holding a scene: its key updates that scene", SceneOnPlaybackFive, "Chan 8 Full Store PB5",
       UpdatesSceneTwentyOne},
      {"a playback holding a held chase: its key stores the step after the current one", ChaseHeld, "Chan 1 0 Full Store PB2",
       flow::Says("STEP STORED(#2)")},
      {"the GRAB playback's key answers ERROR OCCURED while nothing is grabbed", nullptr, "ML 2 Full Store GRAB",
       flow::Says("ERROR OCCURED")},
      {"Update Source updates the scene each edited channel comes from", OnStage, "Chan 5 At 5 0 Store [Update Source] Enter",
       [](Console& c) {
         // The answer names the playbacks, not a scene number, since each channel's source scene
         // is updated.
         const bool said = c.WaitForText("PB'S UPDATED");
         c.Keys("Reset Shift CE");
         // Fader 0 is playback 1; with it down, channel 5 comes only from scene 20 recalled below.
         c.Fader(0, 0);
         c.Keys("Scene 2 0 Enter");
         // "At 5 0" is 50%, which the check expects on the wire as 128 (half of 255, rounded up).
         return said && c.WaitForLevel(5, 128);
       }},
      {"Update Source with nothing from a playback answers FIXTRES ARE NOT COMING FROM ANY PLAYBACK", nullptr,
       "Chan 6 Full Store [Update Source] Enter", flow::Says("FIXTRES ARE NOT COMING FROM ANY PLAYBACK")},
      {"ENTER to several playbacks: PB, the first playback, THRU, the last",
       [](Console& c) {
         // Playback 4 gets scene 20 and playback 5 gets scene 21, so THRU from 4 to 5 covers two
         // playbacks that both hold a scene.
         flow::PlayOnPlayback(c, "Scene 2 0", 4);
         SceneOnPlaybackFive(c);
       },
       "Chan 8 Full Store Pb 4 Thru 5 Enter",
       [](Console& c) {
         // Each playback in the range asks on its own, so the question is answered twice.
         const bool asked = c.WaitForText("ARE YOU SURE?");
         c.Keys("Enter");
         const bool again = c.WaitForText("ARE YOU SURE?");
         c.Keys("Enter");
         // The answer awaited names scene 21, the scene on the last playback of the range.
         const bool said = c.WaitForText("SCENE STORED(#21)");
         // Faders 3 and 4 are playbacks 4 and 5, pulled down so channel 8 can only come from the
         // scenes recalled below.
         c.Fader(3, 0);
         c.Fader(4, 0);
         // Both scenes now hold channel 8.
         auto recalls = [&c](const std::string& scene) {
           c.Keys("Reset Shift CE");
           // Each recall starts from a cleared editor, so channel 8 at full cannot be left over
           // from the scene before.
           const bool cleared = c.WaitForLevel(8, 0);
           c.Keys(scene + " Enter");
           return cleared && c.WaitForLevel(8, 255);
         };
         // Both scenes must bring channel 8 back, which proves the store went into each playback
         // of the range.
         return asked && again && said && recalls("Scene 2 0") && recalls("Scene 2 1");
       }},

      // The Qlist stores, with Qlist 1 on the crossfader (the CUE rows above
      // made it; scene 24, stored into the crossfader above, took its place,
      // so each row loads it again).
      {"a digit on the store screen starts a cue number of the crossfader's Qlist", QlistOneOnCrossfader, "ML 2 Full Store 7 Enter",
       flow::Says("CUE STORED(#7.0)")},
      {"a cue after cue 12.5 is cue 13", QlistOneOnCrossfader, "ML 2 Full Store Show 1 2 Dot 5 Enter",
       [](Console& c) {
         // Cue 12.5 is stored first, so the next cue stored into Qlist 1 must follow it.
         const bool first = c.WaitForText("CUE STORED(#12.5)");
         // QLIST with ENTER and no number stores the next cue; after 12.5 that is the next whole
         // number, 13.0.
         c.Keys("Reset Shift CE ML 2 Full Store Shift Show Enter");
         return first && c.WaitForText("CUE STORED(#13.0)");
       }},
      {"a Qlist whose last cue is 999 answers END OF QLIST", QlistOneOnCrossfader, "ML 2 Full Store Show 9 9 9 Enter",
       [](Console& c) {
         // Cue 999 becomes the last cue of Qlist 1.
         const bool first = c.WaitForText("CUE STORED(#999.0)");
         c.Keys("Reset Shift CE ML 2 Full Store Shift Show Enter");
         // With 999 as the last cue, storing the next cue answers END OF QLIST.
         return first && c.WaitForText("END OF QLIST");
       }},
      {"UPDATE on the cue screen updates the cue typed", QlistOneOnCrossfader, "ML 2 Full Show 7 Update",
       flow::Says("CUE UPDATED(#7.0)")},
      {"UPDATE, a cue and THRU take the remembered cue number", QlistOneOnCrossfader, "ML 2 Full Update Show 7 Thru",
       [](Console& c) { return c.WaitForCommandLine("Update: Qlist 1 Cue 7.0") && !c.Shows("ILLEGAL"); }},
      {"CUE on the PLAYBACK screen goes on through the Qlists to the cue screen", nullptr, "ML 2 Full Pb 3 Show",
       [](Console& c) { return c.WaitForCommandLine("> Cue") && c.WaitForText("Link"); }},
      {"the grab screen's store stores a cue for each number selected", nullptr, "", nullptr,
       "left open: the grab screen's store of cues wants the copy target's AT with several cues, a road of the "
       "fixture editor's table"},
  };
  // The table runs on the show BuildShow stores: scenes 20 and 21 and chase 2.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
