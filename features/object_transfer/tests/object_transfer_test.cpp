// Show objects copied, moved, exchanged and deleted, by their operations
// and by the copy, move and delete screens.
#include <string_view>

#include "controller/console_core.h"
#include "controller/tests/object_commands_fixture.h"
#include "features/chases/chases.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "features/objects/tests/objects_test_access.h"
#include "tables/help_texts.h"

namespace {

// ObjectTransfers adds SetUpShow to the shared command fixture. The table-driven screen tests call
// it before each case, so every case starts from the same scenes, chase and snap, and the moves of
// one case cannot leak into the next.
class ObjectTransfers : public ObjectCommands {
 protected:
  // Scenes 1..6 (cell 0 at the scene's number), chase 1 with steps 1..3
  // (cell 0 at 21..23) and snap 1, the current one; what was there goes.
  void SetUpShow() {
    // What is there goes; what is not is gone already.
    const auto gone = [](MessageCode r) { return r == msg::DeleteSuccessful || r == msg::RecordNotFound; };
    // Scenes 10, 11, 239 and 240 are cleared as well because the screen cases use them as move and
    // copy targets. A call passes whether it deleted something or found nothing, so the first
    // setup on an empty show and each later rebuild both succeed.
    for (std::uint32_t n : {1u, 2u, 3u, 4u, 5u, 6u, 10u, 11u, 239u, 240u}) EXPECT_TRUE(gone(CObjectTransfer::Of(*core).DeleteScene(n)));
    EXPECT_TRUE(gone(CObjectTransfer::Of(*core).DeleteChase(1)));
    EXPECT_TRUE(gone(CObjectTransfer::Of(*core).DeleteSnap(1)));
    // Snap 5 is the target of the current-snap move, so it must start absent.
    EXPECT_TRUE(gone(CObjectTransfer::Of(*core).DeleteSnap(5)));
    // Scene n holds the value n in cell 0, so a later StoredValue(kScene, n, 0) shows which source
    // landed where. For example, {10, 1} means scene 1's content now sits at scene 10.
    for (std::uint16_t n = 1; n <= 6; ++n) AddLook(Dir::kScene, n, {{0, n}});
    ASSERT_NE(CObjects::Of(*core).CreateChase(1), kNoHandle);
    for (std::uint16_t s = 1; s <= 3; ++s) {
      // Step records are numbered chase times 10000 plus the step, so chase 1 step s is 10000 + s.
      // Cell 0 holds 20 + s, which gives 21, 22 and 23; a later move of steps 2 and 3 to 5
      // therefore leaves 22 and 23 at 10005 and 10006.
      AddLook(Dir::kChaseStep, 10000u + s, {{0, static_cast<std::uint16_t>(20 + s)}}, 1);
      // The record alone does not make a step: ChangeChaseSteps with true adds step s to chase 1's
      // step set, which is what HasStep later reads.
      EXPECT_EQ(CObjectTransfer::Of(*core).ChangeChaseSteps(1, s, true), msg::Done);
    }
    // CurrSnap is set before snap 1 is created, so snap 1 is the current snap that the "move the
    // current snap" case moves.
    show_header.CurrSnap = 1;
    ASSERT_NE(CObjects::Of(*core).CreateSnap(1), kNoHandle);
    // Each case starts on the main screen; the scene-into-step cases switch to their own screens
    // from here.
    core->GoToMode(screen::kMain, 0, 1);
  }
};

// Refusals of every kind, the automatic objects first.
TEST_F(ObjectTransfers, CopyMoveAndDeleteRefusals) {
  // Scene 5 holds 100 and group 3 has one member. The checks after the table confirm that no
  // refused call changed either of them.
  AddLook(Dir::kScene, 5, {{0, 100}});
  AddGroup(3, {{0, 0}});
  // Each row names the call for the failure message, runs it on the transfer object and gives the
  // code it must return.
  struct Case {
    const char* what;
    std::function<MessageCode(CObjectTransfer&)> run;
    MessageCode expected;
  } cases[] = {
      {"scene onto itself", [](CObjectTransfer& c) { return c.CopyScene(5, 5); }, msg::Error},
      {"scene to 2001", [](CObjectTransfer& c) { return c.CopyScene(5, 2001); }, msg::Error},
      {"scene 0", [](CObjectTransfer& c) { return c.CopyScene(0, 6); }, msg::Error},
      {"missing scene", [](CObjectTransfer& c) { return c.CopyScene(6, 7); }, msg::RecordNotFound},
      {"chase 73", [](CObjectTransfer& c) { return c.CopyChase(1, 73); }, msg::Error},
      {"missing chase", [](CObjectTransfer& c) { return c.CopyChase(4, 5); }, msg::RecordNotFound},
      {"step 49", [](CObjectTransfer& c) { return c.CopyStep(1, 2, 1, 49, false); }, msg::Error},
      {"step onto itself", [](CObjectTransfer& c) { return c.CopyStep(1, 1, 2, 2, false); }, msg::Error},
      {"snap 0", [](CObjectTransfer& c) { return c.CopySnap(0, 2); }, msg::Error},
      {"cue onto itself", [](CObjectTransfer& c) { return c.CopyCue(10010, 10010); }, msg::Error},
      {"from auto group", [](CObjectTransfer& c) { return c.CopyGroup(61, 3); }, msg::CantCopyAutoGroup},
      {"to auto group", [](CObjectTransfer& c) { return c.CopyGroup(3, 61); }, msg::CantEditAutoGroup},
      {"group onto itself", [](CObjectTransfer& c) { return c.CopyGroup(3, 3); }, msg::Error},
      {"from auto lib", [](CObjectTransfer& c) { return c.CopyLibrary(1, 61, 3); }, msg::CantCopyAutoLib},
      {"to auto lib", [](CObjectTransfer& c) { return c.CopyLibrary(1, 3, 61); }, msg::CantCopyAutoLib},
      {"from auto effect", [](CObjectTransfer& c) { return c.CopyEffect(49, 3); }, msg::CantCopyAutoEffect},
      {"to auto effect", [](CObjectTransfer& c) { return c.CopyEffect(3, 49); }, msg::CantEditAutoEffect},
      {"move auto group", [](CObjectTransfer& c) { return c.DetachGroup(61); }, msg::CantCopyAutoGroup},
      {"move auto lib", [](CObjectTransfer& c) { return c.DetachLibrary(1, 61); }, msg::CantEditAutoLib},
      {"move lib 0", [](CObjectTransfer& c) { return c.DetachLibrary(1, 0); }, msg::CantCopyAutoLib},
      {"move auto effect", [](CObjectTransfer& c) { return c.DetachEffect(49); }, msg::CantCopyAutoEffect},
      {"attach from auto group", [](CObjectTransfer& c) { return c.AttachObjectAt(61, 3, 8); }, msg::CantCopyAutoGroup},
      {"attach to auto group", [](CObjectTransfer& c) { return c.AttachObjectAt(3, 61, 8); }, msg::CantEditAutoGroup},
      {"attach to group 109", [](CObjectTransfer& c) { return c.AttachObjectAt(3, 109, 8); }, msg::Error},
      {"attach scene 0", [](CObjectTransfer& c) { return c.AttachObjectAt(5, 0, 1); }, msg::IllegalNumber},
      {"attach nothing parked", [](CObjectTransfer& c) { return c.AttachObjectAt(5, 6, 1); }, msg::RecordNotFound},
      {"attach to auto effect", [](CObjectTransfer& c) { return c.AttachEffectAt(3, 49); }, msg::CantEditAutoEffect},
      {"attach to auto lib", [](CObjectTransfer& c) { return c.AttachLibraryAt(3, 61, 3, 1); }, msg::CantEditAutoLib},
      {"delete auto group", [](CObjectTransfer& c) { return c.DeleteGroup(61); }, msg::CantDeleteAutoGroup},
      {"delete auto lib", [](CObjectTransfer& c) { return c.DeleteLibrary(1, 61); }, msg::CantEditAutoLib},
      {"delete auto effect", [](CObjectTransfer& c) { return c.DeleteEffect(49); }, msg::CantEditAutoEffect},
      {"delete missing group", [](CObjectTransfer& c) { return c.DeleteGroup(4); }, msg::RecordNotFound},
      {"delete scene 2001", [](CObjectTransfer& c) { return c.DeleteScene(2001); }, msg::Error},
      {"delete Qlist 73", [](CObjectTransfer& c) { return c.DeleteQlist(73); }, msg::RecordNotFound},
  };
  // Every call goes through Ask, so a refusal that first put an overwrite question would be caught
  // by the check on asked below.
  for (const Case& c : cases) EXPECT_EQ(Ask([&] { return c.run(CObjectTransfer::Of(*core)); }), c.expected) << c.what;
  // No refusal may reach a question: every check in the table happens before any target is offered
  // for overwrite.
  EXPECT_TRUE(asked.empty());
  // Neither the copy sources nor the target group changed.
  EXPECT_EQ(StoredValue(Dir::kScene, 5, 0), 100);
  EXPECT_EQ(GroupMembers(3).size(), 1u);
}

// Copying onto an occupied number asks first. A Cancelled reply leaves the target as it was, and a
// Done reply replaces it.
TEST_F(ObjectTransfers, CopyOntoAnExistingObjectAsksFirst) {
  AddLook(Dir::kScene, 5, {{0, 100}});
  AddLook(Dir::kScene, 6, {{1, 50}});
  // answer is the reply the fixture gives to a question; it is Cancelled for the first attempt.
  answer = msg::Cancelled;
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).CopyScene(5, 6); }), msg::Cancelled);
  EXPECT_EQ(ObjectsTestAccess::State(CObjects::Of(*core)).EntryState, 4);
  // Scene 6 keeps its own cell 1, so the cancelled copy wrote nothing.
  EXPECT_EQ(StoredValue(Dir::kScene, 6, 1), 50);
  answer = msg::Done;
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).CopyScene(5, 6); }), msg::Done);
  EXPECT_EQ(StoredValue(Dir::kScene, 6, 0), 100);
  // Cell 1 now reads -1 (absent). The copy replaced scene 6 whole with scene 5, which has no cell
  // 1; the two scenes were not merged.
  EXPECT_EQ(StoredValue(Dir::kScene, 6, 1), -1);
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).CopyScene(5, 7); }), msg::Done);  // a new target is not asked about
  // Exactly two questions were asked, both for the occupied scene 6; the copy to the empty scene 7
  // added none.
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ObjectTransfers, CopiedChaseEndsWithTheSourcesSteps) {
  ASSERT_NE(CObjects::Of(*core).CreateChase(1), kNoHandle);
  ASSERT_NE(CObjects::Of(*core).CreateChase(2), kNoHandle);
  // Chase 1 gets steps 1 and 3, holding 10 and 30 in records 10001 and 10003.
  for (std::uint32_t s : {1u, 3u}) {
    AddLook(Dir::kChaseStep, 10000 + s, {{0, static_cast<std::uint16_t>(10 * s)}}, 1);
    EXPECT_EQ(CObjectTransfer::Of(*core).ChangeChaseSteps(1, s, true), msg::Done);
  }
  // Chase 2 starts with its own step 2 (record 20002, value 99), which the copy must remove.
  AddLook(Dir::kChaseStep, 20002, {{0, 99}}, 1);
  EXPECT_EQ(CObjectTransfer::Of(*core).ChangeChaseSteps(2, 2, true), msg::Done);
  // The copy onto the existing chase 2 asks, and the fixture's default reply lets it go ahead.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).CopyChase(1, 2); }), msg::Done);
  const kelvo::ChaseStepSet steps = CChases::Of(*core).ChaseStepsOf(2);
  EXPECT_TRUE(steps.HasStep(1));
  // The target ends with exactly the source's steps 1 and 3, not the union of both step sets.
  EXPECT_FALSE(steps.HasStep(2));
  EXPECT_TRUE(steps.HasStep(3));
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 20001, 0), 10);
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 20003, 0), 30);
  EXPECT_FALSE(Exists(Dir::kChaseStep, 20002));  // the old step does not linger
  // The source step 10001 is unchanged by the copy.
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 10001, 0), 10);

  // A scene copied into a step becomes a step of the chase.
  AddLook(Dir::kScene, 4, {{2, 44}});
  // CopySceneToStep(4, 2, 5) puts scene 4 into chase 2 step 5, which is record 20005. It answers
  // StepStored rather than Done.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).CopySceneToStep(4, 2, 5); }), msg::StepStored);
  EXPECT_TRUE(CChases::Of(*core).ChaseStepsOf(2).HasStep(5));
  // Scene 4's cell 2, holding 44, arrives in cell 2 of the new step.
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 20005, 2), 44);
  // Exchange swaps two steps' contents.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).ExchangeSteps(2, 2, 1, 5, true); }), msg::Done);
  // After swapping steps 1 and 5 of chase 2, record 20001 holds the scene's 44 in cell 2, and
  // record 20005 holds the old step 1's 10 in cell 0.
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 20001, 2), 44);
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 20005, 0), 10);
}

