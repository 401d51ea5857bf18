// STAND-INS for key actions whose own parts are not built yet. Each keeps the
// key's road complete: it takes the key (57) and does only what the state that
// exists allows. Replace a function here by its real definition when its part
// lands, and delete it from this file.
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "screens/mode_table.h"

// Panel keys of the first pass.
MessageCode CConsoleCore::PatchWizardCe(InputEvent*) { return msg::Done; }

// The common keys' actions.
MessageCode CConsoleCore::SaveLiveBankAndReleaseEditor() { return msg::Done; }
MessageCode CConsoleCore::SelectEditorPlayback() { return msg::Done; }
MessageCode CConsoleCore::PendingStore(InputEvent*) { return msg::Done; }

// STAND-IN: the DMX patch keys the editor's DELETE reaches (K36): nothing is patched by the
// editor until the address screens' own actions exist.
MessageCode CConsoleCore::OnDimPatchKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::ClearPatchedAddresses() { return msg::Done; }
