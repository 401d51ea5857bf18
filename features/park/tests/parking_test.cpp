// Parking round trips seen on the output frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "controller/console_core.h"
#include "engine/dmx_output_stage.h"
#include "engine/event_queue.h"
#include "features/park/park.h"
#include "features/programmer/programmer.h"
#include "show_data/tests/rig_test_util.h"
#include "tables/screen_records.h"

namespace {

class Parking : public ::testing::Test {
 protected:
  Parking() {
    // Each of the 2048 map entries gets the Dimmer and GrandMaster flags along with the low byte.
    // The tests then expect an unparked address to fall to 0 under the grand master at 0, which is
    // how a parked level becomes visible.
    for (auto& m : map) m.flags = 0xFF | kelvo::dmx_flag::Dimmer | kelvo::dmx_flag::GrandMaster;
    stage.SetDmxMap(map.data());
    ConsoleCoreDeps deps;
    deps.output_stage = &stage;
    deps.park_mask = &mask;
    deps.queue = &queue;
    deps.queue_semaphore = &semaphore;
    deps.engine_wake_event = &wake;
    core = std::make_unique<CConsoleCore>(deps);
    // The core's mutex stays locked for the whole test and is unlocked in the destructor. The
    // tests call the core's feature methods directly while holding it.
    core->Mutex.Lock();
  }
  ~Parking() override { core->Mutex.Unlock(); }

  // One output pass: every address at the playbacks' 200, the grand master
  // at 0, then the park step.
  std::uint8_t Frame(std::uint32_t address, std::uint8_t blackout = 0) {
    // Each pass starts from fresh playback levels. The park step runs after the master and curves,
    // so a parked address keeps its level even with the grand master at 0.
    std::ranges::fill(stage.Output().Levels(), std::uint8_t{200});
    stage.ApplyMasterAndCurves(0, mask);
    // A nonzero blackout sends even a parked address to 0. For example, Frame(11, 1) gives 0 where
    // Frame(11) gives 77.
    stage.ApplyPark(mask, blackout);
    return stage.Output()[address];
  }
  void Select(std::initializer_list<std::uint32_t> addresses) {
    // Each address must be taken. A failed Apply shows up as a test failure here rather than as a
    // wrong frame later.
    for (std::uint32_t a : addresses) EXPECT_EQ(core->Selections.Addresses.Apply(a), msg::Done);
  }
  void SetDirectLevel(std::uint32_t address, std::uint8_t level) {
    // The direct level is written through an Edit of the stage and the park mask, the same pair
    // that Frame passes to the stage.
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
  // Nothing is selected yet, so parking refuses before it touches the mask.
  EXPECT_EQ(CPark::Of(*core).ParkSelectedAddresses(), msg::NoSelection);
  SetDirectLevel(11, 77);
  Select({10, 11});
  EXPECT_EQ(CPark::Of(*core).ParkSelectedAddresses(), msg::FixturesParked);
  EXPECT_EQ(core->Selections.Addresses.Count(), 0u) << "parking clears the selection";
  // Parked: held whatever the playbacks and the grand master do; never given
  // a level, the address stays dark.
  EXPECT_EQ(Frame(10), 0);
  EXPECT_EQ(Frame(11), 77);
  EXPECT_EQ(Frame(11, 1), 0) << "blackout";
  EXPECT_EQ(Frame(12), 0) << "not parked: the grand master";

  // Only 11 is unparked. Address 10 stays in the mask, and 11 keeps its stored direct level even
  // though it now outputs 0.
  Select({11});
  EXPECT_EQ(CPark::Of(*core).UnparkSelectedAddresses(), msg::FixturesUnparked);
  EXPECT_EQ(core->Selections.Addresses.Count(), 1u) << "the selection stays";
  EXPECT_FALSE(mask.Test(11));
  EXPECT_EQ(Frame(11), 0);
  EXPECT_EQ(stage.DirectLevels()[11], 77) << "unparking keeps the direct level";
  EXPECT_TRUE(mask.Test(10));
}

TEST_F(Parking, UnparkAllAsksFirst) {
  SetDirectLevel(5, 90);
  Select({5, 6});
  EXPECT_EQ(CPark::Of(*core).ParkSelectedAddresses(), msg::FixturesParked);
  // A screen other than the park screen is set first, so the test can check that UnparkAll leaves
  // the console on that screen.
  core->GoToMode(screen::kPlaybackControls, 0, 1);

  // The events are queued before UnparkAll is called. Its confirmation reads them as the answer:
  // soft key 10 cancels, and ENTER later confirms.
  queue.Push({kFnSoftKey, 10, 0, event_flags::kKeyEvent});  // Cancel
  EXPECT_EQ(CPark::Of(*core).UnparkAll(), msg::Cancelled);
  EXPECT_EQ(Frame(5), 90);

  queue.Push({kFnEnter, 0, 0, event_flags::kKeyEvent});
  EXPECT_EQ(CPark::Of(*core).UnparkAll(), msg::UnparkedAll);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kPlaybackControls);
  EXPECT_FALSE(mask.Test(5));
  EXPECT_FALSE(mask.Test(6));
  // Unlike unparking a selection, unparking all also zeroes the stored direct level.
  EXPECT_EQ(stage.DirectLevels()[5], 0) << "unparking all clears the direct levels too";
  EXPECT_EQ(Frame(5), 0);
}

TEST_F(Parking, ParkAfterResetOpensTheParkScreenAgain) {
  const auto press = [&](std::uint8_t code, std::uint32_t argument) {
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    core->DispatchInputEvent(&e);
  };
  // Park with argument 2 must open the park screen both before and after a Reset returns the
  // console to the main screen.
  press(kFnPark, 2);
  ASSERT_EQ(core->Modes.CurrentMode, screen::kParkAndTest);
  press(kFnReset, 0);
  ASSERT_EQ(core->Modes.CurrentMode, screen::kMain);
  press(kFnPark, 2);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kParkAndTest);
}

