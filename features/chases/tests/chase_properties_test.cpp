// The chase screen, its loop and pattern screens and a playback's assignment
// properties on a core over a playing engine: settings changed for a playback
// running the chase reach it at once and stay its own.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/chases/tests/chases_test_access.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/store/tests/store_test_access.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/help_texts.h"

namespace kelvo {
namespace {

// Console playback 3 runs in engine slot 7. The tests reach the engine through kSlot and the
// console's keys and snap entries through kPlayback, so the two must keep this offset of 4.
constexpr std::uint32_t kPlayback = 3;
constexpr std::uint32_t kSlot = kPlayback + 4;

// Each test starts with chase 1 holding steps 1 to 3. Their channel 1 values are 60, 120 and 180,
// and each step fades in one second. Later checks such as 120 for step 2 and 180 for step 3 rest
// on these numbers.
class ChaseProperties : public test::FiveChannels<test::PlayingConsole> {
 protected:
  void SetUp() override {
    FiveChannels::SetUp();
    // The faders stay down: a playback that shows nothing still runs.
    system->Header().SystemFlags &= ~(SystemFlag::PbAutoBO | SystemFlag::FaderBO);
    ASSERT_NE(CObjects::Of(core()).CreateChase(1), kNoHandle);
    // AddStep sets the value to 60 times s, so steps 1, 2 and 3 hold 60, 120 and 180.
    for (std::uint16_t s = 1; s <= 3; ++s) AddStep(s, static_cast<std::uint16_t>(60 * s));
  }

  // Step s of chase 1 as a show load puts it: under its chase.
  void AddStep(std::uint16_t s, std::uint16_t value) {
    ObjectHandle h = kNoHandle;
    test::NewConsoleLook(*system, {value}, nullptr, h);
    ASSERT_NE(h, kNoHandle);
    // The step is filed under parent 1, its chase. StepValue and the console code look it up with
    // parent 0 and still find it, as the test of steps stored on the console also checks.
    ASSERT_EQ(system->Directory().Insert(h, CObjectDirectory::kChaseStep, 1, PagedNumber(1, s)), msg::Done);
    WithChase([s](ChaseRecord& chase) {
      FadeSettings fade = chase.Fade();
      fade.FadeTime = 100;  // a second a step
      chase.SetFade(fade);
      EXPECT_EQ(chase.AddStep(static_cast<std::uint8_t>(s)), msg::Done);
    });
  }
  template <class F>
  void WithChase(F&& f) {
    CObjectDirectory& dir = system->Directory();
    const ObjectHandle h = dir.FindObject(CObjectDirectory::kChase, 0, 1);
    CObjectDirectory::Entry e;
    ASSERT_TRUE(dir.ReadEntry(h, e));
    std::uint8_t* rec = dir.PinRecord(h);
    ChaseRecord chase(rec, e.record_size);
    f(chase);
    dir.UnpinRecord(rec);
  }

  // Channel 1 of step s of chase 1, -1 when the step is missing.
  int StepValue(std::uint16_t s) {
    CObjectDirectory& dir = system->Directory();
    const ObjectHandle h = dir.FindObject(CObjectDirectory::kChaseStep, 0, PagedNumber(1, s));
    if (h == kNoHandle) return -1;
    CObjectDirectory::Entry e;
    dir.ReadEntry(h, e);
    std::uint8_t* rec = dir.PinRecord(h);
    CellValue v;
    const int got = LprRecord(rec, e.record_size).GetCell(0, v);
    dir.UnpinRecord(rec);
    // GetCell returns 1 when the step has a cell for channel 1. Any other result reads as -1, the
    // same as a missing step.
    return got == 1 ? v.value : -1;
  }

  CPlayback& pb() { return *ep().Playback(kSlot); }

