// The keys of the chases' screens, with their help (tables/screen_records.h).
#include "features/chases/chases.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "features/playbacks/playbacks.h"
#include "tables/screen_records.h"

namespace {

constexpr ScreenKey kRateKeys[] = {
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CChases::OnRateSelectKey>, 0, HelpOf<&CChases::RateSelectHelp>},
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnRateWheel>},
    {kFnWheelPress, kAnyArgument, HandlerOf<&CChases::OnRateWheel>},
    {kFnTeach, kAnyArgument, HandlerOf<&CChases::OnTeachRate>},
    {kFnResetRate, kAnyArgument, HandlerOf<&CChases::OnResetRate>},
    // ENTER leaves the screen as BACK does.
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::LeaveRateScreen>, kHelpBack},
    // The screen's own "All" soft key keeps the screen.
    {kFnAll, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>},
};

// The level keys, the keypad and AT set the submaster's level; their help
// is the keys' common text.
constexpr ScreenKey kSubmasterKeys[] = {
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CChases::OnSubmasterSelectKey>, 0,
     HelpOf<&CChases::SubmasterSelectHelp>},
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnSubmasterWheel>},
    {kFnLevel, kAnyArgument, HandlerOf<&CChases::SetSubmasterLevelAfterAt>, kHelpWhereKeyGoes},
    {kFnLevelSoftKey, kAnyArgument, HandlerOf<&CChases::SetSubmasterLevelAfterAt>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, HandlerOf<&CChases::OnSubmasterKeypad>, kHelpWhereKeyGoes},
    // ENTER leaves the screen as BACK does.
    {kFnEnter, kAnyArgument, HandlerOf<&CPlaybackKeys::OnBackKey>, kHelpBack},
    {kFnAt, kAnyArgument, HandlerOf<&CChases::TakeSubmasterAt>, kHelpWhereKeyGoes},
    {kFnResetSubmaster, kAnyArgument, HandlerOf<&CChases::OnResetSubmaster>},
    // The U-keys flash playbacks, as on the main screen.
    {kFnUKey, kAnyArgument, HandlerOf<&CConsoleContext::OnMainScreenKey>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

// The digits are typed, and the first pass plays the preset flash keys;
// every other key is let pass once, the next goes back and acts on the
// screen before.
constexpr ScreenKey kPlaybackControlKeys[] = {
    {kFnPb, kAnyArgument, HandlerOf<&CChases::TakePbKey>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::KeypadEntry>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::ApplyPlaybackControlEnter>, 0,
     HelpOf<&CChases::PlaybackControlEnterHelp>},
    {kFnPlaybackGroup, kAnyArgument, HandlerOf<&CChases::ApplyPlaybackCommandToAll>, kHelpApplyToAll},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::OnBackStub>, kHelpBack},
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CChases::ApplyPlaybackCommand>, 0,
     HelpOf<&CChases::PlaybackCommandKeyHelp>},
    {kFnDirectLevel, kAnyArgument, HandlerOf<&CChases::ApplyPlaybackCommand>, 0,
     HelpOf<&CChases::PlaybackCommandKeyHelp>},
    {kFnPresetFlash, kAnyArgument, HandlerOf<&CChases::OnPlaybackControlOtherKey>, kHelpWhereKeyGoes},
    {kAnyKey, kAnyArgument, HandlerOf<&CChases::OnPlaybackControlOtherKey>, 0,
     HelpOf<&CChases::PlaybackControlOtherKeyHelp>},
};

// RESET, the digits and the preset flash keys are every screen's. Any other
// key loads a typed playback's selection and acts, else goes back and acts
// on the screen before.
constexpr ScreenKey kAssignPlaybackKeys[] = {
    {kFnReset, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>, kHelpWhereKeyGoes},
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CChases::LoadSelectionOnSelectKey>, kHelpSelectPlaybacks},
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::KeypadEntry>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::LoadSelectionOnTypedPlayback>, 0,
     HelpOf<&CChases::AssignPlaybackEnterHelp>},
    {kFnQlistPlayback, kAnyArgument, HandlerOf<&CChases::RefuseKey>, kKeyRefused},
    {kFnText, kAnyArgument, HandlerOf<&CChases::RefuseKey>, kKeyRefused},
    {kFnPresetFlash, kAnyArgument, HandlerOf<&CChases::OnAssignPlaybackOtherKey>, kHelpWhereKeyGoes},
    // EXTRA, with no number typed, goes back with no help of its own.
    {kFnExtra, kAnyArgument, HandlerOf<&CChases::OnAssignPlaybackOtherKey>, kKeyTaken,
     HelpOf<&CChases::AssignPlaybackOtherKeyHelp>},
    {kAnyKey, kAnyArgument, HandlerOf<&CChases::OnAssignPlaybackOtherKey>, kHelpWhereKeyGoes,
     HelpOf<&CChases::AssignPlaybackOtherKeyHelp>},
};

constexpr ScreenKey kSpotControlKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CChases::ApplySpotControl>, kHelpControl},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::GoToMainScreen>},
    {kFnBank, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::BankKeyHelp>},
};

