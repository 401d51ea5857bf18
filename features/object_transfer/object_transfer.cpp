// The object commands of the COPY, MOVE and DELETE screens: copy one show
// object onto another number, move objects in two phases (take them out of
// the directory, then put them in under their new numbers), exchange two
// chase steps, and delete objects with everything that refers to them.
// Automatic objects (groups from 61, libraries from 61, effects from 49)
// are refused, and an existing target is overwritten only after
// "ARE YOU SURE?".
#include "features/object_transfer/object_transfer.h"

#include <vector>

#include "controller/engine_busy_guard.h"
#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "engine/playback_engine.h"
#include "engine/engine_rig_tables.h"
#include "features/chases/chases.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "controller/shell_port.h"

namespace {
using Dir = CObjectDirectory;

// View mask passed to RequestViewUpdates after a cue or Qlist is deleted.
constexpr std::uint32_t kCueSheetView = 0x20;
// Step numbers run from 1 to 48; every loop over a chase's steps walks all 48 slots.
constexpr std::uint32_t kStepSlots = 48;
// Highest chase, snap and Qlist number these rules accept.
constexpr std::uint32_t kPlainObjects = 72;

// Accepts 0 to 240, 1001 to 1023 and 1101 to 2000; for example, 1050 and 3000 are refused. Scene 0
// passes, so callers that need a real scene refuse 0 themselves.
bool SceneRule(std::uint32_t n) {
  return n <= 240 || (n >= 1001 && n <= 1023) || (n >= 1101 && n <= 2000);
}
// Also used for snap numbers and, before the tighter 48 limit, for effect attach numbers.
bool ChaseRule(std::uint32_t c) { return InRange(c, 1, kPlainObjects); }
bool StepRule(std::uint32_t s) { return InRange(s, 1, kStepSlots); }
// A step is filed under its chase's page: PageOf and NumberInPage on the key give back the chase
// and step, as RestoreParkedObjects relies on.
std::uint32_t StepKey(std::uint32_t c, std::uint32_t s) { return PagedNumber(c, s); }
// A library is filed by row and number in the same paged form.
std::uint32_t LibraryKey(std::uint32_t row, std::uint32_t n) { return PagedNumber(row, n); }

using ParkKey = std::pair<std::uint32_t, std::uint32_t>;

// The scenes a snap's entries own (copies of the live scenes it was stored
// from) go with the snap; nothing else refers to them.
void DeletePrivateSceneCopies(CObjectDirectory& dir, ObjectHandle snap) {
  // The entry gives the record size the snap view needs; if the entry or the pin is missing,
  // nothing is reset.
  CObjectDirectory::Entry e;
  if (!dir.ReadEntry(snap, e)) return;
  std::uint8_t* rec = dir.PinRecord(snap);
  if (rec == nullptr) return;
  kelvo::SnapRecord(rec, e.record_size).ResetEntries(&dir);
  dir.UnpinRecord(rec);
}

}  // namespace

// ---- Shared steps ----

MessageCode CObjectTransfer::AskOverwrite(std::uint32_t number) {
  // The number fills the question's first message parameter. Any answer but Done is noted as a
  // declined overwrite and returned unchanged, so callers stop on it.
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(number);
  const MessageCode answer = core_.AskStoreQuestion(msg::AreYouSure, number, 0);
  if (answer != msg::Done) CObjects::Of(core_).NoteOverwriteDeclined();
  return answer;
}

// Gives kNoKind when there is no directory, no handle or the handle is not indexed; the move code
// uses kNoKind to tell a parked object that has left the directory.
std::uint32_t CObjectTransfer::KindOfHandle(ObjectHandle h) {
  CObjectDirectory::Entry e;
  if (core_.Services.Directory == nullptr || h == kNoHandle || !core_.Services.Directory->ReadEntry(h, e)) return Dir::kNoKind;
  return e.kind;
}

namespace {
// Releases the matrix cell holding h; true when one did.
bool ReleaseFromMatrix(kelvo::CPinnedObjectMatrix* m, CObjectDirectory& dir, ObjectHandle h) {
  // The record is pinned only to find its cell and is unpinned before the cell is released;
  // without a matrix, or without a cell holding the record, nothing changes.
  if (m == nullptr) return false;
  std::uint8_t* rec = dir.PinRecord(h);
  std::uint32_t row = 0, column = 0;
  const bool found = rec != nullptr && m->Find(rec, row, column) == 1;
  dir.UnpinRecord(rec);
  // The cell was just found in this matrix, so releasing it cannot fail.
  if (found) msg::CannotFail(m->UnpinCell(row, column));
  return found;
}
}  // namespace

// Handles are collected first and edited afterwards, so the walk over the directory does not run
// while records change. A scene kind is cleared as a look and any other kind as a chase.
void CObjectTransfer::RemoveFromSnaps(std::uint32_t kind, std::uint32_t n) {
  if (core_.Services.Directory == nullptr) return;
  // Every snap, cues and snap 72 included: a reference left in any of them
  // would play a deleted object.
  std::vector<ObjectHandle> snaps;
  core_.Services.Directory->ForEachOfKind(Dir::kSnap, 0, [&](ObjectHandle h, const CObjectDirectory::Entry&) {
    snaps.push_back(h);
    return true;
  });
  // For example, deleting chase 12 clears every snap entry that plays chase 12, while deleting
  // scene 12 clears the entries that play look 12.
  const kelvo::PlaybackKind played = kind == Dir::kScene ? kelvo::PlaybackKind::kLook : kelvo::PlaybackKind::kChase;
  for (ObjectHandle h : snaps) {
    CObjectDirectory::Entry e;
    if (!core_.Services.Directory->ReadEntry(h, e)) continue;
    std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
    if (rec == nullptr) continue;
    kelvo::SnapRecord(rec, e.record_size).ClearEntriesUsing(played, n, core_.Services.Directory);
    core_.Services.Directory->UnpinRecord(rec);
  }
}

// Unpacks the library's cell values against the rig view, then has every scene and chase step
// resolve its references to library row and number with those values, so the looks keep their
// values once the library is gone. Returns Error without a directory or rig tables, RecordNotFound
// without the library.
MessageCode CObjectTransfer::ResolveLibraryRefs(std::uint32_t row, std::uint32_t n) {
  if (core_.Services.Directory == nullptr || core_.Services.RigTables == nullptr) return msg::Error;
  const ObjectHandle lib = core_.Services.Directory->FindObject(Dir::kLibrary, 0, LibraryKey(row, n));
  if (lib == kNoHandle) return msg::RecordNotFound;
  const kelvo::LprRigView rig = core_.Services.RigTables->View();
  kelvo::ParamValueArray values;
  // A failed Init only counts when the rig has cells; for an empty rig the failure is ignored.
  if (values.Init(static_cast<std::uint16_t>(rig.cells.size()), nullptr) != msg::Done &&
      !rig.cells.empty())
    return msg::OutOfMemory;
  {
    CObjectDirectory::Entry e;
    core_.Services.Directory->ReadEntry(lib, e);
    std::uint8_t* rec = core_.Services.Directory->PinRecord(lib);
    if (rec == nullptr) return msg::Error;
    kelvo::LprRecord(rec, e.record_size).UnpackCells(values, true, true, nullptr, rig);
    core_.Services.Directory->UnpinRecord(rec);
  }
  // Scenes and chase steps are collected first and edited after both walks.
  std::vector<ObjectHandle> looks;
  for (std::uint32_t kind : {Dir::kScene, Dir::kChaseStep}) {
    core_.Services.Directory->ForEachOfKind(kind, 0, [&](ObjectHandle h, const CObjectDirectory::Entry&) {
      looks.push_back(h);
      return true;
    });
  }
  for (ObjectHandle h : looks) {
    CObjectDirectory::Entry e;
    if (!core_.Services.Directory->ReadEntry(h, e)) continue;
    std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
    if (rec == nullptr) continue;
    kelvo::LprRecord look(rec, e.record_size);
    // The number is narrowed to one byte; callers pass only library numbers 1 to 60.
    kelvo::ResolveLprLibraryRefs(look, row, static_cast<std::uint8_t>(n), values, rig);
    core_.Services.Directory->UnpinRecord(rec);
  }
  return msg::Done;
}

