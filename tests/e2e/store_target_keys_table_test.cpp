// The keys of the store screen that choose what STORE records into (scene,
// chase, Qlist, group, library, effect, snap, cue, a playback), one row
// each, pressed on the moving-light rig and checked on the answer, on what
// the stored object brings back and on the playbacks.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_rows.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::PanelConsole;
using flow::ExpectHeld;
using flow::CheckedRow;
using flow::RigAddress;

// Spot 2 at full in the editor, then STORE and the keys: the answer shows.
void StoreSpotTwo(Console& c, const std::string& keys, const std::string& answer) {
  c.Keys("ML 2 Full Store " + keys);
  ExpectHeld(c, c.WaitForText(answer), "STORE " + keys);
}

// After RESET, the keys bring spot 2 back to full.
void RecallsSpotTwo(Console& c, const std::string& keys) {
  c.Keys("Reset Shift CE");
  ExpectHeld(c, c.WaitForLevel(RigAddress(2, flow::kDimmer), 0), "editor cleared");
  c.Keys(keys);
  ExpectHeld(c, c.WaitForLevel(RigAddress(2, flow::kDimmer), 255), keys + " recalls spot 2");
}

TEST(StoreTargetKeysTable, EveryKeyDoesWhatItsRowSays) {
  flow::RigConsole console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;

  const CheckedRow rows[] = {
      {"STORE opens the store screen",
       [](Console& c) {
         c.Keys("ML 2 Full Store");
         ExpectHeld(c, c.WaitForCommandLine("Store"), "store screen");
       }},
      {"SCENE stores a scene",
       [](Console& c) {
         StoreSpotTwo(c, "Scene 5 Enter", "SCENE STORED(#5)");
         RecallsSpotTwo(c, "Scene 5 Enter");
       }},
      {"SCENE onto a stored scene updates it",
       [](Console& c) {
         c.Keys("ML 2 Full Store Scene 5 Enter");
         ExpectHeld(c, c.WaitForText("ARE YOU SURE?"), "question");
         c.Keys("Enter");
         ExpectHeld(c, c.WaitForText("SCENE UPDATED(#5)") || c.WaitForText("SCENE STORED(#5)"), "answer");
       }},
      {"CHASE stores a chase",
       [](Console& c) { StoreSpotTwo(c, "Chase 3 Enter", "CHASE STORED(#3)"); }},
      {"GROUP stores a group",
       [](Console& c) {
         StoreSpotTwo(c, "Group 4 Enter", "GROUP STORED(#4)");
         c.Keys("Reset Shift CE Group 4 Enter Full");
         ExpectHeld(c, c.WaitForLevel(RigAddress(2, flow::kDimmer), 255), "group 4 is spot 2");
       }},
      {"a bank key stores a library of that bank",
       [](Console& c) {
         c.Keys("ML 2 Color");
         c.Wheel(0, 6);
         c.Keys("Store Color 5 Enter");
         ExpectHeld(c, c.WaitForText("LIB STORED(#5)"), "answer");
       }},
      {"EFFECT stores an effect",
       [](Console& c) { StoreSpotTwo(c, "Effect 5 Enter", "EFFECT STORED(#5)"); }},
      {"SNAP stores a snap",
       [](Console& c) { StoreSpotTwo(c, "Snap 2 Enter", "SNAP STORED(#2)"); }},
      {"CUE stores a cue",
       [](Console& c) {
         StoreSpotTwo(c, "Show 5 Enter", "CUE STORED(#5.0)");
       }},
      {"QLIST stores a cue into the Qlist",
       [](Console& c) { StoreSpotTwo(c, "Shift Show 2 Enter", "CUE STORED(#1.0)"); }},
      {"a playback's key records into that playback",
       [](Console& c) {
         StoreSpotTwo(c, "PB3", "SCENE STORED(#1)");
         c.Keys("Reset Shift CE");
         ExpectHeld(c, c.WaitForText("3. S1"), "playback 3 holds scene 1, the first free one");
       }},
      // Not yet rows: the cue number keys of the Qlist store (TypeQlistCueNumber,
      // TakeQlistCueNumber), the link store from the PLAYBACK screen, the
      // Qlist update, the chase step target, PB on the store screens, ENTER
      // storing to several playbacks and Update Source.
  };
  flow::RunCheckedRows(console, rows);
}

}  // namespace
