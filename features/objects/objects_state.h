// What the show objects keep between commands: the pattern of the last
// "thin out by n" selection.
#pragma once

#include <cstdint>

struct ObjectsState {
  // The step and group size of the last "thin out by n" selection.
  std::uint32_t ThinStep = 2;
  std::uint32_t ThinWidth = 1;
};
