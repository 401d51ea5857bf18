// Reads one soft key's indicator the way the bar sets it: the key put on the
// first slot with the SHIFT mark set, then the bar's states refreshed.
#pragma once

#include <cstdint>

#include "controller/console_core.h"

// The first slot's marks after the refresh (bits 0..2 the indicator, 0x08
// the SHIFT mark, which the refresh must keep).
inline std::uint8_t SoftKeyMarksAfterRefresh(CConsoleCore& core, std::uint32_t function, std::uint32_t argument) {
  core.Screen.SoftKeys[0].Clear();
  core.Screen.SoftKeys[0].Function = function;
  core.Screen.SoftKeys[0].Argument = argument;
  core.Screen.SoftKeys[0].Marks = 0x08;
  core.RefreshSoftKeyStates();
  return core.Screen.SoftKeys[0].Marks;
}