// A playback's properties: the chase settings act on the playback's own;
// the U-keys and the bank keys are the common keys'.
constexpr ScreenKey kPlaybackPropertiesKeys[] = {
    {kFnTime, kAnyArgument, HandlerOf<&CChases::OpenPlaybackTiming>, kHelpAssignmentTiming},
    {kFnPlaybackAsXfader, kAnyArgument, HandlerOf<&CChases::TogglePlaybackAsCrossfader>},
    {kFnEditObject, kAnyArgument, HandlerOf<&CChases::EditPlaybackObject>, 0, HelpOf<&CChases::EditPlaybackObjectHelp>},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::EditPlaybackObject>, 0, HelpOf<&CChases::EditPlaybackObjectHelp>},
    {kFnSelectionKind, kAnyArgument, HandlerOf<&CChases::EditPlaybackObject>, 0,
     HelpOf<&CChases::EditPlaybackObjectHelp>},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StorePlaybackIntoCurrentSnap>, kHelpStoreIntoSnap},
    {kFnDelete, kAnyArgument, HandlerOf<&CChases::ClearPlaybackAssignment>, kHelpClearAssignment},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::OnChasePropertiesBack>, kHelpBack},
    {kFnLoops, kAnyArgument, HandlerOf<&CChases::OpenChaseLoops>},
    {kFnChasePattern, kAnyArgument, HandlerOf<&CChases::OpenChasePattern>},
    {kFnManual, kAnyArgument, HandlerOf<&CChases::ToggleChaseManual>},
    {kFnSound, kAnyArgument, HandlerOf<&CChases::ToggleChaseSound>},
    {kFnDirection, kAnyArgument, HandlerOf<&CChases::ToggleChaseDirection>},
    {kFnRewind, kAnyArgument, HandlerOf<&CChases::ToggleChaseRewind>},
    {kFnRestart, kAnyArgument, HandlerOf<&CChases::RestartPlaybackChase>},
    {kFnUKey, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
    {kFnBank, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::BankKeyHelp>},
};

// ENTER and STORE keep the times.
constexpr ScreenKey kSnapTimesKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnSnapTimeWheel>},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::StoreSnapTimesAndLeave>, kHelpStoreTimes},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StoreSnapTimesAndLeave>, kHelpStoreTimes},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::OnSnapTimeBack>},
    // The U-keys flash playbacks, as on the snap screen.
    {kFnUKey, kAnyArgument, HandlerOf<&CChases::RunSnapScreenKey>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

// The loop count and pattern screens leave the keys they do not take to the
// chase screen's; these have their help there.
constexpr auto kChaseKeyHelp = HelpOf<&CChases::ChaseKeyHelp>;
constexpr ScreenKey kChaseScreenKeysThere[] = {
    {kFnMore, kAnyArgument, HandlerOf<&CChases::RunChaseScreenKey>, kHelpChaseAdvanced},
    {kFnView, kAnyArgument, HandlerOf<&CChases::RunChaseScreenKey>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnStep, kAnyArgument, HandlerOf<&CChases::RunChaseScreenKey>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnStepAlt, kAnyArgument, HandlerOf<&CChases::RunChaseScreenKey>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnTime, kAnyArgument, HandlerOf<&CChases::RunChaseScreenKey>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CChases::RunChaseScreenKey>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

// A screen's own rows, then the rows of the keys it hands on.
template <std::size_t kOwn, std::size_t kThere>
constexpr std::array<ScreenKey, kOwn + kThere> ThenKeysThere(const ScreenKey (&own)[kOwn],
                                                             const ScreenKey (&there)[kThere]) {
  std::array<ScreenKey, kOwn + kThere> keys{};
  std::copy(std::begin(own), std::end(own), keys.begin());
  std::copy(std::begin(there), std::end(there), keys.begin() + kOwn);
  return keys;
}

constexpr ScreenKey kChaseLoopsOwnKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnLoopsWheel>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CChases::TypeChaseLoops>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StoreChaseLoopsAndLeave>, kHelpStoreLoops},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::StoreChaseLoopsAndLeave>, kHelpStoreLoops},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::LeaveChaseLoops>, kHelpBack},
};
constexpr auto kChaseLoopsKeys = ThenKeysThere(kChaseLoopsOwnKeys, kChaseScreenKeysThere);

constexpr ScreenKey kChasePatternOwnKeys[] = {
    {kFnChasePattern, kAnyArgument, HandlerOf<&CChases::ChooseChasePattern>},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StoreChasePattern>, kHelpStorePattern},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::StoreChasePattern>, kHelpStorePattern},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::OnChasePropertiesBack>, kHelpBack},
};
constexpr auto kChasePatternKeys = ThenKeysThere(kChasePatternOwnKeys, kChaseScreenKeysThere);

}  // namespace

const ScreenKeys RateScreenKeys{kRateKeys, nullptr, HandlerOf<&CChases::OnRateScreenExit>};
const ScreenKeys SubmasterScreenKeys{kSubmasterKeys};
const ScreenKeys PlaybackControlScreenKeys{kPlaybackControlKeys, HandlerOf<&CChases::TakePlaybackControlRelease>,
                                           HandlerOf<&CChases::OnPlaybackControlOtherKey>};
const ScreenKeys AssignPlaybackScreenKeys{kAssignPlaybackKeys, nullptr, HandlerOf<&CChases::OnAssignPlaybackOtherKey>};
const ScreenKeys SpotControlScreenKeys{kSpotControlKeys};
const ScreenKeys PlaybackPropertiesScreenKeys{kPlaybackPropertiesKeys};
const ScreenKeys SnapTimesScreenKeys{kSnapTimesKeys, nullptr, HandlerOf<&CChases::RunSnapScreenKey>};
const ScreenKeys ChaseLoopsScreenKeys{kChaseLoopsKeys, nullptr, HandlerOf<&CChases::RunChaseScreenKey>};
const ScreenKeys ChasePatternScreenKeys{kChasePatternKeys, nullptr, HandlerOf<&CChases::RunChaseScreenKey>};
