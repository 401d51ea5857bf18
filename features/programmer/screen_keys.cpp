// The keys of the programmer's screens with their help
// (tables/screen_records.h).
#include "tables/screen_records.h"

#include "controller/keypad_entry.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"
#include "renderer/display_page.h"

namespace {

// Every row below passes kAny as its argument, so each row matches its key whatever argument comes
// with it.
constexpr std::uint32_t kAny = kAnyArgument;

// The entry the keys of `screen` answer for a key another screen hands them.
std::uint16_t EntryOfScreenKeys(screen::Id screen, const CConsoleContext& core, const InputEvent& e) {
  // Finds the event's row in the screen's own key table from ModeTable and turns that row into a
  // help entry. The screen must have a key table.
  return EntryOfKey(FindScreenKey(ModeTable[screen].keys->keys, e), core, e);
}

// The screens that hand the keys they do not name to the parameter editor's
// (or, 40 to 43, to the exchange's) keep a row for them: as the screen they
// hand on to, help would count every key as taken, the parameter editor's
// own row taking every key, where these screens' otherKeys answer.
template <screen::Id kScreen>
std::uint16_t HelpOfScreenKeys(const CConsoleContext& core, const InputEvent& e) {
  // The screen is a template argument because a row's help function receives only the context and
  // the event. Each screen that needs this gets its own instantiation.
  return EntryOfScreenKeys(kScreen, core, e);
}

template <screen::Id kScreen>
MessageCode KeysOfScreen(CConsoleContext& core, InputEvent* e) {
  // Hands the whole event to the fixed screen's handler, so that screen's table, with its own
  // catch-all row, decides what the key does.
  return core.RunScreenHandler(kScreen, e);
}

// EXTRA on the group select and the selection patterns goes back to the
// screen before, which takes it; help names it taken there.
MessageCode ExtraToScreenBefore(CConsoleContext& core, InputEvent* e) {
  // Passes the key on through the context's other-key path to the screen before, instead of acting
  // on it here.
  return core.HandOnOtherKey(OtherKeys::kScreenBefore, e);
}

// Shared last row: any key with any argument runs the parameter editor's handler, with no fixed
// help and help read from the parameter editor's table. The fan, parameter cells, parameter source
// and grab-stage tables end with it.
constexpr ScreenKey kToParameterEditor = {kAnyKey, kAny, KeysOfScreen<screen::kParameterEditor>, 0,
                                          HelpOfScreenKeys<screen::kParameterEditor>};

// Level help serves LEVEL, AT and the level soft key on the editor, parameter editor, library pick
// and group select tables.
constexpr auto kLevelHelp = HelpOf<&CProgrammer::LevelKeyHelp>;
// Fixture-step help serves PREV/NEXT on the editor, Rem. Dim and grab-from-editor tables.
constexpr auto kFixtureStepHelp = HelpOf<&CProgrammer::FixtureStepHelp>;
// Store help serves STORE on the editor and library pick tables, and GroupSelectStoreHelp falls
// back to it.
constexpr auto kStoreHelp = HelpOf<&CProgrammer::EditorStoreKeyHelp>;

// Each row gives a key function, the argument, the handler, a fixed help entry and, in some rows,
// a function that works the help out. Every row with an explicit 0 as its fixed entry carries such
// a function. Paired keys share a handler and help: LEVEL, AT and the soft key; LIB and its
// alternate; EFFECT and its alternate; RELEASE and its alternate; HIGHLIGHT and LOWLIGHT.
constexpr ScreenKey kEditorKeys[] = {
    {kFnReset, kAny, HandlerOf<&CProgrammer::OnEditorResetKey>, kHelpWhereKeyGoes},
    {kFnBank, kAny, HandlerOf<&CProgrammer::OnEditorBankKey>, 0, HelpOf<&CProgrammer::EditorBankKeyHelp>},
    {kFnSelectionKind, kAny, HandlerOf<&CProgrammer::OnEditorSetKey>, kHelpWhereKeyGoes},
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnEditorWheel>, kHelpWhereKeyGoes},
    {kFnLevel, kAny, HandlerOf<&CProgrammer::OnEditorLevelKey>, 0, kLevelHelp},
    {kFnAt, kAny, HandlerOf<&CProgrammer::OnEditorLevelKey>, 0, kLevelHelp},
    {kFnLevelSoftKey, kAny, HandlerOf<&CProgrammer::OnEditorLevelKey>, 0, kLevelHelp},
    {kFnPrevNext, kAny, HandlerOf<&CProgrammer::OnEditorStepKey>, 0, kFixtureStepHelp},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::OnEditorDigit>, kHelpWhereKeyGoes},
    {kFnUKey, kAny, HandlerOf<&CProgrammer::OnEditorUKey>, kHelpFixtureNumbers},
    {kFnSelectionPattern, kAny, HandlerOf<&CObjects::OnSelectionPatternKey>, kHelpWhereKeyGoes},
    // DELETE clears the patched addresses of the selection through the DIM key.
    {kFnDelete, kAny, HandlerOf<&CProgrammer::OnEditorDeleteKey>, 0, HelpOf<&CPatch::DimKeyHelp>},
    // STORE stores into the edited object; without one it goes the common way.
    {kFnStore, kAny, HandlerOf<&CProgrammer::OnStoreKeyInEditor>, 0, kStoreHelp},
    {kFnSubmaster, kAny, HandlerOf<&CProgrammer::OnSubmasterKeyInEditor>, kHelpStore},
    {kFnControl, kAny, HandlerOf<&CProgrammer::OnControlKey>, kHelpSpotControl},
    {kFnGroup, kAny, HandlerOf<&CObjects::OnGroupKey>, kHelpGroup},
    {kFnLib, kAny, HandlerOf<&CProgrammer::OnLibKeyInFixtureEditor>, kHelpEditorLibrary},
    {kFnLibAlt, kAny, HandlerOf<&CProgrammer::OnLibKeyInFixtureEditor>, kHelpEditorLibrary},
    {kFnEffect, kAny, HandlerOf<&CProgrammer::OnEffectKeyInFixtureEditor>, kHelpEffectsEditor},
    {kFnEffectAlt, kAny, HandlerOf<&CProgrammer::OnEffectKeyInFixtureEditor>, kHelpEffectsEditor},
    {kFnEnter, kAny, HandlerOf<&CProgrammer::OnEnterInFixtureEditor>},
    {kFnRelease, kAny, HandlerOf<&CProgrammer::OnReleaseKey>, kHelpReleaseSelected},
    {kFnReleaseAlt, kAny, HandlerOf<&CProgrammer::OnReleaseKey>, kHelpReleaseSelected},
    {kFnTime, kAny, HandlerOf<&CProgrammer::OnTimeKeyInFixtureEditor>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnEditorBack>, kHelpWhereKeyGoes},
    {kFnInclude, kAny, HandlerOf<&CProgrammer::OnIncludeFixturesKey>, kHelpWhereKeyGoes},
    {kFnFlashKey, kAny, HandlerOf<&CProgrammer::OnFlashKey>, kHelpFlash},
    {kFnHome, kAny, HandlerOf<&CProgrammer::OnHomeKey>, kHelpWhereKeyGoes},
    {kFnStepUpDown, kAny, HandlerOf<&CProgrammer::OnStepKeyInFixtureEditor>, kHelpWhereKeyGoes},
    {kFnFan, kAny, HandlerOf<&CProgrammer::OnFanKey>, kHelpWhereKeyGoes},
    {kFnFlip, kAny, HandlerOf<&CProgrammer::OnFlipKey>, kHelpWhereKeyGoes},
    {kFnParamControl, kAny, HandlerOf<&CProgrammer::OnParamControlKey>, kHelpWhereKeyGoes},
    {kFnHighlight, kAny, HandlerOf<&CProgrammer::OnHighlightKey>, kHelpWhereKeyGoes},
    {kFnLowlight, kAny, HandlerOf<&CProgrammer::OnHighlightKey>, kHelpWhereKeyGoes},
    {kFnActiveAll, kAny, HandlerOf<&CProgrammer::OnActiveAllKey>, kHelpWhereKeyGoes},
    {kFnRemDim, kAny, HandlerOf<&CProgrammer::OnRemDimKey>, kHelpWhereKeyGoes},
};

