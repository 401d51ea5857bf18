// A playback that records what the pot controls asked of it.
#pragma once

#include <string>
#include <vector>

#include "engine/pot_controls.h"

namespace kelvo::test {

using Log = std::vector<std::string>;

// FakePot exposes its fields as public so a test can set them and read them back. The accessors
// that return references let the code under test change pot, flags, faders and rates in place. Go,
// Stop and EndFade each append a line to log.
class FakePot final : public IPotControlHost {
 public:
  PotState& Pot() override { return pot; }
  std::atomic<std::uint32_t>& Flags() override { return flags; }
  std::uint32_t State() const override { return state; }
  void SetState(std::uint32_t s) override { state = s; }
  std::uint8_t& FaderLevel() override { return fader; }
  std::uint8_t& SecondFaderLevel() override { return fader2; }
  std::uint16_t Timer2Progress() const override { return p2; }
  std::uint16_t Timer1Progress() const override { return p1; }
  std::uint16_t& RatePercent() override { return rate; }
  std::uint16_t& EffectRatePercent() override { return eff_rate; }
  std::uint16_t LevelParameter() const override { return level_parameter; }
  std::uint8_t Slot() const override { return slot; }
  bool HasPendingGo() const override { return pending; }
  // Logs "go <direction>", with " cut" added when cut is set; Go(2, true) logs "go 2 cut". It then
  // clears Hold, moves Waiting to Fading, and returns go_result so a test can make it fail.
  MessageCode Go(std::uint32_t direction, bool cut) override {
    log.push_back("go " + std::to_string(direction) + (cut ? " cut" : ""));
    flags &= ~pb::Hold;
    if (state == pb::Waiting) state = pb::Fading;
    return go_result;
  }
  // Logs each option that is set, in order; Stop(true, false, true) logs "stop release manual".
  // The state is always left Waiting.
  MessageCode Stop(bool release, bool immediate, bool clear_manual) override {
    log.push_back(std::string("stop") + (release ? " release" : "") + (immediate ? " now" : "") +
                  (clear_manual ? " manual" : ""));
    state = pb::Waiting;
    return msg::Done;
  }
  void EndFade() override { log.push_back("end"); }
  void MarkChanged() override { ++changed; }

  PotState pot;
  std::atomic<std::uint32_t> flags{0};
  // The state starts as Running, so Go changes it only after Stop or SetState has made it Waiting.
  std::uint32_t state = pb::Running;
  std::uint8_t fader = 255, fader2 = 0, slot = 5;
  std::uint16_t p1 = 0, p2 = 0, rate = 100, eff_rate = 100, level_parameter = pb::kDimmerId;
  bool pending = false;
  MessageCode go_result = msg::Done;
  // Counts calls to MarkChanged.
  int changed = 0;
  std::vector<std::string> log;
};

}  // namespace kelvo::test
