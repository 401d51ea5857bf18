/*
 * Tests for CPlaybackEngine that run it against two fakes writing to one shared log of strings.
 * FakePlayback stands for each slot's playback and FakeStage for the output stage, so a tick's log
 * reads as the order of the engine's calls. The fixture wires the engine to a manual clock, the
 * show header, the panel state and the fake stage. It also adds a factory that keeps a pointer to
 * each playback it makes, so tests can steer a slot after the engine owns it. The tests cover slot
 * setup, pot priority ranks, tick order, parking and blackout, busy skipping, locking, and fader
 * pick-up.
 */
#include "engine/playback_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/panel_control_state.h"
#include "platform/kelvo_types.h"
#include "platform/sync.h"
#include "show_data/show_header.h"

namespace kelvo {
namespace {

using Log = std::vector<std::string>;

// Each Fade logs "fade <slot>" and returns fade_result. Flags round-trip through SetFlags, so a
// test can read whether the engine set kTopPotFlag on this slot.
class FakePlayback final : public IEnginePlayback {
 public:
  FakePlayback(Log& log, std::uint8_t slot) : log_(log), slot_(slot) {}
  MessageCode Fade() override {
    log_.push_back("fade " + std::to_string(slot_));
    return fade_result;
  }
  std::uint32_t Flags() const override { return flags; }
  void SetFlags(std::uint32_t f) override { flags = f; }
  bool IsTemporaryCue() const override { return temporary; }
  bool IsWaitingStoppingOrReleasing() const override { return waiting; }
  bool IsBlind() const override { return blind; }
  bool WroteOutput() const override { return wrote; }
  void StopNow() override { log_.push_back("stop " + std::to_string(slot_)); }

  MessageCode fade_result = msg::Done;
  std::uint32_t flags = 0;
  // Public knobs a test flips to change what the engine sees from one slot; wrote starts true, so
  // a slot counts as having written output unless a test says otherwise.
  bool temporary = false, waiting = false, blind = false, wrote = true;

 private:
  Log& log_;
  std::uint8_t slot_;
};

// TryLockPass fails while edit_in_progress is set, which makes the engine skip the tick.
// ClearForPass calls during_pass, so a test can act from inside a running tick.
class FakeStage final : public IEngineOutputStage {
 public:
  explicit FakeStage(Log& log) : log_(log) {}
  MessageCode ResizeForRig(std::uint16_t) override { return msg::Done; }
  bool TryLockPass() override { return !edit_in_progress; }
  void UnlockPass() override {}
  bool CreateLtpReleaseList() override { return ltp_ok; }
  void FreeLtpReleaseList() override {}
  void ClearForPass() override {
    log_.push_back("clear");
    if (during_pass) during_pass();
  }
  void MergeHtp() override { log_.push_back("merge"); }
  void ApplyLtpRelease() override { log_.push_back("release"); }
  void CopySelectedValuesTo(ParamValueArray&) override { log_.push_back("track"); }
  void ApplyMasterAndCurves(std::uint8_t gm, const CBitArray&) override {
    log_.push_back("master " + std::to_string(gm));
  }
  bool DirectLevelFlag() const override { return direct; }
  void ApplyPark(const CBitArray&, std::uint8_t blackout) override {
    log_.push_back("park " + std::to_string(blackout));
  }
  // Logs the elapsed ms the engine passes in, which is the time since the last tick that ran.
  bool ApplyFixedLevels(std::uint8_t* levels, std::uint32_t ms) override {
    log_.push_back("fixed " + std::to_string(ms));
    return levels != nullptr;
  }

  // No output frame and no used universe, so a tick exercises only the logged stage calls.
  const DmxFrame* OutputLevels() const override { return nullptr; }
  bool UniverseUsed(std::uint32_t) const override { return false; }

  bool ltp_ok = true;
  bool edit_in_progress = false;
  bool direct = false;
  std::function<void()> during_pass;

