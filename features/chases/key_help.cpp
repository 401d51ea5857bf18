// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/chases/chases.h"
#include "features/programmer/programmer.h"

namespace {

// The chase screen and the loop count, pattern and chase times screens it
// opens: their handlers take More and run the chase screen's keys.
bool ChaseScreens(screen::Id s) {
  return s == screen::kChase || s == screen::kChaseLoops || s == screen::kChasePattern || s == screen::kChaseTimes;
}
// BACK leaves these through the chase properties' way back.
bool ChasePropertiesScreens(screen::Id s) { return ChaseScreens(s) || s == screen::kPlaybackProperties; }
bool ChaseScreen(screen::Id s) { return s == screen::kChase; }
// The times of a scene, a chase, a snap and a step: ENTER and STORE keep them.
// The scene and step times choose the parameter bank their times are for.
bool SceneOrStepTimes(screen::Id s) { return s == screen::kSceneTimes || s == screen::kStepTimes; }
bool TimesScreens(screen::Id s) {
  return s == screen::kSceneTimes || s == screen::kChaseTimes || s == screen::kSnapTimes || s == screen::kStepTimes;
}
bool ChaseLoopsScreen(screen::Id s) { return s == screen::kChaseLoops; }
bool ChasePatternScreen(screen::Id s) { return s == screen::kChasePattern; }
bool StepScreen(screen::Id s) { return s == screen::kChaseStep; }
// The step times screen leaves these keys to the step screen's.
bool StepScreens(screen::Id s) { return s == screen::kChaseStep || s == screen::kStepTimes; }
bool PlaybackPropertiesScreen(screen::Id s) { return s == screen::kPlaybackProperties; }
bool RateScreen(screen::Id s) { return s == screen::kRate; }
bool SubmasterScreen(screen::Id s) { return s == screen::kSubmaster; }
bool PlaybackControlScreen(screen::Id s) { return s == screen::kPlaybackControls; }
// The playback number screen leaves the keys it does not take to the
// playback control screen's.
bool PlaybackNumberScreen(screen::Id s) { return s == screen::kPlaybackNumber; }
// It takes SHIFT and CUE itself.
std::uint16_t PlaybackNumberKeyHelp(const CConsoleContext& core, const InputEvent& e) {
  if (e.code == kFnShiftOn || e.code == kFnCue) return 0;
  return CChases::Of(core).PlaybackControlOtherKeyHelp(e);
}
bool AssignPlaybackScreen(screen::Id s) { return s == screen::kAssignToPlayback; }
bool SpotControlScreen(screen::Id s) { return s == screen::kSpotControl; }

// The editor's screens take SUBMASTER as their own key.
bool TakesSubmasterKey(screen::Id s) { return CProgrammer::IsEditorScreen(s); }

constexpr auto kChaseKeyHelp = HelpOf<&CChases::ChaseKeyHelp>;
constexpr auto kStepKeyHelp = HelpOf<&CChases::StepKeyHelp>;
constexpr auto kEditPlaybackObjectHelp = HelpOf<&CChases::EditPlaybackObjectHelp>;

const ScreenKeyHelp kRows[] = {
    // The chase screens.
    {ChaseScreens, kFnMore, kAnyArgument, kHelpChaseAdvanced},
    {ChasePropertiesScreens, kFnBack, kAnyArgument, kHelpBack},
    {ChaseScreen, kFnEnter, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseScreens, kFnView, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseScreens, kFnStep, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseScreens, kFnStepAlt, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseScreens, kFnTime, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseLoopsScreen, kFnEnter, kAnyArgument, kHelpStoreLoops},
    {ChaseLoopsScreen, kFnStore, kAnyArgument, kHelpStoreLoops},
    {ChasePatternScreen, kFnEnter, kAnyArgument, kHelpStorePattern},
    {ChasePatternScreen, kFnStore, kAnyArgument, kHelpStorePattern},

    {TimesScreens, kFnEnter, kAnyArgument, kHelpStoreTimes},
    {TimesScreens, kFnStore, kAnyArgument, kHelpStoreTimes},
    {SceneOrStepTimes, kFnBank, kAnyArgument, kKeyTaken},

    // The step screen.
    {StepScreens, kFnView, kAnyArgument, 0, kStepKeyHelp},
    {StepScreens, kFnSelectionKind, kAnyArgument, 0, kStepKeyHelp},
    {StepScreens, kFnMore, kAnyArgument, 0, kStepKeyHelp},
    {StepScreens, kFnStep, kAnyArgument, 0, kStepKeyHelp},
    {StepScreens, kFnStepAlt, kAnyArgument, 0, kStepKeyHelp},
    {StepScreen, kFnPrevNext, kAnyArgument, 0, kStepKeyHelp},
    {StepScreen, kFnEnter, kAnyArgument, 0, kStepKeyHelp},
    {StepScreen, kFnStore, kAnyArgument, 0, kStepKeyHelp},

    // A playback's properties.
    {PlaybackPropertiesScreen, kFnTime, kAnyArgument, kHelpAssignmentTiming},
    {PlaybackPropertiesScreen, kFnStore, kAnyArgument, kHelpStoreIntoSnap},
    {PlaybackPropertiesScreen, kFnDelete, kAnyArgument, kHelpClearAssignment},
    {PlaybackPropertiesScreen, kFnEditObject, kAnyArgument, 0, kEditPlaybackObjectHelp},
    {PlaybackPropertiesScreen, kFnEnter, kAnyArgument, 0, kEditPlaybackObjectHelp},
    {PlaybackPropertiesScreen, kFnSelectionKind, kAnyArgument, 0, kEditPlaybackObjectHelp},

    // The rate and submaster screens.
    {RateScreen, kFnPlaybackSelect, kAnyArgument, 0, HelpOf<&CChases::RateSelectHelp>},
    {SubmasterScreen, kFnPlaybackSelect, kAnyArgument, 0, HelpOf<&CChases::SubmasterSelectHelp>},

    // Playback control, SELECT onto playbacks and spot control.
    {PlaybackControlScreen, kAnyKey, kAnyArgument, 0, HelpOf<&CChases::PlaybackControlKeyHelp>},
    {PlaybackNumberScreen, kAnyKey, kAnyArgument, 0, PlaybackNumberKeyHelp},
    {AssignPlaybackScreen, kFnPlaybackSelect, kAnyArgument, kHelpSelectPlaybacks},
    {AssignPlaybackScreen, kAnyKey, kAnyArgument, 0, HelpOf<&CChases::AssignPlaybackKeyHelp>},
    {SpotControlScreen, kFnUKey, kAnyArgument, kHelpControl},

    // The playback command keys where the common keys take them.
    {TakesSubmasterKey, kFnSubmaster, kAnyArgument, kKeyTaken},
    {nullptr, kFnHoldKeys, kAnyArgument, 0, HelpOf<&CChases::HoldKeyHelp>},
    {nullptr, kFnRate, kAnyArgument, kHelpRate},
    {nullptr, kFnSubmaster, kAnyArgument, kHelpSubmaster},
};

}  // namespace

const std::span<const ScreenKeyHelp> ChasesKeyHelp{kRows};
