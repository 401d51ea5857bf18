// Group faders over the programmer tests' console: channels 1..4 over a show
// memory.
#include <gtest/gtest.h>

#include "controller/tests/programmer_fixture.h"
#include "features/fader_input/fader_input.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"

namespace {

using programmer_test::Programmer;

// A group on an object fader plays as scene 240 + n with its fixtures at
// full; a GRAB waiting in the alternate array survives it.
TEST_F(Programmer, GroupFaderStoresItsGroupAtFull) {
  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  for (const std::uint16_t f : {1, 3}) EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(f), msg::Done);
  EXPECT_EQ(CObjects::Of(*core).StoreGroup(2), msg::GroupStored);
  ASSERT_NE(dir_.FindObject(CObjectDirectory::kGroup, 0, 2), kNoHandle);
  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  CProgrammer::Of(*core).AlternateArray()[0].value = 77;
  std::uint32_t number = 2, kind = 8;
  ASSERT_EQ(CFaderInput::Of(*core).MakeGroupScene(number, kind), msg::Done);
  EXPECT_EQ(number, 242u);
  EXPECT_EQ(kind, 1u);
  const ObjectHandle h = dir_.FindObject(CObjectDirectory::kScene, 0, 242);
  ASSERT_NE(h, kNoHandle);
  CObjectDirectory::Entry e;
  dir_.ReadEntry(h, e);
  std::uint8_t* rec = dir_.PinRecord(h);
  const kelvo::LprRecord look(rec, e.record_size);
  kelvo::CellValue v;
  EXPECT_EQ(look.GetCell(1, v), 1);
  EXPECT_EQ(v.value, 255);
  EXPECT_EQ(look.GetCell(3, v), 1);
  EXPECT_EQ(look.GetCell(0, v), 0);
  dir_.UnpinRecord(rec);
  EXPECT_EQ(CProgrammer::Of(*core).AlternateArray()[0].value, 77);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Count(), 0);
  // The page's group scenes go as looks, above the numbers a hand may delete.
  CFaderInput::Of(*core).DeleteGroupScenes();
  EXPECT_EQ(dir_.FindObject(CObjectDirectory::kScene, 0, 242), kNoHandle);
}

}  // namespace