 private:
  Log& log_;
};

class PlaybackEngineTest : public ::testing::Test {
 protected:
  // Clearing SystemFlags keeps Track, auto blackout, console rate and the other modes off unless a
  // test sets them.
  PlaybackEngineTest() {
    header.SystemFlags = 0;
  }
  // The factory keeps a raw pointer in made[slot] while the engine owns the playback. The rate
  // curve passes positions below 300 through unchanged and gives 1000 from 300 up.
  std::unique_ptr<CPlaybackEngine> MakeEngine() {
    PlaybackEngineDeps deps;
    deps.clock = &clock;
    deps.header = &header;
    deps.panel = &panel;
    deps.stage = &stage;
    deps.cell_count = 64;
    deps.make_playback = [this](const PlaybackSlotSetup& setup) {
      auto p = std::make_unique<FakePlayback>(log, setup.slot);
      made[setup.slot] = p.get();
      return p;
    };
    deps.hooks.rate_curve = [](std::uint32_t position) {
      return static_cast<std::uint16_t>(position >= 300 ? 1000 : position);
    };
    auto e = std::make_unique<CPlaybackEngine>(deps);
    // The console core's slots.
    EXPECT_EQ(e->CreateSlot(kEditorSlot, 100, kNone8, nullptr, nullptr), msg::Done);
    EXPECT_EQ(e->CreateSlot(kDirectSlot, 90, kNone8, nullptr, nullptr), msg::Done);
    EXPECT_EQ(e->CreateSlot(kInternalSlot, 85, kNone8, nullptr, nullptr), msg::Done);
    // Clearing here means tests see only calls they cause, not those from building the slots.
    log.clear();
    return e;
  }
  // The log of one tick from its first stage call on.
  Log TickLog(CPlaybackEngine& e) {
    log.clear();
    e.Tick();
    return log;
  }

  ManualClock clock{5000};
  ShowHeader header;
  CPanelControlState panel;
  Log log;
  FakeStage stage{log};
  // Indexed by slot number; a slot the factory never made stays null.
  FakePlayback* made[kSlotCount] = {};
};

TEST_F(PlaybackEngineTest, ResetBuildsTheSlotsAndPriorityOrder) {
  auto e = MakeEngine();
  EXPECT_EQ(e->SlotCount(), 3 + 20 + 3);
  EXPECT_EQ(e->Slot(3), nullptr);
  struct Case {
    std::uint8_t slot, priority, fader;
  };
  // Slots 5 to 24 are pots on faders 1 to 20 at priority 50; slot 25 uses fader 21 at priority 40,
  // and slot 26 uses fader 119 at priority 90.
  const Case cases[] = {{0, 100, 255}, {1, 90, 255}, {2, 10, 255}, {4, 85, 255},
                        {5, 50, 1},    {24, 50, 20}, {25, 40, 21}, {26, 90, 119}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.slot));
    ASSERT_NE(e->Slot(c.slot), nullptr);
    EXPECT_EQ(e->SlotPriority(c.slot), c.priority);
    EXPECT_EQ(e->SlotFader(c.slot), c.fader);
  }
  // A fresh engine's order is the identity: each pot sits at its own rank, so order and inverse
  // are equal.
  for (std::uint8_t pot = 0; pot < kPotCount; ++pot) {
    EXPECT_EQ(e->PriorityOrder()[pot], pot);
    EXPECT_EQ(e->PriorityInverse()[pot], pot);
  }
  EXPECT_EQ(e->ConsoleRatePosition(), 85);
  EXPECT_EQ(e->ConsoleRate(), 100);

  // Slot 27 is past the last slot and slot 5 already exists, so both fail; slot 3 is free and gets
  // made.
  EXPECT_EQ(e->CreateSlot(27, 50, kNone8, nullptr, nullptr), msg::Error);
  EXPECT_EQ(e->CreateSlot(5, 50, kNone8, nullptr, nullptr), msg::Error);
  EXPECT_EQ(e->CreateSlot(3, 20, 7, nullptr, nullptr), msg::Done);
  EXPECT_EQ(e->SlotFader(3), 255);  // only pots keep a fader
}

// With no release list, Reset fails before it builds the pots or the base slot.
TEST_F(PlaybackEngineTest, ResetFailsWithoutReleaseList) {
  stage.ltp_ok = false;
  auto e = MakeEngine();
  EXPECT_EQ(e->Reset(), msg::Error);
  EXPECT_EQ(e->Slot(5), nullptr);
  EXPECT_EQ(e->Slot(2), nullptr);
}

// Promoting pot 9 first shows that ResetForPatch brings the priority order back to the identity as
// well as clearing the park mask.
TEST_F(PlaybackEngineTest, ResetForPatchResizesAndUnparks) {
  auto e = MakeEngine();
  e->ParkMask().Set(7);
  CPlaybackEngine::PromotePotPriority(9, e->PriorityOrder(), e->PriorityInverse());
  EXPECT_EQ(e->ResetForPatch(128), msg::Done);
  EXPECT_EQ(e->BaseCells().Count(), 128);
  EXPECT_FALSE(e->ParkMask().Test(7));
  EXPECT_EQ(e->PriorityOrder()[0], 0);
  EXPECT_NE(e->Slot(kBaseSlot), nullptr);
  EXPECT_EQ(e->Slot(kEditorSlot), nullptr);  // the console core creates it again
}

