// The time the fixture editor's TIME key and the time screens edit, kept
// between key presses beside the programmer itself.
#pragma once

#include <cstdint>

// Percent p typed on the keypad as a level byte: 0 for 0, 255 for 100,
// else p x 255 / 100 + 1 (50 gives 128).
inline std::uint8_t PercentToLevelByte(std::uint32_t p) {
  if (p == 0) return 0;
  if (p >= 100) return 255;
  return static_cast<std::uint8_t>(p * 255 / 100 + 1);
}

struct TimeEditState {
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::uint32_t Kind = 2;           // 2 fade, 8 delay (16 a delay kind too, 64 SMPTE)
  std::uint32_t Fade = kNone;       // hundredths of a second
  std::uint32_t Delay = kNone;
  std::uint32_t Shown = kNone;
};

struct EditorKeyState {
  TimeEditState Time;
};
