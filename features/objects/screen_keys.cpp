// The keys of the object screens, scene (6), library (9), group (10) and
// effect (11, 99), of the library category (83), the direct scene and chase
// screens (84, 85) and the move and copy target prompts (20 to 27, 31 to
// 38), with their help (tables/screen_records.h).
#include <array>
#include <cstddef>

#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "show_data/playback_slots.h"
#include "tables/screen_records.h"

namespace {

// SELECT and the U-keys name the screen's object while one is typed or
// chosen; otherwise they are the playbacks' keys.
constexpr KeyHelpOf kObjectKeyHelp = HelpOf<&CPlaybackKeys::ObjectScreenKeyHelp>;

constexpr ScreenKey kSceneKeys[] = {
    {kFnSelectionKind, kAnyArgument, InFrame<&CObjects::SceneSelectionKind>, kHelpWhereKeyGoes},
    {kFnPlaybackSelect, kAnyArgument, InFrame<&CConsoleContext::OpenAssignPlayback>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnUKey, kAnyArgument, InFrame<&CConsoleContext::OpenAssignPlayback>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnPb, kAnyArgument, InFrame<&CObjects::AssignByPb>, kHelpWhereKeyGoes},
    {kFnPrevNext, kAnyArgument, InFrame<&CObjects::StepSceneOnScreen>, kHelpWhereKeyGoes},
    {kFnGroup, kAnyArgument, InFrame<&CObjects::InsertIntoEditor>, kHelpGroup},
    {kFnEnter, kAnyArgument, InFrame<&CObjects::EnterOnObject>, kHelpWhereKeyGoes},
    {kFnCopy, kAnyArgument, InFrame<&CObjects::CopyScene>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, InFrame<&CObjects::CopyScene>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, InFrame<&CObjects::CopyScene>, kHelpWhereKeyGoes},
    {kFnTime, kAnyArgument, InFrame<&CObjects::OpenSceneTimes>, kHelpWhereKeyGoes},
    {kFnView, kAnyArgument, InFrame<&CObjects::ViewScene>, kHelpWhereKeyGoes},
    {kFnExam, kAnyArgument, InFrame<&CObjects::EnterViewScreen>, 0, HelpOf<&CObjects::ExamKeyHelp>},
};

constexpr ScreenKey kLibraryKeys[] = {
    {kFnBank, kAnyArgument, InFrame<&CObjects::OnLibKey>, kHelpLibrary},
    {kFnSelectionKind, kAnyArgument, InFrame<&CObjects::LibrarySelectionKind>, kHelpWhereKeyGoes},
    {kFnPrevNext, kAnyArgument, InFrame<&CObjects::StepLibraryOnScreen>, kHelpWhereKeyGoes},
    {kFnGroup, kAnyArgument, InFrame<&CObjects::OnGroupKey>, kHelpGroup},
    {kFnEnter, kAnyArgument, InFrame<&CObjects::EnterOnLibrary>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, InFrame<&CObjects::KeyTakenHere>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnDelete, kAnyArgument, InFrame<&CConsoleContext::CommonKeyHandler>, kHelpWhereKeyGoes},
    {kFnCopy, kAnyArgument, InFrame<&CObjects::CopyLibrary>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, InFrame<&CObjects::CopyLibrary>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, InFrame<&CObjects::CopyLibrary>, kHelpWhereKeyGoes},
    {kFnView, kAnyArgument, InFrame<&CObjects::ViewLibrary>, kHelpWhereKeyGoes},
};

constexpr ScreenKey kGroupKeys[] = {
    {kFnSelectionKind, kAnyArgument, InFrame<&CObjects::GroupSelectionKind>, kHelpWhereKeyGoes},
    {kFnLevel, kAnyArgument, InFrame<&CObjects::OpenGroupSelect>, kHelpWhereKeyGoes},
    {kFnPrevNext, kAnyArgument, InFrame<&CObjects::StepGroupOnScreen>, kHelpWhereKeyGoes},
    {kFnGroup, kAnyArgument, InFrame<&CObjects::OnGroupKey>, kHelpGroup},
    {kFnEnter, kAnyArgument, InFrame<&CObjects::KeyTakenHere>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, InFrame<&CObjects::ChooseGroupByUKey>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnCopy, kAnyArgument, InFrame<&CObjects::CopyGroup>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, InFrame<&CObjects::CopyGroup>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, InFrame<&CObjects::CopyGroup>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, InFrame<&CObjects::StoreOnGroupScreen>, kHelpWhereKeyGoes},
};

constexpr ScreenKey kEffectKeys[] = {
    {kFnSelectionKind, kAnyArgument, InFrame<&CObjects::EffectSelectionKind>, kHelpWhereKeyGoes},
    {kFnPrevNext, kAnyArgument, InFrame<&CObjects::StepEffectOnScreen>, kHelpWhereKeyGoes},
    {kFnGroup, kAnyArgument, InFrame<&CObjects::OnGroupKey>, kHelpGroup},
    {kFnEnter, kAnyArgument, InFrame<&CObjects::KeyTakenHere>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, InFrame<&CObjects::KeyTakenHere>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnCopy, kAnyArgument, InFrame<&CObjects::CopyEffect>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, InFrame<&CObjects::CopyEffect>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, InFrame<&CObjects::CopyEffect>, kHelpWhereKeyGoes},
    {kFnView, kAnyArgument, InFrame<&CObjects::ViewEffect>, kHelpWhereKeyGoes},
};
// The effect's store options (99) take the effect screen's keys, but for
// the U-keys, which help there as the playbacks' keys.
constexpr ScreenKey kEffectStoreOptionsKeys[] = {
    {kFnUKey, kAnyArgument, InFrame<&CObjects::KeyTakenHere>, kKeyTaken, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

constexpr ScreenKey kLibraryCategoryKeys[] = {
    {kFnBank, kAnyArgument, InFrame<&CObjects::ChooseCategoryBank>, kHelpLibrary},
    {kFnPrevNext, kAnyArgument, InFrame<&CConsoleContext::OnNumberPlusMinusKey>, kKeyTaken, PlusMinusKeyHelp},
    {kFnEnter, kAnyArgument, InFrame<&CObjects::KeyTakenHere>, kHelpWhereKeyGoes},
    // The U-key's library goes onto the lit fixtures; it is not opened by
    // number first as a typed one is.
    {kFnUKey, kAnyArgument, HandlerOf<&CObjects::LoadCategoryLibrary>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnBack, kAnyArgument, InFrame<&CObjects::LeaveLibraryCategory>, kHelpWhereKeyGoes},
    // The lock is no library's: it acts with no library on the level.
    {kFnLockLibraries, kAnyArgument, HandlerOf<&CObjects::ToggleLibraryLock>, kHelpWhereKeyGoes},
};

constexpr ScreenKey kSceneSelectKeys[] = {
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::KeypadEntry>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CObjects::PlayTypedScene>},
    {kFnUKey, kAnyArgument, HandlerOf<&CObjects::PlaySceneByUKey>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CObjects::LeaveSceneSelect>, kHelpWhereKeyGoes},
};

constexpr ScreenKey kChaseSelectKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CObjects::PlayChaseByUKey>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CObjects::LeaveDirectPlay>, kHelpWhereKeyGoes},
};

