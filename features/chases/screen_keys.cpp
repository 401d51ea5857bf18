// The keys of the chases' screens, with their help (tables/screen_records.h).
#include "features/chases/chases.h"

#include <array>

#include "features/delete/delete.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "features/store/store.h"
#include "tables/screen_key_rows.h"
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
};

// The loop count and pattern screens leave the keys they do not take to the
// chase screen's.
constexpr auto kChaseKeyHelp = HelpOf<&CChases::ChaseKeyHelp>;
constexpr ScreenKey kChaseLoopsOwnKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnLoopsWheel>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CChases::TypeChaseLoops>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StoreChaseLoopsAndLeave>, kHelpStoreLoops},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::StoreChaseLoopsAndLeave>, kHelpStoreLoops},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::LeaveChaseLoops>, kHelpBack},
};

constexpr ScreenKey kChasePatternOwnKeys[] = {
    {kFnChasePattern, kAnyArgument, HandlerOf<&CChases::ChooseChasePattern>},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StoreChasePattern>, kHelpStorePattern},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::StoreChasePattern>, kHelpStorePattern},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::OnChasePropertiesBack>, kHelpBack},
};


// The chase screen: MORE and BACK act at once, every other key in the
// object frame; the keys it leaves go to the main screen's. SELECT and the
// U-keys open the assignment to a playback.
constexpr ScreenHandler kChaseToMain = InFrame<&CConsoleContext::OnMainScreenKey>;
constexpr auto kObjectScreenKeyHelp = HelpOf<&CPlaybackKeys::ObjectScreenKeyHelp>;
constexpr ScreenKey kChaseOwnKeys[] = {
    {kFnMore, kAnyArgument, HandlerOf<&CChases::ToggleAdvancedChaseProperties>, kHelpChaseAdvanced},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::OnChasePropertiesBack>, kHelpBack},
    {kFnPrevNext, kAnyArgument, InFrame<&CChases::StepChaseOnScreen>, kHelpWhereKeyGoes},
    {kFnView, kAnyArgument, InFrame<&CChases::PreviewChaseKey>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnPlaybackSelect, kAnyArgument, InFrame<&CConsoleContext::OpenAssignPlayback>, kHelpWhereKeyGoes,
     kObjectScreenKeyHelp},
    {kFnUKey, kAnyArgument, InFrame<&CConsoleContext::OpenAssignPlayback>, kHelpWhereKeyGoes, kObjectScreenKeyHelp},
    {kFnPb, kAnyArgument, InFrame<&CObjects::AssignByPb>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, InFrame<&CChases::ViewFirstChaseStep>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnCopy, kAnyArgument, InFrame<&CChases::CopyChase>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, InFrame<&CChases::CopyChase>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, InFrame<&CChases::CopyChase>, kHelpWhereKeyGoes},
    {kFnStep, kAnyArgument, InFrame<&CChases::OpenChaseStepsKey>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnStepAlt, kAnyArgument, InFrame<&CChases::OpenChaseStepsKey>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnTime, kAnyArgument, InFrame<&CChases::OpenChaseTimes>, kHelpWhereKeyGoes, kChaseKeyHelp},
    {kFnExam, kAnyArgument, InFrame<&CObjects::EnterViewScreen>, 0, HelpOf<&CObjects::ExamKeyHelp>},
    {kFnSelectionKind, kAnyArgument, InFrame<&CChases::ChaseSelectionKind>, kHelpWhereKeyGoes},
    // The chase settings it shares with a playback's properties.
    {kFnLoops, kAnyArgument, InFrame<&CChases::OpenChaseLoops>, kHelpWhereKeyGoes},
    {kFnChasePattern, kAnyArgument, InFrame<&CChases::OpenChasePattern>, kHelpWhereKeyGoes},
    {kFnManual, kAnyArgument, InFrame<&CChases::ToggleChaseManual>, kHelpWhereKeyGoes},
    {kFnSound, kAnyArgument, InFrame<&CChases::ToggleChaseSound>, kHelpWhereKeyGoes},
    {kFnDirection, kAnyArgument, InFrame<&CChases::ToggleChaseDirection>, kHelpWhereKeyGoes},
    {kFnRewind, kAnyArgument, InFrame<&CChases::ToggleChaseRewind>, kHelpWhereKeyGoes},
    {kFnRestart, kAnyArgument, InFrame<&CChases::RestartPlaybackChase>, kHelpWhereKeyGoes},
    // BANK is LIB there.
    {kFnBank, kAnyArgument, kChaseToMain, kHelpLibrary},
};
constexpr auto kChaseKeys = std::to_array(kChaseOwnKeys);

