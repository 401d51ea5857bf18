// Chooses the next step of a chase by its pattern and direction and counts
// its loops. The steps of one chase are neighbours in the object directory
// (one sibling chain in number order), so the stepper walks them by handle
// between the first and the last step of its range.
//
// Each playback owns one stepper, which steps by the Loops and Pattern of the
// loop settings in the playback's own settings record.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"
#include "show_data/chase_record.h"

class CObjectDirectory;

namespace kelvo {

namespace chase {
constexpr std::uint8_t kNormal = 1;  // 0 and unknown patterns step as Normal
constexpr std::uint8_t kBuild = 2;
constexpr std::uint8_t kRandom = 3;
constexpr std::uint8_t kBounce = 4;
}  // namespace chase

// A chase step of time t (1/100 s) fades for SoftLevel percent of it and
// waits out the rest before the next step. A SoftLevel above 100 (a missing
// file column reads as 255) counts as 100: the whole step fades.
std::uint32_t ChaseStepFadeTime(std::uint32_t t, std::uint8_t soft_level);

class CChaseStepper {
 public:
  // The directory the steps live in and the loop settings to step by; both
  // outlive the stepper.
  void Init(CObjectDirectory* dir, LoopSettings* settings);

  // last becomes none when it equals first (a single step).
  void SetRange(ObjectHandle first, ObjectHandle last, std::uint8_t step_count);
  void SetSingle(ObjectHandle step);
  void ResetCounters();
  // Takes the masked fields (LoopSettings::CopyMasked); the completed loops
  // never exceed the new Loops.
  void ApplyLoopSettings(const LoopSettings& settings, std::uint32_t mask);

  // The step after `current` (none: the first, or the last going backwards).
  // Counting loops, the end of the last loop gives none. A step whose
  // directory entry cannot be read gives `current` back.
  ObjectHandle Next(ObjectHandle current, bool count_loops, bool backwards);
  // Another step than `current`, drawn at random; none with fewer than two.
  ObjectHandle Random(ObjectHandle current);
  // Forth to the last step, back to the first.
  ObjectHandle Bounce(ObjectHandle current);
  // A Build chase adds each step to what is on stage, and starts afresh at
  // the first step (the last going backwards).
  bool BuildAddsTo(ObjectHandle step, bool backwards) const;
  // Keeps the range valid when `step` is about to leave it; call while the
  // step is still in the directory.
  void RemoveStep(ObjectHandle step);

  ObjectHandle First() const { return first_; }
  ObjectHandle Last() const { return last_; }
  std::uint16_t LoopCount() const { return loop_count_; }
  std::uint8_t StepCount() const { return step_count_; }
  std::int8_t Direction() const { return direction_; }

 private:
  ObjectHandle After(ObjectHandle h) const;   // first after last
  ObjectHandle Before(ObjectHandle h) const;  // last before first

  CObjectDirectory* dir_ = nullptr;
  LoopSettings* settings_ = nullptr;
  ObjectHandle first_ = kNoHandle;
  ObjectHandle last_ = kNoHandle;
  std::uint16_t loop_count_ = 0;
  std::uint8_t step_count_ = 0;
  std::uint8_t steps_done_ = 0;
  std::int8_t direction_ = 1;
};

}  // namespace kelvo
