#include "engine/pot_controls.h"

#include <algorithm>

#include "engine/rate_curve.h"
#include "platform/kelvo_types.h"

namespace kelvo {
namespace {

// A chase flagged for a group GO.
constexpr std::uint32_t kGroupGoFlag = 0x100000;
constexpr std::uint32_t kStopOrRelease = pb::Stopping | pb::Releasing;
// Flags under which a GO steps a running chase rather than stopping it.
constexpr std::uint32_t kChaseGoSteps = pb::Hold | pb::Stopping | pb::Flag80 |
                                        pb::ManualCrossfade | kGroupGoFlag;
constexpr std::uint32_t kSceneGoSteps = pb::Hold | pb::Stopping | pb::ManualCrossfade;
constexpr std::uint32_t kSubMasterStep = 0x0303;  // one percent, in both bytes
constexpr std::uint16_t kRatePositionTop = 300;

bool Paged(const PotState& pot) {
  return pot.AssignmentNum != kNone32 && PageOf(pot.AssignmentNum) != 0;
}

bool TemporaryCue(const PotState& pot) {
  return pot.Mode == PlaybackKind::kLook && pot.AssignmentNum >= 1001 && pot.AssignmentNum <= 1023;
}

// A scene that only flashes to the beat while sound to light is on.
bool BeatScene(IPotControlHost& pb, const PotControlEnv& env) {
  return env.s2l && (pb.Pot().Loop.flags & loop_flag::S2L) != 0;
}

// A GO that counts when it worked and left the pot playing.
std::uint32_t GoCounts(IPotControlHost& pb) {
  const MessageCode r = pb.Go(1, false);
  return r == msg::Done && (pb.Flags() & kStopOrRelease) == 0 ? 1 : 0;
}

// The pot plays on undisturbed by a GO: the press stops it with a fade, or
// in solo mode only reports the GO.
bool PlaysOn(IPotControlHost& pb, const PotControlEnv& env, std::uint32_t steps_mask) {
  const std::uint32_t f = pb.Flags();
  return pb.State() != pb::Waiting && (f & steps_mask) == 0 &&
         !((f & pb::Overlaps) != 0 && env.regain_prio);
}

// A stop fails only when it is immediate and the record of a pending
// assignment is gone; the playback has then released itself.
void StopOnZero(IPotControlHost& pb, const PotControlEnv& env) {
  if (pb.State() != pb::Waiting && (pb.Flags() & kStopOrRelease) == 0)
    static_cast<void>(pb.Stop(false, !env.shift, true));
}

std::uint32_t RateResult(std::uint32_t percent) {
  if (percent >= kRateCut) return 1;
  return percent == 0 ? 2 : 0;
}

std::uint16_t StepPosition(std::uint16_t position, std::int32_t delta) {
  if (delta > 0) return position < kRatePositionTop ? position + 1 : kRatePositionTop;
  if (delta < 0) return position > 0 ? position - 1 : 0;
  return position;
}

}  // namespace

std::uint32_t PotKey(IPotControlHost& pb, const PotControlEnv& env, std::uint32_t key, bool pressed,
                     bool solo, bool latch) {
  if (!pressed) {
    if ((pb.Flags() & pb::Flash) == 0 || latch) return 0;
    pb.Flags() &= ~(pb::FlashSubMaster | pb::Flag200);
    ToggleFlash(pb);
    return 0;
  }
  PotState& pot = pb.Pot();
  if (key == kKeyFlash) {
    if ((pb.Flags() & pb::Hold) == 0 && (pot.Loop.flags & loop_flag::Manual) == 0) return ToggleFlash(pb);
    return GoCounts(pb);  // a held pot steps on its flash key
  }
  if (key != kKeyGo) return 0;
  if (pb.HasPendingGo()) return pb.Go(1, false) == msg::Done ? 1 : 0;
  if (pot.Mode == PlaybackKind::kChase) {
    if (PlaysOn(pb, env, kChaseGoSteps)) {
      if (solo) return 1;
      // A stop with a fade only starts the fade out: it cannot fail.
      msg::CannotFail(pb.Stop(false, false, true));
      return 0;
    }
    if (pb.Flags() & pb::Hold) return 0;
    return GoCounts(pb);
  }
  if (pot.Mode == PlaybackKind::kLook) {
    if (BeatScene(pb, env)) {
      if (pb.FaderLevel() != 0) pb.Flags() |= pb::Flash | pb::FlashSubMaster | pb::Flag200;
      return 0;
    }
    if (PlaysOn(pb, env, kSceneGoSteps)) {
      if (solo) return 1;
      // A stop with a fade only starts the fade out: it cannot fail.
      msg::CannotFail(pb.Stop(false, false, true));
      return 0;
    }
    if (pb.Flags() & pb::Hold) return 0;
    if (Paged(pot) && solo) return 1;
    return GoCounts(pb);
  }
  return 0;
}

std::uint32_t ToggleFlash(IPotControlHost& pb) {
  pb.MarkChanged();
  pb.Flags() ^= pb::Flash;
  if (pb.Flags() & pb::Flash) {
    if (pb.State() == pb::Waiting) pb.SetState(pb::Running);
    return 1;
  }
  // An empty pot has nothing to wait for.
  if (pb.FaderLevel() == 0 && !TemporaryCue(pb.Pot()) && pb.State() != pb::Idle)
    pb.SetState(pb::Waiting);
  return 0;
}

MessageCode SetHold(IPotControlHost& pb, bool on) {
  PotState& pot = pb.Pot();
  if (on) {
    pb.Flags() |= pb::Hold;
    pot.Loop.flags |= loop_flag::Manual;
  } else {
    pb.Flags() &= ~pb::Hold;
    pot.Loop.flags &= ~loop_flag::Manual;
  }
  pot.AssChngMsk |= loop_flag::Manual;
  return msg::Done;
}

MessageCode ToggleDirection(IPotControlHost& pb) {
  PotState& pot = pb.Pot();
  pot.Loop.flags ^= loop_flag::Direction;
  pot.AssChngMsk |= loop_flag::Direction;
  if (pb.State() == pb::Fading) {
    // The running fade goes on the other way; the GO must not lose HOLD. A
    // playback fading out after its release refuses the GO (102) and fades
    // out all the same: the turn stays for what it is given next.
    const bool held = (pb.Flags() & pb::Hold) != 0;
    static_cast<void>(pb.Go(0, false));
    if (held) pb.Flags() |= pb::Hold;
  }
  return msg::Done;
}

bool FaderMoved(IPotControlHost& pb, const PotControlEnv& env, std::uint8_t now, std::uint8_t previous,
                bool& caught, bool force_go_off_zero) {
  if (!caught) {
    if (!FaderCatches(pb.FaderLevel(), previous, now)) {
      if (now == 0) caught = true;
      return false;
    }
    caught = true;
    pb.MarkChanged();
  }
  const PotState& pot = pb.Pot();
  const std::uint8_t stored = pb.FaderLevel();
  const bool starts = now != 0 && stored == 0 && pb.State() == pb::Waiting;
  bool go = false;
  if (pot.PotMode == 0) {
    if (pot.Mode == PlaybackKind::kLook && pb.LevelParameter() != pb::kDimmerId) {
      if (starts && env.fader_bo != env.shift) go = !msg::IsFailure(pb.Go(0, false));
      if (now == 0) StopOnZero(pb, env);
    } else if ((pot.Mode == PlaybackKind::kLook || pot.Mode == PlaybackKind::kChase) && (env.fader_bo || force_go_off_zero)) {
      if (now == 0) {
        StopOnZero(pb, env);
      } else if (starts) {
        go = pot.Mode == PlaybackKind::kLook && BeatScene(pb, env) ? true : !msg::IsFailure(pb.Go(0, !env.shift));
      }
    }
  }
  pb.FaderLevel() = now;
  if (now == 0) caught = true;
  return go;
}

bool Crossfaders(IPotControlHost& pb, const PotControlEnv& env, std::uint8_t a_in, std::uint8_t b_in,
                 std::uint8_t previous_a, std::uint8_t previous_b) {
  const bool reversed = (pb.Flags() & pb::FadersReversed) != 0;
  const std::uint32_t a = reversed ? 255u - a_in : a_in;
  const std::uint32_t b = reversed ? 255u - b_in : b_in;
  std::atomic<std::uint32_t>& flags = pb.Flags();
  const bool paged = Paged(pb.Pot());
  bool go = false;

  // A release fades out in the system time and then lets go: the faders
  // take no hold of it, or they could keep what was released on stage.
  if (pb.State() == pb::Fading && (flags & (pb::ManualCrossfade | pb::Releasing)) == 0 &&
      (a * 257 > pb.Timer2Progress() || b * 257 > pb.Timer1Progress()))
    flags |= pb::ManualCrossfade;

  const auto at_end = [](std::uint32_t v) { return v == 0 || v == 255; };
  const auto between = [](std::uint32_t v) { return v > 0 && v < 255; };
  const bool leaves_a = at_end(previous_a) && between(a);
  const bool leaves_b = at_end(previous_b) && between(b);
  const bool moving = between(previous_a) || between(previous_b);

  if ((leaves_a && b == 0) || (leaves_b && a == 0) || (leaves_a && leaves_b)) {
    flags |= pb::ManualArmed;
    if (!paged && (flags & pb::AsCrossfader)) {
      if (previous_a == 0 && pb.State() == pb::Waiting &&
          !(pb.Pot().Mode == PlaybackKind::kLook && BeatScene(pb, env))) {
        go = !msg::IsFailure(pb.Go(0, !env.shift));
      }
      flags |= pb::ManualCrossfade;
    }
  } else if (moving && a == 0 && b == 0) {
    if (pb.State() == pb::Fading && (flags & pb::ManualCrossfade)) flags |= pb::FadersCompleted;
    if (!paged && (flags & pb::AsCrossfader) && pb.State() != pb::Waiting &&
        (flags & kStopOrRelease) == 0)
      StopOnZero(pb, env);
  } else if (paged && moving && a == 255 && b == 255) {
    if (a_in == 255 && b_in == 255) flags |= pb::FadersReversed;
    else flags &= ~pb::FadersReversed;
    if (flags & pb::ManualCrossfade) pb.EndFade();
  }
  pb.FaderLevel() = a_in;
  pb.SecondFaderLevel() = b_in;
  if (env.xfader_as_ltp && pb.Slot() == 25) return true;
  return go;
}

std::uint32_t StepRate(IPotControlHost& pb, std::int32_t delta) {
  PotState& pot = pb.Pot();
  pot.Fade.RateAmp = StepPosition(pot.Fade.RateAmp, delta);
  pb.RatePercent() = static_cast<std::uint16_t>(RatePercentFromPosition(pot.Fade.RateAmp));
  pot.TmChngMsk |= 4;
  return RateResult(pb.RatePercent());
}

std::uint32_t StepEffectRate(IPotControlHost& pb, std::int32_t delta) {
  PotState& pot = pb.Pot();
  pot.EffRateAmp = StepPosition(pot.EffRateAmp, delta);
  pb.EffectRatePercent() = static_cast<std::uint16_t>(RatePercentFromPosition(pot.EffRateAmp));
  pot.TmChngMsk |= 4;
  return RateResult(pb.EffectRatePercent());
}

std::uint32_t ResetRate(IPotControlHost& pb) {
  pb.Pot().Fade.RateAmp = static_cast<std::uint16_t>(kRateNormal);
  return StepRate(pb, 0);
}

std::uint32_t ResetEffectRate(IPotControlHost& pb) {
  pb.Pot().EffRateAmp = static_cast<std::uint16_t>(kRateNormal);
  return StepEffectRate(pb, 0);
}

std::uint32_t SetRatePercent(IPotControlHost& pb, std::uint32_t percent) {
  const RateSetting s = RateSettingForPercent(percent);
  pb.Pot().Fade.RateAmp = s.position;
  pb.RatePercent() = s.percent;
  return s.percent;
}

void StepSoftLevel(IPotControlHost& pb, std::int32_t delta) {
  PotState& pot = pb.Pot();
  pot.Fade.SoftLevel = static_cast<std::uint8_t>(std::clamp<std::int32_t>(pot.Fade.SoftLevel + delta, 0, 100));
  pot.TmChngMsk |= 2;
}

void StepSubMaster(IPotControlHost& pb, std::int32_t delta) {
  // One percent a wheel step either way, so lowering is as quick as raising.
  PotState& pot = pb.Pot();
  const std::int64_t v = std::int64_t{pot.SubMaster} + std::int64_t{delta} * kSubMasterStep;
  pot.SubMaster = static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 65535));
}

}  // namespace kelvo
