// What the show objects keep between commands: the pattern of the last
// "thin out by n" selection, the view screen's flags and the object prompt
// last shown.
#pragma once

#include <cstdint>
#include <string>

struct ObjectsState {
  // The step and group size of the last "thin out by n" selection.
  std::uint32_t ThinStep = 2;
  std::uint32_t ThinWidth = 1;

  // The view screen: playbacks frozen by a view, the viewed look merged
  // into the programmer, and the layout to put back on leaving.
  std::uint8_t ViewFrozen = 0;
  std::uint8_t AddToEditor = 0;
  std::uint32_t LayoutToRestore = 0;

  // The prompt last written into the info area; rewritten while it is
  // still there, so a newly selected object gets its own.
  std::string ObjectPromptText;
};
