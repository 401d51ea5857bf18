// STAND-IN until the screen table and the key dispatch are built: no handler
// takes any key (94) and every mode reads as an empty screen record. This
// keeps the event road complete and testable. Replace this whole file with
// the real definitions of the four functions below (screens/).
#include "controller/console_core.h"

MessageCode CConsoleCore::HandleGlobalKeys(InputEvent*) { return msg::IllegalKey; }

MessageCode CConsoleCore::CallModeHandler(InputEvent*) { return msg::IllegalKey; }

ModeTraits CConsoleCore::CurrentModeTraits() const { return ModeTraits{}; }

void CConsoleCore::OnPlaybackKey(InputEvent) {}