  // Key builds a key event and runs the current screen's handler directly. The help test uses
  // DispatchInputEvent instead, because it needs the help state to act.
  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
    InputEvent e{code, argument, value, event_flags::kKeyEvent};
    return core().CallModeHandler(&e);
  }
  void Tick(std::uint32_t ms) { test::TickHoldingTheCore(*system, clock, ms); }
  // Chase 1 running on playback 3, its properties open.
  void RunChaseAndOpenProperties() {
    // Loading with HowRun starts the chase. One 100 ms tick into a one-second step fade leaves the
    // playback either Running or Fading.
    ASSERT_EQ(ep().LoadChaseOnSlot(kSlot, 1, pb::HowRun), msg::Done);
    Tick(100);
    ASSERT_TRUE(pb().StateValue() == pb::Running || pb().StateValue() == pb::Fading);
    // Opening the properties of a playback that runs a chase gives sub-mode 1. The scene playback
    // in the last test gives 0.
    ASSERT_EQ(CPlaybackKeys::Of(core()).OpenAssignmentProperties(kPlayback, true), msg::Done);
    ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kPlaybackProperties);
    ASSERT_EQ(core().Modes.CurrentSubMode, 1u);
  }
  LoopSettings StoredLoop() {
    LoopSettings loop;
    WithChase([&loop](ChaseRecord& chase) { loop = chase.Loop(); });
    return loop;
  }
  // A chase edit elsewhere: the chase's own flags become `flags`, and every
  // playback of it hears of it.
  void EditChaseFlags(std::uint32_t flags) {
    WithChase([flags](ChaseRecord& chase) {
      LoopSettings loop = chase.Loop();
      loop.flags = flags;
      chase.SetLoop(loop);
    });
    const ObjectHandle h = system->Directory().FindObject(CObjectDirectory::kChase, 0, 1);
    ASSERT_EQ(ep().NotifyChaseEdited(h, false), msg::Done);
  }
};

TEST_F(ChaseProperties, ManualOnTheRunningPlaybackHoldsItsStepAndSurvivesAChaseEdit) {
  RunChaseAndOpenProperties();
  EXPECT_EQ(Key(kFnManual), msg::Done);
  EXPECT_NE(pb().Pot.Loop.flags & loop_flag::Manual, 0u) << "taken at once";
  EXPECT_EQ(pb().Pot.AssChngMsk, loop_flag::Manual) << "and marked as the playback's own";
  // Twenty ticks make two seconds, twice the one-second fade of a step. Forty more ticks with
  // CurrStep unchanged show that the manual chase is holding.
  for (int i = 0; i < 20; ++i) Tick(100);  // the step under way ends
  const std::uint32_t held = pb().Pot.CurrStep;
  for (int i = 0; i < 40; ++i) Tick(100);
  EXPECT_EQ(pb().Pot.CurrStep, held) << "a manual chase waits for GO";
  EXPECT_EQ(pb().StateValue(), pb::Running);
  EXPECT_EQ(StoredLoop().flags & loop_flag::Manual, 0u) << "the chase itself is untouched";

  // The chase is edited: direction on, manual off. The playback takes the
  // direction but keeps its own manual setting.
  EditChaseFlags(loop_flag::Direction | loop_flag::Rewind);
  EXPECT_NE(pb().Pot.Loop.flags & loop_flag::Manual, 0u);
  EXPECT_NE(pb().Pot.Loop.flags & loop_flag::Direction, 0u);
}

TEST_F(ChaseProperties, UntouchedSettingsFollowTheChaseAndLoopsAndPatternReachThePlayback) {
  RunChaseAndOpenProperties();
  EXPECT_EQ(Key(kFnDirection), msg::Done);
  EXPECT_NE(pb().Pot.Loop.flags & loop_flag::Direction, 0u);

  ASSERT_EQ(Key(kFnLoops), msg::Done);
  ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kChaseLoops);
  // SetChaseLoops from the loops screen reaches the running playback at once. The last lines show
  // the chase record still holds 0 loops.
  EXPECT_EQ(CChases::Of(core()).SetChaseLoops(7), msg::Done);
  EXPECT_EQ(pb().Pot.Loop.Loops, 7u);
  EXPECT_EQ(Key(kFnBack), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kPlaybackProperties) << "back to the playback's properties";

  ASSERT_EQ(Key(kFnChasePattern), msg::Done);
  ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kChasePattern);
  // Argument 4 of the pattern key chooses the bounce pattern. The ranges test shows that 1 to 4
  // are the accepted patterns.
  EXPECT_EQ(Key(kFnChasePattern, 4), msg::Done);
  EXPECT_EQ(pb().Pot.Loop.Pattern, chase::kBounce);
  EXPECT_EQ(Key(kFnStore), msg::Done) << "no chase open: only back";
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kPlaybackProperties);

  // Manual was never touched here: a chase edit reaches it.
  EditChaseFlags(loop_flag::Manual | loop_flag::Rewind);
  EXPECT_NE(pb().Pot.Loop.flags & loop_flag::Manual, 0u);
  // Direction was toggled on the playback earlier, so it stays even though the edit's flags,
  // Manual and Rewind, leave it out.
  EXPECT_NE(pb().Pot.Loop.flags & loop_flag::Direction, 0u) << "the playback's own direction stays";
  EXPECT_EQ(StoredLoop().Loops, 0u);
  EXPECT_EQ(StoredLoop().Pattern, chase::kNormal);
}

