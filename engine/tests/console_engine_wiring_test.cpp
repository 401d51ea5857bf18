#include "engine/console_engine_wiring.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/panel_control_state.h"
#include "engine/rate_curve.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/parameters.h"
#include "show_data/show_header.h"

namespace kelvo {
namespace {

// A show on a three-cell rig: an 8-bit dimmer on address 1, a 16-bit dimmer
// on 11/12 and an 8-bit dimmer in the second universe, played by an engine
// built the way the console builds it.
class WiredEngineTest : public ::testing::Test {
 protected:
  static constexpr std::uint16_t kCells = 3;

  WiredEngineTest()
      : mem(CHandleHeap::kShowArenaSize),
        heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles),
        dir(heap),
        stage(kCells) {
    header.SetDefaults();
    header.SystemFlags.store(0);
    std::vector<RigCellSource> cells(kCells);
    for (auto& c : cells) {
      c.type = 3;
      c.parameter = pb::kDimmerId;
    }
    cells[0].pairs = {{0, kNoAddress}};
    cells[1].flags = ParameterRecord::kResolution;
    cells[1].max_value = 65535;
    cells[1].pairs = {{10, 11}};
    cells[2].pairs = {{600, kNoAddress}};
    // The rig marks each parameter's last address: a level of 1 goes out as 0.
    for (std::uint16_t a : {0, 11, 600}) map[a].flags |= dmx_flag::LastAddress;
    stage.SetDmxMap(map.data());
    EngineWiringDeps d;
    d.clock = &clock;
    d.dir = &dir;
    d.header = &header;
    d.panel = &panel;
    d.stage = &stage;
    d.view_updates = &view_updates;
    wiring = std::make_unique<CConsoleEngineWiring>(std::move(d));
    EXPECT_EQ(wiring->Tables().Build(cells, {}, {}), msg::Done);
    built = std::make_unique<BuiltEngine>(*wiring);
    engine = &built->engine;
    wiring->Attach();
    engine->SetGrandMaster(255);
    Run(0);  // sets the time base
  }
  ~WiredEngineTest() override {
    wiring->Detach();
    built.reset();
  }

  void AddScene(std::uint32_t n, std::vector<std::uint16_t> levels) {
    const std::uint32_t room = LprMaxRecordSize(0, kCells, 0, 0, 0, nullptr);
    ObjectHandle h;
    dir.AllocRecord(h, room);
    ASSERT_NE(h, kNoHandle);
    std::uint8_t* p = dir.PinRecord(h);
    LprRecord look(p, room);
    ASSERT_EQ(look.Init(0, 0), msg::Done);
    ParamValueArray v(kCells, nullptr);
    for (std::size_t c = 0; c < levels.size(); ++c) v[c].value = levels[c];
    ASSERT_EQ(look.PackCells(v, 9999, nullptr, wiring->Tables().View()), msg::Done);
    dir.UnpinRecord(p);
    ASSERT_EQ(dir.Insert(h, CObjectDirectory::kScene, 0, n), msg::Done);
  }
  void Run(std::uint32_t ms) {
    clock.Advance(ms);
    engine->Tick();
  }
  const DmxFrame& Out() const { return stage.Output(); }
  // Pot fader n stands at the level, as the pot last saw it.
  void SetFader(std::uint32_t n, std::uint8_t level) {
    panel.PanelControlArray[n] = level;
    panel.FaderReferenceLevels[n] = level;
  }

  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
  ShowHeader header;
  // The grand master and pot faders rest at 0 and have not caught their
  // levels.
  CPanelControlState panel;
  ManualClock clock{1000};
  CDmxOutputStage stage;
  std::array<DmxMapEntry, kDmxAddressCount> map{};
  std::atomic<std::uint32_t> view_updates{0};
  // The engine takes its deps while it is built, as a member of the console.
  struct BuiltEngine {
    explicit BuiltEngine(CConsoleEngineWiring& w) : engine(w.EngineDeps(engine)) {}
    CPlaybackEngine engine;
  };
  std::unique_ptr<CConsoleEngineWiring> wiring;
  std::unique_ptr<BuiltEngine> built;
  CPlaybackEngine* engine = nullptr;
};

TEST_F(WiredEngineTest, SceneLoadedOnAPotReachesTheOutputOnTheNextTick) {
  AddScene(7, {200, 0x1234, 90});
  CEngineEntryPoints* ep = wiring->EntryPoints();
  ASSERT_NE(ep, nullptr);
  engine->ChangedSlots = 0;
  SetFader(1, 255);
  ASSERT_EQ(ep->LoadSceneOnSlot(kFirstPotSlot, 7, pb::HowRun), msg::Done);
  // The playback knows its engine: its change is marked there.
  EXPECT_NE(engine->ChangedSlots & (1u << kFirstPotSlot), 0u);
  Run(35);
  EXPECT_EQ(Out()[0], 200);
  EXPECT_EQ(Out()[10], 0x12);
  EXPECT_EQ(Out()[11], 0x34);
  EXPECT_EQ(Out()[600], 90);
  EXPECT_EQ(Out()[1], 0);

  // Pot fader 1 pulled from full to 0 through the tick's fader step.
  panel.FaderReferenceLevels[1] = 255;
  panel.PanelControlArray[1] = 0;
  panel.MarkPanelControlChanged(1);
  Run(35);
  EXPECT_EQ(Out()[0], 0);
  EXPECT_EQ(Out()[600], 0);
}

TEST_F(WiredEngineTest, ConsoleRateFollowsTheRealRateCurve) {
  EXPECT_EQ(engine->ConsoleRate(), 100);
  header.SystemFlags = SystemFlag::ConsoleRate;
  panel.FaderReferenceLevels[0] = 80;
  panel.PanelControlArray[0] = 255;
  Run(35);
  EXPECT_EQ(engine->ConsoleRate(), RatePercentFromPosition(300));
  EXPECT_EQ(engine->ConsoleRate(), 1000);
}

TEST_F(WiredEngineTest, DetachedHooksLeaveTheTickRunning) {
  AddScene(7, {200, 0, 0});
  SetFader(1, 255);
  ASSERT_EQ(wiring->EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 7, pb::HowRun), msg::Done);
  wiring->Detach();
  EXPECT_EQ(wiring->EntryPoints(), nullptr);
  panel.FaderReferenceLevels[1] = 255;
  panel.PanelControlArray[1] = 0;
  panel.MarkPanelControlChanged(1);
  Run(35);
  // No fader step ran: the pot still plays at full.
  EXPECT_EQ(Out()[0], 200);
}

// A patch change rebuilds everything the playbacks and entry points point
// into under the engine's lock; ticks after it run over the new rig only.
TEST_F(WiredEngineTest, RepatchGivesFreshPlaybacksOverTheNewRig) {
  AddScene(7, {200, 0, 90});
  SetFader(1, 255);
  ASSERT_EQ(wiring->EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 7, pb::HowRun), msg::Done);
  Run(35);
  ASSERT_EQ(Out()[0], 200);
  ASSERT_EQ(wiring->ApplyRig(nullptr, nullptr, nullptr), msg::Done);
  EXPECT_EQ(wiring->Tables().CellCount(), 0);
  ASSERT_NE(wiring->EntryPoints(), nullptr);
  CPlayback* pot = wiring->EntryPoints()->Playback(kFirstPotSlot);
  ASSERT_NE(pot, nullptr);
  EXPECT_EQ(pot->StateValue(), pb::Idle);
  Run(35);
  EXPECT_EQ(Out()[0], 0);
  EXPECT_EQ(Out()[600], 0);
}

}  // namespace
}  // namespace kelvo
