// The help of STORE, and of the keys that store by number on the store
// target screens (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/store/store.h"

namespace {

// The screens where ENTER, STORE and the object-number keys store by number.
constexpr screen::Id kStoreByNumberScreens[] = {
    screen::kStoreQlist, screen::kStoreGroup, screen::kStoreLibrary, screen::kStoreEffect,
    screen::kStoreScene, screen::kStoreChase, screen::kStoreSnap};

// The snap screen and the screens of its playback entries.
constexpr screen::Id kSnapScreens[] = {
    screen::kSnap, screen::kPlaybackAssignment, screen::kPlaybackAssignmentScene, screen::kPlaybackAssignmentChase};

constexpr ScreenKeyHelp kRows[] = {
    {OnScreens<kStoreByNumberScreens>, kFnEnter, kAnyArgument, 0, HelpOf<&CStore::StoreNumberKeyHelp>},
    {OnScreens<kStoreByNumberScreens>, kFnStore, kAnyArgument, 0, HelpOf<&CStore::StoreNumberKeyHelp>},
    {OnScreens<kStoreByNumberScreens>, kFnUKey, kAnyArgument, 0, HelpOf<&CStore::StoreNumberKeyHelp>},
    {OnScreens<kSnapScreens>, kFnStore, kAnyArgument, 0, HelpOf<&CStore::SnapStoreKeyHelp>},
    {nullptr, kFnStore, kAnyArgument, 0, HelpOf<&CStore::StoreKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> StoreKeyHelp{kRows};