// A step the console stores is filed under its chase, where the playbacks
// look for it, and the console's own screens still find it.
TEST_F(ChaseProperties, StepsStoredOnTheConsoleLiveUnderTheirChase) {
  ASSERT_NE(CObjects::Of(core()).CreateChase(2), kNoHandle);
  CStore::Of(core()).SetStoreOptionsField(1);
  // Store options 1 are set before StoreStep(2, 1), which stores step 1 of the new chase 2. The
  // step is then looked up under parent 2 and again with parent 0, and both lookups must give the
  // same handle.
  ASSERT_TRUE(msg::IsSuccess(CStore::Of(core()).StoreStep(2, 1)));
  CObjectDirectory& dir = system->Directory();
  const ObjectHandle step = dir.FindObject(CObjectDirectory::kChaseStep, 2, PagedNumber(2, 1));
  ASSERT_NE(step, kNoHandle);
  EXPECT_EQ(dir.FindObject(CObjectDirectory::kChaseStep, 0, PagedNumber(2, 1)), step);
}

TEST_F(ChaseProperties, RestartPutsTheChaseBackOnItsFirstStep) {
  RunChaseAndOpenProperties();
  // The test ticks for up to two seconds until the chase has left step 1, so that a restart has
  // something to undo.
  for (int i = 0; i < 20 && pb().Pot.CurrStep == 1; ++i) Tick(100);
  ASSERT_NE(pb().Pot.CurrStep, 1u);
  EXPECT_EQ(Key(kFnRestart), msg::Done);
  const ObjectHandle first = system->Directory().FindObject(CObjectDirectory::kChaseStep, 1, PagedNumber(1, 1));
  ASSERT_NE(first, kNoHandle);
  // A restart does not jump to step 1. It makes step 1's handle the next cue, so the playback
  // fades back to it.
  EXPECT_EQ(pb().NextCue(), first) << "fading to the first step";
}

// "Edit Chase" opens the step screen at the step the playback shows, with
// that step in the editor.
TEST_F(ChaseProperties, EditChaseViewsThePlaybacksCurrentStep) {
  RunChaseAndOpenProperties();
  // The test waits for up to four seconds for step 2, so that ENTER on the properties has a step
  // other than the first to open.
  for (int i = 0; i < 40 && pb().Pot.CurrStep != 2; ++i) Tick(100);
  ASSERT_EQ(pb().Pot.CurrStep, 2u);
  EXPECT_EQ(Key(kFnEnter), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kChaseStep);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 1);
  EXPECT_EQ(core().Path.ObjectTypes[2], 7u);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 2);
  // The active bank's 120 is step 2's value of 60 times 2, which shows the step was loaded into
  // the editor.
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 120u) << "step 2's look";
}

// "Exam" on the chase screen views the chase's first step, and on the
// step screen the chosen step, beside the programmer.
TEST_F(ChaseProperties, ExamViewsTheChosenStepOrTheFirst) {
  const auto open_chase_screen = [this] {
    core().GoToMode(screen::kChase, 0, 1);
    core().Path.CurrentLevel = 1;
    // Object type 2 on level 1 is the chase type that the step screen code also uses.
    core().Path.ObjectTypes[1] = 2;
    core().Path.ObjectNumbers[1] = 1;
  };
  // Bank A's 77 must still be in the active bank after EXAM. This shows the step is viewed in the
  // load buffer, beside the programmer, rather than loaded over it.
  CProgrammer::Of(core()).BankA()[0].value = 77;
  open_chase_screen();
  EXPECT_EQ(Key(kFnExam), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kView);
  EXPECT_EQ(CProgrammer::Of(core()).LoadBuffer()[0].value, 60u) << "step 1";
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 77u);
  EXPECT_EQ(CObjects::Of(core()).LeaveViewScreen(), msg::Done);

  open_chase_screen();
  // ViewChaseStep(3) moves to the step screen with step 3 chosen, so EXAM views 180 instead of the
  // first step's 60.
  ASSERT_EQ(CChases::Of(core()).ViewChaseStep(3), msg::Done);
  EXPECT_EQ(Key(kFnExam), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kView);
  EXPECT_EQ(CProgrammer::Of(core()).LoadBuffer()[0].value, 180u) << "step 3";
}

