// A console core over a playing engine, built as the console program builds
// it but without its threads, links and windows: the show memory, the live
// rig, the DMX output stage, the pinned palettes and effects, the engine
// wiring and the playback engine, the event queue the questions read their
// answers from, and the core over them. The engine moves only by the test's
// ticks. The helpers below it work on this one and on the whole console
// alike (anything with the same accessors), so a feature's tests and the
// console's share them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "controller/feature_port.h"
#include "controller/shell_port.h"
#include "engine/console_engine_wiring.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/event_queue.h"
#include "engine/input_event.h"
#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "platform/clock.h"
#include "platform/sync.h"
#include "show_data/handle_heap.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo::test {

class PlayingConsole {
 public:
  // The queue a question reads its answer from, under its semaphore.
  struct QueueBlock {
    CEventQueue& Queue() { return queue; }
    BinarySemaphore& QueueSemaphore() { return semaphore; }
    CEventQueue queue;
    BinarySemaphore semaphore{true};
  };

  // Show 0 started over an empty rig, as the console starts: from the shows
  // under `show_root`, or in memory only when it is empty; `show_medium`
  // stands for the floppy.
  PlayingConsole(IShellPort& shell, IClock& clock, std::filesystem::path show_root = {},
                 std::filesystem::path show_medium = {})
      : shell_(shell), clock_(clock) {
    ConsoleCoreDeps deps = CoreDeps();
    deps.show_root = std::move(show_root);
    deps.show_medium = std::move(show_medium);
    core_ = std::make_unique<CConsoleCore>(deps);
    HandRigToOutputStage();
    EXPECT_EQ(Core().Features().CreateEditorSlots(), msg::Done);
    engine_wiring_.Attach();
    ConsoleLock lock(Core().Mutex);
    EXPECT_EQ(Core().Features().StartUp(0), msg::Done);
  }
  ~PlayingConsole() {
    engine_wiring_.Detach();
    effect_matrix_.UnpinAll();
    palette_matrix_.UnpinAll();
  }
  PlayingConsole(const PlayingConsole&) = delete;
  PlayingConsole& operator=(const PlayingConsole&) = delete;

  // The live rig's map and cells handed to the output stage and the engine,
  // under the console mutex and the engine's lock.
  void HandRigToOutputStage() {
    ConsoleLock lock(Core().Mutex);
    CPlaybackEngine::BusyScope busy(engine_);
    output_stage_.SetDmxMap(rig_.Map());
    for (std::uint32_t u = 0; u < kDmxUniverses; ++u) output_stage_.SetUniverseUsed(u, rig_.UniverseUsed(u));
    EXPECT_EQ(engine_wiring_.ApplyRig(rig_.Cells(), rig_.Fixtures(), rig_.Library()), msg::Done);
  }

  CConsoleCore& Core() { return *core_; }
  QueueBlock& EngineBlock() { return block_; }
  CPanelControlState& PanelState() { return panel_state_; }
  ShowHeader& Header() { return header_; }
  IClock& Clock() { return clock_; }
  CDmxOutputStage& OutputStage() { return output_stage_; }
  CPlaybackEngine& Engine() { return engine_; }
  CEngineEntryPoints* EntryPoints() { return engine_wiring_.EntryPoints(); }
  CConsoleEngineWiring& EngineWiring() { return engine_wiring_; }
  CHandleHeap& Heap() { return heap_; }
  CObjectDirectory& Directory() { return directory_; }
  CRigSetup& Rig() { return rig_; }
  CPinnedObjectMatrix& EffectMatrix() { return effect_matrix_; }

 private:
  EngineWiringDeps WiringDeps() {
    EngineWiringDeps deps;
    deps.clock = &clock_;
    deps.dir = &directory_;
    deps.stage = &output_stage_;
    deps.palettes = &palette_matrix_;
    deps.panel = &panel_state_;
    deps.header = &header_;
    deps.view_updates = &view_updates_;
    return deps;
  }
  PlaybackEngineDeps WiredEngineDeps() {
    engine_wiring_.Tables().BuildFromRig(rig_.Cells(), rig_.Fixtures(), rig_.Library());
    return engine_wiring_.EngineDeps(engine_);
  }
  // No wake event: a question finds its answer queued or is cancelled.
  ConsoleCoreDeps CoreDeps() {
    ConsoleCoreDeps deps;
    deps.clock = &clock_;
    deps.shell = &shell_;
    deps.cell_count = rig_.CellCount();
    deps.fixture_count = rig_.FixtureCount();
    deps.queue = &block_.queue;
    deps.queue_semaphore = &block_.semaphore;
    deps.engine = &engine_;
    deps.engine_wiring = &engine_wiring_;
    deps.directory = &directory_;
    deps.rig = &rig_;
    deps.rig_tables = &engine_wiring_.Tables();
    deps.panel = &panel_state_;
    deps.header = &header_;
    deps.view_updates = &view_updates_;
    deps.output_stage = &output_stage_;
    deps.park_mask = &engine_.ParkMask();
    deps.heap = &heap_;
    deps.palettes = &palette_matrix_;
    deps.effect_matrix = &effect_matrix_;
    deps.rig_changed = [this] { HandRigToOutputStage(); };
    deps.defer_start_up = true;
    return deps;
  }