// Adds or removes step s in chase c's step set only; the step record itself is untouched. The
// record is unpinned before the AddStep or RemoveStep result is returned; a missing chase or pin
// gives Error.
MessageCode CObjectTransfer::ChangeChaseSteps(std::uint32_t c, std::uint32_t s, bool add) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kChase, 0, c);
  if (h == kNoHandle) return msg::Error;
  CObjectDirectory::Entry e;
  core_.Services.Directory->ReadEntry(h, e);
  std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
  if (rec == nullptr) return msg::Error;
  kelvo::ChaseRecord chase(rec, e.record_size);
  const auto step = static_cast<std::uint8_t>(s);
  const MessageCode r = add ? chase.AddStep(step) : chase.RemoveStep(step);
  core_.Services.Directory->UnpinRecord(rec);
  return r;
}

// ---- Copy ----

MessageCode CObjectTransfer::CopyWithQuestion(std::uint32_t kind, std::uint32_t a, std::uint32_t b,
                                           std::uint32_t asked_number) {
  // An existing target is overwritten only when the question answers Done; its editor pins are
  // released first. The question shows asked_number, which every caller here sets to the target
  // number.
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle target = core_.Services.Directory->FindObject(kind, 0, b);
  if (target != kNoHandle) {
    const MessageCode answer = AskOverwrite(asked_number);
    if (answer != msg::Done) return answer;
    CObjects::Of(core_).ReleaseEditorPins(target);
  }
  return core_.Services.Directory->CopyObject(kind, a, b);
}

// The source must be a nonzero scene other than the target. NotifyChanged runs only when an
// existing scene was overwritten, with the handle looked up after the copy.
MessageCode CObjectTransfer::CopyScene(std::uint32_t a, std::uint32_t b) {
  if (!SceneRule(a) || !SceneRule(b) || a == 0 || a == b) return msg::Error;
  const bool existed = core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(Dir::kScene, 0, b) != kNoHandle;
  const MessageCode r = CopyWithQuestion(Dir::kScene, a, b, b);
  if (r == msg::Done && existed) CObjects::Of(core_).NotifyChanged(core_.Services.Directory->FindObject(Dir::kScene, 0, b));
  return r;
}

// Copies the chase record, then its steps slot by slot. The target's old step set is read before
// the copy overwrites it, so its stale steps can still be found afterwards.
MessageCode CObjectTransfer::CopyChase(std::uint32_t a, std::uint32_t b) {
  if (!ChaseRule(a) || !ChaseRule(b) || a == b) return msg::Error;
  if (core_.Services.Directory == nullptr) return msg::Error;
  if (core_.Services.Directory->FindObject(Dir::kChase, 0, a) == kNoHandle) return msg::RecordNotFound;
  const bool existed = core_.Services.Directory->FindObject(Dir::kChase, 0, b) != kNoHandle;
  const kelvo::ChaseStepSet old_steps = CChases::Of(core_).ChaseStepsOf(b);
  const MessageCode r = CopyWithQuestion(Dir::kChase, a, b, b);
  if (r != msg::Done) return r;
  if (core_.Services.Directory->FindObject(Dir::kChase, 0, b) == kNoHandle) return msg::Error;
  const kelvo::ChaseStepSet steps = CChases::Of(core_).ChaseStepsOf(b);
  MessageCode result = msg::Done;
  // The walk stops at the first failure; a RecordNotFound from a slot is not kept as the result.
  for (std::uint32_t s = 1; s <= kStepSlots && !msg::IsFailure(result); ++s) {
    const bool wanted = steps.HasStep(static_cast<std::uint8_t>(s)) ||
                        core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(a, s)) != kNoHandle;
    MessageCode r = msg::Done;
    if (wanted) {
      // When chase b already existed, CopyStep notifies each overwritten step and the chase; no
      // question is asked on the copy and move chase screens.
      r = CopyStep(a, b, s, s, existed);
    } else if (old_steps.HasStep(static_cast<std::uint8_t>(s))) {
      // A step of the old chase b that a lacks would otherwise stay behind
      // unseen and come back with the next step stored under its number.
      const ObjectHandle stale = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(b, s));
      // When the stale step has no record, the handle is kNoHandle and the delete gives
      // RecordNotFound, which the result ignores.
      CObjects::Of(core_).NotifyDeleted(stale);
      r = DeleteObjectByHandle(stale);
    }
    // A step the step set lists without a record has nothing to copy or delete.
    if (r != msg::RecordNotFound) result = r;
  }
  // A newly made chase needs no edit notice; an overwritten one does.
  if (existed) CObjects::Of(core_).NotifyChaseEdited(b);
  return msg::IsFailure(result) ? result : msg::Done;
}

// Copies step s of chase a onto step t of chase b and marks t in b's step set; only the target
// chase must exist. Returns StepStored rather than Done on success.
MessageCode CObjectTransfer::CopyStep(std::uint32_t a, std::uint32_t b, std::uint32_t s, std::uint32_t t,
                                   bool quiet) {
  if (!ChaseRule(a) || !ChaseRule(b) || !StepRule(s) || !StepRule(t) || (a == b && s == t))
    return msg::Error;
  if (core_.Services.Directory == nullptr) return msg::Error;
  if (core_.Services.Directory->FindObject(Dir::kChase, 0, b) == kNoHandle) return msg::RecordNotFound;
  const ObjectHandle target = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(b, t));
  const screen::Id mode = core_.Modes.CurrentMode.load();
  if (target != kNoHandle) {
    // On the copy and move chase screens, whole chases are being copied, and their steps overwrite
    // without a question.
    if (mode != screen::kMoveChase && mode != screen::kCopyChase) {
      const MessageCode answer = AskOverwrite(t);
      if (answer != msg::Done) return answer;
    }
    CObjects::Of(core_).ReleaseEditorPins(target);
  }
  const MessageCode r = core_.Services.Directory->CopyObject(Dir::kChaseStep, StepKey(a, s), StepKey(b, t));
  if (msg::IsFailure(r)) return r;
  if (const MessageCode added = ChangeChaseSteps(b, t, true); msg::IsFailure(added)) return added;
  // With quiet set, an overwritten step and chase b are notified here; without it, this step sends
  // no notices.
  if (quiet) {
    if (target != kNoHandle) CObjects::Of(core_).NotifyChanged(target);
    CObjects::Of(core_).NotifyChaseEdited(b);
  }
  // Only a successful copy records the source chase.
  state_.LastSourceChase = a;
  return msg::StepStored;
}

