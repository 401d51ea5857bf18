// The helpers that give a running console a rig, a show and answers to its
// questions: the console's tests use them over the whole console, a
// feature's tests over a playing core.
#pragma once

#include "console/console_system.h"
#include "controller/tests/playing_console.h"
