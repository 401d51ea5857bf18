// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/cues/cues.h"

namespace {

bool SnapScreen(screen::Id s) { return s == screen::kSnap; }

constexpr ScreenKeyHelp kRows[] = {
    // SNAP on the snap screen switches how recalls apply: help names the key.
    {SnapScreen, kFnSnap, kAnyArgument, kHelpSnap},
};

}  // namespace

const std::span<const ScreenKeyHelp> CuesKeyHelp{kRows};
