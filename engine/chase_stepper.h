// Chooses the next step of a chase by its pattern and direction and counts
// its loops. The steps of one chase are neighbours in the object directory
// (one sibling chain in number order), so the stepper walks them by handle
// between the first and the last step of its range.
//
// Each playback owns one stepper; the loop settings it steps by (Loops and
// Pattern) stay in the playback's settings record and are handed to Next.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"

class CObjectDirectory;

namespace kelvo {

namespace chase {
constexpr std::uint8_t kNormal = 1;  // 0 and unknown patterns step as Normal
constexpr std::uint8_t kBuild = 2;
constexpr std::uint8_t kRandom = 3;
constexpr std::uint8_t kBounce = 4;

// Chase flags of the loop settings.
constexpr std::uint32_t kDirection = 1;  // Normal and Build run backwards
constexpr std::uint32_t kRewind = 2;
constexpr std::uint32_t kManual = 4;
constexpr std::uint32_t kLoop = 8;
constexpr std::uint32_t kSoundToLight = 16;
}  // namespace chase

// What a step decision reads of the playback's loop settings.
struct ChaseStepRule {
  std::uint16_t loops = 0;  // 0 = endless
  std::uint8_t pattern = chase::kNormal;
};

class CChaseStepper {
 public:
  void Init(CObjectDirectory* dir);

  // last becomes none when it equals first (a single step).
  void SetRange(ObjectHandle first, ObjectHandle last, std::uint8_t step_count);
  void SetSingle(ObjectHandle step);
  void ResetCounters();
  // After the playback's Loops changed: the completed loops never exceed it.
  void HoldLoopCount(std::uint16_t loops);

  // The step after `current` (none: the first, or the last going backwards).
  // Counting loops, the end of the last loop gives none. A step whose
  // directory entry cannot be read gives `current` back.
  ObjectHandle Next(ObjectHandle current, bool count_loops, bool backwards, const ChaseStepRule& rule);
  // Another step than `current`, drawn at random; none with fewer than two.
  ObjectHandle Random(ObjectHandle current);
  // Forth to the last step, back to the first.
  ObjectHandle Bounce(ObjectHandle current);
  // Keeps the range valid when `step` is about to leave it; call while the
  // step is still in the directory.
  void RemoveStep(ObjectHandle step);

  ObjectHandle First() const { return first_; }
  ObjectHandle Last() const { return last_; }
  std::uint16_t LoopCount() const { return loop_count_; }
  std::uint8_t StepCount() const { return step_count_; }
  std::uint8_t StepsDone() const { return steps_done_; }
  std::int8_t Direction() const { return direction_; }

 private:
  ObjectHandle After(ObjectHandle h) const;   // first after last
  ObjectHandle Before(ObjectHandle h) const;  // last before first

  CObjectDirectory* dir_ = nullptr;
  ObjectHandle first_ = kNoHandle;
  ObjectHandle last_ = kNoHandle;
  std::uint16_t loop_count_ = 0;
  std::uint8_t step_count_ = 0;
  std::uint8_t steps_done_ = 0;
  std::int8_t direction_ = 1;
};

}  // namespace kelvo
