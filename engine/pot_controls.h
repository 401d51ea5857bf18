// How a pot's physical controls act on its playback: the GO and flash keys,
// the fader with pick-up, the split crossfade of two faders, HOLD and
// direction, and the wheels that step rate, effect rate, chase fade and
// submaster. Everything runs under the engine's busy count or in the tick.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/playback.h"
#include "platform/kelvo_types.h"
#include "show_data/pot_state.h"

namespace kelvo {

constexpr std::uint32_t kKeyGo = 8;
constexpr std::uint32_t kKeyFlash = 56;

// What the controls need of a playback.
class IPotControlHost {
 public:
  virtual ~IPotControlHost() = default;
  virtual PotState& Pot() = 0;
  virtual std::atomic<std::uint32_t>& Flags() = 0;
  virtual std::uint32_t State() const = 0;
  virtual void SetState(std::uint32_t s) = 0;
  virtual std::uint8_t& FaderLevel() = 0;
  virtual std::uint8_t& SecondFaderLevel() = 0;
  virtual std::uint16_t Timer2Progress() const = 0;
  virtual std::uint16_t Timer1Progress() const = 0;
  virtual std::uint16_t& RatePercent() = 0;
  virtual std::uint16_t& EffectRatePercent() = 0;
  virtual std::uint16_t LevelParameter() const = 0;
  virtual std::uint8_t Slot() const = 0;
  virtual bool HasPendingGo() const = 0;
  virtual MessageCode Go(std::uint32_t direction, bool cut) = 0;
  virtual MessageCode Stop(bool release, bool immediate, bool clear_manual) = 0;
  // The end of the running fade, now.
  virtual void EndFade() = 0;
  virtual void MarkChanged() = 0;
};

// The controls over a playback of the engine.
class CPlaybackControls final : public IPotControlHost {
 public:
  explicit CPlaybackControls(CPlayback& pb) : pb_(pb) {}
  PotState& Pot() override { return pb_.Pot; }
  std::atomic<std::uint32_t>& Flags() override { return pb_.flags_; }
  std::uint32_t State() const override { return pb_.state_; }
  void SetState(std::uint32_t s) override { pb_.state_ = s; }
  std::uint8_t& FaderLevel() override { return pb_.fader_level_; }
  std::uint8_t& SecondFaderLevel() override { return pb_.second_fader_level_; }
  std::uint16_t Timer2Progress() const override { return pb_.progress2_; }
  std::uint16_t Timer1Progress() const override { return pb_.progress1_; }
  std::uint16_t& RatePercent() override { return pb_.rate_percent_; }
  std::uint16_t& EffectRatePercent() override { return pb_.effect_rate_percent_; }
  std::uint16_t LevelParameter() const override { return pb_.level_param_; }
  std::uint8_t Slot() const override { return pb_.slot_; }
  bool HasPendingGo() const override { return pb_.pending_ != nullptr; }
  MessageCode Go(std::uint32_t direction, bool cut) override { return pb_.Go(direction, cut); }
  MessageCode Stop(bool release, bool immediate, bool clear_manual) override {
    return pb_.Stop(release, immediate, clear_manual);
  }
  // The end of a fade fails only when the record of a pending assignment is
  // gone, and the playback has then released itself.
  void EndFade() override { static_cast<void>(pb_.EndFade()); }
  void MarkChanged() override { pb_.MarkChanged(); }

 private:
  CPlayback& pb_;
};

// The settings and the SHIFT key as the controls see them.
struct PotControlEnv {
  bool shift = false;
  bool fader_bo = false;      // a fader up from 0 starts the pot, down to 0 stops it
  bool regain_prio = false;
  bool s2l = false;           // sound to light on
  bool xfader_as_ltp = false;
};

// The low byte of the result is 1 when the key counts as a GO.
std::uint32_t PotKey(IPotControlHost& pb, const PotControlEnv& env, std::uint32_t key, bool pressed,
                     bool solo, bool latch);
std::uint32_t ToggleFlash(IPotControlHost& pb);
MessageCode SetHold(IPotControlHost& pb, bool on);
MessageCode ToggleDirection(IPotControlHost& pb);

// A fader counts as caught once it passes the level it controls.
constexpr bool FaderCatches(std::uint8_t level, std::uint8_t previous, std::uint8_t now) {
  return previous <= now ? previous <= level && level <= now : now <= level && level <= previous;
}
// True when the move gave (or reported) a GO. caught is the fader's catch
// bit, in and out.
bool FaderMoved(IPotControlHost& pb, const PotControlEnv& env, std::uint8_t now, std::uint8_t previous,
                bool& caught, bool force_go_off_zero);
// The split crossfade of faders A and B.
bool Crossfaders(IPotControlHost& pb, const PotControlEnv& env, std::uint8_t a, std::uint8_t b,
                 std::uint8_t previous_a, std::uint8_t previous_b);

// Wheels: 1 when the percent reached 1000 (cut), 2 when it is 0 (hold).
std::uint32_t StepRate(IPotControlHost& pb, std::int32_t delta);
std::uint32_t StepEffectRate(IPotControlHost& pb, std::int32_t delta);
std::uint32_t ResetRate(IPotControlHost& pb);
std::uint32_t ResetEffectRate(IPotControlHost& pb);
std::uint32_t SetRatePercent(IPotControlHost& pb, std::uint32_t percent);
void StepSoftLevel(IPotControlHost& pb, std::int32_t delta);
void StepSubMaster(IPotControlHost& pb, std::int32_t delta);

}  // namespace kelvo
