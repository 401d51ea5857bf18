// The keys of the delete screens, with their help (tables/screen_records.h):
// 100 names the kind to delete, 101 to 109 take the kind's numbers, 110 and
// 111 the DMX and fixture addresses to unpatch.
#include "features/delete/delete.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "renderer/display_page.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {

constexpr KeyHelpOf kDeleteHelp = HelpOf<&CDelete::DeleteKeyHelp>;
constexpr ScreenHandler kKeypadEntry = HandlerOf<&CConsoleContext::KeypadEntry>;

constexpr ScreenKey kDeleteKeys[] = {
    // The key names the kind to delete.
    {kFnScene, kAnyArgument, HandlerOf<&CDelete::DeleteTargetScene>, kHelpDelete + kObjScene},
    {kFnChase, kAnyArgument, HandlerOf<&CDelete::DeleteTargetChase>, kHelpDelete + kObjChase},
    {kFnSnap, kAnyArgument, HandlerOf<&CDelete::DeleteTargetSnap>, kHelpDelete + kObjSnap},
    // LIB names the library delete screen of the current bank row, a bank key that row.
    {kFnLib, kAnyArgument, HandlerOf<&CDelete::DeleteTargetLibrary>, kHelpDelete + kObjLib},
    {kFnBank, kAnyArgument, HandlerOf<&CDelete::DeleteTargetBank>, kHelpDelete + kObjLib},
    {kFnGroup, kAnyArgument, HandlerOf<&CDelete::DeleteTargetGroup>, kHelpDelete + kObjGroup},
    {kFnEffect, kAnyArgument, HandlerOf<&CDelete::DeleteTargetEffect>, kHelpDelete + kObjEffect},
    {kFnQlist, kAnyArgument, HandlerOf<&CDelete::DeleteTargetQlist>, kHelpDelete + kObjQlist},
    {kFnCue, kAnyArgument, HandlerOf<&CDelete::DeleteTargetQlistAndGo>, kHelpDelete + kObjQlist},
    // A playback select key deletes what the playback holds.
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CDelete::DeletePlaybackKey>, kKeyTaken,
     HelpOf<&CDelete::PlaybackKeyHelp>},
    // CHANNEL, SPOT and EXTRA lead to the patch deletes: the DIM key's texts.
    {kFnSelectionKind, 1, HandlerOf<&CDelete::DeleteTargetSetPatch>, kHelpExternal},
    {kFnSelectionKind, kAnyArgument, HandlerOf<&CDelete::DeleteTargetSetPatch>, kHelpDim},
    {kFnExtra, 1, HandlerOf<&CDelete::DeleteTargetPatch>, kHelpExternal},
    {kFnExtra, kAnyArgument, HandlerOf<&CDelete::DeleteTargetPatch>, kHelpDim},
    // The U-keys flash the playbacks, as on the main screen.
    {kFnUKey, kAnyArgument, HandlerOf<&CConsoleContext::OnMainScreenKey>, kKeyTaken,
     HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

// The keys of a kind's number screen: its own (the keys that go one level
// down), then the numbers' keys, which delete with the kind's `Delete`.
template <CDelete::DeleteAction Delete, const ScreenKey&... Own>
constexpr ScreenKey kNumberKeys[] = {
    Own...,
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CDelete::DeleteNumberKey<Delete>>, kKeyTaken, kDeleteHelp},
    // "+" and "-" decide only what the numbers typed next do.
    {kFnPrevNext, 3, HandlerOf<&CConsoleContext::OnNumberPlusMinusKey>, kHelpMinus},
    {kFnPrevNext, kAnyArgument, HandlerOf<&CConsoleContext::OnNumberPlusMinusKey>, kHelpPlus},
    {kFnEnter, kAnyArgument, HandlerOf<&CDelete::DeleteChosenKey<Delete>>, kKeyTaken, kDeleteHelp},
    {kFnDelete, kAnyArgument, HandlerOf<&CDelete::DeleteChosenKey<Delete>>, kKeyTaken, kDeleteHelp},
};

// The step and cue keys go one level down to the steps of the chase or the
// cues of the Qlist on the level; a bank key picks the library row.
constexpr ScreenKey kStepKey{kFnStep, kAnyArgument, HandlerOf<&CDelete::DeleteStepOfLevelChase>,
                             kHelpDelete + kObjStep};
constexpr ScreenKey kStepAltKey{kFnStepAlt, kAnyArgument, HandlerOf<&CDelete::DeleteStepOfLevelChase>,
                                kHelpDelete + kObjStep};
constexpr ScreenKey kBankKey{kFnBank, kAnyArgument, HandlerOf<&CDelete::DeleteTargetBank>, kHelpDelete + kObjLib};
constexpr ScreenKey kCueKey{kFnCue, kAnyArgument, HandlerOf<&CDelete::DeleteCueOfLevelQlist>, kHelpDelete + kObjCue};

constexpr ScreenKey kAddressKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
    {kFnEnter, kAnyArgument, HandlerOf<&CDelete::ClearChosenAddresses>, kHelpClearAddresses},
    {kFnDelete, kAnyArgument, HandlerOf<&CDelete::ClearChosenAddresses>, kHelpClearAddresses},
    {kFnUKey, kAnyArgument, HandlerOf<&CDelete::SelectFixturesOfKey>, kHelpFixtureNumbers},
    {kFnExtra, 1, HandlerOf<&CPatch::OnDimPatchKey>, kHelpExternal},
    {kFnExtra, kAnyArgument, HandlerOf<&CPatch::OnDimPatchKey>, kHelpDim},
};

constexpr ScreenHandler kTakeTypedNumber = HandlerOf<&CDelete::TakeTypedDeleteNumber>;

}  // namespace

const ScreenKeys DeleteScreenKeys{kDeleteKeys};
// A number typed before a key joins the selection first.
const ScreenKeys DeleteSceneScreenKeys{kNumberKeys<&CDelete::DeleteSceneNumber>, kTakeTypedNumber};
const ScreenKeys DeleteChaseScreenKeys{kNumberKeys<&CDelete::DeleteChaseNumber, kStepKey, kStepAltKey>,
                                       kTakeTypedNumber};
const ScreenKeys DeleteGroupScreenKeys{kNumberKeys<&CDelete::DeleteGroupNumber>, kTakeTypedNumber};
const ScreenKeys DeleteLibraryScreenKeys{kNumberKeys<&CDelete::DeleteLibraryNumber, kBankKey>, kTakeTypedNumber};
const ScreenKeys DeleteEffectScreenKeys{kNumberKeys<&CDelete::DeleteEffectNumber>, kTakeTypedNumber};
const ScreenKeys DeleteQlistScreenKeys{kNumberKeys<&CDelete::DeleteQlistNumber, kCueKey>, kTakeTypedNumber};
const ScreenKeys DeleteSnapScreenKeys{kNumberKeys<&CDelete::DeleteSnapNumber>, kTakeTypedNumber};
const ScreenKeys DeleteCueScreenKeys{kNumberKeys<&CDelete::DeleteCueNumber>, kTakeTypedNumber};
const ScreenKeys DeleteStepScreenKeys{kNumberKeys<&CDelete::DeleteStepNumber>, kTakeTypedNumber};
// A number typed before a key is taken first: a DMX address, a fixture.
const ScreenKeys DeleteDmxAddressScreenKeys{kAddressKeys, HandlerOf<&CDelete::TakeTypedDmxAddress>};
const ScreenKeys DeleteFixtureAddressScreenKeys{kAddressKeys, HandlerOf<&CDelete::TakeTypedFixture>};