// A move runs in two calls. Detach takes the object out of the directory and parks it; the attach
// call then places it at the target or sends it back.
TEST_F(ObjectTransfers, MoveAsksAndCancelPutsTheObjectBack) {
  AddGroup(4, {{0, 4}});
  AddGroup(7, {{0, 1}});
  // Once detached, group 4 is no longer found under its number.
  ASSERT_EQ(CObjectTransfer::Of(*core).DetachGroup(4), msg::Done);
  EXPECT_FALSE(Exists(Dir::kGroup, 4));
  answer = msg::Cancelled;
  // Attaching onto the occupied group 7 asks. On Cancelled, group 4 returns with its member and
  // group 7 keeps its own.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).AttachObjectAt(4, 7, Dir::kGroup); }), msg::Cancelled);
  EXPECT_EQ(GroupMembers(4), (std::vector<kelvo::GroupMember>{{0, 4}}));
  EXPECT_EQ(GroupMembers(7), (std::vector<kelvo::GroupMember>{{0, 1}}));

  // The second attempt accepts the question.
  answer = msg::Done;
  ASSERT_EQ(CObjectTransfer::Of(*core).DetachGroup(4), msg::Done);
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).AttachObjectAt(4, 7, Dir::kGroup); }), msg::Done);
  EXPECT_FALSE(Exists(Dir::kGroup, 4));
  // Group 7 now holds group 4's member, group 4 is gone and nothing is left parked to restore
  // later.
  EXPECT_EQ(GroupMembers(7), (std::vector<kelvo::GroupMember>{{0, 4}}));
  EXPECT_EQ(CObjectTransfer::Of(*core).ParkedObjects().size(), 0u);
}

