// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/delete/delete.h"
#include "renderer/display_page.h"

namespace {

bool KindScreen(screen::Id s) { return s == screen::kDelete; }
bool NumberScreen(screen::Id s) { return s >= screen::kDeleteScene && s <= screen::kDeleteStep; }
bool ChaseScreen(screen::Id s) { return s == screen::kDeleteChase; }
bool LibraryScreen(screen::Id s) { return s == screen::kDeleteLibrary; }
bool QlistScreen(screen::Id s) { return s == screen::kDeleteQlist; }
bool AddressScreen(screen::Id s) { return s == screen::kDeleteDmxAddress || s == screen::kDeleteFixtureAddress; }

// The screens whose handlers take DELETE themselves (an answer, an unpatch,
// a clear of their own); every other screen hands it to the delete command.
bool TakesDeleteItself(screen::Id s) {
  using namespace screen;
  switch (s) {

 case kLibraryPick: case kEffectsEditor:
    case kGroupSelect:
    case kDeleteDmxAddress: case kDeleteFixtureAddress:
    case kSelectionPattern:
      return true;
    default: return false;
  }
}
bool HandsDeleteOn(screen::Id s) { return !TakesDeleteItself(s); }

constexpr KeyHelpOf kDeleteHelp = HelpOf<&CDelete::DeleteKeyHelp>;

constexpr ScreenKeyHelp kRows[] = {
    // 100: the key names the kind to delete.
    {KindScreen, kFnScene, kAnyArgument, kHelpDelete + kObjScene},
    {KindScreen, kFnChase, kAnyArgument, kHelpDelete + kObjChase},
    {KindScreen, kFnSnap, kAnyArgument, kHelpDelete + kObjSnap},
    {KindScreen, kFnLib, kAnyArgument, kHelpDelete + kObjLib},
    {KindScreen, kFnBank, kAnyArgument, kHelpDelete + kObjLib},
    {KindScreen, kFnGroup, kAnyArgument, kHelpDelete + kObjGroup},
    {KindScreen, kFnEffect, kAnyArgument, kHelpDelete + kObjEffect},
    {KindScreen, kFnQlist, kAnyArgument, kHelpDelete + kObjQlist},
    {KindScreen, kFnCue, kAnyArgument, kHelpDelete + kObjQlist},
    {KindScreen, kFnPlaybackSelect, kAnyArgument, 0, HelpOf<&CDelete::PlaybackKeyHelp>},
    // CHANNEL, SPOT and EXTRA lead to the patch deletes: the DIM key's texts.
    {KindScreen, kFnSelectionKind, 1, kHelpDim + 1},
    {KindScreen, kFnSelectionKind, kAnyArgument, kHelpDim},
    {KindScreen, kFnExtra, 1, kHelpDim + 1},
    {KindScreen, kFnExtra, kAnyArgument, kHelpDim},
    // 101 to 109: the numbers, and the keys that go one level down.
    {NumberScreen, kFnUKey, kAnyArgument, 0, kDeleteHelp},
    {NumberScreen, kFnEnter, kAnyArgument, 0, kDeleteHelp},
    {NumberScreen, kFnDelete, kAnyArgument, 0, kDeleteHelp},
    {ChaseScreen, kFnStep, kAnyArgument, kHelpDelete + kObjStep},
    {ChaseScreen, kFnStepAlt, kAnyArgument, kHelpDelete + kObjStep},
    {LibraryScreen, kFnBank, kAnyArgument, kHelpDelete + kObjLib},
    {QlistScreen, kFnCue, kAnyArgument, kHelpDelete + kObjCue},
    // 110 and 111: the addresses.
    {AddressScreen, kFnEnter, kAnyArgument, kHelpClearAddresses},
    {AddressScreen, kFnDelete, kAnyArgument, kHelpClearAddresses},
    {AddressScreen, kFnUKey, kAnyArgument, kHelpFixtureNumbers},
    {AddressScreen, kFnExtra, 1, kHelpDim + 1},
    {AddressScreen, kFnExtra, kAnyArgument, kHelpDim},
    // DELETE wherever it reaches the delete command.
    {HandsDeleteOn, kFnDelete, kAnyArgument, 0, kDeleteHelp},
};

}  // namespace

const std::span<const ScreenKeyHelp> DeleteKeyHelp{kRows};
