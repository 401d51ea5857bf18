// The base of the core fixtures: a console core over a rig the fixture
// places first, with the parts a core can be given around it. A fixture
// places its rig, then starts the core with the parts its tests read
// (Start); the rest the core leaves out, as it does when built alone.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "controller/console_core.h"
#include "controller/tests/memory_code_store.h"
#include "controller/user_table.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_rig_tables.h"
#include "engine/event_queue.h"
#include "engine/panel_control_state.h"
#include "platform/sync.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"
#include "show_data/tests/show_builder.h"

// The parts the core is given beside the rig, the show header, the panel
// and the user table.
struct CoreParts {
  bool show = true;          // the show memory's directory and the rig's engine tables
  bool queue = false;        // the event queue: a question finds its answer queued or is cancelled
  bool wake = false;         // with the queue, the engine's wake event: a question waits for its key
  bool libraries = false;    // the palette and effect matrices
  bool stage = false;        // the output stage and the park mask
  bool sized_stage = false;  // with the stage, the stage sized for the rig's cells
};

// Public, so that a test file's helpers can take the fixture.
class CoreOnRig : public ::testing::Test {
 public:
  CoreOnRig() { show_header.SetDefaults(); }
  ~CoreOnRig() override { core.reset(); }

  // Commits the rig placed so far and builds the core over it and `parts`.
  void Start(const CoreParts& parts) {
    EXPECT_EQ(rig_.Commit(), msg::Done);
    ConsoleCoreDeps deps;
    deps.cell_count = rig_.CellCount();
    deps.fixture_count = rig_.FixtureCount();
    deps.rig = &rig_;
    deps.panel = &panel;
    deps.header = &show_header;
    if (parts.show) {
      tables_.BuildFromRig(rig_.Cells(), rig_.Fixtures(), rig_.Library());
      deps.directory = &dir_;
      deps.rig_tables = &tables_;
    }
    if (parts.queue) {
      deps.queue = &queue_;
      deps.queue_semaphore = &semaphore_;
      if (parts.wake) deps.engine_wake_event = &wake_;
    }
    if (parts.libraries) {
      deps.palettes = &palettes_;
      deps.effect_matrix = &effects_;
    }
    if (parts.stage) {
      if (parts.sized_stage) {
        EXPECT_EQ(stage_.ResizeForRig(rig_.CellCount()), msg::Done);
      }
      deps.output_stage = &stage_;
      deps.park_mask = &park_mask_;
    }
    core = std::make_unique<CConsoleCore>(deps);
    core->Services.UsersOverride = &users_;
  }

  // One key through the console's dispatch; the message it leaves, msg::Done
  // when it leaves none.
  MessageCode Send(InputEvent e) {
    core->Display.MessageNumber = msg::Done.value;
    core->DispatchInputEvent(&e);
    return MessageCode{core->Display.MessageNumber};
  }
  void Digit(std::uint32_t d) { EXPECT_EQ(Send({kFnKeypad, 61 + d, 0, event_flags::kKeyEvent}), msg::Done); }

  // The cell of a fixture's parameter p (from 0).
  std::uint16_t Cell(std::uint16_t fixture, std::uint32_t p) const {
    return static_cast<std::uint16_t>(rig_.Fixture(fixture)->StartCell + p);
  }
  void SetStage(std::uint16_t cell, std::uint16_t v) { stage_.SelectedValues()[cell].value = v; }

  bool Exists(std::uint32_t kind, std::uint32_t n) { return dir_.FindObject(kind, 0, n) != kNoHandle; }
  // A cell's stored value in look `number` of kind, or -1 when the look or
  // the cell is not stored; `library` takes the cell's library.
  int StoredCell(std::uint32_t kind, std::uint32_t number, std::uint16_t cell, std::uint8_t* library = nullptr) {
    const ObjectHandle h = dir_.FindObject(kind, 0, number);
    if (h == kNoHandle) return -1;
    CObjectDirectory::Entry e;
    dir_.ReadEntry(h, e);
    std::uint8_t* rec = dir_.PinRecord(h);
    kelvo::CellValue v;
    const int got = kelvo::LprRecord(rec, e.record_size).GetCell(cell, v);
    dir_.UnpinRecord(rec);
    if (library != nullptr) *library = v.library;
    return got == 1 ? v.value : -1;
  }

  kelvo::test::ShowMemory show_;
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
  CPanelControlState panel;
  MemoryCodeStore codes_;
  UserTable users_{codes_};
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};
