#include "show_data/fixture_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/group_selection.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo {
namespace {

using test::Place;
using Ids = std::vector<std::uint16_t>;

// A working copy with channels 0..9 of set 0 (fixtures 0..9), movers at
// set 1 offsets 250 and 251 (fixtures 10, 11) and a channel of set 2.
class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() {
    const std::uint16_t mover = test::AddMover(rig_);
    for (std::uint32_t k = 0; k < 10; ++k) Place(rig_, 0, k, 0, k);
    Place(rig_, 1, 250, mover, 100);
    Place(rig_, 1, 251, mover, 104);
    Place(rig_, 2, 0, 0, 200);
    EXPECT_EQ(rig_.Commit(), msg::Done);
  }

  std::uint32_t view_updates_ = 0;
  CRigSetup live_{[this](std::uint32_t bits) { view_updates_ |= bits; }};
  CRigSetup rig_{live_, true};
};

TEST_F(SelectionTest, OrderFollowsSelectionAndDeselection) {
  CFixtureSelection s(rig_);
  view_updates_ = 0;
  for (std::uint32_t f : {5u, 2u, 9u}) ASSERT_EQ(s.Select(f), msg::Done);
  EXPECT_TRUE(view_updates_ & 0x200);
  EXPECT_EQ(s.Select(5), msg::Done);  // already selected: no second entry
  EXPECT_EQ(s.Deselect(2), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{5, 9}));
  EXPECT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Deselect(2), msg::Error);

  s.SetRemoveMode(true);
  EXPECT_EQ(s.Select(9), msg::Done);
  EXPECT_EQ(s.Select(9), msg::Error);
  s.SetRemoveMode(false);
  EXPECT_EQ(s.Order().Ids(), (Ids{5}));
}

TEST_F(SelectionTest, SelectingByPlaceWithoutAResultAlwaysAnswersDone) {
  CFixtureSelection s(rig_);
  EXPECT_EQ(s.SelectInSetNoResult(0, 4), msg::Done);
  EXPECT_EQ(s.SelectInSetNoResult(0, 200), msg::Done);  // an empty place selects nothing
  EXPECT_EQ(s.Order().Ids(), (Ids{rig_.FixtureAt(0, 4)}));
}

TEST_F(SelectionTest, FixtureBitmapCoversEveryFixtureNumberNotTheCells) {
  // The working copy's table holds 788 records but the rig has 17 cells:
  // a fixture beyond the cell count still has its bit.
  ASSERT_EQ(rig_.CellCount(), 10 + 3 + 3 + 1);
  Place(rig_, 0, 20, 0);
  CFixtureSelection s(rig_);
  const std::uint32_t capacity = rig_.FixtureCapacity();
  EXPECT_EQ(s.Select(capacity - 1), msg::Done);
  EXPECT_TRUE(s.IsSelected(capacity - 1));
  EXPECT_EQ(s.Select(capacity), msg::IllegalFixture);
  EXPECT_EQ(s.Select(0xFFFF), msg::IllegalFixture);
  EXPECT_EQ(s.Select(70000), msg::IllegalFixture);
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.SelectInSet(0, 10), msg::IllegalFixture);  // empty place
  EXPECT_EQ(s.SelectInSet(3, 0), msg::IllegalFixture);
}

TEST_F(SelectionTest, RangesStopAtTheSetsCapacity) {
  CFixtureSelection s(rig_);
  EXPECT_EQ(s.SelectRange(1, 250, 260), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{10, 11}));
  s.Clear();
  EXPECT_EQ(s.SelectRange(0, 4, 1), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{4, 3, 2, 1}));
  EXPECT_EQ(s.IsSelectedInSet(0, 3), 1u);
  EXPECT_EQ(s.IsSelectedInSet(0, 300), 0u);
  EXPECT_EQ(s.DeselectRange(0, 2, 3), msg::Done);
  EXPECT_EQ(s.DeselectInSet(0, 400), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{4, 1}));
  // The last place's result comes back: an empty place fails.
  EXPECT_EQ(s.SelectRange(0, 8, 12), msg::IllegalFixture);
  EXPECT_EQ(s.Count(), 4);
}

