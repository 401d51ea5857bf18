// What the live displays keep beside the object path and the programmer:
// the kind of value they show. The '~' behind a level marks a cell of a
// linked ring the programmer wrote into (the programmer's linked cells).
#pragma once

#include <cstdint>

struct LiveDisplayState {
  static constexpr std::uint32_t kLevelsField = 64;    // effect field that shows levels

  std::uint32_t Kind = 1;                    // 1 levels, 4 effect values
  std::uint16_t FirstSelectedCell = 0xFFFF;  // the first selected fixture's cell, left by a render
};