// The step screen, in the object frame; the keys it leaves are the chase
// screen's, in its frame again.
constexpr ScreenHandler kStepToChase = InFrame<&CChases::RunChaseScreenKey>;
constexpr auto kStepKeyHelp = HelpOf<&CChases::StepKeyHelp>;
constexpr ScreenKey kChaseStepOwnKeys[] = {
    {kFnSelectionKind, kAnyArgument, InFrame<&CChases::StepSelectionKind>, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnPlaybackSelect, kAnyArgument, InFrame<&CStore::OnStorePlaybackKey>, kHelpWhereKeyGoes, kObjectScreenKeyHelp},
    {kFnPrevNext, kAnyArgument, InFrame<&CChases::StepAndLoadStep>, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnGroup, kAnyArgument, InFrame<&CObjects::OnGroupKey>, kHelpGroup},
    {kFnEnter, kAnyArgument, InFrame<&CChases::StoreOrLoadStep>, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnStore, kAnyArgument, InFrame<&CChases::StoreOrLoadStep>, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnUKey, kAnyArgument, InFrame<&CChases::StoreStepOnUKey>, kHelpWhereKeyGoes, kObjectScreenKeyHelp},
    {kFnCopy, kAnyArgument, InFrame<&CChases::StartStepCopy>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, InFrame<&CChases::StartStepCopy>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, InFrame<&CChases::StartStepCopy>, kHelpWhereKeyGoes},
    {kFnTime, kAnyArgument, InFrame<&CChases::OpenStepTime>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, InFrame<&CChases::OnStepScreenBack>, kHelpWhereKeyGoes},
    {kFnView, kAnyArgument, InFrame<&CChases::LoadViewedStep>, kHelpWhereKeyGoes, kStepKeyHelp},
    // The chase screen's keys.
    {kFnMore, kAnyArgument, kStepToChase, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnStep, kAnyArgument, kStepToChase, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnStepAlt, kAnyArgument, kStepToChase, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnBank, kAnyArgument, kStepToChase, kHelpLibrary},
};
constexpr auto kChaseStepKeys = std::to_array(kChaseStepOwnKeys);

// The time screens hand the keys they leave on to the screen of what they
// time: the scene's, the chase's, the step's.
constexpr ScreenHandler kSceneTimesOn = HandlerOf<&CObjects::OnSceneScreenKey>;
constexpr ScreenHandler kChaseTimesOn = HandlerOf<&CChases::RunChaseScreenKey>;
constexpr ScreenHandler kStepTimesOn = HandlerOf<&CChases::RunStepScreenKey>;

// RESET forgets a typed time before it goes on.
template <ScreenHandler kHandOn>
MessageCode ClearTypedThen(CConsoleContext& core, InputEvent* e) {
  core.ClearTypedNumber();
  return kHandOn(core, e);
}

template <ScreenHandler kHandOn>
MessageCode TypeTimeOr(CConsoleContext& core, InputEvent* e) {
  const MessageCode r = CChases::Of(core).TypeTime(e);
  return r == msg::NotTaken ? kHandOn(core, e) : r;
}

// The keys of the scene and step times: the bank and the kind of the time,
// its clear and the typed time.
template <ScreenHandler kHandOn>
constexpr std::array<ScreenKey, 6> kTimeKeys = {{
    {kFnReset, kAnyArgument, ClearTypedThen<kHandOn>, kHelpWhereKeyGoes},
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnTimeWheel>, kHelpWhereKeyGoes},
    {kFnBank, kAnyArgument, ArgumentOf<&CChases::ChooseTimeBank>, kKeyTaken},
    {kFnTime, kAnyArgument, ArgumentOf<&CChases::ChooseTimeKind>, kHelpTime},
    {kFnClearLast, kAnyArgument, HandlerOf<&CChases::ClearTime>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, TypeTimeOr<kHandOn>, kHelpWhereKeyGoes},
}};


constexpr ScreenKey kSceneTimesOwnKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::StoreSceneTimesAndLeave>, kHelpStoreTimes},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StoreSceneTimesAndLeave>, kHelpStoreTimes},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::LeaveSceneTimes>, kHelpWhereKeyGoes},
};
constexpr auto kSceneTimesKeys = JoinKeys(kTimeKeys<kSceneTimesOn>, std::to_array(kSceneTimesOwnKeys));

