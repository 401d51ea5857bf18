#include "console/engine_thread_block.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/console_state.h"
#include "controller/tests/recording_shell_port.h"
#include "controller/shell_port.h"
#include "platform/clock.h"
#include "platform/tests/temp_dir.h"
#include "platform/tests/patience.h"

namespace {

using ::testing::EndsWith;

// A shell that runs something of another thread's while the tick paints.
class ShellWithRepaintHook : public RecordingShellPort {
 public:
  void Repaint() override {
    RecordingShellPort::Repaint();
    if (during_repaint) std::exchange(during_repaint, nullptr)();
  }
  std::function<void()> during_repaint;
};

class EngineBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConsoleCoreDeps deps;
    deps.clock = &clock;
    block = std::make_unique<CEngineThreadBlock>(shell, deps);
    block->MarkScreenZones = [this](std::uint8_t bits) { zones(bits); };
  }
  void Tick() {
    clock.Advance(CEngineThreadBlock::kTimerPeriodMs);
    block->ConsoleTimerProc();
  }
  // Ticks `n` times and returns how many of them ran the periodic refresh.
  std::uint32_t RefreshesOver(int n) {
    const std::uint32_t before = block->Core().RefreshCounter;
    for (int i = 0; i < n; ++i) Tick();
    return block->Core().RefreshCounter - before;
  }

  ShellWithRepaintHook shell;
  ZoneRecorder zones;
  kelvo::ManualClock clock{1000};
  std::unique_ptr<CEngineThreadBlock> block;
};

TEST_F(EngineBlockTest, DrainDispatchesEveryEventBehindAnEmptyOne) {
  std::vector<InputEvent> seen;
  block->Core().GenericHandler = [&](CConsoleCore&, InputEvent* e) {
    seen.push_back(*e);
    return msg::Done;
  };
  const InputEvent a{kFnCharacter, 'a', 0, 0}, b{kFnCharacter, 'b', 0, 0},
      c{kFnCharacter, 'c', 0, 0};
  for (const InputEvent& e : {a, InputEvent{}, b, InputEvent{}, InputEvent{}, c})
    block->PushEvent(e);
  block->Timer.RefreshRequest = 0;

  block->ProcessQueuedEvents();

  EXPECT_EQ(seen, (std::vector<InputEvent>{a, b, c}));
  EXPECT_EQ(block->Queue().Count(), 0);
  EXPECT_EQ(block->Timer.RefreshRequest, 1u);
}

TEST_F(EngineBlockTest, FirstTickRedrawsEveryZoneAndAsksTheViews) {
  Tick();
  Tick();
  const auto marked = zones.Zones();
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[0], 0xFF);
  EXPECT_EQ(marked[1], 0x41);  // every-tick zone and the blink on the second tick
  EXPECT_EQ(*block->Core().Services.ViewUpdateRequests & 0x300u, 0x300u);
  EXPECT_EQ(shell.repaints, 2);
  EXPECT_EQ(block->Timer.ZoneMask, 0);
}

TEST_F(EngineBlockTest, BlinkPhaseFlipsEveryTwoHundredMilliseconds) {
  std::vector<int> phases;
  for (int i = 0; i < 6; ++i) {
    Tick();
    phases.push_back(block->Timer.BlinkPhase);
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 1, 0, 0, 1}));
}

TEST_F(EngineBlockTest, RefreshRunsEveryNthTickOrAfterADrain) {
  block->Timer.RefreshDivider = 1;
  EXPECT_EQ(RefreshesOver(10), 10u);

  block->Timer.RefreshDivider = 10;
  EXPECT_EQ(RefreshesOver(20), 2u);

  // A drain requests one refresh at once, and the tick clears the request.
  block->ProcessQueuedEvents();
  EXPECT_EQ(RefreshesOver(1), 1u);
  EXPECT_EQ(block->Timer.RefreshRequest, 0u);
  EXPECT_EQ(RefreshesOver(1), 0u);
}

// A drain that ends while a tick runs (after its refresh, say) asks for a
// refresh of its own: the next tick serves it, not the next tick the divider
// names.
TEST_F(EngineBlockTest, ADrainThatEndsDuringATickIsRefreshedByTheNextTick) {
  block->Timer.RefreshDivider = 10;
  EXPECT_EQ(RefreshesOver(1), 0u);
  shell.during_repaint = [this] { block->ProcessQueuedEvents(); };
  EXPECT_EQ(RefreshesOver(1), 0u);
  EXPECT_EQ(RefreshesOver(1), 1u);
  EXPECT_EQ(RefreshesOver(1), 0u);
}

