// The help of the keys the first pass and the common key handler take on
// every screen, and of ENTER and STEP where the main screen's keys take them
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "controller/console_context.h"
#include "controller/keypad_entry.h"

namespace {

// The screens whose ENTER, and those whose STEP, fall back on the main
// screen's keys.
constexpr screen::Id kEnterScreens[] = {
    screen::kMain, screen::kScene, screen::kChase, screen::kSnap, screen::kLibrary, screen::kGroup,
    screen::kEffect, screen::kChaseStep, screen::kPlaybackAssignment,
    screen::kPlaybackAssignmentScene, screen::kPlaybackAssignmentChase, screen::kMoveCueTargetQlist,
    screen::kPlaybackEditSelection, screen::kCueEditor, screen::kCueScene, screen::kCueChase,
    screen::kQlist, screen::kCue, screen::kCueSnapPlaybacks, screen::kCueSnapPlaybackScene,
    screen::kCueSnapPlaybackChase, screen::kQlistSnapPlaybackScene, screen::kQlistSnapPlaybackChase,
    screen::kTrigger, screen::kSnapLink, screen::kCopyCueTargetQlist, screen::kLibraryCategory,
    screen::kChaseSelect, screen::kStoreCue, screen::kEffectStoreOptions, screen::kDelete,
    screen::kCopyMoveExchangeSource};

constexpr screen::Id kStepScreens[] = {
    screen::kMain, screen::kSubmaster, screen::kScene, screen::kChase, screen::kSnap,
    screen::kLibrary, screen::kGroup, screen::kEffect, screen::kChaseStep,
    screen::kPlaybackAssignment, screen::kPlaybackAssignmentScene, screen::kPlaybackAssignmentChase,
    screen::kSceneTimes, screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes,
    screen::kMoveQlist, screen::kMoveCueTargetQlist, screen::kMoveCueSourceCue,
    screen::kExchangeInEditor, screen::kExchangeScene, screen::kExchangeLibrary,
    screen::kExchangeChase, screen::kExchangeStep, screen::kChaseLoops, screen::kChasePattern,
    screen::kEditor, screen::kParameterEditor, screen::kLibraryPick, screen::kEffectsEditor,
    screen::kPlaybackEditSelection, screen::kQlistEditor, screen::kCueEditor, screen::kCueScene,
    screen::kCueChase, screen::kQlist, screen::kCue, screen::kCueTimes, screen::kCueSnapPlaybacks,
    screen::kCueSnapPlaybackScene, screen::kCueSnapPlaybackChase, screen::kQlistSnapPlaybackScene,
    screen::kQlistSnapPlaybackChase, screen::kCueLink, screen::kQlistLink, screen::kTrigger,
    screen::kSnapLink, screen::kCopyQlist, screen::kCopyCueTargetQlist, screen::kCopyCueSourceCue,
    screen::kCueLoop, screen::kFan, screen::kFixtureNumberEntry, screen::kLibraryCategory,
    screen::kSceneSelect, screen::kChaseSelect, screen::kFlashAndHighlight, screen::kRemDim,
    screen::kParameterCells, screen::kStoreCue, screen::kEffectStoreOptions, screen::kDelete,
    screen::kDeleteScene, screen::kDeleteGroup, screen::kDeleteLibrary, screen::kDeleteEffect,
    screen::kDeleteQlist, screen::kDeleteSnap, screen::kDeleteCue, screen::kDeleteStep,
    screen::kDeleteDmxAddress, screen::kDeleteFixtureAddress, screen::kDmxAddressPatch,
    screen::kScrollerAndExternalAddress, screen::kCopyMoveExchangeSource, screen::kGrabFromEditor,
    screen::kGrabFromStage, screen::kParameterTimes};

// The screens that hand PREV and NEXT to the "+" and "-" keys' handler.
constexpr screen::Id kPlusMinusScreens[] = {
    screen::kLibraryCategory, screen::kDeleteScene, screen::kDeleteChase, screen::kDeleteGroup,
    screen::kDeleteLibrary, screen::kDeleteEffect, screen::kDeleteQlist, screen::kDeleteSnap,
    screen::kDeleteCue, screen::kDeleteStep};

bool OnEveryScreen(screen::Id) { return true; }
bool OnMainScreen(screen::Id screen) { return screen == screen::kMain; }

// SHIFT with a keypad key picks a display layout in the first pass, on every screen.
std::uint16_t ShiftedKeypadActs(const CConsoleContext& core, const InputEvent&) {
  return core.ShiftHeld() ? kKeyActs : 0;
}

std::uint16_t PlusMinusKeyHelp(const CConsoleContext&, const InputEvent& event) {
  return event.argument == 3 ? kHelpMinus : kHelpPlus;
}

std::uint16_t EditKeyHelp(const CConsoleContext& core, const InputEvent&) {
  return core.Flags.EditFlag ? kHelpExitEditor : kHelpEdit;
}

// SETUP's release reports too; only its press has help.
std::uint16_t SetupKeyHelp(const CConsoleContext&, const InputEvent& event) {
  return (event.flags & event_flags::kKeyEvent) ? kHelpSetup : 0;
}

constexpr ScreenKeyHelp kRows[] = {
    // The first pass takes these before any screen's rows would answer.
    {OnEveryScreen, kFnKeypad, kAnyArgument, 0, ShiftedKeypadActs},
    {OnMainScreen, kFnDisplay, kAnyArgument, kHelpView},
    // The common key handler's keys.
    {nullptr, kFnReset, kAnyArgument, kHelpReset},
    {nullptr, kFnPb, kAnyArgument, kHelpPlayback},
    {nullptr, kFnEdit, kAnyArgument, 0, EditKeyHelp},
    {nullptr, kFnSetup, kAnyArgument, 0, SetupKeyHelp},
    {nullptr, kFnText, kAnyArgument, kHelpText},
    {nullptr, kFnCopy, kAnyArgument, kHelpCopy},
    {nullptr, kFnMove, kAnyArgument, kHelpMove},
    {nullptr, kFnSelectionKind, 0, kHelpChannels},
    {nullptr, kFnSelectionKind, 1, kHelpSpots},
    {nullptr, kFnSelectionKind, 2, kHelpExtras},
    {nullptr, kFnSelectionKind, kAnyArgument, kHelpNoHelp},
    {nullptr, kFnLevel, 0, kHelpZero},
    {nullptr, kFnLevel, 1, kHelpZero + 1},  // ON
    {nullptr, kFnLevel, 2, kHelpZero + 2},  // FULL
    {nullptr, kFnLevel, kAnyArgument, kHelpNoHelp},
    {nullptr, kFnPrevNext, 0, kHelpPrev},
    {nullptr, kFnPrevNext, 1, kHelpNext},
    {nullptr, kFnPrevNext, 2, kHelpPlus},
    {nullptr, kFnPrevNext, 3, kHelpMinus},
    {nullptr, kFnPrevNext, kAnyArgument, kHelpNoHelp},
    {nullptr, kFnControl, kAnyArgument, kHelpControl},
    {nullptr, kFnAt, kAnyArgument, kHelpAt},
    {nullptr, kFnTime, kAnyArgument, kHelpTime},
    {nullptr, kFnReleaseAlt, kAnyArgument, kHelpRelease},
    // The keypad.
    {nullptr, kFnKeypad, keypad::kDigit0, kHelpDigit0},
    {nullptr, kFnKeypad, keypad::kDigit0 + 1, kHelpDigit0 + 1},
    {nullptr, kFnKeypad, keypad::kDigit0 + 2, kHelpDigit0 + 2},
    {nullptr, kFnKeypad, keypad::kDigit0 + 3, kHelpDigit0 + 3},
    {nullptr, kFnKeypad, keypad::kDigit0 + 4, kHelpDigit0 + 4},
    {nullptr, kFnKeypad, keypad::kDigit0 + 5, kHelpDigit0 + 5},
    {nullptr, kFnKeypad, keypad::kDigit0 + 6, kHelpDigit0 + 6},
    {nullptr, kFnKeypad, keypad::kDigit0 + 7, kHelpDigit0 + 7},
    {nullptr, kFnKeypad, keypad::kDigit0 + 8, kHelpDigit0 + 8},
    {nullptr, kFnKeypad, keypad::kDigit0 + 9, kHelpDigit0 + 9},
    {nullptr, kFnKeypad, keypad::kPoint, kHelpPoint},
    {nullptr, kFnKeypad, keypad::kClearEntry, kHelpClearEntry},
    {nullptr, kFnKeypad, keypad::kThru, kHelpThru},
    {nullptr, kFnKeypad, keypad::kSlash, kHelpSlash},
};

// The screens whose own handler takes these keys in help mode: they act
// there, or the screen shows its own help for them.
constexpr screen::Id kResetActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kEffectCopyToParameter, screen::kGroupSelect, screen::kPlaybackControls,
    screen::kQlistSnapPlaybacks, screen::kRenumberCues, screen::kFlashAndHighlight, screen::kRemDim,
    screen::kFreePlayback, screen::kSelectionPattern, screen::kPlaybackNumber, screen::kView,
    screen::kPatch, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary,
    screen::kLock, screen::kDisplaySelect};

