// What the programmer's tests set directly: a grab mode no key opens, the
// spread's mode and range, and the programmer's state a case starts from.
#pragma once

#include <array>
#include <cstdint>

#include "controller/console_core.h"
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"

// The programmer's two banks.
inline kelvo::ParamValueArray& BankA(CConsoleCore& core) { return CProgrammer::Of(core).BankA(); }
inline kelvo::ParamValueArray& BankB(CConsoleCore& core) { return CProgrammer::Of(core).BankB(); }

struct ProgrammerTestAccess {
  static void SetGrabMode(CProgrammer& p, std::uint8_t mode) { p.state_.Grab.Mode = mode; }
  static FanState& Spread(CProgrammer& p) { return p.state_.Spread; }
  static const FanScreenState& FanScreen(const CProgrammer& p) { return p.state_.Fan; }
  static FanScreenState& FanScreen(CProgrammer& p) { return p.state_.Fan; }
  static const GrabState& Grab(const CProgrammer& p) { return p.state_.Grab; }
  static ProgrammerState& Editor(CProgrammer& p) { return *p.editor_; }
  static EditorKeyState& EditorKeys(CProgrammer& p) { return p.editor_keys_; }
  static CWheelBankPages& WheelPages(CProgrammer& p) { return p.wheel_pages_; }
  static kelvo::CParameterBankList& ParameterBanks(CProgrammer& p) { return p.parameter_banks_; }
  static std::array<std::uint8_t, 3>& LastWheelOfBank(CProgrammer& p) { return p.last_wheel_of_bank_; }
};
