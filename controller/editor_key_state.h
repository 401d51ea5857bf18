// What the fixture editor, FAN, time-edit and grab screens keep
// between key presses beside the programmer itself.
#pragma once

#include <cstdint>
#include <vector>

// Percent p typed on the keypad as a level byte: 0 for 0, 255 for 100,
// else p x 255 / 100 + 1 (50 gives 128).
std::uint8_t PercentToLevelByte(std::uint32_t p);

// The FAN screen's own state beside the spread's (mode and range).
struct FanScreenState {
  std::uint8_t WheelFlag = 0;       // the wheels of 46 and 47 fan instead of moving
  std::uint16_t Parameter = 65535;  // the parameter being spread
  std::vector<std::uint16_t> StartValues;  // per cell, taken when a fan begins
};

struct TimeEditState {
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::uint32_t Kind = 2;           // 2 fade, 8 delay (16 a delay kind too, 64 SMPTE)
  std::uint32_t Fade = kNone;       // hundredths of a second
  std::uint32_t Delay = kNone;
  std::uint32_t Shown = kNone;
};

struct GrabState {
  std::uint8_t Mode = 0;            // 1 from the editor, 3 from the stage, 0 none
  std::uint8_t Grabbed = 0;
  std::uint16_t SelectedCount = 0;  // fixtures selected at the last grab
  std::uint32_t SavedTypes[3] = {};
  std::int32_t SavedNumbers[3] = {-1, -1, -1};
  std::uint8_t Set = 255;           // the fixture set the grab started in
};

// "start / step" typed on the selection-pattern screen; -1 none.
struct SelectionPattern {
  std::int32_t Start = -1;
  std::int32_t Step = -1;
  std::uint8_t Slash = 0;           // the next number is the step
};

struct EditorKeyState {
  std::uint8_t LevelTyped = 0;      // a keypad percent was set on screen 47
  std::uint8_t ActiveUsed = 0;      // the "Active" soft key was used before ENTER
  FanScreenState Fan;
  TimeEditState Time;
  GrabState Grab;
  SelectionPattern Pattern;
};