constexpr screen::Id kPbActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kEffectCopyToParameter, screen::kGroupSelect, screen::kPlaybackControls,
    screen::kAssignToPlayback, screen::kQlistSnapPlaybacks, screen::kRenumberCues, screen::kStore,
    screen::kStoreQlist, screen::kFreePlayback, screen::kStoreGroup, screen::kStoreLibrary,
    screen::kStoreEffect, screen::kStoreScene, screen::kStoreChase, screen::kStoreSnap,
    screen::kSelectionPattern, screen::kPlaybackNumber, screen::kView, screen::kPatch,
    screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kLock,
    screen::kDisplaySelect};

constexpr screen::Id kEditActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kEffectCopyToParameter, screen::kGroupSelect, screen::kPlaybackControls,
    screen::kAssignToPlayback, screen::kQlistSnapPlaybacks, screen::kRenumberCues,
    screen::kFreePlayback, screen::kSelectionPattern, screen::kPlaybackNumber, screen::kView,
    screen::kPatch, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary,
    screen::kLock};

constexpr screen::Id kLevelActs[] = {
    screen::kRate, screen::kSubmaster, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kExchangeInEditor, screen::kExchangeScene, screen::kExchangeLibrary,
    screen::kExchangeChase, screen::kExchangeStep, screen::kEditor, screen::kParameterEditor,
    screen::kLibraryPick, screen::kEffectsEditor, screen::kEffectCopyToParameter,
    screen::kGroupSelect, screen::kPlaybackControls, screen::kAssignToPlayback,
    screen::kQlistSnapPlaybacks, screen::kParkAndTest, screen::kRenumberCues, screen::kFan,
    screen::kFixtureNumberEntry, screen::kFlashAndHighlight, screen::kRemDim,
    screen::kParameterCells, screen::kFreePlayback, screen::kSelectionPattern,
    screen::kPlaybackNumber, screen::kGrabFromStage, screen::kView, screen::kPatch, screen::kClock,
    screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kLock};