// Copies scene n's record into step s of chase c. Scene and chase must both exist; an existing
// step is overwritten only after the question.
MessageCode CObjectTransfer::CopySceneToStep(std::uint32_t n, std::uint32_t c, std::uint32_t s) {
  if (!SceneRule(n) || !ChaseRule(c) || !StepRule(s)) return msg::Error;
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle scene = core_.Services.Directory->FindObject(Dir::kScene, 0, n);
  if (scene == kNoHandle || core_.Services.Directory->FindObject(Dir::kChase, 0, c) == kNoHandle)
    return msg::RecordNotFound;
  ObjectHandle step = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(c, s));
  const bool existed = step != kNoHandle;
  if (existed) {
    const MessageCode answer = AskOverwrite(s);
    if (answer != msg::Done) return answer;
    CObjects::Of(core_).ReleaseEditorPins(step);
  }
  const MessageCode r = core_.Services.Directory->CopyRecord(scene, step);
  if (msg::IsFailure(r)) return r;
  // The copied record is marked as a step so it no longer carries a look's type.
  SetLookType(step, store::kTypeStep);
  if (!existed) {
    // A new step's record is indexed under the step key; if that fails, it is freed and the insert
    // error returned.
    const MessageCode inserted = core_.Services.Directory->Insert(step, Dir::kChaseStep, 0, StepKey(c, s));
    if (inserted != msg::Done) {
      // The record was made by the copy just above and is in no index, so
      // freeing it cannot fail.
      msg::CannotFail(core_.Services.Directory->FreeRecord(step));
      return inserted;
    }
  }
  if (const MessageCode added = ChangeChaseSteps(c, s, true); msg::IsFailure(added)) return added;
  // Only an overwritten step needs a change notice; the chase is always notified.
  if (existed) CObjects::Of(core_).NotifyChanged(step);
  CObjects::Of(core_).NotifyChaseEdited(c);
  return msg::StepStored;
}

// Does nothing when the entry or pin is missing. It uses the directory without checking it, so
// callers must have checked it.
void CObjectTransfer::SetLookType(ObjectHandle h, std::uint32_t type) {
  CObjectDirectory::Entry e;
  if (!core_.Services.Directory->ReadEntry(h, e)) return;
  std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
  if (rec == nullptr) return;
  kelvo::LprRecord(rec, e.record_size).SetType(type);
  core_.Services.Directory->UnpinRecord(rec);
}

// Snap numbers run from 1 to 72.
MessageCode CObjectTransfer::CopySnap(std::uint32_t a, std::uint32_t b) {
  if (!ChaseRule(a) || !ChaseRule(b) || a == b) return msg::Error;
  return CopyWithQuestion(Dir::kSnap, a, b, b);
}

// Copies cue a to cue b: the snap, the scene of the same number when a has one, then the cue's
// playback entry and loop link. The question is skipped on the copy Qlist screen, and a declined
// question is noted as with AskOverwrite.
MessageCode CObjectTransfer::CopyCue(std::uint32_t a, std::uint32_t b) {
  if (a == b || core_.Services.Directory == nullptr) return msg::Error;
  if (core_.Services.Directory->FindObject(Dir::kSnap, 0, b) != kNoHandle) {
    // The question names the cue in tenths, as it was typed.
    core_.Dispatch.MarkCueNumberMessage();
    // The question shows only b's number inside its Qlist page.
    core_.Display.MessageParams[0] = static_cast<std::int32_t>(NumberInPage(b));
    if (core_.Modes.CurrentMode.load() != screen::kCopyQlist) {
      const MessageCode answer = core_.AskStoreQuestion(msg::AreYouSure, NumberInPage(b), 0);
      if (answer != msg::Done) {
        CObjects::Of(core_).NoteOverwriteDeclined();
        return answer;
      }
    }
    CObjects::Of(core_).ReleaseEditorPins(core_.Services.Directory->FindObject(Dir::kSnap, 0, b));
  }
  MessageCode r = core_.Services.Directory->CopyObject(Dir::kSnap, a, b);
  if (!msg::IsSuccess(r)) return r;
  // The source cue's own look goes with it, over any scene b already had, whose editor pins are
  // released first.
  if (core_.Services.Directory->FindObject(Dir::kScene, 0, a) != kNoHandle) {
    CObjects::Of(core_).ReleaseEditorPins(core_.Services.Directory->FindObject(Dir::kScene, 0, b));
    r = core_.Services.Directory->CopyObject(Dir::kScene, a, b);
    if (!msg::IsSuccess(r)) return r;
  }
  const CObjects& objects = CObjects::Of(core_);
  // Any snap already under edit is let go before b's snap is pinned.
  CObjects::Of(core_).UnpinSnapUnderEdit();
  CObjects::Of(core_).PinSnapUnderEdit(core_.Services.Directory->FindObject(Dir::kSnap, 0, b));
  MessageCode assigned = msg::Done;
  if (objects.SnapUnderEdit().Record != nullptr) {
    // The cue's entry plays scene b, stamped with the show header's time.
    assigned = CObjects::Of(core_).AssignToSnapPlayback(b, store::kQlistSnapEntry, Dir::kScene, b, core_.Services.Header->Time);
    CObjectDirectory::Entry e;
    core_.Services.Directory->ReadEntry(objects.SnapUnderEdit().Handle, e);
    kelvo::SnapRecord snap(objects.SnapUnderEdit().Record, e.record_size);
    // A loop link is moved into b's Qlist. With copy mode other than 2, it keeps its number in the
    // page. In copy mode 2, a loop with a count is cleared; without one, the link shifts by b
    // minus a.
    const std::uint32_t link = snap.LoopLink();
    if (link != kNone32) {
      const std::uint32_t q = PageOf(b);
      if (core_.Prompt.CopyMode != 2) {
        snap.SetLoop(PagedNumber(q, NumberInPage(link)), snap.LoopCount());
      } else if (snap.LoopCount() != kNone32) {
        snap.SetLoop(kNone32, 0);
      } else {
        // For example, a link to cue 2 from cue a at 5, copied to cue b at 15 in Qlist q, gives
        // PagedNumber(q, 0) plus 12.
        snap.SetLoop(NumberInPage(link) + PagedNumber(q, 0) - NumberInPage(a) + NumberInPage(b),
                     snap.LoopCount());
      }
    }
  }
  // The snap pin is released on every path that gets past the copies.
  CObjects::Of(core_).UnpinSnapUnderEdit();
  // The cue number message flag is raised for the cue number message.
  core_.Dispatch.PendingStateFlags |= state_flag::kCueNumberMessage;
  // A cue made here is one GO plays: the crossfader works out its next cue
  // again, as a cue's store has it. Its next cue stayed the one worked out
  // before, and GO passed over a cue copied or moved in just after the cue
  // it stands on.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) e->SyncPotCurrentCue(kelvo::kQlistSlot);
  // A cue without a look of its own has no scene for its entry to play.
  if (msg::IsFailure(assigned) && assigned != msg::RecordNotFound) return assigned;
  return msg::Done;
}

// The source is checked first, so with a at 61 and b at 70 the result is CantCopyAutoGroup.
MessageCode CObjectTransfer::CopyGroup(std::uint32_t a, std::uint32_t b) {
  if (!InRange(a, 1, 60)) return msg::CantCopyAutoGroup;
  if (!InRange(b, 1, 60)) return msg::CantEditAutoGroup;
  if (a == b) return msg::Error;
  return CopyWithQuestion(Dir::kGroup, a, b, b);
}