// The recorder on a chase running on its own stores the step after the
// current one (the current step counts from 1), or once the chase's
// pending step; on a chase stepped by hand, the current step.
TEST_F(ChaseProperties, RecorderTakesThePendingStepOnceThenTheStepAfterTheCurrent) {
  StoreState& store = StoreTestAccess::State(CStore::Of(core()));
  ASSERT_EQ(ep().LoadChaseOnSlot(kSlot, 1, pb::HowRun), msg::Done);
  for (int i = 0; i < 60 && pb().Pot.CurrStep != 3; ++i) Tick(100);
  ASSERT_EQ(pb().Pot.CurrStep, 3u);
  CProgrammer::Of(core()).WorkingSelection()->Clear(false);
  ASSERT_EQ(CProgrammer::Of(core()).WorkingSelection()->Select(0), msg::Done);
  // An intensity of 0xC800 is stored as 200 (0xC800 divided by 256). Later, 0x6400 is stored as
  // 100. The StepValue checks depend on these values.
  ASSERT_EQ(CProgrammer::Of(core()).SetSelectedIntensity(kCodeDimmer, 0xC800, true, nullptr), msg::Done);

  // This pending step belongs to chase 2, not to the running chase 1. It is left alone, and the
  // store goes to step 4, the one after current step 3.
  store.PendingStep = ChaseStepRef{2, 7};
  CStore::Of(core()).StoreOptionsByte() = 0;
  EXPECT_TRUE(msg::IsSuccess(CStore::Of(core()).RecordChaseStep(pb())));
  EXPECT_EQ(StepValue(4), 200) << "another chase's pending step is not taken";
  EXPECT_EQ(store.PendingStep.Chase, 2u);

  // The pending step is stored as new over the step there, and a question
  // would have been cancelled.
  store.PendingStep = ChaseStepRef{1, 2};
  // Option 0x02 makes the pending step 2 take the store as an update. GO is the only answer fed
  // in, for a question that might be asked.
  CStore::Of(core()).StoreOptionsByte() = 0x02;  // update
  const std::vector<InputEvent> cancel{InputEvent{kFnGo, 0, 0, event_flags::kKeyEvent}};
  EXPECT_EQ(test::AnsweredBy(*system, cancel, [&] { return CStore::Of(core()).RecordChaseStep(pb()); }),
            msg::StepStored)
      << "STEP STORED";
  // The message's first parameter is the number of the step that was stored.
  EXPECT_EQ(core().Display.MessageParams[0], 2);
  EXPECT_EQ(StepValue(2), 200);
  // The pending step is used for one store only. The next recording falls back to the step after
  // the current one and overwrites step 4's 200 with 100.
  EXPECT_EQ(store.PendingStep.Chase, 0u) << "taken once";
  ASSERT_EQ(CProgrammer::Of(core()).SetSelectedIntensity(kCodeDimmer, 0x6400, true, nullptr), msg::Done);
  EXPECT_TRUE(msg::IsSuccess(Answered([&] { return CStore::Of(core()).RecordChaseStep(pb()); })));
  EXPECT_EQ(StepValue(4), 100) << "then the step after the current one again";

  // Once Manual is on, the chase is stepped by hand, so the recorder stores into the current step,
  // whichever of 1 to 3 it is.
  EditChaseFlags(loop_flag::Manual | loop_flag::Rewind);
  const std::uint32_t held = pb().Pot.CurrStep;
  ASSERT_TRUE(held >= 1 && held <= 3) << held;
  EXPECT_TRUE(msg::IsSuccess(Answered([&] { return CStore::Of(core()).RecordChaseStep(pb()); })));
  EXPECT_EQ(StepValue(held), 100) << "by hand: the current step";
}

