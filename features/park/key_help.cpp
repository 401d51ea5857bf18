// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/park/park.h"

namespace {

bool IsParkScreen(screen::Id s) { return s == screen::kParkAndTest; }
bool IsScenePark(screen::Id s) { return s == screen::kParkScene; }

constexpr ScreenKeyHelp kRows[] = {
    // RESET also ends the test and closes the address mode's working copy;
    // its help is RESET's.
    {IsParkScreen, kFnReset, kAnyArgument, kHelpReset},
    {IsParkScreen, kFnSelectionKind, kAnyArgument, 0, HelpOf<&CPark::SetKeyHelp>},
    {IsParkScreen, kFnLevel, kAnyArgument, 0, HelpOf<&CPark::LevelKeyHelp>},
    {IsParkScreen, kFnLevelSoftKey, kAnyArgument, 0, HelpOf<&CPark::LevelKeyHelp>},
    {IsParkScreen, kFnPrevNext, kAnyArgument, 0, HelpOf<&CPark::StepKeyHelp>},
    {IsParkScreen, kFnParkDimmer, kAnyArgument, kHelpParkByAddress},
    {IsParkScreen, kFnExtra, kAnyArgument, kHelpParkByAddress},
    // PARK, ENTER and STORE park the selection there.
    {IsParkScreen, kFnPark, kAnyArgument, kHelpParkSelected},
    // SCENE opens the park of a scene's levels.
    {IsParkScreen, kFnScene, kAnyArgument, kKeyTaken},
    {IsParkScreen, kFnEnter, kAnyArgument, kHelpParkSelected},
    {IsParkScreen, kFnStore, kAnyArgument, kHelpParkSelected},
    {IsParkScreen, kFnParkCommand, kAnyArgument, 0, HelpOf<&CPark::CommandKeyHelp>},
    {IsScenePark, kFnPark, kAnyArgument, kHelpParkSelected},
    {IsScenePark, kFnParkCommand, kAnyArgument, 0, HelpOf<&CPark::CommandKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> ParkKeyHelp{kRows};
