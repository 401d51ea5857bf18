// What the tests set and read directly in the patch feature: the patch
// screens' state.
#pragma once

#include "features/patch/patch.h"

class PatchTestAccess {
 public:
  static PatchScreenState& State(CPatch& patch) { return patch.state_; }
};
