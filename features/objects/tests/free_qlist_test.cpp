// The first free Qlist number, and a missing chase's step time.
#include <gtest/gtest.h>

#include "controller/tests/editor_work_fixture.h"
#include "features/chases/chases.h"
#include "features/objects/objects.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"

namespace {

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
  EXPECT_EQ(CObjects::Of(*core).FindFreeQlistNumber(), 1);
  for (std::uint32_t q : {1u, 2u, 4u}) AddQlist(dir_, q);
  EXPECT_EQ(CObjects::Of(*core).FindFreeQlistNumber(), 3);
  EXPECT_EQ(CChases::Of(*core).AverageChaseStepTime(9), -1);
}

}  // namespace
