// What the system-option, I/O and show-file screens keep between key
// presses: the values being edited before they are stored, the clock's
// offset and the chosen file slot.
#pragma once

#include <cstdint>

struct OptionScreensState {
  static constexpr std::uint32_t kNotEdited = 0xFFFFFFFF;
  static constexpr std::uint16_t kNoSlot = 65535;

  std::uint32_t EditedTime = 0;  // 1/100 s
  // The object-time edits not stored yet: cue, scene, chase, chase step.
  std::uint32_t ObjectTimeEdits[4] = {kNotEdited, kNotEdited, kNotEdited, kNotEdited};
  std::uint8_t ShownCurve = 0;
  std::uint8_t ShownPattern = 1;
  std::uint32_t LibraryBank = 0;  // 0 Focus, 1 Color, 2 Beam
  std::uint8_t ClockField = 0;    // 0 hour, 1 minute
  // Set Clock moves the console's own clock by this many seconds; the
  // machine's clock is never touched.
  std::int64_t ClockOffsetSeconds = 0;

  std::uint16_t EditedPorts[4] = {1, 2, 3, 4};  // network port numbers of screen 148

  // Whether the console's SMPTE clock runs; its enabled byte is the SMPTE
  // display flag and its time the one the reader writes.
  std::uint8_t SmpteRunning = 0;

  // A show number or a library slot, from 1.
  std::uint16_t ChosenSlot = kNoSlot;
};