// ENTER leaves the editor and has no help entry. The last row takes every key the rows above do
// not name and hands it on. Its help is read from the editor's or Rem. Dim's table through
// ParameterEditorOtherKeyHelp.
constexpr ScreenKey kParameterEditorKeys[] = {
    {kFnSelectionKind, kAny, HandlerOf<&CProgrammer::OnSetKeyInParameterEditor>, kHelpWhereKeyGoes},
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnParameterEditorWheel>, kHelpWhereKeyGoes},
    {kFnLevel, kAny, HandlerOf<&CProgrammer::OnLevelKey>, 0, kLevelHelp},
    {kFnAt, kAny, HandlerOf<&CProgrammer::OnLevelKey>, 0, kLevelHelp},
    {kFnLevelSoftKey, kAny, HandlerOf<&CProgrammer::OnLevelKey>, 0, kLevelHelp},
    {kFnPrevNext, kAny, HandlerOf<&CProgrammer::OnParameterEditorStepKey>, 0,
     HelpOf<&CProgrammer::ParameterStepHelp>},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::OnKeypadInParameterEditor>, kHelpWhereKeyGoes},
    {kFnEnter, kAny, HandlerOf<&CProgrammer::LeaveParameterEditor>},
    {kFnSelectionPattern, kAny, HandlerOf<&CObjects::OnSelectionPatternKey>, kHelpWhereKeyGoes},
    {kFnCopy, kAny, HandlerOf<&CProgrammer::OnCopyKeyInParameterEditor>, kHelpCopy},
    {kFnInclude, kAny, HandlerOf<&CProgrammer::OnIncludeParametersKey>, kHelpWhereKeyGoes},
    {kFnStepUpDown, kAny, HandlerOf<&CProgrammer::OnStepKey>, kHelpWhereKeyGoes},
    {kFnFan, kAny, HandlerOf<&CProgrammer::OnFanKey>, kHelpWhereKeyGoes},
    {kFnFlip, kAny, HandlerOf<&CProgrammer::OnFlipKey>, kHelpWhereKeyGoes},
    {kFnActiveAll, kAny, HandlerOf<&CProgrammer::OnActiveAllKey>, kHelpWhereKeyGoes},
    {kAnyKey, kAny, HandlerOf<&CProgrammer::HandOnParameterEditorKey>, 0,
     HelpOf<&CProgrammer::ParameterEditorOtherKeyHelp>},
};

