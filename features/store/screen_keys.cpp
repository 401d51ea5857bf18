// The keys of the store target screens, with their help
// (tables/screen_records.h): 86 names the kind of object to record into, 87
// and 92 to 98 take the kind's number and hand their other keys to 86's.
#include <algorithm>
#include <array>

#include "features/chases/chases.h"
#include "features/playbacks/playbacks.h"
#include "features/store/store.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {

// The help that ENTER, STORE and the U-keys share on the screens that store by number (every table
// below except 86's own).
constexpr KeyHelpOf kStoreNumberHelp = HelpOf<&CStore::StoreNumberKeyHelp>;
// Used twice: for the U-keys on screen 86, and for the snap screen's Back key.
constexpr ScreenHandler kMainScreenKey = HandlerOf<&CConsoleContext::OnMainScreenKey>;
// Each number screen's keypad key goes here, while screen 86's own keypad entry goes to
// CStore::OnStoreKeypad.
constexpr ScreenHandler kKeypadEntry = HandlerOf<&CConsoleContext::KeypadEntry>;

// Screen 86's table. It is also appended after each number screen's own keys by ThenStoreKeys, so
// the kind keys stay available there. It has 19 entries.
constexpr ScreenKey kStoreKeys[] = {
    // The object keys name the kind of object to record into.
    {kFnScene, kAnyArgument, HandlerOf<&CStore::OnSceneTargetKey>},
    {kFnChase, kAnyArgument, HandlerOf<&CStore::OnChaseTargetKey>},
    {kFnStepAlt, kAnyArgument, HandlerOf<&CStore::OnChaseTargetKey>},
    {kFnStep, kAnyArgument, HandlerOf<&CStore::OnChaseTargetKey>},
    {kFnQlist, kAnyArgument, HandlerOf<&CStore::OnQlistTargetKey>},
    {kFnCue, kAnyArgument, HandlerOf<&CStore::OnCueTargetKey>},
    {kFnGroup, kAnyArgument, HandlerOf<&CStore::ChooseGroupTarget>},
    {kFnLib, kAnyArgument, HandlerOf<&CStore::ChooseLibraryTarget>},
    {kFnBank, kAnyArgument, HandlerOf<&CStore::OnBankTargetKey>},
    {kFnEffect, kAnyArgument, HandlerOf<&CStore::ChooseEffectTarget>},
    {kFnEffectAlt, kAnyArgument, HandlerOf<&CStore::ChooseEffectTarget>},
    {kFnSnap, kAnyArgument, HandlerOf<&CStore::ChooseSnapTarget>},
    // PB: the playbacks are the target.
    {kFnPb, kAnyArgument, HandlerOf<&CStore::StartPlaybackStore>, kHelpPlayback},
    {kFnText, kAnyArgument, HandlerOf<&CConsoleContext::OnTextKey>, kHelpWhereKeyGoes},
    {kFnView, kAnyArgument, HandlerOf<&CStore::ViewStoreTarget>},
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CStore::OnStorePlaybackKey>},
    {kFnEnter, kAnyArgument, HandlerOf<&CStore::StoreToPlaybacks>, kKeyTaken, HelpOf<&CStore::StoreKeyHelp>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CStore::OnStoreKeypad>, kKeyTaken, KeypadKeyHelp},
    // The U-keys flash the playbacks, as on the main screen.
    {kFnUKey, kAnyArgument, kMainScreenKey, kKeyTaken, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

// A number screen's own keys, then the keys of screen 86.
template <std::size_t N>
constexpr auto ThenStoreKeys(const ScreenKey (&own)[N]) {
  // The array's size is fixed at compile time: own entries plus kStoreKeys. For example, the Qlist
  // screen has 6 own entries, so its array has 6 + 19 = 25. The value-initialised entries are all
  // overwritten by the two copies that follow.
  std::array<ScreenKey, N + std::size(kStoreKeys)> keys{};
  // The own entries take slots 0..N-1, so a key listed here sits before screen 86's entry for the
  // same key (e.g. kFnEnter, kFnKeypad).
  std::copy(std::begin(own), std::end(own), keys.begin());
  // Screen 86's entries follow from slot N to the end, in their own order.
  std::copy(std::begin(kStoreKeys), std::end(kStoreKeys), keys.begin() + N);
  return keys;
}

// Qlist number screen. ENTER and STORE share StoreQlistCueKey, but the U-keys go to
// StoreQlistCueNumber instead.
constexpr ScreenKey kStoreQlistOwnKeys[] = {
    {kFnPb, kAnyArgument, HandlerOf<&CStore::OnStorePlaybackKeyStart>, kHelpPlayback},
    {kFnCue, kAnyArgument, HandlerOf<&CStore::OnCueTargetKey>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
    {kFnEnter, kAnyArgument, HandlerOf<&CStore::StoreQlistCueKey>, kKeyTaken, kStoreNumberHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CStore::StoreQlistCueKey>, kKeyTaken, kStoreNumberHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CStore::StoreQlistCueNumber>, kKeyTaken, kStoreNumberHelp},
};

// "Select Editor" takes the editor's fixtures into the group.
constexpr std::uint32_t kSelectEditor = 2;

// Group number screen. Its kFnGroup entry is the only one in this file keyed to one argument
// (kSelectEditor); the kFnGroup entry appended from screen 86 takes any argument.
constexpr ScreenKey kStoreGroupOwnKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CStore::StoreGroupByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CStore::StoreGroupByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CStore::StoreGroupByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnGroup, kSelectEditor, HandlerOf<&CStore::SelectEditorFixtures>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
};

// Library number screen. Bank is repeated here with the same handler as on 86, placing it among
// the screen's own keys.
constexpr ScreenKey kStoreLibraryOwnKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CStore::StoreLibraryByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CStore::StoreLibraryByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CStore::StoreLibraryByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnBank, kAnyArgument, HandlerOf<&CStore::OnBankTargetKey>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
};