// The memory figures cost file reads and a system call: the ticks of an
// idle console read none, the display that asks gets them fresh.
TEST_F(EngineBlockTest, EveryTickSetsTheTickEventAndLeavesTheMemoryFiguresUnread) {
  const std::uint64_t reads = kelvo::MemoryStatusReads();
  EXPECT_FALSE(block->ConsoleTickEvent().WaitFor(0));
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_TRUE(block->ConsoleTickEvent().WaitFor(0));
  EXPECT_EQ(block->Timer.TickCount, 3);
  EXPECT_EQ(kelvo::MemoryStatusReads(), reads);
  EXPECT_GT(ConsoleMemoryStatus().total_phys, 0u);
  EXPECT_EQ(kelvo::MemoryStatusReads(), reads + 1);
}

TEST_F(EngineBlockTest, StopWakesAndJoinsThreadsBlockedInTheirWaits) {
  kelvo::Event handled{false};
  block->Core().GenericHandler = [&](CConsoleCore&, InputEvent*) {
    handled.Set();
    return msg::Done;
  };
  ASSERT_TRUE(block->StartThreads());
  // The timer thread ticks on its own...
  ASSERT_TRUE(block->ConsoleTickEvent().WaitFor(kelvo::testing::kPatienceMs));
  // ...and the engine thread handles what is posted, then waits again.
  block->PushEvent(InputEvent{kFnCharacter, 'x', 0, 0});
  block->WakeEngine();
  ASSERT_TRUE(handled.WaitFor(kelvo::testing::kPatienceMs));

  block->StopThreads();
  EXPECT_FALSE(block->EngineThreadRunning());
  EXPECT_FALSE(block->ScreenThreadRunning());
  EXPECT_FALSE(block->TimerRunning());
  block->StopThreads();  // a second stop is harmless
}

// After a drain the screen thread composes, publishes and paints what the
// keys changed at once; the tick count, the blink phase and the refresh's
// countdowns stay with the ticks. While another thread holds the console
// mutex nothing is painted, and the next tick serves the drain's request.
TEST_F(EngineBlockTest, KeysReachTheScreenBetweenTicks) {
  // The handler writes the command line itself; the composers have nothing
  // to build again.
  block->Core().GenericHandler = [](CConsoleCore& core, InputEvent* e) {
    core.Screen.CommandLine.AppendChar(static_cast<std::uint8_t>(e->argument));
    core.Display.RedrawMask = 0;
    return msg::Done;
  };
  Tick();
  Tick();
  const std::int32_t ticks = block->Timer.TickCount;
  const std::uint8_t phase = block->Timer.BlinkPhase;
  const std::uint32_t refreshes = block->Core().RefreshCounter;
  auto shownText = [&] {
    PublishedScreen screen;
    block->Core().ReadPublishedScreen(screen);
    return std::string(screen.CommandLine);
  };

  block->PushEvent(InputEvent{kFnCharacter, 'k', 0, 0});
  block->ProcessQueuedEvents();
  block->ScreenAfterInput();
  EXPECT_THAT(shownText(), EndsWith("k"));
  EXPECT_EQ(shell.screen_repaints, 1);
  EXPECT_NE(zones.Zones().back() & 0x0C, 0) << "the screen content is painted";
  EXPECT_EQ(shell.repaints, 2);
  EXPECT_EQ(block->Timer.TickCount, ticks);
  EXPECT_EQ(block->Timer.BlinkPhase, phase);
  EXPECT_EQ(block->Core().RefreshCounter, refreshes);

  block->PushEvent(InputEvent{kFnCharacter, 'm', 0, 0});
  block->ProcessQueuedEvents();
  kelvo::Event held{true}, release{true};
  std::thread holder([&] {
    kelvo::ConsoleLock lock(block->Core().Mutex);
    held.Set();
    release.Wait();
  });
  ASSERT_TRUE(held.WaitFor(kelvo::testing::kPatienceMs));
  block->ScreenAfterInput();
  release.Set();
  holder.join();
  EXPECT_THAT(shownText(), EndsWith("k"));
  EXPECT_EQ(shell.screen_repaints, 1);
  Tick();
  EXPECT_THAT(shownText(), EndsWith("km"));
}

