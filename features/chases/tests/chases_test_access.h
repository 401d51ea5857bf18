// What the tests set directly in the chases feature: the chase editor's
// settings, as the object screens leave them after opening a chase.
#pragma once

#include "features/chases/chases.h"

struct ChasesTestAccess {
  static ChaseEditState& ChaseEditor(CChases& chases) { return chases.chase_edit_; }
};
