// What the system-option screens keep between key presses: the time being
// edited before it is stored, the clock's offset and its edited field.
#pragma once

#include <cstdint>

struct OptionScreensState {
  static constexpr std::uint32_t kNotEdited = 0xFFFFFFFF;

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
};
