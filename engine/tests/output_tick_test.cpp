#include "engine/output_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/panel_control_state.h"
#include "platform/sync.h"
#include "show_data/show_header.h"
#include "platform/tests/patience.h"

namespace kelvo {
namespace {

class OutputTickTest : public ::testing::Test {
 protected:
  OutputTickTest() {
    header.SystemFlags = 0;
    OutputTickPeers peers;
    peers.parse_serial_input = [this] { calls.push_back("serial"); };
    peers.engine_tick = [this] { calls.push_back("tick@" + std::to_string(clock.TickCount())); };
    peers.send_network_frames = [this] { calls.push_back("send"); };
    peers.send_keep_alive = [this] { calls.push_back("keep-alive"); };
    peers.header = &header;
    peers.panel = &panel;
    output = std::make_unique<COutputTickThread>(peers, clock);
  }

  // A cycle attempted `after` ms after the previous attempt.
  void CycleAfter(std::uint32_t after) {
    clock.Advance(after);
    output->OutputTick(clock.TickCount(), true);
  }

  ManualClock clock{100000};
  ShowHeader header;
  CPanelControlState panel;
  std::vector<std::string> calls;
  std::unique_ptr<COutputTickThread> output;
};

// A clock whose sleeps wake late, as they do on a loaded machine.
class LateWakingClock final : public IClock {
 public:
  std::uint32_t TickCount() override { return now; }
  void SleepMs(std::uint32_t ms) override { now += ms + late; }
  std::uint32_t now = 100000;
  std::uint32_t late = 0;
};

TEST(OutputTickPacing, ACycleAfterALateWakeUpStillWaits35Ms) {
  LateWakingClock clock;
  ShowHeader header;
  header.SystemFlags = 0;
  std::vector<std::uint32_t> runs;
  OutputTickPeers peers;
  peers.engine_tick = [&] { runs.push_back(clock.now); };
  peers.header = &header;
  COutputTickThread out(peers, clock);
  out.OutputTick(clock.now, true);
  clock.now += 12;
  clock.late = 85;  // the pacing sleep wakes 85 ms late
  out.OutputTick(clock.now, true);
  clock.late = 0;
  clock.now += 1;  // the timer tries again at once
  out.OutputTick(clock.now, true);
  EXPECT_EQ(runs, (std::vector<std::uint32_t>{100000, 100120, 100155}));
}

TEST_F(OutputTickTest, RefreshDividerFollowsLateness) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> gaps;
    std::int32_t divider;
  };
  const Case cases[] = {
      {"on time", {35, 36, 38, 40, 40}, 1},
      {"five at 60 ms", {60, 60, 60, 60, 60}, 10},
      {"one of 45 among four on time", {35, 45, 35, 35, 35}, 2},
      {"41 ms is one late", {41, 41, 41, 41, 41}, 2},
      {"late ones leave the ring", {60, 60, 60, 60, 60, 35, 35, 35, 35, 35}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputTickPeers none;
    none.header = &header;
    COutputTickThread out(none, clock);
    out.OutputTick(clock.TickCount(), true);  // first cycle: nothing to be late against
    EXPECT_EQ(out.RefreshDivider(), 1);
    for (std::uint32_t gap : c.gaps) {
      clock.Advance(gap);
      out.OutputTick(clock.TickCount(), true);
    }
    EXPECT_EQ(out.RefreshDivider(), c.divider);
  }
}

TEST_F(OutputTickTest, EarlyCycleWaitsUntil35MsAndRunsInOrder) {
  CycleAfter(0);
  calls.clear();
  CycleAfter(12);  // the timer comes early: the cycle sleeps the other 23 ms
  EXPECT_EQ(clock.TickCount(), 100035u);
  EXPECT_EQ(calls, (std::vector<std::string>{"serial", "tick@100035", "send"}));
  CycleAfter(35);
  EXPECT_EQ(clock.TickCount(), 100070u);
  EXPECT_EQ(output->RefreshDivider(), 1);
}

TEST_F(OutputTickTest, StoppedThreadRunsNoCycle) {
  output->OutputTick(clock.TickCount());
  EXPECT_TRUE(calls.empty());
}

TEST_F(OutputTickTest, MasterSendsKeepAliveEvenWhenAlsoSlave) {
  header.SystemFlags = SystemFlag::MasterEna | SystemFlag::SlaveEna;
  for (int i = 0; i < 30; ++i) CycleAfter(100);
  EXPECT_EQ(calls.back(), "keep-alive");
  EXPECT_EQ(output->Watchdog().misses.load(), 0u);
  EXPECT_TRUE(header.HasFlag(SystemFlag::SlaveEna));
}

// The timer attempts a cycle every 12 ms; cycles are paced to 35 ms, and the
// silence must grow by those 35 ms, not by the 12 ms since the last attempt.
TEST_F(OutputTickTest, SlaveWatchdogCountsRealTimeAndLeavesSlaveOnSecondMiss) {
  header.SystemFlags = SystemFlag::SlaveEna;
  panel.PageSizeMode = 3;
  CycleAfter(0);
  for (int i = 0; i < 14; ++i) CycleAfter(12);  // 14 x 35 = 490 ms of silence
  EXPECT_EQ(output->Watchdog().silence_ms.load(), 490u);
  EXPECT_EQ(output->Watchdog().misses.load(), 0u);
  CycleAfter(12);  // 525 ms: the first miss
  EXPECT_EQ(output->Watchdog().misses.load(), 1u);
  EXPECT_TRUE(header.HasFlag(SystemFlag::SlaveEna));
  CycleAfter(12);  // still silent: slave mode ends
  EXPECT_FALSE(header.HasFlag(SystemFlag::SlaveEna));
  EXPECT_EQ(output->Watchdog().silence_ms.load(), 0u);
  EXPECT_EQ(output->Watchdog().misses.load(), 0u);
  EXPECT_EQ(panel.PageSizeMode.load(), 1u);
}

TEST_F(OutputTickTest, KeepAliveFromMasterHoldsOffTheWatchdog) {
  header.SystemFlags = SystemFlag::SlaveEna;
  CycleAfter(0);
  for (int i = 0; i < 100; ++i) {
    CycleAfter(35);
    if (i % 10 == 0) output->Watchdog().silence_ms = 0;  // the link heard the master
  }
  EXPECT_EQ(output->Watchdog().misses.load(), 0u);
  EXPECT_TRUE(header.HasFlag(SystemFlag::SlaveEna));
}

// A slave leaves its master for the master's silence alone: a stall of its
// own cycles is no silence of the master, a miss is forgotten once the
// master is heard again, and slave mode switched on again starts afresh.
TEST_F(OutputTickTest, SlaveStaysWithAMasterThatIsSending) {
  struct Step {
    std::uint32_t after;  // ms since the cycle before
    bool heard;           // a keep-alive came before the cycle
    bool slave = true;    // slave mode as the I/O screen leaves it
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  std::vector<Step> stall{{0, true}};
  for (int i = 0; i < 5; ++i) stall.push_back({35, true});
  stall.push_back({700, false});  // the slave's own cycle comes late
  stall.push_back({35, false});   // before its link has read what came meanwhile
  stall.push_back({35, true});
  std::vector<Step> twoMisses{{0, true}, {35, true}};
  for (int gap = 0; gap < 2; ++gap) {
    for (int i = 0; i < 14; ++i) twoMisses.push_back({35, false});  // 525 ms: a miss
    twoMisses.push_back({35, true});
    for (int i = 0; i < 100; ++i) twoMisses.push_back({35, i % 3 == 0});
  }
  std::vector<Step> again{{0, true}};
  for (int i = 0; i < 15; ++i) again.push_back({35, false});  // a miss
  again.push_back({35, false, false});                       // switched off
  again.push_back({35, false, true});                        // and on again
  for (int i = 0; i < 5; ++i) again.push_back({35, false});
  again.push_back({35, true});
  const Case cases[] = {{"a stall of its own", stall},
                        {"a miss, then heard again, then another", twoMisses},
                        {"switched off after a miss and on again", again}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputTickPeers peers;
    peers.header = &header;
    COutputTickThread out(peers, clock);
    header.SystemFlags = SystemFlag::SlaveEna;
    for (std::size_t n = 0; n < c.steps.size(); ++n) {
      const Step& step = c.steps[n];
      header.SetFlag(SystemFlag::SlaveEna, step.slave);
      if (step.heard) out.Watchdog().silence_ms = 0;
      clock.Advance(step.after);
      out.OutputTick(clock.TickCount(), true);
      if (step.slave && !header.HasFlag(SystemFlag::SlaveEna)) {
        ADD_FAILURE() << "slave mode ended at step " << n;
        break;
      }
    }
  }
}

TEST(OutputTickThread, TimerRunsCyclesUntilStopped) {
  SystemClock clock;
  ShowHeader header;
  header.SystemFlags = 0;
  Event ticked(false);
  std::atomic<int> ticks{0};
  OutputTickPeers peers;
  peers.header = &header;
  peers.engine_tick = [&] {
    if (++ticks == 2) ticked.Set();
  };
  COutputTickThread output(peers, clock);
  ASSERT_TRUE(output.Start());
  EXPECT_TRUE(ticked.WaitFor(kelvo::testing::kPatienceMs));
  output.Stop();
  const int after_stop = ticks;
  output.OutputTick(clock.TickCount());
  EXPECT_EQ(ticks.load(), after_stop);
}

}  // namespace
}  // namespace kelvo
