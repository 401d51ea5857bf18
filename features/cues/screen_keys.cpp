// The keys of the Qlist, cue and snap screens, with their help
// (tables/screen_records.h). A row whose help is kHelpWhereKeyGoes shows the
// help of the key's common meaning, as where the screen sends its other keys.
#include "controller/console_context.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "features/store/store.h"
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

namespace {

// The cue times' keys: the kind of time each one sets.
std::uint16_t CueTimeKeyHelp(const CConsoleContext&, const InputEvent& e) {
  switch (e.argument) {
    case 1: return kHelpCueTimesClear;
    case 10: return kHelpCueTimeIn;
    case 20: return kHelpCueTimeOut;
    case 24: return kHelpCueDelayIn;
    case 32: return kHelpCueFollow;
    case 38: return kHelpCueTimes;
    case 64: return kHelpSmpte;
    default: return 0;
  }
}

constexpr KeyHelpOf kPlaybackKeyHelp = HelpOf<&CPlaybackKeys::PlaybackKeyHelp>;
constexpr ScreenHandler kMainScreenKey = HandlerOf<&CConsoleContext::OnMainScreenKey>;
constexpr ScreenHandler kKeypadEntry = HandlerOf<&CConsoleContext::KeypadEntry>;

// 59, 60: the cue's scene and chase.
constexpr ScreenKey kCueObjectKeys[] = {
    {kFnScene, kAnyArgument, HandlerOf<&CCues::OpenCueScene>},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::OpenCueChase>},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::PutCueObjectNumber>},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::BackToCueEditor>},
};

// 63: the cue times.
constexpr ScreenKey kCueTimesKeys[] = {
    {kFnBank, kAnyArgument, HandlerOf<&CCues::ChooseCueTimePartKey>},
    {kFnWheel, kAnyArgument, HandlerOf<&CCues::OnCueTimesWheel>},
    {kFnPrevNext, kAnyArgument, HandlerOf<&CCues::StepCueTimesKey>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, HandlerOf<&CCues::OnCueTimesKeypad>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::StoreCueTimesKey>, kHelpStoreTimes},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::StoreCueTimesKey>, kHelpStoreTimes},
    {kFnTime, kAnyArgument, HandlerOf<&CCues::OnCueTimeKey>, kHelpWhereKeyGoes, CueTimeKeyHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::LeaveCueTimes>},
    {kFnUKey, kAnyArgument, kMainScreenKey, kHelpWhereKeyGoes, kPlaybackKeyHelp},
};

// 64 to 66: the playbacks of a cue's snap; a number typed before another key
// is taken as the playback first.
constexpr ScreenKey kCueSnapPlaybacksKeys[] = {
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::TypedPlaybackOrMainKey>, kHelpWhereKeyGoes},
    {kFnScene, kAnyArgument, HandlerOf<&CCues::OpenCueSnapScene>},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::OpenCueSnapChase>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::PutPlaybackNumber>},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::AssignTypedPlayback>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::GoBackKey>},
};

// 67: the playbacks of a Qlist's snap (11 to 20), which takes every key.
constexpr ScreenKey kQlistSnapPlaybacksKeys[] = {
    {kFnScene, kAnyArgument, HandlerOf<&CCues::OpenQlistSnapScene>},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::OpenQlistSnapChase>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes, KeypadKeyHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::PutPlaybackNumber>},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::AssignTypedPlayback>},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::GoBackKey>},
    // Any other key chooses the scenes.
    {kAnyKey, kAnyArgument, HandlerOf<&CCues::OpenQlistSnapScene>},
};

// 68, 69: the scene or chase of a Qlist's snap playback.
constexpr ScreenKey kQlistSnapPlaybackObjectKeys[] = {
    {kFnScene, kAnyArgument, HandlerOf<&CCues::OpenQlistSnapScene>},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::OpenQlistSnapChase>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::PutPlaybackNumber>},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::AssignTypedPlayback>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::GoBackKey>},
};

// 70: a cue's link. ENTER and STORE keep it.
constexpr ScreenKey kCueLinkKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::StoreCueLink>, kHelpStoreChanges},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::StoreCueLink>, kHelpStoreChanges},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::SetLinkTargetKey>},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::LeaveCueLink>},
    {kFnCueLink, kAnyArgument, HandlerOf<&CCues::ReopenCueLink>},
};

