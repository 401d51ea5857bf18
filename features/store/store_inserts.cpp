// Inserting a cue into a Qlist and a step into a chase: the objects from the
// new number up move one number higher first. Also the step-number keys of
// the step screens.
#include "features/store/store.h"

#include "controller/engine_busy_guard.h"
#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "show_data/chase_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

namespace {
using namespace store;
using Dir = CObjectDirectory;
constexpr std::uint32_t kLastCue = 9999;
constexpr std::uint32_t kMaxChase = 72;
constexpr std::uint32_t kMaxStep = 48;
}  // namespace

// Takes object (kind, number) out of the index and enters it one number
// higher; 92 when it is missing or the new number is refused, and then it
// stays under its old number.
MessageCode CStore::RenumberUp(std::uint32_t kind, std::uint32_t number) {
  const ObjectHandle h = core_.Services.Directory->FindObject(kind, 0, number);
  if (h == kNoHandle || core_.Services.Directory->Delete(h) != msg::Done) return msg::Error;
  if (core_.Services.Directory->Insert(h, kind, 0, number + 1) == msg::Done) return msg::Done;
  // The number it was just taken out of is free again, so entering it back is not refused.
  static_cast<void>(core_.Services.Directory->Insert(h, kind, 0, number));
  return msg::Error;
}

// Cue j of Qlist q moves to j + 1 with its look, which the moved snap's cue
// entry then plays under its new number (with the time it had).
MessageCode CStore::MoveCueUp(std::uint32_t q, std::uint32_t j) {
  const std::uint32_t key = q * kStepKey + j;
  MessageCode r = RenumberUp(Dir::kSnap, key);
  if (r != msg::Done || core_.Services.Directory->FindObject(Dir::kScene, 0, key) == kNoHandle) return r;
  r = RenumberUp(Dir::kScene, key);
  if (r != msg::Done) return r;
  const PinnedObject& snap_pin = CObjects::Of(core_).PinSnapUnderEdit(core_.Services.Directory->FindObject(Dir::kSnap, 0, key + 1));
  if (snap_pin.Record == nullptr) return msg::Error;
  kelvo::PotState entry;
  entry.Reset(*core_.Services.Header);
  std::uint32_t time = core_.Services.Header->DefaultTime[kelvo::TimeKind::Cue];
  {
    CObjectDirectory::Entry e;
    core_.Services.Directory->ReadEntry(snap_pin.Handle, e);
    const kelvo::SnapRecord snap(snap_pin.Record, e.record_size);
    entry = snap.Entry(kQlistSnapEntry);
    if (entry.Mode == kelvo::PlaybackKind::kLook && entry.AssignmentNum == key) time = entry.Fade.FadeTime;
  }
  r = CObjects::Of(core_).AssignToSnapPlayback(key + 1, kQlistSnapEntry, Dir::kScene, key + 1, time);
  CObjects::Of(core_).UnpinSnapUnderEdit();
  return r;
}

MessageCode CStore::InsertCue(std::uint32_t q, std::uint32_t c) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  std::uint32_t k = c;
  while (k < kLastCue && core_.Services.Directory->FindObject(Dir::kSnap, 0, q * kStepKey + k) != kNoHandle) ++k;
  // No tick reads the cues while they move.
  EngineBusyGuard busy(core_.Services.Engine);
  CObjects::Of(core_).UnpinSnapUnderEdit();
  MessageCode r = msg::Done;
  if (k > c && k >= kLastCue) r = msg::EndOfQlist;
  for (std::uint32_t j = k; r == msg::Done && j-- > c;) {
    r = MoveCueUp(q, j);
    if (msg::IsSuccess(r)) r = msg::Done;
    // A playback showing the cue goes on showing it, under its new number.
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints(); r == msg::Done && ep != nullptr)
      ep->RenumberPlayingCue(q * kStepKey + j, q * kStepKey + j + 1);
  }
  if (r == msg::Done) r = StoreScene(q * kStepKey + c);
  const MessageCode opened = CObjects::Of(core_).OpenSnapForEdit(q * kStepKey + c);
  if (msg::IsSuccess(r) && msg::IsFailure(opened)) return opened;
  return r;
}

