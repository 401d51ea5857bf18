// The console screen after keys, with the test playing the console's threads
// in the order each case names. The engine thread drains the keys; the
// screen thread composes what they changed, publishes it, then hands the
// painter the zones it changed and paints; the timer's tick refreshes, hands
// its own zones and paints. A paint reads the screen published last,
// whichever thread asked for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "controller/shell_port.h"
#include "engine/input_event.h"
#include "platform/clock.h"
#include "platform/sync.h"
#include "renderer/repaint_bits.h"
#include "renderer/tests/screen_test_util.h"

namespace {

// A shell whose repaints paint the console screen, as KelvoVGA's do.
class PaintingShell final : public NullShellPort {
 public:
  void Repaint() override { Paint(); }
  void RepaintScreen() override { Paint(); }
  CConsoleSystem* system = nullptr;

 private:
  void Paint() {
    if (system != nullptr) system->PaintScreen(0);
  }
};

class ScreenAfterKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<CConsoleSystem>(shell, clock);
    // The test runs the threads' parts itself, one at a time.
    system->EngineBlock().StopThreads();
    shell.system = system.get();
    block().MarkScreenZones = [this](std::uint8_t zones) {
      handed.push_back(zones);
      system->RequestScreenRepaint(zones);
    };
  }
  void TearDown() override {
    shell.system = nullptr;
    system.reset();
  }

  CEngineThreadBlock& block() { return system->EngineBlock(); }
  CConsoleCore& core() { return system->Core(); }

  // The engine thread's drain of an event (a key press by default).
  void Drain(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0,
             std::uint32_t flags = event_flags::kKeyEvent) {
    InputEvent e{code, argument, value, flags};
    {
      kelvo::ConsoleLock lock(core().Mutex);
      core().DispatchInputEvent(&e);
    }
    block().Timer.RefreshRequest = 1;
  }

  // The first half of the screen thread's run after a drain: it composes
  // and publishes. What it asks to be painted is handed on by HandOver.
  std::uint8_t ComposeAfterKeys() {
    std::uint8_t requests = 0;
    EXPECT_TRUE(core().ComposeAfterInput(&requests));
    return requests;
  }
  // The rest of it: the zones it asked for go to the painter, which paints.
  void HandOver(std::uint8_t requests) {
    block().Timer.ZoneMask.fetch_or(requests);
    block().ScreenAfterInput();
  }

  // The command line as the LCD shows it.
  std::string CommandLine() {
    ScreenSurface image;
    system->CopyScreenImage(image);
    std::string text = screen_test::ReadText(image, 1, 181, 39);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  PaintingShell shell;
  kelvo::ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
  std::vector<std::uint8_t> handed;  // the zones handed to the painter, in turn
};

// The engine thread types a snap's number; the screen thread composes and
// publishes the new command line; before it hands over its zones, a whole
// tick runs, whose refresh asks only for the main area (a fader record came
// from the panel) and paints it from that newer screen. The command line that
// paint left undrawn is drawn by the screen thread's paint.
TEST_F(ScreenAfterKeys, ATickBetweenTheScreenThreadsComposeAndItsPaintLosesNoLine) {
  block().ConsoleTimerProc();  // the first paint draws the whole screen
  Drain(kFnEdit);
  Drain(kFnSnap);
  HandOver(ComposeAfterKeys());
  ASSERT_EQ(CommandLine(), ">Edit: Snap 1");

  Drain(kFnKeypad, keypad::kDigit0 + 2);
  const std::uint8_t after_keys = ComposeAfterKeys();
  ASSERT_EQ(after_keys & repaint::kTextLines, repaint::kTextLines);
  // The panel's fader record: one fader moved.
  std::vector<std::uint8_t> record(kelvo::link::kFaderRecordSize, 0);
  record[25] = 200;
  system->PanelState().ApplyFaderRecord(record);
  handed.clear();
  block().ConsoleTimerProc();
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_EQ(handed[0] & (repaint::kMainArea | repaint::kTextLines), repaint::kMainArea)
      << "the tick asked for the main area alone";
  HandOver(after_keys);
  EXPECT_EQ(CommandLine(), ">Edit: Snap 2");
}

// HELP and a turn of a wheel drained together, before the screen thread
// composes: the wheels help mode gives are composed all the same.
TEST_F(ScreenAfterKeys, AWheelInHelpModeKeepsWhatTheKeysBeforeItAskedToCompose) {
  block().ConsoleTimerProc();
  Drain(kFnHelp);
  Drain(kFnWheel, 2, 1, 0);  // a wheel comes without the key flag
  HandOver(ComposeAfterKeys());
  PublishedScreen shown;
  core().ReadPublishedScreen(shown);
  EXPECT_STREQ(shown.WheelSlots[2].Label, "Scroll");
  EXPECT_EQ(shown.WheelSlots[0].Label[0], '\0');
}

}  // namespace
