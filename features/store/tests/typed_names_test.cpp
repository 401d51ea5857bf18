// A typed name on the scene the store made.
#include <gtest/gtest.h>

#include "controller/console_core.h"
#include "controller/tests/editor_work_fixture.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "features/store/tests/store_test_access.h"
#include "features/objects/tests/objects_test_access.h"

namespace {

// A scene stored from BankA is named through StoreTypedText while LastStoredHandle points at it;
// the call clears that handle and leaves the scene pinned under edit.
TEST_F(EditorWork, TypedTextNamesTheObjectUnderEdit) {
  StoreState& store = StoreTestAccess::State(CStore::Of(*core));
  ObjectEditState& objects = ObjectsTestAccess::State(CObjects::Of(*core));
  Select({0});
  CProgrammer::Of(*core).BankA()[0].value = 255;
  ASSERT_EQ(CStore::Of(*core).StoreScene(3), msg::SceneStored);
  const ObjectHandle h = dir_.FindObject(CObjectDirectory::kScene, 0, 3);
  store.LastStoredHandle = h;
  store.EditedObjectName = "Front";
  EXPECT_EQ(CObjects::Of(*core).StoreTypedText(), msg::Done);
  EXPECT_EQ(store.LastStoredHandle, kNoHandle);
  ASSERT_NE(objects.LookUnderEdit.Record, nullptr);
  // LoadEditedObjectName reads the name back from the pinned record into EditedObjectName.
  CObjects::Of(*core).LoadEditedObjectName(objects.LookUnderEdit.Record);
  EXPECT_EQ(store.EditedObjectName, "Front");
  // The same name again changes nothing.
  CObjectDirectory::Entry before, after;
  dir_.ReadEntry(h, before);
  core->Path.ObjectTypes[0] = kObjScene;
  EXPECT_EQ(CObjects::Of(*core).StoreTypedText(), msg::Done);
  dir_.ReadEntry(h, after);
  EXPECT_EQ(after.record_size, before.record_size);
  // Nothing under edit: the typed text waits for the store.
  CObjects::Of(*core).UnpinObject(objects.LookUnderEdit);
  core->Path.ObjectNumbers[0] = 12;
  store.TypedText = "Later";
  EXPECT_EQ(CObjects::Of(*core).StoreTypedText(), msg::RecordNotFound);
  EXPECT_EQ(store.EditedObjectName, "Later");
}

}  // namespace
