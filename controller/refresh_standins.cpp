// STAND-IN: what the lamps call of parts still to come. The snap screens
// replace the held snap and the effects editor its built-in effects.
#include "controller/console_core.h"

bool CConsoleCore::HeldSnapAssigned() const { return false; }
const char* CConsoleCore::BuiltInEffectName(std::uint32_t) const { return nullptr; }
