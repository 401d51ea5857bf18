// The keys of the system options screens (137 to 152), with their help
// (tables/screen_records.h). The screens inside the options menu hand the
// keys they do not take to it, and the menu hands its other keys on to the
// setup menu (the screen table's kAnotherScreen).
#include "features/playbacks/playbacks.h"
#include "features/system_options/system_options.h"

std::uint16_t BankKeyHelpOnSetup(const CConsoleContext& core, const InputEvent& e) {
  return CPlaybackKeys::Of(core).BankKeyHelp(e);
}

std::uint16_t UKeyHelpOnSetup(const CConsoleContext& core, const InputEvent& e) {
  return CPlaybackKeys::Of(core).PlaybackKeyHelp(e);
}

namespace {

constexpr KeyHelpOf kOptionHelp = HelpOf<&CSystemOptions::OptionKeyHelp>;

// 137 and 145: the options menu and the default time.
constexpr ScreenKey kOptionsMenuKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CSystemOptions::OnOptionTimeWheel>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, HandlerOf<&CSystemOptions::TypeOptionTime>, kHelpWhereKeyGoes},
    {kFnSysRate, kAnyArgument, HandlerOf<&CSystemOptions::RunSystemOptionKey>, kKeyRefused},
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::RunSystemOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CSystemOptions::StoreEditedTimeKey>, kHelpOk},
    {kFnBack, kAnyArgument, HandlerOf<&CSystemOptions::LeaveOptionScreenKey>, kHelpWhereKeyGoes},
};

// 138: the behaviour toggles; SYS RATE is the rate option here.
constexpr ScreenKey kBehaviorKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CSystemOptions::TakeKey>, kHelpWhereKeyGoes},  // the wheels set nothing
    {kFnSysRate, kAnyArgument, HandlerOf<&CSystemOptions::ToggleBehaviorOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::ToggleBehaviorOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
    {kFnTipOption, kAnyArgument, HandlerOf<&CSystemOptions::ToggleTipAtStartKey>, kHelpWhereKeyGoes},
};

// 139: the defaults, whose options open their editors.
constexpr ScreenKey kDefaultsKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CSystemOptions::LeaveOptionScreenKey>},
    {kFnSysRate, kAnyArgument, HandlerOf<&CSystemOptions::OpenDefaultsOptionKey>, kKeyRefused},
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::OpenDefaultsOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
};

// 140: the tools and the script keys.
constexpr ScreenKey kToolsKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CSystemOptions::GoBackKey>},
    {kFnSysRate, kAnyArgument, HandlerOf<&CSystemOptions::RunToolsOptionKey>, kKeyRefused},
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::RunToolsOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
    {kFnScript, kAnyArgument, HandlerOf<&CSystemOptions::RunScriptKey>, kHelpWhereKeyGoes},
};

// 142: the U-keys choose the home values scene, DELETE unassigns it. The
// screen's "Page" wheel pages the scenes, which the option screens' time
// wheel would not.
constexpr ScreenKey kHomeSceneKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CSystemOptions::SetHomeSceneKey>, kHelpHomeValues},
    {kFnDelete, kAnyArgument, HandlerOf<&CSystemOptions::ClearHomeSceneKey>, kHelpUnassignHomeValues},
    {kFnWheel, kAnyArgument, HandlerOf<&CConsoleContext::HandleWheel>, kHelpWhereKeyGoes},
};

// 143: the chase pattern keys.
constexpr ScreenKey kChasePatternKeys[] = {
    {kFnChasePattern, kAnyArgument, HandlerOf<&CSystemOptions::SetDefaultChasePatternKey>, kHelpWhereKeyGoes},
};

// 144: the U-keys choose the default dimmer curve.
constexpr ScreenKey kDefaultCurveKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CSystemOptions::SetDefaultCurveKey>, kHelpDefaultCurve},
};

