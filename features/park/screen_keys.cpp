// The keys of the park screen (74) and the scene park screen (80), with
// their help (tables/screen_records.h).
#include "features/park/park.h"
#include "features/programmer/programmer.h"
#include "tables/screen_records.h"

namespace {

constexpr ScreenKey kParkKeys[] = {
    // RESET also ends the test and closes the address mode's working copy;
    // its help is RESET's.
    {kFnReset, kAnyArgument, HandlerOf<&CPark::OnParkResetKey>, kHelpReset},
    {kFnSelectionKind, kAnyArgument, HandlerOf<&CPark::SetParkFixtureSet>, 0, HelpOf<&CPark::SetKeyHelp>},
    // SCENE opens the park of a scene's levels.
    {kFnScene, kAnyArgument, HandlerOf<&CPark::OpenParkScene>},
    {kFnWheel, kAnyArgument, HandlerOf<&CPark::OnParkWheel>},
    {kFnLevel, kAnyArgument, HandlerOf<&CPark::OnParkLevelKey>, 0, HelpOf<&CPark::LevelKeyHelp>},
    {kFnLevelSoftKey, kAnyArgument, HandlerOf<&CPark::OnParkLevelKey>, 0, HelpOf<&CPark::LevelKeyHelp>},
    {kFnPrevNext, kAnyArgument, HandlerOf<&CPark::OnParkStepKey>, 0, HelpOf<&CPark::StepKeyHelp>},
    // PARK, ENTER and STORE park the selection.
    {kFnPark, kAnyArgument, HandlerOf<&CPark::ParkSelection>, kHelpParkSelected},
    {kFnEnter, kAnyArgument, HandlerOf<&CPark::ParkSelection>, kHelpParkSelected},
    {kFnStore, kAnyArgument, HandlerOf<&CPark::ParkSelection>, kHelpParkSelected},
    {kFnParkCommand, kAnyArgument, HandlerOf<&CPark::OnParkCommandKey>, 0, HelpOf<&CPark::CommandKeyHelp>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CPark::OnParkKeypad>, 0, KeypadKeyHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CPark::OnParkUKey>},
    {kFnParkDimmer, kAnyArgument, HandlerOf<&CPark::ToggleParkAddressMode>, kHelpParkByAddress},
    {kFnExtra, kAnyArgument, HandlerOf<&CPark::ToggleParkAddressMode>, kHelpParkByAddress},
    {kFnNextPort, kAnyArgument, HandlerOf<&CPark::ShowNextPort>},
    {kFnTest, kAnyArgument, HandlerOf<&CPark::OnParkTestKey>},
    {kFnParkOk, kAnyArgument, HandlerOf<&CPark::EnterParkScreenAgain>},
    {kFnFanDirection, kAnyArgument, HandlerOf<&CProgrammer::OnFanModeKey>},
    // GROUP is the main screen's GROUP key: the groups open, and the group
    // chosen there is what PARK then parks.
    {kFnGroup, kAnyArgument, HandlerOf<&CConsoleContext::OnMainScreenKey>, kHelpGroup},
};

constexpr ScreenKey kParkSceneKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CPark::OnParkSceneUKey>},
    {kFnPark, kAnyArgument, HandlerOf<&CPark::ParkSceneSelection>, kHelpParkSelected},
    {kFnParkCommand, kAnyArgument, HandlerOf<&CPark::OnParkSceneCommand>, 0, HelpOf<&CPark::CommandKeyHelp>},
    {kFnBack, kAnyArgument, HandlerOf<&CPark::OnParkSceneBack>},
    {kFnWheel, kAnyArgument, HandlerOf<&CPark::OnParkWheel>},
    {kFnParkOk, kAnyArgument, HandlerOf<&CPark::EnterParkScreenAgain>},
};

}  // namespace

// A number typed before a key on the park screen is taken first.
const ScreenKeys ParkScreenKeys{kParkKeys, HandlerOf<&CPark::TakeTypedParkKey>};
const ScreenKeys ParkSceneScreenKeys{kParkSceneKeys};