constexpr ScreenKey kStepTimesOwnKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::StoreStepTimesAndBack>, kHelpStoreTimes},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StoreStepTimesAndBack>, kHelpStoreTimes},
    {kFnPrevNext, kAnyArgument, HandlerOf<&CChases::StoreStepTimesAndStep>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::OnStepTimeBack>},
    // The step screen's keys.
    {kFnView, kAnyArgument, kStepTimesOn, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnSelectionKind, kAnyArgument, kStepTimesOn, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnMore, kAnyArgument, kStepTimesOn, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnStep, kAnyArgument, kStepTimesOn, kHelpWhereKeyGoes, kStepKeyHelp},
    {kFnStepAlt, kAnyArgument, kStepTimesOn, kHelpWhereKeyGoes, kStepKeyHelp},
};
constexpr auto kStepTimesKeys = JoinKeys(kTimeKeys<kStepTimesOn>, std::to_array(kStepTimesOwnKeys));

// The chase times: the keys it does not take are the chase screen's.
constexpr ScreenKey kChaseTimesOwnKeys[] = {
    {kFnReset, kAnyArgument, ClearTypedThen<kChaseTimesOn>, kHelpWhereKeyGoes},
    {kFnWheel, kAnyArgument, HandlerOf<&CChases::OnChasePropertiesWheel>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, HandlerOf<&CChases::TypeChaseFadeTime>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CChases::StoreChaseTimesAndLeave>, kHelpStoreTimes},
    {kFnStore, kAnyArgument, HandlerOf<&CChases::StoreChaseTimesAndLeave>, kHelpStoreTimes},
    {kFnBack, kAnyArgument, HandlerOf<&CChases::OnChasePropertiesBack>, kHelpBack},
    {kFnBank, kAnyArgument, kChaseTimesOn, kHelpLibrary},
};

// The loop, pattern and chase times screens type on a level of their own;
// the keys they hand to the chase screen act on the chase's level.
MessageCode HandOnOnChaseLevel(CConsoleContext& core, InputEvent* event, screen::Id) {
  return CChases::Of(core).RunChaseScreenKey(event);
}

// The scene and snap times type on a level of their own too; the keys they
// hand on act on the scene's or snap's level.
template <screen::Id kTo>
MessageCode HandOnOnObjectLevel(CConsoleContext& core, InputEvent* event, screen::Id) {
  const screen::Id from = core.Modes.CurrentMode.load();
  const std::uint32_t level = core.Path.CurrentLevel;
  core.Path.CurrentLevel = core.ObjectLevelIndex();
  const MessageCode r = core.RunScreenHandler(kTo, event);
  if (core.Modes.CurrentMode.load() == from) core.Path.CurrentLevel = level;
  return r;
}

}  // namespace

const ScreenKeys RateScreenKeys{kRateKeys, nullptr, FrameOf<&CChases::OnRateScreenExit>};
const ScreenKeys SubmasterScreenKeys{kSubmasterKeys};
// Their rows take every key.
const ScreenKeys PlaybackControlScreenKeys{kPlaybackControlKeys, HandlerOf<&CChases::TakePlaybackControlRelease>};
const ScreenKeys AssignPlaybackScreenKeys{kAssignPlaybackKeys};
const ScreenKeys SpotControlScreenKeys{kSpotControlKeys};
const ScreenKeys PlaybackPropertiesScreenKeys{kPlaybackPropertiesKeys};
// The time, loop count and pattern screens hand the keys they leave to the
// screen of what they change; the step screen to the chase's, in its frame.
const ScreenKeys SnapTimesScreenKeys{
    .keys = kSnapTimesKeys, .others = HandOnOnObjectLevel<screen::kSnap>, .handsOnTo = screen::kSnap};
const ScreenKeys ChaseLoopsScreenKeys{
    .keys = kChaseLoopsOwnKeys, .others = HandOnOnChaseLevel, .handsOnTo = screen::kChase};
const ScreenKeys ChasePatternScreenKeys{
    .keys = kChasePatternOwnKeys, .others = HandOnOnChaseLevel, .handsOnTo = screen::kChase};
const ScreenKeys ChaseScreenKeys{kChaseKeys, nullptr, HandOnInFrame};
const ScreenKeys ChaseStepScreenKeys{kChaseStepKeys, nullptr, HandOnInFrame, screen::kChase};
const ScreenKeys SceneTimesScreenKeys{
    .keys = kSceneTimesKeys, .others = HandOnOnObjectLevel<screen::kScene>, .handsOnTo = screen::kScene};
const ScreenKeys ChaseTimesScreenKeys{
    .keys = kChaseTimesOwnKeys, .others = HandOnOnChaseLevel, .handsOnTo = screen::kChase};
const ScreenKeys StepTimesScreenKeys{.keys = kStepTimesKeys, .handsOnTo = screen::kChaseStep};
