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

// The screens whose own handlers take EXTRA; the main screen's keys hand it
// on to the DIM key, the fixture properties and the XY patch as well.
bool KeepsExtra(Id s) {
  switch (s) {
    case Id::kEffectCopyToParameter:
    case Id::kGroupSelect:
    case Id::kPlaybackControls:
    case Id::kAssignToPlayback:
    case Id::kParkAndTest:
    case Id::kDmxAddressPatch:
    case Id::kScrollerAndExternalAddress:
    case Id::kSelectionPattern:
    case Id::kPlaybackNumber:
    case Id::kDmxAddresses:
    case Id::kDimmerProperties:
    case Id::kDimmerCurve: return true;
    default: return false;
  }
}
bool HandsExtraToDim(Id s) { return s == Id::kMain || s == Id::kFixtureProperties || s == Id::kXyPatch; }

// The setup screens that take ENTER themselves.
bool SetupEnterScreens(Id s) {
  switch (s) {
    case Id::kDevice:
    case Id::kFixtureAddresses:
    case Id::kDmxAddresses:
    case Id::kXyPatch:
    case Id::kDimmerProperties:
    case Id::kDimmerCurve:
    case Id::kDefaults:
    case Id::kTools:
    case Id::kUsers:
    case Id::kDisplaySelect: return true;
    default: return false;
  }
}

// The fixture addresses and properties and the XY patch work on the fixture
// places: CHANNEL, SPOT and EXTRA choose nothing there; the fixture addresses
// and the device screens delete nothing.
bool RefusesSelectionKind(Id s) { return s == Id::kFixtureAddresses || s == Id::kFixtureProperties || s == Id::kXyPatch; }
bool RefusesDelete(Id s) { return s == Id::kDevice || s == Id::kFixtureAddresses || s == Id::kDeviceLibrary; }

// The keys the patch screen refuses; every other key shows its text.
bool PatchRefuses(const InputEvent& e) {
  switch (e.code) {
    case kFnSelectionKind:
    case kFnPark:
    case kFnStartUp:
    case kFnLib:
    case kFnEffect:
    case kFnRowFiftyEight:
    case kFnShiftOn:
    case kFnStep:
    case kFnExam: return true;
    default: return false;
  }
}
std::uint16_t PatchKeyHelp(const CConsoleContext&, const InputEvent& e) {
  return PatchRefuses(e) ? kKeyRefused : kHelpPatchScreen;
}

// The delete menu, where CHANNEL and SPOT delete patched fixtures through
// the DIM key.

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
    {Patch, kFnPresetFlash, kAnyArgument, kKeyTaken},
    {Patch, kAnyKey, kAnyArgument, 0, PatchKeyHelp},
    {Patch, kFnNone, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnSetup, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnMore, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnDevice, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnDelete, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnBack, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnSaveAsDefault, kAnyArgument, kHelpPatchScreen},
    {Patch, kFnStore, kAnyArgument, kHelpPatchScreen},

    // The fixture addresses' scroller key has no help text.
    {FixtureAddresses, kFnSetup, 2, kKeyTaken},
    {SetupMenuScreens, kFnSetup, kAnyArgument, 0, HelpOf<&CPatch::SetupKeyHelp>},
    // The object keys leave setup and act on the main screen.
    {SetupMenuScreens, kFnScene, kAnyArgument, kHelpScene},
    {SetupMenuScreens, kFnChase, kAnyArgument, kHelpChase},
    {SetupMenuScreens, kFnSnap, kAnyArgument, kHelpSnap},
    {SetupMenuScreens, kFnQlist, kAnyArgument, kHelpQlist},
    {SetupMenuScreens, kFnCue, kAnyArgument, kHelpCue},
    {SetupEnterScreens, kFnEnter, kAnyArgument, kKeyTaken},
    // O.K. keeps the settings of the screen.
    {SetupMenuScreens, kFnStore, kAnyArgument, kHelpOk},
    {RefusesSelectionKind, kFnSelectionKind, kAnyArgument, kKeyRefused},
    {RefusesDelete, kFnDelete, kAnyArgument, kKeyRefused},
    {Io, kFnUpload, kAnyArgument, kKeyTaken},

    {PlaceSteps, kFnPrevNext, kAnyArgument, 0, HelpOf<&CPatch::PlaceStepHelp>},
    {PlaceSigns, kFnPrevNext, 2, 0, HelpOf<&CPatch::PlaceStepHelp>},
    {PlaceSigns, kFnPrevNext, 3, 0, HelpOf<&CPatch::PlaceStepHelp>},
    {DmxPatchScreens, kFnPrevNext, kAnyArgument, 0, HelpOf<&CPatch::AddressStepHelp>},
    {DmxPatchScreens, kFnEnter, kAnyArgument, kHelpSetAddresses},
    {DmxPatchScreens, kFnStore, kAnyArgument, kHelpSetAddresses},
    {DmxPatch, kFnDelete, kAnyArgument, kHelpClearAddresses},
    {ScrollerPatch, kFnDelete, kAnyArgument, kHelpClearFixtures},
    {EditorDelete, kFnDelete, kAnyArgument, 0, HelpOf<&CPatch::DimKeyHelp>},
    {KeepsExtra, kFnExtra, kAnyArgument, kKeyTaken},
    {HandsExtraToDim, kFnExtra, kAnyArgument, 0, HelpOf<&CPatch::DimKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> PatchKeyHelp{kRows};