// The wheel drives the fan and BACK runs OnFanBack; both fan keys have handlers of their own, and
// any other key acts as in the parameter editor.
constexpr ScreenKey kFanKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnFanWheel>, kHelpWhereKeyGoes},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnFanBack>, kHelpWhereKeyGoes},
    {kFnFanDirection, kAny, HandlerOf<&CProgrammer::OnFanModeKey>, kHelpWhereKeyGoes},
    {kFnFanMode, kAny, HandlerOf<&CProgrammer::ToggleFanWheel>, kHelpWhereKeyGoes},
    kToParameterEditor,
};

// The keypad feeds TypeFixtureNumber, the handler the grab-stage and playback-edit selection
// screens also use for digits. A wheel move while typing has its own handler.
constexpr ScreenKey kFixtureNumberEntryKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnWheelWhileTyping>, kHelpWhereKeyGoes},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::TypeFixtureNumber>, kHelpWhereKeyGoes},
};

// RESET and BACK both run OnFlashModeBack, and only BACK carries a help entry. The flash key and a
// fader share OnFlashModeFader, again with help only on the fader row.
constexpr ScreenKey kFlashKeys[] = {
    {kFnReset, kAny, HandlerOf<&CProgrammer::OnFlashModeBack>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnFlashModeBack>, kHelpWhereKeyGoes},
    {kFnPlaybackSelect, kAny, HandlerOf<&CProgrammer::OnFlashSelectKey>},
    {kFnFlash, kAny, HandlerOf<&CProgrammer::OnFlashModeFader>},
    {kFnFader, kAny, HandlerOf<&CProgrammer::OnFlashModeFader>, kHelpWhereKeyGoes},
};