// Both numbers must lie from 1 to 60; either one outside gives the same CantCopyAutoLib.
MessageCode CObjectTransfer::CopyLibrary(std::uint32_t row, std::uint32_t a, std::uint32_t b) {
  if (!InRange(a, 1, 60) || !InRange(b, 1, 60)) return msg::CantCopyAutoLib;
  if (a == b) return msg::Error;
  // Whether b's cell was pinned is read before the question; a declined question returns before
  // any cell changes.
  const bool pinned = core_.Services.Palettes != nullptr && core_.Services.Palettes->Cell(row, b) != nullptr;
  if (core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(Dir::kLibrary, 0, LibraryKey(row, b)) != kNoHandle) {
    const MessageCode answer = AskOverwrite(b);
    if (answer != msg::Done) return answer;
  }
  // A pinned cell is a cell of the matrix, so releasing it cannot fail.
  if (pinned) msg::CannotFail(core_.Services.Palettes->UnpinCell(row, b));
  // The copy's result is returned last, after the re-pin and change notice, which run whether or
  // not the copy succeeded.
  CObjects::Of(core_).ReleaseEditorPins(core_.Services.Directory->FindObject(Dir::kLibrary, 0, LibraryKey(row, b)));
  const MessageCode r = core_.Services.Directory->CopyObject(Dir::kLibrary, LibraryKey(row, a), LibraryKey(row, b));
  // The copy is pinned, a new one too, so that it can be recalled at once; a
  // pin fails only for a number with no library, whose cell stays empty.
  if (core_.Services.Palettes != nullptr) static_cast<void>(core_.Services.Palettes->PinCell(row, b));
  CObjects::Of(core_).NotifyChanged(core_.Services.Directory->FindObject(Dir::kLibrary, 0, LibraryKey(row, b)));
  return r;
}

// Effect numbers 1 to 48 are copied; 49 and above are automatic. The source is checked before the
// target.
MessageCode CObjectTransfer::CopyEffect(std::uint32_t a, std::uint32_t b) {
  if (!InRange(a, 1, 48)) return msg::CantCopyAutoEffect;
  if (!InRange(b, 1, 48)) return msg::CantEditAutoEffect;
  if (a == b) return msg::Error;
  if (core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(Dir::kEffect, 0, b) != kNoHandle) {
    const MessageCode answer = AskOverwrite(b);
    if (answer != msg::Done) return answer;
  }
  // The cell's pinned state is taken after the question, and only a cell that was pinned before is
  // pinned again.
  const bool pinned = core_.Services.EffectMatrix != nullptr && core_.Services.EffectMatrix->Cell(0, b) != nullptr;
  // A pinned cell is a cell of the matrix, so releasing it cannot fail; the
  // effect it held is there before and after the copy, so it pins again.
  if (pinned) msg::CannotFail(core_.Services.EffectMatrix->UnpinCell(0, b));
  CObjects::Of(core_).ReleaseEditorPins(core_.Services.Directory->FindObject(Dir::kEffect, 0, b));
  const MessageCode r = core_.Services.Directory->CopyObject(Dir::kEffect, a, b);
  if (pinned) static_cast<void>(core_.Services.EffectMatrix->PinCell(0, b));
  return r;
}

// ---- Exchange ----

MessageCode CObjectTransfer::ExchangeSteps(std::uint32_t a, std::uint32_t b, std::uint32_t s, std::uint32_t t,
                                        bool refresh) {
  // Swaps two existing steps by taking both out of the directory and putting each in under the
  // other's key. Both slots are filled before and after, so neither chase's step set changes.
  if (!ChaseRule(a) || !ChaseRule(b) || !StepRule(s) || !StepRule(t) || (a == b && s == t))
    return msg::Error;
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle first = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(a, s));
  const ObjectHandle second = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(b, t));
  if (core_.Services.Directory->FindObject(Dir::kChase, 0, a) == kNoHandle ||
      core_.Services.Directory->FindObject(Dir::kChase, 0, b) == kNoHandle || first == kNoHandle || second == kNoHandle)
    return msg::RecordNotFound;
  // The engine busy guard is held until the function returns, across the deletes and inserts.
  EngineBusyGuard busy(core_.Services.Engine);
  CObjects::Of(core_).ReleaseEditorPins(first);
  CObjects::Of(core_).ReleaseEditorPins(second);
  MessageCode r = core_.Services.Directory->Delete(first);
  if (r != msg::Done) return r;
  r = core_.Services.Directory->Delete(second);
  if (r != msg::Done) {
    // The first step left this very slot just above, so it goes back in.
    static_cast<void>(core_.Services.Directory->Insert(first, Dir::kChaseStep, 0, StepKey(a, s)));
    return r;
  }
  // The first step goes under the second's key, then the second under the first's.
  r = core_.Services.Directory->Insert(first, Dir::kChaseStep, 0, StepKey(b, t));
  if (r != msg::Done) return r;
  r = core_.Services.Directory->Insert(second, Dir::kChaseStep, 0, StepKey(a, s));
  if (r != msg::Done) return r;
  // Notices are sent only when refresh is set.
  if (refresh) {
    CObjects::Of(core_).NotifyChaseEdited(a);
    CObjects::Of(core_).NotifyChaseEdited(b);
  }
  return r;
}

// ---- Move, first phase ----

MessageCode CObjectTransfer::Park(std::uint32_t kind, std::uint32_t slot, ObjectHandle h, bool unindex) {
  // Any earlier parked entry under the same kind and slot is replaced. With unindex false, the
  // object stays indexed and only the map holds it.
  state_.Parked[ParkKey{kind, slot}] = h;
  if (!unindex) return msg::Done;
  CObjects::Of(core_).ReleaseEditorPins(h);
  // If the directory cannot drop the entry, the map entry is removed too, so the map lists only
  // objects taken out or deliberately kept.
  const MessageCode r = core_.Services.Directory->Delete(h);
  if (r != msg::Done) state_.Parked.erase(ParkKey{kind, slot});
  return r;
}

