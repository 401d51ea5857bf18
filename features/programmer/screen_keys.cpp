// The keys of the programmer's screens with their help
// (tables/screen_records.h), and the help rows of the screens that still
// answer their keys from the rows of tables/panel_key_help.h.
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

#include "controller/keypad_entry.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"
#include "renderer/display_page.h"

namespace {

constexpr std::uint32_t kAny = kAnyArgument;

// The entry the keys of `screen` answer for a key another screen hands them.
std::uint16_t EntryOfScreenKeys(screen::Id screen, const CConsoleContext& core, const InputEvent& e) {
  const ScreenKey* key = FindScreenKey(ModeTable[screen].keys->keys, e);
  if (key == nullptr) return 0;
  const std::uint16_t entry = key->of != nullptr ? key->of(core, e) : 0;
  return entry != 0 ? entry : key->help;
}

template <screen::Id kScreen>
std::uint16_t HelpOfScreenKeys(const CConsoleContext& core, const InputEvent& e) {
  return EntryOfScreenKeys(kScreen, core, e);
}

// A screen that hands the keys it does not name to another screen's keys.
template <screen::Id kScreen>
MessageCode KeysOfScreen(CConsoleContext& core, InputEvent* e) {
  return core.RunScreenHandler(kScreen, e);
}

constexpr auto kLevelHelp = HelpOf<&CProgrammer::LevelKeyHelp>;
constexpr auto kFixtureStepHelp = HelpOf<&CProgrammer::FixtureStepHelp>;
constexpr auto kStoreHelp = HelpOf<&CProgrammer::EditorStoreKeyHelp>;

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

// The keys FAN, the parameter cells and the grab from the stage do not name
// act as on the parameter editor.
constexpr ScreenKey kToParameterEditor = {kAnyKey, kAny, KeysOfScreen<screen::kParameterEditor>, 0,
                                          HelpOfScreenKeys<screen::kParameterEditor>};
// Those of the fixture-number entry, flash and Rem. Dim as on the editor.
constexpr ScreenKey kToEditor = {kAnyKey, kAny, KeysOfScreen<screen::kEditor>, 0, HelpOfScreenKeys<screen::kEditor>};

constexpr ScreenKey kFanKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnFanWheel>, kHelpWhereKeyGoes},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnFanBack>, kHelpWhereKeyGoes},
    {kFnFanDirection, kAny, HandlerOf<&CProgrammer::OnFanModeKey>, kHelpWhereKeyGoes},
    {kFnFanMode, kAny, HandlerOf<&CProgrammer::ToggleFanWheel>, kHelpWhereKeyGoes},
    kToParameterEditor,
};

constexpr ScreenKey kFixtureNumberEntryKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CProgrammer::OnWheelWhileTyping>, kHelpWhereKeyGoes},
    {kFnKeypad, kAny, HandlerOf<&CProgrammer::TypeFixtureNumber>, kHelpWhereKeyGoes},
    kToEditor,
};

constexpr ScreenKey kFlashKeys[] = {
    {kFnReset, kAny, HandlerOf<&CProgrammer::OnFlashModeBack>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnFlashModeBack>, kHelpWhereKeyGoes},
    {kFnPlaybackSelect, kAny, HandlerOf<&CProgrammer::OnFlashSelectKey>},
    {kFnFlash, kAny, HandlerOf<&CProgrammer::OnFlashModeFader>},
    {kFnFader, kAny, HandlerOf<&CProgrammer::OnFlashModeFader>, kHelpWhereKeyGoes},
    kToEditor,
};

// RESET, BACK and Rem. Dim end Rem. Dim.
constexpr ScreenKey kRemDimKeys[] = {
    {kFnReset, kAny, HandlerOf<&CProgrammer::OnRemDimScreenKey>},
    {kFnBack, kAny, HandlerOf<&CProgrammer::OnRemDimScreenKey>},
    {kFnRemDim, kAny, HandlerOf<&CProgrammer::OnRemDimScreenKey>},
    {kFnPrevNext, kAny, HandlerOf<&CProgrammer::OnRemDimStepKey>, 0, kFixtureStepHelp},
    kToEditor,
};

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

}  // namespace

