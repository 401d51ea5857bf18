// Show objects the programmer creates and opens.
#include "controller/tests/object_commands_fixture.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/chases/tests/chases_test_access.h"
#include "features/store/tests/store_test_access.h"
#include "features/objects/tests/objects_test_access.h"

namespace {

TEST_F(ObjectCommands, QlistCreatesItsHeadCueAndCueSnapsOpenOnlyWhereAsked) {
  ObjectEditState& objects = ObjectsTestAccess::State(CObjects::Of(*core));
  // Creating qlist 5 also makes scene and snap 50000 as its head cue. Entry 20 of that snap is a
  // look on scene 50000. The snap is not left open for editing.
  const ObjectHandle q = CObjects::Of(*core).CreateQlist(5);
  ASSERT_NE(q, kNoHandle);
  EXPECT_TRUE(Exists(Dir::kQlist, 5));
  EXPECT_TRUE(Exists(Dir::kScene, 50000));
  ASSERT_TRUE(Exists(Dir::kSnap, 50000));
  const kelvo::PotState head = SnapEntry(50000, 20);
  EXPECT_EQ(head.Mode, kelvo::PlaybackKind::kLook);
  EXPECT_EQ(head.AssignmentNum, 50000u);
  EXPECT_NE(CStore::Of(*core).StoreOptionsByte() & 0x20, 0);  // No Question stays set
  EXPECT_EQ(objects.SnapUnderEdit.Record, nullptr);

  // A plain open leaves a missing cue alone; the cue open creates it.
  EXPECT_EQ(CObjects::Of(*core).OpenSnapForEdit(50020), msg::Done);
  EXPECT_EQ(objects.SnapUnderEdit.Record, nullptr);
  EXPECT_FALSE(Exists(Dir::kSnap, 50020));
  EXPECT_EQ(CObjects::Of(*core).OpenCueSnapForEdit(50020), msg::Done);
  EXPECT_NE(objects.SnapUnderEdit.Record, nullptr);
  EXPECT_TRUE(Exists(Dir::kSnap, 50020));
  EXPECT_EQ(CObjects::Of(*core).OpenCueSnapForEdit(7), msg::Done);
  EXPECT_FALSE(Exists(Dir::kSnap, 7));
  EXPECT_EQ(CObjects::Of(*core).OpenSnapForEdit(7), msg::Done);
  EXPECT_TRUE(Exists(Dir::kSnap, 7));
}

TEST_F(ObjectCommands, ChaseOpensWithTheShowDefaultsAndStoresItsSettings) {
  StoreState& store = StoreTestAccess::State(CStore::Of(*core));
  // 321 is set as the show's default chase time before chase 9 exists. StoreChase on a chase that
  // was never opened is refused.
  show_header.DefaultTime[kelvo::TimeKind::Chase] = 321;
  core->Path.ObjectNumbers[1] = 9;
  EXPECT_EQ(Ask([&] { return CObjects::Of(*core).StoreChase(); }), msg::IllegalNumber);
  ASSERT_EQ(CObjects::Of(*core).OpenChaseForEdit(), msg::Done);
  ASSERT_TRUE(Exists(Dir::kChase, 9));
  ChasesTestAccess::ChaseEditor(CChases::Of(*core)).ChaseFade.FadeTime = 555;
  ChasesTestAccess::ChaseEditor(CChases::Of(*core)).ChaseLoop.Loops = 3;
  store.TypedText = "Sweep";
  EXPECT_EQ(Ask([&] { return CObjects::Of(*core).StoreChase(); }), msg::ChaseStored);
  store.TypedText.clear();
  // The fade time is zeroed before the reopen, so the 555 read afterwards must come from the
  // stored chase, together with its loop count and its name.
  ChasesTestAccess::ChaseEditor(CChases::Of(*core)).ChaseFade.FadeTime = 0;
  ASSERT_EQ(CObjects::Of(*core).OpenChaseNumberForEdit(9), msg::Done);
  EXPECT_EQ(ChasesTestAccess::ChaseEditor(CChases::Of(*core)).ChaseFade.FadeTime, 555u);
  EXPECT_EQ(ChasesTestAccess::ChaseEditor(CChases::Of(*core)).ChaseLoop.Loops, 3);
  EXPECT_EQ(store.EditedObjectName, "Sweep");
}

TEST_F(ObjectCommands, StoredGroupsAskBeforeTheyAreReplaced) {
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(4), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(1), msg::Done);
  EXPECT_EQ(Ask([&] { return CObjects::Of(*core).StoreGroup(7); }), msg::GroupStored);
  // The members keep the order of selection, 4 then 1. Storing to built-in number 61 answers
  // TextStored, not GroupStored.
  EXPECT_EQ(GroupMembers(7), (std::vector<kelvo::GroupMember>{{0, 4}, {0, 1}}));
  EXPECT_EQ(Ask([&] { return CObjects::Of(*core).StoreGroup(61); }), msg::TextStored);

  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(2), msg::Done);
  // Replacing group 7 asks AreYouSure exactly once. A Cancelled answer keeps both old members, and
  // Done replaces them with channel 2 alone.
  answer = msg::Cancelled;
  EXPECT_EQ(Ask([&] { return CObjects::Of(*core).StoreGroup(7); }), msg::Cancelled);
  EXPECT_EQ(asked, std::vector<std::uint8_t>{msg::AreYouSure.value});
  EXPECT_EQ(GroupMembers(7).size(), 2u);
  answer = msg::Done;
  EXPECT_EQ(Ask([&] { return CObjects::Of(*core).StoreGroup(7); }), msg::GroupStored);
  EXPECT_EQ(GroupMembers(7), (std::vector<kelvo::GroupMember>{{0, 2}}));

  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  EXPECT_EQ(CObjects::Of(*core).SelectGroup(7, false, true, false, nullptr), msg::Done);
  EXPECT_EQ(Selected(), std::vector<std::uint16_t>{2});
  // Recalling group 7 selects channel 2 again. The unused group 8 is not found.
  EXPECT_EQ(CObjects::Of(*core).SelectGroup(8, false, true, false, nullptr), msg::RecordNotFound);
}

