#include "console/console_system.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "console/console_state.h"
#include "console/pc_key_table.h"
#include "controller/tests/recording_shell_port.h"
#include "engine/panel_control_state.h"
#include "features/system/system.h"
#include "platform/clock.h"
#include "show_data/tests/rig_test_util.h"
#include "platform/tests/patience.h"

namespace {

// A running system whose generic handler records every event the engine
// thread dispatches.
class ConsoleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<CConsoleSystem>(shell, clock);
    system->Core().GenericHandler = [this](CConsoleCore&, InputEvent* e) {
      std::lock_guard<std::mutex> lock(m);
      seen.push_back(*e);
      if (seen.size() >= wanted) arrived.Set();
      return msg::Done;
    };
  }
  void TearDown() override { system.reset(); }

  // Waits until `n` events have been dispatched in all.
  std::vector<InputEvent> WaitFor(std::size_t n) {
    {
      std::lock_guard<std::mutex> lock(m);
      wanted = n;
      if (seen.size() >= n) return seen;
    }
    EXPECT_TRUE(arrived.WaitFor(kelvo::testing::kPatienceMs));
    std::lock_guard<std::mutex> lock(m);
    return seen;
  }

  RecordingShellPort shell;
  kelvo::ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
  std::mutex m;
  std::vector<InputEvent> seen;
  std::size_t wanted = ~std::size_t{0};
  kelvo::Event arrived{false};
};

TEST_F(ConsoleSystemTest, PublishesItselfAndWithdrawsOnTeardown) {
  EXPECT_EQ(TheConsoleSystem, system.get());
  EXPECT_EQ(system->PendingViewUpdates, 0xFFFFFFFFu);
  system->Teardown();
  EXPECT_EQ(TheConsoleSystem, nullptr);
  EXPECT_FALSE(system->EngineBlock().EngineThreadRunning());
  // Without a system object the posting paths report false.
  EXPECT_FALSE(OnMidiInput(2, 5, 0));
  EXPECT_FALSE(OnKeyboardKey('A', 1));
}

TEST_F(ConsoleSystemTest, CharactersAndMidiArriveInOrder) {
  system->PostCharacter(-5);
  ASSERT_TRUE(OnMidiInput(0, 36 + 4, 100));  // note 4 of the offset: a playback level
  ASSERT_TRUE(OnMidiInput(1, 36 + 25, 0));   // note off of a toggle note
  ASSERT_TRUE(OnMidiInput(3, 1, 64));        // a controller only wakes the engine
  ASSERT_TRUE(OnMidiInput(2, 40, 0));        // program change 40
  ASSERT_TRUE(OnMidiInput(2, 41, 0));        // out of range: ignored
  ASSERT_TRUE(OnMidiInput(0, 36 + 61, 9));
  const auto events = WaitFor(5);
  EXPECT_EQ(events, (std::vector<InputEvent>{{11, 0xFFFFFFFBu, 0, 0},
                                             {38, 4, 201, 1},
                                             {39, 5, 0, 0},
                                             {37, 40, 0, 0},
                                             {42, 0, 1, 0}}));
}

TEST_F(ConsoleSystemTest, MidiNotesOutsideTheTableAreIgnored) {
  EXPECT_FALSE(OnMidiInput(0, 35, 100));        // below the offset wraps past 127
  EXPECT_FALSE(OnMidiInput(1, 36 + 128, 0));    // more than 127 above it
  EXPECT_TRUE(OnMidiInput(0, 36 + 127, 100));   // the last note posts an empty event
}

TEST_F(ConsoleSystemTest, MidiVolumeControllerSetsTheGrandMaster) {
  const struct {
    std::uint8_t value;
    std::uint8_t level;
  } cases[] = {{0, 0}, {4, 0}, {5, 10}, {100, 200}, {124, 248}, {125, 255}, {127, 255}};
  // The periodic refresh takes the grand master's change bit; it waits
  // while the console is busy.
  system->Core().Mutex.Lock();
  for (const auto& c : cases) {
    system->PanelState().ClearPanelControlChanges();
    EXPECT_TRUE(OnMidiInput(3, 7, c.value));
    EXPECT_EQ(system->PanelState().PanelControlArray[0], c.level) << int(c.value);
    EXPECT_TRUE(system->PanelState().IsPanelControlChanged(0));
  }
  EXPECT_EQ(system->PanelState().ChannelFadersPending, 1);
  system->Core().Mutex.Unlock();
}

TEST_F(ConsoleSystemTest, PlaybackKeyOnTheHomeScreenBypassesTheQueue) {
  system->PostInputEvent({kFnFlash, 3, 0, event_flags::kKeyEvent});  // mode 0: handled on this thread
  system->Core().Modes.CurrentMode = screen::kChase;
  system->PostInputEvent({kFnFlash, 4, 0, event_flags::kKeyEvent});  // another screen: queued
  const auto events = WaitFor(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].argument, 4u);
}

