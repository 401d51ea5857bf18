// One tick of one playback instance: output level, effect phase, timers,
// the cell pass into the output stage, the end of a fade and chase step
// timing.
#include "engine/playback.h"

namespace kelvo {

MessageCode CPlayback::Crossfade(std::uint32_t elapsed_ms) {
  flags_ &= ~(pb::FadeCompleted | pb::ManualArmed | pb::WroteOutput | pb::Overlaps | pb::FadersCompleted);
  if (state_ == pb::Idle || (state_ == pb::Waiting && !(flags_ & pb::Flash))) return msg::Error;
  if (flags_ & pb::Blind) return msg::Done;
  if (flags_ & pb::JustAssigned) flags_ |= pb::WroteOutput;

  const std::uint32_t rate = EffectiveRate();
  AdvanceLevelFade(elapsed_ms);
  output_level_ = ComputeOutputLevel();

  if (state_ == pb::Fading) {
    if (!(flags_ & (pb::ManualCrossfade | pb::Hold))) {
      AdvanceTimers(rate * elapsed_ms);
      since_go_ms_ += elapsed_ms;
    }
    // Cells are not written into the output stage yet.
    const bool held_at_end = (flags_ & pb::AsCrossfader) &&
                             (Pot.AssignmentNum == 0xFFFFFFFFu || Pot.AssignmentNum < 10000) &&
                             !(flags_ & pb::Stopping);
    if (FadeTimesComplete() && !held_at_end) EndFade();
    return msg::Done;
  }
  if (state_ == pb::Running || state_ == pb::Waiting) {
    // Cells are not written into the output stage yet.
    StepTiming(rate, elapsed_ms);
  }
  return msg::Done;
}

}  // namespace kelvo
