// STORE: the command on the object path, the store target screens (86 the
// choice of what to record into, 87 and 92 to 98 the kinds' number screens)
// and the playback recorder (PB on a store screen, Update Source). The store
// itself (capturing the programmer into a look, the store-options byte) is
// the core's; this unit keeps what one store remembers between its keys.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "controller/console_core.h"
#include "engine/input_event.h"
#include "features/store/store_target_state.h"

class CStore {
 public:
  explicit CStore(CConsoleCore& core) : core_(core) {}
  CStore(const CStore&) = delete;
  CStore& operator=(const CStore&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CStore& Of(CConsoleCore& core) { return core.Storing(); }

  // ---- The screens' handlers ----
  MessageCode OnStoreScreenKey(InputEvent* event);
  MessageCode OnStoreQlistScreenKey(InputEvent* event);
  MessageCode OnStoreGroupScreenKey(InputEvent* event);
  MessageCode OnStoreLibraryScreenKey(InputEvent* event);
  MessageCode OnStoreEffectScreenKey(InputEvent* event);
  MessageCode OnStoreSceneScreenKey(InputEvent* event);
  MessageCode OnStoreChaseScreenKey(InputEvent* event);
  MessageCode OnStoreSnapScreenKey(InputEvent* event);

  // ---- Operations other screens call ----
  // STORE, STORE+ and UPDATE on the object path.
  MessageCode StoreCommand(InputEvent* event);
  // PB on a store screen, and the recorder's store into a playback.
  MessageCode OnStorePlaybackKey(InputEvent* event);
  MessageCode RecordChaseStep(const kelvo::CPlayback& pb);
  // Stores each number in turn; a cancel ends the loop, and the first error
  // is the answer.
  MessageCode StoreEachNumber(const std::vector<std::uint32_t>& numbers,
                              const std::function<MessageCode(std::uint32_t)>& store);
  MessageCode OpenQlistCueTarget();
  MessageCode ChooseLibraryBankTarget(std::uint32_t bank);
  MessageCode StoreChaseNumber(InputEvent* event);
  std::uint32_t FirstCueOfQlist(std::uint32_t qlist) const;
  // Qlist kNone32: the one on level 1. `cue` in: the cue to update, kNone32
  // for the next one; out: the cue stored.
  MessageCode StoreQlistCue(std::uint32_t qlist, std::uint32_t& cue);
  MessageCode StoreQlistCues(std::uint32_t qlist);
  MessageCode StoreCueInQlist(std::uint32_t qlist, std::uint32_t& cue);

  // ---- What one store remembers between its keys ----
  // PB was pressed on the store screen.
  bool PlaybackStoreMode() const { return state_.PlaybackStoreMode != 0; }
  // First playback of a range (from 1), 255 none.
  std::uint8_t FirstPlayback() const { return state_.FirstPlayback; }
  void SetFirstPlayback(std::uint8_t playback) { state_.FirstPlayback = playback; }
  // The keypad types a cue number of the Qlist.
  bool QlistStore() const { return state_.QlistStore != 0; }
  void BeginQlistStore() { state_.QlistStore = 1; }
  // The cue number the Qlist store screens typed, -1 none.
  std::int32_t RememberedCue() const { return state_.RememberedCue; }
  void SetRememberedCue(std::int32_t cue) { state_.RememberedCue = cue; }

 private:
  // STORE (store_command.cpp): the typed stores by display type and their
  // common end.
  MessageCode StoreTypedObject(std::uint32_t type, std::uint32_t level, std::uint32_t argument);
  MessageCode StoreWithoutType(std::uint32_t type, std::uint32_t level, std::uint32_t argument);
  MessageCode FinishStoreCommand(MessageCode result);
  void MarkStoreTarget(std::uint32_t type, std::uint32_t level, std::uint32_t argument);
  std::uint32_t StoreTargetKey(std::uint32_t type, std::uint32_t level) const;
  // The selected numbers in ascending order, else the number on the level.
  std::vector<std::uint32_t> NumbersToStore(std::uint32_t level) const;
  // Lowest scene 1..240 not stored yet, kNone32 when all are.
  std::uint32_t FirstFreeScene() const;
  std::uint32_t FirstFreeQlist() const;
  MessageCode StoreSceneOnLevel(std::uint32_t argument);
  MessageCode StoreCueOnLevel(std::uint32_t argument);
  MessageCode StoreStepOnLevel(std::uint32_t argument);
  MessageCode StoreChaseOnLevel(std::uint32_t argument);
  MessageCode AddStepToChase(std::uint32_t chase);
  // The chase's pending step (0 for none), forgotten once taken; the store
  // that takes it writes it as a new step without asking.
  std::uint32_t TakePendingStep(std::uint32_t chase);
  std::uint32_t StepAfterLast(std::uint32_t chase);
  MessageCode StoreSnapOnLevel(std::uint32_t argument);
  MessageCode StoreNextCue(std::uint32_t qlist);
  // The cue's look on the Qlist playback of the cue's snap.
  MessageCode StoreCueAssignment(std::uint32_t cue, std::uint32_t argument);
  void StepToNextCue(std::uint32_t key);

  // The store target screens (store_screens.cpp).
  MessageCode StoreByNumber(InputEvent* event, MessageCode (CStore::*store)(InputEvent*));
  MessageCode StoreOntoPlaybackKey(InputEvent* event, std::uint32_t type);
  MessageCode StoreAfterPbKey(InputEvent* event, std::uint32_t type);
  MessageCode StoreQlistCueKey(InputEvent* event);
  MessageCode TypeOnStoreScreen(InputEvent* event);
  MessageCode ChooseSceneTarget(bool find);
  MessageCode ChooseChaseTarget(bool find);
  MessageCode ChooseQlistTarget();
  MessageCode ChooseGroupTarget();
  MessageCode ChooseLibraryTarget();
  MessageCode ChooseEffectTarget();
  MessageCode ChooseSnapTarget();
  std::int32_t TakeStoreNumber(const InputEvent* event);
  void ReturnToEditorAfterStore(bool clear_editor, std::uint8_t set);
  MessageCode StoreSceneNumber(InputEvent* event);
  MessageCode OpenChaseStepTarget();
  MessageCode StoreSnapNumber(InputEvent* event);
  MessageCode StoreGroupNumber(InputEvent* event);
  MessageCode StoreLibraryNumber(InputEvent* event);
  MessageCode StoreEffectNumber(InputEvent* event);
  MessageCode OnStorePlaybackKeyStart();

  // The playback store recorder (playback_recorder.cpp). Playbacks count
  // from 0 here (playback p on slot p + 5).
  std::uint32_t LastCueOfQlist(std::uint32_t qlist);
  // 255: the one the typed number names, else the Qlist playback.
  MessageCode StoreToPlayback(std::uint32_t playback);
  MessageCode RecordIntoPlayback(std::uint32_t playback);
  MessageCode RecordLookIntoPlayback(std::uint32_t playback, kelvo::CPlayback& pb, std::uint32_t type);
  MessageCode RecordGrab();
  MessageCode RecordSceneOfPlayback(std::uint32_t playback, std::uint32_t scene);
  MessageCode StoreAndLoadScene(std::uint32_t slot, std::uint32_t scene);
  MessageCode RecordSubmaster(std::uint32_t playback);
  MessageCode RecordCueIntoPlayback(std::uint32_t playback);
  MessageCode StoreToPlaybacks();
  MessageCode UpdateSourcePlaybacks();

  CConsoleCore& core_;
  StoreTargetState state_;
};
