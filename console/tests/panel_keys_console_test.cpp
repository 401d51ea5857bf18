// The panel's keys on the running console: CHANNEL, 1, FULL pressed on the
// panel bring channel 1 to full at its DMX address.
#include <gtest/gtest.h>

#include <memory>

#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "console/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "platform/clock.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo {
namespace {

// Panel key codes of the keys pressed here.
constexpr std::uint32_t kChanKey = 17;
constexpr std::uint32_t kDigitOneKey = 62;
constexpr std::uint32_t kFullKey = 46;
constexpr std::uint32_t kSentinel = 0xC0DE;

class PanelKeysConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<CConsoleSystem>(shell, clock);
    // Channel 1 at address 5, channel 2 at address 9.
    test::LoadConsoleRig(*system, [](CRigSetup& work) {
      test::Place(work, 0, 0, 0, 5);
      test::Place(work, 0, 1, 0, 9);
    });
    // The programmer follows the new rig, as after a show load.
    CConsoleCore& core = system->Core();
    core.Mutex.Lock();
    core.ResizeForRig();
    core.CreateEditorSlots();
    core.Mutex.Unlock();
    // Every event runs the console's own handlers; the sentinel only tells
    // that the events before it have all been handled.
    system->Core().GenericHandler = [this](CConsoleCore& core, InputEvent* e) {
      if (e->code == kFnError && e->argument == kSentinel) {
        handled.Set();
        return msg::Done;
      }
      return core.HandleGlobalKeys(e);
    };
  }
  void TearDown() override {
    system.reset();
    PanelControlArray[0] = 0;
    FaderReferenceLevels[0] = 0;
  }

  void Press(std::uint32_t key) {
    // As the panel's key message arrives at the "System" window.
    system->OnPanelControl(static_cast<std::int32_t>(key), 1);
    system->OnPanelControl(static_cast<std::int32_t>(key), 0);
  }
  void WaitUntilHandled() {
    system->PostInputEvent(InputEvent{kFnError, kSentinel, 0, 0});
    ASSERT_TRUE(handled.WaitFor(10000));
  }
  std::uint8_t Level(std::uint32_t address) {
    CPlaybackEngine::BusyScope busy(system->Engine());
    return system->OutputStage().Output()[address];
  }

  RecordingShellPort shell;
  ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
  Event handled{false};
};

TEST_F(PanelKeysConsoleTest, ChanOneFullRaisesChannelOne) {
  // The grand master up, where the engine last saw it.
  PanelControlArray[0] = 255;
  FaderReferenceLevels[0] = 255;
  system->Engine().SetGrandMaster(255);
  Press(kChanKey);
  Press(kDigitOneKey);
  Press(kFullKey);
  WaitUntilHandled();
  EXPECT_EQ(system->Core().CurrentMode.load(), 46u);
  clock.Advance(35);
  ASSERT_EQ(system->Engine().Tick(), msg::Done);
  EXPECT_EQ(Level(5), 255);
  EXPECT_EQ(Level(9), 0) << "channel 2 was not selected";
}

}  // namespace
}  // namespace kelvo