constexpr screen::Id kControlActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kExchangeInEditor, screen::kExchangeScene, screen::kExchangeLibrary,
    screen::kExchangeChase, screen::kExchangeStep, screen::kEditor, screen::kParameterEditor,
    screen::kLibraryPick, screen::kEffectsEditor, screen::kEffectCopyToParameter,
    screen::kGroupSelect, screen::kPlaybackControls, screen::kAssignToPlayback,
    screen::kQlistSnapPlaybacks, screen::kRenumberCues, screen::kFan, screen::kFixtureNumberEntry,
    screen::kFlashAndHighlight, screen::kRemDim, screen::kParameterCells, screen::kFreePlayback,
    screen::kSelectionPattern, screen::kPlaybackNumber, screen::kGrabFromStage, screen::kView,
    screen::kPatch, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary,
    screen::kLock};

constexpr screen::Id kPrevNextActs[] = {
    screen::kRate, screen::kTextEntry, screen::kNotice, screen::kExchangeInEditor,
    screen::kExchangeScene, screen::kExchangeLibrary, screen::kExchangeChase, screen::kExchangeStep,
    screen::kEditor, screen::kParameterEditor, screen::kEffectsEditor,
    screen::kEffectCopyToParameter, screen::kPlaybackEditSelection, screen::kGroupSelect,
    screen::kPlaybackControls, screen::kAssignToPlayback, screen::kQlistSnapPlaybacks,
    screen::kParkAndTest, screen::kRenumberCues, screen::kFan, screen::kFixtureNumberEntry,
    screen::kFlashAndHighlight, screen::kRemDim, screen::kParameterCells, screen::kDmxAddressPatch,
    screen::kScrollerAndExternalAddress, screen::kSelectionPattern, screen::kPlaybackNumber,
    screen::kGrabFromEditor, screen::kGrabFromStage, screen::kView, screen::kParameterTimes,
    screen::kPatch, screen::kFixtureAddresses, screen::kFixtureProperties, screen::kXyPatch,
    screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kLock,
    screen::kDisplaySelect};

