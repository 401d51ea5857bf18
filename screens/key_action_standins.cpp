// STAND-INS for key actions whose own parts are not built yet. Each keeps the
// key's road complete: it takes the key (57) and does only what the state that
// exists allows. Replace a function here by its real definition when its part
// lands, and delete it from this file.
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "screens/mode_table.h"

// The common keys' actions.
MessageCode CConsoleCore::SaveLiveBankAndReleaseEditor() { return msg::Done; }
MessageCode CConsoleCore::SelectEditorPlayback() { return msg::Done; }
MessageCode CConsoleCore::PendingStore(InputEvent*) { return msg::Done; }