TEST_F(ObjectTransfers, MovesNeverDestroyTheirSource) {
  // A chase moved onto its own number stays with its steps.
  ASSERT_NE(CObjects::Of(*core).CreateChase(3), kNoHandle);
  AddLook(Dir::kChaseStep, 30001, {{0, 7}}, 1);
  EXPECT_EQ(CObjectTransfer::Of(*core).ChangeChaseSteps(3, 1, true), msg::Done);
  // Chase 3 is detached and attached at its own number. No question is put, and its step 30001
  // survives with value 7.
  ASSERT_EQ(CObjectTransfer::Of(*core).DetachChase(3), msg::Done);
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).AttachChaseAt(3, 3, Dir::kChase); }), msg::Done);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 30001, 0), 7);
  // ... and moved elsewhere takes them along.
  ASSERT_EQ(CObjectTransfer::Of(*core).DetachChase(3), msg::Done);
  // Attached at chase 8, the chase takes its step along, renumbered from 30001 to 80001.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).AttachChaseAt(3, 8, Dir::kChase); }), msg::Done);
  EXPECT_FALSE(Exists(Dir::kChase, 3));
  EXPECT_TRUE(CChases::Of(*core).ChaseStepsOf(8).HasStep(1));
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 80001, 0), 7);

  // The current snap stays where it is: its move is refused and the target
  // is neither asked about nor deleted.
  show_header.CurrSnap = 2;
  // Snap 2 is made current before it is created, and snap 5 is the occupied target.
  ASSERT_NE(CObjects::Of(*core).CreateSnap(2), kNoHandle);
  ASSERT_NE(CObjects::Of(*core).CreateSnap(5), kNoHandle);
  ASSERT_EQ(CObjectTransfer::Of(*core).DetachSnap(2), msg::Done);
  // Moving the current snap to 5 returns Error and leaves both snaps in place, with no question
  // asked.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).AttachObjectAt(2, 5, Dir::kSnap); }), msg::Error);
  EXPECT_TRUE(Exists(Dir::kSnap, 2));
  EXPECT_TRUE(Exists(Dir::kSnap, 5));
  ASSERT_EQ(CObjectTransfer::Of(*core).DetachSnap(2), msg::Done);
  // Attaching it back onto its own number 2 returns IllegalNumber, and the snap is still there.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).AttachObjectAt(2, 2, Dir::kSnap); }), msg::IllegalNumber);
  EXPECT_TRUE(Exists(Dir::kSnap, 2));
  // Neither snap refusal reached a question.
  EXPECT_TRUE(asked.empty());

  // A step moved onto a chase that refuses it goes back where it was.
  AddLook(Dir::kChaseStep, 80002, {{0, 9}}, 1);
  EXPECT_EQ(CObjectTransfer::Of(*core).ChangeChaseSteps(8, 2, true), msg::Done);
  // Step 2 of chase 8 is detached, and its target, step 1, is occupied by the step moved in
  // earlier (80001), so the attach will ask.
  ASSERT_EQ(CObjectTransfer::Of(*core).DetachStep(8, 2), msg::Done);
  answer = msg::Cancelled;
  // On Cancelled, the detached step goes back: 80002 keeps 9 and chase 8 again lists step 2.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).AttachStepAt(8, 8, 2, 1); }), msg::Cancelled);
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 80002, 0), 9);
  EXPECT_TRUE(CChases::Of(*core).ChaseStepsOf(8).HasStep(2));
}