// Scene 0 is refused. The scene's snap references are cleared before it is parked, so a moved
// scene is no longer played by any snap.
MessageCode CObjectTransfer::DetachScene(std::uint32_t n) {
  if (!SceneRule(n) || n == 0 || core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kScene, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  CObjects::Of(core_).NotifyDeleted(h);
  RemoveFromSnaps(Dir::kScene, n);
  return Park(Dir::kScene, n, h, true);
}

// Snap numbers follow the scene rule here.
MessageCode CObjectTransfer::DetachSnap(std::uint32_t n) {
  if (!SceneRule(n) || core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kSnap, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  // The current snap stays where it is; its attach is refused.
  if (n == core_.Services.Header->CurrSnap) return Park(Dir::kSnap, n, h, false);
  CObjects::Of(core_).NotifyDeleted(h);
  return Park(Dir::kSnap, n, h, true);
}

// Groups from 61 are automatic and cannot be moved.
MessageCode CObjectTransfer::DetachGroup(std::uint32_t n) {
  if (!InRange(n, 1, 60)) return msg::CantCopyAutoGroup;
  const ObjectHandle h = core_.Services.Directory != nullptr ? core_.Services.Directory->FindObject(Dir::kGroup, 0, n) : kNoHandle;
  if (h == kNoHandle) return msg::RecordNotFound;
  return Park(Dir::kGroup, n, h, true);
}

// The effect's matrix cell is released before the record leaves the directory.
MessageCode CObjectTransfer::DetachEffect(std::uint32_t n) {
  if (!InRange(n, 1, 48)) return msg::CantCopyAutoEffect;
  const ObjectHandle h = core_.Services.Directory != nullptr ? core_.Services.Directory->FindObject(Dir::kEffect, 0, n) : kNoHandle;
  if (h == kNoHandle) return msg::RecordNotFound;
  // A cell that holds a record is a cell of the matrix: releasing it cannot fail.
  if (core_.Services.EffectMatrix != nullptr && core_.Services.EffectMatrix->Cell(0, n) != nullptr)
    msg::CannotFail(core_.Services.EffectMatrix->UnpinCell(0, n));
  return Park(Dir::kEffect, n, h, true);
}

// Numbers from 61 give CantEditAutoLib and 0 gives CantCopyAutoLib. The library must hold a pinned
// palette cell. Looks get the library's values before it is parked under its row and number key.
MessageCode CObjectTransfer::DetachLibrary(std::uint32_t row, std::uint32_t n) {
  if (n >= 61) return msg::CantEditAutoLib;
  if (n == 0) return msg::CantCopyAutoLib;
  if (core_.Services.Directory == nullptr || core_.Services.Palettes == nullptr || core_.Services.Palettes->Cell(row, n) == nullptr)
    return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kLibrary, 0, LibraryKey(row, n));
  if (h == kNoHandle) return msg::RecordNotFound;
  // If resolving the references fails, the library stays indexed and pinned.
  if (const MessageCode r = ResolveLibraryRefs(row, n); msg::IsFailure(r)) return r;
  // The cell was found holding the library above, so releasing it cannot fail.
  msg::CannotFail(core_.Services.Palettes->UnpinCell(row, n));
  return Park(Dir::kLibrary, LibraryKey(row, n), h, true);
}

// Finds step s of chase c, notifies its deletion, removes s from the chase's step set and notifies
// the chase edited. The record stays indexed, for the caller to park or delete; h is set even when
// the chase is missing.
MessageCode CObjectTransfer::TakeStepFromChase(std::uint32_t c, std::uint32_t s, ObjectHandle& h) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  h = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(c, s));
  if (h == kNoHandle) return msg::RecordNotFound;
  if (core_.Services.Directory->FindObject(Dir::kChase, 0, c) == kNoHandle) return msg::Error;
  CObjects::Of(core_).NotifyDeleted(h);
  if (const MessageCode r = ChangeChaseSteps(c, s, false); msg::IsFailure(r)) return r;
  CObjects::Of(core_).NotifyChaseEdited(c);
  return msg::Done;
}

MessageCode CObjectTransfer::DetachStep(std::uint32_t c, std::uint32_t s) {
  ObjectHandle h = kNoHandle;
  const MessageCode r = TakeStepFromChase(c, s, h);
  // A step whose removal from the step set failed is not parked.
  return r != msg::Done ? r : Park(Dir::kChaseStep, StepKey(c, s), h, true);
}

// The engine is told of the chase, snap references are cleared, and each step then the chase is
// parked under its own key. The chase's step set is left as it was, for AttachChaseAt to read.
MessageCode CObjectTransfer::DetachChase(std::uint32_t n) {
  if (!SceneRule(n) || core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kChase, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  // Without an engine no playback holds the chase.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) static_cast<void>(e->NotifyChaseDeleted(h));
  RemoveFromSnaps(Dir::kChase, n);
  for (std::uint32_t s = 1; s <= kStepSlots; ++s) {
    const ObjectHandle step = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(n, s));
    if (step == kNoHandle) continue;
    // The first failing step stops the detach, with the steps before it already parked.
    if (const MessageCode r = Park(Dir::kChaseStep, StepKey(n, s), step, true); msg::IsFailure(r)) return r;
  }
  // The chase leaves the directory with its steps, so that its attach can
  // put it under the new number.
  return Park(Dir::kChase, n, h, true);
}

// ---- Move, second phase ----

ObjectHandle CObjectTransfer::TakeParked(std::uint32_t kind, std::uint32_t slot) {
  // Removes the entry it returns; gives kNoHandle when nothing is parked under the key.
  const auto it = state_.Parked.find(ParkKey{kind, slot});
  if (it == state_.Parked.end()) return kNoHandle;
  const ObjectHandle h = it->second;
  state_.Parked.erase(it);
  return h;
}

// Puts every parked object that left the directory back under its kind and key, and marks parked
// steps in their chase's step set again. The map is emptied afterwards, also of objects whose
// insert failed.
void CObjectTransfer::RestoreParkedObjects() {
  if (core_.Services.Directory == nullptr) return;
  for (const auto& [key, h] : state_.Parked) {
    if (KindOfHandle(h) != Dir::kNoKind) continue;  // never left the directory
    const std::uint32_t kind = key.first;
    // A step is parked under its chase's key and goes back into that chase.
    // A step goes back under its chase's key; a chase that is gone has no
    // step set to mark.
    if (core_.Services.Directory->Insert(h, kind, 0, key.second) == msg::Done && kind == Dir::kChaseStep)
      static_cast<void>(ChangeChaseSteps(PageOf(key.second), NumberInPage(key.second), true));
  }
  state_.Parked.clear();
}

// An object still indexed is left where it is, with Done.
MessageCode CObjectTransfer::Reinsert(ObjectHandle h, std::uint32_t kind, std::uint32_t number) {
  if (KindOfHandle(h) != Dir::kNoKind) return msg::Done;
  return core_.Services.Directory->Insert(h, kind, 0, number);
}

// Tries the old number; if that fails, the handle goes back into the map so RestoreParkedObjects
// can put it back later.
MessageCode CObjectTransfer::ReturnOrKeepParked(ObjectHandle h, std::uint32_t kind, std::uint32_t slot,
                                                std::uint32_t old_number) {
  const MessageCode back = Reinsert(h, kind, old_number);
  if (msg::IsFailure(back)) state_.Parked[ParkKey{kind, slot}] = h;
  return back;
}

// Gives a parked object its new number. An existing target is removed by delete_target only after
// the question. A declined question, a failed delete or a failed insert returns the object under
// its old number. For example, moving scene 5 onto an existing 7 and declining puts 5 back.
MessageCode CObjectTransfer::AttachParked(std::uint32_t kind, std::uint32_t slot, std::uint32_t old_number,
                                       std::uint32_t new_number, std::uint32_t asked_number,
                                       const std::function<MessageCode(ObjectHandle)>& delete_target) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = TakeParked(kind, slot);
  if (h == kNoHandle) return msg::RecordNotFound;
  // An object that never left the directory (the current snap) cannot be
  // put under another number; neither does a move onto its own number
  // delete it as the "existing" target.
  if (KindOfHandle(h) != Dir::kNoKind) return old_number == new_number ? msg::IllegalNumber : msg::Error;
  const ObjectHandle target = core_.Services.Directory->FindObject(kind, 0, new_number);
  if (target != kNoHandle) {
    const MessageCode answer = AskOverwrite(asked_number);
    if (answer != msg::Done) {
      if (const MessageCode back = ReturnOrKeepParked(h, kind, slot, old_number); msg::IsFailure(back)) return back;
      return answer;
    }
    // delete_target gets the target's handle; some callers ignore it and delete by number.
    const MessageCode gone = delete_target(target);
    if (msg::IsFailure(gone)) {
      if (const MessageCode back = ReturnOrKeepParked(h, kind, slot, old_number); msg::IsFailure(back)) return back;
      return gone;
    }
  }
  const MessageCode r = core_.Services.Directory->Insert(h, kind, 0, new_number);
  // An object whose new number cannot take it goes back under its old one.
  if (r != msg::Done) {
    if (const MessageCode back = ReturnOrKeepParked(h, kind, slot, old_number); msg::IsFailure(back)) return back;
  }
  return r;
}