// 71: a Qlist's link.
constexpr ScreenKey kQlistLinkKeys[] = {
    {kFnKeypad, kAnyArgument, HandlerOf<&CCues::TypeCueNumberKey>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::StoreQlistLink>, kHelpStoreChanges},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::StoreQlistLink>, kHelpStoreChanges},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::LinkQlistKey>},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::BackToQlistEditor>},
    {kFnLinkLoop, kAnyArgument, HandlerOf<&CCues::OnQlistLinkLoopKey>},
};

// 72: a cue's trigger. The U-keys keep their meaning of the main screen.
constexpr ScreenKey kTriggerKeys[] = {
    {kFnKeypad, kAnyArgument, HandlerOf<&CCues::TypeCueNumberKey>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::StoreTypedTrigger>, kHelpWhereKeyGoes},
    {kFnTrigger, kAnyArgument, HandlerOf<&CCues::ClearTriggerKey>},
    {kFnUKey, kAnyArgument, kMainScreenKey, kHelpWhereKeyGoes, kPlaybackKeyHelp},
};

// 73: a Qlist's snap link.
constexpr ScreenKey kSnapLinkKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::LinkQlistSnapKey>},
};

// 79: a cue's loop. ENTER and STORE keep it.
constexpr ScreenKey kCueLoopKeys[] = {
    {kFnWheel, kAnyArgument, HandlerOf<&CCues::OnCueLoopWheel>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::StoreCueLoop>, kHelpStoreChanges},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::StoreCueLoop>, kHelpStoreChanges},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::SetLinkTargetKey>},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::GoBackKey>},
    {kFnLinkLoop, kAnyArgument, HandlerOf<&CCues::ReopenCueLoop>},
};

// 28, 75: Qlist move and copy. ENTER moves or copies there.
constexpr ScreenKey kQlistMoveCopyKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, HandlerOf<&CCues::StartQlistTarget>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::RunTypedQlistMoveCopy>},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::RunTypedQlistMoveCopy>},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::QlistMoveCopyTargetKey>},
};

// 29, 76: the target Qlist of a cue move or copy; it names a cue's scene,
// not a chase. A copy may open the Qlist typed before CUE.
constexpr ScreenKey kMoveCueTargetKeys[] = {
    {kFnScene, kAnyArgument, HandlerOf<&CCues::SetSceneTypeHere>},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::RefuseChaseTarget>, kKeyRefused},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, HandlerOf<&CCues::SetAtFlag>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::CueCopyTargetKey>},
};
constexpr ScreenKey kCopyCueTargetKeys[] = {
    {kFnCue, kAnyArgument, HandlerOf<&CCues::OpenTypedCueCopyTarget>},
    {kFnScene, kAnyArgument, HandlerOf<&CCues::SetSceneTypeHere>},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::RefuseChaseTarget>, kKeyRefused},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, HandlerOf<&CCues::SetAtFlag>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::CueCopyTargetKey>},
};

// 30, 77: the source cue of a cue move or copy. ENTER moves or copies.
constexpr ScreenKey kCueSourceKeys[] = {
    {kFnScene, kAnyArgument, HandlerOf<&CCues::BackToSceneType>},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::RefuseKey>, kKeyRefused},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::RunTypedCueMoveCopy>},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::RunTypedCueMoveCopy>},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::CueMoveCopyTargetKey>},
};

// 78: cue renumbering, which types the numbers and takes every other key
// as the end of the renumbering.
constexpr ScreenKey kRenumberCuesKeys[] = {
    {kFnScene, kAnyArgument, HandlerOf<&CCues::BackToSceneType>},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::RefuseKey>, kKeyRefused},
    {kFnWheel, kAnyArgument, HandlerOf<&CConsoleContext::HandleWheel>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes, KeypadKeyHelp},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::RenumberTypedCues>},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::RenumberTypedCues>},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::RenumberCuesToKey>},
    {kAnyKey, kAnyArgument, HandlerOf<&CCues::LeaveRenumberKey>},
};