TEST_F(ChaseProperties, LoopsAndPatternStayInTheirRanges) {
  core().GoToMode(screen::kChase, 0, 1);
  core().Path.ObjectTypes[1] = 2;
  core().Path.ObjectNumbers[1] = 1;
  ASSERT_EQ(CObjects::Of(core()).OpenChaseForEdit(), msg::Done);
  ASSERT_EQ(Key(kFnLoops), msg::Done);
  ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kChaseLoops);
  core().BuildSoftKeyBar();  // the screen's wheels
  const int x1 = 0, x10 = 1;  // the wheels "X1" and "X10"
  struct Case {
    std::uint32_t from;
    int wheel;
    std::int32_t delta;
    std::uint32_t loops;
  };
  // The loops stay between 0 and 1000. From 995 up one notch of X10 stops at 1000, and from 5 down
  // one notch stops at 0. The case 10 to 11 with a delta of 3 shows that the X1 wheel moves one
  // loop for that event.
  for (const Case& c : {Case{995, x10, 1, 1000}, Case{1000, x1, 1, 1000}, Case{5, x10, -1, 0},
                        Case{0, x1, -1, 0}, Case{10, x1, 3, 11}, Case{10, x10, -5, 0}}) {
    SCOPED_TRACE(testing::Message() << c.from << " wheel " << c.wheel << " " << c.delta);
    ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.Loops = static_cast<std::uint16_t>(c.from);
    EXPECT_EQ(Key(kFnWheel, static_cast<std::uint32_t>(c.wheel), c.delta), msg::Done);
    EXPECT_EQ(ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.Loops, c.loops);
  }
  EXPECT_EQ(CChases::Of(core()).SetChaseLoops(5000), msg::Done);
  EXPECT_EQ(ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.Loops, 1000u) << "a typed number is held to 1000";
  ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.Loops = 12;
  // ENTER on the loops screen stores the edited loops into the chase record, reports the chase as
  // stored, and goes to the main screen.
  EXPECT_EQ(Key(kFnEnter), msg::ChaseStored);
  EXPECT_EQ(StoredLoop().Loops, 12u) << "O.K. stores the loops into the chase";
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);

  // Patterns 1 to 4 are accepted. Patterns 0 and 5 are refused as illegal keys, and the editor's
  // pattern stays at 2.
  for (const auto& [pattern, result] : {std::pair{0u, msg::IllegalKey}, std::pair{1u, msg::Done},
                                        std::pair{4u, msg::Done}, std::pair{5u, msg::IllegalKey}}) {
    SCOPED_TRACE(pattern);
    ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.Pattern = 2;
    EXPECT_EQ(CChases::Of(core()).SetChasePattern(pattern), result);
    EXPECT_EQ(ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.Pattern, result == msg::Done ? pattern : 2u);
  }
}

// In help mode the store keys of the loop count and pattern screens, and
// ENTER on the chase screen, only show their help: nothing is stored and
// the screen stays.
TEST_F(ChaseProperties, HelpOnTheChaseScreensStoreAndEnterKeysStoresNothing) {
  core().GoToMode(screen::kChase, 0, 1);
  core().Path.ObjectTypes[1] = 2;
  core().Path.ObjectNumbers[1] = 1;
  ASSERT_EQ(CObjects::Of(core()).OpenChaseForEdit(), msg::Done);
  struct Case {
    screen::Id screen;
    std::uint8_t code;
    std::uint32_t argument;
    std::size_t help;
  };
  // Soft key 11 is the screen's "O.K." key. It must show the same store help as ENTER and STORE on
  // the loops screen.
  const InputEvent ok{kFnSoftKey, 11, 0, event_flags::kKeyEvent};  // "O.K."
  for (const Case& c : {Case{screen::kChaseLoops, kFnEnter, 0, kHelpStoreLoops},
                        Case{screen::kChaseLoops, kFnStore, 0, kHelpStoreLoops},
                        Case{screen::kChaseLoops, ok.code, ok.argument, kHelpStoreLoops},
                        Case{screen::kChasePattern, kFnEnter, 0, kHelpStorePattern},
                        Case{screen::kChasePattern, kFnStore, 0, kHelpStorePattern},
                        Case{screen::kChase, kFnEnter, 0, kHelpFreezeAndInsert}}) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " key " << int(c.code));
    core().GoToMode(c.screen, 0, 1);
    ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.Loops = 12;
    ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.Pattern = chase::kBounce;
    // Help state 1 means the next key shows help. After the key the state must be 2, with the help
    // text shown minus its first 5 characters and no loops or pattern stored.
    core().Help.State = 1;
    InputEvent e{c.code, c.argument, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    EXPECT_EQ(core().Help.State, 2) << "the help text is up";
    EXPECT_EQ(core().InfoText.Text(), std::string_view(HelpTexts[c.help]).substr(5));
    EXPECT_EQ(core().Modes.CurrentMode.load(), c.screen);
    EXPECT_EQ(StoredLoop().Loops, 0u);
    EXPECT_EQ(StoredLoop().Pattern, chase::kNormal);
    core().Help.State = 0;
  }
}

