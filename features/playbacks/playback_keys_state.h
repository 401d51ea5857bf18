// What the playback keys keep between presses.
#pragma once

#include <array>
#include <cstdint>

struct PlaybackKeysState {
  std::array<std::uint8_t, 128> FlashLevels{};  // the level a U-key flashes at
  std::uint8_t XPresses = 0;  // presses of the trackball's lock keys; every second one toggles
  std::uint8_t YPresses = 0;
  // The kind of a playback waiting to be stored (0 none): the Qlist
  // playback key then opens that kind's store screen.
  std::uint8_t PendingPlaybackState = 0;
};
