// States the key tables build on the moving-light rig before their rows,
// as a user leaves them from the panel. Each fails the calling test when a
// step does not show.
#pragma once

#include "tests/e2e/panel_console.h"

namespace flow {

// --- the rig ---------------------------------------------------------------
// A console on the rig (RigConsole patches it as it starts) with the grand
// master up, at home.
void RigReady(PanelConsole& console);

// --- Qlists ---------------------------------------------------------------
// RigReady; Qlist 1 on the crossfader holds cues
// 1, 2 and 3 (channels 1, 2 and 3 at full) and Qlist 2 is a copy of it.
void RigWithTwoQlistsOfThreeCues(PanelConsole& console);

}  // namespace flow
