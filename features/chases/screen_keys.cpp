// The keys of the chases' screens, with their help (tables/screen_records.h).
#include "features/chases/chases.h"
#include "features/playbacks/playbacks.h"
#include "tables/screen_records.h"

namespace {

constexpr ScreenKey kRateKeys[] = {
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CChases::OnRateSelectKey>, 0, HelpOf<&CChases::RateSelectHelp>},
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnRateWheel>},
    {kFnWheelPress, kAnyArgument, HandlerOf<&CChases::OnRateWheel>},
    {kFnTeach, kAnyArgument, HandlerOf<&CChases::OnTeachRate>},
    {kFnResetRate, kAnyArgument, HandlerOf<&CChases::OnResetRate>},
    // ENTER leaves the screen as BACK does.
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::LeaveRateScreen>, kHelpBack},
    // The screen's own "All" soft key keeps the screen.
    {kFnAll, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>},
};

// The level keys, the keypad and AT set the submaster's level; their help
// is the keys' common text.
constexpr ScreenKey kSubmasterKeys[] = {
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CChases::OnSubmasterSelectKey>, 0,
     HelpOf<&CChases::SubmasterSelectHelp>},
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnSubmasterWheel>},
    {kFnLevel, kAnyArgument, HandlerOf<&CChases::SetSubmasterLevelAfterAt>, kHelpWhereKeyGoes},
    {kFnLevelSoftKey, kAnyArgument, HandlerOf<&CChases::SetSubmasterLevelAfterAt>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, HandlerOf<&CChases::OnSubmasterKeypad>, kHelpWhereKeyGoes},
    // ENTER leaves the screen as BACK does.
    {kFnEnter, kAnyArgument, HandlerOf<&CPlaybackKeys::OnBackKey>, kHelpBack},
    {kFnAt, kAnyArgument, HandlerOf<&CChases::TakeSubmasterAt>, kHelpWhereKeyGoes},
    {kFnResetSubmaster, kAnyArgument, HandlerOf<&CChases::OnResetSubmaster>},
    // The U-keys flash playbacks, as on the main screen.
    {kFnUKey, kAnyArgument, HandlerOf<&CConsoleContext::OnMainScreenKey>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

}  // namespace

const ScreenKeys RateScreenKeys{kRateKeys, nullptr, HandlerOf<&CChases::OnRateScreenExit>};
const ScreenKeys SubmasterScreenKeys{kSubmasterKeys};