// The dispatcher answers help mode, so a flash key pressed after HELP does
// not run on the posting thread but is queued.
TEST_F(ConsoleSystemTest, PlaybackKeyInHelpModeDoesNotBypassTheQueue) {
  int ran = 0;
  system->Core().PlaybackKeyHandler = [&](CConsoleCore&, InputEvent) { ++ran; };
  system->Core().Help.State = 1;
  system->PostInputEvent({kFnFlash, 3, 0, event_flags::kKeyEvent});
  EXPECT_EQ(ran, 0);
}

TEST_F(ConsoleSystemTest, PlaybackKeyOnTheHomeScreenRunsUnderTheConsoleMutex) {
  std::vector<bool> locked;
  system->Core().PlaybackKeyHandler = [&](CConsoleCore& core, InputEvent) {
    locked.push_back(core.Mutex.OwnedByCurrentThread());
  };
  system->PostInputEvent({56, 3, 0, 1});
  EXPECT_EQ(locked, std::vector<bool>{true});
  EXPECT_FALSE(system->Core().Mutex.OwnedByCurrentThread());
}

// A window's thread posts keys while a command may be waiting on that very
// window with the console mutex held: a playback key on the home screen then
// goes the queue's way instead of waiting for the mutex.
TEST_F(ConsoleSystemTest, PlaybackKeyOnTheHomeScreenDoesNotWaitForABusyConsole) {
  kelvo::Event held{true}, release{true}, posted{true};
  std::thread command([&] {
    kelvo::ConsoleLock lock(system->Core().Mutex);
    held.Set();
    release.Wait();
  });
  ASSERT_TRUE(held.WaitFor(kelvo::testing::kPatienceMs));
  std::thread window([&] {
    system->PostInputEvent({kFnFlash, 3, 0, event_flags::kKeyEvent});
    posted.Set();
  });
  const bool returned = posted.WaitFor(kelvo::testing::kPatienceMs);
  release.Set();
  window.join();
  command.join();
  EXPECT_TRUE(returned);
  const auto events = WaitFor(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, kFnFlash);
  EXPECT_EQ(events[0].argument, 3u);
}

TEST_F(ConsoleSystemTest, TouchOutsideTheScreenPostsNothing) {
  EXPECT_FALSE(OnTouch(400, 10, 1, 1, 1));
  EXPECT_FALSE(OnTouch(-1, 10, 1, 1, 1));
  EXPECT_EQ(system->ScreenPainter().TouchFlag(), 0);
}

TEST_F(ConsoleSystemTest, SerialTouchesPassTheCalibrationOnceOneIsSet) {
  EXPECT_EQ(system->CalibratedTouch({100, 50}), (kelvo::TouchPoint{100, 50}));
  // A panel that reads x and y swapped, 10 points off.
  const kelvo::TouchPoint display[3] = {{20, 20}, {300, 20}, {160, 220}};
  const kelvo::TouchPoint touch[3] = {{30, 30}, {30, 310}, {230, 170}};
  kelvo::CalibrationMatrix m;
  ASSERT_EQ(kelvo::ComputeCalibration(display, touch, m), 0);
  system->SetTouchCalibration(m);
  EXPECT_EQ(system->CalibratedTouch({60, 110}), (kelvo::TouchPoint{100, 50}));
  system->SetTouchCalibration({});
  EXPECT_EQ(system->CalibratedTouch({60, 110}), (kelvo::TouchPoint{60, 110}));
}

TEST_F(ConsoleSystemTest, PanelMessagesLongerThanTheLinkCarriesAreRefused) {
  std::uint8_t message[133] = {};
  EXPECT_TRUE(ForwardPanelMessage(message, 132));
  EXPECT_FALSE(ForwardPanelMessage(message, 133));
  EXPECT_FALSE(ForwardPanelMessage(message, -1));
}

TEST_F(ConsoleSystemTest, KeysWithoutARowMapToNothing) {
  EXPECT_FALSE(OnKeyboardKey('B', 1));
  EXPECT_FALSE(OnKeyboardKey(0x1234, 1));
}

TEST_F(ConsoleSystemTest, RemoteKeyLeavesTheWheelAccelerationAsItWas) {
  system->InputMapper().WheelAcceleration = 4;
  OnRemoteKey(116, 1, 1, 1);
  EXPECT_EQ(system->InputMapper().WheelAcceleration, 4);
}

TEST_F(ConsoleSystemTest, AWheelFactorFromTheSerialPanelIsHeldToTheWheelsRange) {
  // Wheel 1 turned by one step with the factor 0x80000000.
  std::uint8_t m[16] = {92, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x80};
  m[15] = kelvo::SerialChecksum(m, 15);
  ASSERT_TRUE(InjectPanelInput(m, sizeof m));
  WaitFor(1);
  EXPECT_GE(system->InputMapper().WheelAcceleration, 0);
  EXPECT_LE(system->InputMapper().WheelAcceleration, 16);
  system->InputMapper().SetWheelAcceleration(INT32_MAX);
  OnRemoteKey(116, 1, 1, 1);  // doubles the factor for its call
  EXPECT_EQ(system->InputMapper().WheelAcceleration, 16);
}

