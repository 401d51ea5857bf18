// A running console over five channels, with the console mutex held as a key
// handler holds it, for tests that drive the core's screens directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "console/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "platform/clock.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo::test {

class FiveChannelConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    TheShowHeader().SetDefaults();
    system = std::make_unique<CConsoleSystem>(shell, clock);
    LoadConsoleRig(*system, [](CRigSetup& work) { Place(work, 0, 0, 0, 5); });
    system->Engine().SetGrandMaster(255);
    core().Mutex.Lock();
    core().ResizeForRig();
    core().CreateEditorSlots();
  }
  void TearDown() override {
    core().Mutex.Unlock();
    system.reset();
    TheShowHeader().SetDefaults();
  }

  CConsoleCore& core() { return system->Core(); }

  RecordingShellPort shell;
  ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
};

}  // namespace kelvo::test
