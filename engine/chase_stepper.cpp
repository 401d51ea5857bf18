/*
 * Picks the next step of a chase and counts its steps and loops, walking a range of neighbouring
 * handles in the object directory from first_ to last_. SetRange or SetSingle fixes the range and
 * clears the counters, and Next then calls Random, Bounce, After or Before by the Pattern in the
 * shared loop settings. steps_done_ and loop_count_ carry across calls to Next, and
 * ApplyLoopSettings and RemoveStep change the settings or the range between them. A last_ of
 * kNoHandle marks a chase of one step.
 */
#include "engine/chase_stepper.h"

#include "platform/random.h"
#include "show_data/object_directory.h"

namespace kelvo {

std::uint32_t ChaseStepFadeTime(std::uint32_t t, std::uint8_t soft_level) {
  // For example, t = 250 with SoftLevel 40 fades for 100, and SoftLevel 255 is capped at 100, so
  // it fades for all 250.
  const std::uint64_t soft = soft_level > 100 ? 100 : soft_level;
  return static_cast<std::uint32_t>(std::uint64_t{t} * soft / 100);  // t x 100 passes 32 bits
}

void CChaseStepper::Init(CObjectDirectory* dir, LoopSettings* settings) {
  dir_ = dir;
  settings_ = settings;
  first_ = kNoHandle;
  last_ = kNoHandle;
}

void CChaseStepper::SetRange(ObjectHandle first, ObjectHandle last, std::uint8_t step_count) {
  first_ = first;
  // A range whose two ends are the same handle is stored as a single step, so After and Before
  // never wrap it onto itself.
  last_ = last == first ? kNoHandle : last;
  step_count_ = step_count;
  ResetCounters();
  direction_ = 1;
}

void CChaseStepper::SetSingle(ObjectHandle step) {
  first_ = step;
  last_ = kNoHandle;
  ResetCounters();
  direction_ = 1;
}

void CChaseStepper::ResetCounters() {
  loop_count_ = 0;
  steps_done_ = 0;
}

void CChaseStepper::ApplyLoopSettings(const LoopSettings& settings, std::uint32_t mask) {
  if (settings_ == nullptr) return;
  settings_->CopyMasked(settings, mask);
  // If the new Loops is lower than the loops already played, the count is cut down to it, so the
  // chase ends at its next loop end.
  if (loop_count_ > settings_->Loops) loop_count_ = settings_->Loops;
}

ObjectHandle CChaseStepper::After(ObjectHandle h) const {
  // Wrapping comes first: the last step leads back to first_ without asking the directory.
  if (h == last_) return first_;
  return dir_ != nullptr ? dir_->NextSibling(h) : h;
}

ObjectHandle CChaseStepper::Before(ObjectHandle h) const {
  if (h == first_) return last_;
  return dir_ != nullptr ? dir_->PrevSibling(h) : h;
}

ObjectHandle CChaseStepper::Next(ObjectHandle current, bool count_loops, bool backwards) {
  const std::uint16_t loops = settings_ != nullptr ? settings_->Loops : 0;
  const std::uint8_t pattern = settings_ != nullptr ? settings_->Pattern : chase::kNormal;
  // No current step means the chase is starting, and that first step counts towards step_count_.
  if (current == kNoHandle) {
    if (count_loops) ++steps_done_;
    return backwards && last_ != kNoHandle ? last_ : first_;
  }
  // A single-step chase has no next step, and its count restarts for the next time it is started.
  if (last_ == kNoHandle) {
    if (count_loops) steps_done_ = 0;
    return kNoHandle;
  }
  if (count_loops) {
    // With step_count 4 and Loops 2, the fifth call finds 4 done: loop_count becomes 1, the count
    // goes back to 0 and then to 1. When 4 steps are done again, loop_count reaches 2, the
    // counters are put back to 3 and 1, and none is returned.
    if (steps_done_ >= step_count_) {
      if (loops != 0 && ++loop_count_ >= loops) {
        // The chase has played its loops; stepping back leaves the counters
        // where a further step would end it again.
        --steps_done_;
        --loop_count_;
        return kNoHandle;
      }
      // A bounce comes back over its turning step, which counts once.
      steps_done_ = pattern == chase::kBounce ? 1 : 0;
    }
    ++steps_done_;
  }
  if (pattern == chase::kRandom) return Random(current);
  if (pattern == chase::kBounce) return Bounce(current);
  return backwards ? Before(current) : After(current);
}

ObjectHandle CChaseStepper::Random(ObjectHandle current) {
  if (first_ == kNoHandle || last_ == kNoHandle) return kNoHandle;
  if (current == kNoHandle) return first_;
  // A range whose step count says zero has nothing to draw from: stay.
  if (step_count_ == 0) return current;
  ObjectHandle h = current;
  // Walks forward a random number of steps below step_count_ from current, wrapping past the last
  // step. If the walk ends on current (a draw of 0, or a full lap), the step after current is
  // taken, so the result always moves.
  for (int r = Rand() % step_count_; r > 0; --r) {
    h = After(h);
    if (h == kNoHandle) h = first_;
  }
  if (h != current) return h;
  return After(current);
}

ObjectHandle CChaseStepper::Bounce(ObjectHandle current) {
  // At either end of the range the direction turns. In between it keeps its sign, so the walk goes
  // back and forth without wrapping.
  if (current == first_) direction_ = 1;
  else if (current == last_) direction_ = -1;
  if (dir_ == nullptr) return current;
  return direction_ > 0 ? dir_->NextSibling(current) : dir_->PrevSibling(current);
}

bool CChaseStepper::BuildAddsTo(ObjectHandle step, bool backwards) const {
  if (settings_ == nullptr || settings_->Pattern != chase::kBuild) return false;
  const ObjectHandle restart = backwards && last_ != kNoHandle ? last_ : first_;
  // Only the step the chase restarts on clears the stage. Every other step of a Build chase adds
  // to it.
  return step != restart;
}

void CChaseStepper::RemoveStep(ObjectHandle step) {
  // A single-step chase becomes empty when its step leaves it.
  if (last_ == kNoHandle) {
    if (step == first_) first_ = kNoHandle;
    return;
  }
  if (step == first_) {
    first_ = dir_ != nullptr ? dir_->NextSibling(step) : step;
  } else if (step == last_) {
    last_ = dir_ != nullptr ? dir_->PrevSibling(step) : step;
  }
  // Removing an end that leaves a single handle turns the range into a single step.
  if (first_ == last_) last_ = kNoHandle;
}

}  // namespace kelvo
