// The tick's fader step: the pot faders 1..20, the fader of control 119 and
// the Qlist playback's two crossfaders (controls 21 and 22) act on their
// playbacks, with pick-up, once their change bits are set; without pick-up
// once a playback given something new has asked for its fader's position.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/panel_control_state.h"
#include "engine/pot_controls.h"

namespace kelvo {

class CEngineEntryPoints;
class CPlaybackEngine;
struct EngineTickHooks;
struct ShowHeader;

struct PotFaderRoad {
  // The faders' levels, change bits and catch bits; no step runs without it.
  CPanelControlState* panel = nullptr;
  // The playback of a slot, null for an empty one.
  std::function<IPotControlHost*(std::uint8_t slot)> pot;
  // A pot that got GO from its fader moves to the top of the priority order.
  std::function<void(std::uint8_t slot)> touch_pot;
  // Settings and SHIFT as they stand now.
  std::function<PotControlEnv()> env;
  // True (and cleared) when a command from the panel is waiting: the pot
  // faders not yet handled are left for this tick. Not asked of a slave.
  std::function<bool()> take_command_from_panel;
  std::function<bool()> slave;
  std::function<bool()> solo;
  std::function<void()> clear_keys_held;
};

// Control of pot fader n (1..20) and of the Qlist playback's crossfaders.
constexpr std::uint32_t kControlFader119 = 119;
constexpr std::uint32_t kControlCrossfaderA = 21;
constexpr std::uint32_t kControlCrossfaderB = 22;

// A pot whose fader works as a crossfader rather than as its level: a pot
// of a cue page in pot mode 1, or a scene pot set or flagged to crossfade.
bool IsCrossfader(const PotState& pot, std::uint32_t playback_flags);

// One fader step; nothing unless a channel fader changed or a playback given
// something new waits for its fader's position.
void RunPotFaders(const PotFaderRoad& road);
void AttachPotFaders(EngineTickHooks& hooks, PotFaderRoad road);

// The road over the engine's playbacks, the show header's settings, the
// panel's faders and the input mapper's SHIFT byte (shift may be empty:
// never held).
PotFaderRoad EngineFaderRoad(CPlaybackEngine& engine, CEngineEntryPoints& entries, ShowHeader& header,
                             CPanelControlState& panel, std::function<bool()> shift);

}  // namespace kelvo
