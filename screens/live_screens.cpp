// The keys of the main screen 0, the parent of most screens: their keys
// fall back on it, and it hands what it does not take to the common keys.
#include "controller/console_core.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "tables/mode_table.h"

namespace {

constexpr std::size_t kHelpEnter = 327;
constexpr std::size_t kHelpStep = 83;
constexpr std::uint32_t kIoScreen = 141;

}  // namespace

MessageCode CConsoleCore::OnMainScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnBank:
    case kFnLib: return OnLibKey(e);
    case kFnScene: return OnSceneKey(e);
    case kFnChase: return OnChaseKey(e);
    case kFnSnap: return OnSnapKey(e);
    case kFnQlist: return OnQlistKey(e);
    case kFnGroup: return OnGroupKey(e);
    case kFnPark: return OnParkKey(e);
    case kFnStartUp: return Calls.StartUp(static_cast<std::uint8_t>(e->argument), 0);
    case kFnSnapRecall: return OnSnapRecallKey(e);
    case kFnCue: return OnCueKey(e);
    case kFnEffect:
    case kFnEffectAlt: return OnEffectKey(e);
    case kFnEnter:
      if (Help.State == 1) return ShowKeyHelp(kHelpEnter);
      return OnShiftedEnterOrStep(e);
    case kFnStep:
      if (Help.State == 1) return ShowKeyHelp(kHelpStep);
      return OnShiftedEnterOrStep(e);
    case kFnSelectionPattern:
      Prompt.ActiveKey = 1;
      return OnSelectionPatternKey(e);
    case kFnActiveAll:
      Prompt.ActiveKey = 1;
      return Programmer().OnActiveAllKey(e);
    case kFnSoundToLight: return RunScreenHandler(kIoScreen, e);  // as on the I/O screen
    case kFnExtra: return Patch().OnDimPatchKey(e);
    default: return CommonKeyHandler(e);
  }
}

MessageCode CConsoleCore::OnShiftedEnterOrStep(InputEvent* e) {
  if (!ShiftHeld() || PendingPlaybackState != 2) return CommonKeyHandler(e);
  PendingPlaybackState = 0;
  Toggles.PlaybackTarget = 0;
  return msg::Done;
}
