// Gives a running console a rig built on a working copy, the way a patch
// commit reaches it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "engine/input_event.h"
#include "engine/panel_control_state.h"
#include "platform/clock.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"

namespace kelvo::test {

inline void LoadConsoleRig(CConsoleSystem& system, const std::function<void(CRigSetup&)>& place) {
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
inline void FadersUp(CConsoleSystem& system) {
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
inline void HoldAsACommand(CConsoleSystem& system) {
  system.Core().Mutex.Lock();
  system.Engine().Enter();
}
inline void ReleaseAsACommand(CConsoleSystem& system) {
  system.Engine().Leave();
  system.Core().Mutex.Unlock();
}

// One engine tick after `ms` of the manual clock, with what the caller holds
// as a command let go meanwhile.
inline void TickHoldingTheCore(CConsoleSystem& system, ManualClock& clock, std::uint32_t ms) {
  const CConsoleContext::HeldLocks held = system.Core().ReleaseLocks();
  clock.Advance(ms);
  EXPECT_EQ(system.Engine().Tick(), msg::Done);
  system.Core().RetakeLocks(held);
}

// Runs the engine for `ms` of the manual clock, a 35 ms tick at a time.
inline void RunEngineHoldingTheCore(CConsoleSystem& system, ManualClock& clock, std::uint32_t ms) {
  for (std::uint32_t t = 0; t < ms; t += 35) TickHoldingTheCore(system, clock, 35);
}

// A look with a value for each cell of the rig, named when a name is given,
// allocated in the directory but not yet indexed.
inline void NewConsoleLook(CConsoleSystem& system, const std::vector<std::uint16_t>& values, const char* name,
                           ObjectHandle& h) {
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
inline void StoreConsoleScene(CConsoleSystem& system, std::uint32_t n,
                              const std::vector<std::uint16_t>& values, const char* name = nullptr) {
  ObjectHandle h = kNoHandle;
  NewConsoleLook(system, values, name, h);
  ASSERT_NE(h, kNoHandle);
  ASSERT_EQ(system.Directory().Insert(h, CObjectDirectory::kScene, 0, n), msg::Done);
}

// Runs a command with `answers` queued as the answers to its questions; the
// answers it did not read are dropped.
template <class F>
MessageCode AnsweredBy(CConsoleSystem& system, const std::vector<InputEvent>& answers, F&& command) {
  CEngineThreadBlock& block = system.EngineBlock();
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

}  // namespace kelvo::test
