// The keys of the store screen that choose what STORE records into (scene,
// chase, Qlist, group, library, effect, snap, cue, a playback), one row
// each, pressed on the moving-light rig and checked on the answer, on what
// the stored object brings back and on the playbacks.
#include <gtest/gtest.h>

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
  c.Keys("Reset Shift CE");
  const bool cleared = c.WaitForLevel(RigAddress(2, flow::kDimmer), 0);
  flow::Drive(c, keys);
  return cleared && c.WaitForLevel(RigAddress(2, flow::kDimmer), 255);
}

// The answer shows, then (when given) the keys bring spot 2 back.
std::function<bool(Console&)> StoredAndRecalled(std::string answer, std::string recall = "") {
  return [answer, recall](Console& c) {
    const bool said = c.WaitForText(answer);
    return said && (recall.empty() || RecallsSpotTwo(c, recall));
  };
}

TEST(StoreTargetKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"STORE opens the store screen", nullptr, "ML 2 Full Store", flow::CommandShows<Console>("Store")},
      {"SCENE stores a scene", nullptr, "ML 2 Full Store Scene 5 Enter",
       StoredAndRecalled("SCENE STORED(#5)", "Scene 5 Enter")},
      {"SCENE onto a stored scene updates it", nullptr, "ML 2 Full Store Scene 5 Enter",
       [](Console& c) {
         const bool asked = c.WaitForText("ARE YOU SURE?");
         c.Keys("Enter");
         return asked && (c.WaitForText("SCENE UPDATED(#5)") || c.WaitForText("SCENE STORED(#5)"));
       }},
      {"CHASE stores a chase", nullptr, "ML 2 Full Store Chase 3 Enter", StoredAndRecalled("CHASE STORED(#3)")},
      {"GROUP stores a group", nullptr, "ML 2 Full Store Group 4 Enter",
       [](Console& c) {
         const bool said = c.WaitForText("GROUP STORED(#4)");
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
         const bool said = c.WaitForText("SCENE STORED(#1)");
         c.Keys("Reset Shift CE");
         return said && c.WaitForText("3. S1");
       }},
      // Not yet rows: the cue number keys of the Qlist store (TypeQlistCueNumber,
      // TakeQlistCueNumber), the link store from the PLAYBACK screen, the
      // Qlist update, the chase step target, PB on the store screens, ENTER
      // storing to several playbacks and Update Source.
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, [](Console&) {});
}

}  // namespace
