// The time screens (wheel steps and limits, the TIME walk, storing) and the
// chase step screen (stepping, loading, storing) on a core over five channels.
#include <gtest/gtest.h>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "features/chases/chases.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/store/tests/store_test_access.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

// Drives the scene and chase time screens and the chase step screen of a core over five channels
// through key presses. It reads back the programmer's shown time, the store feature's editor times
// and the records in the object directory. TimeScreens opens scene 1's time screen, and SceneFade
// reads the fade stored in a scene's record. StepScreen adds chase 4 with steps 1 and 5, and
// StepValue reads the first cell of a step record. Each directory record is pinned only for the
// read and unpinned straight after, so no test holds one across presses.
constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kStepType = 7;

class TimeScreens : public test::FiveChannels<test::PlayingConsole> {
 protected:
  std::uint32_t SceneFade(std::uint32_t n) {
    // ReadEntry supplies the record size LprRecord needs. Time(2) is the kind-2 time, the one the
    // time screen starts on, as OkStoresTheTimesIntoTheScene checks.
    const ObjectHandle h = dir().FindObject(CObjectDirectory::kScene, 0, n);
    CObjectDirectory::Entry e;
    dir().ReadEntry(h, e);
    std::uint8_t* rec = dir().PinRecord(h);
    const std::uint32_t t = LprRecord(rec, e.record_size).Time(2);
    dir().UnpinRecord(rec);
    return t;
  }
  // Scene 1 on the scene screen, its time screen open.
  void OpenSceneOneTimes() {
    test::StoreConsoleScene(*system, 1, {100});
    core().GoToMode(screen::kScene, 0, 1);
    // Scene 1 goes on path level 1 and must be selected there before TIME opens its time screen.
    OnLevel(1, kSceneType, 1);
    EXPECT_EQ(CObjects::Of(core()).SelectSceneOnLevel(), msg::Done);
    ASSERT_EQ(Press(kFnTime), msg::Done);
    ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kSceneTimes);
    core().BuildSoftKeyBar();  // the refresh puts up the screen's wheels
  }
};

// ---- Time screens ----

TEST_F(TimeScreens, TimeWheelsStepOnceAnEventAndStayWithinAnHour) {
  OpenSceneOneTimes();
  // Wheel 1 steps by whole seconds (100 in hundredths) and wheel 0 by minutes (6000). Each event
  // moves a single step whatever its delta.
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
  // Traced rows: 500 less one second is 400, and 359990 plus one second is capped at 360000, one
  // hour in hundredths. 6000 less one minute floors at 1. kNone32 and the Infinite value both
  // start from 0, so one step gives 100 or 6000.
  for (const Case& c : cases) {
    CProgrammer::Of(core()).SetShownTime(c.from);
    EXPECT_EQ(Press(kFnWheel, c.wheel, c.delta), msg::Done);
    EXPECT_EQ(CProgrammer::Of(core()).ShownTime(), c.to) << c.from << " " << c.wheel << " " << c.delta;
    // Entry 2 of the editor times, the overall time, follows every wheel change, so a later store
    // picks it up.
    EXPECT_EQ(CStore::Of(core()).EditorTimes()[2].time, c.to);
  }
}

TEST_F(TimeScreens, TimeWalksFadeAndDelayThroughTheBanksAndRound) {
  OpenSceneOneTimes();
  struct Field {
    std::uint32_t bank, kind;
  } const walk[] = {{9999, 8}, {0, 2}, {0, 8}, {1, 2}, {1, 8}, {2, 2}, {2, 8}, {9999, 2}};
  // TIME starts on the overall bank 9999 with kind 2, the fade. Each press moves to kind 8, the
  // delay, then to the fade of the next bank, through banks 0, 1 and 2 and back to the fade of
  // 9999.
  ASSERT_EQ(core().Path.SelectedLibraryBank, 9999u);
  ASSERT_EQ(CProgrammer::Of(core()).TimeKind(), 2u);
  for (const Field& f : walk) {
    EXPECT_EQ(Press(kFnTime), msg::Done);
    EXPECT_EQ(core().Path.SelectedLibraryBank, f.bank);
    EXPECT_EQ(CProgrammer::Of(core()).TimeKind(), f.kind);
  }
  // TIME with argument 0x18 picks the delay directly rather than stepping the walk.
  EXPECT_EQ(Press(kFnTime, 0x18), msg::Done);
  EXPECT_EQ(CProgrammer::Of(core()).TimeKind(), 8u) << "Delay chooses the kind";
  // With no object at the last path level, TIME has nothing to time and answers NoSelection.
  core().Path.ObjectNumbers[core().Path.LastObjectLevel] = -1;
  EXPECT_EQ(Press(kFnTime), msg::NoSelection);
}

