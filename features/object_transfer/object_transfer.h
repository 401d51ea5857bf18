// Copy, move, exchange and delete of show objects, with the copy and move
// screens: one object copied onto another number, objects moved in two
// phases (taken out of the directory, then put in under their new numbers),
// two chase steps exchanged, objects deleted with everything that refers to
// them. The screens copy or move the number selection of the last object
// level (or its number), in ascending order, to the typed target.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "controller/console_context.h"
#include "features/object_transfer/object_screen_state.h"
#include "features/object_transfer/object_transfer_state.h"

extern const ScreenKeys CopySourceScreenKeys;

class CObjectTransfer {
 public:
  explicit CObjectTransfer(CConsoleContext& core) : core_(core) {}
  CObjectTransfer(const CObjectTransfer&) = delete;
  CObjectTransfer& operator=(const CObjectTransfer&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CObjectTransfer& Of(CConsoleContext& core) { return core.Units.Get<CObjectTransfer>(); }
  static const CObjectTransfer& Of(const CConsoleContext& core) { return core.Units.Get<CObjectTransfer>(); }

  // ---- Screen 116: COPY and MOVE name the kind of object (copy_targets.cpp;
  // its rows are screen_keys.cpp) ----
  MessageCode ChooseCopyTarget(screen::Id screen, std::uint32_t type);
  MessageCode CopyTargetScene(InputEvent* event);
  MessageCode CopyTargetChase(InputEvent* event);
  MessageCode CopyTargetGroup(InputEvent* event);
  MessageCode CopyTargetEffect(InputEvent* event);
  MessageCode CopyTargetSnap(InputEvent* event);
  MessageCode CopySourceSelectionKind(InputEvent* event);
  MessageCode CopyTargetLibrary(InputEvent* event);
  MessageCode CopyTargetQlist(InputEvent* event);

  // ---- The copy and move screens ----
  // The start of a copy or move from an object screen: the number on the
  // level must be 1..last; MOVE, or a MOVE under way, opens the move screen,
  // otherwise the copy screen, with the copy mode set to match; AT counts as
  // argument 0 and the argument is kept as the copy's variant.
  MessageCode StartCopyFromScreen(const InputEvent* e, std::int32_t last, screen::Id move_screen,
                                  screen::Id copy_screen, std::uint32_t type);
  std::vector<std::uint32_t> CopySources() const;
  MessageCode MoveScenes(std::uint32_t target);
  MessageCode MoveChases(std::uint32_t target);
  MessageCode MoveSnaps(std::uint32_t target);
  MessageCode MoveLibraries(std::uint32_t target);
  MessageCode MoveEffects(std::uint32_t target);
  MessageCode MoveGroups(std::uint32_t target);
  MessageCode MoveSteps(std::uint32_t target);
  MessageCode CopyScenes(std::uint32_t target);
  MessageCode CopyChases(std::uint32_t target);
  MessageCode CopySnaps(std::uint32_t target);
  MessageCode CopyLibraries(std::uint32_t target);
  MessageCode CopyEffects(std::uint32_t target);
  MessageCode CopyGroups(std::uint32_t target);
  MessageCode CopySteps(std::uint32_t target);
  MessageCode ChooseSceneCopySource(InputEvent* event = nullptr);
  MessageCode ChooseChaseCopySource(InputEvent* event = nullptr);
  MessageCode ChooseChaseCopySourceAlt();
  // GRAB's help there (the rows of the copy targets' keys).
  std::uint16_t GrabKeyHelp(const InputEvent& event) const;
  // Scenes into chase steps: the first prompt (20, 26, 31, 37) takes the
  // chase or the scene, the second (27, 38) the first target step.
  MessageCode MoveSceneIntoStep(std::uint32_t n);
  MessageCode CopyScenesIntoSteps(std::uint32_t n);
  MessageCode MoveScenesIntoSteps(std::uint32_t target);

  // ---- Copy, move, exchange and delete of one object ----
  MessageCode CopyScene(std::uint32_t a, std::uint32_t b);
  MessageCode CopyChase(std::uint32_t a, std::uint32_t b);
  MessageCode CopyStep(std::uint32_t a, std::uint32_t b, std::uint32_t s, std::uint32_t t, bool quiet);
  MessageCode CopySceneToStep(std::uint32_t n, std::uint32_t c, std::uint32_t s);
  MessageCode CopySnap(std::uint32_t a, std::uint32_t b);
  MessageCode CopyCue(std::uint32_t a, std::uint32_t b);
  MessageCode CopyGroup(std::uint32_t a, std::uint32_t b);
  MessageCode CopyLibrary(std::uint32_t row, std::uint32_t a, std::uint32_t b);
  MessageCode CopyEffect(std::uint32_t a, std::uint32_t b);
  MessageCode ExchangeSteps(std::uint32_t a, std::uint32_t b, std::uint32_t s, std::uint32_t t,
                            bool refresh);
  MessageCode DetachScene(std::uint32_t n);
  MessageCode DetachSnap(std::uint32_t n);
  MessageCode DetachGroup(std::uint32_t n);
  MessageCode DetachEffect(std::uint32_t n);
  MessageCode DetachLibrary(std::uint32_t row, std::uint32_t n);
  MessageCode DetachStep(std::uint32_t c, std::uint32_t s);
  // Reached by no key, as AttachChaseAt: MOVE of a chase copies it and
  // deletes the source (MoveChases), never parking it.
  MessageCode DetachChase(std::uint32_t n);
  MessageCode AttachObjectAt(std::uint32_t a, std::uint32_t b, std::uint32_t kind);
  MessageCode AttachSceneAtStep(std::uint32_t n, std::uint32_t c, std::uint32_t s);
  MessageCode AttachStepAt(std::uint32_t a, std::uint32_t b, std::uint32_t s, std::uint32_t t);
  MessageCode AttachEffectAt(std::uint32_t a, std::uint32_t b);
  MessageCode AttachLibraryAt(std::uint32_t a, std::uint32_t b, std::uint32_t kind, std::uint32_t row);
  MessageCode AttachChaseAt(std::uint32_t a, std::uint32_t b, std::uint32_t kind);
  // Puts every object a move left parked back under its old number.
  void RestoreParkedObjects();
  MessageCode Reinsert(ObjectHandle h, std::uint32_t kind, std::uint32_t number);
  MessageCode DeleteScene(std::uint32_t n);
  // Only scene 3000 (any other number is left and answers done).
  // Reached by no key, as CStore::StoreScene3000: no key names scene 3000.
  MessageCode DeleteScene3000(std::uint32_t n);
  // Scene or cue look n with every snap entry that plays it.
  MessageCode DeleteLook(std::uint32_t n);
  MessageCode DeleteStep(std::uint32_t c, std::uint32_t s);
  MessageCode DeleteChase(std::uint32_t n);
  MessageCode DeleteSnap(std::uint32_t n);
  MessageCode DeleteCue(std::uint32_t n);
  MessageCode DeleteQlist(std::uint32_t q);
  MessageCode DeleteGroup(std::uint32_t n);
  MessageCode DeleteLibrary(std::uint32_t row, std::uint32_t n);
  MessageCode DeleteEffect(std::uint32_t n);
  // "ARE YOU SURE?" before target `number` is overwritten; 57 to go on.
  MessageCode AskOverwrite(std::uint32_t number);
  MessageCode ChangeChaseSteps(std::uint32_t chase, std::uint32_t step, bool add);

  // The objects a move has parked, by (kind, old number).
  const std::map<std::pair<std::uint32_t, std::uint32_t>, ObjectHandle>& ParkedObjects() const {
    return state_.Parked;
  }

 private:
  friend struct ObjectTransferTestAccess;  // the tests read the copy screens' argument
  using TransferStep = std::function<MessageCode(std::uint32_t, std::uint32_t)>;
  // A copy made instead of the move answers its result, or msg::NotTaken when
  // the source moves as the others do.
  using CopyInstead = std::function<MessageCode(std::uint32_t, std::uint32_t)>;
  // Takes an object that could not be placed back to its own number.
  using PutBack = std::function<void(std::uint32_t)>;

  // The copy and move screens (copy_move_screens.cpp).
  std::vector<std::uint32_t> CopySourcesAt(std::uint32_t level) const;
  std::uint32_t CopyLibraryRow() const;
  void ShowCopiedRange(std::uint32_t last);
  void ShowTargetsOnObjectLevel(std::uint32_t first, std::uint32_t last);
  // The number on the objects' level, kNone32 for none.
  std::uint32_t NumberOnObjectLevel() const;
  MessageCode MoveByDetachAttach(std::uint32_t target, const TransferStep& detach, const TransferStep& attach,
                                 const CopyInstead& copy_instead = nullptr);
  // With `targets_share_homes` the targets are numbers the sources may hold
  // (not another chase, nor steps for scenes): a source that cannot be
  // placed, and whose number an earlier source took, has that one sent home
  // first so that it can go back under its own number.
  MessageCode MoveSourcesByDetachAttach(const std::vector<std::uint32_t>& sources, std::uint32_t target,
                                        const TransferStep& detach, const TransferStep& attach,
                                        const CopyInstead& copy_instead, const PutBack& put_back,
                                        bool targets_share_homes);
  // Sends source k, which this move placed at its target, back under its
  // own number, first sending home the same way a source placed there;
  // false when one of them could not go.
  bool SendPlacedSourceHome(std::size_t k, const std::vector<std::uint32_t>& sources, std::uint32_t target,
                            std::vector<bool>& placed, const TransferStep& detach, const TransferStep& attach);
  MessageCode CopyObjects(std::uint32_t target, const TransferStep& copy);
  MessageCode FinishCopy(MessageCode r, screen::Id screen, MessageCode stored);
  std::uint32_t StepsChase() const;
  std::vector<std::uint32_t> ScenesForSteps() const;
  bool MovingIntoSteps() const;
  MessageCode TakeStepsSource(std::uint32_t n);
  MessageCode FinishScenesIntoSteps(std::uint32_t chase, std::uint32_t last_step);

  // The object operations (object_transfer.cpp).
  std::uint32_t KindOfHandle(ObjectHandle h);
  void RemoveFromSnaps(std::uint32_t kind, std::uint32_t n);
  // Every look that refers to library (row, n) takes the library's values.
  MessageCode ResolveLibraryRefs(std::uint32_t row, std::uint32_t n);
  MessageCode CopyWithQuestion(std::uint32_t kind, std::uint32_t a, std::uint32_t b,
                               std::uint32_t asked_number);
  void SetLookType(ObjectHandle h, std::uint32_t type);
  MessageCode Park(std::uint32_t kind, std::uint32_t slot, ObjectHandle h, bool unindex);
  ObjectHandle TakeParked(std::uint32_t kind, std::uint32_t slot);
  // Puts a parked object back under its old number; one whose number is
  // taken stays parked under `slot` for the move to settle.
  MessageCode ReturnOrKeepParked(ObjectHandle h, std::uint32_t kind, std::uint32_t slot,
                                               std::uint32_t old_number);
  // Step s leaves chase c's step set, the engine told; h is the step.
  MessageCode TakeStepFromChase(std::uint32_t c, std::uint32_t s, ObjectHandle& h);
  MessageCode AttachParked(std::uint32_t kind, std::uint32_t slot, std::uint32_t old_number,
                           std::uint32_t new_number, std::uint32_t asked_number,
                           const std::function<MessageCode(ObjectHandle)>& delete_target);
  MessageCode DeleteObjectByHandle(ObjectHandle h);
  MessageCode DeleteQlistCues(std::uint32_t key);
  // Clears the link of Qlist `other` (its Next or its Prev) that names q.
  void UnlinkQlist(std::uint32_t other, std::uint32_t q, bool next_field);

  CConsoleContext& core_;
  ObjectTransferState state_;
  ObjectScreenState objectScreens_;
};
