// What the park and test screens keep between key presses.
#pragma once

#include <cstdint>

struct ParkScreenState {
  static constexpr std::uint16_t kNoAddress = 65535;
  static constexpr std::uint8_t kDefaultTestLevel = 204;
  std::uint8_t TestMode = 0;
  std::uint16_t LastTestLevel = kDefaultTestLevel << 8;  // 16-bit, kept across keys
  std::uint16_t CurrentAddress = kNoAddress;             // the address being tested
  std::uint32_t Port = 0;                                // 0..3
  std::uint8_t TestChanges = 0;                          // raised on every test-level change
  std::uint8_t OwnsPatchEdit = 0;   // the working copy was opened for the address mode
  std::uint8_t PreviousSet = 255;   // the fixture set Park Dimmer switches back to
};
