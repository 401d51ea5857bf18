// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/system_options/system_options.h"

namespace {

using screen::Id;

// The screens whose handlers hand the option keys to the option functions.
bool OptionScreens(Id s) {
  switch (s) {
    case Id::kSystemOptions:
    case Id::kBehavior:
    case Id::kDefaults:
    case Id::kTools:
    case Id::kHomeValuesScene:
    case Id::kDefaultChasePattern:
    case Id::kDefaultDimmerCurve:
    case Id::kDefaultTime:
    case Id::kObjectTimes:
    case Id::kClearSystem: return true;
    default: return false;
  }
}

bool ObjectTimes(Id s) { return s == Id::kObjectTimes; }
bool HomeScene(Id s) { return s == Id::kHomeValuesScene; }
bool DefaultCurve(Id s) { return s == Id::kDefaultDimmerCurve; }

// The screens whose own handlers keep SYS RATE from the behaviour screen:
// there it does in help mode what it does there.
bool KeepsSysRate(Id s) {
  switch (s) {
    case Id::kRate:
    case Id::kTextEntry:
    case Id::kQuestion:
    case Id::kNotice:
    case Id::kEffectCopyToParameter:
    case Id::kGroupSelect:
    case Id::kPlaybackControls:
    case Id::kAssignToPlayback:
    case Id::kQlistSnapPlaybacks:
    case Id::kRenumberCues:
    case Id::kFreePlayback:
    case Id::kSelectionPattern:
    case Id::kPlaybackNumber:
    case Id::kView:
    case Id::kClock:
    case Id::kStoreOptionsScene:
    case Id::kStoreOptionsLibrary:
    case Id::kLock: return true;
    default: return false;
  }
}

constexpr auto kOptionHelp = HelpOf<&CSystemOptions::OptionKeyHelp>;

constexpr ScreenKeyHelp kRows[] = {
    // The kinds of object time are chosen in help mode too.
    {ObjectTimes, kFnOption, 30, kKeyActs},
    {ObjectTimes, kFnOption, 31, kKeyActs},
    {ObjectTimes, kFnOption, 32, kKeyActs},
    {ObjectTimes, kFnOption, 33, kKeyActs},
    {OptionScreens, kFnOption, kAnyArgument, 0, kOptionHelp},
    {HomeScene, kFnUKey, kAnyArgument, kHelpHomeValues},
    {HomeScene, kFnDelete, kAnyArgument, kHelpUnassignHomeValues},
    {DefaultCurve, kFnUKey, kAnyArgument, kHelpDefaultCurve},
    {KeepsSysRate, kFnSysRate, kAnyArgument, kKeyActs},
    // Every other screen hands SYS RATE to the behaviour screen.
    {nullptr, kFnSysRate, kAnyArgument, 0, kOptionHelp},
};

}  // namespace

const std::span<const ScreenKeyHelp> SystemOptionsKeyHelp{kRows};
