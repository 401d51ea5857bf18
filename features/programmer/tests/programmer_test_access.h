// What the programmer's tests set directly: a grab mode no key opens, and
// the spread's mode and range.
#pragma once

#include <cstdint>

#include "features/programmer/programmer.h"

struct ProgrammerTestAccess {
  static void SetGrabMode(CProgrammer& p, std::uint8_t mode) { p.state_.Grab.Mode = mode; }
  static FanState& Spread(CProgrammer& p) { return p.state_.Spread; }
};
