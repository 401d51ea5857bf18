// The keys of the display select screen (161), with their help
// (tables/screen_records.h); the keys it does not take go on to the setup
// menu's. The diagnostics screen (154) leaves every key to the common keys.
#include "features/playbacks/playbacks.h"
#include "features/system/system.h"
#include "tables/screen_key_rows.h"

namespace {

constexpr std::uint32_t kAny = kAnyArgument;

constexpr ScreenKey kDisplaySelectKeys[] = {
    {kFnReset, kAny, KeylessOf<&CSystem::LeaveDisplaySelect>, kHelpReset},
    // CHAN, ML, EXTRA, PB and QLIST point at a layout; help as the common keys'.
    {kFnSelectionKind, kAny, HandlerOf<&CSystem::PointAtLayout>, kHelpWhereKeyGoes},
    {kFnPb, kAny, KeylessOf<&CSystem::PointAtPlaybackLayout>, kHelpPlayback},
    {kFnQlist, kAny, KeylessOf<&CSystem::PointAtQlistLayout>, kHelpQlist},
    {kFnWheel, kAny, KeylessOf<&CSystem::KeepPointerStill>},
    {kFnPrevNext, kAny, ArgumentOf<&CSystem::StepDisplaySelect>, kHelpWhereKeyGoes},
    {kFnKeypad, kAny, HandlerOf<&CSystem::DisplaySelectKeypad>, 0, KeypadKeyHelp},
    {kFnEnter, kAny, KeylessOf<&CSystem::ApplyDisplayLayout>},
    {kFnBack, kAny, KeylessOf<&CSystem::ApplyDisplayLayout>},
    {kFnOpenDisplaySelect, kAny, KeylessOf<&CSystem::OpenDisplaySelectDialog>},
};

// The U-keys select and flash the playbacks, as the common keys' do; help
// names the playback.
constexpr ScreenKey kUKeysOfPlaybacks[] = {
    {kFnUKey, kAny, HandlerOf<&CConsoleContext::CommonKeyHandler>, kKeyTaken, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

}  // namespace

const ScreenKeys DisplaySelectScreenKeys{.keys = kDisplaySelectKeys, .handsOnTo = screen::kSetup};
const ScreenKeys DiagnosticsScreenKeys{kUKeysOfPlaybacks};