// The target prompts: AT, then a number typed or a U-key names the target;
// ENTER and STORE run the move or copy. BANK has its common meaning there.
constexpr ScreenKey kTargetKeys[] = {
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::KeypadEntry>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, HandlerOf<&CObjects::TargetAt>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CObjects::RunTypedTarget>},
    {kFnStore, kAnyArgument, HandlerOf<&CObjects::RunTypedTarget>},
    {kFnUKey, kAnyArgument, HandlerOf<&CObjects::RunUKeyTarget>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CObjects::LeaveTargetPrompt>, kHelpWhereKeyGoes},
    {kFnBank, kAnyArgument, HandlerOf<&CObjects::OnTargetPromptOtherKey>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::BankKeyHelp>},
};

// The target prompt's keys after a prompt's own.
template <std::size_t N>
constexpr std::array<ScreenKey, N + std::size(kTargetKeys)> WithTargetKeys(const ScreenKey (&own)[N]) {
  std::array<ScreenKey, N + std::size(kTargetKeys)> keys{};
  std::size_t i = 0;
  for (const ScreenKey& key : own) keys[i++] = key;
  for (const ScreenKey& key : kTargetKeys) keys[i++] = key;
  return keys;
}

constexpr std::uint32_t kGrab = kelvo::kPotCount;  // GRAB is the last playback