// 57: the Qlist in the editor and while renumbering; a number typed before
// most keys chooses the Qlist first.
constexpr ScreenKey kEditorQlistKeys[] = {
    {kFnCue, kAnyArgument, HandlerOf<&CCues::AfterTypedQlist<&CCues::OpenQlistCues>>},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::EnterOnQlistEditor>},
    {kFnAt, kAnyArgument, HandlerOf<&CCues::AtForQlistCopy>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::ChooseQlistKey>},
    {kFnCopy, kAnyArgument, HandlerOf<&CCues::AfterTypedQlist<&CCues::StartQlistCopyKey>>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, HandlerOf<&CCues::AfterTypedQlist<&CCues::StartQlistCopyKey>>, kHelpWhereKeyGoes},
    {kFnPlaybackPage, kAnyArgument, HandlerOf<&CCues::AfterTypedQlist<&CCues::OpenHeadPlaybacks>>, kHelpWhereKeyGoes},
    {kFnLinkLoop, kAnyArgument, HandlerOf<&CCues::AfterTypedQlist<&CCues::OnQlistLinkLoopKey>>, kHelpWhereKeyGoes},
    {kFnRenumber, kAnyArgument, HandlerOf<&CCues::EndRenumberKey>, kHelpWhereKeyGoes},
};

// 13: one playback entry of the snap under edit. SCENE and CHASE choose the
// entry's kind; the other keys are the snap screen's.
constexpr KeyHelpOf kSnapStoreKeyHelp = HelpOf<&CStore::SnapStoreKeyHelp>;
constexpr ScreenKey kSnapPlaybackKeys[] = {
    {kFnScene, kAnyArgument, HandlerOf<&CCues::ChooseSnapSceneKey>, kHelpWhereKeyGoes},
    {kFnChase, kAnyArgument, HandlerOf<&CCues::ChooseSnapChaseKey>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, kKeypadEntry, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::EnterSnapPlaybackNumber>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::SnapPlaybackNumberKey>},
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CCues::SnapPlaybackSelectKey>},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::LeaveSnapPlayback>},
    {kFnPlaybacksOnOff, kAnyArgument, HandlerOf<&CCues::ToggleSnapPlaybackState>},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::StoreOnSnapPlayback>, kHelpWhereKeyGoes, kSnapStoreKeyHelp},
};

// 14, 15: the scene or chase of the entry; the U-keys assign it, the other
// keys are the entry's.
constexpr ScreenKey kSnapPlaybackObjectKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::AssignSnapPlaybackKey>},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::BackToSnapPlayback>},
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CCues::SnapPlaybackScreenKey>},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::SnapPlaybackScreenKey>, kHelpWhereKeyGoes, kSnapStoreKeyHelp},
};

constexpr KeyHelpOf kObjectKeyHelp = HelpOf<&CCues::ObjectKeyHelp>;
constexpr ScreenHandler kPlusMinus = HandlerOf<&CConsoleContext::OnNumberPlusMinusKey>;

// 61: the Qlist.
constexpr ScreenKey kQlistKeys[] = {
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CCues::LoadQlistKey>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnPb, kAnyArgument, HandlerOf<&CCues::OpenAssignToPlayback>, kHelpWhereKeyGoes},
    {kFnQlist, kAnyArgument, HandlerOf<&CCues::OnQlistKey>},
    {kFnPrevNext, kAnyArgument, kPlusMinus, kHelpWhereKeyGoes},
    {kFnCue, kAnyArgument, HandlerOf<&CCues::OpenQlistCues>, kHelpCue},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::LoadQlistOnCrossfader>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, HandlerOf<&CCues::AtForQlistCopy>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::AssignQlistKey>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnCopy, kAnyArgument, HandlerOf<&CCues::StartQlistCopyKey>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, HandlerOf<&CCues::StartQlistCopyKey>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::GoBackKey>},
    {kFnLinkLoop, kAnyArgument, HandlerOf<&CCues::OnQlistLinkLoopKey>},
    {kFnUnloadQlist, kAnyArgument, HandlerOf<&CCues::UnloadQlistKey>},
    {kFnExam, kAnyArgument, HandlerOf<&CCues::ExamineKey>, kHelpWhereKeyGoes},
    {kFnRenumber, kAnyArgument, HandlerOf<&CCues::StartRenumberKey>, kHelpWhereKeyGoes},
};

