// The fixture of the option and I/O screens' tests: a core over a show
// header and a user table, driven by keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "controller/tests/memory_code_store.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

// A key that did its work leaves the message line empty.

class OptionScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    show_header.SetDefaults();
    deps.shell = &shell;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
    core->Services.UsersOverride = &users;
  }

  // One key through the console's dispatch; the message it leaves, msg::Done
  // when it leaves none.
  MessageCode Press(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
    InputEvent e{code, argument, value, event_flags::kKeyEvent};
    core->Display.MessageNumber = msg::Done.value;
    core->DispatchInputEvent(&e);
    return MessageCode{core->Display.MessageNumber};
  }
  // The first step of a wheel only wakes it. The wheels' functions are
  // those of the bar the last refresh built.
  MessageCode Turn(std::uint32_t wheel, std::int32_t delta) {
    core->BuildSoftKeyBar();
    // The waking step's answer is the screen's own; the turn's is returned.
    static_cast<void>(Press(kFnWheel, wheel, 0));
    return Press(kFnWheel, wheel, delta);
  }
  void Enter(screen::Id screen) {
    core->GoToMode(screen::kSetup, 0, 1);
    core->GoToMode(screen, 0, 1);
    core->BuildSoftKeyBar();
  }
  void AsOperator() { users.SetCurrent(UserTable::kOperator); }
  kelvo::ShowHeader& header() { return show_header; }

  NullShellPort shell;
  ConsoleCoreDeps deps;
  MemoryCodeStore store;
  UserTable users{store};
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};