constexpr screen::Id kPlusMinusActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice, screen::kChase,
    screen::kSnap, screen::kPlaybackAssignment, screen::kPlaybackAssignmentScene,
    screen::kPlaybackAssignmentChase, screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes,
    screen::kChaseLoops, screen::kChasePattern, screen::kLibraryPick,
    screen::kEffectCopyToParameter, screen::kPlaybackEditSelection, screen::kGroupSelect,
    screen::kPlaybackControls, screen::kAssignToPlayback, screen::kCueTimes,
    screen::kQlistSnapPlaybacks, screen::kParkAndTest, screen::kRenumberCues, screen::kFreePlayback,
    screen::kSelectionPattern, screen::kPlaybackNumber, screen::kView, screen::kParameterTimes,
    screen::kPatch, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary,
    screen::kLock, screen::kDisplaySelect};

constexpr screen::Id kAtActs[] = {
    screen::kRate, screen::kSubmaster, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kMoveScene, screen::kMoveChase, screen::kMoveSnap, screen::kMoveLibrary,
    screen::kMoveEffect, screen::kMoveGroup, screen::kMoveSceneIntoStep, screen::kMoveStep,
    screen::kMoveQlist, screen::kMoveCueTargetQlist, screen::kCopyScene, screen::kCopyChase,
    screen::kCopySnap, screen::kCopyLibrary, screen::kCopyEffect, screen::kCopyGroup,
    screen::kCopySceneIntoStep, screen::kCopyStep, screen::kEffectCopyToParameter,
    screen::kPlaybackControls, screen::kAssignToPlayback, screen::kQlistEditor,
    screen::kQlistSnapPlaybacks, screen::kCopyQlist, screen::kCopyCueTargetQlist,
    screen::kRenumberCues, screen::kFreePlayback, screen::kSelectionPattern,
    screen::kPlaybackNumber, screen::kGrabFromEditor, screen::kGrabFromStage, screen::kView,
    screen::kPatch, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary,
    screen::kLock};

constexpr screen::Id kTimeActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kPlaybackAssignment, screen::kSceneTimes, screen::kStepTimes, screen::kExchangeInEditor,
    screen::kExchangeScene, screen::kExchangeLibrary, screen::kExchangeChase, screen::kExchangeStep,
    screen::kEditor, screen::kParameterEditor, screen::kLibraryPick, screen::kEffectsEditor,
    screen::kEffectCopyToParameter, screen::kGroupSelect, screen::kPlaybackControls,
    screen::kAssignToPlayback, screen::kPlaybackProperties, screen::kCueTimes,
    screen::kQlistSnapPlaybacks, screen::kRenumberCues, screen::kFan, screen::kFixtureNumberEntry,
    screen::kFlashAndHighlight, screen::kRemDim, screen::kParameterCells, screen::kFreePlayback,
    screen::kSelectionPattern, screen::kPlaybackNumber, screen::kGrabFromStage, screen::kView,
    screen::kParameterTimes, screen::kPatch, screen::kClock, screen::kStoreOptionsScene,
    screen::kStoreOptionsLibrary, screen::kLock};

constexpr screen::Id kReleaseActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kExchangeInEditor, screen::kExchangeScene, screen::kExchangeLibrary,
    screen::kExchangeChase, screen::kExchangeStep, screen::kEditor, screen::kParameterEditor,
    screen::kLibraryPick, screen::kEffectsEditor, screen::kEffectCopyToParameter,
    screen::kPlaybackEditSelection, screen::kGroupSelect, screen::kPlaybackControls,
    screen::kAssignToPlayback, screen::kQlistSnapPlaybacks, screen::kRenumberCues, screen::kFan,
    screen::kFixtureNumberEntry, screen::kFlashAndHighlight, screen::kRemDim,
    screen::kParameterCells, screen::kFreePlayback, screen::kSelectionPattern,
    screen::kPlaybackNumber, screen::kGrabFromStage, screen::kView, screen::kParameterTimes,
    screen::kPatch, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary,
    screen::kLock};

