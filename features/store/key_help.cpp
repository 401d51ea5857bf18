// The help of STORE, and of the keys that store by number on the store
// target screens (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/store/store.h"

namespace {

// The screens where ENTER, STORE and the object-number keys store by number.
constexpr screen::Id kStoreByNumberScreens[] = {
    screen::kStoreQlist, screen::kStoreGroup, screen::kStoreLibrary, screen::kStoreEffect,
    screen::kStoreScene, screen::kStoreChase, screen::kStoreSnap};

// The store screen, where ENTER stores as STORE does; on every store screen
// STEP stores into the next object.
bool StoreScreen(screen::Id s) { return s == screen::kStore; }
bool StoreStepScreens(screen::Id s) { return StoreScreen(s) || OnScreens<kStoreByNumberScreens>(s); }

// The store screens take the object keys as the kind of object to store.
bool AnyStoreScreen(screen::Id s) { return StoreScreen(s) || OnScreens<kStoreByNumberScreens>(s); }
std::uint16_t ObjectKeyTaken(const CConsoleContext&, const InputEvent& e) {
  switch (e.code) {
    case kFnScene:
    case kFnChase:
    case kFnSnap:
    case kFnLib:
    case kFnBank:
    case kFnGroup:
    case kFnEffect:
    case kFnQlist:
    case kFnCue: return kKeyTaken;
    default: return 0;
  }
}

// The snap screen.
constexpr screen::Id kSnapScreens[] = {screen::kSnap};

constexpr ScreenKeyHelp kRows[] = {
    {OnScreens<kStoreByNumberScreens>, kFnEnter, kAnyArgument, 0, HelpOf<&CStore::StoreNumberKeyHelp>},
    {OnScreens<kStoreByNumberScreens>, kFnStore, kAnyArgument, 0, HelpOf<&CStore::StoreNumberKeyHelp>},
    {OnScreens<kStoreByNumberScreens>, kFnUKey, kAnyArgument, 0, HelpOf<&CStore::StoreNumberKeyHelp>},
    {StoreScreen, kFnEnter, kAnyArgument, 0, HelpOf<&CStore::StoreKeyHelp>},
    {AnyStoreScreen, kAnyKey, kAnyArgument, 0, ObjectKeyTaken},
    {StoreStepScreens, kFnStep, kAnyArgument, kKeyTaken},
    {OnScreens<kSnapScreens>, kFnStore, kAnyArgument, 0, HelpOf<&CStore::SnapStoreKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> StoreKeyHelp{kRows};
