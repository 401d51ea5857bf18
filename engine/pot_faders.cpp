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

// A command from the panel ends the tick's pass over the pot faders.
bool CommandWaits(const PotFaderRoad& road) {
  const bool slave = road.slave && road.slave();
  return !slave && road.take_command_from_panel && road.take_command_from_panel();
}

// A fader as level master, at the level the pass took. The fader of a
// playback given something new is taken where it stands.
void MoveFader(const PotFaderRoad& road, const PotControlEnv& env, IPotControlHost& pb, std::uint32_t control,
               std::uint8_t level, std::uint8_t slot) {
  CPanelControlState& panel = *road.panel;
  bool caught = panel.IsPotFaderPositionRequested(control) || panel.IsFaderCaught(control);
  if (FaderMoved(pb, env, level, panel.FaderReferenceLevels[control].load(), caught, false)) {
    if (road.solo && road.solo() && road.clear_keys_held) road.clear_keys_held();
    Touch(road, slot);
  }
  if (caught) panel.SetFaderCaught(control, true);
}

// The levels one pass takes. The panel's records land on other threads
// meanwhile: a control's change bit is cleared before its level is read, and
// the level read becomes its reference, so a record that lands during the
// pass stays a move, marked for the next one.
class TakenLevels {
 public:
  // `keep_faders` leaves faders 1..20 their change bits and references: the
  // console's fader pass owns them then, and catches them against the levels
  // it saw last.
  TakenLevels(CPanelControlState& panel, bool keep_faders) : panel_(panel), keep_faders_(keep_faders) {
    taken_.fill(-1);
  }
  std::uint8_t Take(std::uint32_t control) {
    if (keep_faders_ && control >= 1 && control <= kPotFaders) return panel_.Level(control);
    panel_.ClearPanelControlChanged(control);
    const std::uint8_t level = panel_.Level(control);
    taken_[control] = level;
    return level;
  }
  // The reference levels after the pass: the levels taken, and the others
  // as they stand now.
  void LeaveAsReferences() {
    for (std::uint32_t c = 0; c < kPanelControlCount; ++c) {
      if (keep_faders_ && c >= 1 && c <= kPotFaders) continue;
      panel_.FaderReferenceLevels[c] =
          taken_[c] >= 0 ? static_cast<std::uint8_t>(taken_[c]) : panel_.PanelControlArray[c].load();
    }
  }

 private:
  static constexpr std::uint32_t kPotFaders = 20;
  CPanelControlState& panel_;
  bool keep_faders_;
  std::array<int, kPanelControlCount> taken_{};
};

// Whether the pass has a control to take: moved, or asked for by a
// playback given something new.
bool Due(const CPanelControlState& panel, std::uint32_t control) {
  return panel.IsPanelControlChanged(control) || panel.IsPotFaderPositionRequested(control);
}

}  // namespace

bool IsCrossfader(const PotState& pot, std::uint32_t playback_flags) {
  if (Paged(pot) && pot.PotMode == 1) return true;
  return pot.Mode == PlaybackKind::kLook && ((playback_flags & pb::AsCrossfader) != 0 || pot.PotMode == 1);
}

void RunPotFaders(const PotFaderRoad& road) {
  if (!road.panel || !road.pot) return;
  CPanelControlState& panel = *road.panel;
  // On the screens whose faders are intensity or parameter faders (fader
  // mode 1 and 3), faders 1..20 belong to the console's fader pass, which
  // runs on the pending flag, their change bits and their reference levels:
  // the pass here leaves all three to it. It still serves a playback given
  // something new, which takes its fader where it stands, and the controls
  // it owns, whose change bits say whether they moved.
  const std::uint32_t mode = panel.FaderMode.load();
  const bool programmer_faders = mode == 1 || mode == 3;
  if (programmer_faders) {
    if (!panel.AnyPotFaderPositionRequested() && !Due(panel, kControlFader119) &&
        !Due(panel, kControlCrossfaderA) && !Due(panel, kControlCrossfaderB))
      return;
  } else if (panel.ChannelFadersPending.exchange(0) == 0 && !panel.AnyPotFaderPositionRequested()) {
    // Taken before the levels are read, as each change bit is: a record that
    // lands during the pass raises it again. A position request is only ever
    // cleared here, so it brings the pass whatever took the pending flag.
    return;
  }
  TakenLevels levels(panel, programmer_faders);
  const PotControlEnv env = road.env ? road.env() : PotControlEnv{};
  for (std::uint32_t fader = 1; fader <= 20; ++fader) {
    if (programmer_faders ? !panel.IsPotFaderPositionRequested(fader) : !Due(panel, fader)) continue;
    const auto slot = static_cast<std::uint8_t>(fader + 4);
    IPotControlHost* pb = road.pot(slot);
    if (pb == nullptr) {
      panel.ClearPotFaderPositionRequest(fader);
      continue;
    }
    if (IsCrossfader(pb->Pot(), pb->Flags())) {
      const std::uint8_t prev = panel.FaderReferenceLevels[fader].load();
      const std::uint8_t v = levels.Take(fader);
      if (Crossfaders(*pb, env, v, v, prev, prev)) Touch(road, slot);
      pb->Flags() |= pb::AsCrossfader;
    } else if (CommandWaits(road)) {
      break;  // the faders left keep their change bits and requests
    } else {
      MoveFader(road, env, *pb, fader, levels.Take(fader), slot);
    }
    panel.ClearPotFaderPositionRequest(fader);
  }
  if (Due(panel, kControlFader119)) {
    const std::uint8_t v = levels.Take(kControlFader119);
    if (IPotControlHost* pb = road.pot(kControl119Slot)) {
      bool caught = panel.IsPotFaderPositionRequested(kControlFader119) || panel.IsFaderCaught(kControlFader119);
      if (FaderMoved(*pb, env, v, panel.FaderReferenceLevels[kControlFader119].load(), caught, false))
        Touch(road, kControl119Slot);
      if (caught) panel.SetFaderCaught(kControlFader119, true);
    }
    panel.ClearPotFaderPositionRequest(kControlFader119);
  }
  if (Due(panel, kControlCrossfaderA) || Due(panel, kControlCrossfaderB)) {
    const std::uint8_t a = levels.Take(kControlCrossfaderA);
    const std::uint8_t b = levels.Take(kControlCrossfaderB);
    if (IPotControlHost* pb = road.pot(kQlistSlot)) {
      if (Crossfaders(*pb, env, a, b, panel.FaderReferenceLevels[kControlCrossfaderA].load(),
                      panel.FaderReferenceLevels[kControlCrossfaderB].load()))
        Touch(road, kQlistSlot);
    }
    panel.ClearPotFaderPositionRequest(kControlCrossfaderA);
    panel.ClearPotFaderPositionRequest(kControlCrossfaderB);
  }
  levels.LeaveAsReferences();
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
