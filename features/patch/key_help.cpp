// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/patch/patch.h"

namespace {

using screen::Id;


// The setup screens whose handlers hand SETUP and the setup menu's keys to
// the setup menu.
bool SetupMenuScreens(Id s) {
  if (s < Id::kSetup) return false;
  switch (s) {
    case Id::kSetup:
    case Id::kPatch:
    case Id::kFixtureQuantity:
    case Id::kDevice:
    case Id::kFixtureAddresses:
    case Id::kDmxAddresses:
    case Id::kFixtureProperties:
    case Id::kXyPatch:
    case Id::kDimmerProperties:
    case Id::kDimmerCurve:
    case Id::kIo:
    case Id::kSoundToLight:
    case Id::kEthernet:
    case Id::kSmpte:
    case Id::kMidi:
    case Id::kDisplaySelect:
    case Id::kDiagnostics:
    case Id::kLoadShow:
    case Id::kPartialLoad:
    case Id::kSaveShow:
    case Id::kDeleteShow:
    case Id::kDeviceLibrary:
    case Id::kDeleteDevice:
    case Id::kSystemOptions:
    case Id::kBehavior:
    case Id::kDefaults:
    case Id::kTools:
    case Id::kHomeValuesScene:
    case Id::kDefaultChasePattern:
    case Id::kDefaultDimmerCurve:
    case Id::kDefaultTime:
    case Id::kObjectTimes:
    case Id::kClock:
    case Id::kStoreOptionsScene:
    case Id::kStoreOptionsLibrary:
    case Id::kClearSystem:
    case Id::kUsers:
    case Id::kLock:
    case Id::kUserCodes:
    case Id::kUploadShows:
    case Id::kUploadDevices: return false;
    default: return true;
  }
}

// The screens whose own handlers take EXTRA; the fixture properties and the
// XY patch hand it on to the DIM key, as the main screen's keys do.
// on to the DIM key.
bool KeepsExtra(Id s) {
  switch (s) {
    case Id::kGroupSelect:
    case Id::kParkAndTest:
    case Id::kSelectionPattern:
    case Id::kPlaybackNumber: return true;
    default: return false;
  }
}


// The setup screens that take ENTER themselves.
bool SetupEnterScreens(Id s) {
  switch (s) {
    case Id::kUsers: return true;
    default: return false;
  }
}

// Nothing deletes on the device library.

// The delete menu, where CHANNEL and SPOT delete patched fixtures through
// the DIM key.

// The editor's screens, where DELETE clears the patched addresses of the
// selection through the DIM key.
bool EditorDelete(Id s) {
  switch (s) {
    case Id::kLibraryPick: return true;
    default: return false;
  }
}

constexpr ScreenKeyHelp kRows[] = {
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

    {EditorDelete, kFnDelete, kAnyArgument, 0, HelpOf<&CPatch::DimKeyHelp>},
    {KeepsExtra, kFnExtra, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> PatchKeyHelp{kRows};
