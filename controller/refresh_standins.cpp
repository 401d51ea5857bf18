// STAND-IN: what the periodic refresh and the lamps call of parts still to
// come. The fader input replaces the first three, the programmer the fixture
// levels, the snap screens the held snap and the effects editor its built-in
// effects.
#include "controller/console_core.h"

void CConsoleCore::CheckFaderContext() {}
void CConsoleCore::ProcessChannelFaders() {}
void CConsoleCore::ProcessPlaybackFaders(std::uint32_t) {}
std::uint8_t CConsoleCore::EditorFixtureLevel(std::uint32_t) const { return 0; }
bool CConsoleCore::HeldSnapAssigned() const { return false; }
const char* CConsoleCore::BuiltInEffectName(std::uint32_t) const { return nullptr; }