// 146: the kinds of object time are chosen, with no help text; every other
// key is the options menu's, with the time edited kept for the kind.
constexpr ScreenHandler kEditObjectTime = HandlerOf<&CSystemOptions::EditObjectTimeKey>;
constexpr ScreenKey kObjectTimesKeys[] = {
    {kFnOption, 30, HandlerOf<&CSystemOptions::ChooseObjectTimeKindKey>},
    {kFnOption, 31, HandlerOf<&CSystemOptions::ChooseObjectTimeKindKey>},
    {kFnOption, 32, HandlerOf<&CSystemOptions::ChooseObjectTimeKindKey>},
    {kFnOption, 33, HandlerOf<&CSystemOptions::ChooseObjectTimeKindKey>},
    {kFnOption, kAnyArgument, kEditObjectTime, kHelpWhereKeyGoes, kOptionHelp},
    {kFnUKey, kAnyArgument, kEditObjectTime, kHelpWhereKeyGoes, UKeyHelpOnSetup},
};

// 149: the clock takes every key; the ones it does not use go back.
constexpr ScreenKey kClockKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CSystemOptions::OnClockWheel>},
    {kFnWheelPress, kAnyArgument, HandlerOf<&CSystemOptions::OnClockWheel>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CSystemOptions::OnClockKeypad>},
    {kFnNext, kAnyArgument, HandlerOf<&CSystemOptions::NextClockFieldKey>},
    {kAnyKey, kAnyArgument, HandlerOf<&CSystemOptions::GoBackKey>},
};

// 150 and 151: the store options take every key; the ones they do not use
// go back.
constexpr ScreenKey kStoreOptionsKeys[] = {
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::ToggleStoreOptionKey>},
    {kFnDefaultStoreOption, 0, HandlerOf<&CSystemOptions::OpenLibraryStoreOptionsKey>},
    {kFnDefaultStoreOption, 1, HandlerOf<&CSystemOptions::OpenLibraryStoreOptionsKey>},
    {kFnDefaultStoreOption, 2, HandlerOf<&CSystemOptions::OpenLibraryStoreOptionsKey>},
    {kAnyKey, kAnyArgument, HandlerOf<&CSystemOptions::GoBackKey>},
};
constexpr ScreenKey kLibraryStoreOptionsKeys[] = {
    {kFnDefaultStoreOption, 0x2000, HandlerOf<&CSystemOptions::ToggleLibraryStoreOptionKey>},
    {kFnDefaultStoreOption, 0x800, HandlerOf<&CSystemOptions::ToggleLibraryStoreOptionKey>},
    {kAnyKey, kAnyArgument, HandlerOf<&CSystemOptions::GoBackKey>},
};

// 152: the clear keys.
constexpr ScreenKey kClearSystemKeys[] = {
    {kFnClearMemory, kAnyArgument, HandlerOf<&CSystemOptions::ClearMemoryKey>, kHelpWhereKeyGoes},
};

}  // namespace

const ScreenKeys SystemOptionsScreenKeys{.keys = kOptionsMenuKeys, .handsOnTo = screen::kSetup};
const ScreenKeys BehaviorScreenKeys{.keys = kBehaviorKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys DefaultsScreenKeys{.keys = kDefaultsKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys ToolsScreenKeys{.keys = kToolsKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys HomeSceneScreenKeys{.keys = kHomeSceneKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys DefaultChasePatternScreenKeys{.keys = kChasePatternKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys DefaultCurveScreenKeys{.keys = kDefaultCurveKeys, .handsOnTo = screen::kSystemOptions};
// The time edited is kept for its kind before the options menu takes the key.
const ScreenKeys ObjectTimesScreenKeys{kObjectTimesKeys, nullptr, FrameOf<&CSystemOptions::EditObjectTimeThenHandOn>,
                                       screen::kSystemOptions};
const ScreenKeys ClockScreenKeys{kClockKeys};
const ScreenKeys StoreOptionsScreenKeys{kStoreOptionsKeys};
const ScreenKeys LibraryStoreOptionsScreenKeys{kLibraryStoreOptionsKeys};
const ScreenKeys ClearSystemScreenKeys{.keys = kClearSystemKeys, .handsOnTo = screen::kSystemOptions};
