// What the programmer's tests set directly: a grab mode no key opens, and
// the spread's mode and range.
#pragma once

#include <cstdint>

#include "controller/console_core.h"
#include "features/programmer/programmer.h"

// The programmer's two banks.
inline kelvo::ParamValueArray& BankA(CConsoleCore& core) { return CProgrammer::Of(core).Editor().BankA; }
inline kelvo::ParamValueArray& BankB(CConsoleCore& core) { return CProgrammer::Of(core).Editor().BankB; }

struct ProgrammerTestAccess {
  static void SetGrabMode(CProgrammer& p, std::uint8_t mode) { p.state_.Grab.Mode = mode; }
  static FanState& Spread(CProgrammer& p) { return p.state_.Spread; }
};
