// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "controller/console_context.h"
#include "controller/keypad_entry.h"
#include "features/playbacks/playbacks.h"

namespace {

using namespace screen;

// The effects editor pages its own wheel layers.
bool PagesOwnWheelBanks(Id s) { return s == kEffectsEditor; }

// The submaster and assignment screens take SELECT as their own: their rows
// name the keys that have a help text there.
bool TakesSelectItself(Id s) {
  return ScreenIn(s, {kSubmaster, kPlaybackAssignment, kPlaybackAssignmentScene, kPlaybackAssignmentChase,
                      kFlashAndHighlight});
}

// The scene copy and move screens take GRAB as the source of the scenes.
bool TakesGrabOn(Id s) { return s == kMoveScene || s == kCopyScene; }

bool TakesFlashItself(Id s) { return s == kFlashAndHighlight; }

// Where the U-keys flash playbacks; elsewhere they name the screen's objects.
bool HandsUKeysOn(Id s) {
  return ScreenIn(s, {kMain, kSubmaster, kScene, kChase, kSnap, kLibrary, kGroup, kEffect, kChaseStep, kSceneTimes,
                     kChaseTimes, kSnapTimes, kStepTimes, kChaseLoops, kChasePattern, kPlaybackProperties,
                     kCueEditor, kQlist, kCue, kCueTimes, kTrigger, kLibraryCategory, kStoreCue,
                     kEffectStoreOptions, kCopyMoveExchangeSource, kGrabFromEditor, kParameterTimes,
                     kSetup, kFixtureQuantity, kSystemOptions, kBehavior, kDefaults, kTools, kIo,
                     kDefaultChasePattern, kDefaultTime, kObjectTimes, kSoundToLight, kEthernet, kClearSystem,
                     kSmpte, kDiagnostics, kMidi, kUsers, kUserCodes, kDisplaySelect});
}

// Where else the bank keys choose the wheel banks; the object screens take
// BANK as LIB, and the store and times screens as their own key.
bool HandsBankOn(Id s) {
  return ScreenIn(s, {kMoveScene, kMoveChase, kMoveSnap, kMoveLibrary, kMoveEffect, kMoveGroup, kMoveSceneIntoStep,
                     kMoveStep, kCopyScene, kCopyChase, kCopySnap, kCopyLibrary, kCopyEffect, kCopyGroup,
                     kCopySceneIntoStep, kCopyStep, kLibraryPick, kEffectCopyToParameter, kSpotControl,
                     kPlaybackProperties, kParkAndTest, kParkScene, kSetup, kFixtureQuantity,
                     kDevice, kFixtureAddresses, kDmxAddresses, kLoadShow, kPartialLoad, kSaveShow, kDeleteShow,
                     kDeviceLibrary, kDeleteDevice, kFixtureProperties, kXyPatch, kDimmerProperties, kDimmerCurve,
                     kSystemOptions, kBehavior, kDefaults, kTools, kIo, kHomeValuesScene, kDefaultChasePattern,
                     kDefaultDimmerCurve, kDefaultTime, kObjectTimes, kSoundToLight, kEthernet, kClearSystem,
                     kSmpte, kDiagnostics, kMidi, kUsers, kUserCodes, kUploadShows, kUploadDevices,
                     kDisplaySelect});
}

// The object screens and the Qlist and cue screens hand their keys to the
// main screen's only while no number is typed and no object is on the
// level; otherwise some of them take SELECT, the U-keys or the flash keys
// for their object, and those keys are the screen's own, with no help text.
bool ObjectChosenOrTyped(const CConsoleContext& core) {
  return core.Entry.TypedNumber != keypad::kNoNumber || core.Keypad.range || core.ObjectIdOnLevel() != kNone32;
}

// On the object screens a U-key within the numbers of the level's object
// type counts as a typed number.
constexpr std::uint32_t kUKeyObjectNumbers[11] = {0, 240, 72, 72, 84, 108, 72, 48, 22, 72, 9999};

bool UKeyNamesObject(const CConsoleContext& core, const InputEvent& e) {
  const std::uint32_t type = core.Path.ObjectTypes[core.ObjectLevelIndex()];
  return type < std::size(kUKeyObjectNumbers) && e.argument <= kUKeyObjectNumbers[type];
}

bool TakesSelectForObject(Id s) { return ScreenIn(s, {kScene, kChase, kChaseStep, kQlist, kCue}); }
bool TakesFlashForObject(Id s) { return s == kCue; }
bool FramesUKeys(Id s) { return ScreenIn(s, {kScene, kChase, kSnap, kLibrary, kGroup, kEffect, kChaseStep, kLibraryCategory}); }
bool TakesUKeysForObject(Id s) { return FramesUKeys(s) || ScreenIn(s, {kQlist, kCue, kCueEditor, kStoreCue}); }

std::uint16_t ObjectScreenKeyHelp(const CConsoleContext& core, const InputEvent& e) {
  const bool taken = ObjectChosenOrTyped(core) ||
                     (e.code == kFnUKey && FramesUKeys(core.Modes.CurrentMode) && UKeyNamesObject(core, e));
  return taken ? kKeyTaken : CPlaybackKeys::Of(core).PlaybackKeyHelp(e);
}

// The main screen's ENTER and STEP work only with SHIFT, while a playback
// entry waits to be stored; they have no common meaning.
std::uint16_t ShiftedEnterOrStepHelp(const CConsoleContext& core, const InputEvent&) {
  return core.ShiftHeld() && CPlaybackKeys::Of(core).PendingPlaybackState() == 2 ? kKeyTaken : kKeyRefused;
}

bool IsMainScreen(Id s) { return s == kMain; }

// ENTER leaves the rate and submaster screens as BACK does.
bool EnterGoesBackOn(Id s) { return s == kRate || s == kSubmaster; }

bool IsPlaybackNumberScreen(Id s) { return s == kPlaybackNumber; }
// The view screen takes every key: RESET and BACK leave it, the others step
// or do nothing.
bool IsViewScreen(Id s) { return s == kView; }
// The free playback screen frees the playback of a SELECT or a typed number;
// every other key leaves it as ILLEGAL.
bool IsFreePlaybackScreen(Id s) { return s == kFreePlayback; }

constexpr ScreenKeyHelp kRows[] = {
    {IsMainScreen, kFnEnter, kAnyArgument, 0, ShiftedEnterOrStepHelp},
    {IsMainScreen, kFnStep, kAnyArgument, 0, ShiftedEnterOrStepHelp},
    {nullptr, kFnSolo, kAnyArgument, kHelpSolo},
    {nullptr, kFnLatch, kAnyArgument, kHelpLatch},
    {nullptr, kFnBlind, kAnyArgument, kHelpBlind},
    {nullptr, kFnBlindAlt, kAnyArgument, kHelpBlind},
    {nullptr, kFnPlaybackGroup, kAnyArgument, 0, HelpOf<&CPlaybackKeys::AllOffKeyHelp>},
    {PagesOwnWheelBanks, kFnPageWheels, kAnyArgument, kKeyTaken},
    {nullptr, kFnPageWheels, kAnyArgument, kHelpPageWheelBank},
    {HandsBankOn, kFnBank, kAnyArgument, 0, HelpOf<&CPlaybackKeys::BankKeyHelp>},
    {EnterGoesBackOn, kFnEnter, kAnyArgument, kHelpBack},
    {TakesGrabOn, kFnPlaybackSelect, 22, kKeyTaken},
    {TakesSelectForObject, kFnPlaybackSelect, kAnyArgument, 0, ObjectScreenKeyHelp},
    {TakesFlashForObject, kFnFlash, kAnyArgument, 0, ObjectScreenKeyHelp},
    {TakesUKeysForObject, kFnUKey, kAnyArgument, 0, ObjectScreenKeyHelp},
    {TakesSelectItself, kFnPlaybackSelect, kAnyArgument, kKeyTaken},
    {TakesFlashItself, kFnFlash, kAnyArgument, kKeyTaken},
    {nullptr, kFnPlaybackSelect, kAnyArgument, 0, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
    {nullptr, kFnFlash, kAnyArgument, 0, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
    {HandsUKeysOn, kFnUKey, kAnyArgument, 0, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
    {nullptr, kFnQlistPlayback, kAnyArgument, 0, HelpOf<&CPlaybackKeys::QlistPlaybackKeyHelp>},
    {IsPlaybackNumberScreen, kFnShiftOn, kAnyArgument, kHelpPlaybackSelect},
    {IsViewScreen, kAnyKey, kAnyArgument, kKeyTaken},
    {IsFreePlaybackScreen, kFnPlaybackSelect, kAnyArgument, kKeyTaken},
    {IsFreePlaybackScreen, kFnEnter, kAnyArgument, kKeyTaken},
    {IsFreePlaybackScreen, kFnKeypad, kAnyArgument, 0, KeypadKeyHelp},
};

}  // namespace

const std::span<const ScreenKeyHelp> PlaybacksKeyHelp{kRows};
