// The kind keys after COPY, MOVE and DELETE and the number screens of
// DELETE, one row a key, each pressed on the moving-light rig and read where
// a user sees it: the answer, the object lists, the levels.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scenes 1 to 4; chases 1 (two steps), 2 and 3; snaps 2 and 3; group 1
// (spots 2 and 3); focus libraries 1 and 2; effect 1; Qlist 1 with cues 1
// and 2 on the crossfader.
void BuildShow(Console& c) {
  // The rows copy scene 1 to 9 and delete scene 3.
  flow::StoreChannelScenes(c, 4);
  // Chase 1 gets two steps so the step delete row has a step 2 to remove.
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::StoreChannelChase(c, 2, {3});
  // Chase 3 holds only channel 4, which the PB3 row reads to see its playback freed.
  flow::StoreChannelChase(c, 3, {4});
  // Stops before the snaps and cues if a builder raised a fatal failure.
  if (::testing::Test::HasFatalFailure()) return;
  // Snap 2 is the copy source; snap 3 below is the one deleted.
  flow::KeysAnswer(c, "Reset Store Snap 2 Enter", "SNAP STORED(#2)");
  flow::KeysAnswer(c, "Reset Store Snap 3 Enter", "SNAP STORED(#3)");
  flow::StoreGroupLibraryAndEffect(c);
  // ML 4 at full goes into focus library 2, the library the bank-key delete row removes.
  flow::KeysAnswer(c, "Reset ML 4 Full Store Lib Focus 2 Enter", "LIB STORED(#2)");
  // Qlist 1 lies on the crossfader, so the Qlist and cue delete rows meet the "OBJECT IS ON PB"
  // question.
  flow::KeysAnswer(c, "Reset Chan 5 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  flow::KeysAnswer(c, "Reset Chan 6 Full Store Show 2 Enter", "CUE STORED(#2.0)");
}

// DELETE's question answered with O.K.: the delete succeeds.
std::function<bool(Console&)> DeletedAfterQuestion(std::string question = "ARE YOU SURE?") {
  // The default fits objects on no playback; rows deleting what a playback holds pass the
  // on-playback question instead.
  return [question](Console& c) {
    // O.K. is pressed even if the question never came; the row then fails through asked.
    const bool asked = c.WaitForText(question);
    flow::Drive(c, "[O.K.]");
    return asked && c.WaitForText("DELETE SUCCESSFUL");
  };
}

// Rows run in order on one show: scene 9, group 9, effect 9 and Qlist 5 exist only because copy
// rows above made them, so reordering breaks the later MOVE and DELETE rows.
TEST(CopyTargetAndDeleteScreenKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // COPY and MOVE, then the kind (116).
      {"COPY, SCENE: the scene screen takes the source and the target", nullptr, "Copy Scene 1 At 9 Enter",
       flow::Says("SCENE STORED(#9)")},
      {"MOVE, SCENE: the scene moves", nullptr, "Shift Copy Scene 9 At 1 0 Enter", flow::Says("SCENE MOVED(#10)")},
      {"COPY, CHASE", nullptr, "Copy Chase 1 At 9 Enter", flow::Says("CHASE STORED(#9)")},
      {"COPY, QLIST (SHIFT + Show)", nullptr, "Copy Shift Show 1 At 5 Enter", flow::Says("QLIST STORED(#5)")},
      {"COPY, GROUP", nullptr, "Copy Group 1 At 9 Enter", flow::Says("GROUP STORED(#9)")},
      {"COPY, a bank key: that bank's libraries", nullptr, "Copy Focus 1 At 9 Enter", flow::Says("LIB STORED(#9)")},
      {"COPY, LIB", nullptr, "Copy Lib 1 At 8 Enter", flow::Says("LIB STORED(#8)")},
      {"COPY, EFFECT", nullptr, "Copy Effect 1 At 9 Enter", flow::Says("EFFECT STORED(#9)")},
      {"COPY, SNAP", nullptr, "Copy Snap 2 At 9 Enter", flow::Says("SNAP STORED(#9)")},
      {"COPY, CHAN: the grab from the stage of the channels", nullptr, "Copy Chan",
       flow::CommandShows("Chn")},
      {"COPY, CUE: the cues of the crossfader's Qlist", nullptr, "Copy Show", flow::Says("1.Cue")},

      // DELETE, then the kind (100) and the number (101 to 109).
      {"DELETE, SCENE, a number, ENTER deletes the scene", nullptr, "Delete Scene 3 Enter", DeletedAfterQuestion()},
      {"DELETE, SCENE, 1050 answers ERROR OCCURED", nullptr, "Delete Scene 1 0 5 0 Enter", flow::Says("ERROR OCCURED")},
      {"DELETE, CHASE, a number deletes the chase", nullptr, "Delete Chase 2 Enter", DeletedAfterQuestion()},
      {"DELETE, GROUP, 61 answers CAN'T DELETE AN AUTO GROUP", nullptr, "Delete Group 6 1 Enter",
       flow::Says("CAN'T DELETE AN AUTO GROUP")},
      {"DELETE, GROUP, a number deletes the group", nullptr, "Delete Group 9 Enter", DeletedAfterQuestion()},
      {"DELETE, LIB, 61 answers CAN'T DELETE AN AUTO LIB", nullptr, "Delete Lib 6 1 Enter",
       flow::Says("CAN'T DELETE AN AUTO LIB")},
      {"DELETE, a bank key, a number deletes that bank's library", nullptr, "Delete Focus 2 Enter", DeletedAfterQuestion()},
      {"DELETE, EFFECT, 49 answers CAN'T DELETE AN AUTO EFFECT", nullptr, "Delete Effect 4 9 Enter",
       flow::Says("CAN'T DELETE AN AUTO EFFECT")},
      {"DELETE, EFFECT, a number deletes the effect", nullptr, "Delete Effect 9 Enter", DeletedAfterQuestion()},
      {"DELETE, SNAP, a number deletes the snap", nullptr, "Delete Snap 3 Enter", DeletedAfterQuestion()},
      {"DELETE, SHIFT + Show, a number deletes the Qlist", nullptr, "Delete Shift Show 5 Enter", DeletedAfterQuestion()},
      {"DELETE, a Qlist, Show, a cue deletes the cue", nullptr, "Delete Shift Show 1 Show 2 Enter",
       DeletedAfterQuestion("OBJECT IS ON PB, DELETE IT ANY WAY?")},
      {"DELETE, Show on the crossfader's Qlist goes on to its cues", nullptr, "Delete Show 1 Enter",
       DeletedAfterQuestion("OBJECT IS ON PB, DELETE IT ANY WAY?")},
      {"DELETE, a chase, STEP, a step deletes the step", nullptr, "Delete Chase 1 Shift Chase 2 Enter", DeletedAfterQuestion()},
      {"DELETE and the select key of a chase's playback deletes the chase and frees the playback",
       [](Console& c) { flow::PlayOnPlayback(c, "Chase 3", 3); }, "Delete PB3",
       [](Console& c) {
         // The row's setup put chase 3 on playback 3 before DELETE PB3, so the on-playback
         // question is asked.
         const bool deleted = DeletedAfterQuestion("OBJECT IS ON PB, DELETE IT ANY WAY?")(c);
         // Chase 3 holds only channel 4, so level 4 at 0 shows its output stopped, and no "3. C3"
         // shows playback 3 freed; both are checked only after the delete succeeds.
         return deleted && c.WaitForLevel(4, 0) && !c.Shows("3. C3");
       }},
      {"DELETE, DIM: the DMX addresses to clear", nullptr, "Delete Extra", flow::CommandShows("Dimmer")},
      {"DELETE, CHAN: the channels' addresses to clear", nullptr, "Delete Chan", flow::CommandShows("Chn")},
  };
  // BuildShow supplies the starting objects; later rows also rely on those earlier rows made.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
