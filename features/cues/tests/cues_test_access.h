// What the tests set directly in the cues feature: the snap editor's times
// and loop, as opening a snap leaves them.
#pragma once

#include "features/cues/cues.h"

struct CuesTestAccess {
  static SnapEditState& SnapEditor(CCues& cues) { return cues.snap_edit_; }
};