// Moves a parked scene, snap or group; any other kind gives Error. Scene 0 gives IllegalNumber.
// Groups outside 1 to 108 give Error, and 61 to 108 give the automatic-group codes.
MessageCode CObjectTransfer::AttachObjectAt(std::uint32_t a, std::uint32_t b, std::uint32_t kind) {
  switch (kind) {
    case Dir::kScene:
      if (!SceneRule(a) || !SceneRule(b)) return msg::Error;
      if (a == 0 || b == 0) return msg::IllegalNumber;
      break;
    case Dir::kSnap:
      if (!ChaseRule(a) || !ChaseRule(b)) return msg::Error;
      break;
    case Dir::kGroup:
      if (!InRange(a, 1, 108) || !InRange(b, 1, 108)) return msg::Error;
      if (a > 60) return msg::CantCopyAutoGroup;
      if (b > 60) return msg::CantEditAutoGroup;
      break;
    default: return msg::Error;
  }
  // The target is notified as deleted and then removed with its matrix cells and editor pins.
  return AttachParked(kind, a, a, b, b, [this](ObjectHandle t) {
    CObjects::Of(core_).NotifyDeleted(t);
    return DeleteObjectByHandle(t);
  });
}

// Turns parked scene n into step s of chase c. The chase must exist and the scene must be parked;
// a declined question or failed delete returns the scene under n.
MessageCode CObjectTransfer::AttachSceneAtStep(std::uint32_t n, std::uint32_t c, std::uint32_t s) {
  if (!ChaseRule(c) || !StepRule(s)) return msg::Error;
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(Dir::kChase, 0, c) == kNoHandle ||
      state_.Parked.count(ParkKey{Dir::kScene, n}) == 0)
    return msg::RecordNotFound;
  const ObjectHandle h = TakeParked(Dir::kScene, n);
  const ObjectHandle target = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(c, s));
  if (target != kNoHandle) {
    const MessageCode answer = AskOverwrite(s);
    if (answer != msg::Done) {
      if (const MessageCode back = ReturnOrKeepParked(h, Dir::kScene, n, n); msg::IsFailure(back)) return back;
      return answer;
    }
    CObjects::Of(core_).NotifyDeleted(target);
    if (const MessageCode gone = DeleteObjectByHandle(target); msg::IsFailure(gone)) {
      if (const MessageCode back = ReturnOrKeepParked(h, Dir::kScene, n, n); msg::IsFailure(back)) return back;
      return gone;
    }
  }
  // The record is typed as a step before it is indexed, and retyped as a look if the insert fails.
  SetLookType(h, store::kTypeStep);
  const MessageCode r = core_.Services.Directory->Insert(h, Dir::kChaseStep, 0, StepKey(c, s));
  if (r != msg::Done) {
    SetLookType(h, store::kTypeLook);
    if (const MessageCode back = ReturnOrKeepParked(h, Dir::kScene, n, n); msg::IsFailure(back)) return back;
    return r;
  }
  if (const MessageCode added = ChangeChaseSteps(c, s, true); msg::IsFailure(added)) return added;
  CObjects::Of(core_).NotifyChaseEdited(c);
  return r;
}

// Moves parked step s of chase a to step t of chase b; chase b must exist and the step must be
// parked.
MessageCode CObjectTransfer::AttachStepAt(std::uint32_t a, std::uint32_t b, std::uint32_t s, std::uint32_t t) {
  if (!ChaseRule(a) || !ChaseRule(b) || !StepRule(s) || !StepRule(t)) return msg::Error;
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(Dir::kChase, 0, b) == kNoHandle ||
      state_.Parked.count(ParkKey{Dir::kChaseStep, StepKey(a, s)}) == 0)
    return msg::RecordNotFound;
  const ObjectHandle h = TakeParked(Dir::kChaseStep, StepKey(a, s));
  // The step goes back into its own chase, which the detach left in place.
  auto put_back = [&] {
    const MessageCode back = ReturnOrKeepParked(h, Dir::kChaseStep, StepKey(a, s), StepKey(a, s));
    return msg::IsFailure(back) ? back : ChangeChaseSteps(a, s, true);
  };
  const ObjectHandle target = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(b, t));
  if (target != kNoHandle) {
    const screen::Id mode = core_.Modes.CurrentMode.load();
    // As in CopyStep, the question is skipped on the copy and move chase screens.
    if (mode != screen::kMoveChase && mode != screen::kCopyChase) {
      const MessageCode answer = AskOverwrite(t);
      if (answer != msg::Done) {
        if (const MessageCode back = put_back(); msg::IsFailure(back)) return back;
        return answer;
      }
    }
    CObjects::Of(core_).NotifyDeleted(target);
    if (const MessageCode gone = DeleteObjectByHandle(target); msg::IsFailure(gone)) {
      if (const MessageCode back = put_back(); msg::IsFailure(back)) return back;
      return gone;
    }
  }
  const MessageCode r = core_.Services.Directory->Insert(h, Dir::kChaseStep, 0, StepKey(b, t));
  if (msg::IsFailure(r)) {
    if (const MessageCode back = put_back(); msg::IsFailure(back)) return back;
    return r;
  }
  if (const MessageCode added = ChangeChaseSteps(b, t, true); msg::IsFailure(added)) return added;
  CObjects::Of(core_).NotifyChaseEdited(b);
  return r;
}

// Numbers pass the chase rule first, so a at 80 gives Error while a at 50 gives
// CantCopyAutoEffect.
MessageCode CObjectTransfer::AttachEffectAt(std::uint32_t a, std::uint32_t b) {
  if (!ChaseRule(a) || !ChaseRule(b)) return msg::Error;
  if (a > 48) return msg::CantCopyAutoEffect;
  if (b > 48) return msg::CantEditAutoEffect;
  if (state_.Parked.count(ParkKey{Dir::kEffect, a}) == 0) return msg::RecordNotFound;
  const bool pinned = core_.Services.EffectMatrix != nullptr && core_.Services.EffectMatrix->Cell(0, b) != nullptr;
  // A pinned cell is a cell of the matrix, so releasing it cannot fail.
  if (pinned) msg::CannotFail(core_.Services.EffectMatrix->UnpinCell(0, b));
  // An existing target effect is deleted by number, which also releases its cell.
  const MessageCode r = AttachParked(Dir::kEffect, a, a, b, b, [this, b](ObjectHandle) { return DeleteEffect(b); });
  // A pin fails only for a number with no effect, whose cell stays empty.
  if (core_.Services.EffectMatrix != nullptr) {
    // Cell b is always pinned again, and cell a too when the effect went back under a; pin
    // failures are ignored.
    static_cast<void>(core_.Services.EffectMatrix->PinCell(0, b));
    if (r != msg::Done) static_cast<void>(core_.Services.EffectMatrix->PinCell(0, a));
  }
  return r;
}