// A step taken out by a move that nothing put back goes home into its own
// chase, not under chase 0.
TEST_F(ObjectTransfers, AStepLeftOverByAMoveGoesBackIntoItsOwnChase) {
  ASSERT_NE(CObjects::Of(*core).CreateChase(8), kNoHandle);
  // The handle is kept so the test can check that the restore puts back the same object.
  const ObjectHandle step = AddLook(Dir::kChaseStep, 80002, {{0, 9}}, 1);
  EXPECT_EQ(CObjectTransfer::Of(*core).ChangeChaseSteps(8, 2, true), msg::Done);
  // The step is detached and never attached, so only RestoreParkedObjects can bring it back.
  ASSERT_EQ(CObjectTransfer::Of(*core).DetachStep(8, 2), msg::Done);
  ASSERT_FALSE(Exists(Dir::kChaseStep, 80002));
  CObjectTransfer::Of(*core).RestoreParkedObjects();
  // The restored step is found under its full record number 80002 with the same handle.
  EXPECT_EQ(dir_.FindObject(Dir::kChaseStep, 0, 80002), step);
  // It must not come back numbered by its step alone, as 2.
  EXPECT_FALSE(Exists(Dir::kChaseStep, 2)) << "the step went back as step 2 of chase 0";
  EXPECT_TRUE(CChases::Of(*core).ChaseStepsOf(8).HasStep(2));
}

// The scenes a snap's entries own are deleted with the snap or cue that
// owns them; the live scene they were copied from stays.
TEST_F(ObjectTransfers, DeletingASnapOrACueDeletesTheScenesItsEntriesOwn) {
  AddLook(Dir::kScene, 1003, {{0, 50}});
  // live is a pot state playing scene 1003, to be stored into a snap entry.
  const kelvo::PotState live = PlayingScene(1003);
  ASSERT_NE(CObjects::Of(*core).CreateQlist(3), kNoHandle);
  const std::uint32_t owners[] = {4u, 30010u};  // snap 4, cue 1 of Qlist 3
  for (std::uint32_t n : owners) {
    ASSERT_NE(CObjects::Of(*core).CreateSnap(n), kNoHandle);
    // Each owner's record is pinned, written through a SnapRecord view and unpinned, so the write
    // lands in the directory's copy.
    const ObjectHandle h = dir_.FindObject(Dir::kSnap, 0, n);
    CObjectDirectory::Entry e;
    dir_.ReadEntry(h, e);
    std::uint8_t* p = dir_.PinRecord(h);
    ASSERT_EQ(kelvo::SnapRecord(p, e.record_size).StorePotState(2, live, &dir_), msg::Done);
    dir_.UnpinRecord(p);
  }
  // StorePotState gave each entry its own scene, whose number is the entry's AssignmentNum. The
  // next checks show that both scenes exist and are distinct.
  const std::uint32_t copy_of_snap = SnapEntry(4, 2).AssignmentNum;
  const std::uint32_t copy_of_cue = SnapEntry(30010, 2).AssignmentNum;
  ASSERT_TRUE(Exists(Dir::kScene, copy_of_snap));
  ASSERT_TRUE(Exists(Dir::kScene, copy_of_cue));
  ASSERT_NE(copy_of_snap, copy_of_cue);

  // Deleting snap 4 removes only the scene its entry owned; the cue's scene stays.
  EXPECT_EQ(CObjectTransfer::Of(*core).DeleteSnap(4), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kScene, copy_of_snap));
  EXPECT_TRUE(Exists(Dir::kScene, copy_of_cue));
  // Deleting the cue then removes its scene, and the live scene 1003 is still there.
  EXPECT_EQ(CObjectTransfer::Of(*core).DeleteCue(30010), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kScene, copy_of_cue));
  EXPECT_TRUE(Exists(Dir::kScene, 1003));
}

TEST_F(ObjectTransfers, TheDeleteOfScene3000TakesNoOtherScene) {
  AddLook(Dir::kScene, 5, {{0, 100}});
  AddLook(Dir::kScene, 3000, {{0, 80}});
  // DeleteScene3000(5) returns Done yet leaves scene 5: the call acts only on scene 3000.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).DeleteScene3000(5); }), msg::Done);
  EXPECT_TRUE(Exists(Dir::kScene, 5));
  // On scene 3000 it deletes, and a second call finds nothing and answers RecordNotFound.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).DeleteScene3000(3000); }), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kScene, 3000));
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).DeleteScene3000(3000); }), msg::RecordNotFound);
}

