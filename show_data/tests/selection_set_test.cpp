/*
 * Tests CSelectionSet and CPinnedObjectMatrix against a real object directory over a 1 MiB handle
 * heap. The Objects fixture adds and removes directory records by kind and number. The selection
 * tests check which numbers a set accepts, how it walks, removes and steps through them, and that
 * moving to another page empties it. The matrix tests check that pinning a cell pins its record
 * once, that cells outside the grid are refused, and that UnpinAll releases records so they can be
 * deleted.
 */
#include "show_data/selection_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

using Dir = CObjectDirectory;

class Objects : public ::testing::Test {
 protected:
  // Allocates a 32-byte record and indexes it under kind with parent 0; a failed Insert is
  // reported, but the handle is still returned.
  ObjectHandle Add(std::uint32_t kind, std::uint32_t number) {
    ObjectHandle h = kNoHandle;
    dir_.AllocRecord(h, 32);
    EXPECT_NE(h, kNoHandle);
    EXPECT_EQ(dir_.Insert(h, kind, 0, number), msg::Done);
    return h;
  }
  // Delete takes the record out of the index before FreeRecord releases its storage.
  void Remove(ObjectHandle h) {
    ASSERT_EQ(dir_.Delete(h), msg::Done);
    EXPECT_EQ(dir_.FreeRecord(h), msg::Done);
  }

  // Members are built in declaration order, so the arena exists before heap_ uses it and heap_
  // exists before dir_.
  std::vector<std::uint8_t> arena_ = std::vector<std::uint8_t>(1 << 20);
  CHandleHeap heap_{arena_.data(), static_cast<std::uint32_t>(arena_.size()), 512};
  Dir dir_{heap_};
};

TEST_F(Objects, SelectionSetTakesNumbersOfOneKindAndPage) {
  for (std::uint32_t n : {3u, 4u, 5u, 241u, 10007u}) Add(Dir::kScene, n);
  CSelectionSet none(nullptr);
  EXPECT_EQ(none.Add(Dir::kScene, 3, 0), msg::Error);

  CSelectionSet s(&dir_);
  EXPECT_EQ(s.Add(Dir::kScene, 6, 0), msg::RecordNotFound);
  EXPECT_EQ(s.Add(Dir::kScene, 241, 0), msg::RecordNotFound);  // exists, but not a scene number
  EXPECT_EQ(s.AddRange(Dir::kScene, 0, 5, 3), msg::Done);
  EXPECT_EQ(s.Count(), 3u);
  // Count 3, First 3 and Last 5 show that the range took scenes 3, 4 and 5.
  EXPECT_EQ(s.First(), 3u);
  EXPECT_EQ(s.Last(), 5u);
  EXPECT_EQ(s.Next(3), 4u);
  EXPECT_EQ(s.Next(5), kNone32);
  EXPECT_FALSE(s.IsSingleOrTag(1));
  EXPECT_TRUE(s.IsSingleOrTag(0));

  EXPECT_EQ(s.Remove(Dir::kScene, 4), msg::Done);
  EXPECT_EQ(s.Remove(Dir::kScene, 4), msg::Error);
  EXPECT_EQ(s.Remove(Dir::kSnap, 3), msg::Error);
  EXPECT_EQ(s.RemoveRange(Dir::kScene, 3, 5), msg::Error);  // stops at 4
  EXPECT_EQ(s.Count(), 1u);

  // Another page starts the set again.
  EXPECT_EQ(s.Add(Dir::kScene, 10007, 0), msg::RecordNotFound);
  EXPECT_EQ(s.Page(), 1u);
  EXPECT_EQ(s.Count(), 0u);

  s.Clear();
  s.SetRemoveMode(true);
  // In remove mode AddNumber still returns Done but leaves the count at 0.
  EXPECT_EQ(s.AddNumber(0), msg::Done);
  EXPECT_EQ(s.Count(), 0u);
  s.SetRemoveMode(false);
  EXPECT_EQ(s.AddNumber(0), msg::Done);
  EXPECT_EQ(s.First(), 0u);
  EXPECT_EQ(s.Last(), kNone32);  // number 0 is never the last
}

TEST_F(Objects, SnapNumbersStepByWholeSnaps) {
  Add(Dir::kSnap, 30);
  CSelectionSet s(&dir_);
  ASSERT_EQ(s.Add(Dir::kSnap, 30, 0), msg::Done);
  // From a whole snap, steps move by 10 (30 to 40, two steps to 50, back from 40 to 30), but from
  // a part number such as 31 the step is 1.
  EXPECT_EQ(s.Step(30, 1), 40u);
  EXPECT_EQ(s.Step(31, 1), 32u);
  EXPECT_EQ(s.Step(30, 2), 50u);
  EXPECT_EQ(s.Step(40, -1), 30u);
  EXPECT_EQ(s.AddNumber(31), msg::Done);
  EXPECT_TRUE(s.IsNextSelected(30));
  EXPECT_FALSE(s.IsNextSelected(9995));
}

TEST_F(Objects, PinnedMatrixKeepsRecordsPinned) {
  const ObjectHandle first = Add(Dir::kLibrary, 10005);  // row 1, column 5
  CPinnedObjectMatrix m(dir_, Dir::kLibrary, 3, 60);
  // Row 3 lies outside the grid's 3 rows, and columns 0 and 61 lie outside the 60 columns.
  EXPECT_EQ(m.PinCell(3, 1), msg::Error);
  EXPECT_EQ(m.PinCell(0, 0), msg::Error);
  EXPECT_EQ(m.PinCell(0, 61), msg::Error);
  ASSERT_EQ(m.PinCell(1, 5), msg::Done);
  std::uint8_t* record = m.Cell(1, 5);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(heap_.IsPinned(first), 1u);
  std::uint32_t row = 0, column = 0;
  // Find maps a pinned record pointer back to its row and column and returns 1 when it finds it.
  EXPECT_EQ(m.Find(record, row, column), 1u);
  EXPECT_EQ(row, 1u);
  EXPECT_EQ(column, 5u);

  // Pinning again does not pin twice.
  ASSERT_EQ(m.PinCell(1, 5), msg::Done);
  EXPECT_EQ(heap_.IsPinned(first), 1u);
  // A cell that is in range but has no record gives RecordNotFound rather than Error.
  EXPECT_EQ(m.PinCell(1, 6), msg::RecordNotFound);

  // Unpinning column 0, which was never pinned, still succeeds, while column 61 is refused as out
  // of range.
  EXPECT_EQ(m.UnpinCell(1, 0), msg::Done);
  EXPECT_EQ(m.UnpinCell(1, 61), msg::Error);
  m.UnpinAll();
  EXPECT_EQ(heap_.IsPinned(first), 0u);
  EXPECT_EQ(m.Cell(1, 5), nullptr);
  EXPECT_EQ(m.Find(record, row, column), 0u);

  // PinAll pins the existing records of the grid's kind, so the library record is pinned again.
  m.PinAll();
  EXPECT_EQ(heap_.IsPinned(first), 1u);
  {
    CPinnedObjectMatrix effects(dir_, Dir::kEffect, 1, 72);
    Add(Dir::kEffect, 72);
    // The effect was added after this grid was built, yet PinAll still finds it, so records are
    // looked up when PinAll is called.
    effects.PinAll();
    EXPECT_NE(effects.Cell(0, 72), nullptr);
  }
  // The grid lets go of its records when it goes; a let-go record can be removed.
  m.UnpinAll();
  Remove(first);
}

}  // namespace
}  // namespace kelvo