TEST_F(SelectionTest, MiddleOfOrder) {
  CFixtureSelection s(rig_);
  EXPECT_EQ(s.MiddleOfOrder(false), 0xFFFF);
  for (std::uint32_t f : {7u, 3u, 5u, 1u}) EXPECT_EQ(s.Select(f), msg::Done);
  EXPECT_EQ(s.MiddleOfOrder(false), 3);
  EXPECT_EQ(s.MiddleOfOrder(true), 5);
  EXPECT_EQ(s.Select(2), msg::Done);
  EXPECT_EQ(s.MiddleOfOrder(false), 5);
}

TEST_F(SelectionTest, SteppedThinOutAndDevice) {
  CFixtureSelection s(rig_);
  s.SelectStepped(0, 1, 3);
  EXPECT_EQ(s.Order().Ids(), (Ids{1, 4, 7}));
  s.Clear();
  EXPECT_EQ(s.SelectRange(0, 0, 9), msg::Done);
  // Every second fixture of 0..9 goes.
  EXPECT_EQ(s.ThinOut(0, 2, 9, 1, 0), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{1, 3, 5, 7, 9}));
  EXPECT_EQ(s.ThinOut(0, 0, 9, 1, 0), msg::Done);  // no step: nothing
  EXPECT_EQ(s.Count(), 5);
  s.Clear();
  EXPECT_EQ(s.SelectRange(0, 0, 9), msg::Done);
  EXPECT_EQ(s.ThinOut(0, 4, 9, 3, 0), msg::Done);  // 0, 4, 8 and the next of each
  EXPECT_EQ(s.Order().Ids(), (Ids{2, 3, 6, 7}));
  s.Clear();
  EXPECT_EQ(s.SelectByDevice(rig_.Fixture(10)->DeviceIndex), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{10, 11}));
  s.SetRemoveMode(true);
  s.SelectAll();
  EXPECT_FALSE(s.RemoveMode());
  EXPECT_EQ(s.Count(), 13);
}

TEST_F(SelectionTest, CellsOfTheSelectedFixtures) {
  CFixtureCellSelection s(rig_, true);
  EXPECT_EQ(s.Select(11), msg::Done);
  EXPECT_EQ(s.Select(3), msg::Done);
  const std::uint16_t mover_start = rig_.Fixture(11)->StartCell;
  EXPECT_EQ(s.SelectParameterCells(kCodeY), rig_.Fixture(11)->StartCell + 2);
  EXPECT_TRUE(s.IsCodeSelected(kCodeY));
  EXPECT_EQ(s.FirstSelectedCell(), mover_start + 2);
  // Channels have one parameter: index 1 is refused.
  EXPECT_EQ(s.SelectParameterIndexCells(1), msg::IllegalParameter);
  EXPECT_EQ(s.SelectAllCells(), msg::Done);
  EXPECT_EQ(s.CellCount(), 4);
  EXPECT_EQ(s.SelectTypeCells(1), kCodeDimmer);
  EXPECT_EQ(s.IsCellSelectedInSet(1, 251, 1), 1u);
  EXPECT_EQ(s.DeselectCellInSet(1, 251, 1), msg::Done);
  EXPECT_EQ(s.IsCellSelectedInSet(1, 251, 1), 0u);
  EXPECT_EQ(s.DeselectCellInSet(1, 251, 3), msg::IllegalParameter);
  EXPECT_EQ(s.SelectCellInSet(0, 9, 0), msg::Done);
  EXPECT_EQ(s.SelectCell(rig_.CellCount()), msg::IllegalParameter);
  EXPECT_EQ(s.CellCount(), 4);
  s.ClearCells();
  EXPECT_FALSE(s.HasSelectedCells());
  EXPECT_EQ(s.Count(), 2);
}