TEST_F(ObjectCommands, AutomaticGroupsFollowThePatch) {
  struct Case {
    std::uint32_t group;
    MessageCode result;
    std::vector<std::uint16_t> fixtures;
    std::uint8_t set;
  } cases[] = {
      {61, msg::Done, {0, 1, 2, 3, 4, 5}, 0}, {62, msg::Done, {1, 3, 5}, 0}, {63, msg::Done, {0, 2, 4}, 0},
      {64, msg::Done, {0, 3}, 0},             {65, msg::Done, {}, 0},        {66, msg::Done, {6}, 1},
      {70, msg::Done, {0, 1, 2, 3, 4, 5}, 0}, {71, msg::Done, {6}, 1},       {72, msg::Done, {}, 255},
      {109, msg::RecordNotFound, {}, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    CProgrammer::Of(*core).WorkingSelection()->Clear(false);
    // FixtureSet is reset to 255 before each case, so the check shows what the group itself set.
    // Groups 66 and 71 select fixture 6 and set 1. Group 72 selects nothing and leaves 255. Group
    // 109 is not found.
    core->Selections.FixtureSet = 255;
    EXPECT_EQ(CObjects::Of(*core).SelectGroup(c.group, false, true, false, nullptr), c.result);
    EXPECT_EQ(Selected(), c.fixtures);
    EXPECT_EQ(core->Selections.FixtureSet, c.set);
  }
}

TEST_F(ObjectCommands, GroupsPutTheirDevicesOnTheWheels) {
  // With its last argument false, group 66 leaves kCodeX off the wheels. Stored group 5, whose
  // single member is {1, 0}, places it when the argument is true.
  ASSERT_EQ(CObjects::Of(*core).SelectGroup(66, false, true, false, nullptr), msg::Done);
  EXPECT_FALSE(CProgrammer::Of(*core).WheelPages().IsPlaced(kelvo::kCodeX));
  AddGroup(5, {{1, 0}});
  ASSERT_EQ(CObjects::Of(*core).SelectGroup(5, false, true, true, nullptr), msg::Done);
  EXPECT_TRUE(CProgrammer::Of(*core).WheelPages().IsPlaced(kelvo::kCodeX));
}

}  // namespace
