// The page fillers that the composer calls by display mode and whose
// screens are not built yet.
// STAND-IN: the dimmer-curve screens fill the curve cells and the effects
// editor the wave cells here; until then those displays show their cleared
// cells.
#include "controller/console_core.h"

void CConsoleCore::RenderEffectWaveCells() {}
