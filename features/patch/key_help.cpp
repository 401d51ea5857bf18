// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/patch/patch.h"

namespace {

using screen::Id;

bool Patch(Id s) { return s == Id::kPatch; }
bool DmxPatch(Id s) { return s == Id::kDmxAddressPatch; }
bool ScrollerPatch(Id s) { return s == Id::kScrollerAndExternalAddress; }
bool DmxPatchScreens(Id s) { return DmxPatch(s) || ScrollerPatch(s); }
bool DeleteAddresses(Id s) { return s == Id::kDeleteDmxAddress || s == Id::kDeleteFixtureAddress; }

// The screens that step the patch working copy's fixture places.
bool PlaceSteps(Id s) { return s == Id::kFixtureAddresses || s == Id::kFixtureProperties || s == Id::kXyPatch; }
// The screens that hand only "+" and "-" on to the fixture places.
bool PlaceSigns(Id s) { return s == Id::kDmxAddresses || s == Id::kDimmerProperties || s == Id::kDimmerCurve; }

// The setup screens whose handlers hand SETUP and the setup menu's keys to
// the setup menu.
bool SetupMenuScreens(Id s) {
  if (s < Id::kSetup) return false;
  switch (s) {
    case Id::kPatch:
    case Id::kClock:
    case Id::kStoreOptionsScene:
    case Id::kStoreOptionsLibrary:
    case Id::kDiagnostics:
    case Id::kLock:
    case Id::kUserCodes: return false;
    default: return true;
  }
}
bool FixtureAddresses(Id s) { return s == Id::kFixtureAddresses; }
bool Io(Id s) { return s == Id::kIo; }

// The screens whose own handlers keep EXTRA: there it does in help mode what
// it does there. Every other screen hands it on to the DIM key.
bool KeepsExtra(Id s) {
  // Of the setup screens only the fixture properties hand it on.
  if (s >= Id::kSetup) return s != Id::kFixtureProperties && s != Id::kXyPatch;
  switch (s) {
    case Id::kRate:
    case Id::kTextEntry:
    case Id::kQuestion:
    case Id::kNotice:
    case Id::kMoveScene:
    case Id::kMoveChase:
    case Id::kMoveSnap:
    case Id::kMoveLibrary:
    case Id::kMoveEffect:
    case Id::kMoveGroup:
    case Id::kMoveSceneIntoStep:
    case Id::kMoveStep:
    case Id::kCopyScene:
    case Id::kCopyChase:
    case Id::kCopySnap:
    case Id::kCopyLibrary:
    case Id::kCopyEffect:
    case Id::kCopyGroup:
    case Id::kCopySceneIntoStep:
    case Id::kCopyStep:
    case Id::kEffectCopyToParameter:
    case Id::kGroupSelect:
    case Id::kPlaybackControls:
    case Id::kAssignToPlayback:
    case Id::kSpotControl:
    case Id::kPlaybackProperties:
    case Id::kQlistSnapPlaybacks:
    case Id::kParkAndTest:
    case Id::kRenumberCues:
    case Id::kParkScene:
    case Id::kFreePlayback:
    case Id::kDmxAddressPatch:
    case Id::kScrollerAndExternalAddress:
    case Id::kSelectionPattern:
    case Id::kPlaybackNumber:
    case Id::kView: return true;
    default: return false;
  }
}

// The delete menu, where CHANNEL and SPOT delete patched fixtures through
// the DIM key.
bool DeleteMenu(Id s) { return s == Id::kDelete; }

// The editor's screens, where DELETE clears the patched addresses of the
// selection through the DIM key.
bool EditorDelete(Id s) {
  switch (s) {
    case Id::kExchangeInEditor:
    case Id::kExchangeScene:
    case Id::kExchangeLibrary:
    case Id::kExchangeChase:
    case Id::kExchangeStep:
    case Id::kEditor:
    case Id::kParameterEditor:
    case Id::kLibraryPick:
    case Id::kEffectsEditor:
    case Id::kFan:
    case Id::kFixtureNumberEntry:
    case Id::kFlashAndHighlight:
    case Id::kRemDim:
    case Id::kParameterCells:
    case Id::kGrabFromStage: return true;
    default: return false;
  }
}

constexpr ScreenKeyHelp kRows[] = {
    // The patch screen answers every key, wheel and soft key with one text;
    // PRESET FLASH plays.
    {Patch, kFnPresetFlash, kAnyArgument, kKeyActs},
    {Patch, kAnyKey, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnNone, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnSetup, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnMore, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnDevice, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnDelete, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnBack, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnSaveAsDefault, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnStore, kAnyArgument, kHelpPatchScreen},

    // The fixture addresses' scroller key acts in help mode.
    {FixtureAddresses, kFnSetup, 2, kKeyActs},
    {SetupMenuScreens, kFnSetup, kAnyArgument, 0, HelpOf<&CPatch::SetupKeyHelp>},
    {Io, kFnUpload, kAnyArgument, kHelpNoHelp},

    {PlaceSteps, kFnPrevNext, kAnyArgument, 0, HelpOf<&CPatch::PlaceStepHelp>},
    {PlaceSigns, kFnPrevNext, 2, 0, HelpOf<&CPatch::PlaceStepHelp>},
    {PlaceSigns, kFnPrevNext, 3, 0, HelpOf<&CPatch::PlaceStepHelp>},
    {DmxPatchScreens, kFnPrevNext, kAnyArgument, 0, HelpOf<&CPatch::AddressStepHelp>},
    {DmxPatchScreens, kFnEnter, kAnyArgument, kHelpSetAddresses},
    {DmxPatchScreens, kFnStore, kAnyArgument, kHelpSetAddresses},
    {DmxPatch, kFnDelete, kAnyArgument, kHelpClearAddresses},
    {ScrollerPatch, kFnDelete, kAnyArgument, kHelpClearFixtures},
    {DeleteAddresses, kFnDelete, kAnyArgument, kHelpClearAddresses},
    {DeleteAddresses, kFnEnter, kAnyArgument, kHelpClearAddresses},
    {EditorDelete, kFnDelete, kAnyArgument, 0, HelpOf<&CPatch::DimKeyHelp>},
    {DeleteMenu, kFnSelectionKind, kAnyArgument, 0, HelpOf<&CPatch::DimKeyHelp>},
    {KeepsExtra, kFnExtra, kAnyArgument, kKeyActs},
    {nullptr, kFnExtra, kAnyArgument, 0, HelpOf<&CPatch::DimKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> PatchKeyHelp{kRows};
