// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/object_transfer/object_transfer.h"

namespace {

bool SourceScreen(screen::Id s) { return s == screen::kCopyMoveExchangeSource; }
bool SceneTargetScreen(screen::Id s) { return s == screen::kCopyScene || s == screen::kMoveScene; }
// The copy and move targets: ENTER copies or moves there.
bool TargetScreen(screen::Id s) {
  return (s >= screen::kMoveScene && s <= screen::kMoveStep) || (s >= screen::kCopyScene && s <= screen::kCopyStep);
}
// A scene or a chase's step copied into a step names its source by SCENE or CHASE.
bool IntoStepScreen(screen::Id s) { return s == screen::kMoveSceneIntoStep || s == screen::kCopySceneIntoStep; }

constexpr std::uint32_t kGrab = 22;

constexpr ScreenKeyHelp kRows[] = {
    // 116: the fixture set keys name their set; the object keys choose the
    // kind to copy or move, with no help text.
    {SourceScreen, kFnSelectionKind, 0, kHelpChannels},
    {SourceScreen, kFnSelectionKind, 1, kHelpSpots},
    {SourceScreen, kFnSelectionKind, 2, kHelpExtras},
    {SourceScreen, kFnSelectionKind, kAnyArgument, kKeyTaken},
    {SourceScreen, kFnBank, kAnyArgument, kKeyTaken},
    {SourceScreen, kFnLib, kAnyArgument, kKeyTaken},
    {SourceScreen, kFnScene, kAnyArgument, kKeyTaken},
    {SourceScreen, kFnChase, kAnyArgument, kKeyTaken},
    {SourceScreen, kFnSnap, kAnyArgument, kKeyTaken},
    {SourceScreen, kFnQlist, kAnyArgument, kKeyTaken},
    {SourceScreen, kFnGroup, kAnyArgument, kKeyTaken},
    {SourceScreen, kFnEffect, kAnyArgument, kKeyTaken},
    {TargetScreen, kFnEnter, kAnyArgument, kKeyTaken},
    {TargetScreen, kFnStore, kAnyArgument, kKeyTaken},
    {IntoStepScreen, kFnScene, kAnyArgument, kKeyTaken},
    {IntoStepScreen, kFnChase, kAnyArgument, kKeyTaken},
    // GRAB on the scene target prompts.
    {SceneTargetScreen, kFnPlaybackSelect, kGrab, 0, HelpOf<&CObjectTransfer::GrabKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> ObjectTransferKeyHelp{kRows};
