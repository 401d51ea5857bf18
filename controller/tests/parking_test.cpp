// Parking round trips seen on the output frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "controller/console_core.h"
#include "engine/dmx_output_stage.h"
#include "engine/event_queue.h"
#include "screens/mode_table.h"

namespace {

class Parking : public ::testing::Test {
 protected:
  // Each test gets a 2048-address output stage, its own park mask, an event queue and a core wired
  // to them; the core's mutex is taken here and held until the destructor, so each test calls the
  // core's commands with the mutex already held, as the playing-console helpers do for a command.
  Parking() {
    // Every address is mapped as a dimmer under the grand master, so the grand master at 0 in
    // Frame drops any address that is not parked to 0.
    for (auto& m : map) m.flags = 0xFF | kelvo::dmx_flag::Dimmer | kelvo::dmx_flag::GrandMaster;
    stage.SetDmxMap(map.data());
    ConsoleCoreDeps deps;
    deps.output_stage = &stage;
    deps.park_mask = &mask;
    deps.queue = &queue;
    deps.queue_semaphore = &semaphore;
    deps.engine_wake_event = &wake;
    core = std::make_unique<CConsoleCore>(deps);
    core->Mutex.Lock();
  }
  ~Parking() override { core->Mutex.Unlock(); }

  // One output pass: every address at the playbacks' 200, the grand master
  // at 0, then the park step.
  std::uint8_t Frame(std::uint32_t address, std::uint8_t blackout = 0) {
    std::ranges::fill(stage.Output().Levels(), std::uint8_t{200});
    // The grand master and curves run before the park step, so parking overrides them: address 11
    // parked at 77 reads 77 even though the playbacks give 200 and the grand master is 0.
    stage.ApplyMasterAndCurves(0, mask);
    stage.ApplyPark(mask, blackout);
    return stage.Output()[address];
  }
  void Select(std::initializer_list<std::uint32_t> addresses) {
    for (std::uint32_t a : addresses) core->Selections.Addresses.Apply(a);
  }
  void SetDirectLevel(std::uint32_t address, std::uint8_t level) {
    // The direct level is written through an Edit over the stage and the park mask rather than
    // into the array directly.
    kelvo::CDmxOutputStage::Edit edit(stage, mask);
    edit.DirectLevels()[address] = level;
  }

  std::array<kelvo::DmxMapEntry, 2048> map{};
  kelvo::CDmxOutputStage stage{0};
  kelvo::CBitArray mask{2048};
  CEventQueue queue;
  kelvo::BinarySemaphore semaphore{true};
  kelvo::Event wake{false};
  std::unique_ptr<CConsoleCore> core;
};

TEST_F(Parking, AddressesParkAtTheirDirectLevelAndUnpark) {
  // With nothing selected, parking reports NoSelection; the mask is untouched, which is why
  // address 10 later reads 0 only once it has been parked.
  EXPECT_EQ(core->ParkSelectedAddresses(), msg::NoSelection);
  SetDirectLevel(11, 77);
  Select({10, 11});
  EXPECT_EQ(core->ParkSelectedAddresses(), msg::FixturesParked);
  EXPECT_EQ(core->Selections.Addresses.Count(), 0u) << "parking clears the selection";
  // Parked: held whatever the playbacks and the grand master do; never given
  // a level, the address stays dark.
  EXPECT_EQ(Frame(10), 0);
  EXPECT_EQ(Frame(11), 77);
  // A blackout argument of 1 takes even a parked address to 0.
  EXPECT_EQ(Frame(11, 1), 0) << "blackout";
  EXPECT_EQ(Frame(12), 0) << "not parked: the grand master";

  Select({11});
  // Only 11 is reselected, so only 11 is unparked; 10 stays in the mask.
  EXPECT_EQ(core->UnparkSelectedAddresses(), msg::FixturesUnparked);
  EXPECT_EQ(core->Selections.Addresses.Count(), 1u) << "the selection stays";
  EXPECT_FALSE(mask.Test(11));
  EXPECT_EQ(Frame(11), 0);
  EXPECT_EQ(stage.DirectLevels()[11], 77) << "unparking keeps the direct level";
  EXPECT_TRUE(mask.Test(10));
}

TEST_F(Parking, UnparkAllAsksFirst) {
  SetDirectLevel(5, 90);
  Select({5, 6});
  core->ParkSelectedAddresses();
  // Putting the core on screen 53 first lets the last check show that answering the question
  // leaves the console on that same screen.
  core->GoToMode(53, 0, 1);

  // The answer is queued before UnparkAll runs, so its question reads it straight from the queue.
  queue.Push({kFnSoftKey, 10, 0, event_flags::kKeyEvent});  // Cancel
  EXPECT_EQ(core->UnparkAll(), msg::Cancelled);
  // After a cancel, address 5 is still parked at its level of 90.
  EXPECT_EQ(Frame(5), 90);

  queue.Push({kFnEnter, 0, 0, event_flags::kKeyEvent});
  EXPECT_EQ(core->UnparkAll(), msg::UnparkedAll);
  EXPECT_EQ(core->CurrentMode, 53u);
  EXPECT_FALSE(mask.Test(5));
  EXPECT_FALSE(mask.Test(6));
  // This is unlike UnparkSelectedAddresses, which keeps the direct level.
  EXPECT_EQ(stage.DirectLevels()[5], 0) << "unparking all clears the direct levels too";
  EXPECT_EQ(Frame(5), 0);
}

}  // namespace
