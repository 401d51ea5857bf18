/*
 * Exercises CPlayback end to end against a small show built in memory. The fixture lays out a
 * handle-heap arena, an object directory over it, a rig of eight dimmer cells and a manual clock,
 * and wires them into one PlaybackContext. Helpers pack scenes and chase steps into look records
 * and insert them into the directory. Each test loads a scene or chase, moves the clock with Tick
 * (which runs one Fade), then reads the state, cue handles, from/to sets and mask. The last tests
 * store playbacks into a SnapRecord, round-trip it through two CSV files and apply entries back
 * onto fresh playbacks.
 */
#include "engine/playback.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/dmx_output_stage.h"
#include "platform/kelvo_types.h"
#include "show_data/chase_record.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

// Size of the rig, and so of every cell array, look record, stage and context count here; a chase
// made by AddChase lights cell s - 1 for step s, so it can have at most this many steps.
constexpr std::uint16_t kCells = 8;

// A show with looks on a rig of eight dimmer cells, and playbacks that run
// on a clock the test moves.
class PlaybackTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: mem before heap, which is laid over mem.data(), and
  // heap before dir, which is built on heap.
  PlaybackTest()
      : mem(CHandleHeap::kShowArenaSize),
        heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles),
        dir(heap),
        cells(kCells) {
    header.SetDefaults();
    // Cleared after SetDefaults so no system flag, such as FaderBO, is on unless a test sets it.
    header.SystemFlags.store(0);
    // Every cell is a dimmer by default; the dimmer-less test changes two codes only after its
    // look is packed.
    for (auto& c : cells) {
      c.code = pb::kDimmerId;
      c.wide = true;
    }
    // The context holds pointers into the fixture, so every playback made from it must be
    // destroyed before the fixture; the tests keep their playbacks in locals of the test body.
    ctx.dir = &dir;
    ctx.header = &header;
    ctx.clock = &clock;
    ctx.rig = LprRigView{cells, {}, {}};
    // One bit per slot: loading on slot 7 sets bit 7, which the first test checks.
    ctx.changed_slots = &changed;
    ctx.cell_count = kCells;
  }

  // A look of LPR type `type` under (kind, parent, number) with the given
  // cell levels and fade time (1/100 s).
  ObjectHandle AddLook(std::uint32_t type, std::uint32_t kind, std::uint32_t parent,
                       std::uint32_t number, std::vector<std::uint16_t> levels, std::uint32_t time) {
    // The record is allocated with the full size the LPR type may need for kCells cells and no
    // other extras.
    const std::uint32_t room = LprMaxRecordSize(type, kCells, 0, 0, 0, nullptr);
    ObjectHandle h;
    dir.AllocRecord(h, room);
    EXPECT_NE(h, kNoHandle);
    // Pinned only while written and unpinned before the handle goes into the directory.
    std::uint8_t* p = dir.PinRecord(h);
    LprRecord look(p, room);
    EXPECT_EQ(look.Init(type, time), msg::Done);
    // Time pair 2 carries the look's fade time; the tests read it back as left[2] from
    // GetRemainingTimes, in 1/100 s.
    look.SetTime(2, time);
    ParamValueArray v(kCells, nullptr);
    // Only the first levels.size() cells are set; the rest keep the array's starting value, which
    // the tests read as 0.
    for (std::size_t c = 0; c < levels.size(); ++c) v[c].value = levels[c];
    EXPECT_EQ(look.PackCells(v, 9999, nullptr, ctx.rig), msg::Done);
    dir.UnpinRecord(p);
    EXPECT_EQ(dir.Insert(h, kind, parent, number), msg::Done);
    return h;
  }
  ObjectHandle AddScene(std::uint32_t n, std::vector<std::uint16_t> levels, std::uint32_t time) {
    // Scenes are LPR type 0 with no parent; chase steps use type 1 under their chase.
    return AddLook(0, CObjectDirectory::kScene, 0, n, std::move(levels), time);
  }
  // Chase n with steps 1..count, step s lighting cell s - 1, each of time `time`.
  void AddChase(std::uint32_t n, std::uint8_t count, std::uint32_t time, std::uint8_t soft,
                std::uint16_t loops, std::uint32_t flags = 0) {
    ObjectHandle h;
    // The fixed part plus 16 bytes of room for the step list; the tests add at most three steps.
    dir.AllocRecord(h, ChaseRecord::kFixedSize + 16);
    std::uint8_t* p = dir.PinRecord(h);
    ChaseRecord chase(p, ChaseRecord::kFixedSize + 16);
    EXPECT_EQ(chase.Init(header), msg::Done);
    FadeSettings f = chase.Fade();
    f.SoftLevel = soft;
    // With FadeTime 0 the step timing comes from the step looks, and SoftLevel sets how much of
    // each step fades: with time 100 and soft 50, 0.5 s fades and 0.5 s waits.
    f.FadeTime = 0;
    chase.SetFade(f);
    LoopSettings l = chase.Loop();
    l.Loops = loops;
    // loop_flag::Direction in flags runs the steps backwards, as chase 8 in the stepping test
    // shows.
    l.Pattern = chase::kNormal;
    l.flags = flags;
    chase.SetLoop(l);
    for (std::uint8_t s = 1; s <= count; ++s) EXPECT_EQ(chase.AddStep(s), msg::Done);
    dir.UnpinRecord(p);
    EXPECT_EQ(dir.Insert(h, CObjectDirectory::kChase, 0, n), msg::Done);
    // The step looks go in after the chase record and are numbered with PagedNumber; the edit test
    // finds step 3 of chase 7 under number 70003.
    for (std::uint8_t s = 1; s <= count; ++s) {
      std::vector<std::uint16_t> levels(kCells, 0);
      levels[s - 1] = 65535;
      AddLook(1, CObjectDirectory::kChaseStep, n, PagedNumber(n, s), levels, time);
    }
  }

  std::unique_ptr<CPlayback> Make(std::uint8_t slot = 7, std::uint8_t fader = kNone8) {
    // Slot defaults to 7, the slot whose changed bit and stage ownership the tests check; the 50
    // matches the second field of the CellOwner the stage test writes for this slot.
    return std::make_unique<CPlayback>(ctx, PlaybackSlotSetup{slot, 50, fader, nullptr, nullptr});
  }
  // Moves the clock and runs one tick of the playback.
  void Tick(CPlayback& p, std::uint32_t ms) {
    // The clock moves before Fade, so the tick sees all ms of elapsed time at once.
    clock.Advance(ms);
    // An idle playback answers Error; the tests read what the tick wrote.
    static_cast<void>(p.Fade());
  }
  // The chase step (1-based) whose cell the playback holds in `set`.
  static int StepIn(const ParamValueArray& set) {
    // Each step look lights one cell only, so the first non-zero cell gives the step: a value in
    // cell 2 answers step 3, all dark answers 0.
    for (std::uint16_t c = 0; c < set.Count(); ++c)
      if (set[c].value != 0) return c + 1;
    return 0;
  }

  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
  std::vector<LprCellInfo> cells;
  ShowHeader header;
  // The clock starts at 1000 ms, not 0.
  ManualClock clock{1000};
  std::atomic<std::uint32_t> changed{0};
  PlaybackContext ctx;
};

