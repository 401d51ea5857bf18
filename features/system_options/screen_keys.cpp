// The keys of the system options screens (137 to 152), with their help
// (tables/screen_records.h). The screens inside the options menu hand the
// keys they do not take to it, and the menu hands its own on to the setup
// menu.
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/system_options/system_options.h"

std::uint16_t SetupMenuKeyHelp(const CConsoleContext& core, const InputEvent& e) {
  return CPatch::Of(core).SetupKeyHelp(e);
}

std::uint16_t BankKeyHelpOnSetup(const CConsoleContext& core, const InputEvent& e) {
  return CPlaybackKeys::Of(core).BankKeyHelp(e);
}

std::uint16_t UKeyHelpOnSetup(const CConsoleContext& core, const InputEvent& e) {
  return CPlaybackKeys::Of(core).PlaybackKeyHelp(e);
}

namespace {

constexpr KeyHelpOf kOptionHelp = HelpOf<&CSystemOptions::OptionKeyHelp>;

// 137 and 145: the options menu and the default time.
constexpr ScreenKey kOptionsMenuOwnKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CSystemOptions::OnOptionTimeWheel>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, HandlerOf<&CSystemOptions::TypeOptionTime>, kHelpWhereKeyGoes},
    {kFnSysRate, kAnyArgument, HandlerOf<&CSystemOptions::RunSystemOptionKey>, kKeyRefused},
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::RunSystemOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CSystemOptions::StoreEditedTimeKey>, kHelpOk},
    {kFnBack, kAnyArgument, HandlerOf<&CSystemOptions::LeaveOptionScreenKey>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, kToSetupMenu, kHelpWhereKeyGoes, UKeyHelpOnSetup},
};
constexpr auto kOptionsMenuKeysAll = JoinKeys(kOptionsMenuOwnKeys, kSetupKeysThrough<kToSetupMenu>);

// The option keys and the U-keys the screens inside the menu leave to it.
constexpr ScreenKey kOptionAndUKeys[] = {
    {kFnOption, kAnyArgument, kToOptionsMenu, kHelpWhereKeyGoes, kOptionHelp},
    {kFnUKey, kAnyArgument, kToOptionsMenu, kHelpWhereKeyGoes, UKeyHelpOnSetup},
};
constexpr auto kInsideMenuKeys = JoinKeys(kOptionAndUKeys, kOptionsMenuKeys<kToOptionsMenu>);

// 138: the behaviour toggles; SYS RATE is the rate option here.
constexpr ScreenKey kBehaviorOwnKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CSystemOptions::TakeKey>, kHelpWhereKeyGoes},  // the wheels set nothing
    {kFnSysRate, kAnyArgument, HandlerOf<&CSystemOptions::ToggleBehaviorOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::ToggleBehaviorOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
    {kFnTipOption, kAnyArgument, HandlerOf<&CSystemOptions::ToggleTipAtStartKey>, kHelpWhereKeyGoes},
};
constexpr auto kBehaviorKeys = JoinKeys(kBehaviorOwnKeys, kInsideMenuKeys);

// 139: the defaults, whose options open their editors.
constexpr ScreenKey kDefaultsOwnKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CSystemOptions::LeaveOptionScreenKey>},
    {kFnSysRate, kAnyArgument, HandlerOf<&CSystemOptions::OpenDefaultsOptionKey>, kKeyRefused},
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::OpenDefaultsOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
};
constexpr auto kDefaultsKeys = JoinKeys(kDefaultsOwnKeys, kInsideMenuKeys);

// 140: the tools and the script keys.
constexpr ScreenKey kToolsOwnKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CSystemOptions::GoBackKey>},
    {kFnSysRate, kAnyArgument, HandlerOf<&CSystemOptions::RunToolsOptionKey>, kKeyRefused},
    {kFnOption, kAnyArgument, HandlerOf<&CSystemOptions::RunToolsOptionKey>, kHelpWhereKeyGoes, kOptionHelp},
    {kFnScript, kAnyArgument, HandlerOf<&CSystemOptions::RunScriptKey>, kHelpWhereKeyGoes},
};
constexpr auto kToolsKeys = JoinKeys(kToolsOwnKeys, kInsideMenuKeys);