TEST_F(ObjectTransfers, DeletedSceneLeavesNoEntryInAnySnap) {
  // objects is a reference to the objects editor's state, so the pins below and the check on
  // LookUnderEdit see the same slots the delete works on.
  ObjectEditState& objects = ObjectsTestAccess::State(CObjects::Of(*core));
  AddLook(Dir::kScene, 12, {{0, 80}});
  const kelvo::PotState uses = PlayingScene(12);
  for (std::uint32_t n : {1u, 72u, 30010u}) {
    ASSERT_NE(CObjects::Of(*core).CreateSnap(n), kNoHandle);
    // Each snap is pinned into SnapUnderEdit and written through its record pointer, storing scene
    // 12 in entry 3, then unpinned.
    CObjects::Of(*core).PinObject(objects.SnapUnderEdit, dir_.FindObject(Dir::kSnap, 0, n));
    CObjectDirectory::Entry e;
    dir_.ReadEntry(objects.SnapUnderEdit.Handle, e);
    EXPECT_EQ(kelvo::SnapRecord(objects.SnapUnderEdit.Record, e.record_size).StorePotState(3, uses, &dir_), msg::Done);
    CObjects::Of(*core).UnpinObject(objects.SnapUnderEdit);
  }
  // The editor holds the scene; the delete takes it from the editor too.
  CObjects::Of(*core).PinObject(objects.LookUnderEdit, dir_.FindObject(Dir::kScene, 0, 12));
  // The delete runs while the editor still holds scene 12 pinned.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).DeleteScene(12); }), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kScene, 12));
  // The editor's record pointer is cleared, so it no longer points into the deleted scene.
  EXPECT_EQ(objects.LookUnderEdit.Record, nullptr);
  // Entry 3 of each of the three snaps is now empty, not left pointing at the deleted scene.
  for (std::uint32_t n : {1u, 72u, 30010u}) EXPECT_EQ(SnapEntry(n, 3).Mode, kelvo::PlaybackKind::kEmpty) << n;
  // A second delete of scene 12 finds nothing.
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).DeleteScene(12); }), msg::RecordNotFound);
}

TEST_F(ObjectTransfers, DeletedLibraryLeavesItsValuesInTheScenes) {
  AddLook(Dir::kLibrary, 10003, {{kMoverDimmer, 200}}, 2, 1);
  // Library cell 1, 3 is pinned in the palettes, so the check after the delete can see it cleared.
  ASSERT_EQ(palettes_.PinCell(1, 3), msg::Done);
  // Scene 12's dimmer cell holds 0 with a reference to library 3; cell 0 holds a plain 40.
  AddLook(Dir::kScene, 12, {{kMoverDimmer, 0, 3}, {0, 40}});
  std::uint8_t library = 0;
  // StoredValue gives the cell's value, and through its last argument the library the cell refers
  // to.
  EXPECT_EQ(StoredValue(Dir::kScene, 12, kMoverDimmer, &library), 0);  // a reference only
  EXPECT_EQ(library, 3);

  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).DeleteLibrary(1, 3); }), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kLibrary, 10003));
  EXPECT_EQ(palettes_.Cell(1, 3), nullptr);
  // After the delete, the scene holds the library's 200 directly and no longer refers to a
  // library.
  EXPECT_EQ(StoredValue(Dir::kScene, 12, kMoverDimmer, &library), 200);
  EXPECT_EQ(library, 0);
  // Cells without a library reference are left as they were.
  EXPECT_EQ(StoredValue(Dir::kScene, 12, 0), 40);
}

TEST_F(ObjectTransfers, DeletedQlistTakesItsCuesAndItsNeighboursLinks) {
  ASSERT_NE(CObjects::Of(*core).CreateQlist(2), kNoHandle);
  ASSERT_NE(CObjects::Of(*core).CreateQlist(3), kNoHandle);
  ASSERT_NE(CObjects::Of(*core).CreateQlist(4), kNoHandle);
  ASSERT_NE(CObjects::Of(*core).CreateSnap(30010), kNoHandle);
  AddLook(Dir::kScene, 30010, {{0, 5}});
  // link writes the next and previous Qlist numbers straight into a Qlist record, to build a chain
  // without going through the Qlist feature.
  auto link = [&](std::uint32_t q, std::uint32_t next, std::uint32_t prev) {
    CObjectCursor c(dir_, dir_.FindObject(Dir::kQlist, 0, q));
    kelvo::QlistRecord r(c.Pin(), kelvo::QlistRecord::kLoadSize);
    r.SetNext(next);
    r.SetPrev(prev);
  };
  // The chain runs 2, 3, 4, with kNone32 marking both ends.
  link(2, 3, kNone32);
  link(3, 4, 2);
  link(4, kNone32, 3);
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).DeleteQlist(3); }), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kQlist, 3));
  // The snaps and scenes numbered under Qlist 3 (30000 and 30010) go with it.
  for (std::uint32_t n : {30000u, 30010u}) {
    EXPECT_FALSE(Exists(Dir::kSnap, n)) << n;
    EXPECT_FALSE(Exists(Dir::kScene, n)) << n;
  }
  // Qlist 2's own snap 20000 stays.
  EXPECT_TRUE(Exists(Dir::kSnap, 20000));
  CObjectCursor two(dir_, dir_.FindObject(Dir::kQlist, 0, 2));
  // Qlist 2's next link and Qlist 4's previous link both become kNone32. The neighbours lose their
  // link to 3 and are not joined to each other.
  EXPECT_EQ(kelvo::QlistRecord(two.Pin(), kelvo::QlistRecord::kLoadSize).Next(), kNone32);
  CObjectCursor four(dir_, dir_.FindObject(Dir::kQlist, 0, 4));
  EXPECT_EQ(kelvo::QlistRecord(four.Pin(), kelvo::QlistRecord::kLoadSize).Prev(), kNone32);
}


