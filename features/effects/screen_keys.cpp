// The keys of the effects' screens with their help (tables/screen_records.h),
// and the help rows of the effects editor's keys (tables/panel_key_help.h).
#include "features/effects/effects.h"
#include "features/playbacks/playbacks.h"
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

namespace {

bool EffectsEditor(screen::Id s) { return s == screen::kEffectsEditor; }

constexpr ScreenKeyHelp kRows[] = {
    // A bank key leaves the effect's field for the overall bank.
    {EffectsEditor, kFnBank, kAnyArgument, kKeyTaken},
};

constexpr ScreenKey kEffectCopyKeys[] = {
    {kFnBank, kAnyArgument, HandlerOf<&CPlaybackKeys::OnBankKey>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::BankKeyHelp>},
    {kFnUKey, kAnyArgument, HandlerOf<&CEffectsEditor::CopyEffectFromUKey>},
    // EXTRA goes back too, with no help of its own.
    {kFnExtra, kAnyArgument, HandlerOf<&CEffectsEditor::BackAndRedispatch>},
};

}  // namespace

const std::span<const ScreenKeyHelp> EffectsKeyHelp{kRows};
const ScreenKeys EffectCopyScreenKeys{kEffectCopyKeys, nullptr, HandlerOf<&CEffectsEditor::BackAndRedispatch>};
