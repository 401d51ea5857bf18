// The fixture of the main panel keys' and the fixture selection keys'
// tests: channels 1..6, spot 1 and extra 1 (built-in dimmers) and a console
// core on them, driven by keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller/console_core.h"
#include "controller/tests/memory_code_store.h"
#include "controller/user_table.h"
#include "engine/panel_control_state.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

// Channels 1..6, spot 1 and extra 1 (built-in dimmers) and a console core on them.
class PanelKeys : public ::testing::Test {
 public:
  PanelKeys() {
    show_header.SetDefaults();
    for (std::uint32_t k = 0; k < 6; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    kelvo::test::Place(rig_, 1, 0, 0, 10);
    kelvo::test::Place(rig_, 2, 0, 0, 20);
    EXPECT_EQ(rig_.Commit(), msg::Done);
    ConsoleCoreDeps deps;
    deps.cell_count = rig_.CellCount();
    deps.fixture_count = rig_.FixtureCount();
    deps.rig = &rig_;
    deps.panel = &panel;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
    core->Services.UsersOverride = &users_;
  }

  // One key through the console's dispatch; the message it leaves, msg::Done
  // when it leaves none.
  MessageCode Key(std::uint8_t code, std::uint32_t argument, bool press = true) {
    InputEvent e{code, argument, 0, press ? event_flags::kKeyEvent : 0u};
    core->Display.MessageNumber = msg::Done.value;
    core->DispatchInputEvent(&e);
    return MessageCode{core->Display.MessageNumber};
  }
  void Digit(std::uint32_t d) { EXPECT_EQ(Key(kFnKeypad, 61 + d), msg::Done); }
  // The selected channels (numbers from 1) in selection order.
  std::vector<std::uint32_t> Selected() {
    std::vector<std::uint32_t> out;
    for (std::uint16_t f : core->Features().WorkingSelection()->Order().Ids()) out.push_back(Number(f));
    return out;
  }
  // Channels count from 1, spots from 101, extras from 201.
  std::uint32_t Number(std::uint16_t f) {
    const kelvo::FixtureRecord* r = rig_.Fixture(f);
    return r == nullptr ? 0 : r->OfstInSet + 1u + 100u * r->Set;
  }

  kelvo::CRigSetup live_;
  kelvo::CRigSetup rig_{live_, true};
  MemoryCodeStore codes_;
  UserTable users_{codes_};
  CPanelControlState panel;
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};
