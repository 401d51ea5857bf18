// The keys of the copy, move or exchange source screen (116), with their
// help (tables/screen_records.h): the object keys choose the kind to copy or
// move, with no help text; the fixture set keys name their set.
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "tables/screen_records.h"

namespace {

constexpr ScreenHandler kSelectionKind = HandlerOf<&CObjectTransfer::CopySourceSelectionKind>;

constexpr ScreenKey kCopySourceKeys[] = {
    {kFnBank, kAnyArgument, HandlerOf<&CObjectTransfer::CopyTargetLibrary>},
    {kFnLib, kAnyArgument, HandlerOf<&CObjectTransfer::CopyTargetLibrary>},
    {kFnSelectionKind, 0, kSelectionKind, kHelpChannels},
    {kFnSelectionKind, 1, kSelectionKind, kHelpSpots},
    {kFnSelectionKind, 2, kSelectionKind, kHelpExtras},
    {kFnSelectionKind, kAnyArgument, kSelectionKind},
    {kFnScene, kAnyArgument, HandlerOf<&CObjectTransfer::CopyTargetScene>},
    {kFnChase, kAnyArgument, HandlerOf<&CObjectTransfer::CopyTargetChase>},
    {kFnSnap, kAnyArgument, HandlerOf<&CObjectTransfer::CopyTargetSnap>},
    {kFnQlist, kAnyArgument, HandlerOf<&CObjectTransfer::CopyTargetQlist>},
    {kFnGroup, kAnyArgument, HandlerOf<&CObjectTransfer::CopyTargetGroup>},
    {kFnCue, kAnyArgument, HandlerOf<&CObjects::OnCueKey>, kHelpCue},
    {kFnEffect, kAnyArgument, HandlerOf<&CObjectTransfer::CopyTargetEffect>},
    // The U-keys select and flash the playbacks, as the main screen hands
    // them to the common keys.
    {kFnUKey, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>, kKeyTaken,
     HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

}  // namespace

const ScreenKeys CopySourceScreenKeys{kCopySourceKeys};