// RESET, BACK and Rem. Dim end Rem. Dim.
constexpr ScreenKey kRemDimKeys[] = {
    {kFnReset, kAny, HandlerOf<&CProgrammer::OnRemDimScreenKey>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnRemDimScreenKey>},
    {kFnRemDim, kAny, HandlerOf<&CProgrammer::OnRemDimScreenKey>},
    {kFnPrevNext, kAny, HandlerOf<&CProgrammer::OnRemDimStepKey>, 0, kFixtureStepHelp},
};

// U-keys pick cells here; every other key is the parameter editor's.
constexpr ScreenKey kParameterCellsKeys[] = {
    {kFnUKey, kAny, HandlerOf<&CProgrammer::OnParameterCellKey>, kHelpWhereKeyGoes},
    kToParameterEditor,
};

// The source screens take SCENE, CHASE and the bank keys as the source.
constexpr ScreenKey kParameterSourceKeys[] = {
    {kFnBank, kAny, HandlerOf<&CProgrammer::ChooseLibrarySourceForParameter>},
    {kFnScene, kAny, HandlerOf<&CProgrammer::ChooseSceneSourceForParameter>},
    {kFnChase, kAny, HandlerOf<&CProgrammer::ChooseChaseSourceForParameter>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnParameterSourceBack>, kHelpWhereKeyGoes},
    kToParameterEditor,
};

// The source's number (40 to 42) and the chase's step (43); their other keys
// act as on screen 39.
constexpr ScreenKey kSourceNumberKeys[] = {
    {kFnUKey, kAny, HandlerOf<&CProgrammer::IgnoreSourceTouch>, kHelpWhereKeyGoes},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::TypeSourceNumber>, kHelpWhereKeyGoes},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnParameterSourceBack>, kHelpWhereKeyGoes},
    {kAnyKey, kAny, KeysOfScreen<screen::kExchangeInEditor>, 0, HelpOfScreenKeys<screen::kExchangeInEditor>},
};

// Shares its SCENE, CHASE and BACK handlers with the parameter source table, and its BANK and AT
// handlers with the grab-from-editor table. ENTER, BANK and AT carry no help entry.
constexpr ScreenKey kGrabStageKeys[] = {
    {kFnBank, kAny, HandlerOf<&CProgrammer::OnGrabKey>},
    {kFnSelectionKind, kAny, HandlerOf<&CProgrammer::OnGrabStageSetKey>, kHelpWhereKeyGoes},
    {kFnScene, kAny, HandlerOf<&CProgrammer::ChooseSceneSourceForParameter>},
    {kFnChase, kAny, HandlerOf<&CProgrammer::ChooseChaseSourceForParameter>},
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnGrabWheelKey>, kHelpWhereKeyGoes},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::TypeFixtureNumber>, kHelpWhereKeyGoes},
    {kFnEnter, kAny, HandlerOf<&CProgrammer::OnGrabStageEnter>},
    {kFnAt, kAny, HandlerOf<&CProgrammer::OnGrabAllKey>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnParameterSourceBack>, kHelpWhereKeyGoes},
    kToParameterEditor,
};