constexpr screen::Id kCopyMoveActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kPlaybackAssignment, screen::kEffectCopyToParameter, screen::kGroupSelect,
    screen::kPlaybackControls, screen::kAssignToPlayback, screen::kQlistEditor,
    screen::kQlistSnapPlaybacks, screen::kRenumberCues, screen::kFreePlayback,
    screen::kSelectionPattern, screen::kPlaybackNumber, screen::kView, screen::kPatch,
    screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kLock};

constexpr screen::Id kTextActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kEffectCopyToParameter, screen::kPlaybackControls, screen::kAssignToPlayback,
    screen::kQlistSnapPlaybacks, screen::kRenumberCues, screen::kFreePlayback, screen::kStoreEffect,
    screen::kSelectionPattern, screen::kPlaybackNumber, screen::kView, screen::kPatch,
    screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kLock};

constexpr screen::Id kSetupActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kEffectCopyToParameter, screen::kGroupSelect, screen::kPlaybackControls,
    screen::kAssignToPlayback, screen::kQlistSnapPlaybacks, screen::kRenumberCues,
    screen::kFreePlayback, screen::kSelectionPattern, screen::kPlaybackNumber, screen::kView,
    screen::kSetup, screen::kPatch, screen::kFixtureQuantity, screen::kDevice,
    screen::kFixtureAddresses, screen::kDmxAddresses, screen::kLoadShow, screen::kPartialLoad,
    screen::kSaveShow, screen::kDeleteShow, screen::kDeviceLibrary, screen::kDeleteDevice,
    screen::kFixtureProperties, screen::kXyPatch, screen::kDimmerProperties, screen::kDimmerCurve,
    screen::kSystemOptions, screen::kBehavior, screen::kDefaults, screen::kTools, screen::kIo,
    screen::kHomeValuesScene, screen::kDefaultChasePattern, screen::kDefaultDimmerCurve,
    screen::kDefaultTime, screen::kObjectTimes, screen::kSoundToLight, screen::kEthernet,
    screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kClearSystem,
    screen::kSmpte, screen::kMidi, screen::kUsers, screen::kLock, screen::kUploadShows,
    screen::kUploadDevices, screen::kDisplaySelect};

constexpr screen::Id kSelectionKindActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice,
    screen::kEffectCopyToParameter, screen::kPlaybackControls, screen::kAssignToPlayback,
    screen::kPlaybackProperties, screen::kQlistSnapPlaybacks, screen::kRenumberCues,
    screen::kFreePlayback, screen::kStoreScene, screen::kDelete, screen::kDmxAddressPatch,
    screen::kScrollerAndExternalAddress, screen::kSelectionPattern, screen::kPlaybackNumber,
    screen::kView, screen::kParameterTimes, screen::kPatch, screen::kFixtureAddresses,
    screen::kDmxAddresses, screen::kFixtureProperties, screen::kXyPatch, screen::kDimmerProperties,
    screen::kDimmerCurve, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary,
    screen::kLock, screen::kDisplaySelect};