TEST_F(TimeScreens, BankTimesWriteTheirOwnPairAndClearFollowsTheOverallTime) {
  StoreState& store = StoreTestAccess::State(CStore::Of(core()));
  OpenSceneOneTimes();
  // Bank 1's pair is entry 4 of the editor times, and one seconds step from none gives 100.
  ASSERT_EQ(Press(kFnBank, 1), msg::Done);  // COLOR
  ASSERT_EQ(Press(kFnWheel, 1, 1), msg::Done);
  EXPECT_EQ(store.EditorTimes[4].time, 100u);
  // CLEAR on a bank sets the bank's own time back to none.
  ASSERT_EQ(Press(kFnClearLast), msg::Done);
  EXPECT_EQ(store.EditorTimes[4].time, kNone32);
  ASSERT_EQ(Press(kFnBank, 9999), msg::Done);
  // A set overall pair is cleared to the show's default scene time with no delay, not to none.
  store.EditorTimes[2] = {777, 55};
  ASSERT_EQ(Press(kFnClearLast), msg::Done);
  EXPECT_EQ(store.EditorTimes[2].time, system->Header().DefaultTime[CObjectDirectory::kScene]);
  EXPECT_EQ(store.EditorTimes[2].delay, kNone32);
}

TEST_F(TimeScreens, OkStoresTheTimesIntoTheScene) {
  OpenSceneOneTimes();
  CProgrammer::Of(core()).SetShownTime(300);
  // 300 plus one seconds step is 400, the fade SceneFade reads after STORE.
  ASSERT_EQ(Press(kFnWheel, 1, 1), msg::Done);  // 4 s
  EXPECT_EQ(Press(kFnStore), msg::SceneStored);               // "SCENE STORED"
  EXPECT_EQ(SceneFade(1), 400u);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
}

// A chase stored for the first time from its times screen when the show
// memory is full: OUT OF MEMORY, not a silent return to the chase screen.
TEST_F(TimeScreens, ChaseTimesOfANewChaseInAFullShowAreRefused) {
  core().GoToMode(screen::kChase, 0, 1);
  OnLevel(1, kChaseType, 5);
  ASSERT_EQ(Press(kFnTime), msg::Done);
  ASSERT_EQ(Screen(), screen::kChaseTimes);
  // Records of 65536, then 1024, then 16 bytes are allocated until AllocRecord gives kNoHandle, so
  // the smaller sizes fill what the larger ones left free.
  for (const std::uint32_t size : {65536u, 1024u, 16u}) {
    for (ObjectHandle h = 0; h != kNoHandle;) dir().AllocRecord(h, size);
  }
  // Chase 5 does not exist yet, so STORE must create it and fails; nothing of chase 5 is left in
  // the directory.
  EXPECT_EQ(Press(kFnStore), msg::OutOfMemory);
  EXPECT_EQ(dir().FindObject(CObjectDirectory::kChase, 0, 5), kNoHandle);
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
    // The level's high byte is what the step's cell and the editor bank show: 0x3200 reads as 50
    // and 0xC800 as 200.
    ASSERT_TRUE(msg::IsSuccess(CStore::Of(core()).StoreStep(4, 1)));
    SetLevel(0xC800);
    ASSERT_TRUE(msg::IsSuccess(CStore::Of(core()).StoreStep(4, 5)));
    // The editor is cleared, so each step test starts with nothing loaded.
    CProgrammer::Of(core()).ClearEditor(true);
    core().GoToMode(screen::kChaseStep, 0, 1);
    OnLevel(1, kChaseType, 4);
    OnLevel(2, kStepType, 1);
  }
  void SetLevel(std::uint16_t level) {
    // Only channel 0 is selected, so cell 0 is the one StepValue reads.
    CProgrammer::Of(core()).WorkingSelection()->Clear(false);
    ASSERT_EQ(CProgrammer::Of(core()).WorkingSelection()->Select(0), msg::Done);
    ASSERT_EQ(CProgrammer::Of(core()).SetSelectedIntensity(kCodeDimmer, level, true, nullptr), msg::Done);
  }
  int StepValue(std::uint32_t step) {
    // Step records are numbered 40000 + step. A step that is not stored gives -1.
    const ObjectHandle h = dir().FindObject(CObjectDirectory::kChaseStep, 0, 40000 + step);
    if (h == kNoHandle) return -1;
    CObjectDirectory::Entry e;
    dir().ReadEntry(h, e);
    std::uint8_t* rec = dir().PinRecord(h);
    CellValue v;
    const int got = LprRecord(rec, e.record_size).GetCell(0, v);
    dir().UnpinRecord(rec);
    // Any GetCell answer other than 1 also reads as -1, so a missing cell never looks like a
    // stored value.
    return got == 1 ? v.value : -1;
  }
};

