// What the programmer tests build a console core over: a show memory and
// a committed rig with its engine tables.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "controller/console_core.h"
#include "engine/engine_rig_tables.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"

struct ShowMemory {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(CHandleHeap::kShowArenaSize);
  CHandleHeap heap{bytes.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles};
  CObjectDirectory dir{heap};
};

// Commits the rig, builds its tables and answers the deps of a core over them.
inline ConsoleCoreDeps CommitRigForCore(kelvo::CRigSetup& rig, kelvo::CEngineRigTables& tables,
                                        CObjectDirectory& dir) {
  EXPECT_EQ(rig.Commit(), msg::Done);
  tables.BuildFromRig(rig.Cells(), rig.Fixtures(), rig.Library());
  ConsoleCoreDeps deps;
  deps.cell_count = rig.CellCount();
  deps.fixture_count = rig.FixtureCount();
  deps.directory = &dir;
  deps.rig = &rig;
  deps.rig_tables = &tables;
  return deps;
}
