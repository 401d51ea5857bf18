/*
 * Tests for parameter codes, step lists, parameter records and the bank-ordered parameter list.
 * Fill loads a StepList from a brace list of ranges, flags and names, and the step tests then run
 * Normalise, Invert and the next and previous stepping on that list. The ParameterRecord tests go
 * through LevelToValue, MoveWithinSteps and a Save and Load round trip on a RunLengthCodec. The
 * last test merges a DeviceType's parameters into a CParameterBankList by bank.
 */
#include "show_data/parameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/bytes.h"

#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"
#include "show_data/run_length_codec.h"

namespace kelvo {
namespace {

// One step for Fill: its value range, its stop and discrete flags, and its name.
struct S {
  std::uint16_t min, max;
  std::uint32_t flags;
  const char* name;
};

// Resizes the list to the number of steps and writes them in order; a failed ASSERT ends only this
// helper, not the calling test. Every step gets kNormalised, so Normalise reads the given flags as
// current ones.
void Fill(StepList& list, std::initializer_list<S> steps) {
  ASSERT_EQ(list.Resize(static_cast<std::uint32_t>(steps.size())), msg::Done);
  int i = 0;
  for (const S& s : steps) {
    list[i].MinValue = s.min;
    list[i].MaxValue = s.max;
    list[i].flags = s.flags | StepRecord::kNormalised;
    // At most seven characters are copied into Name.
    std::strncpy(list[i].Name, s.name, 7);
    ++i;
  }
}

constexpr std::uint32_t kUp = StepRecord::kStopUp;
constexpr std::uint32_t kDown = StepRecord::kStopDown;
constexpr std::uint32_t kDisc = StepRecord::kDiscrete;

TEST(ParameterCodes, IdsNamesAndOldCodes) {
  // The expected ids fit 3 × 1024 + 5 = 3077 and 3077 × 64 + 2 = 196930.
  EXPECT_EQ(MakeParameterId(5, 3), 3077u);
  EXPECT_EQ(MakeStepId(3077, 2), 196930u);
  EXPECT_STREQ(ParameterShortName(133), "Dimmer");
  // Short names are compared with their padding, and a code without a name gives an empty string.
  EXPECT_STREQ(ParameterShortName(43), "Blade_A ");
  EXPECT_STREQ(ParameterShortName(57), "Macro");
  EXPECT_STREQ(ParameterShortName(100), "");
  EXPECT_EQ(ParameterRank(5), 0);
  EXPECT_EQ(ParameterRank(56), 58);
  struct {
    std::uint16_t old_code, now;
  } cases[] = {{0, 5}, {1, 1}, {4, 49}, {31, 43}, {51, 27}, {54, 51}, {55, 52}, {127, 52},
               {128 + 0, 128 + 5}};
  // Old codes 55 and 127 both give 52, and an old code with 128 added keeps the 128 over its
  // converted low part (0 becomes 5).
  for (auto c : cases) EXPECT_EQ(ConvertOldParameterCode(c.old_code), c.now) << c.old_code;
  EXPECT_EQ(LimitParameterCode(57), 57);
  // Code 57 passes unchanged while 58 falls to 52.
  EXPECT_EQ(LimitParameterCode(58), 52);
}

TEST(StepList, NormaliseSharesStopsAndConvertsOldFlags) {
  StepList list;
  Fill(list, {{0, 99, kUp, ""}, {100, 199, 0, ""}, {200, 255, kDown, ""}});
  list.Normalise();
  // Step 0's StopUp on the edge at 99/100 gives step 1 a StopDown.
  EXPECT_TRUE(list[1].Has(kDown));
  EXPECT_TRUE(list[1].Has(kUp));  // from step 2's StopDown
  // Without kNormalised, the next Normalise treats these flags as old ones and rewrites them in
  // the current form.
  list[0].flags = 3;              // the old "no stop"
  list[1].flags = 2;
  list[2].flags = 0;
  list.Normalise();
  EXPECT_EQ(list[0].flags, StepRecord::kNormalised);
  EXPECT_EQ(list[2].flags, StepRecord::kNormalised | kDown);
}

TEST(StepList, InvertTurnsTheRangeRound) {
  StepList list;
  Fill(list, {{0, 99, kUp, "a"}, {100, 255, kDisc, "b"}});
  // Inverting over 0..255 reverses the order and mirrors each range: "b" at 100..255 becomes
  // 255−255..255−100 = 0..155, and "a" at 0..99 becomes 156..255. A StopUp turns into a StopDown,
  // while kDiscrete stays.
  ASSERT_EQ(list.Invert(0, 255), msg::Done);
  EXPECT_STREQ(list[0].Name, "b");
  EXPECT_EQ(list[0].MinValue, 0);
  EXPECT_EQ(list[0].MaxValue, 155);
  EXPECT_TRUE(list[0].Has(kDisc));
  EXPECT_STREQ(list[1].Name, "a");
  EXPECT_EQ(list[1].MinValue, 156);
  EXPECT_EQ(list[1].MaxValue, 255);
  EXPECT_TRUE(list[1].Has(kDown));
  EXPECT_FALSE(list[1].Has(kUp));
}

TEST(StepList, SteppingUpAndDown) {
  StepList list;
  Fill(list, {{0, 49, 0, ""}, {50, 99, kUp, ""}, {100, 149, kDisc, ""}, {150, 255, 0, ""}});
  list.Normalise();  // step 2 gets the StopDown of the shared edge
  struct {
    std::uint16_t value;
    bool stop;
    std::uint16_t next, previous;
  } cases[] = {
      {10, false, 50, 9},     // inside step 0
      {10, true, 124, 0},     // a stop carries past step 0 to the StopUp edge
      {120, false, 150, 50},  // discrete step: the next starts at its middle
      {200, false, 201, 124},
      {255, false, 255, 124},  // last step, not discrete, at its top
      {200, true, 255, 50},
      {0, false, 50, 0},
  };
  // Each value is stepped both ways, with and without stops; 124 is the middle of the discrete
  // step 100..149, (100 + 149) / 2.
  for (auto c : cases) {
    EXPECT_EQ(list.NextStepValue(c.value, c.stop), c.next) << c.value << " " << c.stop;
    EXPECT_EQ(list.PreviousStepValue(c.value, c.stop), c.previous) << c.value << " " << c.stop;
  }
  // Looking down from step 3, the first stop is step 2's lower edge at 100, and from step 1 none
  // is met, so the result is 0. Looking up, step 1's StopUp gives 99 from step 0, and step 2
  // reaches the top, 255.
  EXPECT_EQ(list.LowerStop(3), 100);
  EXPECT_EQ(list.LowerStop(1), 0);
  EXPECT_EQ(list.UpperStop(0), 99);
  EXPECT_EQ(list.UpperStop(2), 255);
}

TEST(ParameterRecord, LevelsAndWheelMoves) {
  ParameterRecord p;
  Fill(p.Steps, {{10, 210, 0, ""}});
  // A level scales across the single step 10..210: 10 + 128 × 200 / 255 ≈ 110. Levels 0 and 255
  // still give 0 and 255.
  EXPECT_EQ(p.LevelToValue(128), 110);
  EXPECT_EQ(p.LevelToValue(0), 0);
  EXPECT_EQ(p.LevelToValue(255), 255);
  p.flags |= ParameterRecord::kResolution;
  Fill(p.Steps, {{0, 65535, 0, ""}});
  EXPECT_EQ(p.LevelToValue(128), 128);  // the range in coarse units: 255

  ParameterRecord w;
  Fill(w.Steps, {{0, 99, kUp, ""}, {100, 199, kDown, ""}, {200, 255, kDisc, ""}});
  std::uint16_t value = 50;
  // From 50, a move of +80 would reach 130 but halts at step 0's StopUp edge, 99; a zero move then
  // leaves 99.
  EXPECT_EQ(w.MoveWithinSteps(50, 80, value), 1);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(w.MoveWithinSteps(99, 0, value), 0);
  EXPECT_EQ(value, 99);
  value = 150;
  // From 150, a move of −70 would reach 80 but halts at step 1's StopDown edge, 100. A move of +60
  // reaches 210 in the discrete step 200..255 and lands on its middle, (200 + 255) / 2 = 227.
  EXPECT_EQ(w.MoveWithinSteps(150, -70, value), 2);
  EXPECT_EQ(value, 100);
  value = 150;
  EXPECT_EQ(w.MoveWithinSteps(150, 60, value), 0);
  EXPECT_EQ(value, 227);  // landed in a discrete step: its middle
}

TEST(ParameterRecord, EmptyStepListIsHarmless) {
  ParameterRecord p;
  // With no steps, each call leaves the value as it is, StepOf finds no step (−1), and a move just
  // adds its delta: 7 + 5 = 12.
  EXPECT_EQ(p.LevelToValue(100), 100);
  EXPECT_EQ(p.Steps.NextStepValue(7, true), 7);
  EXPECT_EQ(p.Steps.PreviousStepValue(7, true), 7);
  EXPECT_EQ(p.Steps.StepOf(7), -1);
  std::uint16_t value = 7;
  EXPECT_EQ(p.MoveWithinSteps(7, 5, value), 0);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(p.Steps.Invert(0, 255), msg::Done);
}

TEST(ParameterRecord, BinaryFormRoundTripsAndConvertsOldCodes) {
  ParameterRecord p;
  p.KelvoId = 13;
  p.Type = 7;
  p.Bank = 1;
  p.Home = 300;
  p.flags = ParameterRecord::kCurrentFormat | ParameterRecord::kLtp;
  Fill(p.Steps, {{0, 127, kUp, "open"}, {128, 255, 0, "red"}});
  RunLengthCodec stream;
  ASSERT_EQ(stream.Allocate(p.StreamSize() + 24), msg::Done);
  ASSERT_EQ(p.Save(stream), msg::Done);

  ParameterRecord back;
  stream.Rewind();
  ASSERT_EQ(back.Load(stream), msg::Done);
  EXPECT_EQ(back.KelvoId, 13);
  EXPECT_EQ(back.Home, 300);
  EXPECT_EQ(back.Steps.Count(), 2);
  EXPECT_STREQ(back.Steps[1].Name, "red");
  EXPECT_TRUE(back.Steps[1].Has(kDown));  // normalised on load

  // Without the current-format bit the code is an old one.
  p.flags = 0;
  // KelvoId 0 saved without kCurrentFormat is converted on load as an old code, and the loaded
  // record then carries kCurrentFormat.
  p.KelvoId = 0;
  RunLengthCodec old;
  ASSERT_EQ(old.Allocate(p.StreamSize() + 24), msg::Done);
  ASSERT_EQ(p.Save(old), msg::Done);
  old.Rewind();
  ASSERT_EQ(back.Load(old), msg::Done);
  EXPECT_EQ(back.KelvoId, kCodeDimmer);
  EXPECT_TRUE(back.Has(ParameterRecord::kCurrentFormat));

  // A stream cut short is refused.
  std::vector<std::uint8_t> bytes(stream.Data(), stream.Data() + stream.DataSize() - 2 * 3);
  // Six bytes, three pairs of two, are cut from the end, and the pair count in the first four
  // bytes is lowered by three. The codec therefore accepts the stream, while the record inside it
  // ends early.
  PutU32(bytes.data(), stream.PairCount() - 3);
  RunLengthCodec cut;
  ASSERT_EQ(cut.Load(bytes.data(), static_cast<std::uint32_t>(bytes.size())), msg::Done);
  EXPECT_EQ(back.Load(cut), msg::Error);
}

TEST(CParameterBankList, MergesDevicesInBankOrder) {
  DeviceType d;
  ASSERT_EQ(d.ResizeParameters(3), msg::Done);
  d.Parameter(0).KelvoId = 7;
  d.Parameter(0).Bank = 1;
  d.Parameter(1).KelvoId = 5;
  d.Parameter(1).Bank = 0;
  d.Parameter(2).KelvoId = 1;
  d.Parameter(2).Bank = 9999;  // no bank: not listed
  CParameterBankList list;
  // Id 9 in bank 1 is listed before the device is merged. The result runs by bank, 5 (bank 0) then
  // 9 and 7 (bank 1), with 9 ahead of the device's 7; an index past the end gives kNoParameter.
  list.Append(9, 1);
  list.AddDevice(d, 0);
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.IdAt(0), 5);
  EXPECT_EQ(list.IdAt(1), 9);
  EXPECT_EQ(list.IdAt(2), 7);
  EXPECT_EQ(list.IdAt(3), kNoParameter);
  // Changing the id and adding the same device again adds nothing, so 8 is not listed.
  d.Parameter(0).KelvoId = 8;
  list.AddDevice(d, 0);  // merged already
  EXPECT_FALSE(list.Contains(8));
}

}  // namespace
}  // namespace kelvo