// Fixtures park at the programmer's levels on their Dimmer addresses.
class FixtureParking : public Parking {
 protected:
  // The base class's core is unlocked before it is replaced. The new core is locked again, so the
  // base destructor's Unlock stays paired. These dependencies carry the rig and its counts but no
  // event queue.
  FixtureParking() {
    const std::uint16_t mover = kelvo::test::AddMover(rig);
    kelvo::test::Place(rig, 0, 3, 0, 3);          // channel 3 at address 3
    kelvo::test::Place(rig, 1, 250, mover, 100);  // its dimmer at 103
    EXPECT_EQ(rig.Commit(), msg::Done);
    core->Mutex.Unlock();
    ConsoleCoreDeps deps;
    deps.output_stage = &stage;
    deps.park_mask = &mask;
    deps.rig = &rig;
    deps.cell_count = rig.CellCount();
    deps.fixture_count = rig.FixtureCount();
    core = std::make_unique<CConsoleCore>(deps);
    core->Mutex.Lock();
  }
  // The fixture's start cell is the cell the tests treat as its dimmer and write into the
  // programmer's bank.
  std::uint32_t DimmerCell(std::uint32_t fixture) { return rig.Fixture(fixture)->StartCell; }

  kelvo::CRigSetup live;
  kelvo::CRigSetup rig{live, true};
};

// Traced: the channel's dimmer sits at address 3 and gets 150, and the mover's dimmer sits at 103
// and gets 200. The mover's start address 100 stays dark.
TEST_F(FixtureParking, DimmersParkAtTheProgrammersLevels) {
  kelvo::CFixtureCellSelection& selected = *CProgrammer::Of(*core).WorkingSelection();
  EXPECT_EQ(CPark::Of(*core).ParkSelectedFixtures(), msg::NoSelection);
  const std::uint32_t channel = rig.FixtureAt(0, 3), mover = rig.FixtureAt(1, 250);
  CProgrammer::Of(*core).BankA()[DimmerCell(channel)].value = 150;
  CProgrammer::Of(*core).BankA()[DimmerCell(mover)].value = 200;
  ASSERT_EQ(selected.Select(channel), msg::Done);
  ASSERT_EQ(selected.Select(mover), msg::Done);
  EXPECT_EQ(CPark::Of(*core).ParkSelectedFixtures(), msg::FixturesParked);
  EXPECT_EQ(selected.Count(), 0) << "parking clears the selection";
  EXPECT_EQ(Frame(3), 150);
  EXPECT_EQ(Frame(103), 200);
  EXPECT_EQ(Frame(100), 0) << "only the dimmer parks";

  // Unparking the mover removes only address 103. The channel's address 3 stays parked.
  ASSERT_EQ(selected.Select(mover), msg::Done);
  EXPECT_EQ(CPark::Of(*core).UnparkSelectedFixtures(), msg::FixturesUnparked);
  EXPECT_EQ(selected.Count(), 1) << "the selection stays";
  EXPECT_FALSE(mask.Test(103));
  EXPECT_TRUE(mask.Test(3));
}

TEST_F(FixtureParking, SixteenBitDimmerParksBothBytes) {
  const std::uint32_t channel = rig.FixtureAt(0, 3);
  kelvo::CellRecord& cell = rig.Cells()->Cell(DimmerCell(channel));
  ASSERT_FALSE(cell.pairs.empty());
  // Setting the pair's fine byte to 4 makes the dimmer 16-bit. A value of 0x1234 then splits into
  // 0x12 at address 3 and 0x34 at address 4.
  cell.pairs[0].fine = 4;
  CProgrammer::Of(*core).BankA()[DimmerCell(channel)].value = 0x1234;
  ASSERT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(channel), msg::Done);
  EXPECT_EQ(CPark::Of(*core).ParkSelectedFixtures(), msg::FixturesParked);
  EXPECT_EQ(Frame(3), 0x12);
  EXPECT_EQ(Frame(4), 0x34);
}

}  // namespace