TEST_F(StepScreen, NextAndPrevWalkToStoredStepsAndStopAtTheLast) {
  // Counts down from 48, the highest step number, to the last stored step.
  std::uint32_t last = 48;
  while (!CChases::Of(core()).ChaseStepsOf(4).HasStep(static_cast<std::uint8_t>(last))) --last;
  OnLevel(2, kStepType, 5);
  // Argument 0 steps back and 1 forward, passing over numbers that have no stored step.
  EXPECT_EQ(Press(kFnPrevNext, 0), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 2) << "steps 3 and 4 do not exist";
  OnLevel(2, kStepType, static_cast<std::int32_t>(last));
  // Next from the last stored step answers IllegalNumber and keeps the step.
  EXPECT_EQ(Press(kFnPrevNext, 1), msg::IllegalNumber);
  EXPECT_EQ(core().Path.ObjectNumbers[2], static_cast<std::int32_t>(last));
}

// ENTER on the chase screen opens the step screen as a view with no step
// chosen and the first step in the editor; a given step is chosen and
// loaded. Outside the editor ENTER then goes home with the look.
TEST_F(StepScreen, TheStepViewOpensTheStepScreenWithTheStepLoaded) {
  core().GoToMode(screen::kChase, 0, 1);
  OnLevel(1, kChaseType, 4);
  // EditFlag 1 makes ENTER open the step view; with 0 it goes home, as the end of the test shows.
  core().Flags.EditFlag = 1;
  core().Prompt.InsertStep = 1;  // left from an earlier Insert Step
  EXPECT_EQ(Press(kFnEnter), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kChaseStep);
  EXPECT_EQ(core().Path.CurrentLevel, 2u);
  EXPECT_EQ(core().Path.ObjectTypes[2], kStepType);
  EXPECT_EQ(core().Path.ObjectNumbers[2], -1) << "step 0 chooses none";
  EXPECT_EQ(core().Prompt.InsertStep, 0) << "a view inserts nothing";
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 50u) << "the first step";

  // ViewChaseStep chooses step 5 and loads it, so the look under edit is step 5's record and the
  // bank shows 200.
  EXPECT_EQ(CChases::Of(core()).ViewChaseStep(5), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 5);
  EXPECT_EQ(CObjects::Of(core()).LookUnderEdit().Handle, dir().FindObject(CObjectDirectory::kChaseStep, 0, 40005));
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 200u);
  // 48 is the highest step, so 49 is refused.
  EXPECT_EQ(CChases::Of(core()).ViewChaseStep(49), msg::IllegalNumber);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 5) << "a step past 48 changes nothing";

  core().GoToMode(screen::kChase, 0, 1);
  OnLevel(1, kChaseType, 4);
  // Outside the editor, ENTER leaves for main and still loads the first step, 50, into the cleared
  // bank.
  core().Flags.EditFlag = 0;
  CProgrammer::Of(core()).ClearEditor(true);
  EXPECT_EQ(Press(kFnEnter), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 50u);
}

TEST_F(StepScreen, StoreWithoutAStoreUnderWayOnlyLoadsTheStep) {
  OnLevel(2, kStepType, 5);
  // With no store in progress, STORE loads step 5 into the editor and writes nothing to the step.
  EXPECT_EQ(Press(kFnStore), msg::Done);
  EXPECT_EQ(StepValue(5), 200) << "the step is unchanged";
}

TEST_F(StepScreen, EnterWithAStoreUnderWayStoresTheEditorIntoTheStep) {
  // 0x4D00 reads as 77 in the step's cell, the value expected once ENTER stores.
  SetLevel(0x4D00);
  // StoreInProgress makes ENTER finish the store into the chosen step.
  core().PanelKeys.StoreInProgress = 1;
  core().Flags.EditFlag = 1;  // an edit stores without asking
  OnLevel(2, kStepType, 5);
  const MessageCode r = Press(kFnEnter);
  EXPECT_TRUE(msg::IsSuccess(r)) << r;
  EXPECT_EQ(StepValue(5), 77);
}

}  // namespace
}  // namespace kelvo