constexpr screen::Id kStoreActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice, screen::kSceneTimes,
    screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes, screen::kMoveScene,
    screen::kMoveChase, screen::kMoveSnap, screen::kMoveLibrary, screen::kMoveEffect,
    screen::kMoveGroup, screen::kMoveSceneIntoStep, screen::kMoveStep, screen::kMoveQlist,
    screen::kMoveCueTargetQlist, screen::kMoveCueSourceCue, screen::kCopyScene, screen::kCopyChase,
    screen::kCopySnap, screen::kCopyLibrary, screen::kCopyEffect, screen::kCopyGroup,
    screen::kCopySceneIntoStep, screen::kCopyStep, screen::kChaseLoops, screen::kChasePattern,
    screen::kEffectCopyToParameter, screen::kPlaybackControls, screen::kAssignToPlayback,
    screen::kPlaybackProperties, screen::kCueTimes, screen::kCueSnapPlaybacks,
    screen::kCueSnapPlaybackScene, screen::kCueSnapPlaybackChase, screen::kQlistSnapPlaybacks,
    screen::kQlistSnapPlaybackScene, screen::kQlistSnapPlaybackChase, screen::kCueLink,
    screen::kQlistLink, screen::kParkAndTest, screen::kCopyQlist, screen::kCopyCueTargetQlist,
    screen::kCopyCueSourceCue, screen::kRenumberCues, screen::kCueLoop, screen::kFreePlayback,
    screen::kDmxAddressPatch, screen::kScrollerAndExternalAddress, screen::kSelectionPattern,
    screen::kPlaybackNumber, screen::kGrabFromEditor, screen::kView,
    screen::kPatch, screen::kFixtureQuantity, screen::kDevice, screen::kDmxAddresses,
    screen::kLoadShow, screen::kPartialLoad, screen::kSaveShow, screen::kDeleteShow,
    screen::kDeviceLibrary, screen::kDeleteDevice, screen::kDimmerProperties, screen::kDimmerCurve,
    screen::kSystemOptions, screen::kBehavior, screen::kDefaults, screen::kTools, screen::kIo,
    screen::kHomeValuesScene, screen::kDefaultChasePattern, screen::kDefaultDimmerCurve,
    screen::kDefaultTime, screen::kObjectTimes, screen::kSoundToLight, screen::kEthernet,
    screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kClearSystem,
    screen::kSmpte, screen::kMidi, screen::kUsers, screen::kLock, screen::kUserCodes,
    screen::kUploadShows, screen::kUploadDevices};

constexpr screen::Id kStoreOptionActs[] = {
    screen::kRate, screen::kTextEntry, screen::kQuestion, screen::kNotice, screen::kSceneTimes,
    screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes, screen::kMoveScene,
    screen::kMoveChase, screen::kMoveSnap, screen::kMoveLibrary, screen::kMoveEffect,
    screen::kMoveGroup, screen::kMoveSceneIntoStep, screen::kMoveStep, screen::kMoveQlist,
    screen::kMoveCueSourceCue, screen::kCopyScene, screen::kCopyChase, screen::kCopySnap,
    screen::kCopyLibrary, screen::kCopyEffect, screen::kCopyGroup, screen::kCopySceneIntoStep,
    screen::kCopyStep, screen::kChaseLoops, screen::kChasePattern, screen::kEffectCopyToParameter,
    screen::kPlaybackControls, screen::kAssignToPlayback, screen::kPlaybackProperties,
    screen::kCueTimes, screen::kCueSnapPlaybacks, screen::kCueSnapPlaybackScene,
    screen::kCueSnapPlaybackChase, screen::kQlistSnapPlaybacks, screen::kQlistSnapPlaybackScene,
    screen::kQlistSnapPlaybackChase, screen::kCueLink, screen::kQlistLink, screen::kParkAndTest,
    screen::kCopyQlist, screen::kCopyCueSourceCue, screen::kRenumberCues, screen::kCueLoop,
    screen::kFreePlayback, screen::kDmxAddressPatch, screen::kScrollerAndExternalAddress,
    screen::kSelectionPattern, screen::kPlaybackNumber, screen::kGrabFromEditor, screen::kView,
    screen::kPatch, screen::kFixtureQuantity, screen::kDevice,
    screen::kLoadShow, screen::kPartialLoad, screen::kSaveShow, screen::kDeleteShow,
    screen::kDeviceLibrary, screen::kDeleteDevice, screen::kSystemOptions, screen::kBehavior,
    screen::kDefaults, screen::kTools, screen::kIo, screen::kHomeValuesScene,
    screen::kDefaultChasePattern, screen::kDefaultDimmerCurve, screen::kDefaultTime,
    screen::kObjectTimes, screen::kSoundToLight, screen::kEthernet, screen::kClock,
    screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kClearSystem, screen::kSmpte,
    screen::kMidi, screen::kUsers, screen::kLock, screen::kUserCodes, screen::kUploadShows,
    screen::kUploadDevices};

constexpr screen::Id kDigitActs[] = {
    screen::kMain, screen::kRate, screen::kSubmaster, screen::kTextEntry, screen::kQuestion,
    screen::kNotice, screen::kEffectCopyToParameter, screen::kView, screen::kPatch,
    screen::kEthernet, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary};

