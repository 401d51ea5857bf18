// STAND-IN: what the lamps call of parts still to come. The snap screens
// replace the held snap.
#include "controller/console_core.h"

bool CConsoleCore::HeldSnapAssigned() const { return false; }
