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
// The settings screens that take SYS RATE as their own option key, which
// has no option 5 there: only the behaviour screen's is the rate option.
bool RefusesSysRate(Id s) {
  switch (s) {
    case Id::kSystemOptions:
    case Id::kDefaults:
    case Id::kTools:
    case Id::kHomeValuesScene:
    case Id::kDefaultChasePattern:
    case Id::kDefaultDimmerCurve:
    case Id::kDefaultTime:
    case Id::kObjectTimes:
    case Id::kClearSystem:
    case Id::kUsers:
    case Id::kUploadShows:
    case Id::kUploadDevices: return true;
    default: return false;
  }
}

// The clock and the store options take every key as their own.
bool TakesEveryKey(Id s) { return s == Id::kClock || s == Id::kStoreOptionsScene || s == Id::kStoreOptionsLibrary; }

constexpr auto kOptionHelp = HelpOf<&CSystemOptions::OptionKeyHelp>;

constexpr ScreenKeyHelp kRows[] = {
    // The kinds of object time: chosen, with no help text.
    {ObjectTimes, kFnOption, 30, kKeyTaken},
    {ObjectTimes, kFnOption, 31, kKeyTaken},
    {ObjectTimes, kFnOption, 32, kKeyTaken},
    {ObjectTimes, kFnOption, 33, kKeyTaken},
    {OptionScreens, kFnOption, kAnyArgument, 0, kOptionHelp},
    {HomeScene, kFnUKey, kAnyArgument, kHelpHomeValues},
    {HomeScene, kFnDelete, kAnyArgument, kHelpUnassignHomeValues},
    {DefaultCurve, kFnUKey, kAnyArgument, kHelpDefaultCurve},
    {RefusesSysRate, kFnSysRate, kAnyArgument, kKeyRefused},
    {TakesEveryKey, kAnyKey, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> SystemOptionsKeyHelp{kRows};
