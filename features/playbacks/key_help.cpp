// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/playbacks/playbacks.h"

namespace {

using namespace screen;

// The effects editor pages its own wheel layers.
bool PagesOwnWheelBanks(Id s) { return s == kEffectsEditor; }

// Where the U-keys flash playbacks; elsewhere they name the screen's objects.
bool HandsUKeysOn(Id s) {
  return ScreenIn(s, {kChase, kSnap, kChaseStep, kSceneTimes, kChaseTimes, kStepTimes, kGrabFromEditor, kParameterTimes});
}

// Where else the bank keys choose the wheel banks.
bool HandsBankOn(Id s) { return s == kLibraryPick; }

bool TakesSelectForObject(Id s) { return ScreenIn(s, {kChase, kChaseStep}); }
bool FramesUKeys(Id s) { return ScreenIn(s, {kChase, kSnap, kChaseStep}); }

constexpr auto kObjectScreenKeyHelp = HelpOf<&CPlaybackKeys::ObjectScreenKeyHelp>;

constexpr ScreenKeyHelp kRows[] = {
    {PagesOwnWheelBanks, kFnPageWheels, kAnyArgument, kKeyTaken},
    {HandsBankOn, kFnBank, kAnyArgument, 0, HelpOf<&CPlaybackKeys::BankKeyHelp>},
    {TakesSelectForObject, kFnPlaybackSelect, kAnyArgument, 0, kObjectScreenKeyHelp},
    {FramesUKeys, kFnUKey, kAnyArgument, 0, kObjectScreenKeyHelp},
    {HandsUKeysOn, kFnUKey, kAnyArgument, 0, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> PlaybacksKeyHelp{kRows};
