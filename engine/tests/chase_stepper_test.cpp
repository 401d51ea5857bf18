/*
 * Tests CChaseStepper against a real directory: the Chase fixture fills a show heap with two
 * chases, points the stepper at chase 7 and turns each returned handle back into a step number, so
 * a run becomes a plain list of steps. The stepper reads its Loops and Pattern from the fixture's
 * LoopSettings, which Run rewrites before each walk. Further tests cover loop counts, Random, step
 * removal, the Build pattern and ChaseStepFadeTime.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/chase_stepper.h"
#include "platform/kelvo_types.h"
#include "platform/random.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

// Loop count and chase pattern, copied into the stepper's settings at the start of a run.
struct Rule {
  std::uint16_t loops;
  std::uint8_t pattern;
};

// A show holding chase 7 with steps 1..n (and a neighbouring chase 8, whose
// steps must never be reached).
struct Chase {
  // Both chases get n steps of 32-byte records, but only chase 7's handles are kept in `step`.
  explicit Chase(std::uint8_t n)
      : mem(CHandleHeap::kShowArenaSize), heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles), dir(heap) {
    for (std::uint32_t c : {7u, 8u}) {
      for (std::uint32_t s = 1; s <= n; ++s) {
        ObjectHandle h;
        dir.AllocRecord(h, 32);
        EXPECT_EQ(dir.Insert(h, CObjectDirectory::kChaseStep, c, PagedNumber(c, s)), msg::Done);
        if (c == 7) step[s] = h;
      }
    }
    for (auto [s, h] : step) number[h] = s;
    // A finished walk returns kNoHandle, which reads back as step 0.
    number[kNoHandle] = 0;
    stepper.Init(&dir, &settings);
    // The range covers only chase 7, so any chase 8 handle would read back as 999.
    stepper.SetRange(step[1], step[n], n);
  }

  // Starts the chase as a playback does (the first step, not counted), then
  // takes automatic steps until none comes or `max` steps were shown.
  std::vector<std::uint32_t> Run(const Rule& rule, bool backwards, std::size_t max) {
    settings.Loops = rule.loops;
    settings.Pattern = rule.pattern;
    std::vector<std::uint32_t> shown;
    // The first step comes from kNoHandle with counting off, as a playback start does.
    ObjectHandle h = stepper.Next(kNoHandle, false, backwards);
    while (h != kNoHandle && shown.size() < max) {
      shown.push_back(Number(h));
      // Automatic steps are counted, so loop ends come from these calls.
      h = stepper.Next(h, true, backwards);
    }
    // Kept so a later Go can carry on from where the run stopped.
    last_shown = shown.empty() ? kNoHandle : step[shown.back()];
    return shown;
  }
  std::uint32_t Number(ObjectHandle h) {
    auto it = number.find(h);
    return it == number.end() ? 999 : it->second;  // 999: not a step of chase 7
  }

  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
  std::map<std::uint32_t, ObjectHandle> step;
  std::map<ObjectHandle, std::uint32_t> number;
  LoopSettings settings;
  CChaseStepper stepper;
  ObjectHandle last_shown = kNoHandle;
};

using Steps = std::vector<std::uint32_t>;

// Example: Loops 2 on three steps shows 1,2,3 twice more after the uncounted start and ends on 1.
// Endless runs (Loops 0) are cut off by `max`.
TEST(ChaseStepper, PatternsAndLoops) {
  const struct {
    const char* what;
    std::uint8_t steps;
    Rule rule;
    bool backwards;
    std::size_t max;
    Steps shown;
  } cases[] = {
      {"Loops 2 on three steps", 3, {2, chase::kNormal}, false, 99, {1, 2, 3, 1, 2, 3, 1}},
      {"Loops 0 runs on", 3, {0, chase::kNormal}, false, 8, {1, 2, 3, 1, 2, 3, 1, 2}},
      {"pattern 0 is Normal", 3, {1, 0}, false, 99, {1, 2, 3, 1}},
      {"backwards", 3, {2, chase::kNormal}, true, 99, {3, 2, 1, 3, 2, 1, 3}},
      {"Build walks as Normal", 3, {1, chase::kBuild}, true, 99, {3, 2, 1, 3}},
      {"Bounce", 4, {0, chase::kBounce}, false, 10, {1, 2, 3, 4, 3, 2, 1, 2, 3, 4}},
      {"Bounce ignores the direction flag", 4, {0, chase::kBounce}, true, 6, {4, 3, 2, 1, 2, 3}},
      {"Bounce counts its turning step once", 3, {2, chase::kBounce}, false, 99, {1, 2, 3, 2, 1, 2}},
      {"a single step has no next", 1, {0, chase::kNormal}, false, 99, {1}},
  };
  // A fresh show for each case, so no counters carry over.
  for (const auto& c : cases) {
    Chase ch(c.steps);
    EXPECT_EQ(ch.Run(c.rule, c.backwards, c.max), c.shown) << c.what;
  }
}

TEST(ChaseStepper, AGoAfterTheLastLoopGoesOnWithFreshCounters) {
  Chase ch(3);
  ASSERT_EQ(ch.Run({2, chase::kNormal}, false, 99), (Steps{1, 2, 3, 1, 2, 3, 1}));
  ch.stepper.ResetCounters();
  // An uncounted Next from the last shown step (1) starts again at 2 with the counters cleared.
  ObjectHandle h = ch.stepper.Next(ch.last_shown, false, false);
  Steps shown;
  while (h != kNoHandle) {
    shown.push_back(ch.Number(h));
    h = ch.stepper.Next(h, true, false);
  }
  EXPECT_EQ(shown, (Steps{2, 3, 1, 2, 3, 1, 2}));
}

TEST(ChaseStepper, NewLoopSettingsTakeTheMaskedFieldsAndHoldTheCount) {
  Chase ch(2);
  ch.settings.Loops = 5;
  ObjectHandle h = ch.stepper.Next(kNoHandle, false, false);
  // Eight counted steps on a two-step chase leave the loop count at 3.
  for (int i = 0; i < 8; ++i) h = ch.stepper.Next(h, true, false);
  ASSERT_EQ(ch.stepper.LoopCount(), 3);

  LoopSettings edit;
  edit.Loops = 1;
  edit.Pattern = chase::kBounce;
  edit.flags = loop_flag::Direction;
  // With this mask only Loops and the Direction flag are taken from `edit`, and the loop count
  // moves to the new Loops value.
  ch.stepper.ApplyLoopSettings(edit, 0x10000 | loop_flag::Direction);
  EXPECT_EQ(ch.settings.Loops, 1);
  EXPECT_EQ(ch.settings.Pattern, chase::kNormal);  // not in the mask
  EXPECT_EQ(ch.settings.flags, loop_flag::Rewind | loop_flag::Direction);
  EXPECT_EQ(ch.stepper.LoopCount(), 1);
  // The next loop end finishes the chase.
  EXPECT_EQ(ch.stepper.Next(h, true, false), kNoHandle);
}

TEST(ChaseStepper, RandomNeverRepeatsAStepAndStaysInTheChase) {
  // A fixed seed makes the 200-step sequence the same on each run.
  SeedRand(12345);
  for (std::uint8_t n : {2, 3, 5}) {
    Chase ch(n);
    const Steps shown = ch.Run({0, chase::kRandom}, false, 200);
    ASSERT_EQ(shown.size(), 200u);
    std::map<std::uint32_t, int> seen;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_GE(shown[i], 1u);
      EXPECT_LE(shown[i], n);
      if (i > 0) {
        EXPECT_NE(shown[i], shown[i - 1]) << "at " << i;
      }
      ++seen[shown[i]];
    }
    // Every step of chase 7 turns up within the 200 steps, even with five steps.
    EXPECT_EQ(seen.size(), n);  // every step comes up
  }
}

TEST(ChaseStepper, RandomWithoutStepsStaysWhereItIs) {
  Chase ch(3);
  // With a step count of 0, Random hands back the step it was given.
  ch.stepper.SetRange(ch.step[1], ch.step[3], 0);
  EXPECT_EQ(ch.stepper.Random(ch.step[2]), ch.step[2]);
  ch.stepper.SetSingle(ch.step[2]);
  // With the stepper set to one step, Random has nowhere to go.
  EXPECT_EQ(ch.stepper.Random(ch.step[2]), kNoHandle);
}

TEST(ChaseStepper, RemovingStepsKeepsTheRangeValid) {
  Chase ch(4);
  CChaseStepper& s = ch.stepper;
  // Only removing the first or last step moves the range.
  s.RemoveStep(ch.step[2]);  // inside: the range stands
  EXPECT_EQ(s.First(), ch.step[1]);
  EXPECT_EQ(s.Last(), ch.step[4]);
  s.RemoveStep(ch.step[1]);
  EXPECT_EQ(s.First(), ch.step[2]);
  s.RemoveStep(ch.step[4]);
  EXPECT_EQ(s.Last(), ch.step[3]);
  // When first and last meet, Last reads kNoHandle and only First remains.
  s.RemoveStep(ch.step[3]);  // first and last meet: a single step
  EXPECT_EQ(s.First(), ch.step[2]);
  EXPECT_EQ(s.Last(), kNoHandle);
  s.RemoveStep(ch.step[2]);
  EXPECT_EQ(s.First(), kNoHandle);
  // An empty range gives no next step, even from kNoHandle.
  EXPECT_EQ(s.Next(kNoHandle, true, false), kNoHandle);
}

TEST(ChaseStepper, BuildAddsEveryStepButTheOneItRestartsAt) {
  Chase ch(3);
  ch.settings.Pattern = chase::kBuild;
  // The step where Build starts again (first going forward, last going back) adds nothing. Under
  // Normal no step adds.
  EXPECT_FALSE(ch.stepper.BuildAddsTo(ch.step[1], false));
  EXPECT_TRUE(ch.stepper.BuildAddsTo(ch.step[2], false));
  EXPECT_TRUE(ch.stepper.BuildAddsTo(ch.step[3], false));
  EXPECT_FALSE(ch.stepper.BuildAddsTo(ch.step[3], true));
  EXPECT_TRUE(ch.stepper.BuildAddsTo(ch.step[1], true));
  ch.settings.Pattern = chase::kNormal;
  EXPECT_FALSE(ch.stepper.BuildAddsTo(ch.step[2], false));
}

TEST(ChaseStepTimes, FadePartOfTheStep) {
  const struct {
    std::uint32_t t;
    std::uint8_t soft;
    std::uint32_t fade;
  } cases[] = {
      {200, 0, 0},    {200, 25, 50},  {199, 50, 99}, {200, 100, 200},
      {200, 255, 200},  // a missing SoftLevel column
      {0xFFFFFFFE, 50, 0x7FFFFFFF},  // "Infinite": no 32-bit overflow
  };
  // Fade time is t × soft / 100 in whole numbers, with 255 counted as 100. For example 199 × 50 /
  // 100 gives 99, and 0xFFFFFFFE at 50 gives 0x7FFFFFFF without overflowing 32 bits.
  for (const auto& c : cases) EXPECT_EQ(ChaseStepFadeTime(c.t, c.soft), c.fade) << c.t << " at " << int(c.soft);
}

}  // namespace
}  // namespace kelvo