// A typed group takes STORE to the group store.
std::uint16_t GroupSelectStoreHelp(const CConsoleContext& core, const InputEvent& e) {
  // Help comes from the editor's STORE only when nothing has been typed (keypad::kNoNumber). Any
  // typed number returns 0, the same as the row's fixed entry.
  return core.Entry.TypedNumber == keypad::kNoNumber ? CProgrammer::Of(core).EditorStoreKeyHelp(e) : 0;
}

// STORE keeps the times when an object is named; else it goes on to the main screen.
std::uint16_t TimesStoreHelp(const CConsoleContext& core, const InputEvent&) {
  // Reads the object type at the context's current object level. A nonzero type gives the
  // store-times entry; otherwise the function returns 0.
  return core.Path.ObjectTypes[core.ObjectLevelIndex()] != 0 ? kHelpStoreTimes : 0;
}

// Short names for the row fields below: the playback key help, the context's keypad entry and its
// selection kind handler.
constexpr auto kPlaybackKeyHelp = HelpOf<&CPlaybackKeys::PlaybackKeyHelp>;
constexpr auto kKeypadEntry = HandlerOf<&CConsoleContext::KeypadEntry>;
constexpr auto kSetKey = HandlerOf<&CConsoleContext::OnSelectionKindKey>;

// 48: a typed library is loaded before the editor's keys act on it.
constexpr auto kPickToEditor = HandlerOf<&CProgrammer::HandPickKeyToEditor>;
// The editor's keys run HandPickKeyToEditor but keep the editor's own help entries, so help reads
// the same as on the editor. BANK carries both a fixed entry and the bank-key help function.
// PREV/NEXT, ENTER and the U-key carry none.
constexpr ScreenKey kLibraryPickKeys[] = {
    {kFnBank, kAny, HandlerOf<&CProgrammer::OnPickBankKey>, kHelpWhereKeyGoes, HelpOf<&CPlaybackKeys::BankKeyHelp>},
    {kFnSelectionKind, kAny, HandlerOf<&CProgrammer::OnPickSetKey>, kHelpWhereKeyGoes},
    {kFnStore, kAny, HandlerOf<&CProgrammer::LeavePickToStore>, 0, kStoreHelp},
    {kFnPrevNext, kAny, HandlerOf<&CProgrammer::OnPickStepKey>},
    {kFnKeypad, kAny, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnEnter, kAny, HandlerOf<&CProgrammer::OnPickEnter>},
    // A U-key picks the library of its number, with no help of its own.
    {kFnUKey, kAny, HandlerOf<&CProgrammer::OnPickUKey>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::GoBackDroppingNumber>, kHelpWhereKeyGoes},
    // The editor's keys.
    {kFnLevel, kAny, kPickToEditor, 0, kLevelHelp},
    {kFnAt, kAny, kPickToEditor, 0, kLevelHelp},
    {kFnLevelSoftKey, kAny, kPickToEditor, 0, kLevelHelp},
    {kFnControl, kAny, kPickToEditor, kHelpSpotControl},
    {kFnFlashKey, kAny, kPickToEditor, kHelpFlash},
    {kFnRelease, kAny, kPickToEditor, kHelpReleaseSelected},
    {kFnReleaseAlt, kAny, kPickToEditor, kHelpReleaseSelected},
    {kFnLib, kAny, kPickToEditor, kHelpEditorLibrary},
    {kFnLibAlt, kAny, kPickToEditor, kHelpEditorLibrary},
    {kFnEffect, kAny, kPickToEditor, kHelpEffectsEditor},
    {kFnEffectAlt, kAny, kPickToEditor, kHelpEffectsEditor},
    {kFnSubmaster, kAny, kPickToEditor, kHelpStore},
    {kFnTime, kAny, kPickToEditor},
    // DELETE clears the patched addresses of the selection through the DIM key.
    {kFnDelete, kAny, kPickToEditor, 0, HelpOf<&CPatch::DimKeyHelp>},
};

