// The show objects besides the looks: chases, snaps (cues among them),
// Qlists and groups created on demand, opened for edit and written back;
// the automatic groups and the selection commands that pick fixtures by
// pattern or by what is lit on stage; and what the objects do on the
// engine's playbacks (parked scenes, the edited chase on the direct
// playback, the entries of the snap under edit); the object screens' common
// actions (stepping, viewing, choosing by number, the direct playbacks), the
// object prompts of the selection pages and the move and copy target prompts;
// the object keys that open the object screens and those screens' own keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "controller/console_context.h"
#include "features/objects/object_edit_state.h"
#include "features/objects/objects_state.h"
#include "show_data/pot_state.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace kelvo {
struct AddressPair;
struct CellRecord;
class SnapRecord;
}  // namespace kelvo

extern const ScreenKeys SceneScreenKeys, LibraryScreenKeys, GroupScreenKeys, EffectScreenKeys, EffectStoreOptionsScreenKeys,
    LibraryCategoryScreenKeys, SceneSelectScreenKeys, ChaseSelectScreenKeys, TargetScreenKeys,
    SceneTargetScreenKeys, IntoStepTargetScreenKeys;

// A key of an object screen runs in the core's object screen frame, which
// opens a typed or chosen number before the screen's own key acts (AT runs
// the screen's COPY there while a copy waits for its target).
template <auto Method>
MessageCode InFrame(CConsoleContext& core, InputEvent* e) {
  return core.RunObjectScreen(e, HandlerOf<Method>);
}

