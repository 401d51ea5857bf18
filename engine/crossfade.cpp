// One tick of one playback instance: output level, effect phase, timers,
// the cell pass into the output stage, the end of a fade and chase step
// timing.
#include <algorithm>
#include <span>

#include "engine/cell_pass.h"
#include "engine/dmx_output_stage.h"
#include "engine/playback.h"
#include "platform/kelvo_types.h"
#include "show_data/show_header.h"

namespace kelvo {
namespace {

// Under manual crossfade the faders set where the fade stands.
void SetTimerProgress(PlaybackTimer& t, std::uint16_t p) {
  // The delay is counted as fully run, so the fader moves the fade at once. Fade time scales with
  // p, using a 64-bit product so it cannot overflow. For example, with fade_total 2000 and p
  // 32768, fade_elapsed is 2000 * 32768 / 65535 = 1000.
  t.delay_elapsed = t.delay_total;
  t.fade_elapsed = p >= 65535 ? t.fade_total : static_cast<std::uint32_t>(std::uint64_t{t.fade_total} * p / 65535);
}

std::uint16_t FaderProgress(std::uint8_t level, bool reversed) {
  // Multiplying by 257 maps 0..255 onto 0..65535, so 255 gives exactly 65535 and 128 gives 32896.
  // A reversed fader counts from the top.
  return static_cast<std::uint16_t>((reversed ? 255 - level : level) * 257);
}

}  // namespace

MessageCode CPlayback::Crossfade(std::uint32_t elapsed_ms) {
  // These flags describe one tick only, so they are cleared before anything can set them again.
  flags_ &= ~(pb::FadeCompleted | pb::ManualArmed | pb::WroteOutput | pb::Overlaps | pb::FadersCompleted);
  // A waiting playback goes on only while flashed; idle always fails.
  if (state_ == pb::Idle || (state_ == pb::Waiting && !(flags_ & pb::Flash))) return msg::Error;
  if (flags_ & pb::Blind) return msg::Done;

  CBitArray* claimed = ctx_.engine != nullptr ? &ctx_.engine->ClaimedCells() : nullptr;
  // Only pot slots check against the engine's claimed cells, and only when both bit arrays have
  // the same byte count. A shared bit in any byte marks Overlaps. Any own cell not claimed marks
  // WroteOutput.
  if (slot_ >= kFirstPotSlot && claimed != nullptr && claimed->ByteCount() == step_cells_.ByteCount()) {
    bool shares = false;
    bool all_claimed = true;
    for (std::uint32_t i = 0; i < step_cells_.ByteCount(); ++i) {
      const std::uint8_t mine = step_cells_.Bytes()[i];
      const std::uint8_t theirs = claimed->Bytes()[i];
      if (mine & theirs) shares = true;
      if (mine & ~theirs) all_claimed = false;
    }
    if (shares) flags_ |= pb::Overlaps;
    if (!all_claimed) flags_ |= pb::WroteOutput;
  }
  if (flags_ & pb::JustAssigned) flags_ |= pb::WroteOutput;

  // The rate is read once and used for both the timers and the step timing below.
  const std::uint32_t rate = EffectiveRate();
  AdvanceLevelFade(elapsed_ms);
  output_level_ = ComputeOutputLevel();
  // Without an engine the console rate is 100.
  const std::uint32_t console = ctx_.engine != nullptr ? ctx_.engine->ConsoleRate() : 100;
  if (!(flags_ & (pb::Hold | pb::EffectsHeld)))
    effect_phase_ = AdvanceEffectPhase(effect_phase_, effect_rate_percent_, console, elapsed_ms, Backwards());

  const bool fading = state_ == pb::Fading;
  if (fading) {
    if (flags_ & pb::ManualCrossfade) {
      const bool reversed = (flags_ & pb::FadersReversed) != 0;
      const std::uint16_t p = FaderProgress(fader_level_, reversed);
      // Every timer first follows the first fader; timer 1 is then overridden by the second
      // fader's level.
      for (PlaybackTimer& t : timers_) SetTimerProgress(t, p);
      // A split crossfade: the second fader carries the out-going cells.
      SetTimerProgress(timers_[1], FaderProgress(second_fader_level_, reversed));
      // Cells with neither a fade nor a delay of their own are skipped, as are filtered cells, so
      // they keep the step's timing.
      if (!per_cell_times_off_ && cell_times_) {
        CellValue* const cells = to_.RunningEntries();
        for (std::uint16_t c = 0; c < to_.Count(); ++c) {
          if (filter_ != nullptr && filter_->Test(c)) continue;
          PlaybackTimer t = CellTimer(cells[c]);
          if (t.fade_total == 0 && t.delay_total == 0) continue;
          SetTimerProgress(t, p);
          StoreCellTimer(cells[c], t);
        }
      }
      progress1_ = timers_[1].Progress();
      progress2_ = timers_[2].Progress();
    } else if (!(flags_ & pb::Hold)) {
      // Timers advance by rate times elapsed ms; Hold freezes both the timers and the time since
      // go.
      AdvanceTimers(rate * elapsed_ms);
      since_go_ms_ += elapsed_ms;
    }
  } else if (state_ != pb::Running && state_ != pb::Waiting) {
    // Any state other than fading, running or waiting ends here without output.
    return msg::Done;
  }

  if (ctx_.stage != nullptr && ctx_.fade_cells != nullptr) {
    CDmxOutputStage& stage = *ctx_.stage;
    CellPass pass;
    pass.target = {&stage.Frame(), &stage.SelectedValues(), &stage.SelectedOwners(), claimed, stage.LtpReleaseList()};
    pass.cells = std::span<const FadeCellInfo>(ctx_.fade_cells, ctx_.cell_count);
    if (slot_ == kBaseSlot) {
      // The base slot only fills from its from-values; it never reaches the fade end or step
      // timing.
      BaseFill(pass.target, pass.cells, from_);
      return msg::Done;
    }
    pass.mask = &mask_;
    pass.from = &from_;
    pass.to = &to_;
    pass.ends = &fade_ends_;
    pass.filter = filter_;
    pass.slot = slot_;
    pass.priority = priority_;
    pass.base = base_;
    pass.temporary = IsTemporaryCue();
    pass.has_current_cue = cur_cue_ != kNoHandle;
    pass.per_cell_times = !per_cell_times_off_;
    pass.level = output_level_;
    pass.level_parameter = level_param_;
    pass.effect_phase = effect_phase_;
    for (std::uint32_t i = 0; i < TimePairRecord::kPairs; ++i) pass.progress[i] = timers_[i].Progress();
    pass.cell_times = &to_;
    if (slot_ == kEditorSlot) EditorPass(pass, fading);
    else if (fading) FadingPass(pass);
    else RunningPass(pass);
    if (pass.wrote) flags_ |= pb::WroteOutput;
  }

  if (fading) {
    // As a crossfader that is unassigned or on page 0, and not stopping, the fade stays at its end
    // instead of being ended.
    const bool held_at_end = (flags_ & pb::AsCrossfader) &&
                             (Pot.AssignmentNum == kNone32 || PageOf(Pot.AssignmentNum) == 0) &&
                             !(flags_ & pb::Stopping);
    if (!FadeTimesComplete() || held_at_end) return msg::Done;
    // A failing EndFade is passed back, and step timing is skipped.
    if (const MessageCode r = EndFade(); msg::IsFailure(r)) return r;
    // The step's time runs on from the go, through its fade, so the wait
    // may already be over in the tick the fade ends.
    if (state_ == pb::Running && slot_ != kEditorSlot) StepTiming(rate, 0);
    return msg::Done;
  }
  if (slot_ != kEditorSlot) StepTiming(rate, elapsed_ms);
  return msg::Done;
}

}  // namespace kelvo
