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

namespace kelvo {
class CEventsPlayer;
class QlistRecord;
}  // namespace kelvo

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

  // The Qlist and cue screens. Their handlers run a frame first: a typed
  // number chooses the Qlist or selects the cue.
  MessageCode OnQlistScreenKey(InputEvent* event);
  MessageCode OnCueScreenKey(InputEvent* event);
  MessageCode OnEditorCueScreenKey(InputEvent* event);
  MessageCode OnEditorQlistScreenKey(InputEvent* event);
  MessageCode OnCueObjectScreenKey(InputEvent* event);
  MessageCode OnCueTimesScreenKey(InputEvent* event);
  MessageCode OnCuePlaybacksScreenKey(InputEvent* event);
  MessageCode OnQlistPlaybacksScreenKey(InputEvent* event);
  MessageCode OnCueLinkScreenKey(InputEvent* event);
  MessageCode OnQlistLinkScreenKey(InputEvent* event);
  MessageCode OnTriggerScreenKey(InputEvent* event);
  MessageCode OnSnapLinkScreenKey(InputEvent* event);
  MessageCode OnCueLoopScreenKey(InputEvent* event);
  MessageCode OnQlistMoveCopyScreenKey(InputEvent* event);
  MessageCode OnCueTargetScreenKey(InputEvent* event);
  MessageCode OnCueSourceScreenKey(InputEvent* event);
  MessageCode OnCueRenumberScreenKey(InputEvent* event);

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
  MessageCode OnSnapScreenKey(InputEvent* event);
  MessageCode OnSnapEntryScreenKey(InputEvent* event);
  MessageCode OnSnapEntryObjectScreenKey(InputEvent* event);
  MessageCode SetSnapPlaybackNumber(std::uint32_t n);
  MessageCode ChooseSnapSceneEntry();

 private:
  friend struct CuesTestAccess;  // the tests set the snap editor up
  static constexpr std::uint32_t kInTime = 2;

  bool QlistScreenFrame(screen::Id screen, InputEvent* event, MessageCode& result);
  MessageCode QlistScreenKeys(InputEvent* event);
  MessageCode CueScreenKeys(InputEvent* event);
  MessageCode EditorCueScreenKeys(InputEvent* event);
  // The loop (121) and link (139) keys of the cue screens.
  MessageCode OnCueLoopKey(InputEvent* event);
  MessageCode OnCueLinkKey(InputEvent* event);
  MessageCode AtForCopy(ScreenHandler copy_key, InputEvent* event);
  MessageCode AtForQlistCopy(InputEvent* event);
  // The typed number handed to `take` and cleared; 57 with nothing typed.
  MessageCode TakeTypedNumber(const std::function<MessageCode(std::uint32_t)>& take);
  MessageCode InsertCueIntoEditor(InputEvent* event);

  // The cue of the cue screen's level (Qlist x 10000 + cue), kNone32 none.
  std::uint32_t CurrentCueId() const;
  MessageCode AssignOnQlistPlayback(std::uint32_t argument);
  // The keys the two playback-choice screens share: SCENE/CHASE open the
  // kind's list, a U-key or the typed number is taken as the playback, STORE
  // assigns; other keys go to `other_key` once the typed number is taken.
  using PlaybackTaker = std::function<MessageCode(std::uint32_t)>;
  MessageCode PlaybackChoiceKeys(InputEvent* event, const PlaybackTaker& take_playback,
                                 const std::function<MessageCode(bool scene)>& open_kind,
                                 const std::function<MessageCode(InputEvent*)>& other_key);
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

  MessageCode SnapScreenKeys(InputEvent* event);
  MessageCode StepSnapNumber(InputEvent* event);
  MessageCode SetAllSnapPlaybacks(InputEvent* event);
  MessageCode OpenSnapTime();
  MessageCode StartSnapCopy(InputEvent* event);
  MessageCode OnSnapScreenBack();
  MessageCode ChooseSnapChaseEntry();
  MessageCode ToggleSnapPlaybackState(InputEvent* event);
  MessageCode OnSnapPlaybackBack();
  MessageCode AssignSnapPlaybackObjects(InputEvent* event);
  MessageCode OnSnapEntryBack();
  // Sets entry i of the snap under edit on (1) or off (3); the engine follows.
  void SetSnapEntryState(std::uint32_t i, std::uint32_t state);

  CConsoleContext& core_;
  CueEditState state_;
  SnapEditState snap_edit_;
};