// ---- The copy and move screens and the delete number screens ----

// The objects of `type` first..last on the last object level, as the
// object screens leave them for COPY, MOVE and DELETE.
void ChooseObjects(CConsoleCore& c, std::uint32_t level, std::uint32_t type, std::uint32_t kind,
                   std::uint32_t first, std::uint32_t last) {
  // The last and current object levels both point at level, so the copy and move screens read
  // their source from that level.
  c.Path.LastObjectLevel = level;
  c.Path.CurrentLevel = level;
  c.Path.ObjectTypes[level] = type;
  c.Path.ObjectNumbers[level] = static_cast<std::int32_t>(first);
  // For steps, level 1 names the parent chase, type 2 number 1, as the step screens need.
  if (level == 2) {  // steps of chase 1
    c.Path.ObjectTypes[1] = 2;
    c.Path.ObjectNumbers[1] = 1;
  }
  // The selection is cleared first so that a range from an earlier case cannot remain. A single
  // object is given by ObjectNumbers alone; a range is added only when last differs from first.
  c.ClearNumberSelection();
  if (last != first) { EXPECT_EQ(c.NumberSelection.AddRange(kind, 0, first, last), msg::Done); }
}

TEST_F(ObjectTransfers, CopyAndMoveAnswerByOutcome) {
  // These are Path object type codes, passed to ChooseObjects apart from the Dir kinds.
  constexpr std::uint32_t kScene = 1, kSnap = 3, kStep = 7;
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::function<MessageCode(CObjectTransfer&)> run;
    MessageCode expected;
    std::vector<std::pair<std::uint32_t, int>> scenes;  // number, cell 0 (-1 gone)
  } cases[] = {
      {"move two scenes past the end of the range",
       [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 5, 6); },
       [](CObjectTransfer& c) { return c.MoveScenes(240); }, msg::EndOfRange, {{240, 5}, {6, 6}, {5, -1}}},
      {"move two scenes", [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 1, 2); },
       [](CObjectTransfer& c) { return c.MoveScenes(10); }, msg::SceneMoved, {{10, 1}, {11, 2}, {1, -1}, {2, -1}}},
      {"move onto the sources' own numbers", [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 1, 2); },
       [](CObjectTransfer& c) { return c.MoveScenes(2); }, msg::SceneMoved, {{2, 1}, {3, 2}, {1, -1}}},
      {"move to scene 0", [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 1, 1); },
       [](CObjectTransfer& c) { return c.MoveScenes(0); }, msg::IllegalNumber, {{1, 1}}},
      {"move refused at an occupied target", [&] {
         // This case alone refuses the question; the loop sets answer back to Done after the run.
         ChooseObjects(*core, 1, kScene, Dir::kScene, 3, 3);
         answer = msg::Cancelled;
       },
       [](CObjectTransfer& c) { return c.MoveScenes(4); }, msg::RecordNotFound, {{3, 3}, {4, 4}}},
      {"copy into its own range", [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 1, 3); },
       [](CObjectTransfer& c) { return c.CopyScenes(2); }, msg::IllegalNumber, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"copy two scenes", [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 1, 2); },
       [](CObjectTransfer& c) { return c.CopyScenes(10); }, msg::SceneStored, {{1, 1}, {2, 2}, {10, 1}, {11, 2}}},
      {"copy to scene 0", [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 1, 1); },
       [](CObjectTransfer& c) { return c.CopyScenes(0); }, msg::IllegalNumber, {}},
      {"move two steps", [&] { ChooseObjects(*core, 2, kStep, Dir::kChaseStep, 10002, 10003); },
       [](CObjectTransfer& c) { return c.MoveSteps(5); }, msg::StepsMoved, {}},
      {"move one step", [&] { ChooseObjects(*core, 2, kStep, Dir::kChaseStep, 10002, 10002); },
       [](CObjectTransfer& c) { return c.MoveSteps(7); }, msg::StepMoved, {}},
      {"move the current snap", [&] { ChooseObjects(*core, 1, kSnap, Dir::kSnap, 1, 1); },
       [](CObjectTransfer& c) { return c.MoveSnaps(5); }, msg::SnapMoved, {}},
  };
  // Each case rebuilds the show, runs and then checks the scenes. For example, moving scenes 5 and
  // 6 to 240 puts 5 at 240, keeps 6 at home, leaves 5 empty and answers EndOfRange.
  for (const Case& c : cases) {
    SetUpShow();
    c.setup();
    EXPECT_EQ(Ask([&] { return c.run(CObjectTransfer::Of(*core)); }), c.expected) << c.what;
    // answer is reset so that a cancelling case does not refuse the next case's questions.
    answer = msg::Done;
    for (const auto& [n, value] : c.scenes) EXPECT_EQ(StoredValue(Dir::kScene, n, 0), value) << c.what << " scene " << n;
  }
}