class CObjects {
 public:
  explicit CObjects(CConsoleContext& core) : core_(core) {}
  CObjects(const CObjects&) = delete;
  CObjects& operator=(const CObjects&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CObjects& Of(CConsoleContext& core) { return core.Units.Get<CObjects>(); }
  static const CObjects& Of(const CConsoleContext& core) { return core.Units.Get<CObjects>(); }

  // The objects under edit.
  const PinnedObject& LookUnderEdit() const { return objects_.LookUnderEdit; }
  const PinnedObject& ChaseUnderEdit() const { return objects_.ChaseUnderEdit; }
  const PinnedObject& SnapUnderEdit() const { return objects_.SnapUnderEdit; }
  // The edited chase on the direct playback (slot 1), null when none runs.
  kelvo::CPlayback* EditedChasePlayback() const { return editedChasePlayback_; }

  // ---- Names, pins and the objects under edit (object_helpers.cpp) ----
  // The record's stored name becomes the edited object's name.
  void LoadEditedObjectName(const std::uint8_t* record);
  void PinObject(PinnedObject& slot, ObjectHandle handle);
  void UnpinObject(PinnedObject& slot);
  // The object under edit of one kind let go.
  void UnpinLookUnderEdit() { UnpinObject(objects_.LookUnderEdit); }
  void UnpinChaseUnderEdit() { UnpinObject(objects_.ChaseUnderEdit); }
  void UnpinSnapUnderEdit() { UnpinObject(objects_.SnapUnderEdit); }
  void UnpinQlistUnderEdit() { UnpinObject(objects_.QlistUnderEdit); }
  void UnpinGroupUnderEdit() { UnpinObject(objects_.GroupUnderEdit); }
  // The object of the handle pinned as the one under edit of its kind, over
  // one let go before (an empty pin when there is none or it cannot be had).
  const PinnedObject& PinLookUnderEdit(ObjectHandle h) { return PinInto(objects_.LookUnderEdit, h); }
  const PinnedObject& PinChaseUnderEdit(ObjectHandle h) { return PinInto(objects_.ChaseUnderEdit, h); }
  const PinnedObject& PinSnapUnderEdit(ObjectHandle h) { return PinInto(objects_.SnapUnderEdit, h); }
  const PinnedObject& PinQlistUnderEdit(ObjectHandle h) { return PinInto(objects_.QlistUnderEdit, h); }
  // The user declined an overwrite question.
  void NoteOverwriteDeclined() { objects_.EntryState = 4; }
  MessageCode SetObjectText(ObjectHandle handle, const char* text);
  // 1 with the matrix, row and column of the cell that held the record
  // (the cell is released), else 0.
  std::uint32_t FindInMatrices(const std::uint8_t* record, kelvo::CPinnedObjectMatrix** matrix,
                               std::uint32_t* row, std::uint32_t* column);
  // One of the cell's DMX addresses is in the engine's park mask.
  bool IsCellParked(std::uint16_t cell) const;
  // The Qlist a pot plays, kNone32 when none.
  std::uint32_t PlaysQlist(std::uint32_t slot) const;
  std::uint32_t ObjectNumberAtLevel(std::uint32_t level) const;
  // Null without a snap under edit; else `view` made over it.
  kelvo::SnapRecord* SnapUnderEdit(kelvo::SnapRecord& view);
  // The pinned object under edit of a display object type; null for none.
  PinnedObject* ObjectUnderEdit(std::uint32_t display_type);
  // The typed text names the object under edit, or waits (99) for the store
  // that makes it.
  MessageCode StoreTypedText();
  MessageCode StoreTypedTextOnLevel(std::uint32_t level);
  // -1 when every Qlist number is taken.
  std::int32_t FindFreeQlistNumber() const;
  // Puts the first free Qlist on level 1, for STORE on the cue screen with
  // none chosen; RECORD NOT FOUND when every number is taken.
  MessageCode EditFirstFreeQlist();

  // ---- Notices (object_notices.cpp) ----
  // The editor's slots let go of h, so the directory may unindex or resize it.
  void ReleaseEditorPins(ObjectHandle h);
  // Every object under edit let go (the core's end).
  void UnpinObjectsUnderEdit();
  void NotifyChanged(ObjectHandle h);
  void NotifyDeleted(ObjectHandle h);
  void NotifyChaseEdited(std::uint32_t chase);

  // ---- Creating (objects.cpp) ----
  // Each returns the new object's handle, 0xFFFF when none could be made.
  // `build` makes the record in its room; nothing stays when it fails.
  ObjectHandle CreateObject(std::uint32_t kind, std::uint32_t n, std::uint32_t room,
                            const std::function<bool(std::uint8_t*)>& build);
  ObjectHandle CreateChase(std::uint32_t n);
  ObjectHandle CreateSnap(std::uint32_t n);
  ObjectHandle CreateQlist(std::uint32_t q);

  // ---- Opening for edit ----
  MessageCode OpenChaseForEdit();
  MessageCode OpenChaseNumberForEdit(std::uint32_t n);
  // The chase editor's fields from chase `n` without making it: a stored
  // chase is opened for edit, one not stored yet gives the show's defaults.
  MessageCode LoadChaseNumberFields(std::uint32_t n);
  MessageCode OpenStepForEdit();
  MessageCode OpenLookForEdit(std::uint32_t kind, std::uint32_t key, std::uint32_t time_kind);
  MessageCode OpenSceneForEdit();
  MessageCode OpenLibraryForEdit();
  MessageCode OpenEffectForEdit();
  MessageCode OpenSnapForEdit(std::uint32_t n);
  MessageCode OpenCueSnapForEdit(std::uint32_t n);
  MessageCode OpenCurrentSnapForEdit();
  MessageCode OpenQlistForEdit(std::uint32_t q);
  MessageCode OpenCurrentQlistForEdit();
  MessageCode OpenGroupForEdit();
  // The object of display type `type` opened as its own opening call opens
  // it; snaps, Qlists and cues by `key`. Other types open nothing.
  void OpenObjectForEdit(std::uint32_t type, std::uint32_t key);
  // The object the path's last level names, opened or chosen as its screen
  // does it (object_on_level.cpp); a scene checked as the store checks it.
  MessageCode OpenObjectOnLevel();
  MessageCode SelectSceneOnLevel();
  // The snap editor's loop fields from the snap under edit; none without one.
  void LoadSnapLoopFields();

  // ---- Writing back ----
  MessageCode StoreChase();
  MessageCode CaptureSnap(std::uint32_t n);
  MessageCode StoreEditedSnap();
  MessageCode StoreSnapEntryByNumber(std::uint32_t n, std::uint32_t playback);
  MessageCode StoreSnapEntry(ObjectHandle snap, std::uint32_t playback);
  // The typed text, else the edited object's name; null when both are empty.
  const std::string* NameToStore() const;

  // ---- Groups and the selection commands ----
  MessageCode SelectGroup(std::uint32_t n, bool remove, bool all_sets, bool wheel_pages,
                          kelvo::CFixtureSelection* selection);
  MessageCode SelectCurrentGroup(bool remove);
  MessageCode StoreGroup(std::uint32_t n);
  MessageCode ApplySelectionStep(std::uint32_t mode);
  MessageCode SelectEditorFixtures();
  MessageCode CaptureStageLevels();
  MessageCode TakeSelectedStageValues();
  // Reached by no key: the stage's values come into the editor by the
  // selected fixtures only (TakeSelectedStageValues).
  MessageCode TakeAllStageValues();
  // The step of the "thin out by n" selection.
  void SetThinStep(std::uint32_t step) { state_.ThinStep = step; }

  // ---- The objects on the engine's playbacks (object_playbacks.cpp) ----
  MessageCode ParkScene();
  MessageCode UnparkScene();
  MessageCode RunEditedChase();
  void ReleaseEditedChase();
  MessageCode AssignToSnapPlayback(std::uint32_t snap, std::uint32_t playback, std::uint32_t kind,
                                   std::uint32_t number, std::uint32_t time);
  MessageCode ClearSnapEntry(std::uint32_t snap, std::uint32_t playback);
  // The snap whose playbacks the playback screens list: on the Qlist's own
  // playbacks (screens 67 to 69) the head of the Qlist on level 1, which
  // opening the Qlist for edit lets go; elsewhere the snap under edit. `use`
  // reads it while it is pinned; false when there is none.
  bool ReadListedSnap(const std::function<void(const kelvo::SnapRecord&)>& use) const;
  // Entry i of that snap, Mode kEmpty when there is none.
  kelvo::PotState HeldSnapEntry(std::uint32_t i) const;
  // Loads onto an engine slot; a pot that played nothing joins the current snap.
  MessageCode LoadSceneOnPlayback(std::uint32_t slot, std::uint32_t number);
  MessageCode LoadChaseOnPlayback(std::uint32_t slot, std::uint32_t number);
  bool PlaybackSlotEmpty(std::uint32_t slot) const;
  MessageCode SwitchPlaybackCrossfade(bool on, std::uint32_t slot);

  // ---- The object screens' common actions (object_screen_actions.cpp) ----
  // PREV / NEXT of an object screen; the step is handed on as the screen's
  // own number key.
  MessageCode StepObjectOnScreen(InputEvent* event, std::uint32_t type);
  // "View" (solo false) and "View\nSolo" of a look of directory kind `kind`.
  MessageCode ViewObject(std::uint32_t kind, std::uint32_t number, bool solo);
  void FreezePlaybacks();
  void FreezeForView(bool solo);
  MessageCode LoadViewedLook(ObjectHandle h, bool merge);
  // Choosing scenes, libraries and effects by number on their screens, and
  // viewing libraries and effects.
  MessageCode SelectObjectNumber(std::uint32_t type, std::int32_t n);
  MessageCode ViewLibraryOnScreen(bool solo);
  MessageCode ViewEffectOnScreen(bool solo);
  MessageCode ViewSceneOnScreen(bool solo);
  MessageCode ViewCueOnScreen(bool solo);
  MessageCode EnterViewScreen(InputEvent* event = nullptr);
  // RESET and BACK on the view screen go home, which ends the view.
  MessageCode LeaveViewScreen();
  // The view ended, by whatever key goes home: the programmer, the display
  // layout and the editor playback as they were before it opened.
  void EndView();
  MessageCode ChooseCopySource(std::uint32_t type, InputEvent* event);
  MessageCode ChooseGroupNumber(std::uint32_t n);
  MessageCode ChooseGroupToSelect(std::uint32_t n);
  // A stored group of this number, or a built-in one the rig has.
  bool GroupExists(std::uint32_t n) const;
  MessageCode PlayDirectNumber(std::uint32_t n, bool chase);
  MessageCode LeaveDirectPlay(InputEvent* event = nullptr);
  // Whether a view stopped the playbacks; the chase screen's freeze sets it.
  bool ViewFrozen() const { return state_.ViewFrozen != 0; }
  void SetViewFrozen() { state_.ViewFrozen = 1; }
  // Whether a viewed look joins the programmer (the view screen is open).
  bool AddToEditor() const { return state_.AddToEditor != 0; }

  // ---- The object prompts (object_prompts.cpp) ----
  // Number of the object path's level above (-1 none).
  std::int32_t ParentNumber(std::uint32_t level) const;
  // The information panel of an object instead of its page; false when the
  // type has none.
  bool ShowObjectInfo(std::uint32_t type, std::int32_t selected);

  // ---- The move and copy target prompts 20 to 27 and 31 to 38
  // (target_prompts.cpp; their rows are screen_keys.cpp): AT, then the
  // target number ----
  MessageCode TargetAt(InputEvent* event);
  MessageCode RunTypedTarget(InputEvent* event);
  MessageCode RunUKeyTarget(InputEvent* event);
  MessageCode LeaveTargetPrompt(InputEvent* event);
  MessageCode OnTargetPromptOtherKey(InputEvent* event);
  MessageCode GrabSceneSource(InputEvent* event);
  MessageCode SceneTargetChase(InputEvent* event);
  MessageCode CopyScenesIntoTypedStep(InputEvent* event);

  // ---- The object keys (object_keys.cpp): SCENE, CHASE, SNAP, CUE, QLIST,
  // LIB, GROUP, EFFECT, PARK and the snap recall ----
  // The word the object faders read: 1 scene, 4 chase, 7 Qlist, 8 group.
  void SetEngineObjectType(std::uint32_t type);
  std::uint8_t PushUnlessObjectScreen() const;
  void SetObjectOnLevel(std::uint32_t type, std::int32_t number);
  MessageCode OnSceneKey(InputEvent* event);
  MessageCode OnChaseKey(InputEvent* event);
  MessageCode OnSnapKey(InputEvent* event);
  MessageCode OnCueKey(InputEvent* event);
  MessageCode OnQlistKey(InputEvent* event);
  MessageCode OnLibKey(InputEvent* event);
  MessageCode OnGroupKey(InputEvent* event);
  void StartNewGroupChoice();
  MessageCode OnSelectionPatternKey(InputEvent* event);
  MessageCode OnEffectKey(InputEvent* event);
  MessageCode OnParkKey(InputEvent* event);
  std::uint16_t ParkKeyHelp(const InputEvent& event) const;
  // The display key on the scene and chase screens opens the view of the
  // object there (EnterViewScreen) once one is typed or chosen; before, the
  // object frame hands it to the main screen's keys, which refuse it.
  std::uint16_t ExamKeyHelp(const InputEvent& event) const;
  MessageCode OnSnapRecallKey(InputEvent* event);

  // ---- The object screens' own keys (object_type_screens.cpp; their rows
  // are screen_keys.cpp). The keys of the scene (6), library (9), group (10)
  // and effect (11, 99) screens run in the core's object screen frame ----
  MessageCode OnSceneScreenKey(InputEvent* event);
  MessageCode SceneSelectionKind(InputEvent* event);
  MessageCode InsertIntoEditor(InputEvent* event);
  MessageCode AssignByPb(InputEvent* event);
  MessageCode StepSceneOnScreen(InputEvent* event);
  MessageCode EnterOnObject(InputEvent* event);
  MessageCode CopyScene(InputEvent* event);
  MessageCode OpenSceneTimes(InputEvent* event);
  MessageCode ViewScene(InputEvent* event);
  MessageCode LibrarySelectionKind(InputEvent* event);
  MessageCode StepLibraryOnScreen(InputEvent* event);
  MessageCode EnterOnLibrary(InputEvent* event);
  MessageCode CopyLibrary(InputEvent* event);
  MessageCode ViewLibrary(InputEvent* event);
  MessageCode GroupSelectionKind(InputEvent* event);
  MessageCode OpenGroupSelect(InputEvent* event);
  MessageCode StepGroupOnScreen(InputEvent* event);
  MessageCode ChooseGroupByUKey(InputEvent* event);
  MessageCode CopyGroup(InputEvent* event);
  MessageCode StoreOnGroupScreen(InputEvent* event);
  MessageCode EffectSelectionKind(InputEvent* event);
  MessageCode StepEffectOnScreen(InputEvent* event);
  MessageCode CopyEffect(InputEvent* event);
  MessageCode ViewEffect(InputEvent* event);
  MessageCode KeyTakenHere(InputEvent* event);
  // The library category screen (83).
  MessageCode ChooseCategoryBank(InputEvent* event);
  MessageCode LoadCategoryLibrary(InputEvent* event);
  MessageCode LeaveLibraryCategory(InputEvent* event);
  MessageCode ToggleLibraryLock(InputEvent* event);
  // The direct scene and chase screens (84, 85).
  MessageCode PlayTypedScene(InputEvent* event);
  MessageCode PlaySceneByUKey(InputEvent* event);
  MessageCode LeaveSceneSelect(InputEvent* event);
  MessageCode OnSceneSelectOtherKey(InputEvent* event, screen::Id from);
  MessageCode PlayChaseByUKey(InputEvent* event);

 private:
  friend struct ObjectsTestAccess;  // the tests set the objects under edit up
  // The slot pinned anew to the handle's object.
  const PinnedObject& PinInto(PinnedObject& slot, ObjectHandle handle) {
    PinObject(slot, handle);
    return slot;
  }
  // The pinned slots of the objects under edit.
  std::array<PinnedObject*, 5> ObjectsUnderEdit();
  void LoadChaseFields();
  void LoadSnapTimes(std::uint32_t n);
  // Opens snap n; a missing one is created only when `creates`.
  MessageCode OpenSnap(std::uint32_t n, bool creates);
  MessageCode NameCapturedSnap(ObjectHandle h, bool fresh);
  MessageCode BuildAutoGroup(std::uint32_t n, bool wheel_pages, kelvo::CFixtureSelection* selection);
  MessageCode SelectLitFixturesOfSet();
  std::uint16_t StageLevel(std::uint16_t cell);
  MessageCode RecordPlaybackInCurrentSnap(std::uint32_t slot);
  MessageCode PinSceneToPark();
  void ForEachParkedScenePair(
      const std::function<void(const kelvo::CellRecord&, std::uint16_t value,
                               const kelvo::AddressPair&)>& f);

  // The next existing scene after (up) or before `from`; kNone32 past the ends.
  std::uint32_t NextExistingScene(std::uint32_t from, bool up) const;
  bool ObjectNumberRange(std::uint32_t type, std::uint32_t& first, std::uint32_t& last) const;
  bool ObjectOnLevelExists(std::uint32_t type) const;

  // The object at (type, number) below (parent type, parent number).
  struct ObjectRef {
    std::uint32_t type = 0;
    std::uint32_t number = 0;
    std::uint32_t parent_type = 0;
    std::uint32_t parent_number = 0;
  };
  bool ShowObjectPrompt(const ObjectRef& object);
  void AppendObjectHeading(const ObjectRef& object, ObjectHandle h, const char* bank);
  void ShowScenePrompt(const ObjectRef& object);
  void ShowChasePrompt(const ObjectRef& object);
  void ShowSnapPrompt(const ObjectRef& object);
  void ShowLibraryPrompt(const ObjectRef& object);
  void ShowGroupPrompt(const ObjectRef& object);
  void ShowQlistPrompt(const ObjectRef& object);
  void ShowCuePrompt(const ObjectRef& object);

  MessageCode RunTargetOnce(screen::Id screen, InputEvent* event, std::uint32_t target);
  MessageCode RunTargetPrompt(screen::Id screen, InputEvent* event, std::uint32_t target);

  // The right check and the return to screen 0 that every object key makes
  // first; true when the key is done (`result` says how).
  bool ObjectKeyPrologue(bool right_always, bool back_to_home, MessageCode& result);
  // SCENE, CHASE and GROUP pressed again turn the U-keys into their objects;
  // with SHIFT back into playback keys.
  void SwitchUKeys(std::uint32_t type, screen::Id own_mode);

  CConsoleContext& core_;
  ObjectsState state_;
  ObjectEditState objects_;
  kelvo::CPlayback* editedChasePlayback_ = nullptr;
};

