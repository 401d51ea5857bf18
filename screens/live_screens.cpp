// The keys of the main screen 0, the parent of most screens: their keys
// fall back on it, and it hands what it does not take to the common keys.
#include "controller/console_core.h"
#include "features/objects/objects.h"
#include "tables/mode_table.h"

namespace {

constexpr std::size_t kHelpEnter = 327;
constexpr std::size_t kHelpStep = 83;
constexpr std::uint32_t kIoScreen = 141;

}  // namespace

MessageCode CConsoleCore::OnMainScreenKey(InputEvent* e) {
  switch (e->code) {
    // Bank and Lib share the library handler.
    case kFnBank:
    case kFnLib: return ShowObjects().OnLibKey(e);
    case kFnScene: return ShowObjects().OnSceneKey(e);
    case kFnChase: return ShowObjects().OnChaseKey(e);
    case kFnSnap: return ShowObjects().OnSnapKey(e);
    case kFnQlist: return ShowObjects().OnQlistKey(e);
    case kFnGroup: return ShowObjects().OnGroupKey(e);
    case kFnPark: return ShowObjects().OnParkKey(e);
    case kFnStartUp: return Features().StartUp(static_cast<std::uint8_t>(e->argument), 0);
    case kFnSnapRecall: return ShowObjects().OnSnapRecallKey(e);
    case kFnCue: return ShowObjects().OnCueKey(e);
    case kFnEffect:
    case kFnEffectAlt: return ShowObjects().OnEffectKey(e);
    case kFnEnter:
      // Enter and Step show their own help entries when help is armed; otherwise both go to
      // OnShiftedEnterOrStep.
      if (Help.State == 1) return ShowKeyHelp(kHelpEnter);
      return OnShiftedEnterOrStep(e);
    case kFnStep:
      if (Help.State == 1) return ShowKeyHelp(kHelpStep);
      return OnShiftedEnterOrStep(e);
    case kFnSelectionPattern:
      // The active key of the prompt is marked before the key is handed on, for both the pattern
      // and the active-all keys.
      Prompt.ActiveKey = 1;
      return ShowObjects().OnSelectionPatternKey(e);
    case kFnActiveAll:
      Prompt.ActiveKey = 1;
      return Features().OnActiveAllKey(e);
    case kFnSoundToLight: return RunScreenHandler(kIoScreen, e);  // as on the I/O screen
    case kFnExtra: return Features().OnDimPatchKey(e);
    default: return CommonKeyHandler(e);
  }
}

MessageCode CConsoleCore::OnShiftedEnterOrStep(InputEvent* e) {
  // Only Shift held with pending playback state 2 is taken here, and it clears that state and the
  // playback target; any other Enter or Step goes to the common keys.
  if (!ShiftHeld() || PendingPlaybackState != 2) return CommonKeyHandler(e);
  PendingPlaybackState = 0;
  Toggles.PlaybackTarget = 0;
  return msg::Done;
}