constexpr screen::Id kPointActs[] = {
    screen::kMain, screen::kRate, screen::kSubmaster, screen::kTextEntry, screen::kQuestion,
    screen::kNotice, screen::kEffectCopyToParameter, screen::kView, screen::kPatch,
    screen::kEthernet, screen::kClock, screen::kStoreOptionsScene, screen::kStoreOptionsLibrary,
    screen::kLock};

constexpr screen::Id kThruActs[] = {
    screen::kMain, screen::kRate, screen::kSubmaster, screen::kTextEntry, screen::kQuestion,
    screen::kNotice, screen::kSceneTimes, screen::kStepTimes, screen::kEffectCopyToParameter,
    screen::kCueTimes, screen::kView, screen::kPatch, screen::kEthernet, screen::kClock,
    screen::kStoreOptionsScene, screen::kStoreOptionsLibrary, screen::kLock};

constexpr screen::Id kSlashActs[] = {
    screen::kMain, screen::kRate, screen::kSubmaster, screen::kTextEntry, screen::kQuestion,
    screen::kNotice, screen::kEffectCopyToParameter, screen::kSelectionPattern, screen::kView,
    screen::kPatch, screen::kEthernet, screen::kClock, screen::kStoreOptionsScene,
    screen::kStoreOptionsLibrary, screen::kLock};

constexpr ScreenKeyHelp kActs[] = {
    // The screens that leave these to the main screen's keys, once their
    // own rows have passed.
    {OnScreens<kEnterScreens>, kFnEnter, kAnyArgument, kHelpEnter},
    {OnScreens<kStepScreens>, kFnStep, kAnyArgument, kHelpStep},
    {OnScreens<kPlusMinusScreens>, kFnPrevNext, kAnyArgument, 0, PlusMinusKeyHelp},
    {OnScreens<kResetActs>, kFnReset, kAnyArgument, kKeyActs},
    {OnScreens<kPbActs>, kFnPb, kAnyArgument, kKeyActs},
    {OnScreens<kEditActs>, kFnEdit, kAnyArgument, kKeyActs},
    {OnScreens<kSetupActs>, kFnSetup, kAnyArgument, kKeyActs},
    {OnScreens<kTextActs>, kFnText, kAnyArgument, kKeyActs},
    {OnScreens<kCopyMoveActs>, kFnCopy, kAnyArgument, kKeyActs},
    {OnScreens<kCopyMoveActs>, kFnMove, kAnyArgument, kKeyActs},
    {OnScreens<kSelectionKindActs>, kFnSelectionKind, kAnyArgument, kKeyActs},
    {OnScreens<kLevelActs>, kFnLevel, kAnyArgument, kKeyActs},
    {OnScreens<kPrevNextActs>, kFnPrevNext, 0, kKeyActs},
    {OnScreens<kPrevNextActs>, kFnPrevNext, 1, kKeyActs},
    {OnScreens<kPlusMinusActs>, kFnPrevNext, 2, kKeyActs},
    {OnScreens<kPlusMinusActs>, kFnPrevNext, 3, kKeyActs},
    {OnScreens<kControlActs>, kFnControl, kAnyArgument, kKeyActs},
    {OnScreens<kAtActs>, kFnAt, kAnyArgument, kKeyActs},
    {OnScreens<kTimeActs>, kFnTime, kAnyArgument, kKeyActs},
    {OnScreens<kReleaseActs>, kFnReleaseAlt, kAnyArgument, kKeyActs},
    {OnScreens<kStoreActs>, kFnStore, 0, kKeyActs},
    {OnScreens<kStoreActs>, kFnStore, 256, kKeyActs},  // the DMX patch's "1 to 1"
    {OnScreens<kStoreOptionActs>, kFnStore, kAnyArgument, kKeyActs},
    {OnScreens<kPointActs>, kFnKeypad, keypad::kPoint, kKeyActs},
    {OnScreens<kThruActs>, kFnKeypad, keypad::kThru, kKeyActs},
    {OnScreens<kSlashActs>, kFnKeypad, keypad::kSlash, kKeyActs},
    {OnScreens<kDigitActs>, kFnKeypad, kAnyArgument, kKeyActs},
};

}  // namespace

const std::span<const ScreenKeyHelp> ConsoleKeyHelp{kRows};
const std::span<const ScreenKeyHelp> ConsoleKeyActs{kActs};