TEST(PotPriority, PromoteAndDemote) {
  auto fresh = [] {
    std::pair<CPlaybackEngine::RankArray, CPlaybackEngine::RankArray> r;
    for (std::uint8_t i = 0; i < kPotCount; ++i) r.first[i] = r.second[i] = i;
    return r;
  };
  // Checks inverse[order[r]] == r for each rank, skipping ranks that hold kNone8.
  auto consistent = [](const CPlaybackEngine::RankArray& order,
                       const CPlaybackEngine::RankArray& inverse) {
    for (std::uint8_t r = 0; r < kPotCount; ++r)
      if (order[r] != kNone8 && inverse[order[r]] != r) return false;
    return true;
  };
  struct Case {
    const char* name;
    bool promote;
    std::uint8_t pot;
    std::vector<std::uint8_t> first_ranks;  // order[0..]
    std::uint8_t rank20, rank21;
  };
  // Promote 7 moves pot 7 to rank 0 and shifts pots 0 to 6 down one rank, so pot 8 stays at rank
  // 8. Demote puts a pot at rank 20, not 21: demoting 3 leaves 21 last, and demoting 21 swaps it
  // with 20.
  const Case cases[] = {
      {"promote 7", true, 7, {7, 0, 1, 2, 3, 4, 5, 6, 8}, 20, 21},
      {"promote first stays", true, 0, {0, 1, 2}, 20, 21},
      {"promote last", true, 21, {21, 0, 1}, 19, 20},
      {"demote 3", false, 3, {0, 1, 2, 4, 5}, 3, 21},
      {"demote 21 swaps with 20", false, 21, {0, 1, 2}, 21, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [order, inverse] = fresh();
    if (c.promote)
      CPlaybackEngine::PromotePotPriority(c.pot, order, inverse);
    else
      CPlaybackEngine::DemotePotPriority(c.pot, order, inverse);
    for (std::size_t i = 0; i < c.first_ranks.size(); ++i) EXPECT_EQ(order[i], c.first_ranks[i]);
    EXPECT_EQ(order[20], c.rank20);
    EXPECT_EQ(order[21], c.rank21);
    EXPECT_TRUE(consistent(order, inverse));
  }
}

TEST_F(PlaybackEngineTest, TickRunsSlotsInTheirMergeOrder) {
  auto e = MakeEngine();
  e->SetGrandMaster(200);
  CPlaybackEngine::PromotePotPriority(7, e->PriorityOrder(), e->PriorityInverse());
  made[5 + 3]->temporary = true;
  made[5 + 7]->waiting = true;  // runs first but cannot be the top pot
  clock.Advance(35);
  const Log got = TickLog(*e);
  // Core slots 0, 1 and 4 fade first, then pots by rank with promoted pot 7 (slot 12) leading. The
  // temporary cue on pot 3 (slot 8) fades only after the base slot and the LTP release, and fixed
  // levels get the 35 ms advanced.
  Log want = {"clear", "fade 0", "fade 1", "fade 4", "fade 12"};
  for (int pot = 0; pot < 22; ++pot)
    if (pot != 7 && pot != 3) want.push_back("fade " + std::to_string(5 + pot));
  for (const char* s : {"merge", "fade 2", "release", "fade 8", "master 200", "fixed 35"})
    want.push_back(s);
  EXPECT_EQ(got, want);
  // Slot 12 ranks first but is waiting, so the top pot is the next pot by rank, slot 5.
  EXPECT_EQ(e->TopPot(), 5);
  EXPECT_TRUE(made[5]->flags & kTopPotFlag);
  EXPECT_FALSE(made[12]->flags & kTopPotFlag);

  // Once pot 7 may lead, it is the top pot and the old one loses the mark.
  made[12]->waiting = false;
  TickLog(*e);
  EXPECT_EQ(e->TopPot(), 12);
  EXPECT_FALSE(made[5]->flags & kTopPotFlag);
}

TEST_F(PlaybackEngineTest, ParkBlackoutTrackAndAutoBlackout) {
  auto e = MakeEngine();
  e->SetGrandMaster(255);
  Log got = TickLog(*e);
  // With nothing parked, no park call with blackout 0 appears.
  EXPECT_EQ(std::count(got.begin(), got.end(), "park 0"), 0);  // nothing parked

  e->ParkMask().Set(100);
  e->Blackout = 1;
  got = TickLog(*e);
  // Blackout drives the master to 0 whatever the grand master is, and park receives the blackout
  // value.
  EXPECT_NE(std::find(got.begin(), got.end(), "master 0"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "park 1"), got.end());

  header.SystemFlags = SystemFlag::Track | SystemFlag::PbAutoBO;
  made[kEditorSlot]->wrote = false;
  made[6]->wrote = false;
  made[7]->wrote = false;
  made[7]->blind = true;
  got = TickLog(*e);
  EXPECT_NE(std::find(got.begin(), got.end(), "track"), got.end());
  // Under auto blackout only slot 6 is stopped: slot 5 wrote output, and slot 7 wrote nothing but
  // is blind.
  EXPECT_NE(std::find(got.begin(), got.end(), "stop 6"), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), "stop 7"), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), "stop 5"), got.end());
}