// Moves a parked library within its row; both its slot and old number are its row and number key.
// The question shows only the number b.
MessageCode CObjectTransfer::AttachLibraryAt(std::uint32_t a, std::uint32_t b, std::uint32_t kind,
                                          std::uint32_t row) {
  (void)kind;
  if (!InRange(a, 1, 60)) return msg::CantCopyAutoLib;
  if (!InRange(b, 1, 60)) return msg::CantEditAutoLib;
  if (state_.Parked.count(ParkKey{Dir::kLibrary, LibraryKey(row, a)}) == 0) return msg::RecordNotFound;
  const bool pinned = core_.Services.Palettes != nullptr && core_.Services.Palettes->Cell(row, b) != nullptr;
  // A pinned cell is a cell of the matrix, so releasing it cannot fail.
  if (pinned) msg::CannotFail(core_.Services.Palettes->UnpinCell(row, b));
  // An existing library at b is deleted by row and number, which also resolves its references into
  // the looks.
  const MessageCode r = AttachParked(Dir::kLibrary, LibraryKey(row, a), LibraryKey(row, a), LibraryKey(row, b), b,
                                     [this, row, b](ObjectHandle) { return DeleteLibrary(row, b); });
  // A pin fails only for a number with no library, whose cell stays empty.
  if (core_.Services.Palettes != nullptr) {
    static_cast<void>(core_.Services.Palettes->PinCell(row, b));
    if (r != msg::Done) static_cast<void>(core_.Services.Palettes->PinCell(row, a));
  }
  // The change notice goes out only when b's cell was pinned before the move.
  if (pinned) CObjects::Of(core_).NotifyChanged(core_.Services.Directory->FindObject(Dir::kLibrary, 0, LibraryKey(row, b)));
  return r;
}

// Attaches the parked chase, then its parked steps. They follow to b when the chase now stands
// there, and otherwise go back under a.
MessageCode CObjectTransfer::AttachChaseAt(std::uint32_t a, std::uint32_t b, std::uint32_t kind) {
  (void)kind;
  if (!ChaseRule(a) || !ChaseRule(b)) return msg::Error;
  if (state_.Parked.count(ParkKey{Dir::kChase, a}) == 0) return msg::RecordNotFound;
  MessageCode r = AttachParked(Dir::kChase, a, a, b, b, [this, b](ObjectHandle) { return DeleteChase(b); });
  // The steps follow the chase to wherever it now stands.
  const std::uint32_t home = KindOfHandle(core_.Services.Directory->FindObject(Dir::kChase, 0, b)) == Dir::kChase &&
                                     r == msg::Done
                                 ? b
                                 : a;
  const kelvo::ChaseStepSet steps = CChases::Of(core_).ChaseStepsOf(home);
  for (std::uint32_t s = 1; s <= kStepSlots; ++s) {
    const ObjectHandle step = TakeParked(Dir::kChaseStep, StepKey(a, s));
    if (step == kNoHandle) continue;
    // A parked step that home's step set does not list goes back under its old key; only a failure
    // there changes the result.
    if (!steps.HasStep(static_cast<std::uint8_t>(s))) {
      if (const MessageCode back = Reinsert(step, Dir::kChaseStep, StepKey(a, s)); msg::IsFailure(back)) r = back;
      continue;
    }
    const MessageCode inserted = Reinsert(step, Dir::kChaseStep, StepKey(home, s));
    // For a chase now at b, each step's insert result replaces the result, so the last step
    // reinserted decides what is returned.
    if (home == b) r = inserted;
  }
  return r;
}

// ---- Delete ----

MessageCode CObjectTransfer::DeleteObjectByHandle(ObjectHandle h) {
  // Editor pins, the palette cell and the effect cell are all released before the directory drops
  // the entry and frees the record. Success gives DeleteSuccessful rather than Done; a missing
  // handle gives RecordNotFound.
  if (h == kNoHandle) return msg::RecordNotFound;
  if (core_.Services.Directory == nullptr) return msg::Error;
  // No slot or matrix may keep the record pinned past its end.
  CObjects::Of(core_).ReleaseEditorPins(h);
  ReleaseFromMatrix(core_.Services.Palettes, *core_.Services.Directory, h);
  ReleaseFromMatrix(core_.Services.EffectMatrix, *core_.Services.Directory, h);
  MessageCode r = core_.Services.Directory->Delete(h);
  // When the entry cannot be dropped, the record is not freed.
  if (r != msg::Done) return r;
  r = core_.Services.Directory->FreeRecord(h);
  return msg::IsSuccess(r) ? msg::DeleteSuccessful : r;
}

// Scenes under the scene rule, scene 0 included, are deleted with their snap references.
MessageCode CObjectTransfer::DeleteScene(std::uint32_t n) {
  if (!SceneRule(n) || core_.Services.Directory == nullptr) return msg::Error;
  return DeleteLook(n);
}

// Scene 3000 lies outside the scene rule and has this entry of its own; any other number, or no
// directory, returns Done without deleting.
MessageCode CObjectTransfer::DeleteScene3000(std::uint32_t n) {
  if (n != 3000 || core_.Services.Directory == nullptr) return msg::Done;
  return DeleteLook(n);
}

// The directory is used unchecked; both callers have checked it. Snap references are cleared
// before the record goes.
MessageCode CObjectTransfer::DeleteLook(std::uint32_t n) {
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kScene, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  CObjects::Of(core_).NotifyDeleted(h);
  RemoveFromSnaps(Dir::kScene, n);
  return DeleteObjectByHandle(h);
}

MessageCode CObjectTransfer::DeleteStep(std::uint32_t c, std::uint32_t s) {
  ObjectHandle h = kNoHandle;
  const MessageCode r = TakeStepFromChase(c, s, h);
  // If the step cannot be taken out of the step set, its record is not deleted.
  return r != msg::Done ? r : DeleteObjectByHandle(h);
}

MessageCode CObjectTransfer::DeleteChase(std::uint32_t n) {
  if (!ChaseRule(n) || core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kChase, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  // A pending store step in this chase is dropped so it cannot be stored into the deleted chase.
  if (CStore::Of(core_).PendingStep().Chase == n) CStore::Of(core_).ClearPendingStep();
  // Without an engine no playback holds the chase.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) static_cast<void>(e->NotifyChaseDeleted(h));
  RemoveFromSnaps(Dir::kChase, n);
  for (std::uint32_t s = 1; s <= kStepSlots; ++s) {
    const ObjectHandle step = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, StepKey(n, s));
    if (step == kNoHandle) continue;
    CObjects::Of(core_).NotifyDeleted(step);
    // The first failing step stops the delete, with the chase and its later steps still in place.
    if (const MessageCode r = DeleteObjectByHandle(step); msg::IsFailure(r)) return r;
  }
  return DeleteObjectByHandle(h);
}

MessageCode CObjectTransfer::DeleteSnap(std::uint32_t n) {
  if (!ChaseRule(n) || core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kSnap, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  // Only deleting the current snap releases every playback pot.
  if (n == core_.Services.Header->CurrSnap) {
    // Without an engine no playback plays the snap.
    if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) static_cast<void>(e->ReleaseAllPots(true));
  }
  // The scenes the snap's entries own are reset before the snap record goes.
  DeletePrivateSceneCopies(*core_.Services.Directory, h);
  return DeleteObjectByHandle(h);
}