// Steps k..f-1 of chase c move one up, from the top down; the blackout
// step mark follows its step.
MessageCode CStore::MoveStepsUp(kelvo::ChaseRecord& chase, std::uint32_t c, std::uint32_t k,
                                      std::uint32_t f) {
  const std::uint8_t blackout = chase.BOStep();
  for (std::uint32_t s = f; s-- > k;) {
    const auto step = static_cast<std::uint8_t>(s);
    // Steps k..f are all step numbers (f is at most the last step), so the step set takes them.
    static_cast<void>(chase.RemoveStep(step));
    const MessageCode r = RenumberUp(Dir::kChaseStep, c * kStepKey + s);
    static_cast<void>(chase.AddStep(static_cast<std::uint8_t>(r == msg::Done ? s + 1 : s)));
    if (r != msg::Done) return r;
    if (blackout == step) chase.SetBOStep(static_cast<std::uint8_t>(s + 1));
  }
  return msg::Done;
}

MessageCode CStore::InsertStep(std::uint32_t c, std::uint32_t k) {
  if (core_.Services.Directory == nullptr || c < 1 || c > kMaxChase || k < 1 || k > kMaxStep) return msg::Error;
  const ObjectHandle chase_handle = core_.Services.Directory->FindObject(Dir::kChase, 0, c);
  if (chase_handle == kNoHandle) return msg::Error;
  CObjects::Of(core_).UnpinLookUnderEdit();
  CObjectDirectory::Entry entry;
  core_.Services.Directory->ReadEntry(chase_handle, entry);
  std::uint8_t* rec = core_.Services.Directory->PinRecord(chase_handle);
  if (rec == nullptr) return msg::Error;
  EngineBusyGuard busy(core_.Services.Engine);
  kelvo::ChaseRecord chase(rec, entry.record_size);
  std::uint32_t f = k;
  while (f <= kMaxStep && chase.HasStep(static_cast<std::uint8_t>(f))) ++f;
  // Steps k..48 all taken: there is no room, and nothing moves.
  MessageCode r = f > kMaxStep ? msg::Error : msg::Done;
  if (r == msg::Done && f > k && f == kMaxStep) {
    // Step 48's blackout step lives outside the step set, under 49; an
    // object under 48 outside the set is such a leftover and makes room.
    const ObjectHandle last = core_.Services.Directory->FindObject(Dir::kChaseStep, 0, c * kStepKey + kMaxStep);
    // Once out of the index the leftover is no one's, so freeing it cannot be refused.
    if (last != kNoHandle && core_.Services.Directory->Delete(last) == msg::Done)
      msg::CannotFail(core_.Services.Directory->FreeRecord(last));
  }
  if (r == msg::Done && f > k) r = MoveStepsUp(chase, c, k, f);
  core_.Services.Directory->UnpinRecord(rec);
  if (r == msg::Done) {
    r = CObjects::Of(core_).OpenStepForEdit();
    if (r == msg::Done) r = StoreStep(c, k);
  }
  return msg::IsSuccess(r) ? msg::StepInserted : r;
}

MessageCode CStore::StepStepNumber(std::uint8_t options) {
  const int step = (options & 16) ? 1 : (options & 32) ? -1 : 0;
  if (step == 0) return msg::Done;
  const std::int32_t s = core_.Path.ObjectNumbers[2] + step;
  if (s < 1 || s > static_cast<std::int32_t>(kMaxStep)) {
    core_.GoToMode(screen::kMain, 0, 0);
  } else {
    core_.Path.ObjectNumbers[2] = s;
    const bool selected = CProgrammer::Of(core_).HasFixtureSelection();
    if (core_.Path.CurrentLevel == 2 && selected) {
      const bool cells = CProgrammer::Of(core_).WorkingSelection()->HasSelectedCells();
      core_.GoToMode(cells ? screen::kParameterEditor : screen::kEditor, core_.IsSpotSelection(), 0);
    } else {
      core_.GoToMode(screen::kChaseStep, 0, 0);
      core_.Path.CurrentLevel = 0;
    }
  }
  return CObjects::Of(core_).OpenStepForEdit();
}