TEST_F(SelectionTest, RecallOfThePreviousSelectionAndOfASet) {
  CFixtureCellSelection s(rig_, true);
  // Nothing saved yet: the current selection stays.
  EXPECT_EQ(s.Select(4), msg::Done);
  EXPECT_EQ(s.Recall(false, 0), msg::Error);
  EXPECT_EQ(s.Order().Ids(), (Ids{4}));
  s.Clear(false);

  EXPECT_EQ(s.Select(1), msg::Done);
  EXPECT_EQ(s.Select(2), msg::Done);
  s.Clear(true);
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.Recall(false, 0), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{1, 2}));

  // The per-set memory holds the set's fixtures in slot order.
  EXPECT_EQ(s.Select(11), msg::Done);
  EXPECT_EQ(s.Select(10), msg::Done);
  s.Clear(true);
  EXPECT_EQ(s.Recall(true, 1), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{10, 11}));
  s.Clear(false);
  EXPECT_EQ(s.Recall(true, 0), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{1, 2}));
  EXPECT_EQ(s.Recall(true, 2), msg::Error);  // never had a fixture of set 2
  EXPECT_EQ(s.Recall(true, 7), msg::Done);
  EXPECT_EQ(s.Order().Ids(), (Ids{1, 2}));

  // After a patch change every memory starts empty.
  s.ResizeToRig();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.Recall(true, 1), msg::Error);
}

TEST_F(SelectionTest, GroupPlacesWithOrWithoutAFixture) {
  CGroupBitSelection g(rig_);
  view_updates_ = 0;
  EXPECT_EQ(g.SelectInSet(2, 24), msg::FixtureNumberTooHigh);
  EXPECT_TRUE(view_updates_ & 0x200);
  EXPECT_EQ(g.SelectInSet(3, 0), msg::IllegalSet);
  EXPECT_EQ(g.SelectRange(1, 250, 252), msg::FixtureNumberTooHigh);
  EXPECT_EQ(g.Count(), 0);

  EXPECT_EQ(g.SelectInSet(0, 100), msg::Done);  // an empty place
  EXPECT_EQ(g.Count(), 1);
  EXPECT_EQ(g.IsSelectedInSet(0, 100), 1u);
  EXPECT_EQ(g.Order().First(), kNone16);
  EXPECT_EQ(g.SelectRange(1, 251, 250), msg::Done);
  EXPECT_EQ(g.Order().Ids(), (Ids{11, 10}));
  EXPECT_EQ(g.LastUsedSet(), 1);
  EXPECT_EQ(g.Select(12), msg::Done);  // the channel of set 2
  EXPECT_EQ(g.Select(13), msg::IllegalFixture);
  EXPECT_EQ(g.Deselect(11), msg::Done);
  EXPECT_EQ(g.Order().Ids(), (Ids{10, 12}));
  EXPECT_EQ(g.Count(), 3);
  EXPECT_FALSE(g.RemoveMode());
  g.Clear();
  EXPECT_EQ(g.Count(), 0);
  EXPECT_EQ(g.IsSelectedInSet(0, 100), 0u);
}

TEST(ChannelSelection, LowestAndHighestFollowTheAddresses) {
  CChannelSelection c;
  EXPECT_EQ(c.Apply(2048), msg::IllegalAddress);
  EXPECT_EQ(c.Count(), 0u);
  EXPECT_EQ(c.Lowest(), 2048);
  for (std::uint32_t a : {10u, 5u, 700u}) EXPECT_EQ(c.Apply(a), msg::Done);
  EXPECT_EQ(c.Lowest(), 5);
  EXPECT_EQ(c.Highest(), 700);
  EXPECT_EQ(c.LastAdded(), 700);
  EXPECT_EQ(c.Remove(700), msg::Done);
  EXPECT_EQ(c.Highest(), 10);
  EXPECT_FALSE(c.RemoveMode());
  EXPECT_EQ(c.Remove(5), msg::Done);
  EXPECT_EQ(c.Lowest(), 10);
  EXPECT_EQ(c.Remove(10), msg::Done);
  EXPECT_EQ(c.Lowest(), 65535);
  EXPECT_EQ(c.Highest(), 65535);
  EXPECT_EQ(c.Count(), 0u);
  EXPECT_EQ(c.Apply(42), msg::Done);
  EXPECT_EQ(c.Lowest(), 42);
  EXPECT_EQ(c.Highest(), 42);
}

}  // namespace
}  // namespace kelvo
