// What the I/O screens keep between key presses: the network port numbers
// being edited and whether the console's SMPTE clock runs.
#pragma once

#include <cstdint>

struct IoScreensState {
  std::uint16_t EditedPorts[4] = {1, 2, 3, 4};  // network port numbers of screen 148

  // Whether the console's SMPTE clock runs; its enabled byte is the SMPTE
  // display flag and its time the one the reader writes.
  std::uint8_t SmpteRunning = 0;
};
