// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/object_transfer/object_transfer.h"

namespace {

// The Qlist and cue copy and move targets: ENTER copies or moves there.
bool TargetScreen(screen::Id s) {

/*<<< MERGE CLASH */  return (s >= screen::kMoveScene && s <= screen::kMoveStep) || (s >= screen::kCopyScene && s <= screen::kCopyStep);
  return s == screen::kMoveQlist || s == screen::kCopyQlist || s == screen::kMoveCueSourceCue ||
}

constexpr ScreenKeyHelp kRows[] = {
    {TargetScreen, kFnEnter, kAnyArgument, kKeyTaken},
    {TargetScreen, kFnStore, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> ObjectTransferKeyHelp{kRows};
