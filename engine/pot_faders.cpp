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
  CPanelControlState& panel = *road.panel;
  // The fader of a playback given something new is taken where it stands.
  bool caught = panel.IsPotFaderPositionRequested(control) || panel.IsFaderCaught(control);
  if (FaderMoved(pb, env, panel.Level(control), panel.FaderReferenceLevels[control].load(), caught, false)) {
    if (road.solo && road.solo() && road.clear_keys_held) road.clear_keys_held();
    Touch(road, slot);
  }
  if (caught) panel.SetFaderCaught(control, true);
  return false;
}

}  // namespace

bool IsCrossfader(const PotState& pot, std::uint32_t playback_flags) {
  if (Paged(pot) && pot.PotMode == 1) return true;
  return pot.Mode == 1 && ((playback_flags & pb::AsCrossfader) != 0 || pot.PotMode == 1);
}

void RunPotFaders(const PotFaderRoad& road) {
  if (!road.panel || !road.pot) return;
  CPanelControlState& panel = *road.panel;
  if (panel.ChannelFadersPending.load() == 0 && !panel.AnyPotFaderPositionRequested()) return;
  const PotControlEnv env = road.env ? road.env() : PotControlEnv{};
  for (std::uint32_t fader = 1; fader <= 20; ++fader) {
    if (!panel.IsPanelControlChanged(fader) && !panel.IsPotFaderPositionRequested(fader)) continue;
    const auto slot = static_cast<std::uint8_t>(fader + 4);
    IPotControlHost* pb = road.pot(slot);
    if (pb == nullptr) {
      panel.ClearPotFaderPositionRequest(fader);
      continue;
    }
    if (IsCrossfader(pb->Pot(), pb->Flags())) {
      const std::uint8_t v = panel.PanelControlArray[fader].load();
      const std::uint8_t prev = panel.FaderReferenceLevels[fader].load();
      if (Crossfaders(*pb, env, v, v, prev, prev)) Touch(road, slot);
      pb->Flags() |= pb::AsCrossfader;
    } else if (MoveFader(road, env, *pb, fader, slot)) {
      break;
    }
    panel.ClearPanelControlChanged(fader);
    panel.ClearPotFaderPositionRequest(fader);
  }
  if (panel.IsPanelControlChanged(kControlFader119) || panel.IsPotFaderPositionRequested(kControlFader119)) {
    if (IPotControlHost* pb = road.pot(kControl119Slot)) {
      bool caught = panel.IsPotFaderPositionRequested(kControlFader119) || panel.IsFaderCaught(kControlFader119);
      if (FaderMoved(*pb, env, panel.PanelControlArray[kControlFader119].load(),
                     panel.FaderReferenceLevels[kControlFader119].load(), caught, false))
        Touch(road, kControl119Slot);
      if (caught) panel.SetFaderCaught(kControlFader119, true);
    }
    panel.ClearPanelControlChanged(kControlFader119);
    panel.ClearPotFaderPositionRequest(kControlFader119);
  }
  if (panel.IsPanelControlChanged(kControlCrossfaderA) || panel.IsPanelControlChanged(kControlCrossfaderB) ||
      panel.IsPotFaderPositionRequested(kControlCrossfaderA) || panel.IsPotFaderPositionRequested(kControlCrossfaderB)) {
    if (IPotControlHost* pb = road.pot(kQlistSlot)) {
      if (Crossfaders(*pb, env, panel.PanelControlArray[kControlCrossfaderA].load(),
                      panel.PanelControlArray[kControlCrossfaderB].load(),
                      panel.FaderReferenceLevels[kControlCrossfaderA].load(),
                      panel.FaderReferenceLevels[kControlCrossfaderB].load()))
        Touch(road, kQlistSlot);
    }
    panel.ClearPanelControlChanged(kControlCrossfaderA);
    panel.ClearPanelControlChanged(kControlCrossfaderB);
    panel.ClearPotFaderPositionRequest(kControlCrossfaderA);
    panel.ClearPotFaderPositionRequest(kControlCrossfaderB);
  }
  panel.SnapshotPanelControls();
  panel.ChannelFadersPending = 0;
}

void AttachPotFaders(EngineTickHooks& hooks, PotFaderRoad road) {
  hooks.pot_faders = [road = std::move(road)] { RunPotFaders(road); };
}

PotFaderRoad EngineFaderRoad(CPlaybackEngine& engine, CEngineEntryPoints& entries, ShowHeader& header,
                             CPanelControlState& panel, std::function<bool()> shift) {
  PotFaderRoad road;
  road.panel = &panel;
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