// 62: the cue; the keys it does not name are the Qlist screen's.
constexpr ScreenKey kCueKeys[] = {
    {kFnSelectionKind, kAnyArgument, HandlerOf<&CCues::InsertCueIntoEditor>, kHelpWhereKeyGoes},
    {kFnPlaybackSelect, kAnyArgument, HandlerOf<&CCues::GoToCueKey>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnFlash, kAnyArgument, HandlerOf<&CCues::GoToCueKey>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnPrevNext, kAnyArgument, kPlusMinus, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::GoToCueOnCrossfader>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, HandlerOf<&CCues::AtForCueCopy>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::IgnoreKey>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnDelete, kAnyArgument, HandlerOf<&CCues::DeleteOnCueScreen>, kHelpWhereKeyGoes},
    {kFnView, kAnyArgument, HandlerOf<&CCues::ViewCueKey>, kHelpWhereKeyGoes},
    {kFnCopy, kAnyArgument, HandlerOf<&CCues::StartCueCopyKey>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, HandlerOf<&CCues::StartCueCopyKey>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::StoreOnCueScreen>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, HandlerOf<&CCues::CueScreenKeypad>, kHelpWhereKeyGoes},
    {kFnTime, kAnyArgument, HandlerOf<&CCues::OpenCueTimesKey>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::GoBackKey>},
    {kFnLinkLoop, kAnyArgument, HandlerOf<&CCues::OnCueLoopKey>},
    {kFnCueLink, kAnyArgument, HandlerOf<&CCues::OnCueLinkKey>},
    {kFnUnloadQlist, kAnyArgument, HandlerOf<&CCues::UnloadQlistKey>},
    {kFnExam, kAnyArgument, HandlerOf<&CCues::ExamineKey>, kHelpWhereKeyGoes},
    {kFnRenumber, kAnyArgument, HandlerOf<&CCues::StartRenumberKey>, kHelpWhereKeyGoes},
    {kFnTrigger, kAnyArgument, HandlerOf<&CCues::OnCueTriggerKey>},
    {kFnQlist, kAnyArgument, HandlerOf<&CCues::QlistScreenKey>},
};

// 58, 96: the cue in the editor; the keys it does not name are the common
// keys, while the main screen's help answers for them.
constexpr ScreenKey kEditorCueKeys[] = {
    {kFnSelectionKind, kAnyArgument, HandlerOf<&CCues::InsertIntoEditorKey>, kHelpWhereKeyGoes},
    {kFnPrevNext, kAnyArgument, HandlerOf<&CCues::StepCueKey>, kHelpWhereKeyGoes},
    {kFnGroup, kAnyArgument, HandlerOf<&CCues::OpenGroupEditor>, kHelpGroup},
    {kFnKeypad, kAnyArgument, HandlerOf<&CCues::EditorCueKeypad>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CCues::EnterOnEditorCue>, kHelpWhereKeyGoes},
    {kFnAt, kAnyArgument, HandlerOf<&CCues::AtOnEditorCue>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CCues::ChooseEditorCueKey>, kHelpWhereKeyGoes, kObjectKeyHelp},
    {kFnCopy, kAnyArgument, HandlerOf<&CCues::StartCueCopyKey>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, HandlerOf<&CCues::StartCueCopyKey>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, HandlerOf<&CCues::StoreCueOnScreen>, kHelpWhereKeyGoes},
    {kFnTime, kAnyArgument, HandlerOf<&CCues::OpenCueTimesKey>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CCues::GoBackKey>},
    {kFnView, kAnyArgument, HandlerOf<&CCues::ViewCueKey>, kHelpWhereKeyGoes},
    {kFnPlaybackPage, kAnyArgument, HandlerOf<&CCues::OpenCuePlaybacks>, kHelpWhereKeyGoes},
    {kFnLinkLoop, kAnyArgument, HandlerOf<&CCues::OnCueLoopKey>},
    {kFnCueLink, kAnyArgument, HandlerOf<&CCues::OnCueLinkKey>},
    {kFnQlist, kAnyArgument, HandlerOf<&CCues::CommonKey>},
};