// Deletes cue n's snap and the scene of the same number, while the engine is held busy. The engine
// is asked to drop the cue before the delete; if it could not, it is asked again afterwards.
MessageCode CObjectTransfer::DeleteCue(std::uint32_t n) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  if (core_.Services.Directory->FindObject(Dir::kSnap, 0, n) == kNoHandle) return msg::RecordNotFound;
  // The cue's snap was found just above, so opening it cannot fail; it is
  // opened and let go only to free the snap editor's hold.
  msg::CannotFail(CObjects::Of(core_).OpenCueSnapForEdit(n));
  CObjects::Of(core_).UnpinSnapUnderEdit();
  EngineBusyGuard busy(core_.Services.Engine);
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  const bool dropped = e != nullptr && e->DropDeletedCue(n);
  DeletePrivateSceneCopies(*core_.Services.Directory, core_.Services.Directory->FindObject(Dir::kSnap, 0, n));
  // The snap is looked up again by number rather than through a handle kept from earlier.
  MessageCode r = DeleteObjectByHandle(core_.Services.Directory->FindObject(Dir::kSnap, 0, n));
  if (msg::IsFailure(r)) return r;
  // A cue without a scene of its own deletes only the snap.
  const ObjectHandle look = core_.Services.Directory->FindObject(Dir::kScene, 0, n);
  if (look != kNoHandle) {
    CObjects::Of(core_).NotifyDeleted(look);
    r = DeleteObjectByHandle(look);
    if (msg::IsFailure(r)) return r;
  }
  if (e != nullptr && !dropped) e->DropDeletedCue(n);
  core_.RequestViewUpdates(kCueSheetView);
  return msg::DeleteSuccessful;
}

namespace {
// Qlist numbers 1 to 72 are accepted, and 100 only when the prompt's copy mode is nonzero.
bool QlistRule(std::uint32_t q, std::uint8_t copy_mode) {
  return InRange(q, 1, kPlainObjects) || (q == 100 && copy_mode != 0);
}
}  // namespace

// Deletes every cue whose page is Qlist q, taken from the key. The cue numbers are collected first
// and deleted after the walk; the callback returns false once a snap past page q appears.
MessageCode CObjectTransfer::DeleteQlistCues(std::uint32_t key) {
  const std::uint32_t q = PageOf(key);
  if (!QlistRule(q, core_.Prompt.CopyMode) || core_.Services.Directory == nullptr) return msg::RecordNotFound;
  std::vector<std::uint32_t> cues;
  core_.Services.Directory->ForEachOfKind(Dir::kSnap, 0, [&](ObjectHandle, const CObjectDirectory::Entry& e) {
    if (PageOf(e.number) == q) cues.push_back(e.number);
    return PageOf(e.number) <= q;
  });
  MessageCode result = msg::DeleteSuccessful;
  for (std::uint32_t cue : cues) {
    // A cue that fails to delete makes the result Error, but the later cues are still deleted; no
    // cues at all gives DeleteSuccessful.
    if (DeleteCue(cue) != msg::DeleteSuccessful) result = msg::Error;
  }
  return result;
}

MessageCode CObjectTransfer::DeleteQlist(std::uint32_t q) {
  if (!QlistRule(q, core_.Prompt.CopyMode) || core_.Services.Directory == nullptr) return msg::RecordNotFound;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kQlist, 0, q);
  if (h == kNoHandle) return msg::RecordNotFound;
  // The Qlist under edit is let go before the record is read and deleted.
  CObjects::Of(core_).UnpinQlistUnderEdit();
  std::uint32_t next = kNone32;
  std::uint32_t prev = kNone32;
  // Both neighbours stay kNone32 when the record cannot be pinned, and no link is cleared.
  if (CObjectCursor cursor(*core_.Services.Directory, h); std::uint8_t* rec = cursor.Pin()) {
    const kelvo::QlistRecord qlist(rec, kelvo::QlistRecord::kLoadSize);
    next = qlist.Next();
    prev = qlist.Prev();
  }
  // Neither neighbour may keep a link to the Qlist that goes.
  UnlinkQlist(next, q, false);
  // The next Qlist loses its previous link to q, and the previous Qlist loses its next link.
  UnlinkQlist(prev, q, true);
  // Without an engine no playback holds the Qlist.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) static_cast<void>(e->UnloadQlistFromPots(q));
  const MessageCode r = DeleteObjectByHandle(h);
  core_.RequestViewUpdates(kCueSheetView);
  if (!msg::IsSuccess(r)) return r;
  // The Qlist's cues are deleted only after the Qlist record itself went.
  return DeleteQlistCues(PagedNumber(q, 0));
}

// Clears other's next or previous link, whichever next_field names, only while it still points at
// q. A kNone32 neighbour, a link to itself or a missing Qlist is skipped.
void CObjectTransfer::UnlinkQlist(std::uint32_t other, std::uint32_t q, bool next_field) {
  if (other == kNone32 || other == q || core_.Services.Directory == nullptr) return;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kQlist, 0, other);
  if (h == kNoHandle) return;
  CObjectCursor cursor(*core_.Services.Directory, h);
  std::uint8_t* rec = cursor.Pin();
  if (rec == nullptr) return;
  kelvo::QlistRecord qlist(rec, kelvo::QlistRecord::kLoadSize);
  if (next_field && qlist.Next() == q) qlist.SetNext(kNone32);
  if (!next_field && qlist.Prev() == q) qlist.SetPrev(kNone32);
}

// Groups from 61 are automatic and give CantDeleteAutoGroup.
MessageCode CObjectTransfer::DeleteGroup(std::uint32_t n) {
  if (!InRange(n, 1, 60)) return msg::CantDeleteAutoGroup;
  const ObjectHandle h = core_.Services.Directory != nullptr ? core_.Services.Directory->FindObject(Dir::kGroup, 0, n) : kNoHandle;
  if (h == kNoHandle) return msg::RecordNotFound;
  return DeleteObjectByHandle(h);
}

// The row must lie below the palette's row count. References are resolved into the looks before
// the held cell is released and the record deleted.
MessageCode CObjectTransfer::DeleteLibrary(std::uint32_t row, std::uint32_t n) {
  if (n >= 61) return msg::CantEditAutoLib;
  if (core_.Services.Palettes == nullptr || row >= core_.Services.Palettes->Rows() || n == 0 || core_.Services.Directory == nullptr)
    return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kLibrary, 0, LibraryKey(row, n));
  if (h == kNoHandle) return msg::RecordNotFound;
  if (const MessageCode r = ResolveLibraryRefs(row, n); msg::IsFailure(r)) return r;
  // A cell that holds a record is a cell of the matrix: releasing it cannot fail.
  if (core_.Services.Palettes->Cell(row, n) != nullptr) msg::CannotFail(core_.Services.Palettes->UnpinCell(row, n));
  return DeleteObjectByHandle(h);
}

// The cell is released before the record is looked up, so an effect number with no record still
// loses its cell and then gives RecordNotFound.
MessageCode CObjectTransfer::DeleteEffect(std::uint32_t n) {
  if (!InRange(n, 1, 48)) return msg::CantEditAutoEffect;
  // A cell that holds a record is a cell of the matrix: releasing it cannot fail.
  if (core_.Services.EffectMatrix != nullptr && core_.Services.EffectMatrix->Cell(0, n) != nullptr)
    msg::CannotFail(core_.Services.EffectMatrix->UnpinCell(0, n));
  const ObjectHandle h = core_.Services.Directory != nullptr ? core_.Services.Directory->FindObject(Dir::kEffect, 0, n) : kNoHandle;
  if (h == kNoHandle) return msg::RecordNotFound;
  return DeleteObjectByHandle(h);
}
