// States the key tables build on the moving-light rig before their rows,
// as a user leaves them from the panel. Each fails the calling test when a
// step does not show.
#pragma once

#include "tests/e2e/flow_console.h"

namespace flow {

// --- the rig ---------------------------------------------------------------
// The rig patched from a new show, the grand master up, at home.
void RigReady(FlowConsole& console);

// --- Qlists ---------------------------------------------------------------
// RigReady; Qlist 1 on the crossfader holds cues
// 1, 2 and 3 (channels 1, 2 and 3 at full) and Qlist 2 is a copy of it.
void RigWithTwoQlistsOfThreeCues(FlowConsole& console);

}  // namespace flow