std::uint16_t CProgrammer::ParameterEditorOtherKeyHelp(const InputEvent& e) const {
  return EntryOfScreenKeys(editor_->RemDim ? screen::kRemDim : screen::kEditor, core_, e);
}

const ScreenKeys EditorScreenKeys{kEditorKeys, HandlerOf<&CProgrammer::TakeTypedEditorKey>,
                                  HandlerOf<&CConsoleContext::DispatchToMode>};
const ScreenKeys ParameterEditorScreenKeys{kParameterEditorKeys};
const ScreenKeys FanScreenKeys{kFanKeys};
const ScreenKeys FixtureNumberEntryScreenKeys{kFixtureNumberEntryKeys};
const ScreenKeys FlashScreenKeys{kFlashKeys};
const ScreenKeys RemDimScreenKeys{kRemDimKeys};
const ScreenKeys ParameterCellsScreenKeys{kParameterCellsKeys};
const ScreenKeys ParameterSourceScreenKeys{kParameterSourceKeys};
const ScreenKeys SourceNumberScreenKeys{kSourceNumberKeys, HandlerOf<&CProgrammer::TakePickedSourceNumber>};
const ScreenKeys SourceStepScreenKeys{kSourceNumberKeys, HandlerOf<&CProgrammer::TakePickedSourceStep>};
const ScreenKeys GrabStageScreenKeys{kGrabStageKeys, HandlerOf<&CProgrammer::TakeTypedGrabKey>};