TEST_F(PlaybackTest, SceneFadesInRunsAndReleasesWithFade) {
  // Time 200 is a 2 s fade; only cells 0 and 2 are non-zero.
  const ObjectHandle scene = AddScene(10, {40000, 0, 1000}, 200);
  auto p = Make();
  EXPECT_EQ(p->StateValue(), pb::Idle);
  EXPECT_EQ(p->Fade(), msg::Error);  // idle: no output

  ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  EXPECT_EQ(p->Pot.Mode, PlaybackKind::kLook);
  EXPECT_EQ(p->Pot.AssignmentNum, 10u);
  EXPECT_EQ(p->Pot.Fade.FadeTime, 200u);
  EXPECT_EQ(p->NextCue(), scene);
  EXPECT_EQ(p->ToSet()[0].value, 40000);
  // Two active cells: cell 1 at level 0 and the unset cells 3 to 7 are not in the mask.
  EXPECT_EQ(p->Mask().ActiveCount(), 2);
  EXPECT_NE(changed.load() & (1u << 7), 0u);

  Tick(*p, 500);
  TimePair left[TimePairRecord::kPairs];
  p->GetRemainingTimes(left);
  // Half a second into the 2 s fade leaves 200 - 50 = 150 hundredths.
  EXPECT_EQ(left[2].time, 150u);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  // 500 + 1500 ms reaches the full 2 s fade time, so the look runs and the to set has become the
  // from set.
  Tick(*p, 1500);
  EXPECT_EQ(p->StateValue(), pb::Running);
  EXPECT_EQ(p->CurrentCue(), scene);
  EXPECT_EQ(p->NextCue(), kNoHandle);
  EXPECT_EQ(p->FromSet()[0].value, 40000);
  EXPECT_NE(p->Flags() & pb::FadeCompleted, 0u);

  // The release fades to nothing in the system time and only then releases.
  header.Time = 300;
  // header.Time of 300 makes the release 3 s: after 2000 ms it still fades, after 3000 ms it is
  // idle.
  p->Release(true);
  EXPECT_EQ(p->Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  EXPECT_NE(p->Flags() & pb::Releasing, 0u);
  EXPECT_EQ(p->FromSet()[0].value, 40000);  // fading from what was shown
  EXPECT_EQ(p->ToSet()[0].value, 0);
  Tick(*p, 2000);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  Tick(*p, 1000);
  EXPECT_EQ(p->StateValue(), pb::Idle);
  EXPECT_EQ(p->FromSet()[0].value, 0);
  // Once released and idle there is nothing for GO to play.
  EXPECT_EQ(p->Go(pb::GoKey, false), msg::IllegalPbCommand);
}

TEST_F(PlaybackTest, ReleaseWithoutFadeOrWhileWaitingIsImmediate) {
  AddScene(10, {40000}, 100);
  // Two paths to an immediate release: without fade (Release(false)) while fading, and with fade
  // requested while the pot still waits at a zero fader.
  for (bool fade : {false, true}) {
    auto p = Make();
    header.SystemFlags.store(fade ? SystemFlag::FaderBO : 0);
    p->SetFaderLevel(fade ? 0 : 255);  // at zero with FaderBO the pot waits
    ASSERT_EQ(p->LoadScene(10, pb::HowRun), msg::Done);
    EXPECT_EQ(p->StateValue(), fade ? pb::Waiting : pb::Fading);
    p->Release(fade);
    EXPECT_EQ(p->StateValue(), pb::Idle) << fade;
    // After release the assignment number is all ones, not the scene's 10.
    EXPECT_EQ(p->Pot.AssignmentNum, 0xFFFFFFFFu);
    EXPECT_EQ(p->Mask().ActiveCount(), 0);
  }
}

TEST_F(PlaybackTest, WaitingForGoThenGoFadesIn) {
  AddScene(10, {40000}, 100);
  auto p = Make();
  EXPECT_EQ(p->Go(pb::GoKey, false), msg::IllegalPbCommand);  // idle
  ASSERT_EQ(p->LoadScene(10, pb::HowWait), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Waiting);
  EXPECT_TRUE(p->IsWaitingStoppingOrReleasing());
  EXPECT_EQ(p->Fade(), msg::Error);  // waiting and not flashed: no output
  // Stop on a waiting pot answers Done and leaves it waiting.
  EXPECT_EQ(p->Stop(false, false, false), msg::Done);  // nothing to stop
  EXPECT_EQ(p->StateValue(), pb::Waiting);

  ASSERT_EQ(p->Go(pb::GoKey, false), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  Tick(*p, 1000);
  EXPECT_EQ(p->StateValue(), pb::Running);

  // Stop fades out and waits with the scene as the next cue.
  ASSERT_EQ(p->Stop(false, false, false), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  // header.Time is in 1/100 s, so times ten gives the system fade in ms.
  Tick(*p, header.Time * 10);
  EXPECT_EQ(p->StateValue(), pb::Waiting);
  EXPECT_EQ(p->Pot.Mode, PlaybackKind::kLook);
  EXPECT_EQ(p->Go(pb::GoKey, false), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Fading);
}

TEST_F(PlaybackTest, MissingObjectsAreRefused) {
  auto p = Make();
  // Unknown numbers are refused with RecordNotFound and leave the pot idle and empty, as the
  // checks below show.
  EXPECT_EQ(p->LoadScene(99, pb::HowFadeIn), msg::RecordNotFound);
  EXPECT_EQ(p->LoadChase(99, pb::HowFadeIn), msg::RecordNotFound);
  PotState s = p->Pot;
  s.Mode = PlaybackKind::kLook;
  s.AssignmentNum = 98;
  EXPECT_EQ(p->ApplyPotState(s, pb::HowFadeIn), msg::RecordNotFound);
  EXPECT_EQ(p->StateValue(), pb::Idle);
  EXPECT_EQ(p->Pot.Mode, PlaybackKind::kEmpty);
}

TEST_F(PlaybackTest, ChaseStepsByItsTimesAndPlaysItsLoops) {
  // Steps of 1 s, half of it fading: 0.5 s fade, 0.5 s wait. Chase 8 runs
  // backwards.
  AddChase(7, 3, 100, 50, 2);
  // Same three steps as chase 7, with the direction flag set in the chase record.
  AddChase(8, 3, 100, 50, 2, loop_flag::Direction);
  struct Case {
    std::uint32_t chase;
    std::vector<int> shown;
  } cases[] = {{7, {1, 2, 3, 1, 2, 3, 1}}, {8, {3, 2, 1, 3, 2, 1, 3}}};
  for (const Case& c : cases) {
    auto p = Make();
    ASSERT_EQ(p->LoadChase(c.chase, pb::HowFadeIn), msg::Done);
    EXPECT_EQ(p->Pot.Mode, PlaybackKind::kChase);
    std::vector<int> shown;
    // Capped at 100 ticks of 100 ms; a step counts when a tick ends running on a new current cue.
    for (int i = 0; i < 100 && p->StateValue() != pb::Waiting; ++i) {
      const ObjectHandle before = p->CurrentCue();
      Tick(*p, 100);
      if (p->StateValue() == pb::Running && p->CurrentCue() != before) shown.push_back(StepIn(p->FromSet()));
    }
    EXPECT_EQ(shown, c.shown) << c.chase;
    // After its loops the chase faded out and waits; GO starts it again.
    EXPECT_EQ(p->StateValue(), pb::Waiting);
    ASSERT_EQ(p->Go(pb::GoKey, false), msg::Done);
    EXPECT_EQ(p->StateValue(), pb::Fading);
  }
}

TEST_F(PlaybackTest, ChaseStepsEveryStepTimeWhateverItsSoftLevel) {
  // Steps of 1 s; the fade part of each step runs inside it. Output cycles
  // of 35 ms may round a step up by one cycle, never more.
  for (const std::uint8_t soft : {0, 25, 50, 100}) {
    // Chase numbers 20, 45, 70 and 120 keep each run's chase separate in the shared directory.
    const std::uint32_t chase = 20 + soft;
    AddChase(chase, 3, 100, soft, 0);
    auto p = Make();
    ASSERT_EQ(p->LoadChase(chase, pb::HowFadeIn), msg::Done);
    std::vector<std::uint32_t> starts;
    ObjectHandle next = p->NextCue();
    for (int i = 0; i < 200 && starts.size() < 4; ++i) {
      Tick(*p, 35);
      // A step starts when the pot is fading and the next cue has just changed; four starts give
      // three step lengths to check.
      if (p->StateValue() == pb::Fading && p->NextCue() != next) starts.push_back(clock.TickCount());
      next = p->NextCue();
    }
    ASSERT_EQ(starts.size(), 4u) << int(soft);
    for (std::size_t k = 1; k < starts.size(); ++k) {
      const std::uint32_t step = starts[k] - starts[k - 1];
      // With 35 ms ticks a 1000 ms step can only be seen at the first tick at or after it, so the
      // bound is one tick longer.
      EXPECT_GE(step, 1000u) << "soft " << int(soft);
      EXPECT_LT(step, 1035u) << "soft " << int(soft);
    }
  }
}

TEST_F(PlaybackTest, LookWithoutDimmersCutsAndReleasesAtOnce) {
  AddScene(10, {40000, 20000}, 300);
  // Changed after the look was packed, so the rig has no dimmer cell left at these positions.
  cells[0].code = cells[1].code = 12;  // one other parameter only
  auto p = Make();
  ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
  EXPECT_EQ(p->LevelParameter(), 12);
  // A 10 ms tick is enough despite the 3 s look time: without dimmers there is no level to fade.
  Tick(*p, 10);
  EXPECT_EQ(p->StateValue(), pb::Running);
  p->Release(true);
  EXPECT_EQ(p->StateValue(), pb::Idle);
}

TEST_F(PlaybackTest, HoldAndManualStopTheChase) {
  AddChase(7, 3, 100, 50, 0);
  auto p = Make();
  ASSERT_EQ(p->LoadChase(7, pb::HowFadeIn), msg::Done);
  // 600 ms is past the 0.5 s fade part of step 1 but inside its 1 s step.
  Tick(*p, 600);
  ASSERT_EQ(p->StateValue(), pb::Running);
  p->SetFlags(p->Flags() | pb::Hold);
  // Five held seconds would have stepped the chase several times without the hold.
  Tick(*p, 5000);
  EXPECT_EQ(StepIn(p->FromSet()), 1);
  EXPECT_EQ(p->StateValue(), pb::Running);
  // GO lifts the hold and steps; while that fade runs, a held GO stays.
  EXPECT_EQ(p->Go(pb::GoKey, false), msg::Done);
  EXPECT_EQ(p->Flags() & pb::Hold, 0u);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  EXPECT_EQ(StepIn(p->ToSet()), 2);
  p->SetFlags(p->Flags() | pb::Hold);
  EXPECT_EQ(p->Go(pb::GoKey, false), msg::Done);
  EXPECT_EQ(StepIn(p->ToSet()), 2);
  // A second GO while the hold is clear moves the target on to step 3.
  EXPECT_EQ(p->Go(pb::GoKey, false), msg::Done);
  EXPECT_EQ(StepIn(p->ToSet()), 3);
}

TEST_F(PlaybackTest, SingleStepChaseFadesOutOnGo) {
  AddChase(7, 1, 100, 50, 0);
  auto p = Make();
  ASSERT_EQ(p->LoadChase(7, pb::HowFadeIn), msg::Done);
  // With one step the stepper has no last step.
  EXPECT_EQ(p->Stepper().Last(), kNoHandle);
  Tick(*p, 600);  // faded in, its step not yet over
  ASSERT_EQ(p->StateValue(), pb::Running);
  // GO on the only step has nowhere to step, so it stops: the pot fades out and then waits.
  EXPECT_EQ(p->Go(pb::GoKey, false), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  EXPECT_NE(p->Flags() & pb::Stopping, 0u);
  Tick(*p, header.Time * 10);
  EXPECT_EQ(p->StateValue(), pb::Waiting);
}

TEST_F(PlaybackTest, NewFadeStartsFromWhatTheStageShowed) {
  AddScene(10, {40000}, 100);
  AddScene(11, {0, 30000}, 100);
  CDmxOutputStage stage(kCells);
  ctx.stage = &stage;
  auto p = Make(7);
  ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
  Tick(*p, 1000);
  ASSERT_EQ(p->StateValue(), pb::Running);
  // What this slot wrote last tick, and a cell another slot owns.
  stage.SelectedValues()[0].value = 20000;
  stage.SelectedOwners()[0] = CellOwner{7, 50};
  stage.SelectedValues()[1].value = 12345;
  stage.SelectedOwners()[1] = CellOwner{9, 50};
  // Cell 1 is owned by slot 9, so its start value comes from LastOutput instead of the selected
  // value 12345.
  stage.LastOutput()[1].value = 111;
  PotState s = p->Pot;
  s.AssignmentNum = 11;
  ASSERT_EQ(p->ApplyPotState(s, pb::HowFadeIn), msg::Done);
  EXPECT_EQ(p->FromSet()[0].value, 20000);
  // A cell it did not hold starts from the stage's previous output.
  EXPECT_EQ(p->FromSet()[1].value, 111);
  EXPECT_EQ(p->ToSet()[1].value, 30000);
}

TEST_F(PlaybackTest, PendingGoIsAppliedByTheNextGo) {
  AddScene(10, {40000}, 100);
  AddScene(11, {0, 30000}, 100);
  auto p = Make();
  ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
  Tick(*p, 1000);
  auto go = std::make_unique<PotState>(p->Pot);
  go->AssignmentNum = 11;
  go->AssignState = 1;
  // AssignState 1 set on the pending state; after Go the pot fades into scene 11.
  p->SetPendingGo(std::move(go));
  // The chase's own step never takes it; a GO does.
  Tick(*p, 1000);
  EXPECT_NE(p->PendingGo(), nullptr);
  ASSERT_EQ(p->Go(pb::GoKey, false), msg::Done);
  EXPECT_EQ(p->PendingGo(), nullptr);
  EXPECT_EQ(p->Pot.AssignmentNum, 11u);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  EXPECT_EQ(p->ToSet()[1].value, 30000);
}

// A stop that ends on a pending go object leaves the pot waiting for go on
// that object, as a pot that waited when it was given: no longer stopping,
// the object's look loaded and no current cue. Cut (immediate) and faded.
TEST_F(PlaybackTest, AStopEndingOnAPendingGoWaitsOnItsObject) {
  AddScene(10, {40000}, 100);
  AddScene(11, {0, 30000}, 100);
  for (const bool immediate : {true, false}) {
    auto p = Make();
    ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
    Tick(*p, 1000);
    ASSERT_EQ(p->StateValue(), pb::Running);
    auto go = std::make_unique<PotState>(p->Pot);
    go->AssignmentNum = 11;
    go->AssignState = 1;
    p->SetPendingGo(std::move(go));
    // The third argument makes the stop end on the pending go; the loop tries the cut and the
    // faded stop.
    ASSERT_EQ(p->Stop(false, immediate, true), msg::Done);
    if (!immediate) Tick(*p, header.Time * 10);
    EXPECT_EQ(p->StateValue(), pb::Waiting) << immediate;
    EXPECT_EQ(p->PendingGo(), nullptr) << immediate;
    EXPECT_EQ(p->Pot.AssignmentNum, 11u) << immediate;
    EXPECT_EQ(p->Flags() & pb::Stopping, 0u) << immediate;
    EXPECT_EQ(p->CurrentCue(), kNoHandle) << immediate;
    // No current step is recorded as all ones.
    EXPECT_EQ(p->Pot.CurrStep, 0xFFFFFFFFu) << immediate;
    // The from set now holds scene 11's look: cell 0 dark, cell 1 at 30000.
    EXPECT_EQ(p->FromSet()[0].value, 0) << immediate;
    EXPECT_EQ(p->FromSet()[1].value, 30000) << immediate;
    // The next GO plays the object.
    ASSERT_EQ(p->Go(pb::GoKey, false), msg::Done);
    Tick(*p, 1000);
    EXPECT_EQ(p->StateValue(), pb::Running) << immediate;
    EXPECT_EQ(p->FromSet()[1].value, 30000) << immediate;
  }
}

TEST_F(PlaybackTest, ManualCrossfadeSwapsTheSets) {
  AddScene(10, {40000}, 100);
  auto p = Make();
  ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
  Tick(*p, 1000);
  // Switching on moves the running look into the to set and sets PotMode 1; switching off returns
  // PotMode to 0 and clears the flag.
  p->SwitchManualCrossfade(true);
  EXPECT_EQ(p->Pot.PotMode, 1u);
  EXPECT_EQ(p->ToSet()[0].value, 40000);
  EXPECT_NE(p->Flags() & pb::ManualCrossfade, 0u);
  p->SwitchManualCrossfade(false);
  EXPECT_EQ(p->Pot.PotMode, 0u);
  EXPECT_EQ(p->Flags() & pb::ManualCrossfade, 0u);
}

TEST_F(PlaybackTest, SceneCopiesPlayThroughTheSlotsTemporaryCue) {
  AddScene(1150, {20000}, 100);
  auto p = Make(7);
  // Mode is set by hand so ResolveAssignment resolves 1150 as a scene number.
  p->Pot.Mode = PlaybackKind::kLook;
  ASSERT_EQ(p->ResolveAssignment(1150), msg::Done);
  EXPECT_EQ(p->Pot.AssignmentNum, 1003u);  // 1001 + slot 7 - 5
  // Resolving wrote a scene under the slot's own number 1003 into the directory.
  EXPECT_NE(dir.FindObject(CObjectDirectory::kScene, 0, 1003), kNoHandle);
  EXPECT_TRUE(p->IsTemporaryCue());
  // A temporary cue starts at once and is never stopped.
  PotState s = p->Pot;
  s.AssignmentNum = 1150;
  ASSERT_EQ(p->ApplyPotState(s, pb::HowFadeIn), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Running);
  // Stop answers Done but the temporary cue keeps running.
  EXPECT_EQ(p->Stop(false, false, false), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Running);
}

TEST_F(PlaybackTest, ChainIsCappedAndDropsFinishedInstances) {
  AddScene(10, {40000}, 100);
  auto head = Make(1);
  std::vector<CPlayback*> made;
  for (std::uint32_t i = 0; i < pb::kMaxChained; ++i) {
    // Chained instances get slots 30 upwards; the head owns them and the test keeps raw pointers
    // only.
    CPlayback* c = head->CreateChainedInstance(static_cast<std::uint8_t>(30 + i));
    ASSERT_NE(c, nullptr);
    made.push_back(c);
  }
  // One more than kMaxChained is refused with nullptr.
  EXPECT_EQ(head->CreateChainedInstance(99), nullptr);
  EXPECT_EQ(head->ChainLength(), pb::kMaxChained);
  EXPECT_EQ(head->LastInChain(), made.back());

  ASSERT_EQ(made[3]->LoadScene(10, pb::HowFadeIn), msg::Done);
  // Instances are found by the number they play; only made[3] has a scene loaded.
  EXPECT_EQ(head->FindInChain(10), made[3]);
  EXPECT_TRUE(head->HasInChain(10));
  // Empty instances go at the next tick; the fading one stays until its
  // release has faded out.
  Tick(*head, 100);
  EXPECT_EQ(head->ChainLength(), 1u);
  EXPECT_EQ(head->Next(), made[3]);
  Tick(*head, 1000);
  EXPECT_EQ(made[3]->StateValue(), pb::Running);
  made[3]->Release(true);
  // The extra 10 ms lets the release fade end before the tick runs, so the instance is dropped in
  // the same tick.
  Tick(*head, header.Time * 10 + 10);
  EXPECT_EQ(head->ChainLength(), 0u);

  // Releasing the slot's playback frees its whole chain.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(head->CreateChainedInstance(40)->LoadScene(10, pb::HowRun), msg::Done);
  EXPECT_EQ(head->ChainLength(), 3u);
  head->Release(false);
  EXPECT_EQ(head->ChainLength(), 0u);
}

TEST_F(PlaybackTest, FadesOutMeetLaterReleasesAndAssignments) {
  AddScene(10, {40000}, 100);
  AddScene(11, {0, 30000}, 100);
  // Released while its stop fades: the fade ends in the release.
  auto p = Make();
  ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
  Tick(*p, 1000);
  // Stop starts a fade out; the Release that follows keeps fading instead of cutting, and the fade
  // ends idle.
  ASSERT_EQ(p->Stop(false, false, false), msg::Done);
  p->Release(true);
  EXPECT_EQ(p->StateValue(), pb::Fading);
  Tick(*p, header.Time * 10);
  EXPECT_EQ(p->StateValue(), pb::Idle);

  // Given a scene to wait with while its release fades: it ends waiting.
  ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
  Tick(*p, 1000);
  p->Release(true);
  // Loading with HowWait during the release fade replaces the assignment but still lets the fade
  // finish; the pot then waits on scene 11.
  ASSERT_EQ(p->LoadScene(11, pb::HowWait), msg::Done);
  Tick(*p, header.Time * 10);
  EXPECT_EQ(p->StateValue(), pb::Waiting);
  EXPECT_EQ(p->Pot.AssignmentNum, 11u);
  EXPECT_EQ(p->Go(pb::GoKey, false), msg::Done);
  EXPECT_EQ(p->ToSet()[1].value, 30000);
}

TEST_F(PlaybackTest, EditedAndDeletedObjectsReachThePlayback) {
  AddChase(7, 3, 100, 50, 0);
  auto p = Make();
  ASSERT_EQ(p->LoadChase(7, pb::HowFadeIn), msg::Done);
  // The pot turned its chase round and changed its rate itself.
  p->Pot.Loop.flags |= loop_flag::Direction;
  p->Pot.AssChngMsk = loop_flag::Direction;
  p->Pot.Fade.RateAmp = 150;
  p->Pot.TmChngMsk = 0x4;
  {
    const ObjectHandle h = dir.FindObject(CObjectDirectory::kChase, 0, 7);
    std::uint8_t* rec = dir.PinRecord(h);
    ChaseRecord c(rec, ChaseRecord::kFixedSize + 16);
    LoopSettings l = c.Loop();
    l.Loops = 5;
    l.flags = loop_flag::Manual;
    c.SetLoop(l);
    FadeSettings f = c.Fade();
    f.SoftLevel = 20;
    f.RateAmp = 80;
    c.SetFade(f);
    dir.UnpinRecord(rec);
  }
  // With false the pot keeps its own changed fields: Direction stays beside the record's Manual
  // and RateAmp stays 150, while unmarked fields such as Loops and SoftLevel take the record's
  // values.
  p->ChaseEdited(false);
  EXPECT_EQ(p->Pot.Loop.Loops, 5);
  EXPECT_EQ(p->Pot.Loop.flags, loop_flag::Direction | loop_flag::Manual);
  EXPECT_EQ(p->Pot.Fade.SoftLevel, 20);
  EXPECT_EQ(p->Pot.Fade.RateAmp, 150);
  // With true the record's values replace the pot's own: flags become Manual only and RateAmp 80.
  p->ChaseEdited(true);
  EXPECT_EQ(p->Pot.Loop.flags, loop_flag::Manual);
  EXPECT_EQ(p->Pot.Fade.RateAmp, 80);

  // A step about to be deleted leaves the range.
  const ObjectHandle step3 = dir.FindObject(CObjectDirectory::kChaseStep, 7, 70003);
  const ObjectHandle step2 = dir.FindObject(CObjectDirectory::kChaseStep, 7, 70002);
  ASSERT_EQ(p->Stepper().Last(), step3);
  // Deleting the last step pulls the stepper's range back to step 2 and leaves the pot a chase.
  p->ObjectDeleted(step3);
  EXPECT_EQ(p->Stepper().Last(), step2);
  EXPECT_EQ(p->Pot.Mode, PlaybackKind::kChase);

  // A scene pot whose scene goes is released.
  const ObjectHandle scene = AddScene(10, {40000}, 100);
  auto q = Make(8);
  ASSERT_EQ(q->LoadScene(10, pb::HowFadeIn), msg::Done);
  // The scene pot loses its only object and is emptied.
  q->ObjectDeleted(scene);
  EXPECT_EQ(q->Pot.Mode, PlaybackKind::kEmpty);
}

// ---- Snaps ----

struct SnapBytes {
  // bytes is declared before rec, so the zeroed buffer exists when rec is built over it; its extra
  // 64 bytes give the entries room.
  explicit SnapBytes(const ShowHeader& h) : bytes(SnapRecord::kFixedSize + 64, 0), rec(bytes.data(), bytes.size()) {
    EXPECT_EQ(rec.Init(CObjectDirectory::kSnap, h), msg::Done);
  }
  std::vector<std::uint8_t> bytes;
  SnapRecord rec;
};

TEST_F(PlaybackTest, StoredPlaybacksComeBackThroughSnapRows) {
  AddScene(10, {40000}, 100);
  AddChase(7, 3, 100, 50, 0);
  auto scene = Make(8);   // pot 3
  auto chase = Make(12);  // pot 7
  ASSERT_EQ(scene->LoadScene(10, pb::HowFadeIn), msg::Done);
  Tick(*scene, 1000);
  ASSERT_EQ(chase->LoadChase(7, pb::HowFadeIn), msg::Done);
  chase->Pot.SubMaster = 30000;

  SnapBytes snap(header);
  // Pot 22 is outside the snap's range and is refused.
  EXPECT_EQ(snap.rec.StorePlayback(22, *scene, &dir), msg::IllegalPlayback);
  ASSERT_EQ(snap.rec.StorePlayback(3, *scene, &dir), msg::Done);
  ASSERT_EQ(snap.rec.StorePlayback(7, *chase, &dir), msg::Done);
  EXPECT_EQ(snap.rec.Entry(3).AssignState, pb::Running);
  // The chase was stored while still fading in, the scene after it had finished.
  EXPECT_EQ(snap.rec.Entry(7).AssignState, pb::Fading);
  SnapRecord::Order order, inverse;
  snap.rec.GetPriority(order, inverse);
  // Priority puts the last stored pot first, and inverse maps a pot to its place: pot 3 sits at
  // place 1.
  EXPECT_EQ(order[0], 7);  // stored last, on top
  EXPECT_EQ(order[1], 3);
  EXPECT_EQ(inverse[3], 1);

  test::ScratchFolder folder;
  CsvTableLock lock;
  {
    CCsvFile s, e;
    // Both files are written and closed inside this block so the reads below see complete files.
    ASSERT_EQ(s.Open(folder / "Snaps.csv", CCsvFile::kWrite), 1u);
    ASSERT_EQ(e.Open(folder / "SnapEntry.csv", CCsvFile::kWrite), 1u);
    std::uint8_t sf = kNoCsvFormat, ef = kNoCsvFormat;
    // The format bytes start as kNoCsvFormat; 4 is the snap number written in the row.
    ASSERT_EQ(snap.rec.WriteCsv(s, sf, e, ef, 4), msg::Done);
    ASSERT_EQ(s.Close(), 1u);
    ASSERT_EQ(e.Close(), 1u);
  }
  SnapBytes back(header);
  {
    CCsvFile s, e;
    ASSERT_EQ(s.Open(folder / "Snaps.csv", 0), 1u);
    ASSERT_EQ(e.Open(folder / "SnapEntry.csv", 0), 1u);
    // The first line of Snaps.csv is the column header, turned into the format for the row that
    // follows.
    ASSERT_EQ(s.ReadLine(), 1u);
    const std::uint8_t sf = CsvColumnTable().AddFormat(s.LineText());
    ASSERT_EQ(s.ReadLine(), 1u);
    std::uint8_t ef = kNoCsvFormat;
    std::uint32_t number = 0;
    // The row reads its entries from SnapEntry.csv and gives back the snap number.
    ASSERT_EQ(back.rec.ReadCsv(sf, s.LineText(), e, ef, number, header), msg::Done);
    EXPECT_EQ(number, 4u);
  }
  for (std::uint32_t i : {3u, 7u}) EXPECT_EQ(back.rec.Entry(i), snap.rec.Entry(i)) << i;

  // Fresh playbacks of the same pots take the entries back.
  auto scene2 = Make(8);
  auto chase2 = Make(12);
  // Fresh playbacks on slots 8 and 12 pick their own pots' entries; the scene fades in again
  // though it was stored running.
  ASSERT_EQ(back.rec.ApplyToPlayback(*scene2, 0, header), msg::Done);
  ASSERT_EQ(back.rec.ApplyToPlayback(*chase2, 0, header), msg::Done);
  EXPECT_EQ(scene2->Pot.AssignmentNum, 10u);
  EXPECT_EQ(scene2->StateValue(), pb::Fading);
  EXPECT_EQ(chase2->Pot.Mode, PlaybackKind::kChase);
  EXPECT_EQ(chase2->Pot.SubMaster, 30000u);
  EXPECT_EQ(StepIn(chase2->ToSet()), 1);
  // The snap's own times take over the scene's.
  TimePair left[TimePairRecord::kPairs];
  scene2->GetRemainingTimes(left);
  // The remaining time of pair 2 is the snap's own pair 2, not scene 10's.
  EXPECT_EQ(left[2].time, back.rec.Times().pairs[2].time);
}

TEST_F(PlaybackTest, ChaseFlagBitsChangeOnlyAChase) {
  AddScene(10, {40000}, 0);
  AddChase(7, 3, 100, 50, 0, loop_flag::Direction | loop_flag::Manual);
  auto scene = Make(7);
  auto chase = Make(8);
  ASSERT_EQ(scene->LoadScene(10, pb::HowRun), msg::Done);
  ASSERT_EQ(chase->LoadChase(7, pb::HowRun), msg::Done);
  // On a scene pot the flag bits are left as they are even when asked to clear them.
  scene->Pot.Loop.flags = loop_flag::Direction;
  scene->ClearChaseFlagBits(loop_flag::Direction);
  EXPECT_EQ(scene->Pot.Loop.flags, loop_flag::Direction);
  const std::uint32_t loaded = chase->Pot.Loop.flags;
  ASSERT_NE(loaded & loop_flag::Direction, 0u);
  chase->ClearChaseFlagBits(loop_flag::Direction);
  // On a chase pot only the named bit goes; Manual from the record stays.
  EXPECT_EQ(chase->Pot.Loop.flags, loaded & ~loop_flag::Direction);
}

TEST_F(PlaybackTest, LiveCellsRunAtOnceWithTheirMask) {
  auto p = Make();
  ParamValueArray live(kCells, nullptr);
  live[1].value = 30000;
  // Live cells skip fading: the pot runs at once with only cell 1 in its from set and mask.
  EXPECT_EQ(p->SetLiveCells(live), msg::Done);
  EXPECT_EQ(p->StateValue(), pb::Running);
  EXPECT_EQ(p->FromSet()[1].value, 30000);
  EXPECT_EQ(p->FromSet()[0].value, 0);
  EXPECT_EQ(p->Mask().ActiveCount(), 1);
  EXPECT_EQ(p->Mask()[1] & FadeWorkMask::kActive, FadeWorkMask::kActive);
}

TEST_F(PlaybackTest, ApplyEntryFlags) {
  AddScene(10, {40000}, 100);
  AddScene(11, {0, 30000}, 100);
  SnapBytes snap(header);
  PotState s = PotState{};
  s.Reset(header);
  s.Mode = PlaybackKind::kLook;
  s.AssignmentNum = 11;
  s.AssignState = pb::Running;
  // Entry 2 holds scene 11 running; entry 0 was never stored and stays empty.
  ASSERT_EQ(snap.rec.StorePotState(2, s, &dir), msg::Done);

  struct Case {
    const char* what;
    std::uint32_t entry;
    std::uint32_t flags;
    std::uint32_t want_num;
    std::uint32_t want_state;
    bool want_pending;
  } cases[] = {
      {"empty entry does nothing", 0, 0, 10, pb::Running, false},
      {"empty entry with 0x01 releases", 0, recall::kEmpty, 0xFFFFFFFFu, pb::Fading, false},
      {"busy playback takes a pending go", 2, recall::kPendingGo, 10, pb::Running, true},
      {"plain entry fades in", 2, 0, 11, pb::Fading, false},
      {"go to the entry's cue", 2, recall::kGoToCue, 11, pb::Fading, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh playback already running scene 10 on slot 7, so the effect of
    // each flag is seen alone.
    auto p = Make(7);
    ASSERT_EQ(p->LoadScene(10, pb::HowFadeIn), msg::Done);
    Tick(*p, 1000);
    ASSERT_EQ(p->StateValue(), pb::Running);
    EXPECT_EQ(snap.rec.ApplyEntry(c.entry, *p, c.flags, header), msg::Done) << c.what;
    EXPECT_EQ(p->Pot.AssignmentNum, c.want_num) << c.what;
    EXPECT_EQ(p->StateValue(), c.want_state) << c.what;
    EXPECT_EQ(p->PendingGo() != nullptr, c.want_pending) << c.what;
  }
  auto p = Make(7);
  // Entry 22 is outside the snap's range.
  EXPECT_EQ(snap.rec.ApplyEntry(22, *p, 0, header), msg::IllegalPlayback);
  // Flag 0x40 cuts: the fade times become 0.
  ASSERT_EQ(snap.rec.ApplyEntry(2, *p, recall::kNoTime, header), msg::Done);
  // With the fade times cut to 0, a 10 ms tick is enough to reach running.
  Tick(*p, 10);
  EXPECT_EQ(p->StateValue(), pb::Running);
}

}  // namespace
}  // namespace kelvo
