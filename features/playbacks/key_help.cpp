// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "controller/console_context.h"
#include "controller/keypad_entry.h"
#include "features/playbacks/playbacks.h"

namespace {

using namespace screen;

// Where the U-keys flash playbacks; elsewhere they name the screen's objects.
bool HandsUKeysOn(Id s) {
  return ScreenIn(s, {kScene, kSnap, kLibrary, kGroup, kEffect, kLibraryCategory, kEffectStoreOptions, kCopyMoveExchangeSource,
                      kGrabFromEditor, kParameterTimes, kDiagnostics});
}

// Where else the bank keys choose the wheel banks; the object screens take
// BANK as LIB, and the store and times screens as their own key.
bool HandsBankOn(Id s) {
  return ScreenIn(s, {kLibraryPick, kParkAndTest, kParkScene, kDiagnostics});
}

// The object screens and the Qlist and cue screens hand their keys to the
// main screen's only while no number is typed and no object is on the
// level; otherwise some of them take SELECT, the U-keys or the flash keys
// for their object, and those keys are the screen's own, with no help text.
bool ObjectChosenOrTyped(const CConsoleContext& core) {
  return core.Entry.TypedNumber != keypad::kNoNumber || core.Keypad.range || core.ObjectIdOnLevel() != kNone32;
}

// On the object screens a U-key within the numbers of the level's object
// type counts as a typed number.
constexpr std::uint32_t kUKeyObjectNumbers[11] = {0, 240, 72, 72, 84, 108, 72, 48, 22, 72, 9999};

bool UKeyNamesObject(const CConsoleContext& core, const InputEvent& e) {
  const std::uint32_t type = core.Path.ObjectTypes[core.ObjectLevelIndex()];
  return type < std::size(kUKeyObjectNumbers) && e.argument <= kUKeyObjectNumbers[type];
}

bool TakesSelectForObject(Id s) { return ScreenIn(s, {kScene}); }
// The object screens whose frame takes a U-key within their numbers.
bool FramesUKeys(Id s) { return ScreenIn(s, {kScene, kChase, kSnap, kLibrary, kGroup, kEffect, kChaseStep, kLibraryCategory}); }
// Those whose rows leave the U-keys' help to this feature's.
bool UKeyRowScreens(Id s) { return ScreenIn(s, {kScene, kSnap, kLibrary, kGroup, kEffect, kLibraryCategory}); }

constexpr auto kObjectScreenKeyHelp = HelpOf<&CPlaybackKeys::ObjectScreenKeyHelp>;

constexpr ScreenKeyHelp kRows[] = {
    {HandsBankOn, kFnBank, kAnyArgument, 0, HelpOf<&CPlaybackKeys::BankKeyHelp>},
    {TakesSelectForObject, kFnPlaybackSelect, kAnyArgument, 0, kObjectScreenKeyHelp},
    {UKeyRowScreens, kFnUKey, kAnyArgument, 0, kObjectScreenKeyHelp},
    {HandsUKeysOn, kFnUKey, kAnyArgument, 0, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

}  // namespace

std::uint16_t CPlaybackKeys::ObjectScreenKeyHelp(const InputEvent& e) const {
  const bool taken = ObjectChosenOrTyped(core_) ||
                     (e.code == kFnUKey && FramesUKeys(core_.Modes.CurrentMode) && UKeyNamesObject(core_, e));
  return taken ? kKeyTaken : PlaybackKeyHelp(e);
}

const std::span<const ScreenKeyHelp> PlaybacksKeyHelp{kRows};
