// The store: the store core (the programmer or a value array captured into a
// look, step, library or effect), the store commands of each object type,
// inserting cues and steps, STORE on the object path, the store target
// screens (86 the choice of what to record into, 87 and 92 to 98 the kinds'
// number screens) and the playback recorder (PB on a store screen, Update
// Source), with the store options every store screen works on. This unit
// keeps the store's working state (the look being assembled, the editor's
// times, the typed name), the options and what one store remembers between
// its keys.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "show_data/time_pairs.h"
#include "features/store/chase_step_ref.h"
#include "features/store/store_target_state.h"

namespace kelvo {
class ChaseRecord;
class LprRecord;
}  // namespace kelvo

// One store's working values (store_core.cpp).
struct StoreRun;

struct StoreState;

// The keys of the store target screens: 86 the kind, 87 and 92 to 98 the
// kinds' numbers (screen_keys.cpp).
extern const ScreenKeys StoreScreenKeys, StoreQlistScreenKeys, StoreGroupScreenKeys, StoreLibraryScreenKeys,
    StoreEffectScreenKeys, StoreSceneScreenKeys, StoreChaseScreenKeys, StoreSnapScreenKeys;

class CStore {
 public:
  explicit CStore(CConsoleContext& core);
  ~CStore();
  CStore(const CStore&) = delete;
  CStore& operator=(const CStore&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CStore& Of(CConsoleContext& core) { return core.Units.Get<CStore>(); }
  static const CStore& Of(const CConsoleContext& core) { return core.Units.Get<CStore>(); }

  // ---- The store's working state (store_state.cpp) ----
  // What the other features read of the store's working state.
  const std::string& TypedText() const;
  const std::string& EditedObjectName() const;
  // The editor's look times, TimePairRecord::kPairs of them.
  const kelvo::TimePair* EditorTimes() const;
  ObjectHandle LastStoredObject() const;
  const ChaseStepRef& PendingStep() const;
  // The cells the library references are kept for: the rig's, once sized.
  std::size_t LibraryRefCount() const;
  // Sized for the core's rig: at the core's construction, before anything
  // reads it, and on every rig change.
  MessageCode SizeForRig();
  // The home reset: the editor's look times as a new object has them, no
  // library references and no library links.
  void ResetAtHome();
  // The text entry's typed name, kept as the typed text and as the name of
  // the object under edit.
  void SetTypedName(const std::string& text);
  void ClearTypedText();
  // Neither a typed name nor an edited object's name is kept.
  void ForgetTypedName();
  // The object opened for edit brings its stored name; a typed name, once
  // it is to be stored, becomes the edited object's name.
  void SetEditedObjectName(std::string name);
  void TakeTypedTextAsName();

  // The editor's look times: an object opened for edit brings its own, the
  // time screens change them.
  void SetEditorTime(std::uint32_t pair, const kelvo::TimePair& time);
  void SetEditorTimes(const kelvo::TimePair (&times)[kelvo::TimePairRecord::kPairs]);
  // The library a loaded cell came from, for the next store to link it
  // again, and the libraries the loaded look referred to.
  void LinkCellToLibrary(std::uint16_t cell, std::uint8_t library);
  void ClearLibraryRefs();
  void NoteLibraryRef(std::uint16_t cell, std::uint8_t library);
  void ClearTrackingReference();

  // The object just stored, the one a typed name lands on next.
  void NoteStoredObject(ObjectHandle h);
  void ForgetStoredObject();
  // Whether the scene load now running brings the submaster scene too; the
  // request is used up.
  bool TakeSubmasterLoad();
  // The step picked on the insert-step screen for the chase's next store.
  void SetPendingStep(const ChaseStepRef& step);
  void ClearPendingStep();

  // ---- The keys of the store target screens (screen_keys.cpp) ----
  // 86: the kind of object to record into, PB, ENTER and the keypad.
  MessageCode OnSceneTargetKey(InputEvent* event);
  MessageCode OnChaseTargetKey(InputEvent* event);
  MessageCode OnQlistTargetKey(InputEvent* event);
  MessageCode OnCueTargetKey(InputEvent* event);
  MessageCode ChooseGroupTarget(InputEvent* event);
  MessageCode ChooseLibraryTarget(InputEvent* event);
  MessageCode OnBankTargetKey(InputEvent* event);
  MessageCode ChooseEffectTarget(InputEvent* event);
  MessageCode ChooseSnapTarget(InputEvent* event);
  MessageCode StartPlaybackStore(InputEvent* event);
  MessageCode ViewStoreTarget(InputEvent* event);
  MessageCode StoreToPlaybacks(InputEvent* event);
  MessageCode OnStoreKeypad(InputEvent* event);
  // 87 and 92 to 98: the kinds' number screens.
  MessageCode TakeTypedQlistStoreKey(InputEvent* event);
  // The scene store's frame: a number typed names the scene for CHAN and
  // View, which act on the scene on the level.
  MessageCode TakeTypedSceneStoreKey(InputEvent* event);
  MessageCode OnStorePlaybackKeyStart(InputEvent* event);
  MessageCode StoreQlistCueKey(InputEvent* event);
  MessageCode StoreQlistCueNumber(InputEvent* event);
  MessageCode StoreGroupByNumber(InputEvent* event);
  MessageCode SelectEditorFixtures(InputEvent* event);
  MessageCode StoreLibraryByNumber(InputEvent* event);
  MessageCode StoreEffectByNumber(InputEvent* event);
  MessageCode NameTypedEffect(InputEvent* event);
  MessageCode OnStoreSceneSelectionKind(InputEvent* event);
  MessageCode StoreSceneOntoPlayback(InputEvent* event);
  MessageCode StoreSceneKey(InputEvent* event);
  MessageCode StoreSceneByNumber(InputEvent* event);
  MessageCode ViewStoreScene(InputEvent* event);
  MessageCode StoreChaseOntoPlayback(InputEvent* event);
  MessageCode OnChaseStepTargetKey(InputEvent* event);
  MessageCode StoreChaseKey(InputEvent* event);
  MessageCode StoreSnapByNumber(InputEvent* event);
  // The help of ENTER, STORE and the object-number keys on the screens that
  // store by number.
  std::uint16_t StoreNumberKeyHelp(const InputEvent& event) const;

  // ---- Operations other screens call ----
  // STORE, STORE+ and UPDATE on the object path.
  MessageCode StoreCommand(InputEvent* event);
  // STORE's help, by the option bits of its argument; on the snap screens
  // STORE stores the stage into the snap on the level.
  std::uint16_t StoreKeyHelp(const InputEvent& event) const;
  std::uint16_t SnapStoreKeyHelp(const InputEvent& event) const;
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

  // ---- The store core (store_core.cpp, store_commands.cpp) ----
  // The programmer (source null) or the source as object (kind, number):
  // found or made, replaced or merged, asked where the options say so.
  MessageCode StoreCore(std::uint32_t kind, std::uint32_t type, std::uint32_t row,
                        std::uint32_t number, bool create_empty,
                        kelvo::CFixtureCellSelection* selection, kelvo::ParamValueArray* source);
  MessageCode StoreScene(std::uint32_t number);
  MessageCode StoreSubmasterScene(std::uint32_t number, std::uint32_t playback);
  MessageCode StoreStep(std::uint32_t chase, std::uint32_t step);
  MessageCode StoreEffect(std::uint32_t number);
  // Reached by no key: no key names scene 3000.
  MessageCode StoreScene3000(std::uint32_t number);
  MessageCode StoreLibrary(std::uint32_t row, std::uint32_t number);
  static bool IsValidSceneNumber(std::uint32_t number);
  kelvo::CellValue LiveCellValue(std::uint16_t cell, bool with_base);
  void ClearLibraryLinks();

  // ---- Inserts and step numbers (store_inserts.cpp) ----
  // The programmer as a new cue c of Qlist q / step k of chase c; the cues
  // or steps from there up move one number higher first.
  MessageCode InsertCue(std::uint32_t q, std::uint32_t c);
  MessageCode InsertStep(std::uint32_t c, std::uint32_t k);
  MessageCode StepStepNumber(std::uint8_t options);

  // ---- The store options (store_options.cpp) ----
  // The STORE key's option bits and the store options they stand for.
  static std::uint8_t MapStoreArgToOptions(std::uint32_t argument);
  static std::uint32_t MapOptionsToStoreArg(std::uint8_t options);
  // ORs the argument's options into the store-options byte; Update follows
  // the UPDATE bit.
  void ApplyStoreKeyOptions(std::uint32_t argument);
  // Turns the event into STORE carrying the current store options.
  void SetStoreEventArg(InputEvent* event);
  // The store-options byte the current screens store with.
  std::uint8_t& StoreOptionsByte();
  std::uint8_t CurrentStoreOptions() const;
  // Which of the show's options bytes that is: 0 scenes, 1 chase steps,
  // 2 effects.
  std::uint8_t StoreOptionsField() const { return optionsField_; }
  void SetStoreOptionsField(std::uint8_t field) { optionsField_ = field; }
  // Switches to the options byte of a field, keeping the UPDATE of the
  // store under way.
  void UseStoreOptionsOf(std::uint8_t field);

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
  friend struct StoreTestAccess;  // the tests set the store's working state up
  // The store core's steps (store_core.cpp, store_commands.cpp).
  MessageCode StoreLook(std::uint32_t number, kelvo::ParamValueArray* source, bool& existed);
  MessageCode StoreProgrammerScene(std::uint32_t number);
  MessageCode AddBlackoutStep(kelvo::ChaseRecord& chase, std::uint32_t c, std::uint32_t s);
  // The editor's times for a store into step `key`: the step's own times
  // when `own`, else (or when it is missing) the steps' default times.
  void LoadStepTimes(std::uint32_t key, bool own);
  void FinishObjectStore(std::uint32_t kind, std::uint32_t number);
  void CaptureStoreOptions(kelvo::ParamValueArray& bank, std::uint8_t options, std::uint32_t row);
  void CaptureAllIfActive(kelvo::ParamValueArray& bank, std::uint32_t row);
  void CaptureStageIntoEditor(kelvo::ParamValueArray& bank, std::uint32_t row, bool with_base);
  void CaptureFaders(kelvo::ParamValueArray& bank);
  void CaptureFaderOwnedCells(kelvo::ParamValueArray& bank);
  bool IsFixtureLit(std::uint16_t fixture);
  bool RowPasses(std::uint16_t cell, std::uint32_t row) const;
  MessageCode PrepareExistingObject(StoreRun& run);
  MessageCode MergeIntoScratch(StoreRun& run);
  MessageCode AskLibraryQuestion(StoreRun& run);
  std::uint32_t QuestionNumber(const StoreRun& run);
  void RelinkLibraryLinks(kelvo::ParamValueArray& values);
  MessageCode PackStoredCells(StoreRun& run, kelvo::LprRecord& lpr);
  MessageCode BuildStoredRecord(StoreRun& run);
  void FinishSceneStore();
  // Writes the value into library `library` of the row of the cell's
  // parameter Type when the palette matrix holds it; true when it did.
  bool WriteIntoLibrary(std::uint16_t cell, std::uint8_t library, const kelvo::CellValue& value);
  void NotifyLibraryChanged(std::uint32_t row, std::uint8_t library);
  // The inserts' renumbering (store_inserts.cpp).
  MessageCode RenumberUp(std::uint32_t kind, std::uint32_t number);
  MessageCode MoveCueUp(std::uint32_t q, std::uint32_t j);
  MessageCode MoveStepsUp(kelvo::ChaseRecord& chase, std::uint32_t c, std::uint32_t k,
                          std::uint32_t f);

  // STORE (store_command.cpp): the typed stores by display type and their
  // common end.
  MessageCode StoreTypedObject(std::uint32_t type, std::uint32_t level, std::uint32_t argument);
  MessageCode StoreWithoutType(std::uint32_t type, std::uint32_t level, std::uint32_t argument);
  MessageCode FinishStoreCommand(MessageCode result, std::uint32_t type);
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
  // The next store makes a new object: no question, no update.
  void TakeNewStepOptions();
  std::uint32_t StepAfterLast(std::uint32_t chase);
  MessageCode StoreSnapOnLevel(std::uint32_t argument);
  MessageCode UpdateCurrentSnap();
  MessageCode StoreNextCue(std::uint32_t qlist);
  // The cue's look on the Qlist playback of the cue's snap.
  MessageCode StoreCueAssignment(std::uint32_t cue, std::uint32_t argument);
  void StepToNextCue(std::uint32_t key);

  // The store target screens (store_screens.cpp).
  MessageCode StoreByNumber(InputEvent* event, MessageCode (CStore::*store)(InputEvent*));
  MessageCode StoreOntoPlaybackKey(InputEvent* event, std::uint32_t type);
  MessageCode StoreAfterPbKey(InputEvent* event, std::uint32_t type);
  MessageCode StoreNextQlistCue(InputEvent* event);
  MessageCode TypeOnStoreScreen(InputEvent* event);
  MessageCode ChooseSceneTarget(bool find);
  MessageCode ChooseChaseTarget(bool find);
  MessageCode ChooseQlistTarget();
  // The library store screen, of row `bank` (0..2; none chosen for others),
  // waiting for the number.
  MessageCode ChooseLibraryRowTarget(std::uint32_t bank);
  std::int32_t TakeStoreNumber(const InputEvent* event);
  MessageCode ReturnToEditorAfterStore(bool clear_editor, std::uint8_t set);
  MessageCode StoreSceneNumber(InputEvent* event);
  MessageCode OpenChaseStepTarget();
  MessageCode StoreSnapNumber(InputEvent* event);
  MessageCode StoreGroupNumber(InputEvent* event);
  MessageCode StoreLibraryNumber(InputEvent* event);
  MessageCode StoreEffectNumber(InputEvent* event);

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
  MessageCode UpdateSourcePlaybacks();

  CConsoleContext& core_;
  std::unique_ptr<StoreState> store_;  // held apart: its header is the store's own
  StoreTargetState state_;
  std::uint8_t optionsField_ = 0;
};
