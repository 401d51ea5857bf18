/*
 * Checks CBitArray bit sets, CellValue and ParamValueArray value arrays, word transfers with
 * CWordArray, and ChaseStepSet. When arrays of different sizes are combined, only their common
 * leading entries or bytes are touched. A ParamValueArray built with an owner pointer is a shared
 * view over the owner's entries. CountingAllocator's block count shows that such a view neither
 * allocates nor frees.
 */
#include "show_data/containers.h"

#include <gtest/gtest.h>

#include "show_data/counting_allocator.h"

namespace kelvo {
namespace {

TEST(CBitArray, ResizeRoundsUpToBytesAndRefusesZero) {
  CBitArray bits;
  // Nine bits round up to two zeroed bytes. Resize(0) fails and leaves no storage: ByteCount is 0
  // and Bytes is null.
  EXPECT_EQ(bits.Resize(9), msg::Done);
  EXPECT_EQ(bits.ByteCount(), 2u);
  EXPECT_EQ(bits.Bytes()[0] | bits.Bytes()[1], 0);
  EXPECT_EQ(bits.Resize(0), msg::Error);
  EXPECT_EQ(bits.ByteCount(), 0u);
  EXPECT_EQ(bits.Bytes(), nullptr);
}

TEST(CBitArray, CompareReportsSharedAndContainedBits) {
  struct Case {
    std::uint8_t mine, other, expected;
  } cases[] = {{0x0F, 0xFF, 3}, {0xF0, 0x0F, 0}, {0x00, 0x0F, 2}, {0x11, 0x01, 1}};
  for (const Case& c : cases) {
    CBitArray a(8), b(8);
    a.Bytes()[0] = c.mine;
    b.Bytes()[0] = c.other;
    EXPECT_EQ(a.Compare(b), c.expected) << int(c.mine) << " vs " << int(c.other);
  }
  CBitArray empty;
  CBitArray some(8);
  EXPECT_EQ(empty.Compare(some), 2);
  EXPECT_TRUE(empty.Equals(some));
}

TEST(CBitArray, OperationsStayWithinTheCommonLength) {
  CBitArray small(16), large(32);
  for (std::uint32_t i = 0; i < 4; ++i) large.Bytes()[i] = 0xFF;
  // small has 2 bytes and large has 4. OrWith fills small's two bytes, AndNot clears only large's
  // first two, and byte 2 keeps 0xFF. After Invert, small is zero and Equals compares the two
  // shared bytes.
  small.OrWith(large);
  EXPECT_EQ(small.Bytes()[1], 0xFF);
  large.AndNot(small);
  EXPECT_EQ(large.Bytes()[0], 0);
  EXPECT_EQ(large.Bytes()[1], 0);
  EXPECT_EQ(large.Bytes()[2], 0xFF);  // beyond the smaller array: untouched
  small.Invert();
  EXPECT_EQ(small.Bytes()[0], 0);
  EXPECT_TRUE(small.Equals(large));  // compares the first two bytes only
}

// Builds a CellValue with the given value and times, leaving every other field at its default.
CellValue Valued(std::uint16_t v, std::uint32_t time_in = 0, std::uint32_t delay_in = 0) {
  CellValue c;
  c.value = v;
  c.TimeIn = time_in;
  c.DelayIn = delay_in;
  return c;
}

TEST(ParamValueArray, ClearKeepsRunningStateAndEffectDetails) {
  CellValue c = Valued(5, 30, 40);
  c.library = 3;
  c.effect.Prim = 2;
  c.effect.Rate = -7;
  c.running[1] = 99;
  // Clear resets the value, library, Prim, TimeIn and DelayIn, but leaves effect.Rate and the
  // running state as they were.
  c.Clear();
  EXPECT_FALSE(c.HasValue());
  EXPECT_EQ(c.library, 0);
  EXPECT_EQ(c.effect.Prim, 0);
  EXPECT_EQ(c.TimeIn | c.DelayIn, 0u);
  EXPECT_EQ(c.effect.Rate, -7);
  EXPECT_EQ(c.running[1], 99u);
}

TEST(ParamValueArray, OperationsBetweenDifferentSizesTouchOnlyTheCommonEntries) {
  // A null owner makes each array own its entries. TakeValues copies entries 0 to 9. ClearWhere
  // then empties the entries of twenty where ten holds a value, and entry 10 keeps 110.
  ParamValueArray ten(10, nullptr), twenty(20, nullptr);
  for (int i = 0; i < 20; ++i) twenty[i] = Valued(static_cast<std::uint16_t>(100 + i));
  ten.TakeValues(twenty);
  EXPECT_EQ(ten[9].value, 109);
  twenty.ClearWhere(ten);
  EXPECT_FALSE(twenty[9].HasValue());
  EXPECT_EQ(twenty[10].value, 110);
  CBitArray marks(20);
  twenty.MarkValues(marks);
  EXPECT_FALSE(marks.Test(9));
  EXPECT_TRUE(marks.Test(19));
}

TEST(ParamValueArray, SharedArrayUsesTheOwnersEntries) {
  // The owner adds exactly one block, and the count returns to its start once the owner is
  // destroyed.
  const std::uint32_t blocks = CountingAllocator().BlocksInUse();
  {
    ParamValueArray owner(4, nullptr);
    EXPECT_EQ(CountingAllocator().BlocksInUse(), blocks + 1);
    {
      ParamValueArray view(0, &owner);
      EXPECT_TRUE(view.Shared());
      EXPECT_EQ(view.Count(), 4);
      view[2].value = 77;
    }  // the view must not free the owner's entries
    EXPECT_EQ(owner[2].value, 77);
    EXPECT_TRUE(owner.HasValues());
  }
  EXPECT_EQ(CountingAllocator().BlocksInUse(), blocks);
}

TEST(ParamValueArray, TakeValuesKeepTimesKeepsEarlierTimesUnlessAsked) {
  ParamValueArray dst(2, nullptr), src(2, nullptr);
  dst[0] = Valued(1, 300, 100);
  dst[1] = Valued(1, 0, 0);
  src[0] = Valued(200, 5, 6);
  src[1] = Valued(201, 7, 8);
  // With false, the values are taken but the earlier nonzero TimeIn and DelayIn (300 and 100) are
  // kept. With true, the source's times win.
  dst.TakeValuesKeepTimes(src, false);
  EXPECT_EQ(dst[0].value, 200);
  EXPECT_EQ(dst[0].TimeIn, 300u);
  EXPECT_EQ(dst[0].DelayIn, 100u);
  EXPECT_EQ(dst[1].TimeIn, 7u);  // no earlier time: the new one is taken
  dst.TakeValuesKeepTimes(src, true);
  EXPECT_EQ(dst[0].TimeIn, 5u);
}

TEST(ParamValueArray, TakeMatchingValuesClearsWhatWasNotTaken) {
  ParamValueArray dst(3, nullptr), src(3, nullptr), ref(3, nullptr);
  dst[0] = Valued(10);
  dst[1] = Valued(11);
  ref[0] = Valued(10);
  ref[1] = Valued(99);  // dst changed since ref: keep dst
  src[0] = Valued(50);
  src[1] = Valued(51);
  // dst takes a source value only where it still equals ref. Entry 0 (10 = 10) takes 50, and entry
  // 1 (11 ≠ 99) keeps 11. The true argument clears the source entries that were not taken.
  dst.TakeMatchingValues(src, ref, true);
  EXPECT_EQ(dst[0].value, 50);
  EXPECT_EQ(dst[1].value, 11);
  EXPECT_EQ(src[0].value, 50);
  EXPECT_FALSE(src[1].HasValue());
}

TEST(ParamValueArray, WordTransfersAndMaskedMerges) {
  CWordArray words(3);
  words[0] = 7;
  words[1] = 8;
  words[2] = 9;
  ParamValueArray a(3, nullptr), mask(3, nullptr);
  a[1] = Valued(1);
  mask[0] = Valued(1);
  mask[1] = Valued(1);
  // Words are taken only where the mask holds a value. With false, an entry that already holds a
  // value is kept; with true it is overwritten. Entry 2 is outside the mask and stays empty.
  a.TakeWordsWhere(words, mask, false);
  EXPECT_EQ(a[0].value, 7);
  EXPECT_EQ(a[1].value, 1);  // already held a value
  EXPECT_FALSE(a[2].HasValue());
  a.TakeWordsWhere(words, mask, true);
  EXPECT_EQ(a[1].value, 8);

  ParamValueArray src(3, nullptr);
  src[0] = Valued(40, 1, 2);
  src[2] = Valued(42);
  // With false, a[0] keeps its value 7. With true it takes the whole source entry, times included.
  a.MergeWhere(src, mask, false);
  EXPECT_EQ(a[0].value, 7);
  a.MergeWhere(src, mask, true);
  EXPECT_EQ(a[0], src[0]);
  EXPECT_FALSE(a[2].HasValue());  // not in the mask

  CWordArray back(3);
  back.TakeValueWords(a);
  EXPECT_EQ(back[0], 40);
  // SetValuesFromWords sets every value and zeroes the times, so a[0].TimeIn goes from 1 to 0.
  a.SetValuesFromWords(words);
  EXPECT_EQ(a[0].TimeIn, 0u);
  EXPECT_EQ(a[2].value, 9);
}

// ChaseStepSet keeps the same rules as ChaseRecord: steps 1 to 48, zero-based First and Last, the
// Loop flag only from two steps on, and 0xFF once empty.
TEST(ChaseStepSet, AddingAndRemovingStepsKeepsTheSummary) {
  ChaseStepSet steps;
  ASSERT_EQ(steps.AddStep(3), msg::Done);
  ASSERT_EQ(steps.AddStep(10), msg::Done);
  EXPECT_EQ(steps.First, 2);
  EXPECT_EQ(steps.Last, 9);
  EXPECT_EQ(steps.NofSteps, 2);
  EXPECT_NE(steps.LoopFlags & ChaseStepSet::kLoopFlag, 0u);
  ASSERT_EQ(steps.RemoveStep(10), msg::Done);
  EXPECT_EQ(steps.First, 2);
  EXPECT_EQ(steps.Last, 2);
  EXPECT_EQ(steps.NofSteps, 1);
  EXPECT_EQ(steps.LoopFlags & ChaseStepSet::kLoopFlag, 0u);
  EXPECT_EQ(steps.AddStep(0), msg::Error);
  EXPECT_EQ(steps.AddStep(49), msg::Error);
  EXPECT_EQ(steps.AddStep(48), msg::Done);
  EXPECT_EQ(steps.Steps[5], 0x80);
  EXPECT_EQ(steps.Steps[6], 0);
  EXPECT_EQ(steps.RemoveStep(3), msg::Done);
  EXPECT_EQ(steps.RemoveStep(48), msg::Done);
  EXPECT_EQ(steps.First, 0xFF);
  EXPECT_EQ(steps.Last, 0xFF);
}

}  // namespace
}  // namespace kelvo
