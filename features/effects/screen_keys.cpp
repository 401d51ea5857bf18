// The keys of the effects' screens with their help (tables/screen_records.h).
#include "features/effects/effects.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "tables/screen_key_rows.h"
#include "tables/screen_records.h"

namespace {

// The effects editor: its own keys, then the fixture editor's, with the help
// they have there.
constexpr ScreenHandler kToFixtureEditor = HandlerOf<&CEffectsEditor::EffectsEditorFallback>;
constexpr auto kLevelHelp = HelpOf<&CProgrammer::LevelKeyHelp>;
constexpr ScreenKey kEffectsEditorOwnKeys[] = {
    // A bank key leaves the effect's field for the overall bank.
    {kFnBank, kAnyArgument, HandlerOf<&CEffectsEditor::LeaveForOverallBank>},
    {kFnWheel, kAnyArgument, HandlerOf<&CEffectsEditor::OnEffectWheel>, kHelpWhereKeyGoes},
    {kFnPageWheels, kAnyArgument, HandlerOf<&CEffectsEditor::PageEffectWheels>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::KeypadEntry>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CObjects::KeyTakenHere>},
    // A U-key types its number into the effect's field, with no help of its own.
    {kFnUKey, kAnyArgument, HandlerOf<&CEffectsEditor::EffectUKey>},
    {kFnRelease, kAnyArgument, HandlerOf<&CEffectsEditor::ReleaseEffects>, kHelpWhereKeyGoes},
    {kFnReleaseAlt, kAnyArgument, HandlerOf<&CEffectsEditor::ReleaseEffects>},
    {kFnBack, kAnyArgument, KeylessOf<&CEffectsEditor::LeaveEffectField>, kHelpWhereKeyGoes},
    {kFnEffectOption, kAnyArgument, HandlerOf<&CEffectsEditor::SelectEffectField>, kHelpWhereKeyGoes},
    {kFnEffectOrder, kAnyArgument, HandlerOf<&CEffectsEditor::SpreadEffectOrder>, kHelpWhereKeyGoes},
    {kFnDirection, kAnyArgument, ArgumentOf<&CEffectsEditor::ToggleEffectSign>, kHelpWhereKeyGoes},
    {kFnMore, kAnyArgument, HandlerOf<&CEffectsEditor::ShowMoreWaves>, kHelpWhereKeyGoes},
    {kFnSync, kAnyArgument, HandlerOf<&CEffectsEditor::OpenEffectCopy>, kHelpWhereKeyGoes},
    {kFnFreezeEffect, kAnyArgument, HandlerOf<&CEffectsEditor::ToggleEffectFreeze>, kHelpWhereKeyGoes},
    // The fixture editor's keys.
    {kFnLevel, kAnyArgument, kToFixtureEditor, kHelpWhereKeyGoes, kLevelHelp},
    {kFnLevelSoftKey, kAnyArgument, kToFixtureEditor, kHelpWhereKeyGoes, kLevelHelp},
    {kFnAt, kAnyArgument, kToFixtureEditor, kHelpWhereKeyGoes, kLevelHelp},
    {kFnPrevNext, kAnyArgument, kToFixtureEditor, kHelpWhereKeyGoes, HelpOf<&CProgrammer::FixtureStepHelp>},
    {kFnControl, kAnyArgument, kToFixtureEditor, kHelpSpotControl},
    {kFnFlashKey, kAnyArgument, kToFixtureEditor, kHelpFlash},
    {kFnLib, kAnyArgument, kToFixtureEditor, kHelpEditorLibrary},
    {kFnLibAlt, kAnyArgument, kToFixtureEditor, kHelpEditorLibrary},
    {kFnEffect, kAnyArgument, kToFixtureEditor, kHelpEffectsEditor},
    {kFnEffectAlt, kAnyArgument, kToFixtureEditor, kHelpEffectsEditor},
    {kFnStore, kAnyArgument, kToFixtureEditor, kHelpWhereKeyGoes, HelpOf<&CProgrammer::EditorStoreKeyHelp>},
    {kFnSubmaster, kAnyArgument, kToFixtureEditor, kHelpStore},
    {kFnTime, kAnyArgument, kToFixtureEditor},
    // DELETE clears the patched addresses of the selection through the DIM key.
    {kFnDelete, kAnyArgument, kToFixtureEditor, kHelpWhereKeyGoes, HelpOf<&CPatch::DimKeyHelp>},
};
constexpr auto kEffectsEditorKeys = std::to_array(kEffectsEditorOwnKeys);

constexpr ScreenKey kEffectCopyKeys[] = {
    {kFnBank, kAnyArgument, HandlerOf<&CPlaybackKeys::OnBankKey>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::BankKeyHelp>},
    {kFnUKey, kAnyArgument, HandlerOf<&CEffectsEditor::CopyEffectFromUKey>},
    // EXTRA goes back too, with no help of its own.
    {kFnExtra, kAnyArgument, HandlerOf<&CEffectsEditor::BackAndRedispatch>},
};

}  // namespace

// Any other key goes back and acts on the screen before, but BACK, which
// only goes back.
const ScreenKeys EffectCopyScreenKeys{kEffectCopyKeys, nullptr, EndsFirst<HandlerOf<&CEffectsEditor::BackAndRedispatch>>};
const ScreenKeys EffectsEditorScreenKeys{kEffectsEditorKeys, HandlerOf<&CEffectsEditor::TakeTypedEffectNumber>, nullptr,
                                         screen::kEditor};