// The scene prompts (20, 31): GRAB names the scenes on stage as the source,
// CHASE after AT and STEP after a number copy into a chase's steps.
constexpr ScreenKey kSceneTargetOwnKeys[] = {
    {kFnPlaybackSelect, kGrab, HandlerOf<&CObjects::GrabSceneSource>, kKeyTaken,
     HelpOf<&CObjectTransfer::GrabKeyHelp>},
    {kFnChase, kAnyArgument, HandlerOf<&CObjects::SceneTargetChase>, kHelpWhereKeyGoes},
    {kFnStep, kAnyArgument, HandlerOf<&CObjects::CopyScenesIntoTypedStep>, kHelpWhereKeyGoes},
};
constexpr auto kSceneTargetKeys = WithTargetKeys(kSceneTargetOwnKeys);

// The scene-into-step prompts (26, 37): SCENE or CHASE names the source,
// STEP after a number the first step.
constexpr ScreenKey kIntoStepTargetOwnKeys[] = {
    {kFnScene, kAnyArgument, HandlerOf<&CObjectTransfer::ChooseSceneCopySource>},
    {kFnChase, kAnyArgument, HandlerOf<&CObjectTransfer::ChooseChaseCopySource>},
    {kFnStep, kAnyArgument, HandlerOf<&CObjects::CopyScenesIntoTypedStep>, kHelpWhereKeyGoes},
    {kFnStepAlt, kAnyArgument, HandlerOf<&CObjects::CopyScenesIntoTypedStep>, kHelpWhereKeyGoes},
};
constexpr auto kIntoStepTargetKeys = WithTargetKeys(kIntoStepTargetOwnKeys);

// Every key the prompt does not take drops the typed number and has its
// common meaning.
constexpr HandOnFrame kTargetOtherKeys = DropTypedNumberFirst;

}  // namespace

const ScreenKeys SceneScreenKeys{kSceneKeys, nullptr, HandOnInFrame};
const ScreenKeys LibraryScreenKeys{kLibraryKeys, nullptr, HandOnInFrame};
const ScreenKeys GroupScreenKeys{kGroupKeys, nullptr, HandOnInFrame};
const ScreenKeys EffectScreenKeys{kEffectKeys, nullptr, HandOnInFrame};
const ScreenKeys EffectStoreOptionsScreenKeys{kEffectStoreOptionsKeys, nullptr, nullptr, screen::kEffect};
const ScreenKeys LibraryCategoryScreenKeys{kLibraryCategoryKeys, nullptr, HandOnInFrame};
// A number typed on the direct scene screen plays before any other key acts.
const ScreenKeys SceneSelectScreenKeys{kSceneSelectKeys, nullptr, FrameOf<&CObjects::OnSceneSelectOtherKey>};
const ScreenKeys ChaseSelectScreenKeys{kChaseSelectKeys};
const ScreenKeys TargetScreenKeys{kTargetKeys, nullptr, kTargetOtherKeys};
const ScreenKeys SceneTargetScreenKeys{kSceneTargetKeys, nullptr, kTargetOtherKeys};
const ScreenKeys IntoStepTargetScreenKeys{kIntoStepTargetKeys, nullptr, kTargetOtherKeys};
