// The time screens (wheel steps and limits, the TIME walk, storing), the
// snap screens (ranges onto the snap's playbacks, PBs On/Off, NEXT/PREV)
// and the chase step screen (stepping, loading, storing) on a running console.
#include <gtest/gtest.h>

#include "console/tests/console_test_fixture.h"
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/snap_record.h"
#include "features/store/tests/store_test_access.h"

namespace kelvo {
namespace {

constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kSnapType = 3, kStepType = 7;

InputEvent MakeKey(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
  return InputEvent{code, argument, value, event_flags::kKeyEvent};
}

class TimeScreens : public test::FiveChannelConsole {
 protected:
  CObjectDirectory& dir() { return system->Directory(); }
  MessageCode Press(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
    InputEvent e = MakeKey(code, argument, value);
    return core().RunScreenHandler(core().Modes.CurrentMode.load(), &e);
  }
  void OnLevel(std::uint32_t level, std::uint32_t type, std::int32_t n) {
    core().Path.ObjectTypes[level] = type;
    core().Path.ObjectNumbers[level] = n;
  }
  std::uint32_t SceneFade(std::uint32_t n) {
    const ObjectHandle h = dir().FindObject(CObjectDirectory::kScene, 0, n);
    CObjectDirectory::Entry e;
    dir().ReadEntry(h, e);
    std::uint8_t* rec = dir().PinRecord(h);
    const std::uint32_t t = LprRecord(rec, e.record_size).Time(2);
    dir().UnpinRecord(rec);
    return t;
  }
  PotState SnapEntry(std::uint32_t i) {
    const PinnedObject& held = CObjects::Of(core()).SnapUnderEdit();
    CObjectDirectory::Entry e;
    dir().ReadEntry(held.Handle, e);
    return SnapRecord(held.Record, e.record_size).Entry(i);
  }
  // Scene 1 on the scene screen, its time screen open.
  void OpenSceneOneTimes() {
    test::StoreConsoleScene(*system, 1, {100});
    core().GoToMode(6, 0, 1);
    OnLevel(1, kSceneType, 1);
    CObjects::Of(core()).SelectSceneOnLevel();
    ASSERT_EQ(Press(kFnTime), msg::Done);
    ASSERT_EQ(core().Modes.CurrentMode.load(), 16u);
    core().BuildSoftKeyBar();  // the refresh puts up the screen's wheels
  }
};

// ---- Time screens ----

TEST_F(TimeScreens, TimeWheelsStepOnceAnEventAndStayWithinAnHour) {
  OpenSceneOneTimes();
  constexpr std::uint32_t kMin = 0, kSec = 1, kFine = 2;  // the wheels of the time screens
  struct Case {
    std::uint32_t from, wheel;
    std::int32_t delta;
    std::uint32_t to;
  } const cases[] = {
      {kNone32, kSec, 40, 100},       // a fast turn is one step
      {10, kFine, -1, 1},             // never 0
      {1, kFine, -7, 1},
      {500, kSec, -3, 400},
      {359990, kSec, 1, 360000},
      {360000, kMin, 1, 360000},
      {0xFFFFFFFEu, kMin, 1, 6000},   // Infinite starts from 0
      {6000, kMin, -1, 1},
  };
  for (const Case& c : cases) {
    CProgrammer::Of(core()).SetShownTime(c.from);
    EXPECT_EQ(Press(kFnWheel, c.wheel, c.delta), msg::Done);
    EXPECT_EQ(CProgrammer::Of(core()).ShownTime(), c.to) << c.from << " " << c.wheel << " " << c.delta;
    EXPECT_EQ(CStore::Of(core()).EditorTimes()[2].time, c.to);
  }
}

TEST_F(TimeScreens, TimeWalksFadeAndDelayThroughTheBanksAndRound) {
  OpenSceneOneTimes();
  struct Field {
    std::uint32_t bank, kind;
  } const walk[] = {{9999, 8}, {0, 2}, {0, 8}, {1, 2}, {1, 8}, {2, 2}, {2, 8}, {9999, 2}};
  ASSERT_EQ(core().Path.SelectedLibraryBank, 9999u);
  ASSERT_EQ(CProgrammer::Of(core()).TimeKind(), 2u);
  for (const Field& f : walk) {
    EXPECT_EQ(Press(kFnTime), msg::Done);
    EXPECT_EQ(core().Path.SelectedLibraryBank, f.bank);
    EXPECT_EQ(CProgrammer::Of(core()).TimeKind(), f.kind);
  }
  EXPECT_EQ(Press(kFnTime, 0x18), msg::Done);
  EXPECT_EQ(CProgrammer::Of(core()).TimeKind(), 8u) << "Delay chooses the kind";
  core().Path.ObjectNumbers[core().Path.LastObjectLevel] = -1;
  EXPECT_EQ(Press(kFnTime), msg::NoSelection);
}

TEST_F(TimeScreens, BankTimesWriteTheirOwnPairAndClearFollowsTheOverallTime) {
  StoreState& store = StoreTestAccess::State(CStore::Of(core()));
  OpenSceneOneTimes();
  ASSERT_EQ(Press(kFnBank, 1), msg::Done);  // COLOR
  ASSERT_EQ(Press(kFnWheel, 1, 1), msg::Done);
  EXPECT_EQ(store.EditorTimes[4].time, 100u);
  ASSERT_EQ(Press(kFnClearLast), msg::Done);
  EXPECT_EQ(store.EditorTimes[4].time, kNone32);
  ASSERT_EQ(Press(kFnBank, 9999), msg::Done);
  store.EditorTimes[2] = {777, 55};
  ASSERT_EQ(Press(kFnClearLast), msg::Done);
  EXPECT_EQ(store.EditorTimes[2].time, system->Header().DefaultTime[CObjectDirectory::kScene]);
  EXPECT_EQ(store.EditorTimes[2].delay, kNone32);
}

TEST_F(TimeScreens, OkStoresTheTimesIntoTheScene) {
  OpenSceneOneTimes();
  CProgrammer::Of(core()).SetShownTime(300);
  ASSERT_EQ(Press(kFnWheel, 1, 1), msg::Done);  // 4 s
  EXPECT_EQ(Press(kFnStore), 8u);               // "SCENE STORED"
  EXPECT_EQ(SceneFade(1), 400u);
  EXPECT_EQ(core().Modes.CurrentMode.load(), 0u);
}

// ---- Snap screens ----

class SnapScreens : public TimeScreens {
 protected:
  void SetUp() override {
    TimeScreens::SetUp();
    for (std::uint32_t n = 1; n <= 30; ++n) test::StoreConsoleScene(*system, n, {static_cast<std::uint16_t>(n)});
    core().GoToMode(8, 0, 1);
    OnLevel(1, kSnapType, 5);
    ASSERT_EQ(CObjects::Of(core()).OpenSnapForEdit(5), msg::Done);
  }
  MessageCode AssignRange(std::uint32_t playback, std::uint32_t first, std::uint32_t last) {
    CCues::Of(core()).SetSnapPlaybackNumber(playback);
    EXPECT_EQ(CCues::Of(core()).ChooseSnapSceneEntry(), msg::Done);
    core().ClearNumberSelection();
    if (last != first) core().NumberSelection.AddRange(CObjectDirectory::kScene, 0, first, last);
    return Press(kFnUKey, first);
  }
};

TEST_F(SnapScreens, ARangeFillsTheEmptyEntriesUpToTheCrossfaderAndSaysSnapFull) {
  ASSERT_EQ(CObjects::Of(core()).AssignToSnapPlayback(5, 12, CObjectDirectory::kScene, 30, 100), msg::Done);
  EXPECT_EQ(AssignRange(10, 1, 30), 120u);  // "SNAP FULL"
  const std::uint32_t expected[] = {1, 2, 3, 30, 4, 5, 6, 7, 8, 9, 10};  // entries 9..19
  for (std::uint32_t i = 0; i < 11; ++i) EXPECT_EQ(SnapEntry(9 + i).AssignmentNum, expected[i]) << i;
  EXPECT_EQ(SnapEntry(20).Mode, 0u);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 21);

