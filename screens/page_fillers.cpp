// The page fillers that the composer calls by display mode and whose
// screens are not built yet.
// STAND-IN: the effects editor fills the wave cells here; until then that
// display shows its cleared cells.
#include "controller/console_core.h"

void CConsoleCore::RenderEffectWaveCells() {}
