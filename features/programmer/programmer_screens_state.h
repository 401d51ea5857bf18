// What the FAN, grab and selection-pattern screens keep between key presses
// beside the programmer itself.
#pragma once

#include <cstdint>
#include <vector>

#include "show_data/parameter_codes.h"

// The FAN screen's own state beside the spread's (mode and range).
struct FanScreenState {
  std::uint8_t WheelFlag = 0;       // the wheels of 46 and 47 fan instead of moving
  std::uint16_t Parameter = kelvo::kNoParameter;  // the parameter being spread
  std::vector<std::uint16_t> StartValues;  // per cell, taken when a fan begins
};

// The FAN wheel's spread.
struct FanState {
  std::uint32_t Mode = 2;  // 0 "Negative", 1 "<-", 2 "->", 3 "Mirror", 4 "->->"
  std::int32_t Range = 0;  // the accumulated wheel delta
  std::int32_t PreviousRange = 0;
  std::uint32_t StopHits = 0;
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

// The groups the group select screen has applied to the fixture selection,
// and that selection as it stood then: while the selection is still that
// one, those groups are the ones applied, and applying one of them again
// without SHIFT selects nothing new.
struct AppliedGroups {
  std::vector<bool> Groups;             // by group number
  std::vector<std::uint16_t> Selection;  // the selection order after they were applied
};

struct ProgrammerScreensState {
  FanScreenState Fan;
  FanState Spread;
  GrabState Grab;
  SelectionPattern Pattern;
  AppliedGroups Applied;
};
