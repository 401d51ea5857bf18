// STAND-INS for key actions whose own parts are not built yet. Each keeps the
// key's road complete: it takes the key (57) and does only what the state that
// exists allows. Replace a function here by its real definition when its part
// lands, and delete it from this file.
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "screens/mode_table.h"

// Panel keys of the first pass.
MessageCode CConsoleCore::OnCeKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::PatchWizardCe(InputEvent*) { return msg::Done; }

// The common keys' actions.
// STAND-IN: GO and BACK of a Qlist playback come with the Qlist screens; until
// then GO starts the crossfader's next cue and BACK does nothing.
MessageCode CConsoleCore::GoQlistPlayback(std::uint32_t slot, bool back) {
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (back || ep == nullptr) return msg::Done;
  return ep->GoPot(slot);
}
MessageCode CConsoleCore::SaveLiveBankAndReleaseEditor() { return msg::Done; }
MessageCode CConsoleCore::SelectCurrentSelectionKind() {
  // No selection kind exists until the fixture sets do.
  return msg::IllegalKey;
}
MessageCode CConsoleCore::SelectEditorPlayback() { return msg::Done; }
MessageCode CConsoleCore::PendingStore(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::ToggleBehaviorOption(std::uint32_t) { return msg::Done; }

// Setup, patch and view.
MessageCode CConsoleCore::LeaveSetup(std::uint8_t) { return msg::Done; }
MessageCode CConsoleCore::EndPatchEdit() { return msg::Done; }
void CConsoleCore::ClearPatchSelections() {}