// A move whose targets overlap its sources, refused at one source after an
// earlier source took that source's number: the earlier ones go back home
// so that it can too, without a question about a number of the move's own.
TEST_F(ObjectTransfers, AnOverlappingMoveRefusedInPartSendsEverySourceHome) {
  constexpr std::uint32_t kScene = 1, kStep = 7;
  struct Object {
    std::uint32_t kind, number;
    int value;
  };
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::function<MessageCode(CObjectTransfer&)> run;
    std::vector<Object> objects;
  } cases[] = {
      {"scenes 1 and 2 to 2, scene 3 kept", [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 1, 2); },
       [](CObjectTransfer& c) { return c.MoveScenes(2); },
       {{Dir::kScene, 1, 1}, {Dir::kScene, 2, 2}, {Dir::kScene, 3, 3}}},
      {"scenes 1 to 3 to 2, scene 4 kept", [&] { ChooseObjects(*core, 1, kScene, Dir::kScene, 1, 3); },
       [](CObjectTransfer& c) { return c.MoveScenes(2); },
       {{Dir::kScene, 1, 1}, {Dir::kScene, 2, 2}, {Dir::kScene, 3, 3}, {Dir::kScene, 4, 4}}},
      {"scenes 239 and 240 to 240, past the last scene",
       [&] {
         AddLook(Dir::kScene, 239, {{0, 7}});
         AddLook(Dir::kScene, 240, {{0, 8}});
         ChooseObjects(*core, 1, kScene, Dir::kScene, 239, 240);
       },
       [](CObjectTransfer& c) { return c.MoveScenes(240); }, {{Dir::kScene, 239, 7}, {Dir::kScene, 240, 8}}},
      {"steps 1 and 2 to 2, step 3 kept", [&] { ChooseObjects(*core, 2, kStep, Dir::kChaseStep, 10001, 10002); },
       [](CObjectTransfer& c) { return c.MoveSteps(2); },
       {{Dir::kChaseStep, 10001, 21}, {Dir::kChaseStep, 10002, 22}, {Dir::kChaseStep, 10003, 23}}},
  };
  // In each case the first question is refused. For scenes 1 and 2 to 2, scene 1 takes number 2,
  // scene 2 then meets the occupied scene 3, and the refusal must send scene 1 back home too.
  for (const Case& c : cases) {
    SetUpShow();
    c.setup();
    asked.clear();
    // Cancelled is the reply to the single question the move may ask.
    answer = msg::Cancelled;
    EXPECT_EQ(Ask([&] { return c.run(CObjectTransfer::Of(*core)); }), msg::EndOfRange) << c.what;
    answer = msg::Done;
    // At most one question is asked: the move never asks about a number it freed or took itself.
    EXPECT_LE(asked.size(), 1u) << c.what;
    for (const Object& o : c.objects)
      EXPECT_EQ(StoredValue(o.kind, o.number, 0), o.value) << c.what << " object " << o.number;
    // Every source is back at its number with its own value, and none stays parked.
    EXPECT_TRUE(CObjectTransfer::Of(*core).ParkedObjects().empty()) << c.what;
  }
  const kelvo::ChaseStepSet steps = CChases::Of(*core).ChaseStepsOf(1);
  // After the step case, chase 1 still lists all three steps.
  EXPECT_TRUE(steps.HasStep(1) && steps.HasStep(2) && steps.HasStep(3));
}

// Scenes into steps of chase 1: the first prompt takes the chase (level 7),
// the second the first step; the chase step screen opens on the last one.
TEST_F(ObjectTransfers, ScenesGoIntoChaseSteps) {
  constexpr std::uint32_t kScene = 1, kChase = 2, kStep = 7;
  constexpr int kGone = -1;
  // scenes_then_chase runs the first prompt: with the chase type at level 7,
  // CopyScenesIntoSteps(1) takes chase 1 and moves from the copy or move scene screen to the copy
  // or move step screen.
  auto scenes_then_chase = [&](screen::Id screen, std::uint32_t first, std::uint32_t last) {
    ChooseObjects(*core, 1, kScene, Dir::kScene, first, last);
    core->GoToMode(screen, 0, 1);
    core->Path.ObjectTypes[7] = kChase;  // CHASE with AT on the scene prompt
    ASSERT_EQ(CObjectTransfer::Of(*core).CopyScenesIntoSteps(1), msg::Done);
    ASSERT_EQ(core->Modes.CurrentMode.load(), screen == screen::kCopyScene ? screen::kCopyStep : screen::kMoveStep);
  };
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::function<MessageCode(CObjectTransfer&)> run;
    MessageCode expected;
    screen::Id screen_after;
    std::vector<std::tuple<std::uint32_t, std::uint32_t, int>> looks;  // kind, number, cell 0
  } cases[] = {
      {"copy two scenes into steps 5 and 6", [&] { scenes_then_chase(screen::kCopyScene, 4, 5); },
       [](CObjectTransfer& c) { return c.CopyScenesIntoSteps(5); }, msg::StepStored, screen::kChaseStep,
       {{Dir::kChaseStep, 10005, 4}, {Dir::kChaseStep, 10006, 5}, {Dir::kScene, 4, 4}, {Dir::kScene, 5, 5}}},
      {"move two scenes past the last step", [&] { scenes_then_chase(screen::kMoveScene, 4, 5); },
       [](CObjectTransfer& c) { return c.CopyScenesIntoSteps(48); }, msg::EndOfRange, screen::kChaseStep,
       {{Dir::kChaseStep, 10048, 4}, {Dir::kScene, 4, kGone}, {Dir::kScene, 5, 5}}},
      {"move refused at an occupied step",
       [&] {
         // A single scene is moved into step 2, which already holds 22, and the question is
         // refused.
         scenes_then_chase(screen::kMoveScene, 4, 4);
         answer = msg::Cancelled;
       },
       [](CObjectTransfer& c) { return c.MoveScenesIntoSteps(2); }, msg::RecordNotFound, screen::kMoveStep,
       {{Dir::kChaseStep, 10002, 22}, {Dir::kScene, 4, 4}}},
      {"move one scene into the step the copy started from",
       [&] {
         // Step 2 of chase 1 is the selection, and the prompt's level 7 names a scene as the
         // source.
         ChooseObjects(*core, 2, kStep, Dir::kChaseStep, 10002, 10002);
         core->GoToMode(screen::kMoveSceneIntoStep, 0, 1);
         core->Path.ObjectTypes[7] = kScene;  // SCENE on the prompt
       },
       [](CObjectTransfer& c) { return c.MoveSceneIntoStep(6); }, msg::SceneMoved, screen::kChaseStep,
       {{Dir::kChaseStep, 10002, 6}, {Dir::kScene, 6, kGone}}},
      {"a chase that does not exist",
       [&] {
         // The chase prompt accepts 9 without checking, so the failure only shows at the step
         // prompt that follows.
         ChooseObjects(*core, 1, kScene, Dir::kScene, 4, 4);
         core->GoToMode(screen::kCopyScene, 0, 1);
         core->Path.ObjectTypes[7] = kChase;
         EXPECT_EQ(CObjectTransfer::Of(*core).CopyScenesIntoSteps(9), msg::Done);
       },
       [](CObjectTransfer& c) { return c.CopyScenesIntoSteps(1); }, msg::RecordNotFound, screen::kCopyStep, {{Dir::kScene, 4, 4}}},
  };
  // SCOPED_TRACE tags every check of the case with its name. In the case "past the last step",
  // scenes 4 and 5 go to step 48: scene 4 lands at 10048 and leaves, scene 5 stays, and the answer
  // is EndOfRange.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpShow();
    c.setup();
    EXPECT_EQ(Ask([&] { return c.run(CObjectTransfer::Of(*core)); }), c.expected);
    // answer is reset so that a refusal does not carry into the next case.
    answer = msg::Done;
    EXPECT_EQ(core->Modes.CurrentMode.load(), c.screen_after);
    for (const auto& [kind, n, value] : c.looks) EXPECT_EQ(StoredValue(kind, n, 0), value) << kind << " " << n;
  }
  // The copy leaves the chase step screen on the last step, open for edit.
  SetUpShow();
  // Scenes 4 and 5 are copied into steps 5 and 6 of chase 1.
  scenes_then_chase(screen::kCopyScene, 4, 5);
  ASSERT_EQ(Ask([&] { return CObjectTransfer::Of(*core).CopyScenesIntoSteps(5); }), msg::StepStored);
  // The path is left on chase 1 at its last new step, 6, and the chase lists that step.
  EXPECT_EQ(core->Path.ObjectNumbers[1], 1);
  EXPECT_EQ(core->Path.ObjectNumbers[2], 6);
  EXPECT_TRUE(CChases::Of(*core).ChaseStepsOf(1).HasStep(6));
}