// 142: the U-keys choose the home values scene, DELETE unassigns it.
constexpr ScreenKey kHomeSceneOwnKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CSystemOptions::SetHomeSceneKey>, kHelpHomeValues},
    {kFnDelete, kAnyArgument, HandlerOf<&CSystemOptions::ClearHomeSceneKey>, kHelpUnassignHomeValues},
};
constexpr auto kHomeSceneKeys = JoinKeys(kHomeSceneOwnKeys, kInsideMenuKeys);

// 143: the chase pattern keys.
constexpr ScreenKey kChasePatternOwnKeys[] = {
    {kFnChasePattern, kAnyArgument, HandlerOf<&CSystemOptions::SetDefaultChasePatternKey>, kHelpWhereKeyGoes},
};
constexpr auto kChasePatternKeys = JoinKeys(kChasePatternOwnKeys, kInsideMenuKeys);

// 144: the U-keys choose the default dimmer curve.
constexpr ScreenKey kDefaultCurveOwnKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CSystemOptions::SetDefaultCurveKey>, kHelpDefaultCurve},
};
constexpr auto kDefaultCurveKeys = JoinKeys(kDefaultCurveOwnKeys, kInsideMenuKeys);

// 146: the kinds of object time are chosen, with no help text; every other
// key is the options menu's, with the time edited kept for the kind.
constexpr ScreenHandler kEditObjectTime = HandlerOf<&CSystemOptions::EditObjectTimeKey>;
constexpr ScreenKey kObjectTimesOwnKeys[] = {
    {kFnOption, 30, HandlerOf<&CSystemOptions::ChooseObjectTimeKindKey>},
    {kFnOption, 31, HandlerOf<&CSystemOptions::ChooseObjectTimeKindKey>},
    {kFnOption, 32, HandlerOf<&CSystemOptions::ChooseObjectTimeKindKey>},
    {kFnOption, 33, HandlerOf<&CSystemOptions::ChooseObjectTimeKindKey>},
    {kFnOption, kAnyArgument, kEditObjectTime, kHelpWhereKeyGoes, kOptionHelp},
    {kFnUKey, kAnyArgument, kEditObjectTime, kHelpWhereKeyGoes, UKeyHelpOnSetup},
};
constexpr auto kObjectTimesKeys = JoinKeys(kObjectTimesOwnKeys, kOptionsMenuKeys<kEditObjectTime>);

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
constexpr ScreenKey kClearSystemOwnKeys[] = {
    {kFnClearMemory, kAnyArgument, HandlerOf<&CSystemOptions::ClearMemoryKey>, kHelpWhereKeyGoes},
};
constexpr auto kClearSystemKeys = JoinKeys(kClearSystemOwnKeys, kInsideMenuKeys);

}  // namespace

const ScreenKeys SystemOptionsScreenKeys{kOptionsMenuKeysAll, nullptr, kToSetupMenu};
const ScreenKeys BehaviorScreenKeys{kBehaviorKeys, nullptr, kToOptionsMenu};
const ScreenKeys DefaultsScreenKeys{kDefaultsKeys, nullptr, kToOptionsMenu};
const ScreenKeys ToolsScreenKeys{kToolsKeys, nullptr, kToOptionsMenu};
const ScreenKeys HomeSceneScreenKeys{kHomeSceneKeys, nullptr, kToOptionsMenu};
const ScreenKeys DefaultChasePatternScreenKeys{kChasePatternKeys, nullptr, kToOptionsMenu};
const ScreenKeys DefaultCurveScreenKeys{kDefaultCurveKeys, nullptr, kToOptionsMenu};
const ScreenKeys ObjectTimesScreenKeys{kObjectTimesKeys, nullptr, kEditObjectTime};
const ScreenKeys ClockScreenKeys{kClockKeys};
const ScreenKeys StoreOptionsScreenKeys{kStoreOptionsKeys};
const ScreenKeys LibraryStoreOptionsScreenKeys{kLibraryStoreOptionsKeys};
const ScreenKeys ClearSystemScreenKeys{kClearSystemKeys, nullptr, kToOptionsMenu};
