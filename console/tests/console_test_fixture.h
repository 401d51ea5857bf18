// A running console over five channels, with the console mutex held as a key
// handler holds it, for tests that drive the core's screens directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "console/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "features/programmer/programmer.h"
#include "platform/clock.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo::test {

class FiveChannelConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<CConsoleSystem>(shell, clock);
    LoadConsoleRig(*system, [](CRigSetup& work) { Place(work, 0, 0, 0, 5); });
    system->Engine().SetGrandMaster(255);
    HoldAsACommand(*system);
    core().ResizeForRig();
    CProgrammer::Of(core()).CreateEditorSlots();
  }
  void TearDown() override {
    ReleaseAsACommand(*system);
    system.reset();
  }

  CConsoleCore& core() { return system->Core(); }

  // One key through the console's dispatch; the message it leaves, 57 when
  // it leaves none.
  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0) {
    core().Display.MessageNumber = msg::Done;
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    return core().Display.MessageNumber;
  }
  void Digits(std::uint32_t n) {
    for (char c : std::to_string(n)) Key(kFnKeypad, 61 + static_cast<std::uint32_t>(c - '0'));
  }
  // Screen s with object (type, number) on level 1.
  void OnScreen(std::uint32_t s, std::uint32_t type = 0, std::int32_t number = -1) {
    core().GoToMode(s, 0, 1);
    if (type == 0) return;
    core().Path.ObjectTypes[1] = type;
    core().Path.ObjectNumbers[1] = number;
  }
  std::uint32_t Screen() { return core().Modes.CurrentMode.load(); }
  // Runs a command with ENTER queued as the answer to its question.
  template <class F>
  MessageCode Answered(F&& command) {
    return AnsweredBy(*system, {InputEvent{kFnEnter, 0, 0, event_flags::kKeyEvent}}, std::forward<F>(command));
  }

  RecordingShellPort shell;
  ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
};

}  // namespace kelvo::test
