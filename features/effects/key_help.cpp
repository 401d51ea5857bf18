// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/effects/effects.h"

namespace {

bool CopyToParameterScreen(screen::Id s) { return s == screen::kEffectCopyToParameter; }
bool EffectsEditor(screen::Id s) { return s == screen::kEffectsEditor; }

constexpr ScreenKeyHelp kRows[] = {
    // A U-key copies the effect from that parameter; every other key but
    // the banks goes back and acts on the screen before.
    {CopyToParameterScreen, kFnUKey, kAnyArgument, kKeyTaken},
    // A bank key leaves the effect's field for the overall bank.
    {EffectsEditor, kFnBank, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> EffectsKeyHelp{kRows};
