// What the tests read directly in the fader input feature: its state.
#pragma once

#include "features/fader_input/fader_input.h"

struct FaderInputTestAccess {
  static const FaderInputState& State(const CFaderInput& faders) { return faders.state_; }
};