// 51: the keys it does not name are the group screen's.
constexpr ScreenKey kPlaybackEditSelectionKeys[] = {
    {kFnPrevNext, kAny, HandlerOf<&CProgrammer::OnPlaybackEditStepKey>},
    {kFnGroup, kAny, HandlerOf<&CObjects::OnGroupKey>, kHelpGroup},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::TypeFixtureNumber>, kHelpWhereKeyGoes},
    {kFnUKey, kAny, HandlerOf<&CProgrammer::OnPlaybackEditUKey>, kHelpFixtureNumbers},
    {kFnRelease, kAny, HandlerOf<&CProgrammer::OnReleaseKeyInPlaybackEdit>, kHelpReleaseSelected},
    {kFnReleaseAlt, kAny, HandlerOf<&CProgrammer::OnReleaseKeyInPlaybackEdit>, kHelpReleaseSelected},
    {kFnBack, kAny, HandlerOf<&CProgrammer::GoBackKey>, kHelpWhereKeyGoes},
    {kFnStore, kAny, HandlerOf<&CProgrammer::OnPlaybackEditStore>, kHelpWhereKeyGoes},
};

// 52: the keys it does not name act on the screen before.
constexpr auto kApplyGroup = HandlerOf<&CProgrammer::ApplyGroupOnLevel>;
// LEVEL, LIB, EFFECT, ENTER, AT and the level soft key all run ApplyGroupOnLevel. COPY and MOVE
// share CopyFromGroupSelect, and HIGHLIGHT and LOWLIGHT share ApplyTypedGroup. RESET runs
// GoBackKey while BACK runs GoBackDroppingNumber.
constexpr ScreenKey kGroupSelectKeys[] = {
    {kFnReset, kAny, HandlerOf<&CProgrammer::GoBackKey>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::GoBackDroppingNumber>, kHelpWhereKeyGoes},
    {kFnBank, kAny, HandlerOf<&CProgrammer::GroupSelectToEditor>, kHelpWhereKeyGoes},
    {kFnSelectionKind, kAny, kSetKey, kHelpWhereKeyGoes},
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnGroupSelectWheel>, kHelpWhereKeyGoes},
    {kFnLevel, kAny, kApplyGroup, 0, kLevelHelp},
    {kFnLib, kAny, kApplyGroup, kHelpEditorLibrary},
    {kFnEffect, kAny, kApplyGroup, kHelpEffectsEditor},
    {kFnEnter, kAny, kApplyGroup},
    {kFnAt, kAny, kApplyGroup, 0, kLevelHelp},
    {kFnLevelSoftKey, kAny, kApplyGroup, 0, kLevelHelp},
    {kFnControl, kAny, HandlerOf<&CProgrammer::OnControlKey>, kHelpSpotControl},
    {kFnPrevNext, kAny, HandlerOf<&CProgrammer::OnGroupSelectModeKey>},
    {kFnGroup, kAny, HandlerOf<&CProgrammer::OnGroupKeyInGroupSelect>, kHelpGroup},
    {kFnKeypad, kAny, kKeypadEntry, kHelpWhereKeyGoes},
    // A U-key chooses the group to select.
    {kFnUKey, kAny, HandlerOf<&CProgrammer::OnGroupSelectUKey>},
    {kFnCopy, kAny, HandlerOf<&CProgrammer::CopyFromGroupSelect>},
    {kFnMove, kAny, HandlerOf<&CProgrammer::CopyFromGroupSelect>},
    {kFnStore, kAny, HandlerOf<&CProgrammer::StoreFromGroupSelect>, 0, GroupSelectStoreHelp},
    {kFnText, kAny, HandlerOf<&CProgrammer::NameFromGroupSelect>, kHelpWhereKeyGoes},
    {kFnHighlight, kAny, HandlerOf<&CProgrammer::ApplyTypedGroup>, kHelpWhereKeyGoes},
    {kFnLowlight, kAny, HandlerOf<&CProgrammer::ApplyTypedGroup>, kHelpWhereKeyGoes},
    {kFnExtra, kAny, ExtraToScreenBefore},
};

