// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "controller/keypad_entry.h"
#include "features/programmer/programmer.h"
#include "renderer/display_page.h"

namespace {

using namespace screen;

// The parameter editor and the screens that leave it the keys they do not
// take: FAN, the parameter cells, the grab from the stage and the sources.
bool ParameterEditor(Id s) {
  return ScreenIn(s, {kParameterEditor, kFan, kParameterCells, kGrabFromStage, kExchangeInEditor, kExchangeScene,
                kExchangeLibrary, kExchangeChase, kExchangeStep});
}

// The screens whose keys, where they take none themselves, act as on the
// fixture editor.
bool FixtureEditor(Id s) {
  return ParameterEditor(s) || ScreenIn(s, {kEditor, kFixtureNumberEntry, kFlashAndHighlight, kRemDim, kEffectsEditor});
}

// With the library pick, which takes a typed library before the editor's keys.
bool EditorOrPick(Id s) { return FixtureEditor(s) || s == kLibraryPick; }

// With the group select too, which applies a typed group before them.
bool EditorPickOrGroup(Id s) { return EditorOrPick(s) || s == kGroupSelect; }

bool LevelScreens(Id s) { return EditorPickOrGroup(s) || s == kParkAndTest; }
bool AtScreens(Id s) { return EditorPickOrGroup(s) && s != kGrabFromStage; }
bool ReleaseScreens(Id s) { return (EditorOrPick(s) && s != kEffectsEditor) || s == kPlaybackEditSelection; }
bool BankScreens(Id s) {
  return ScreenIn(s, {kEditor, kParameterEditor, kFan, kFixtureNumberEntry, kFlashAndHighlight, kRemDim, kParameterCells});
}
bool StoreScreens(Id s) { return EditorOrPick(s); }
bool FixtureStepScreens(Id s) {
  return ScreenIn(s, {kEditor, kFixtureNumberEntry, kFlashAndHighlight, kRemDim, kEffectsEditor, kGrabFromEditor,
                kFixtureAddresses, kFixtureProperties, kXyPatch});
}
// The patch's address screens take PREV and NEXT themselves, and leave + and - to
// the patch places.
bool PlusMinusScreens(Id s) { return ScreenIn(s, {kDmxAddresses, kDimmerProperties, kDimmerCurve}); }
bool NumberKeyScreens(Id s) {
  return ScreenIn(s, {kEditor, kParameterEditor, kFan, kFixtureNumberEntry, kFlashAndHighlight, kRemDim, kGrabFromStage,
                kExchangeInEditor, kPlaybackEditSelection});
}
bool ParameterEditorBack(Id s) { return ScreenIn(s, {kParameterEditor, kParameterCells}); }
bool RemDim(Id s) { return s == kRemDim; }
bool ParkAndTest(Id s) { return s == kParkAndTest; }
bool GroupSelect(Id s) { return s == kGroupSelect; }
bool ParameterTimes(Id s) { return s == kParameterTimes; }
// The exchange screens and the grab from the stage take a scene or a chase
// as the source, and the banks as their own.
bool TakesSourceKeys(Id s) {
  return ScreenIn(s, {kExchangeInEditor, kExchangeScene, kExchangeLibrary, kExchangeChase, kExchangeStep, kGrabFromStage});
}
bool GrabScreens(Id s) { return s == kGrabFromEditor || TakesSourceKeys(s); }

// The keys these screens take as their own, with no help text there: their
// rows keep the rows of every screen from answering them. The group select
// and the selection pattern go back with the other keys, which act on the
// screen before.
bool TimeTaken(Id s) { return EditorOrPick(s) || s == kParameterTimes; }
bool EnterTaken(Id s) { return EditorPickOrGroup(s) || ScreenIn(s, {kSelectionPattern, kGrabFromEditor}); }
bool PrevNextTaken(Id s) { return ScreenIn(s, {kLibraryPick, kPlaybackEditSelection, kGroupSelect}); }
bool ReleaseTaken(Id s) { return ScreenIn(s, {kEffectsEditor, kParameterTimes}); }
bool ResetTaken(Id s) { return ScreenIn(s, {kGroupSelect, kFlashAndHighlight}); }
bool CopyMoveTaken(Id s) { return s == kGroupSelect; }
bool AtTaken(Id s) { return ScreenIn(s, {kGrabFromEditor, kGrabFromStage}); }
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

constexpr std::uint32_t kAny = kAnyArgument;

const ScreenKeyHelp kRows[] = {
    // The parameter times keep the typed times before any of these keys acts.
    {ParameterTimes, kFnBank, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnPrevNext, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnGroup, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnEffectAlt, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnSelectionKind, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnEnter, kAny, kHelpStoreTimes},
    {ParameterTimes, kFnStore, kAny, 0, TimesStoreHelp},

    {TakesSourceKeys, kFnScene, kAny, kKeyTaken},
    {TakesSourceKeys, kFnChase, kAny, kKeyTaken},
    {GrabScreens, kFnBank, kAny, kKeyTaken},
    {LevelScreens, kFnLevel, kAny, 0, HelpOf<&CProgrammer::LevelKeyHelp>},
    {LevelScreens, kFnLevelSoftKey, kAny, 0, HelpOf<&CProgrammer::LevelKeyHelp>},
    {AtScreens, kFnAt, kAny, 0, HelpOf<&CProgrammer::LevelKeyHelp>},
    {ParameterEditor, kFnPrevNext, kAny, 0, HelpOf<&CProgrammer::ParameterStepHelp>},
    {FixtureStepScreens, kFnPrevNext, kAny, 0, HelpOf<&CProgrammer::FixtureStepHelp>},
    {PlusMinusScreens, kFnPrevNext, 2, 0, HelpOf<&CProgrammer::FixtureStepHelp>},
    {PlusMinusScreens, kFnPrevNext, 3, 0, HelpOf<&CProgrammer::FixtureStepHelp>},
    {ParkAndTest, kFnPrevNext, kAny, 0, ParkStepHelp},
    {NumberKeyScreens, kFnUKey, kAny, kHelpFixtureNumbers},
    {ParkAndTest, kFnUKey, kAny, 0, ParkNumberHelp},
    {BankScreens, kFnBank, kAny, 0, HelpOf<&CProgrammer::EditorBankKeyHelp>},
    {EditorPickOrGroup, kFnControl, kAny, kHelpSpotControl},
    {EditorOrPick, kFnFlashKey, kAny, kHelpFlash},
    {ReleaseScreens, kFnRelease, kAny, kHelpReleaseSelected},
    {ReleaseScreens, kFnReleaseAlt, kAny, kHelpReleaseSelected},
    {EditorPickOrGroup, kFnLib, kAny, kHelpEditorLibrary},
    {EditorOrPick, kFnLibAlt, kAny, kHelpEditorLibrary},
    {EditorPickOrGroup, kFnEffect, kAny, kHelpEffectsEditor},
    {EditorOrPick, kFnEffectAlt, kAny, kHelpEffectsEditor},
    {ParameterEditor, kFnCopy, kAny, kHelpCopy},
    {StoreScreens, kFnStore, kAny, 0, HelpOf<&CProgrammer::EditorStoreKeyHelp>},
    {GroupSelect, kFnStore, kAny, 0, GroupSelectStoreHelp},
    // A U-key chooses the group to select.
    {GroupSelect, kFnUKey, kAny, kKeyTaken},
    {StoreScreens, kFnSubmaster, kAny, kHelpStore},

    // The keys that end Rem. Dim.
    {RemDim, kFnReset, kAny, kKeyTaken},
    {RemDim, kFnBack, kAny, kKeyTaken},
    {RemDim, kFnRemDim, kAny, kKeyTaken},
    {ParameterEditor, kFnReset, kAny, 0, HelpOf<&CProgrammer::RemDimEndKeyHelp>},
    {ParameterEditor, kFnRemDim, kAny, 0, HelpOf<&CProgrammer::RemDimEndKeyHelp>},
    {ParameterEditorBack, kFnBack, kAny, 0, HelpOf<&CProgrammer::RemDimEndKeyHelp>},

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

bool CProgrammer::IsEditorScreen(screen::Id s) { return EditorOrPick(s); }

const std::span<const ScreenKeyHelp> ProgrammerKeyHelp{kRows};
