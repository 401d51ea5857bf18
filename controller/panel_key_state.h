// What the main panel, playback and object keys keep between presses beside
// the object path and the selections.
#pragma once

#include <array>
#include <cstdint>

struct PanelKeyState {
  std::array<std::uint32_t, 4> ToggledControls{};  // one bit per panel control
  std::uint8_t GroupRecall = 0;        // a group is being recalled
  std::uint8_t ChannelIntensity = 0;   // the U-keys set channel levels
  std::uint8_t InsertFlag = 0;
  std::uint8_t TypingOnLevel = 0;      // the typed number belongs to the current level
  std::uint8_t PreviousSet = 255;
  std::uint8_t SetChanged = 0;
  std::uint8_t ParkOpen = 0;           // the park screen is open
  std::uint32_t UKeyType = 0;          // 0 playback and channel keys, else a display type
  std::uint32_t UKeyQlist = 0;         // the Qlist whose cues the U-keys show
  std::uint32_t UKeyPage = 0;
  std::uint8_t StoreInProgress = 0;
  std::uint8_t LibraryFlag = 0;
  std::uint8_t LastSoftCode = 0;       // function code of the last soft key
  std::uint8_t AssignmentSlot = 0;     // the playback whose assignment is edited
  std::uint16_t ChosenFixture = 65535;
  // Fixture stepping.
  std::uint8_t ContinueSelection = 0;  // NEXT/PREV add instead of moving
  std::uint8_t ClearBeforeNext = 0;    // the next number starts a new selection
  std::uint8_t Stepping = 0;
  std::uint16_t SteppedFixture = 65535;
};