// Effect number screen. Text goes to NameTypedEffect here, where 86's entry sends it to
// CConsoleContext::OnTextKey.
constexpr ScreenKey kStoreEffectOwnKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CStore::StoreEffectByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CStore::StoreEffectByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CStore::StoreEffectByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
    {kFnText, kAnyArgument, HandlerOf<&CStore::NameTypedEffect>, kHelpWhereKeyGoes},
};

// Scene number screen. Unlike most number screens, ENTER/STORE (StoreSceneKey) and the U-keys
// (StoreSceneByNumber) reach different handlers.
constexpr ScreenKey kStoreSceneOwnKeys[] = {
    {kFnSelectionKind, kAnyArgument, HandlerOf<&CStore::OnStoreSceneSelectionKind>, kHelpWhereKeyGoes},
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CStore::StoreSceneOntoPlayback>},
    {kFnPb, kAnyArgument, HandlerOf<&CStore::OnStorePlaybackKeyStart>, kHelpPlayback},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
    {kFnEnter, kAnyArgument, HandlerOf<&CStore::StoreSceneKey>, kKeyTaken, kStoreNumberHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CStore::StoreSceneKey>, kKeyTaken, kStoreNumberHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CStore::StoreSceneByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnView, kAnyArgument, HandlerOf<&CStore::ViewStoreScene>},
};

// Chase number screen. The two step keys pick a step of the chase as target, instead of 86's chase
// target handler.
constexpr ScreenKey kStoreChaseOwnKeys[] = {
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CStore::StoreChaseOntoPlayback>},
    {kFnPb, kAnyArgument, HandlerOf<&CStore::OnStorePlaybackKeyStart>, kHelpPlayback},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
    {kFnStepAlt, kAnyArgument, HandlerOf<&CStore::OnChaseStepTargetKey>},
    {kFnStep, kAnyArgument, HandlerOf<&CStore::OnChaseStepTargetKey>},
    {kFnEnter, kAnyArgument, HandlerOf<&CStore::StoreChaseKey>, kKeyTaken, kStoreNumberHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CStore::StoreChaseKey>, kKeyTaken, kStoreNumberHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CStore::StoreChaseKey>, kKeyTaken, kStoreNumberHelp},
    // View brings the chase to its own screen, whose help answers.
    {kFnView, kAnyArgument, HandlerOf<&CStore::ViewStoreTarget>, kKeyTaken, HelpOf<&CChases::ChaseKeyHelp>},
};

// Snap number screen. It is the only table here with a Back key.
constexpr ScreenKey kStoreSnapOwnKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CStore::StoreSnapByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CStore::StoreSnapByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CStore::StoreSnapByNumber>, kKeyTaken, kStoreNumberHelp},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kKeyTaken, KeypadKeyHelp},
    // Its "Back" soft key goes back through the common keys.
    {kFnBack, kAnyArgument, kMainScreenKey, kHelpBack},
};

// Each combined table is built during compilation; none is assembled at run time.
constexpr auto kStoreQlistKeys = ThenStoreKeys(kStoreQlistOwnKeys);
constexpr auto kStoreGroupKeys = ThenStoreKeys(kStoreGroupOwnKeys);
constexpr auto kStoreLibraryKeys = ThenStoreKeys(kStoreLibraryOwnKeys);
constexpr auto kStoreEffectKeys = ThenStoreKeys(kStoreEffectOwnKeys);
constexpr auto kStoreSceneKeys = ThenStoreKeys(kStoreSceneOwnKeys);
constexpr auto kStoreChaseKeys = ThenStoreKeys(kStoreChaseOwnKeys);
constexpr auto kStoreSnapKeys = ThenStoreKeys(kStoreSnapOwnKeys);

}  // namespace

// Screen 86 uses kStoreKeys alone, without any own entries.
const ScreenKeys StoreScreenKeys{kStoreKeys};
// The Qlist screen, like the scene screen below, is one of the only two of these eight given a
// second handler; the other six pass only their key table.
const ScreenKeys StoreQlistScreenKeys{kStoreQlistKeys, HandlerOf<&CStore::TakeTypedQlistStoreKey>};
const ScreenKeys StoreGroupScreenKeys{kStoreGroupKeys};
const ScreenKeys StoreLibraryScreenKeys{kStoreLibraryKeys};
const ScreenKeys StoreEffectScreenKeys{kStoreEffectKeys};
// TakeTypedSceneStoreKey lets a typed number name the scene that CHAN and View act on.
const ScreenKeys StoreSceneScreenKeys{kStoreSceneKeys, HandlerOf<&CStore::TakeTypedSceneStoreKey>};
const ScreenKeys StoreChaseScreenKeys{kStoreChaseKeys};
const ScreenKeys StoreSnapScreenKeys{kStoreSnapKeys};
