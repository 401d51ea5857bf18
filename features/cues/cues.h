// The Qlists, their cues and the snaps: the Qlist and cue screens (61, 57,
// 62, 58, 96) with the cue's scene, chase, time and playback screens, the
// link, trigger and loop screens, the Qlist and cue copy, move and renumber
// prompts, the cue time editor (63), the Qlist store's cue numbers and the
// snap screens (8, 13..15).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/cues/cue_edit_state.h"
#include "tables/screen_records.h"

namespace kelvo {
class CEventsPlayer;
class QlistRecord;
}  // namespace kelvo

extern const ScreenKeys CueObjectScreenKeys, CueTimesScreenKeys, CueSnapPlaybacksScreenKeys,
    CueSnapPlaybackObjectScreenKeys, QlistSnapPlaybacksScreenKeys, QlistSnapPlaybackObjectScreenKeys,
    CueLinkScreenKeys, QlistLinkScreenKeys, TriggerScreenKeys, SnapLinkScreenKeys, CueLoopScreenKeys,
    QlistMoveCopyScreenKeys, MoveCueTargetScreenKeys, CopyCueTargetScreenKeys, CueSourceScreenKeys,
    RenumberCuesScreenKeys, EditorQlistScreenKeys, SnapPlaybackScreenKeys, SnapPlaybackObjectScreenKeys,
    QlistScreenKeys, CueScreenKeys, EditorCueScreenKeys, SnapScreenKeys;

