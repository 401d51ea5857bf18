// The help of the object keys where the main screen's keys take them
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/objects/objects.h"

namespace {

// The screens whose object keys fall back on the main screen's, one list a
// key (SCENE and CHASE alike); FOCUS, COLOR and BEAM open the library there.
constexpr screen::Id kSceneKeyScreens[] = {
    screen::kSnap, screen::kLibraryPick,
    screen::kPlaybackEditSelection, screen::kGrabFromEditor, screen::kParameterTimes};
constexpr screen::Id kSnapKeyScreens[] = {
    screen::kSnap, screen::kLibraryPick,
    screen::kPlaybackEditSelection, screen::kGrabFromEditor, screen::kParameterTimes};
constexpr screen::Id kCueKeyScreens[] = {
    screen::kSnap, screen::kLibraryPick,
    screen::kPlaybackEditSelection, screen::kGrabFromEditor, screen::kParameterTimes};
constexpr screen::Id kQlistKeyScreens[] = {
    screen::kSnap, screen::kLibraryPick,
    screen::kPlaybackEditSelection, screen::kGrabFromEditor, screen::kParameterTimes};
constexpr screen::Id kGroupKeyScreens[] = {
    screen::kSnap, screen::kLibraryPick,
    screen::kPlaybackEditSelection, screen::kGroupSelect, screen::kGrabFromEditor};
// EFFECT and LIB help on the same screens.
constexpr screen::Id kEffectAndLibKeyScreens[] = {
    screen::kSnap, screen::kPlaybackEditSelection, screen::kGrabFromEditor,
    screen::kParameterTimes};
constexpr screen::Id kBankKeyScreens[] = {
    screen::kSnap, screen::kPlaybackEditSelection};
constexpr screen::Id kParkKeyScreens[] = {
    screen::kSnap, screen::kLibraryPick,
    screen::kPlaybackEditSelection, screen::kGrabFromEditor, screen::kParameterTimes};
// The scene select takes ENTER as its own.
bool EnterScreens(screen::Id s) { return s == screen::kSceneSelect; }

constexpr ScreenKeyHelp kRows[] = {
    {OnScreens<kSceneKeyScreens>, kFnScene, kAnyArgument, kHelpScene},
    {OnScreens<kSceneKeyScreens>, kFnChase, kAnyArgument, kHelpChase},
    {OnScreens<kSnapKeyScreens>, kFnSnap, kAnyArgument, kHelpSnap},
    {OnScreens<kCueKeyScreens>, kFnCue, kAnyArgument, kHelpCue},
    {OnScreens<kQlistKeyScreens>, kFnQlist, kAnyArgument, kHelpQlist},
    {OnScreens<kGroupKeyScreens>, kFnGroup, kAnyArgument, kHelpGroup},
    {OnScreens<kEffectAndLibKeyScreens>, kFnEffect, kAnyArgument, kHelpEffect},
    {OnScreens<kEffectAndLibKeyScreens>, kFnEffectAlt, kAnyArgument, kHelpEffect},
    {OnScreens<kEffectAndLibKeyScreens>, kFnLib, kAnyArgument, kHelpLibrary},
    {OnScreens<kBankKeyScreens>, kFnBank, kAnyArgument, kHelpLibrary},
    {OnScreens<kParkKeyScreens>, kFnPark, kAnyArgument, 0, HelpOf<&CObjects::ParkKeyHelp>},
    {EnterScreens, kFnEnter, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> ObjectsKeyHelp{kRows};
