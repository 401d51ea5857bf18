// STAND-INS for key actions whose own parts are not built yet. Each keeps the
// key's road complete: it takes the key (57) and does only what the state that
// exists allows. Replace a function here by its real definition when its part
// lands, and delete it from this file.
#include "controller/console_core.h"
#include "screens/mode_table.h"

// Panel keys of the first pass.
MessageCode CConsoleCore::OnGoKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnPageKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::ToggleBlackout(InputEvent*) {
  if (HelpState == 1) return ShowKeyHelp(8);
  return msg::Done;
}
MessageCode CConsoleCore::OnLockKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnModeKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnPresetFlashKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnCeKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::PatchWizardCe(InputEvent*) { return msg::Done; }

// The common keys' actions.
MessageCode CConsoleCore::ResetAction() {
  // The editor output and the map grid join the home reset here.
  return HomeReset(0);
}
std::uint32_t CConsoleCore::KeyScriptState() const { return 0; }
MessageCode CConsoleCore::SetScriptState(std::uint32_t) { return msg::Done; }
MessageCode CConsoleCore::SaveLiveBankAndReleaseEditor() { return msg::Done; }
MessageCode CConsoleCore::OnBankKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnSelectionKindKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::SelectCurrentSelectionKind() {
  // No selection kind exists until the fixture sets do.
  return msg::IllegalKey;
}
MessageCode CConsoleCore::OnPlaybackSelectKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnPbKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::SelectEditorPlayback() { return msg::Done; }
MessageCode CConsoleCore::ForgetChosenObject() { return msg::Done; }
MessageCode CConsoleCore::HandleWheel(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnPageWheelsKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnSoloKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnDirectPlaybackKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnLatchKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnQlistPlaybackKey(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::PendingStore(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::ToggleBlind(InputEvent*) {
  if (HelpState == 1) return ShowKeyHelp(9);
  // The editor playback's blind bit follows once the engine's slots exist.
  BlindFlag ^= 1;
  return msg::Done;
}
MessageCode CConsoleCore::ToggleBehaviorOption(std::uint32_t) { return msg::Done; }
MessageCode CConsoleCore::ToggleStoreOption(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::ApplyPlaybackGroupCommand(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::DeleteCommand(InputEvent*) { return msg::Done; }
MessageCode CConsoleCore::OnBackKey(InputEvent*) {
  if (HelpState == 1) return ShowKeyHelp(5);
  // The typed-number and setup-screen rules of BACK join here.
  return GoBack();
}
MessageCode CConsoleCore::ToggleSoundToLight(InputEvent*) { return msg::Done; }

// Setup, patch and view.
MessageCode CConsoleCore::LeaveSetup(std::uint8_t) { return msg::Done; }
MessageCode CConsoleCore::EndPatchEdit() { return msg::Done; }
void CConsoleCore::ClearPatchSelections() {}
MessageCode CConsoleCore::ViewKeyAction(InputEvent*) { return msg::Done; }

// The playback flash and select keys taken on the posting thread on screen 0.
void CConsoleCore::OnPlaybackKey(InputEvent) {}
