// Lit fixtures and free Qlists.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller/console_core.h"
#include "controller/tests/editor_work_fixture.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_rig_tables.h"
#include "engine/event_queue.h"
#include "show_data/handle_heap.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/qlist_record.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace {

// ---- Selection helpers ----

TEST_F(EditorWork, LitFixturesStartAtStageLevelThree) {
  // Cell 0 (channel 1) stands at 2 and cell 1 (channel 2) at 3, so the threshold is pinned: 3
  // counts as lit, 2 does not.
  SetStage(0, 2);
  SetStage(1, 3);
  // A mover is picked up through the level of one of its own cells, here its cell 0.
  SetStage(MoverCell(0, 0), 200);
  core->SelectLitFixtures();
  EXPECT_FALSE(core->Editor.Selection->IsSelected(0));
  EXPECT_TRUE(core->Editor.Selection->IsSelected(1));
  EXPECT_TRUE(core->Editor.Selection->IsSelected(Mover(0)));
  EXPECT_TRUE(core->Editor.Selection->Changed());
}

// An empty Qlist record under number q.
void AddQlist(CObjectDirectory& dir, std::uint32_t q) {
  // The record is pinned only while Init writes its empty contents, then unpinned before Insert
  // files the handle as Qlist q.
  ObjectHandle h;
  dir.AllocRecord(h, kelvo::QlistRecord::kLoadSize);
  std::uint8_t* rec = dir.PinRecord(h);
  ASSERT_EQ(kelvo::QlistRecord(rec, kelvo::QlistRecord::kLoadSize).Init(), msg::Done);
  dir.UnpinRecord(rec);
  ASSERT_EQ(dir.Insert(h, CObjectDirectory::kQlist, 0, q), msg::Done);
}

TEST_F(EditorWork, FirstFreeQlistFillsTheFirstGap) {
  // With no Qlists the first free number is 1; with 1, 2 and 4 stored it is the gap 3, not 5.
  EXPECT_EQ(core->FindFreeQlistNumber(), 1);
  for (std::uint32_t q : {1u, 2u, 4u}) AddQlist(dir_, q);
  EXPECT_EQ(core->FindFreeQlistNumber(), 3);
  EXPECT_EQ(core->EditFirstFreeQlist(), msg::Done);
  EXPECT_EQ(core->Path.ObjectNumbers[0], 3);
  EXPECT_EQ(core->AverageChaseStepTime(9), -1);
}

}  // namespace