TEST_F(ChaseProperties, ChaseScreenKeysWantAChaseAndBackClearsTheNumberFirst) {
  core().GoToMode(screen::kMain, 0, 1);
  core().GoToMode(screen::kChase, 0, 1);
  core().Path.ObjectTypes[1] = 2;
  // Without a chase number on level 1 the MANUAL key is not taken at all. Only after a number and
  // OpenChaseForEdit does it change the editor's loop flags.
  EXPECT_EQ(Key(kFnManual), msg::NotTaken) << "no chase on the level";
  core().Path.ObjectNumbers[1] = 1;
  ASSERT_EQ(CObjects::Of(core()).OpenChaseForEdit(), msg::Done);
  EXPECT_EQ(Key(kFnManual), msg::Done);
  EXPECT_NE(ChasesTestAccess::ChaseEditor(CChases::Of(core())).ChaseLoop.flags & loop_flag::Manual, 0u);
  // STEP with argument 1 opens the step screen in insert mode.
  EXPECT_EQ(Key(kFnStep, 1), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kChaseStep);
  EXPECT_EQ(core().Prompt.InsertStep, 1) << "Insert Step";

  core().GoToMode(screen::kChase, 0, 1);
  core().Path.ObjectNumbers[1] = 1;
  // With a number on the level, BACK clears it to -1 and returns to the step screen the chase
  // screen was opened from. The next BACK, with no number, goes to the main screen.
  EXPECT_EQ(Key(kFnBack), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[1], -1);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kChaseStep) << "back to where it came from";
  core().GoToMode(screen::kChase, 0, 1);
  EXPECT_EQ(Key(kFnBack), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain) << "without a number BACK goes home";
}

TEST_F(ChaseProperties, PropertiesStoreIntoTheCurrentSnapAndClearTheAssignment) {
  RunChaseAndOpenProperties();
  EXPECT_EQ(Key(kFnStore), msg::SnapStored) << "\"SNAP STORED\"";
  CObjectDirectory& dir = system->Directory();
  const ObjectHandle snap = dir.FindObject(CObjectDirectory::kSnap, 0, system->Header().CurrSnap);
  ASSERT_NE(snap, kNoHandle);
  CObjectDirectory::Entry e;
  dir.ReadEntry(snap, e);
  std::uint8_t* rec = dir.PinRecord(snap);
  // Snap entries count from 0, so playback 3 is entry 2. Its assignment number 1 is chase 1.
  EXPECT_EQ(SnapRecord(rec, e.record_size).Entry(kPlayback - 1).AssignmentNum, 1u);
  dir.UnpinRecord(rec);

  EXPECT_EQ(Key(kFnDelete), msg::Done);
  // DELETE releases the playback and goes home, leaving no playback under edit. A later DELETE on
  // the properties screen therefore reports an error.
  EXPECT_EQ(pb().Pot.Mode, PlaybackKind::kEmpty) << "released";
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(CChases::Of(core()).PlaybackUnderEdit(), nullptr) << "no playback stays under edit at home";
  core().GoToMode(screen::kPlaybackProperties, 1, 1);
  EXPECT_EQ(Key(kFnDelete), msg::Error);
}

TEST_F(ChaseProperties, EditOpensThePlaybacksObjectButNotASubmasterScene) {
  test::StoreConsoleScene(*system, 4, {3});
  ASSERT_EQ(ep().LoadSceneOnSlot(kSlot, 4, pb::HowRun), msg::Done);
  core().GoToMode(screen::kEditor, 0, 1);
  ASSERT_EQ(CPlaybackKeys::Of(core()).OpenAssignmentProperties(kPlayback, true), msg::Done);
  // A playback that runs a scene opens its properties in sub-mode 0. ENTER then opens the scene
  // screen with editing on, without asking anything.
  ASSERT_EQ(core().Modes.CurrentSubMode, 0u);
  EXPECT_EQ(Key(kFnEnter), msg::Done) << "ENTER asks nothing";
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kScene);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 4);
  EXPECT_EQ(core().Flags.EditFlag, 1);
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 3u) << "the scene is in the editor";

  // Assignment number 1005 marks a submaster scene, which ENTER refuses to open as an illegal
  // playback.
  pb().Pot.AssignmentNum = 1005;
  core().GoToMode(screen::kPlaybackProperties, 0, 1);
  EXPECT_EQ(Key(kFnEnter), msg::IllegalPlayback);
  core().GoToMode(screen::kMain, 0, 1);
  core().GoToMode(screen::kPlaybackProperties, 0, 1);
  EXPECT_EQ(Key(kFnEnter), msg::Error) << "no playback under edit";
}

}  // namespace
}  // namespace kelvo
