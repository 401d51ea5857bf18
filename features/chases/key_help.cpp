// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/chases/chases.h"
#include "features/programmer/programmer.h"

namespace {

// The chase screen and the loop count, pattern and chase times screens it
// opens: their handlers take More and run the chase screen's keys.
bool ChaseScreens(screen::Id s) { return s == screen::kChase || s == screen::kChaseTimes; }
bool ChaseScreen(screen::Id s) { return s == screen::kChase; }
// The times of a scene, a chase, a snap and a step: ENTER and STORE keep them.
// The scene and step times choose the parameter bank their times are for.
bool SceneOrStepTimes(screen::Id s) { return s == screen::kSceneTimes || s == screen::kStepTimes; }
bool TimesScreens(screen::Id s) {
  return s == screen::kSceneTimes || s == screen::kChaseTimes || s == screen::kStepTimes;
}
bool StepScreen(screen::Id s) { return s == screen::kChaseStep; }
// The step times screen leaves these keys to the step screen's.
bool StepScreens(screen::Id s) { return s == screen::kChaseStep || s == screen::kStepTimes; }

// The editor's screens take SUBMASTER as their own key.
bool TakesSubmasterKey(screen::Id s) { return CProgrammer::IsEditorScreen(s); }

constexpr auto kChaseKeyHelp = HelpOf<&CChases::ChaseKeyHelp>;
constexpr auto kStepKeyHelp = HelpOf<&CChases::StepKeyHelp>;

const ScreenKeyHelp kRows[] = {
    // The chase screens.
    {ChaseScreens, kFnMore, kAnyArgument, kHelpChaseAdvanced},
    // BACK leaves them through the chase properties' way back.
    {ChaseScreens, kFnBack, kAnyArgument, kHelpBack},
    {ChaseScreen, kFnEnter, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseScreens, kFnView, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseScreens, kFnStep, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseScreens, kFnStepAlt, kAnyArgument, 0, kChaseKeyHelp},
    {ChaseScreens, kFnTime, kAnyArgument, 0, kChaseKeyHelp},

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

    // The playback number screen.

    // The playback command keys where the common keys take them.
    {TakesSubmasterKey, kFnSubmaster, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> ChasesKeyHelp{kRows};