// 114: the keys it does not name act on the screen before.
constexpr ScreenKey kSelectionPatternKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CConsoleContext::HandleWheel>, kHelpWhereKeyGoes},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::OnPatternKeypad>, kHelpWhereKeyGoes},
    {kFnEnter, kAny, HandlerOf<&CProgrammer::OnPatternEnter>},
    {kFnSelectionPattern, kAny, HandlerOf<&CProgrammer::OnPatternKeyInPatterns>, kHelpWhereKeyGoes},
    {kFnBack, kAny, HandlerOf<&CProgrammer::LeavePatterns>, kHelpWhereKeyGoes},
    {kFnExtra, kAny, ExtraToScreenBefore},
};

// 117: the grab from the editor takes the banks as its own.
constexpr auto kGrabObjectKey = HandlerOf<&CProgrammer::OnGrabEditorObjectKey>;
// SCENE, CHASE, QLIST and CUE all run OnGrabEditorObjectKey, each with its own help entry. ENTER
// and STORE both run OnGrabEditorEnter. A U-key goes to the context's main-screen handler with the
// playback-key help.
constexpr ScreenKey kGrabEditorKeys[] = {
    {kFnBank, kAny, HandlerOf<&CProgrammer::OnGrabKey>},
    {kFnSelectionKind, kAny, HandlerOf<&CProgrammer::OnGrabEditorSetKey>, kHelpWhereKeyGoes},
    {kFnScene, kAny, kGrabObjectKey, kHelpScene},
    {kFnChase, kAny, kGrabObjectKey, kHelpChase},
    {kFnQlist, kAny, kGrabObjectKey, kHelpQlist},
    {kFnCue, kAny, kGrabObjectKey, kHelpCue},
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnGrabWheelKey>, kHelpWhereKeyGoes},
    {kFnPrevNext, kAny, HandlerOf<&CProgrammer::OnFixtureStepKey>, 0, kFixtureStepHelp},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::OnGrabEditorKeypad>, kHelpWhereKeyGoes},
    {kFnEnter, kAny, HandlerOf<&CProgrammer::OnGrabEditorEnter>},
    {kFnStore, kAny, HandlerOf<&CProgrammer::OnGrabEditorEnter>},
    {kFnAt, kAny, HandlerOf<&CProgrammer::OnGrabAllKey>},
    {kFnUKey, kAny, HandlerOf<&CConsoleContext::OnMainScreenKey>, 0, kPlaybackKeyHelp},
};

// 120: the parameter times keep the typed times before these keys act in
// the editor.
constexpr auto kKeepTimes = HandlerOf<&CProgrammer::KeepTimesThenEditorKey>;
// BANK, the wheel, PREV/NEXT, GROUP and the alternate effect key all run KeepTimesThenEditorKey,
// each with its own help. The selection kind key has its own keep-then-act handler, and the
// alternate release key runs ClearParameterTimeKey.
constexpr ScreenKey kParameterTimesKeys[] = {
    {kFnBank, kAny, kKeepTimes, kHelpStoreTimes},
    {kFnWheel, kAny, kKeepTimes, kHelpWhereKeyGoes},
    {kFnPrevNext, kAny, kKeepTimes, kHelpStoreTimes},
    {kFnGroup, kAny, kKeepTimes, kHelpStoreTimes},
    {kFnEffectAlt, kAny, kKeepTimes, kHelpEffect},
    {kFnSelectionKind, kAny, HandlerOf<&CProgrammer::KeepTimesThenSetKey>, kHelpStoreTimes},
    {kFnEnter, kAny, HandlerOf<&CProgrammer::KeepParameterTimes>, kHelpStoreTimes},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::TypeParameterTime>, kHelpWhereKeyGoes},
    {kFnStore, kAny, HandlerOf<&CProgrammer::OnParameterTimesStore>, 0, TimesStoreHelp},
    {kFnTime, kAny, HandlerOf<&CProgrammer::OnParameterTimeKindKey>},
    {kFnReleaseAlt, kAny, HandlerOf<&CProgrammer::ClearParameterTimeKey>},
    {kFnUKey, kAny, HandlerOf<&CProgrammer::DropNumberThenMainKey>, 0, kPlaybackKeyHelp},
};

}  // namespace

