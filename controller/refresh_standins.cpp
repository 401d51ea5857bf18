// STAND-IN: what the periodic refresh and the lamps call of parts still to
// come. The fader input replaces the first three, the programmer the fixture
// levels, the wheel-bank pages the wheel parameters and the number selection
// its test.
#include "controller/console_core.h"

void CConsoleCore::CheckFaderContext() {}
void CConsoleCore::ProcessChannelFaders() {}
void CConsoleCore::ProcessPlaybackFaders(std::uint32_t) {}
std::uint8_t CConsoleCore::EditorFixtureLevel(std::uint32_t) const { return 0; }
std::uint16_t CConsoleCore::WheelBankParameter(std::uint32_t) const { return 65535; }
bool CConsoleCore::NumberSelected(std::uint32_t) const { return false; }
bool CConsoleCore::HeldSnapAssigned() const { return false; }
bool CConsoleCore::ProgrammedParameter(std::uint16_t) const { return false; }
bool CConsoleCore::ParameterSelected(std::uint16_t) const { return false; }