TEST_F(PlaybackEngineTest, TickIsSkippedWhileBusyAndKeepsItsTimeBase) {
  auto e = MakeEngine();
  clock.Advance(35);
  e->Tick();
  // The first tick measures from the clock's 5000 start, so 35 ms have passed.
  EXPECT_EQ(e->ElapsedMs(), 35u);

  {
    // A change on this thread: the lock nests, the busy counter skips.
    CPlaybackEngine::BusyScope busy(*e);
    clock.Advance(40);
    EXPECT_TRUE(TickLog(*e).empty());
    EXPECT_EQ(e->BusyCount(), 1u);
  }
  // A change on another thread: the tick does not wait for it.
  Event entered(true), done(true);
  std::thread change([&] {
    CPlaybackEngine::BusyScope busy(*e);
    entered.Set();
    done.Wait();
  });
  entered.Wait();
  clock.Advance(40);
  EXPECT_TRUE(TickLog(*e).empty());
  done.Set();
  change.join();

  // A parking edit holds the stage.
  stage.edit_in_progress = true;
  clock.Advance(40);
  EXPECT_TRUE(TickLog(*e).empty());
  stage.edit_in_progress = false;

  EXPECT_EQ(e->BusyCount(), 0u);
  EXPECT_FALSE(TickLog(*e).empty());
  // Three skipped ticks of 40 ms each did not move the time base, so 3 x 40 = 120 ms since the
  // tick at 5035.
  EXPECT_EQ(e->ElapsedMs(), 120u);  // measured from the last tick that ran
}

TEST_F(PlaybackEngineTest, ChangeCannotStartDuringATick) {
  auto e = MakeEngine();
  // Starting true means the test passes only if the thread really failed to enter.
  bool other_thread_entered = true;
  stage.during_pass = [&] {
    std::thread t([&] {
      other_thread_entered = e->TryEnter();
      if (other_thread_entered) e->Leave();
    });
    t.join();
  };
  e->Tick();
  // TryEnter from another thread fails inside ClearForPass, so the engine holds its lock through
  // the pass.
  EXPECT_FALSE(other_thread_entered);
  EXPECT_EQ(e->BusyCount(), 0u);
  stage.during_pass = nullptr;
  std::thread t([&] {
    other_thread_entered = e->TryEnter();
    if (other_thread_entered) e->Leave();
  });
  t.join();
  EXPECT_TRUE(other_thread_entered);
}

TEST_F(PlaybackEngineTest, GrandMasterFaderPicksUp) {
  auto e = MakeEngine();
  e->SetGrandMaster(128);
  struct Step {
    std::uint8_t reference, fader;
    std::uint8_t level;
  };
  // From 0 to 100 the fader has not reached 128; 100 to 130 passes it; after
  // that it follows wherever it goes.
  const Step steps[] = {{0, 100, 128}, {100, 130, 130}, {130, 20, 20}, {20, 255, 255}};
  for (const Step& s : steps) {
    panel.FaderReferenceLevels[0] = s.reference;
    panel.PanelControlArray[0] = s.fader;
    e->Tick();
    EXPECT_EQ(e->GrandMaster(), s.level) << int(s.fader);
  }
}

TEST_F(PlaybackEngineTest, ConsoleRateModeUsesTheFaderForTheRate) {
  auto e = MakeEngine();
  e->SetGrandMaster(77);
  header.SystemFlags = SystemFlag::ConsoleRate;
  panel.FaderReferenceLevels[0] = 80;
  // In console rate mode fader 0 drives the rate instead of the grand master, which stays at 77.
  // The move from 80 to 255 crosses the rate position 85, so the position picks up 255.
  panel.PanelControlArray[0] = 255;  // passes the rate position 85
  e->Tick();
  EXPECT_EQ(e->ConsoleRatePosition(), 255);
  EXPECT_EQ(e->ConsoleRate(), 1000);  // curve of 300
  EXPECT_EQ(e->GrandMaster(), 77);
}

}  // namespace
}  // namespace kelvo
