// What the live displays keep beside the object path and the programmer:
// the kind of value they show and the marks behind the levels.
#pragma once

#include <cstdint>

#include "show_data/containers.h"

struct LiveDisplayState {
  static constexpr std::uint32_t kLevelsField = 64;    // effect field that shows levels

  std::uint32_t Kind = 1;                    // 1 levels, 4 effect values
  std::uint32_t EffectField = kLevelsField;  // the effects editor's field selector
  std::uint16_t FirstSelectedCell = 0xFFFF;  // the first selected fixture's cell, left by a render
  kelvo::CBitArray MarkedCells;              // '~' behind the level
};
