// The fixture of the programmer operations' tests: channels 1..5 and three
// movers on a console core over a show memory, with the output stage.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "controller/console_core.h"
#include "controller/tests/core_test_rig.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_rig_tables.h"
#include "engine/event_queue.h"
#include "show_data/object_directory.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

// Channels 1..5 (fixtures and cells 0..4) and three movers in set 1 (Dimmer,
// X and Y cells each), over a show memory.
class EditorWork : public ::testing::Test {
 protected:
  EditorWork() {
    show_header.SetDefaults();
    for (std::uint32_t k = 0; k < 5; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    const std::uint16_t mover = kelvo::test::AddMover(rig_);
    for (std::uint32_t k = 0; k < 3; ++k) kelvo::test::Place(rig_, 1, k, mover, 100 + 10 * k);
    ConsoleCoreDeps deps = CommitRigForCore(rig_, tables_, show_.dir);
    EXPECT_EQ(stage_.ResizeForRig(rig_.CellCount()), msg::Done);
    deps.queue = &queue_;
    deps.queue_semaphore = &semaphore_;
    deps.engine_wake_event = &wake_;
    deps.palettes = &palettes_;
    deps.effect_matrix = &effects_;
    deps.output_stage = &stage_;
    deps.park_mask = &park_mask_;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
  }
  ~EditorWork() override {
    core.reset();
  }
  void Select(std::initializer_list<std::uint16_t> fixtures) {
    kelvo::CFixtureCellSelection* selection = core->Features().WorkingSelection();
    selection->Clear(false);
    for (const std::uint16_t f : fixtures) EXPECT_EQ(selection->Select(f), msg::Done);
  }
  std::uint16_t Mover(std::uint32_t k) const { return rig_.FixtureAt(1, k); }
  std::uint16_t MoverCell(std::uint32_t k, std::uint32_t p) const {
    return static_cast<std::uint16_t>(rig_.Fixture(Mover(k))->StartCell + p);
  }
  void SetStage(std::uint16_t cell, std::uint16_t v) { stage_.SelectedValues()[cell].value = v; }

  ShowMemory show_;
  CObjectDirectory& dir_ = show_.dir;
  kelvo::CRigSetup live_;
  kelvo::CRigSetup rig_{live_, true};
  kelvo::CEngineRigTables tables_;
  kelvo::CPinnedObjectMatrix palettes_{dir_, CObjectDirectory::kLibrary, 3, 60};
  kelvo::CPinnedObjectMatrix effects_{dir_, CObjectDirectory::kEffect, 1, 72};
  kelvo::CDmxOutputStage stage_{0};
  kelvo::CBitArray park_mask_{2048};
  CEventQueue queue_;
  kelvo::BinarySemaphore semaphore_{true};
  kelvo::Event wake_{false};
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};
