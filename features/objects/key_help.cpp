// The help of the object keys where the main screen's keys take them
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/objects/objects.h"

namespace {

// The screens whose object keys fall back on the main screen's, one list a
// key (SCENE and CHASE alike); FOCUS, COLOR and BEAM open the library there.
constexpr screen::Id kSceneKeyScreens[] = {
    screen::kMain, screen::kSubmaster, screen::kScene, screen::kChase, screen::kSnap,
    screen::kLibrary, screen::kGroup, screen::kEffect, screen::kChaseStep, screen::kSceneTimes,
    screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes, screen::kMoveQlist,
    screen::kChaseLoops, screen::kChasePattern, screen::kEditor, screen::kParameterEditor,
    screen::kLibraryPick, screen::kEffectsEditor, screen::kPlaybackEditSelection,
    screen::kQlistEditor, screen::kCueEditor, screen::kQlist, screen::kCue, screen::kCueTimes,
    screen::kCueLink, screen::kQlistLink, screen::kTrigger, screen::kSnapLink, screen::kCopyQlist,
    screen::kCueLoop, screen::kFan, screen::kFixtureNumberEntry, screen::kLibraryCategory,
    screen::kSceneSelect, screen::kChaseSelect, screen::kFlashAndHighlight, screen::kRemDim,
    screen::kParameterCells, screen::kStoreCue, screen::kEffectStoreOptions,
    screen::kDmxAddressPatch,
    screen::kScrollerAndExternalAddress, screen::kGrabFromEditor, screen::kParameterTimes};
constexpr screen::Id kSnapKeyScreens[] = {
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
    screen::kParameterCells, screen::kStoreCue, screen::kEffectStoreOptions,
    screen::kDmxAddressPatch,
    screen::kScrollerAndExternalAddress, screen::kGrabFromEditor, screen::kGrabFromStage,
    screen::kParameterTimes};
constexpr screen::Id kCueKeyScreens[] = {
    screen::kMain, screen::kSubmaster, screen::kScene, screen::kChase, screen::kSnap,
    screen::kLibrary, screen::kGroup, screen::kEffect, screen::kChaseStep,
    screen::kPlaybackAssignment, screen::kPlaybackAssignmentScene, screen::kPlaybackAssignmentChase,
    screen::kSceneTimes, screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes,
    screen::kMoveQlist, screen::kMoveCueTargetQlist, screen::kMoveCueSourceCue,
    screen::kExchangeInEditor, screen::kExchangeScene, screen::kExchangeLibrary,
    screen::kExchangeChase, screen::kExchangeStep, screen::kChaseLoops, screen::kChasePattern,
    screen::kEditor, screen::kParameterEditor, screen::kLibraryPick, screen::kEffectsEditor,
    screen::kPlaybackEditSelection, screen::kCueEditor, screen::kCueScene, screen::kCueChase,
    screen::kQlist, screen::kCue, screen::kCueTimes, screen::kCueSnapPlaybacks,
    screen::kCueSnapPlaybackScene, screen::kCueSnapPlaybackChase, screen::kQlistSnapPlaybackScene,
    screen::kQlistSnapPlaybackChase, screen::kCueLink, screen::kQlistLink, screen::kTrigger,
    screen::kSnapLink, screen::kCopyQlist, screen::kCopyCueSourceCue, screen::kCueLoop,
    screen::kFan, screen::kFixtureNumberEntry, screen::kLibraryCategory, screen::kSceneSelect,
    screen::kChaseSelect, screen::kFlashAndHighlight, screen::kRemDim, screen::kParameterCells,
    screen::kStoreCue, screen::kEffectStoreOptions,
    screen::kDmxAddressPatch, screen::kScrollerAndExternalAddress,
    screen::kCopyMoveExchangeSource, screen::kGrabFromEditor, screen::kGrabFromStage,
    screen::kParameterTimes};
constexpr screen::Id kQlistKeyScreens[] = {
    screen::kMain, screen::kSubmaster, screen::kScene, screen::kChase, screen::kSnap,
    screen::kLibrary, screen::kGroup, screen::kEffect, screen::kChaseStep,
    screen::kPlaybackAssignment, screen::kPlaybackAssignmentScene, screen::kPlaybackAssignmentChase,
    screen::kSceneTimes, screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes,
    screen::kMoveQlist, screen::kMoveCueTargetQlist, screen::kMoveCueSourceCue,
    screen::kExchangeInEditor, screen::kExchangeScene, screen::kExchangeLibrary,
    screen::kExchangeChase, screen::kExchangeStep, screen::kChaseLoops, screen::kChasePattern,
    screen::kEditor, screen::kParameterEditor, screen::kLibraryPick, screen::kEffectsEditor,
    screen::kPlaybackEditSelection, screen::kQlistEditor, screen::kCueScene, screen::kCueChase,
    screen::kCueTimes, screen::kCueSnapPlaybacks, screen::kCueSnapPlaybackScene,
    screen::kCueSnapPlaybackChase, screen::kQlistSnapPlaybackScene, screen::kQlistSnapPlaybackChase,
    screen::kCueLink, screen::kQlistLink, screen::kTrigger, screen::kSnapLink, screen::kCopyQlist,
    screen::kCopyCueTargetQlist, screen::kCopyCueSourceCue, screen::kCueLoop, screen::kFan,
    screen::kFixtureNumberEntry, screen::kLibraryCategory, screen::kSceneSelect,
    screen::kChaseSelect, screen::kFlashAndHighlight, screen::kRemDim, screen::kParameterCells,
    screen::kEffectStoreOptions,
    screen::kDmxAddressPatch, screen::kScrollerAndExternalAddress,
    screen::kGrabFromEditor, screen::kGrabFromStage, screen::kParameterTimes};
constexpr screen::Id kGroupKeyScreens[] = {
    screen::kMain, screen::kSubmaster, screen::kScene, screen::kChase, screen::kSnap,
    screen::kLibrary, screen::kGroup, screen::kEffect, screen::kChaseStep,
    screen::kPlaybackAssignment, screen::kPlaybackAssignmentScene, screen::kPlaybackAssignmentChase,
    screen::kSceneTimes, screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes,
    screen::kMoveQlist, screen::kMoveCueTargetQlist, screen::kMoveCueSourceCue,
    screen::kExchangeInEditor, screen::kExchangeScene, screen::kExchangeLibrary,
    screen::kExchangeChase, screen::kExchangeStep, screen::kChaseLoops, screen::kChasePattern,
    screen::kEditor, screen::kParameterEditor, screen::kLibraryPick, screen::kEffectsEditor,
    screen::kPlaybackEditSelection, screen::kGroupSelect, screen::kQlistEditor, screen::kCueEditor,
    screen::kCueScene, screen::kCueChase, screen::kQlist, screen::kCue, screen::kCueTimes,
    screen::kCueSnapPlaybacks, screen::kCueSnapPlaybackScene, screen::kCueSnapPlaybackChase,
    screen::kQlistSnapPlaybackScene, screen::kQlistSnapPlaybackChase, screen::kCueLink,
    screen::kQlistLink, screen::kTrigger, screen::kSnapLink, screen::kCopyQlist,
    screen::kCopyCueTargetQlist, screen::kCopyCueSourceCue, screen::kCueLoop, screen::kFan,
    screen::kFixtureNumberEntry, screen::kLibraryCategory, screen::kSceneSelect,
    screen::kChaseSelect, screen::kFlashAndHighlight, screen::kRemDim, screen::kParameterCells,
    screen::kStoreCue, screen::kEffectStoreOptions,
    screen::kDmxAddressPatch, screen::kScrollerAndExternalAddress,
    screen::kGrabFromEditor, screen::kGrabFromStage, screen::kFixtureAddresses,
    screen::kDmxAddresses, screen::kFixtureProperties, screen::kXyPatch, screen::kDimmerProperties,
    screen::kDimmerCurve};
// EFFECT and LIB help on the same screens.
constexpr screen::Id kEffectAndLibKeyScreens[] = {
    screen::kMain, screen::kSubmaster, screen::kScene, screen::kChase, screen::kSnap,
    screen::kLibrary, screen::kGroup, screen::kEffect, screen::kChaseStep,
    screen::kPlaybackAssignment, screen::kPlaybackAssignmentScene, screen::kPlaybackAssignmentChase,
    screen::kSceneTimes, screen::kChaseTimes, screen::kSnapTimes, screen::kStepTimes,
    screen::kMoveQlist, screen::kMoveCueTargetQlist, screen::kMoveCueSourceCue, screen::kChaseLoops,
    screen::kChasePattern, screen::kPlaybackEditSelection, screen::kQlistEditor, screen::kCueEditor,
    screen::kCueScene, screen::kCueChase, screen::kQlist, screen::kCue, screen::kCueTimes,
    screen::kCueSnapPlaybacks, screen::kCueSnapPlaybackScene, screen::kCueSnapPlaybackChase,
    screen::kQlistSnapPlaybackScene, screen::kQlistSnapPlaybackChase, screen::kCueLink,
    screen::kQlistLink, screen::kTrigger, screen::kSnapLink, screen::kCopyQlist,
    screen::kCopyCueTargetQlist, screen::kCopyCueSourceCue, screen::kCueLoop,
    screen::kLibraryCategory, screen::kSceneSelect, screen::kChaseSelect, screen::kStoreCue,
    screen::kEffectStoreOptions,
    screen::kDmxAddressPatch, screen::kScrollerAndExternalAddress,
    screen::kGrabFromEditor, screen::kParameterTimes};
constexpr screen::Id kBankKeyScreens[] = {
    screen::kMain, screen::kSubmaster, screen::kScene, screen::kChase, screen::kSnap,
    screen::kLibrary, screen::kGroup, screen::kEffect, screen::kChaseStep,
    screen::kPlaybackAssignment, screen::kPlaybackAssignmentScene, screen::kPlaybackAssignmentChase,
    screen::kChaseTimes, screen::kSnapTimes, screen::kMoveQlist, screen::kMoveCueTargetQlist,
    screen::kMoveCueSourceCue, screen::kChaseLoops, screen::kChasePattern,
    screen::kPlaybackEditSelection, screen::kQlistEditor, screen::kCueEditor, screen::kCueScene,
    screen::kCueChase, screen::kQlist, screen::kCue, screen::kCueSnapPlaybacks,
    screen::kCueSnapPlaybackScene, screen::kCueSnapPlaybackChase, screen::kQlistSnapPlaybackScene,
    screen::kQlistSnapPlaybackChase, screen::kCueLink, screen::kQlistLink, screen::kTrigger,
    screen::kSnapLink, screen::kCopyQlist, screen::kCopyCueTargetQlist, screen::kCopyCueSourceCue,
    screen::kCueLoop, screen::kLibraryCategory, screen::kSceneSelect, screen::kChaseSelect,
    screen::kStoreCue, screen::kEffectStoreOptions,
    screen::kDmxAddressPatch, screen::kScrollerAndExternalAddress};
constexpr screen::Id kParkKeyScreens[] = {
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
    screen::kSceneSelect, screen::kChaseSelect,
    screen::kFlashAndHighlight, screen::kRemDim, screen::kParameterCells, screen::kStoreCue,
    screen::kEffectStoreOptions,
    screen::kDmxAddressPatch, screen::kScrollerAndExternalAddress, screen::kCopyMoveExchangeSource,
    screen::kGrabFromEditor, screen::kGrabFromStage, screen::kParameterTimes};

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
};

}  // namespace

const std::span<const ScreenKeyHelp> ObjectsKeyHelp{kRows};
