// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/object_transfer/object_transfer.h"

namespace {

bool SourceScreen(screen::Id s) { return s == screen::kCopyMoveExchangeSource; }
bool SceneTargetScreen(screen::Id s) { return s == screen::kCopyScene || s == screen::kMoveScene; }

constexpr std::uint32_t kGrab = 22;

constexpr ScreenKeyHelp kRows[] = {
    // 116: the fixture set keys name their set; the object keys choose the
    // kind to copy or move, in help mode too.
    {SourceScreen, kFnSelectionKind, 0, kHelpChannels},
    {SourceScreen, kFnSelectionKind, 1, kHelpSpots},
    {SourceScreen, kFnSelectionKind, 2, kHelpExtras},
    {SourceScreen, kFnSelectionKind, kAnyArgument, kHelpNoHelp},
    {SourceScreen, kFnBank, kAnyArgument, kKeyActs},
    {SourceScreen, kFnLib, kAnyArgument, kKeyActs},
    {SourceScreen, kFnScene, kAnyArgument, kKeyActs},
    {SourceScreen, kFnChase, kAnyArgument, kKeyActs},
    {SourceScreen, kFnSnap, kAnyArgument, kKeyActs},
    {SourceScreen, kFnQlist, kAnyArgument, kKeyActs},
    {SourceScreen, kFnGroup, kAnyArgument, kKeyActs},
    {SourceScreen, kFnEffect, kAnyArgument, kKeyActs},
    // GRAB on the scene target prompts.
    {SceneTargetScreen, kFnPlaybackSelect, kGrab, 0, HelpOf<&CObjectTransfer::GrabKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> ObjectTransferKeyHelp{kRows};
