// Lets the effects editor's tests set its display fields as a key or a
// wheel would have left them.
#pragma once

#include "controller/console_core.h"
#include "features/effects/effects.h"

struct EffectsEditorTestAccess {
  static EffectsEditorState& State(CConsoleCore& core) { return CEffectsEditor::Of(core).state_; }
};