  EXPECT_EQ(AssignRange(1, 1, 2), 16u);  // "PLAYBACK(S) STORED"
  EXPECT_EQ(core().Path.ObjectNumbers[2], 3) << "the next free playback";
  EXPECT_EQ(AssignRange(3, 31, 31), msg::RecordNotFound);
  EXPECT_EQ(SnapEntry(2).Mode, 0u);
}

TEST_F(SnapScreens, PlaybacksOffAndOnSetTheEntriesAndTheRunningPlaybacks) {
  CEngineEntryPoints& ep = *system->EntryPoints();
  ASSERT_EQ(CObjects::Of(core()).AssignToSnapPlayback(5, 4, CObjectDirectory::kScene, 1, 100), msg::Done);
  ASSERT_EQ(CObjects::Of(core()).AssignToSnapPlayback(5, 6, CObjectDirectory::kScene, 2, 100), msg::Done);
  ASSERT_EQ(ep.LoadSceneOnSlot(kFirstPotSlot + 4, 1, pb::HowRun), msg::Done);
  ASSERT_EQ(ep.LoadSceneOnSlot(kFirstPotSlot + 6, 2, pb::HowWait), msg::Done);
  core().Flags.AlternateLayerFlag = 1;
  EXPECT_EQ(Press(kFnPlaybacksOnOff, 0), 3u);  // "SNAP STORED"
  EXPECT_EQ(SnapEntry(4).AssignState, 3u);
  EXPECT_EQ(SnapEntry(6).AssignState, 3u);
  EXPECT_TRUE(core().PlaybackInSlot(kFirstPotSlot + 4)->IsWaitingStoppingOrReleasing()) << "stopped at once";
  EXPECT_EQ(Press(kFnPlaybacksOnOff, 1), 3u);
  EXPECT_EQ(SnapEntry(4).AssignState, 1u);
  EXPECT_NE(core().PlaybackInSlot(kFirstPotSlot + 6)->StateValue(), pb::Waiting) << "the waiting one goes";

  CCues::Of(core()).SetSnapPlaybackNumber(5);  // entry 4
  core().GoToMode(13, 0, 1);
  EXPECT_EQ(Press(kFnPlaybacksOnOff), msg::Done);
  EXPECT_EQ(SnapEntry(4).AssignState, 3u);
  CCues::Of(core()).SetSnapPlaybackNumber(2);
  EXPECT_EQ(Press(kFnPlaybacksOnOff), 127u);  // "PLAYBACK IS EMPTY"
}

TEST_F(SnapScreens, NextAndPrevOpenSnapsWhileEditingAndRecallOnlyWithSnapHeld) {
  core().Flags.EditFlag = 1;
  OnLevel(1, kSnapType, 1);
  EXPECT_EQ(Press(kFnPrevNext, 0), msg::IllegalNumber);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 1);
  EXPECT_EQ(Press(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 2);

  core().Flags.EditFlag = 0;
  const std::uint32_t before = system->Header().CurrSnap;
  EXPECT_EQ(Press(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(system->Header().CurrSnap, before) << "nothing without SNAP held";
  core().Keys->Set(kFnSnap, 0, true);
  EXPECT_EQ(Press(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 3);
  core().Keys->Set(kFnSnap, 0, false);
}

// ---- Chase step screen ----

class StepScreen : public TimeScreens {
 protected:
  void SetUp() override {
    TimeScreens::SetUp();
    ASSERT_NE(CObjects::Of(core()).CreateChase(4), kNoHandle);
    CStore::Of(core()).SetStoreOptionsField(1);
    // Steps 1, its blackout step 2, and 5.
    SetLevel(0x3200);
    ASSERT_LT(CStore::Of(core()).StoreStep(4, 1), 58u);
    SetLevel(0xC800);
    ASSERT_LT(CStore::Of(core()).StoreStep(4, 5), 58u);
    CProgrammer::Of(core()).ClearEditor(true);
    core().GoToMode(12, 0, 1);
    OnLevel(1, kChaseType, 4);
    OnLevel(2, kStepType, 1);
  }
  void SetLevel(std::uint16_t level) {
    CProgrammer::Of(core()).WorkingSelection()->Clear(false);
    ASSERT_EQ(CProgrammer::Of(core()).WorkingSelection()->Select(0), msg::Done);
    ASSERT_EQ(CProgrammer::Of(core()).SetSelectedIntensity(kCodeDimmer, level, true, nullptr), msg::Done);
  }
  int StepValue(std::uint32_t step) {
    const ObjectHandle h = dir().FindObject(CObjectDirectory::kChaseStep, 0, 40000 + step);
    if (h == kNoHandle) return -1;
    CObjectDirectory::Entry e;
    dir().ReadEntry(h, e);
    std::uint8_t* rec = dir().PinRecord(h);
    CellValue v;
    const int got = LprRecord(rec, e.record_size).GetCell(0, v);
    dir().UnpinRecord(rec);
    return got == 1 ? v.value : -1;
  }
};

TEST_F(StepScreen, NextAndPrevWalkToStoredStepsAndStopAtTheLast) {
  std::uint32_t last = 48;
  while (!CChases::Of(core()).ChaseStepsOf(4).HasStep(static_cast<std::uint8_t>(last))) --last;
  OnLevel(2, kStepType, 5);
  EXPECT_EQ(Press(kFnPrevNext, 0), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 2) << "steps 3 and 4 do not exist";
  OnLevel(2, kStepType, static_cast<std::int32_t>(last));
  EXPECT_EQ(Press(kFnPrevNext, 1), msg::IllegalNumber);
  EXPECT_EQ(core().Path.ObjectNumbers[2], static_cast<std::int32_t>(last));
}

// ENTER on the chase screen opens the step screen as a view with no step
// chosen and the first step in the editor; a given step is chosen and
// loaded. Outside the editor ENTER then goes home with the look.
TEST_F(StepScreen, TheStepViewOpensTheStepScreenWithTheStepLoaded) {
  core().GoToMode(7, 0, 1);
  OnLevel(1, kChaseType, 4);
  core().Flags.EditFlag = 1;
  core().Prompt.InsertStep = 1;  // left from an earlier Insert Step
  EXPECT_EQ(Press(kFnEnter), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), 12u);
  EXPECT_EQ(core().Path.CurrentLevel, 2u);
  EXPECT_EQ(core().Path.ObjectTypes[2], kStepType);
  EXPECT_EQ(core().Path.ObjectNumbers[2], -1) << "step 0 chooses none";
  EXPECT_EQ(core().Prompt.InsertStep, 0) << "a view inserts nothing";
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 50u) << "the first step";

  EXPECT_EQ(CChases::Of(core()).ViewChaseStep(5), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 5);
  EXPECT_EQ(CObjects::Of(core()).LookUnderEdit().Handle, dir().FindObject(CObjectDirectory::kChaseStep, 0, 40005));
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 200u);
  EXPECT_EQ(CChases::Of(core()).ViewChaseStep(49), msg::IllegalNumber);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 5) << "a step past 48 changes nothing";

  core().GoToMode(7, 0, 1);
  OnLevel(1, kChaseType, 4);
  core().Flags.EditFlag = 0;
  CProgrammer::Of(core()).ClearEditor(true);
  EXPECT_EQ(Press(kFnEnter), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), 0u);
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 50u);
}

TEST_F(StepScreen, StoreWithoutAStoreUnderWayOnlyLoadsTheStep) {
  OnLevel(2, kStepType, 5);
  EXPECT_EQ(Press(kFnStore), msg::Done);
  EXPECT_EQ(StepValue(5), 200) << "the step is unchanged";
}

TEST_F(StepScreen, EnterWithAStoreUnderWayStoresTheEditorIntoTheStep) {
  SetLevel(0x4D00);
  core().PanelKeys.StoreInProgress = 1;
  core().Flags.EditFlag = 1;  // an edit stores without asking
  OnLevel(2, kStepType, 5);
  const MessageCode r = Press(kFnEnter);
  EXPECT_LT(r, 58u) << r;
  EXPECT_EQ(StepValue(5), 77);
}

}  // namespace
}  // namespace kelvo
