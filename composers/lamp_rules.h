// The lamp rules that depend on nothing but their inputs, so the panel's
// lamps can be checked as tables over console states.
#pragma once

#include <cstdint>

#include "show_data/pot_state.h"

namespace kelvo {
class CPlayback;
}

// One entry of the lamp buffer: the state (0 off, 128 steady, 64 flashing)
// and the colours (low nibble lit, high nibble the flash's off phase).
struct LampWord {
  std::uint8_t state = 0;
  std::uint8_t colour = 0;
  friend bool operator==(const LampWord&, const LampWord&) = default;
};

// What the playback keys show of one engine slot.
struct PlaybackLampView {
  bool exists = false;
  kelvo::PlaybackKind mode = kelvo::PlaybackKind::kEmpty;
  std::uint32_t state = 0;        // 0 idle, 1 running, 2 fading, 3 waiting for go
  std::uint32_t flags = 0;        // playback flags
  std::uint32_t chase_flags = 0;  // the chase's loop flags
  std::uint16_t level_parameter = 5;
  bool pending_go = false;
  bool temporary_cue = false;     // plays a live scene 1001..1023
};

// Colour of the lamps of a directory kind.
std::uint8_t KindColour(std::uint32_t kind);
// The lamp of a playback key. In an editing mode (without an effects pick)
// the key is steady, flashing when the object path holds that playback.
LampWord PlaybackKeyLamp(const PlaybackLampView& p, bool edit_without_pick, bool in_path);
// The lamp of a channel fader item: toggled to full, with a level (caught or
// not), or at rest.
LampWord ChannelLampRule(bool toggled, std::uint8_t level, bool caught);
// Lamp 0: blackout and the grand master.
LampWord BlackoutLamp(std::uint8_t grand_master, bool blackout, bool console_rate);
// A look (kLook) assigned one of the live scenes 1001..1023.
bool PlaysLiveScene(const kelvo::CPlayback& p);