TEST(ConsoleSystemTeardown, WaitsForCallsStillHoldingTheSystem) {
  NullShellPort shell;
  kelvo::ManualClock clock;
  auto system = std::make_unique<CConsoleSystem>(shell, clock);
  auto held = std::make_unique<PublishedSystem>();  // a call in flight on another thread
  ASSERT_EQ(held->get(), system.get());

  kelvo::Event torn_down{true};
  std::thread closer([&] {
    system->Teardown();
    torn_down.Set();
  });
  // Withdrawn at once, so nothing new gets in...
  while (TheConsoleSystem.load() != nullptr) std::this_thread::yield();
  EXPECT_FALSE(OnMidiInput(2, 5, 0));
  // ...but the teardown waits for the call already inside.
  EXPECT_FALSE(torn_down.WaitFor(100));
  held.reset();
  EXPECT_TRUE(torn_down.WaitFor(kelvo::testing::kPatienceMs));
  closer.join();
}

TEST(PcKeyTable, RowsOfTheKeyboard) {
  const struct {
    int key;
    int control;
    int direction;
  } rows[] = {{0x10, 35, 0},  {0x0A, 35, 0},   {0x12, 71, 0},  {0x21, 118, 1}, {0x22, 118, -1},
              {0x23, 117, -1}, {0x24, 117, 1},  {0x25, 131, -1}, {0x27, 131, 1}, {0x26, 132, 1},
              {0x28, 132, -1}, {0x2D, 116, 1},  {0x2E, 116, -1}, {'0', 32, 0},   {'3', 57, 0},
              {'9', 40, 0},    {'A', 75, 0},    {'N', 66, 0},    {'T', 11, 0},   {'Z', 109, 0},
              {0x60, 54, 0},   {0x64, 25, 0},   {0x69, 20, 0},   {0x6B, 54, 0},  {0x6D, 62, 0},
              {0x6E, 55, 0},   {0x70, 248, 0},  {0x7B, 259, 0},  {0xBD, 28, 0},  {'B', 0xFFFF, 0},
              {'Y', 0xFFFF, 0}, {0x11, 0xFFFF, 0}, {0x7C, 0xFFFF, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(PcKeyTable()[r.key].control, r.control) << r.key;
    EXPECT_EQ(PcKeyTable()[r.key].direction, r.direction) << r.key;
  }
}

}  // namespace

namespace {

TEST_F(ConsoleSystemTest, BuildsTheRigAndHandsItsMapToTheOutputStage) {
  EXPECT_TRUE(system->Heap().Valid());
  EXPECT_EQ(system->Heap().ArenaSize(), 0x400000u);
  EXPECT_EQ(system->Heap().HandleCount(), 4096u);
  EXPECT_EQ(system->PaletteMatrix().Kind(), CObjectDirectory::kLibrary);
  EXPECT_EQ(system->PaletteMatrix().Rows() * system->PaletteMatrix().Columns(), 180u);
  EXPECT_EQ(system->EffectMatrix().Kind(), CObjectDirectory::kEffect);
  EXPECT_EQ(system->EffectMatrix().Columns(), 72u);
  kelvo::CRigSetup& rig = system->Rig();
  EXPECT_EQ(rig.Library()->Slot(0).DeviceId, kelvo::CRigSetup::kChannelDeviceId);
  EXPECT_EQ(system->OutputStage().DmxMap(), rig.Map());
  for (std::uint32_t u = 0; u < 4; ++u) EXPECT_FALSE(system->OutputStage().UniverseUsed(u));

  // A committed patch replaces the live rig; the senders then send its universe.
  kelvo::CRigSetup work(rig, true);
  kelvo::test::Place(work, 0, 0, 0, 600);
  ASSERT_EQ(work.Commit(), msg::Done);
  ASSERT_EQ(work.RebuildSerialCopy(), msg::Done);
  kelvo::RunLengthCodec copy;
  ASSERT_EQ(copy.Load(work.SerialCopy()->Data(), work.SerialCopy()->DataSize()), msg::Done);
  {
    kelvo::ConsoleLock lock(system->Core().Mutex);
    ASSERT_EQ(CSystem::Of(system->Core()).RebuildAfterPatch(copy, kelvo::CRigSetup::kFixturesChanged, false),
              msg::Done);
  }
  EXPECT_FALSE(system->OutputStage().UniverseUsed(0));
  EXPECT_TRUE(system->OutputStage().UniverseUsed(1));
  EXPECT_EQ(system->OutputStage().DmxMap()[600].flags & kelvo::dmx_flag::Dimmer,
            kelvo::dmx_flag::Dimmer);
  // The rebuild keeps the rig as the show's rig object too.
  EXPECT_NE(system->Directory().FindObject(kelvo::CRigSetup::kObjectKind, 0, 0), kNoHandle);
}

}  // namespace