  IShellPort& shell_;
  IClock& clock_;
  CPanelControlState panel_state_;
  std::atomic<std::uint32_t> view_updates_{0};
  ShowHeader header_;
  std::unique_ptr<std::uint8_t[]> show_arena_{new std::uint8_t[CHandleHeap::kShowArenaSize]()};
  CHandleHeap heap_{show_arena_.get(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles};
  CObjectDirectory directory_{heap_};
  CRigSetup rig_;
  CDmxOutputStage output_stage_{0};
  CPinnedObjectMatrix palette_matrix_{directory_, CObjectDirectory::kLibrary, 3, 60};
  CPinnedObjectMatrix effect_matrix_{directory_, CObjectDirectory::kEffect, 1, 72};
  CConsoleEngineWiring engine_wiring_{WiringDeps()};
  CPlaybackEngine engine_{WiredEngineDeps()};
  QueueBlock block_;
  std::unique_ptr<CConsoleCore> core_;
};

// Gives a running console a rig built on a working copy, the way a patch
// commit reaches it.
template <class Console>
void LoadConsoleRig(Console& system, const std::function<void(CRigSetup&)>& place) {
  CRigSetup& rig = system.Rig();
  CRigSetup work(rig, true);
  place(work);
  ASSERT_EQ(work.Commit(), msg::Done);
  ASSERT_EQ(work.RebuildSerialCopy(), msg::Done);
  RunLengthCodec copy;
  ASSERT_EQ(copy.Load(work.SerialCopy()->Data(), work.SerialCopy()->DataSize()), msg::Done);
  {
    CPlaybackEngine::BusyScope busy(system.Engine());
    ASSERT_EQ(rig.LoadFromSerialCopy(copy, false), msg::Done);
  }
  system.HandRigToOutputStage();
}

// Every fader of the panel up where the engine last saw it, and the grand
// master full.
template <class Console>
void FadersUp(Console& system) {
  for (std::uint32_t control = 0; control < 64; ++control) {
    system.PanelState().PanelControlArray[control] = 255;
    system.PanelState().FaderReferenceLevels[control] = 255;
    system.PanelState().SetFaderCaught(control, false);
  }
  system.Engine().SetGrandMaster(255);
}

// Takes what a command holds while it runs: the console mutex, then the
// engine. The console's own output tick skips meanwhile, so the engine moves
// only by the test's ticks.
template <class Console>
void HoldAsACommand(Console& system) {
  system.Core().Mutex.Lock();
  system.Engine().Enter();
}
template <class Console>
void ReleaseAsACommand(Console& system) {
  system.Engine().Leave();
  system.Core().Mutex.Unlock();
}

// One engine tick after `ms` of the manual clock, with what the caller holds
// as a command let go meanwhile.
template <class Console>
void TickHoldingTheCore(Console& system, ManualClock& clock, std::uint32_t ms) {
  const CConsoleContext::HeldLocks held = system.Core().ReleaseLocks();
  clock.Advance(ms);
  system.Engine().Tick();
  system.Core().RetakeLocks(held);
}

// Runs the engine for `ms` of the manual clock, a 35 ms tick at a time.
template <class Console>
void RunEngineHoldingTheCore(Console& system, ManualClock& clock, std::uint32_t ms) {
  for (std::uint32_t t = 0; t < ms; t += 35) TickHoldingTheCore(system, clock, 35);
}

// A look with a value for each cell of the rig, named when a name is given,
// allocated in the directory but not yet indexed.
template <class Console>
void NewConsoleLook(Console& system, const std::vector<std::uint16_t>& values, const char* name, ObjectHandle& h) {
  const LprRigView view = system.EngineWiring().Tables().View();
  ASSERT_EQ(view.cells.size(), values.size());
  CObjectDirectory& dir = system.Directory();
  const auto cells = static_cast<std::uint16_t>(values.size());
  const std::uint32_t room = LprMaxRecordSize(0, cells, 0, 0, 0, nullptr) + 32;
  dir.AllocRecord(h, room);
  ASSERT_NE(h, kNoHandle);
  std::uint8_t* p = dir.PinRecord(h);
  LprRecord look(p, room);
  ASSERT_EQ(look.Init(0, 0), msg::Done);
  ParamValueArray v(cells, nullptr);
  for (std::uint16_t c = 0; c < cells; ++c) v[c].value = values[c];
  ASSERT_EQ(look.PackCells(v, 9999, nullptr, view), msg::Done);
  if (name) {
    ASSERT_EQ(NamedRecord(p, room).SetName(name), msg::Done);
  }
  dir.UnpinRecord(p);
}

// Stores scene n with a value for each cell of the rig, named when a name is given.
template <class Console>
void StoreConsoleScene(Console& system, std::uint32_t n, const std::vector<std::uint16_t>& values,
                       const char* name = nullptr) {
  ObjectHandle h = kNoHandle;
  NewConsoleLook(system, values, name, h);
  ASSERT_NE(h, kNoHandle);
  ASSERT_EQ(system.Directory().Insert(h, CObjectDirectory::kScene, 0, n), msg::Done);
}

// Runs a command with `answers` queued as the answers to its questions; the
// answers it did not read are dropped.
template <class Console, class F>
MessageCode AnsweredBy(Console& system, const std::vector<InputEvent>& answers, F&& command) {
  auto& block = system.EngineBlock();
  block.QueueSemaphore().Acquire();
  for (const InputEvent& a : answers) block.Queue().Push(a);
  block.QueueSemaphore().Release();
  const MessageCode r = command();
  block.QueueSemaphore().Acquire();
  while (block.Queue().PopSlot() != nullptr) {
  }
  block.QueueSemaphore().Release();
  return r;
}

// A key run by the current screen's handler and the re-dispatches it asks for.
inline MessageCode ScreenKey(CConsoleCore& core, std::uint8_t code, std::uint32_t argument = 0) {
  InputEvent e{code, argument, 0, event_flags::kKeyEvent};
  MessageCode r = core.CallModeHandler(&e);
  for (int pass = 0; core.Dispatch.RedispatchFlag && pass < 10; ++pass) {
    core.Dispatch.RedispatchFlag = 0;
    r = core.CallModeHandler(&e);
  }
  return r;
}

// A console over five channels, with the console mutex held as a key
// handler holds it, for tests that drive the core's screens directly.
template <class Console, class Shell = NullShellPort>
class FiveChannels : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<Console>(shell, clock);
    LoadConsoleRig(*system, [](CRigSetup& work) { Place(work, 0, 0, 0, 5); });
    system->Engine().SetGrandMaster(255);
    HoldAsACommand(*system);
    core().ResizeForRig();
    EXPECT_EQ(core().Features().CreateEditorSlots(), msg::Done);
  }
  void TearDown() override {
    ReleaseAsACommand(*system);
    system.reset();
  }

  CConsoleCore& core() { return system->Core(); }
  CObjectDirectory& dir() { return system->Directory(); }
  CEngineEntryPoints& ep() { return *system->EntryPoints(); }

  // One key through the console's dispatch; the message it leaves, 57 when
  // it leaves none.
  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0) {
    core().Display.MessageNumber = msg::Done.value;
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    return MessageCode{core().Display.MessageNumber};
  }
  void Digits(std::uint32_t n) {
    for (char c : std::to_string(n)) EXPECT_EQ(Key(kFnKeypad, 61 + static_cast<std::uint32_t>(c - '0')), msg::Done);
  }
  // Screen s with object (type, number) on level 1.
  void OnScreen(screen::Id s, std::uint32_t type = 0, std::int32_t number = -1) {
    core().GoToMode(s, 0, 1);
    if (type == 0) return;
    core().Path.ObjectTypes[1] = type;
    core().Path.ObjectNumbers[1] = number;
  }
  screen::Id Screen() { return core().Modes.CurrentMode.load(); }
  // A key run by the current screen's handler alone.
  MessageCode Press(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
    InputEvent e{code, argument, value, event_flags::kKeyEvent};
    return core().RunScreenHandler(core().Modes.CurrentMode.load(), &e);
  }
  // Object (type, n) on level `level` of the path.
  void OnLevel(std::uint32_t level, std::uint32_t type, std::int32_t n) {
    core().Path.ObjectTypes[level] = type;
    core().Path.ObjectNumbers[level] = n;
  }
  // The level channel 1 (address 5) goes out at.
  std::uint8_t Out() { return system->OutputStage().Output()[5]; }
  // Runs the engine for `ms` of the manual clock.
  void Run(std::uint32_t ms) { RunEngineHoldingTheCore(*system, clock, ms); }
  // Runs a command with ENTER queued as the answer to its question.
  template <class F>
  MessageCode Answered(F&& command) {
    return AnsweredBy(*system, {InputEvent{kFnEnter, 0, 0, event_flags::kKeyEvent}}, std::forward<F>(command));
  }

  Shell shell;
  ManualClock clock{0};
  std::unique_ptr<Console> system;
};

}  // namespace kelvo::test