class CCues {
 public:
  explicit CCues(CConsoleContext& core) : core_(core) {}
  CCues(const CCues&) = delete;
  CCues& operator=(const CCues&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CCues& Of(CConsoleContext& core) { return core.Units.Get<CCues>(); }
  static const CCues& Of(const CConsoleContext& core) { return core.Units.Get<CCues>(); }

  // What the command line and the time table show of the cue time editor.
  std::uint32_t TimeSelector() const { return state_.TimeSelector; }
  std::uint32_t TimePart() const { return state_.TimePart; }
  std::int32_t EditedTime() const { return state_.EditedTime; }
  // 0 none, 1 the renumber screen is open, 2 in progress.
  std::uint8_t RenumberState() const { return state_.RenumberState; }
  // A cue number typed before THRU waits for the range's end.
  bool ThruPending() const { return state_.ThruPending != 0; }
  // The time editors start on the in time.
  void SelectInTime() { state_.TimeSelector = kInTime; }
  // Renumbering in progress (2) holds while its question is asked; tests
  // put it there to try the keys it refuses.
  void SetRenumberState(std::uint8_t state) { state_.RenumberState = state; }

  // ---- The snap editor ----
  // The snap's times, TimePairRecord::kPairs of them, and its loop.
  const kelvo::TimePair* EditedSnapTimes() const { return snap_edit_.SnapTimes; }
  std::uint32_t EditedSnapLoopLink() const { return snap_edit_.LoopLink; }
  std::uint32_t EditedSnapLoopCount() const { return snap_edit_.LoopCount; }
  // The home reset: no times but the fade, the show's cue time.
  void ResetSnapTimes();
  // Opening a snap, and the snap time screen's wheel and store.
  void SetSnapTimes(const kelvo::TimePair (&pairs)[kelvo::TimePairRecord::kPairs]);
  void SetSnapFade(std::uint32_t fade);
  void SetSnapLoop(std::uint32_t link, std::uint32_t count);

  // The keys of the Qlist (61), cue (62) and editor's cue (58, 96) screens
  // (screen_keys.cpp). A frame runs first: a typed number chooses the Qlist
  // or selects the cue.
  MessageCode QlistFrameKey(InputEvent* event);
  MessageCode CueFrameKey(InputEvent* event);
  MessageCode QlistScreenKey(InputEvent* event);
  MessageCode LoadQlistKey(InputEvent* event);
  MessageCode OpenAssignToPlayback(InputEvent* event);
  MessageCode AssignQlistKey(InputEvent* event);
  MessageCode OnQlistKey(InputEvent* event);
  MessageCode LoadQlistOnCrossfader(InputEvent* event);
  MessageCode UnloadQlistKey(InputEvent* event);
  MessageCode ExamineKey(InputEvent* event);
  MessageCode StartRenumberKey(InputEvent* event);
  MessageCode QlistOtherKey(InputEvent* event, screen::Id from);
  MessageCode InsertCueIntoEditor(InputEvent* event);
  MessageCode GoToCueKey(InputEvent* event);
  MessageCode GoToCueOnCrossfader(InputEvent* event);
  MessageCode AtForCueCopy(InputEvent* event);
  MessageCode IgnoreKey(InputEvent* event);
  MessageCode DeleteOnCueScreen(InputEvent* event);
  MessageCode ViewCueKey(InputEvent* event);
  MessageCode StartCueCopyKey(InputEvent* event);
  MessageCode StoreOnCueScreen(InputEvent* event);
  MessageCode CueScreenKeypad(InputEvent* event);
  MessageCode OpenCueTimesKey(InputEvent* event);
  MessageCode OnCueTriggerKey(InputEvent* event);
  MessageCode InsertIntoEditorKey(InputEvent* event);
  MessageCode StepCueKey(InputEvent* event);
  MessageCode OpenGroupEditor(InputEvent* event);
  MessageCode EditorCueKeypad(InputEvent* event);
  MessageCode EnterOnEditorCue(InputEvent* event);
  MessageCode AtOnEditorCue(InputEvent* event);
  MessageCode ChooseEditorCueKey(InputEvent* event);
  MessageCode OpenCuePlaybacks(InputEvent* event);
  MessageCode CommonKey(InputEvent* event);
  // The loop (121) and link (139) keys of the cue screens.
  MessageCode OnCueLoopKey(InputEvent* event);
  MessageCode OnCueLinkKey(InputEvent* event);
  // A key these screens take for their object while a number is typed or an
  // object is chosen; otherwise the key's meaning as a playback key.
  std::uint16_t ObjectKeyHelp(const InputEvent& event) const;
  // The keys of the cue's scene and chase (59, 60), the cue times (63), the
  // snap playbacks of a cue and of a Qlist (64 to 69), the links, trigger
  // and loop (70 to 73, 79), the Qlist and cue moves and copies (28 to 30,
  // 75 to 77) and the cue renumbering (78) (screen_keys.cpp).
  MessageCode OpenCueScene(InputEvent* event);
  MessageCode OpenCueChase(InputEvent* event);
  MessageCode PutCueObjectNumber(InputEvent* event);
  MessageCode BackToCueEditor(InputEvent* event);
  MessageCode ChooseCueTimePartKey(InputEvent* event);
  MessageCode OnCueTimesWheel(InputEvent* event);
  MessageCode StepCueTimesKey(InputEvent* event);
  MessageCode OnCueTimesKeypad(InputEvent* event);
  MessageCode StoreCueTimesKey(InputEvent* event);
  MessageCode OnCueTimeKey(InputEvent* event);
  MessageCode LeaveCueTimes(InputEvent* event);
  MessageCode OpenCueSnapScene(InputEvent* event);
  MessageCode OpenCueSnapChase(InputEvent* event);
  MessageCode OpenQlistSnapScene(InputEvent* event);
  MessageCode OpenQlistSnapChase(InputEvent* event);
  MessageCode PutPlaybackNumber(InputEvent* event);
  MessageCode AssignTypedPlayback(InputEvent* event);
  MessageCode TypedPlaybackOrMainKey(InputEvent* event);
  MessageCode TypedPlaybackThenMainKey(InputEvent* event, screen::Id from);
  MessageCode StoreCueLink(InputEvent* event);
  MessageCode SetLinkTargetKey(InputEvent* event);
  MessageCode LeaveCueLink(InputEvent* event);
  MessageCode ReopenCueLink(InputEvent* event);
  MessageCode ReopenCueLoop(InputEvent* event);
  MessageCode TypeCueNumberKey(InputEvent* event);
  MessageCode StoreQlistLink(InputEvent* event);
  MessageCode LinkQlistKey(InputEvent* event);
  MessageCode BackToQlistEditor(InputEvent* event);
  MessageCode OnQlistLinkLoopKey(InputEvent* event);
  MessageCode StoreTypedTrigger(InputEvent* event);
  MessageCode ClearTriggerKey(InputEvent* event);
  MessageCode LinkQlistSnapKey(InputEvent* event);
  MessageCode StoreCueLoop(InputEvent* event);
  MessageCode GoBackKey(InputEvent* event);
  MessageCode RefuseKey(InputEvent* event);
  MessageCode StartQlistTarget(InputEvent* event);
  MessageCode RunTypedQlistMoveCopy(InputEvent* event);
  MessageCode QlistMoveCopyTargetKey(InputEvent* event);
  MessageCode TypedSourceQlistOrMain(InputEvent* event, screen::Id from);
  MessageCode SetSceneTypeHere(InputEvent* event);
  MessageCode RefuseChaseTarget(InputEvent* event);
  MessageCode OpenTypedCueCopyTarget(InputEvent* event);
  MessageCode SetAtFlag(InputEvent* event);
  MessageCode CueCopyTargetKey(InputEvent* event);
  MessageCode TypedCueTargetOrMain(InputEvent* event, screen::Id from);
  MessageCode BackToSceneType(InputEvent* event);
  MessageCode RunTypedCueMoveCopy(InputEvent* event);
  MessageCode CueMoveCopyTargetKey(InputEvent* event);
  MessageCode TypedSourceCueOrMain(InputEvent* event, screen::Id from);
  MessageCode RenumberTypedCues(InputEvent* event);
  MessageCode RenumberCuesToKey(InputEvent* event);
  MessageCode LeaveRenumberKey(InputEvent* event);
  // The Qlist in the editor (57): a typed number chooses the Qlist before
  // most keys act.
  template <auto Method>
  MessageCode AfterTypedQlist(InputEvent* event) {
    const MessageCode r = ChooseTypedQlist();
    return msg::IsFailure(r) ? r : (this->*Method)(event);
  }
  MessageCode EnterOnQlistEditor(InputEvent* event);
  MessageCode ChooseQlistKey(InputEvent* event);
  MessageCode OpenQlistCues(InputEvent* event);
  MessageCode StartQlistCopyKey(InputEvent* event);
  MessageCode OpenHeadPlaybacks(InputEvent* event);
  MessageCode EndRenumberKey(InputEvent* event);
  // A typed Qlist is chosen before a key the screen hands on.
  MessageCode TypedQlistThenHandOn(InputEvent* event, screen::Id from);
  MessageCode AtForQlistCopy(InputEvent* event);

  // Qlists and cues on their screens.
  bool QlistExists(std::uint32_t q) const;
  bool CueExists(std::uint32_t q, std::uint32_t cue) const;
  MessageCode SelectQlistNumber(std::uint32_t n);
  MessageCode StepQlist(bool next);
  // Loads q; while no cue of it plays, loads again a bounded number of times.
  MessageCode LoadQlistWithRetry(std::uint32_t slot, std::uint32_t q);
  // The snap's playback entry takes what the playback now plays; a snap not
  // stored has no entry to keep, and the load stands.
  MessageCode KeepLoadInSnap(std::uint32_t snap, std::uint32_t entry);
  // index: the playback - 1 (20 the crossfader).
  MessageCode LoadAndGoToCue(std::uint32_t index, bool cue_screen, bool armed);
  MessageCode LoadQlistOnPlayback(std::uint32_t index);
  MessageCode GoToCueOnPlayback(std::uint32_t index, bool armed);
  // GO and BACK of a Qlist on the crossfader.
  MessageCode GoQlistPlayback(std::uint32_t slot, bool back);
  MessageCode UnloadQlist(std::uint32_t slot);
  MessageCode LinkQlist(std::uint32_t argument);
  MessageCode ClearQlistLinks();
  bool WithQlistRecord(std::uint32_t q, const std::function<void(kelvo::QlistRecord&)>& use);
  MessageCode OpenLinkScreen(bool loop);
  MessageCode ClearCueLinkOrLoop(bool loop);
  MessageCode StoreLinkOrLoop(bool loop);
  MessageCode StepLoopCount(std::int32_t delta, std::uint32_t step);
  MessageCode OnCueLoopWheel(InputEvent* event);
  MessageCode StoreTrigger(std::uint32_t n);
  MessageCode ClearTrigger();
  MessageCode SelectSnapNumber(std::uint32_t n);
  // SNAP pressed on the snap screen (nothing in the editor).
  MessageCode ToggleSnapApplying();
  bool SnapRecallsWait() const { return state_.SnapApplying != 0; }
  MessageCode StepSnapPage(bool up);

  // Cue choosing, storing, copying, moving and renumbering.
  // Cue numbers in tenths of the Qlist on level 1; the level's own when
  // nothing is selected.
  std::vector<std::uint32_t> SelectedCueNumbers() const;
  std::vector<std::uint32_t> CuesOfQlist(std::uint32_t q) const;
  // n < 0: the number already on the level.
  MessageCode SelectCueNumber(std::int32_t n);
  MessageCode StartCueRange(std::uint32_t cue);
  MessageCode StepCue(bool next);
  MessageCode StoreCueOnScreen(InputEvent* event);
  MessageCode StartCueCopy(bool move);
  MessageCode ChooseCueCopyTarget(std::uint32_t n);
  MessageCode CopyCues(std::uint32_t t0);
  MessageCode MoveCues(std::uint32_t t0);
  MessageCode StartRenumber();
  MessageCode RenumberQlists(std::uint32_t t);
  MessageCode RenumberSelectedCues(std::uint32_t t0);
  MessageCode RelinkAfterCueDelete(std::uint32_t deleted);
  MessageCode DeleteCueAndRelink(std::uint32_t id);

  // The cue time screen.
  // The current cue's SMPTE event time in ms, -1 none.
  std::int32_t CueSmpteTime() const;
  MessageCode OpenCueTimes();
  // key: the soft key's selector bits ("In" 10, "Out" 20, "Fade" 38,
  // "Delay" 24, "Follow" 32, "SMPTE" 64, "Clear" 1).
  MessageCode CueTimeKey(std::uint32_t key);
  MessageCode CycleCueTimeSelector();
  // parameter: the wheel's step (0 seconds, 1 fine, 2 minutes, 3 hours).
  MessageCode CueTimeWheel(std::int32_t delta, std::uint32_t parameter);
  void ApplyTypedCueTime();
  // step 0 ENTER / STORE, 1 NEXT, -1 PREVIOUS.
  MessageCode StoreCueTimes(std::int32_t step);

  // The Qlist store's cue numbers and the playback link store.
  MessageCode TypeQlistCueNumber(InputEvent* event);
  MessageCode StartLinkStore(InputEvent* event);

  // The snap screens 8, 13..15.
  // The snap screen's keys (8), run in the object screen frame.
  MessageCode OnSnapPbKey(InputEvent* event);
  MessageCode OnSnapChosenKey(InputEvent* event);
  MessageCode StoreStageIntoSnap(InputEvent* event);
  MessageCode OpenSnapTimeKey(InputEvent* event);
  MessageCode OnSnapScreenBackKey(InputEvent* event);
  MessageCode StepSnapNumber(InputEvent* event);
  MessageCode StartSnapCopy(InputEvent* event);
  MessageCode SetAllSnapPlaybacks(InputEvent* event);
  // The keys of a snap's playback entry (13) and of its scene or chase (14,
  // 15) (screen_keys.cpp).
  MessageCode ChooseSnapSceneKey(InputEvent* event);
  MessageCode ChooseSnapChaseKey(InputEvent* event);
  MessageCode EnterSnapPlaybackNumber(InputEvent* event);
  MessageCode SnapPlaybackNumberKey(InputEvent* event);
  MessageCode SnapPlaybackSelectKey(InputEvent* event);
  MessageCode LeaveSnapPlayback(InputEvent* event);
  MessageCode ToggleSnapPlaybackState(InputEvent* event);
  MessageCode StoreOnSnapPlayback(InputEvent* event);
  MessageCode SnapScreenKey(InputEvent* event);
  MessageCode SnapPlaybackScreenKey(InputEvent* event);
  MessageCode AssignSnapPlaybackKey(InputEvent* event);
  MessageCode BackToSnapPlayback(InputEvent* event);
  MessageCode SetSnapPlaybackNumber(std::uint32_t n);
  MessageCode ChooseSnapSceneEntry();

 private:
  friend struct CuesTestAccess;  // the tests set the snap editor up
  static constexpr std::uint32_t kInTime = 2;

  bool QlistScreenFrame(screen::Id screen, InputEvent* event, MessageCode& result);
  MessageCode FrameKey(screen::Id screen, InputEvent* event);
  MessageCode AtForCopy(ScreenHandler copy_key, InputEvent* event);
  // The typed number handed to `take` and cleared; 57 with nothing typed.
  MessageCode TakeTypedNumber(const std::function<MessageCode(std::uint32_t)>& take);

  // The cue of the cue screen's level (Qlist x 10000 + cue), kNone32 none.
  std::uint32_t CurrentCueId() const;
  MessageCode AssignOnQlistPlayback(std::uint32_t argument);
  // A U-key or the typed number taken as the snap playback to assign.
  MessageCode TakePlaybackNumber(std::uint32_t n);
  MessageCode TakeTypedPlayback();
  MessageCode OpenSnapPlaybackKind(screen::Id kind_screen, std::uint32_t type);
  MessageCode ChooseTypedQlist();
  MessageCode RunQlistMoveCopy(std::uint32_t t);
  bool QlistTargetWaits() const;
  MessageCode RunCueMoveCopy(std::uint32_t t);
  MessageCode OpenQlistPlaybacks(bool head);
  MessageCode LinkQlistSnap(std::uint32_t n);
  void WriteLoopFields();
  MessageCode SetLinkTarget(std::uint32_t cue);
  MessageCode RecallSnapOnLevel();
  MessageCode OpenSnapOnLevel();
  MessageCode OpenSnapPlaybacks();
  MessageCode RecallSnapNumber(std::uint32_t n);

  std::vector<std::uint32_t> SelectedQlistNumbers() const;
  MessageCode DeleteCuesOfQlist(std::uint32_t q);
  // The level the cue keys choose on: the cue screen's own (2) under the
  // cue time screen, else the current level.
  std::uint32_t CueLevel() const;
  MessageCode MakeFirstFreeQlistCurrent();
  MessageCode StartQlistCopy(bool move);
  MessageCode CopySceneIntoCue(std::uint32_t scene);
  void ShowCueNumber(std::uint32_t cue);
  MessageCode CopyQlistInto(std::uint32_t s, std::uint32_t t);
  MessageCode CopyQlists(std::uint32_t t0, bool moving);
  MessageCode MoveQlists(std::uint32_t t0);
  MessageCode LeaveRenumber(bool to_home);
  MessageCode RenumberCuesInPlace(std::uint32_t q,
                                  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& moves);

  kelvo::CEventsPlayer* CueEvents() const;
  void TakeEditedCueTime();
  MessageCode ChooseCueTimePart(std::uint32_t part);
  MessageCode ClearCueTime();
  MessageCode StepCueSmpteTime(std::int32_t delta, std::uint32_t parameter);
  MessageCode CueTimeKeypad(InputEvent* event);

  void PutQlistCueLevels();
  MessageCode TakeQlistCueNumber(InputEvent* event);
  MessageCode StartQlistUpdate();

  MessageCode OpenSnapTime();
  MessageCode OnSnapScreenBack();
  MessageCode ChooseSnapChaseEntry();
  MessageCode OnSnapPlaybackBack();
  MessageCode AssignSnapPlaybackObjects(InputEvent* event);
  // Sets entry i of the snap under edit on (1) or off (3); the engine follows.
  void SetSnapEntryState(std::uint32_t i, std::uint32_t state);

  CConsoleContext& core_;
  CueEditState state_;
  SnapEditState snap_edit_;
};