namespace {

using namespace screen;

// The parameter editor and the screens that leave it the keys they do not
// take: FAN, the parameter cells, the grab from the stage and the sources.

// The library pick, which takes a typed library before the fixture editor's keys.
bool EditorOrPick(Id s) { return s == kLibraryPick; }

// With the group select too, which applies a typed group before them.
bool EditorPickOrGroup(Id s) { return EditorOrPick(s) || s == kGroupSelect; }

bool LevelScreens(Id s) { return EditorPickOrGroup(s) || s == kParkAndTest; }
bool AtScreens(Id s) { return EditorPickOrGroup(s); }
bool ReleaseScreens(Id s) { return EditorOrPick(s) || s == kPlaybackEditSelection; }
bool StoreScreens(Id s) { return EditorOrPick(s); }
bool FixtureStepScreens(Id s) {
  return ScreenIn(s, {kGrabFromEditor, kFixtureAddresses, kFixtureProperties, kXyPatch});
}
// The patch's address screens take PREV and NEXT themselves, and leave + and - to
// the patch places.
bool PlusMinusScreens(Id s) { return ScreenIn(s, {kDmxAddresses, kDimmerProperties, kDimmerCurve}); }
bool NumberKeyScreens(Id s) {
  return ScreenIn(s, {kPlaybackEditSelection, kDeleteDmxAddress, kDeleteFixtureAddress});
}
bool ParkAndTest(Id s) { return s == kParkAndTest; }
bool GroupSelect(Id s) { return s == kGroupSelect; }
bool ParameterTimes(Id s) { return s == kParameterTimes; }
// The grab from the editor takes the banks as its own.
bool GrabScreens(Id s) { return s == kGrabFromEditor; }

// The keys these screens take as their own, with no help text there: their
// rows keep the rows of every screen from answering them. The group select
// and the selection pattern go back with the other keys, which act on the
// screen before.
bool TimeTaken(Id s) { return EditorOrPick(s) || s == kParameterTimes; }
bool EnterTaken(Id s) { return EditorPickOrGroup(s) || ScreenIn(s, {kSelectionPattern, kGrabFromEditor}); }
bool PrevNextTaken(Id s) { return ScreenIn(s, {kLibraryPick, kPlaybackEditSelection, kGroupSelect}); }
bool ReleaseTaken(Id s) { return s == kParameterTimes; }
bool ResetTaken(Id s) { return s == kGroupSelect; }
bool CopyMoveTaken(Id s) { return s == kGroupSelect; }
bool AtTaken(Id s) { return s == kGrabFromEditor; }
bool StoreTaken(Id s) { return s == kGrabFromEditor; }

bool SetChosen(const CConsoleContext& core) { return core.Selections.FixtureSet != kNoFixtureSet; }

// The park screen steps and selects fixtures while a set is chosen; its
// address mode has keys of its own.
std::uint16_t ParkStepHelp(const CConsoleContext& core, const InputEvent& e) {
  return SetChosen(core) ? CProgrammer::Of(core).FixtureStepHelp(e) : 0;
}

std::uint16_t ParkNumberHelp(const CConsoleContext& core, const InputEvent& e) {
  return SetChosen(core) && (e.flags & event_flags::kKeyEvent) ? kHelpFixtureNumbers : 0;
}

// A typed group takes STORE to the group store.
std::uint16_t GroupSelectStoreHelp(const CConsoleContext& core, const InputEvent& e) {
  return core.Entry.TypedNumber == keypad::kNoNumber ? CProgrammer::Of(core).EditorStoreKeyHelp(e) : 0;
}

// STORE keeps the times when an object is named; else it goes on to the main screen.
std::uint16_t TimesStoreHelp(const CConsoleContext& core, const InputEvent&) {
  return core.Path.ObjectTypes[core.ObjectLevelIndex()] != 0 ? kHelpStoreTimes : 0;
}

const ScreenKeyHelp kRows[] = {
    // The parameter times keep the typed times before any of these keys acts.
    {ParameterTimes, kFnBank, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnPrevNext, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnGroup, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnEffectAlt, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnSelectionKind, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnEnter, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnStore, kAny, 0, TimesStoreHelp},

    {GrabScreens, kFnBank, kAny, kKeyTaken},
    {LevelScreens, kFnLevel, kAny, 0, HelpOf<&CProgrammer::LevelKeyHelp>},
    {LevelScreens, kFnLevelSoftKey, kAny, 0, HelpOf<&CProgrammer::LevelKeyHelp>},
    {AtScreens, kFnAt, kAny, 0, HelpOf<&CProgrammer::LevelKeyHelp>},
    {FixtureStepScreens, kFnPrevNext, kAny, 0, HelpOf<&CProgrammer::FixtureStepHelp>},
    {PlusMinusScreens, kFnPrevNext, 2, 0, HelpOf<&CProgrammer::FixtureStepHelp>},
    {PlusMinusScreens, kFnPrevNext, 3, 0, HelpOf<&CProgrammer::FixtureStepHelp>},
    {ParkAndTest, kFnPrevNext, kAny, 0, ParkStepHelp},
    {NumberKeyScreens, kFnUKey, kAny, kHelpFixtureNumbers},
    {ParkAndTest, kFnUKey, kAny, 0, ParkNumberHelp},
    {EditorPickOrGroup, kFnControl, kAny, kHelpSpotControl},
    {EditorOrPick, kFnFlashKey, kAny, kHelpFlash},
    {ReleaseScreens, kFnRelease, kAny, kHelpReleaseSelected},
    {ReleaseScreens, kFnReleaseAlt, kAny, kHelpReleaseSelected},
    {EditorPickOrGroup, kFnLib, kAny, kHelpEditorLibrary},
    {EditorOrPick, kFnLibAlt, kAny, kHelpEditorLibrary},
    {EditorPickOrGroup, kFnEffect, kAny, kHelpEffectsEditor},
    {EditorOrPick, kFnEffectAlt, kAny, kHelpEffectsEditor},
    {StoreScreens, kFnStore, kAny, 0, HelpOf<&CProgrammer::EditorStoreKeyHelp>},
    {GroupSelect, kFnStore, kAny, 0, GroupSelectStoreHelp},
    // A U-key chooses the group to select.
    {GroupSelect, kFnUKey, kAny, kKeyTaken},
    {StoreScreens, kFnSubmaster, kAny, kHelpStore},


    // Keys taken with no help text.
    {TimeTaken, kFnTime, kAny, kKeyTaken},
    {EnterTaken, kFnEnter, kAny, kKeyTaken},
    {PrevNextTaken, kFnPrevNext, kAny, kKeyTaken},
    {ReleaseTaken, kFnReleaseAlt, kAny, kKeyTaken},
    {ResetTaken, kFnReset, kAny, kKeyTaken},
    {AtTaken, kFnAt, kAny, kKeyTaken},
    {StoreTaken, kFnStore, kAny, kKeyTaken},
    {CopyMoveTaken, kFnCopy, kAny, kKeyTaken},
    {CopyMoveTaken, kFnMove, kAny, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> ProgrammerKeyHelp{kRows};
