// The keys of the free playback screen (91), the playback number screen
// (115) and the view screen (119), with their help (tables/screen_records.h).
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/playbacks/playbacks.h"
#include "tables/screen_records.h"

namespace {

constexpr ScreenKey kFreePlaybackKeys[] = {
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CPlaybackKeys::FreeSelectedPlayback>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::KeypadEntry>, kHelpWhereKeyGoes, KeypadKeyHelp},
    {kFnEnter, kAnyArgument, HandlerOf<&CPlaybackKeys::FreeTypedPlayback>},
    // DELETE leaves the screen as every other key does.
    {kFnDelete, kAnyArgument, HandlerOf<&CPlaybackKeys::LeaveFreePlaybackScreen>, kKeyRefused},
};

// The playback number screen leaves the keys it does not take to the
// playback control screen's, which step back to the screen before on the
// second; the digits and the preset flash keys have that screen's help.
constexpr ScreenKey kPlaybackNumberKeys[] = {
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::KeypadEntry>, kHelpWhereKeyGoes},
    {kFnShiftOn, kAnyArgument, HandlerOf<&CPlaybackKeys::SelectPlaybackRange>, kHelpPlaybackSelect},
    {kFnCue, kAnyArgument, HandlerOf<&CCues::StartLinkStore>, kHelpWhereKeyGoes},
    {kAnyKey, kAnyArgument, HandlerOf<&CChases::OnPlaybackControlOtherKey>, kHelpWhereKeyGoes,
     HelpOf<&CChases::PlaybackControlOtherKeyHelp>},
};

// The view screen takes every key: RESET and BACK leave it, the others step
// or do nothing.
constexpr ScreenKey kViewKeys[] = {
    {kFnReset, kAnyArgument, HandlerOf<&CPlaybackKeys::LeaveViewScreen>},
    {kFnBack, kAnyArgument, HandlerOf<&CPlaybackKeys::LeaveViewScreen>},
    {kFnPrevNext, kAnyArgument, HandlerOf<&CPlaybackKeys::StepViewedObject>},
    {kFnTime, kAnyArgument, HandlerOf<&CPlaybackKeys::ToggleViewTimeKind>},
    {kAnyKey, kAnyArgument, HandlerOf<&CPlaybackKeys::KeepViewScreen>},
};

}  // namespace

// Any other key leaves for the main screen, refused.
const ScreenKeys FreePlaybackScreenKeys{kFreePlaybackKeys, nullptr,
                                        EndsFirst<HandlerOf<&CPlaybackKeys::LeaveFreePlaybackScreen>>};
const ScreenKeys PlaybackNumberScreenKeys{kPlaybackNumberKeys};
const ScreenKeys ViewScreenKeys{kViewKeys};
