// Lit fixtures, free Qlists and typed names on the objects under edit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller/console_core.h"
#include "controller/tests/editor_work_fixture.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_rig_tables.h"
#include "engine/event_queue.h"
#include "features/store/store.h"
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
  SetStage(0, 2);
  SetStage(1, 3);
  SetStage(MoverCell(0, 0), 200);
  core->SelectLitFixtures();
  EXPECT_FALSE(core->Editor.Selection->IsSelected(0));
  EXPECT_TRUE(core->Editor.Selection->IsSelected(1));
  EXPECT_TRUE(core->Editor.Selection->IsSelected(Mover(0)));
  EXPECT_TRUE(core->Editor.Selection->Changed());
}

// An empty Qlist record under number q.
void AddQlist(CObjectDirectory& dir, std::uint32_t q) {
  ObjectHandle h;
  dir.AllocRecord(h, kelvo::QlistRecord::kLoadSize);
  std::uint8_t* rec = dir.PinRecord(h);
  ASSERT_EQ(kelvo::QlistRecord(rec, kelvo::QlistRecord::kLoadSize).Init(), msg::Done);
  dir.UnpinRecord(rec);
  ASSERT_EQ(dir.Insert(h, CObjectDirectory::kQlist, 0, q), msg::Done);
}

TEST_F(EditorWork, FirstFreeQlistFillsTheFirstGap) {
  EXPECT_EQ(core->FindFreeQlistNumber(), 1);
  for (std::uint32_t q : {1u, 2u, 4u}) AddQlist(dir_, q);
  EXPECT_EQ(core->FindFreeQlistNumber(), 3);
  EXPECT_EQ(core->EditFirstFreeQlist(), msg::Done);
  EXPECT_EQ(core->Path.ObjectNumbers[0], 3);
  EXPECT_EQ(core->AverageChaseStepTime(9), -1);
}

// ---- Typed names ----

TEST_F(EditorWork, TypedTextNamesTheObjectUnderEdit) {
  Select({0});
  A()[0].value = 255;
  ASSERT_EQ(core->Storing().StoreScene(3), 8);
  const ObjectHandle h = dir_.FindObject(CObjectDirectory::kScene, 0, 3);
  core->Store.LastStoredHandle = h;
  core->Store.EditedObjectName = "Front";
  EXPECT_EQ(core->StoreTypedText(), msg::Done);
  EXPECT_EQ(core->Store.LastStoredHandle, kNoHandle);
  ASSERT_NE(core->Store.LookUnderEdit.Record, nullptr);
  core->LoadEditedObjectName(core->Store.LookUnderEdit.Record);
  EXPECT_EQ(core->Store.EditedObjectName, "Front");
  // The same name again changes nothing.
  CObjectDirectory::Entry before, after;
  dir_.ReadEntry(h, before);
  core->Path.ObjectTypes[0] = kObjScene;
  EXPECT_EQ(core->StoreTypedText(), msg::Done);
  dir_.ReadEntry(h, after);
  EXPECT_EQ(after.record_size, before.record_size);
  // Nothing under edit: the typed text waits for the store.
  core->UnpinObject(core->Store.LookUnderEdit);
  core->Path.ObjectNumbers[0] = 12;
  core->Store.TypedText = "Later";
  EXPECT_EQ(core->StoreTypedText(), msg::RecordNotFound);
  EXPECT_EQ(core->Store.EditedObjectName, "Later");
}

}  // namespace