// 8: the snap; every key runs in the object screen frame, and the keys it
// does not name act as on the main screen.
constexpr ScreenHandler kMainInFrame = InFrame<&CConsoleContext::OnMainScreenKey>;
constexpr ScreenKey kSnapKeys[] = {
    {kFnPb, kAnyArgument, InFrame<&CCues::OnSnapPbKey>, kHelpWhereKeyGoes},
    {kFnPrevNext, kAnyArgument, InFrame<&CCues::StepSnapNumber>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, InFrame<&CCues::OnSnapChosenKey>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, InFrame<&CCues::OnSnapChosenKey>, kHelpWhereKeyGoes,
     HelpOf<&CPlaybackKeys::ObjectScreenKeyHelp>},
    {kFnCopy, kAnyArgument, InFrame<&CCues::StartSnapCopy>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, InFrame<&CCues::StartSnapCopy>, kHelpWhereKeyGoes},
    // AT while a copy or move is under way names its target, as COPY.
    {kFnAt, kAnyArgument, InFrame<&CCues::StartSnapCopy>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, InFrame<&CCues::StoreStageIntoSnap>, kHelpWhereKeyGoes, kSnapStoreKeyHelp},
    {kFnTime, kAnyArgument, InFrame<&CCues::OpenSnapTimeKey>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, InFrame<&CCues::OnSnapScreenBackKey>, kHelpWhereKeyGoes},
    {kFnPlaybacksOnOff, kAnyArgument, InFrame<&CCues::SetAllSnapPlaybacks>, kHelpWhereKeyGoes},
    // SNAP switches how recalls apply.
    {kFnSnap, kAnyArgument, kMainInFrame, kHelpSnap},
};

}  // namespace

const ScreenKeys SnapScreenKeys{kSnapKeys, nullptr, HandOnInFrame};

const ScreenKeys CueObjectScreenKeys{kCueObjectKeys};
const ScreenKeys CueTimesScreenKeys{kCueTimesKeys};
const ScreenKeys CueSnapPlaybacksScreenKeys{kCueSnapPlaybacksKeys, nullptr,
                                            FrameOf<&CCues::TypedPlaybackThenMainKey>};
const ScreenKeys QlistSnapPlaybacksScreenKeys{kQlistSnapPlaybacksKeys};
const ScreenKeys QlistSnapPlaybackObjectScreenKeys{kQlistSnapPlaybackObjectKeys, nullptr,
                                                   FrameOf<&CCues::TypedPlaybackThenMainKey>};
const ScreenKeys CueLinkScreenKeys{kCueLinkKeys};
const ScreenKeys QlistLinkScreenKeys{kQlistLinkKeys};
const ScreenKeys TriggerScreenKeys{kTriggerKeys};
const ScreenKeys SnapLinkScreenKeys{kSnapLinkKeys};
const ScreenKeys CueLoopScreenKeys{kCueLoopKeys};
// A number typed before another key is the Qlist, the target or the cue.
const ScreenKeys QlistMoveCopyScreenKeys{kQlistMoveCopyKeys, nullptr, FrameOf<&CCues::TypedSourceQlistOrMain>};
const ScreenKeys MoveCueTargetScreenKeys{kMoveCueTargetKeys, nullptr, FrameOf<&CCues::TypedCueTargetOrMain>};
const ScreenKeys CopyCueTargetScreenKeys{kCopyCueTargetKeys, nullptr, FrameOf<&CCues::TypedCueTargetOrMain>};
const ScreenKeys CueSourceScreenKeys{kCueSourceKeys, nullptr, FrameOf<&CCues::TypedSourceCueOrMain>};
const ScreenKeys RenumberCuesScreenKeys{kRenumberCuesKeys};
const ScreenKeys EditorQlistScreenKeys{kEditorQlistKeys, nullptr,
                                       FrameOf<&CCues::TypedQlistThenHandOn>};
// A snap's playback entry hands the keys it leaves to the snap's keys, the
// entry's scene or chase to the entry's.
const ScreenKeys SnapPlaybackScreenKeys{.keys = kSnapPlaybackKeys, .handsOnTo = screen::kSnap};
const ScreenKeys SnapPlaybackObjectScreenKeys{.keys = kSnapPlaybackObjectKeys, .handsOnTo = screen::kPlaybackAssignment};
const ScreenKeys QlistScreenKeys{kQlistKeys, HandlerOf<&CCues::QlistFrameKey>, FrameOf<&CCues::QlistOtherKey>};
// The cue hands the keys it leaves to the Qlist's. The editor's cue and the
// cue store hand every key to the Qlist's (and so to the main screen's) in
// their frame while no cue is typed or chosen; with one, the keys their rows
// leave go to the common keys alone, where help reads the main screen's first.
const ScreenKeys CueScreenKeys{kCueKeys, HandlerOf<&CCues::CueFrameKey>, nullptr, screen::kQlist};
const ScreenKeys EditorCueScreenKeys{kEditorCueKeys, HandlerOf<&CCues::CueFrameKey>,
                                     EndsFirst<HandlerOf<&CCues::CommonKey>>};
