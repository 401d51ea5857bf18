// What the fader input keeps between refreshes: the context the catch bits
// belong to and the two master fades of the preset board.
#pragma once

#include <array>
#include <cstdint>

// A fader byte as a fade time in ms: 0..10 s linear over the lower half,
// rising quadratically to 3 min over the upper half.
std::uint32_t FaderToTime(std::uint8_t v);

struct MasterFade {
  std::uint32_t Duration = 0;  // ms
  std::uint32_t Elapsed = 0;   // ms
  bool Running() const { return Elapsed < Duration; }
  // How far the fade has come, 0..65535.
  std::uint32_t Fraction() const;
  // Keeps the fade's proportion over a new duration.
  void Rescale(std::uint32_t duration);
};

struct FaderInputState {
  static constexpr std::uint32_t kMasterADown = 0x80;
  static constexpr std::uint32_t kMasterBDown = 0x100;

  std::uint8_t SeenFixtureSet = 255;  // the context the catch bits were taken in
  std::uint8_t SeenPage = 0;
  MasterFade FadeA;
  MasterFade FadeB;
  std::uint32_t UpTime = 0;    // ms, from fader 121
  std::uint32_t DownTime = 0;  // ms, from fader 122
  std::uint32_t Direction = 0; // kMasterADown, kMasterBDown: the last started fade ran down
  // Channel faders 1..20 as the flash screen last saw them; taken on every
  // refresh off that screen, so a fader that moves on it differs.
  std::array<std::uint8_t, 21> FlashScreenLevels{};
};