std::uint16_t CProgrammer::ParameterEditorOtherKeyHelp(const InputEvent& e) const {
  // While RemDim is nonzero the help comes from the Rem. Dim table, otherwise from the editor's.
  // With Rem. Dim on, PREV/NEXT finds OnRemDimStepKey's row and its fixture-step help.
  return EntryOfScreenKeys(editor_->RemDim ? screen::kRemDim : screen::kEditor, core_, e);
}

// The editor hands the keys it leaves to the screen of the object on its
// level (the screen table's kObjectScreen).
const ScreenKeys EditorScreenKeys{kEditorKeys, HandlerOf<&CProgrammer::TakeTypedEditorKey>};
// A ScreenKeys takes the row table, then a handler, a frame and a fallback screen, in that order.
// These first three give only the table.
const ScreenKeys ParameterEditorScreenKeys{kParameterEditorKeys};
// No handler or fallback is given; the table's last row already hands unnamed keys to the
// parameter editor.
const ScreenKeys FanScreenKeys{kFanKeys};
// The keys the fixture-number entry, flash and Rem. Dim do not name act as
// on the editor.
const ScreenKeys FixtureNumberEntryScreenKeys{kFixtureNumberEntryKeys, nullptr, nullptr, screen::kEditor};
const ScreenKeys FlashScreenKeys{kFlashKeys, nullptr, nullptr, screen::kEditor};
const ScreenKeys RemDimScreenKeys{kRemDimKeys, nullptr, nullptr, screen::kEditor};
// As with the fan screen, its own last row hands unnamed keys to the parameter editor.
const ScreenKeys ParameterCellsScreenKeys{kParameterCellsKeys};
const ScreenKeys ParameterSourceScreenKeys{kParameterSourceKeys};
// Both source screens use the same rows, and only the handler differs: it takes the picked number
// here and the picked step on the next line.
const ScreenKeys SourceNumberScreenKeys{kSourceNumberKeys, HandlerOf<&CProgrammer::TakePickedSourceNumber>};
const ScreenKeys SourceStepScreenKeys{kSourceNumberKeys, HandlerOf<&CProgrammer::TakePickedSourceStep>};
// The only entry with a FrameOf frame, and it also falls back to the editor's keys.
const ScreenKeys LibraryPickScreenKeys{kLibraryPickKeys, HandlerOf<&CProgrammer::TakeTypedPickKey>,
                                      FrameOf<&CProgrammer::PickThenHandOn>, screen::kEditor};
const ScreenKeys PlaybackEditSelectionScreenKeys{kPlaybackEditSelectionKeys,
                                                 HandlerOf<&CProgrammer::TakeTypedPlaybackEditKey>, nullptr,
                                                 screen::kGroup};
// No handler or fallback is given; the EXTRA row hands that one key back to the screen before.
const ScreenKeys GroupSelectScreenKeys{kGroupSelectKeys};
const ScreenKeys SelectionPatternScreenKeys{kSelectionPatternKeys, HandlerOf<&CProgrammer::TakeTypedPatternKey>};
// Typed keys go through TakeTypedGrabKey, the same as on the grab-stage screen.
const ScreenKeys GrabEditorScreenKeys{kGrabEditorKeys, HandlerOf<&CProgrammer::TakeTypedGrabKey>};
// DropTypedNumberFirst sits in the frame position, with no handler before it.
const ScreenKeys ParameterTimesScreenKeys{kParameterTimesKeys, nullptr, DropTypedNumberFirst};
const ScreenKeys GrabStageScreenKeys{kGrabStageKeys, HandlerOf<&CProgrammer::TakeTypedGrabKey>};
