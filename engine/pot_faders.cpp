#include "engine/pot_faders.h"

#include <array>
#include <memory>
#include <optional>

#include "engine/engine_entry_points.h"
#include "show_data/show_header.h"

#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "platform/kelvo_types.h"

namespace kelvo {
namespace {

void ClearChanged(std::uint32_t control) {
  PanelControlChanges[control / 32].fetch_and(~(1u << (control % 32)));
}

bool Paged(const PotState& pot) {
  return pot.AssignmentNum != kNone32 && PageOf(pot.AssignmentNum) != 0;
}

void Touch(const PotFaderRoad& road, std::uint8_t slot) {
  if (road.touch_pot) road.touch_pot(slot);
}

// A fader as level master; true when the loop must end for this tick.
bool MoveFader(const PotFaderRoad& road, const PotControlEnv& env, IPotControlHost& pb, std::uint32_t control,
               std::uint8_t slot) {
  const bool slave = road.slave && road.slave();
  if (!slave && road.take_command_from_panel && road.take_command_from_panel()) return true;
  bool caught = IsFaderCaught(control);
  if (FaderMoved(pb, env, PanelControlArray[control].load(), FaderReferenceLevels[control].load(), caught, false)) {
    if (road.solo && road.solo() && road.clear_keys_held) road.clear_keys_held();
    Touch(road, slot);
  }
  if (caught) SetFaderCaught(control, true);
  return false;
}

}  // namespace

bool IsCrossfader(const PotState& pot, std::uint32_t playback_flags) {
  if (Paged(pot) && pot.PotMode == 1) return true;
  return pot.Mode == 1 && ((playback_flags & pb::AsCrossfader) != 0 || pot.PotMode == 1);
}

void RunPotFaders(const PotFaderRoad& road) {
  if (ChannelFadersPending.load() == 0 || !road.pot) return;
  const PotControlEnv env = road.env ? road.env() : PotControlEnv{};
  for (std::uint32_t fader = 1; fader <= 20; ++fader) {
    if (!IsPanelControlChanged(fader)) continue;
    const auto slot = static_cast<std::uint8_t>(fader + 4);
    IPotControlHost* pb = road.pot(slot);
    if (pb == nullptr) continue;
    if (IsCrossfader(pb->Pot(), pb->Flags())) {
      const std::uint8_t v = PanelControlArray[fader].load();
      const std::uint8_t prev = FaderReferenceLevels[fader].load();
      if (Crossfaders(*pb, env, v, v, prev, prev)) Touch(road, slot);
      pb->Flags() |= pb::AsCrossfader;
    } else if (MoveFader(road, env, *pb, fader, slot)) {
      break;
    }
    ClearChanged(fader);
  }
  if (IsPanelControlChanged(kControlFader119)) {
    if (IPotControlHost* pb = road.pot(kControl119Slot)) {
      bool caught = IsFaderCaught(kControlFader119);
      if (FaderMoved(*pb, env, PanelControlArray[kControlFader119].load(),
                     FaderReferenceLevels[kControlFader119].load(), caught, false))
        Touch(road, kControl119Slot);
      if (caught) SetFaderCaught(kControlFader119, true);
    }
    ClearChanged(kControlFader119);
  }
  if (IsPanelControlChanged(kControlCrossfaderA) || IsPanelControlChanged(kControlCrossfaderB)) {
    if (IPotControlHost* pb = road.pot(kQlistSlot)) {
      if (Crossfaders(*pb, env, PanelControlArray[kControlCrossfaderA].load(),
                      PanelControlArray[kControlCrossfaderB].load(),
                      FaderReferenceLevels[kControlCrossfaderA].load(),
                      FaderReferenceLevels[kControlCrossfaderB].load()))
        Touch(road, kQlistSlot);
    }
    ClearChanged(kControlCrossfaderA);
    ClearChanged(kControlCrossfaderB);
  }
  SnapshotPanelControls();
  ChannelFadersPending = 0;
}

void AttachPotFaders(EngineTickHooks& hooks, PotFaderRoad road) {
  hooks.pot_faders = [road = std::move(road)] { RunPotFaders(road); };
}

PotFaderRoad EngineFaderRoad(CPlaybackEngine& engine, CEngineEntryPoints& entries, ShowHeader& header, std::function<bool()> shift) {
  PotFaderRoad road;
  auto controls = std::make_shared<std::array<std::optional<CPlaybackControls>, kSlotCount>>();
  road.pot = [&entries, controls](std::uint8_t slot) -> IPotControlHost* {
    CPlayback* p = entries.Playback(slot);
    if (p == nullptr) return nullptr;
    return &(*controls)[slot].emplace(*p);
  };
  road.touch_pot = [&entries](std::uint8_t slot) { entries.TouchPot(slot); };
  road.env = [&header, shift = std::move(shift)] {
    PotControlEnv env;
    env.shift = shift && shift();
    env.fader_bo = header.HasFlag(SystemFlag::FaderBO);
    env.regain_prio = header.HasFlag(SystemFlag::RegainPrio);
    env.s2l = header.HasFlag(SystemFlag::S2L);
    env.xfader_as_ltp = header.Xfader_As_LTP != 0;
    return env;
  };
  road.take_command_from_panel = [&header] {
    return (header.SystemFlags.fetch_and(~SystemFlag::CommandFromPanel) & SystemFlag::CommandFromPanel) != 0;
  };
  road.slave = [&header] { return header.HasFlag(SystemFlag::SlaveEna); };
  road.solo = [&engine] { return engine.SoloMode != 0; };
  road.clear_keys_held = [&entries] {
    for (std::uint32_t s = kFirstPotSlot; s < kSlotCount; ++s) entries.SetKeyHeld(s, false);
  };
  return road;
}

}  // namespace kelvo
