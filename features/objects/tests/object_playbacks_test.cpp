// Scenes parked on their addresses through the programmer's rig.
#include "controller/tests/programmer_fixture.h"
#include "features/objects/objects.h"
#include "features/store/store.h"

namespace {
using namespace programmer_test;

// Scenes park on their channels' addresses: 8-bit levels as stored, and
// the unpark clears park and direct levels whoever set them.
TEST_F(Programmer, ScenesParkAndUnparkTheirAddresses) {
  core->Path.ObjectNumbers[0] = 5;
  EXPECT_EQ(CObjects::Of(*core).ParkScene(), msg::RecordNotFound);
  SetChannel(1, 100 << 8);
  SetChannel(2, 255 << 8);
  ASSERT_EQ(CStore::Of(*core).StoreScene(5), msg::SceneStored);
  core->Path.CurrentLevel = 0;
  core->Path.ObjectNumbers[0] = 5;
  EXPECT_EQ(CObjects::Of(*core).ParkScene(), msg::SceneParked);
  EXPECT_EQ(stage_.ParkLevels()[0], 100);
  EXPECT_EQ(stage_.ParkLevels()[1], 255);
  EXPECT_EQ(stage_.DirectLevels()[0], 100);
  EXPECT_TRUE(park_mask_.Test(0));
  EXPECT_FALSE(park_mask_.Test(2)) << "a channel the scene does not store stays free";
  EXPECT_TRUE(CObjects::Of(*core).IsCellParked(1));
  EXPECT_FALSE(CObjects::Of(*core).IsCellParked(2));

  {
    kelvo::CDmxOutputStage::Edit edit(stage_, park_mask_);
    edit.DirectLevels()[1] = 40;  // set by the DMX level screens meanwhile
  }
  EXPECT_EQ(CObjects::Of(*core).UnparkScene(), msg::SceneUnparked);
  EXPECT_EQ(stage_.ParkLevels()[0], 0);
  EXPECT_EQ(stage_.DirectLevels()[1], 0);
  EXPECT_FALSE(park_mask_.Test(0));
  EXPECT_FALSE(CObjects::Of(*core).IsCellParked(1));
}

}  // namespace
