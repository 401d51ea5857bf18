// The programmer's operations on a small rig: ZERO/ON/FULL and RELEASE,
// HOME, the wheels, HIGHLIGHT and LOWLIGHT, the dimmer test, Rem. Dim and
// the editor clear.
#include <array>

#include "controller/tests/programmer_fixture.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "features/store/store.h"

namespace {
using namespace programmer_test;

TEST_F(Programmer, FullZeroAndReleaseWriteTheProgrammer) {
  SetChannel(1, 0xFFFF);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, 255);  // an 8-bit dimmer takes the high byte
  EXPECT_TRUE(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FixtureMarks.Test(0));
  // ZERO leaves a cell that holds a value unless asked to overwrite.
  ASSERT_EQ(CProgrammer::Of(*core).SetSelectedIntensity(kelvo::kCodeDimmer, 0, false, nullptr), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, 255);
  ASSERT_EQ(CProgrammer::Of(*core).SetSelectedIntensity(kelvo::kCodeDimmer, 0, true, nullptr), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, 1);  // the lowest level that still counts as set
  EXPECT_EQ(CProgrammer::Of(*core).SetSelectedIntensity(kelvo::kNoParameter, 0, true, nullptr), msg::Error);

  CProgrammer::Of(*core).ReleaseFixtures(nullptr);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[0].HasValue());
  EXPECT_TRUE(CProgrammer::Of(*core).ReleasedCells().Test(0));
  EXPECT_FALSE(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FixtureMarks.Test(0));
}

TEST_F(Programmer, HomeTakesTheDeviceHomeOfTheSelection) {
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(2), msg::Done);
  CProgrammer::Of(*core).HomeParameters(0x08, true, false, true, false, nullptr);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[2].value, 255);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[1].HasValue());
  EXPECT_EQ(CProgrammer::Of(*core).CurrentParameter(), kelvo::kNoParameter);
}

// A wheel on an empty cell starts from the stage, moves by its delta and
// stops at the top of the range, where the limit byte remembers the stop.
TEST_F(Programmer, WheelStartsFromTheStageAndStopsAtTheTop) {
  stage_.Output()[1] = 100;
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(1), msg::Done);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).WheelParameter = kelvo::kCodeDimmer;
  ASSERT_EQ(CProgrammer::Of(*core).ApplyWheelDelta(10, true, false), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[1].value, 110);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).LastLevels[1].value, 110);
  EXPECT_EQ(CProgrammer::Of(*core).CurrentParameter(), kelvo::kCodeDimmer);
  EXPECT_TRUE(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FixtureMarks.Test(1));
  EXPECT_TRUE(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).UsedParameters.Test(kelvo::kCodeDimmer));
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).LastIntensity, 110 << 8);
  ASSERT_EQ(CProgrammer::Of(*core).ApplyWheelDelta(500, true, false), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[1].value, 255);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).LimitBytes[kelvo::kCodeDimmer] & 1, 1);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[0].HasValue()) << "an unselected channel stays out";
}

TEST_F(Programmer, HighlightLowlightAndTheHomeScene) {
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(2), msg::Done);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).RemDimSnapshot[2].value = 90;
  ASSERT_EQ(CProgrammer::Of(*core).HighlightFixture(0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, 128) << "no snapshot: half";
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[2].value, 1) << "the other selected fixtures go down to 1";
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[1].HasValue());
  ASSERT_EQ(CProgrammer::Of(*core).HighlightFixture(65535), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[2].value, 90) << "every selected fixture takes its snapshot";

  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Lowlight = 1;
  CProgrammer::Of(*core).HomeParameters(0x08, true, false, true, false, nullptr);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, 77);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Lowlight = 0;

  // A home scene gives its own levels; cells it does not store go to the
  // device Home.
  CProgrammer::Of(*core).ClearEditor(false);
  SetChannel(1, 40 << 8);
  show_header.LprStoreScn = kNoQuestion;
  ASSERT_EQ(CStore::Of(*core).StoreScene(9), msg::SceneStored);
  CProgrammer::Of(*core).ClearEditor(false);
  show_header.HomeScene = 9;
  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(1), msg::Done);
  CProgrammer::Of(*core).HomeParameters(0x08, true, false, true, false, nullptr);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, 40);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[1].value, 255);
  CProgrammer::Of(*core).HomeFixtureParameters(0x08, true, false, true, 3, nullptr);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[3].HasValue()) << "an unselected fixture is left";
}

TEST_F(Programmer, DimmerTestSetsTheSelectedDimmersAndDropsTheTypedNumber) {
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(3), msg::Done);
  core->Entry.TypedNumber = 12;
  core->Entry.TypedDigits = 2;
  CProgrammer::Of(*core).SetDimmerTestLevel(0x8000, nullptr);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[3].value, 128);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).WheelBase[3], 128);
  EXPECT_EQ(core->Entry.TypedNumber, keypad::kNoNumber);
  EXPECT_EQ(core->Entry.TypedDigits, 0);
}

// Leaving Rem. Dim: cells the wheels did not touch leave the programmer.
TEST_F(Programmer, RemainderDimEndsWithTheEditedLevelsOnly) {
  core->Flags.BlindFlag = 1;  // the programmer is bank A while blind
  SetChannel(1, 200 << 8);
  SetChannel(2, 200 << 8);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).RemDimEdits[1].value = 30;
  ASSERT_EQ(CProgrammer::Of(*core).FinishRemainderDim(nullptr), msg::Done);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[0].HasValue());
  EXPECT_TRUE(CProgrammer::Of(*core).ReleasedCells().Test(0));
  EXPECT_EQ(CProgrammer::Of(*core).BankB()[1].value, 30);
}

TEST_F(Programmer, ClearEditorKeepsThePreviousContents) {
  SetChannel(2, 0x8000);
  show_header.Time = 1;  // below 2: both banks go
  CProgrammer::Of(*core).ClearEditor(true);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA().HasValues());
  EXPECT_FALSE(CProgrammer::Of(*core).BankB().HasValues());
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Previous[1].value, 128);
  // An empty programmer leaves the previous contents as they were.
  CProgrammer::Of(*core).ClearEditor(false);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Previous[1].value, 128);
}

TEST_F(Programmer, ClearingTheLastLevelsAndTheRemDimSnapshot) {
  ProgrammerState& editor = ProgrammerTestAccess::Editor(CProgrammer::Of(*core));
  editor.LastLevels[1].value = 110;
  editor.RemDimSnapshot[2].value = 90;
  CProgrammer::Of(*core).ClearLastLevels();
  EXPECT_FALSE(editor.LastLevels[1].HasValue());
  EXPECT_EQ(editor.RemDimSnapshot[2].value, 90) << "each clear has its own array";
  CProgrammer::Of(*core).ClearRemDimSnapshot();
  EXPECT_FALSE(editor.RemDimSnapshot[2].HasValue());
}

// The set the programmer works on: spots, then channels, then the third
// set while any is marked, else the chosen one.
TEST_F(Programmer, EditorFixtureSetFollowsTheMarkedSets) {
  const struct {
    std::array<std::uint16_t, 3> marks;
    std::uint8_t want;
  } cases[] = {{{1, 1, 1}, 1}, {{1, 0, 1}, 0}, {{0, 0, 2}, 2}, {{0, 0, 0}, 7}};
  core->Selections.FixtureSet = 7;
  for (const auto& c : cases) {
    ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).SetMarks = c.marks;
    EXPECT_EQ(CProgrammer::Of(*core).GetEditorFixtureSet(), c.want);
  }
}

}  // namespace