// GRAB on the scene copy prompt copies, unless help is armed: then it only
// tells what the prompt wants.
TEST_F(ObjectTransfers, SceneCopyInHelpModeOnlyHelps) {
  SetUpShow();
  ChooseObjects(*core, 1, 1, Dir::kScene, 1, 1);
  core->GoToMode(screen::kCopyScene, 0, 1);
  core->Path.ObjectTypes[7] = 1;
  // Help state 1 arms help. The GRAB key event below is then answered with help instead of a copy.
  core->Help.State = 1;
  InputEvent grab{kFnPlaybackSelect, 22, 0, event_flags::kKeyEvent};
  core->DispatchInputEvent(&grab);
  // The key moved help from state 1 to 2.
  EXPECT_EQ(core->Help.State, 2u);
  // The info text is the help text at kHelpCopySource + 1, from its sixth character on.
  EXPECT_EQ(core->InfoText.Text(), std::string_view(HelpTexts[kHelpCopySource + 1]).substr(5));
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kCopyScene) << "the prompt still waits for its target";
  // With help disarmed, the same prompt copies scene 1 to scene 10.
  core->Help.State = 0;
  EXPECT_EQ(Ask([&] { return CObjectTransfer::Of(*core).CopyScenes(10); }), msg::SceneStored);
  EXPECT_EQ(StoredValue(Dir::kScene, 10, 0), 1);
}

TEST_F(ObjectTransfers, MovedStepsAndTheCurrentSnapLandWhereAsked) {
  SetUpShow();
  // Steps 2 and 3 of chase 1 are chosen and moved to 5, landing as 10005 = 22 and 10006 = 23.
  ChooseObjects(*core, 2, 7, Dir::kChaseStep, 10002, 10003);
  ASSERT_EQ(Ask([&] { return CObjectTransfer::Of(*core).MoveSteps(5); }), msg::StepsMoved);
  const kelvo::ChaseStepSet steps = CChases::Of(*core).ChaseStepsOf(1);
  EXPECT_TRUE(steps.HasStep(1) && steps.HasStep(5) && steps.HasStep(6));
  // The old step numbers 2 and 3 are free afterwards, and step 1 is untouched.
  EXPECT_FALSE(steps.HasStep(2) || steps.HasStep(3));
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 10005, 0), 22);
  EXPECT_EQ(StoredValue(Dir::kChaseStep, 10006, 0), 23);

  // The current snap is copied and keeps its number.
  ChooseObjects(*core, 1, 3, Dir::kSnap, 1, 1);
  // Moving the current snap 1 to 5 answers SnapMoved, yet snap 1 stays: it is copied and keeps its
  // number.
  ASSERT_EQ(Ask([&] { return CObjectTransfer::Of(*core).MoveSnaps(5); }), msg::SnapMoved);
  EXPECT_TRUE(Exists(Dir::kSnap, 1));
  EXPECT_TRUE(Exists(Dir::kSnap, 5));
}

}  // namespace