// The wiring: a key the engine thread drains reaches the screen through the
// screen thread's pass after the drain, not only through the timer's ticks.
TEST_F(EngineBlockTest, TheEngineThreadsDrainWakesTheScreenThread) {
  block->Core().GenericHandler = [](CConsoleCore&, InputEvent*) { return msg::Done; };
  ASSERT_TRUE(block->StartThreads());
  block->PushEvent(InputEvent{kFnCharacter, 'x', 0, 0});
  block->WakeEngine();
  EXPECT_TRUE(shell.screen_repainted.WaitFor(kelvo::testing::kPatienceMs));
  block->StopThreads();
}

TEST_F(EngineBlockTest, StopLetsAHandlerWaitingForATickFinish) {
  kelvo::Event inside{true};
  std::atomic<bool> got_tick{false};
  block->Core().GenericHandler = [&](CConsoleCore&, InputEvent*) {
    block->ConsoleTickEvent().Reset();
    inside.Set();
    // A handler may wait for the next repaint; the timer must still tick.
    got_tick = block->ConsoleTickEvent().WaitFor(kelvo::testing::kPatienceMs);
    return msg::Done;
  };
  ASSERT_TRUE(block->StartThreads());
  block->PushEvent(InputEvent{kFnCharacter, 'x', 0, 0});
  block->WakeEngine();
  ASSERT_TRUE(inside.WaitFor(kelvo::testing::kPatienceMs));
  block->StopThreads();
  EXPECT_TRUE(got_tick);
}

}  // namespace

class EngineBlockScript : public ::testing::Test {
 protected:
  EngineBlockScript() {
    ConsoleCoreDeps deps;
    deps.clock = &clock;
    block = std::make_unique<CEngineThreadBlock>(shell, deps, dir.path());
  }
  // Records the events as the engine thread handles them, then plays the
  // script: what five timer ticks push onto the queue.
  std::vector<InputEvent> RecordAndPlay(std::initializer_list<InputEvent> events) {
    EXPECT_EQ(block->Core().SetScriptState(2), msg::Done);
    for (const InputEvent& e : events) block->PushEvent(e);
    block->ProcessQueuedEvents();
    EXPECT_EQ(block->Core().SetScriptState(0), msg::Done);
    block->ConsoleTimerProc();  // ends the recording
    EXPECT_EQ(block->Core().SetScriptState(1), msg::Done);
    EXPECT_EQ(block->Core().KeyScriptState(), 1u);
    std::vector<InputEvent> played;
    for (int tick = 0; tick < 5; ++tick) {
      block->ConsoleTimerProc();
      InputEvent e;
      while (block->Queue().Count() > 0) {
        block->Queue().Pop(e);
        played.push_back(e);
      }
    }
    return played;
  }

  kelvo::testing::TempDir dir;
  RecordingShellPort shell;
  kelvo::ManualClock clock{1000};
  std::unique_ptr<CEngineThreadBlock> block;
};

TEST_F(EngineBlockScript, ARecordedScriptIsPlayedBackOntoTheQueue) {
  block->Core().GenericHandler = [](CConsoleCore&, InputEvent*) { return msg::Done; };
  const InputEvent a{kFnCharacter, 'a', 0, 0}, b{kFnCharacter, 'b', 0, 0};
  EXPECT_EQ(RecordAndPlay({a, b}), (std::vector<InputEvent>{a, b}));
}

// The answer to a question is taken inside the handler that asks it; the
// recording keeps it, so the replay answers the same way.
TEST_F(EngineBlockScript, ARecordedQuestionReplaysToTheSameAnswer) {
  std::vector<MessageCode> answers;
  block->Core().GenericHandler = [&](CConsoleCore& core, InputEvent* e) {
    if (e->code == kFnCharacter) answers.push_back(core.AskUser(0, msg::AreYouSure, 0, 0));
    return msg::Done;
  };
  const InputEvent ask{kFnCharacter, 'q', 0, 0};
  const InputEvent reset{kFnReset, 0, 0, event_flags::kKeyEvent};
  const std::vector<InputEvent> played = RecordAndPlay({ask, reset});
  ASSERT_EQ(answers, std::vector<MessageCode>{msg::AnsweredReset});
  ASSERT_EQ(played, (std::vector<InputEvent>{ask, reset}));
  ASSERT_EQ(block->Core().SetScriptState(0), msg::Done);
  for (const InputEvent& e : played) block->PushEvent(e);
  block->ProcessQueuedEvents();
  EXPECT_EQ(answers, (std::vector<MessageCode>{msg::AnsweredReset, msg::AnsweredReset}));
}
