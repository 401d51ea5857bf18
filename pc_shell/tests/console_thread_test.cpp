/*
 * Checks that Start builds the console system and publishes it through TheConsoleSystem, with its
 * engine thread and timer already running and an exit code of 0. It also checks that Stop clears
 * that pointer again, and that a second Stop is harmless.
 */
#include "pc_shell/console_thread.h"

#include <gtest/gtest.h>

#include "console/console_state.h"
#include "console/console_system.h"
#include "console/engine_thread_block.h"
#include "controller/shell_port.h"
#include "platform/clock.h"

TEST(ConsoleThread, BuildsTheSystemOnItsThreadAndTearsItDownOnStop) {
  NullShellPort shell;
  kelvo::ManualClock clock;
  ConsoleThread console(shell, clock);
  ASSERT_TRUE(console.Start());
  CConsoleSystem* system = TheConsoleSystem.load();
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->EngineBlock().EngineThreadRunning());
  EXPECT_TRUE(system->EngineBlock().TimerRunning());
  EXPECT_EQ(console.ExitCode(), 0);

  console.Stop();
  EXPECT_EQ(TheConsoleSystem.load(), nullptr);
  console.Stop();  // a second stop is harmless
}
