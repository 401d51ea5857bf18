// Inserting a cue into a Qlist and a step into a chase: the objects from the
// new number up move one number higher first. Also the step-number keys of
// the step screens.
#include "controller/console_core.h"
#include "controller/engine_busy_guard.h"
#include "controller/store_codes.h"
#include "features/objects/objects.h"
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
constexpr MessageCode kEndOfQlist = 130;
constexpr MessageCode kStepInserted = 7;
constexpr std::uint32_t kStepScreen = 12;
}  // namespace

// Takes object (kind, number) out of the index and enters it one number
// higher; 92 when it is missing or the new number is refused, and then it
// stays under its old number.
MessageCode CConsoleCore::RenumberUp(std::uint32_t kind, std::uint32_t number) {
  const ObjectHandle h = Directory->FindObject(kind, 0, number);
  if (h == kNoHandle || Directory->Delete(h) != msg::Done) return msg::Error;
  if (Directory->Insert(h, kind, 0, number + 1) == msg::Done) return msg::Done;
  Directory->Insert(h, kind, 0, number);
  return msg::Error;
}

// Cue j of Qlist q moves to j + 1 with its look, which the moved snap's cue
// entry then plays under its new number (with the time it had).
MessageCode CConsoleCore::MoveCueUp(std::uint32_t q, std::uint32_t j) {
  const std::uint32_t key = q * kStepKey + j;
  MessageCode r = RenumberUp(Dir::kSnap, key);
  if (r != msg::Done || Directory->FindObject(Dir::kScene, 0, key) == kNoHandle) return r;
  r = RenumberUp(Dir::kScene, key);
  if (r != msg::Done) return r;
  PinObject(Store.SnapUnderEdit, Directory->FindObject(Dir::kSnap, 0, key + 1));
  if (Store.SnapUnderEdit.Record == nullptr) return msg::Error;
  kelvo::PotState entry;
  entry.Reset(*Header);
  std::uint32_t time = Header->DefaultTime[kelvo::TimeKind::Cue];
  {
    CObjectDirectory::Entry e;
    Directory->ReadEntry(Store.SnapUnderEdit.Handle, e);
    const kelvo::SnapRecord snap(Store.SnapUnderEdit.Record, e.record_size);
    entry = snap.Entry(kQlistSnapEntry);
    if (entry.Mode == 1 && entry.AssignmentNum == key) time = entry.Fade.FadeTime;
  }
  r = ShowObjects().AssignToSnapPlayback(key + 1, kQlistSnapEntry, Dir::kScene, key + 1, time);
  UnpinObject(Store.SnapUnderEdit);
  return r;
}

MessageCode CConsoleCore::InsertCue(std::uint32_t q, std::uint32_t c) {
  if (Directory == nullptr) return msg::Error;
  std::uint32_t k = c;
  while (k < kLastCue && Directory->FindObject(Dir::kSnap, 0, q * kStepKey + k) != kNoHandle) ++k;
  // No tick reads the cues while they move.
  EngineBusyGuard busy(Engine);
  UnpinObject(Store.SnapUnderEdit);
  MessageCode r = msg::Done;
  if (k > c && k >= kLastCue) r = kEndOfQlist;
  for (std::uint32_t j = k; r == msg::Done && j-- > c;) {
    r = MoveCueUp(q, j);
    if (msg::IsSuccess(r)) r = msg::Done;
  }
  if (r == msg::Done) r = StoreScene(q * kStepKey + c);
  ShowObjects().OpenSnapForEdit(q * kStepKey + c);
  return r;
}

// Steps k..f-1 of chase c move one up, from the top down; the blackout
// step mark follows its step.
MessageCode CConsoleCore::MoveStepsUp(kelvo::ChaseRecord& chase, std::uint32_t c, std::uint32_t k,
                                      std::uint32_t f) {
  const std::uint8_t blackout = chase.BOStep();
  for (std::uint32_t s = f; s-- > k;) {
    const auto step = static_cast<std::uint8_t>(s);
    chase.RemoveStep(step);
    const MessageCode r = RenumberUp(Dir::kChaseStep, c * kStepKey + s);
    chase.AddStep(static_cast<std::uint8_t>(r == msg::Done ? s + 1 : s));
    if (r != msg::Done) return r;
    if (blackout == step) chase.SetBOStep(static_cast<std::uint8_t>(s + 1));
  }
  return msg::Done;
}

MessageCode CConsoleCore::InsertStep(std::uint32_t c, std::uint32_t k) {
  if (Directory == nullptr || c < 1 || c > kMaxChase || k < 1 || k > kMaxStep) return msg::Error;
  const ObjectHandle chase_handle = Directory->FindObject(Dir::kChase, 0, c);
  if (chase_handle == kNoHandle) return msg::Error;
  UnpinObject(Store.LookUnderEdit);
  CObjectDirectory::Entry entry;
  Directory->ReadEntry(chase_handle, entry);
  std::uint8_t* rec = Directory->PinRecord(chase_handle);
  if (rec == nullptr) return msg::Error;
  EngineBusyGuard busy(Engine);
  kelvo::ChaseRecord chase(rec, entry.record_size);
  std::uint32_t f = k;
  while (f <= kMaxStep && chase.HasStep(static_cast<std::uint8_t>(f))) ++f;
  // Steps k..48 all taken: there is no room, and nothing moves.
  MessageCode r = f > kMaxStep ? msg::Error : msg::Done;
  if (r == msg::Done && f > k && f == kMaxStep) {
    // Step 48's blackout step lives outside the step set, under 49; an
    // object under 48 outside the set is such a leftover and makes room.
    const ObjectHandle last = Directory->FindObject(Dir::kChaseStep, 0, c * kStepKey + kMaxStep);
    if (last != kNoHandle && Directory->Delete(last) == msg::Done) Directory->FreeRecord(last);
  }
  if (r == msg::Done && f > k) r = MoveStepsUp(chase, c, k, f);
  Directory->UnpinRecord(rec);
  if (r == msg::Done) {
    ShowObjects().OpenStepForEdit();
    r = StoreStep(c, k);
  }
  return msg::IsSuccess(r) ? kStepInserted : r;
}

MessageCode CConsoleCore::StepStepNumber(std::uint8_t options) {
  const int step = (options & 16) ? 1 : (options & 32) ? -1 : 0;
  if (step == 0) return msg::Done;
  const std::int32_t s = Path.ObjectNumbers[2] + step;
  MessageCode r;
  if (s < 1 || s > static_cast<std::int32_t>(kMaxStep)) {
    r = GoToMode(0, 0, 0);
  } else {
    Path.ObjectNumbers[2] = s;
    const bool selected = Editor.Selection && Editor.Selection->Count() != 0;
    if (Path.CurrentLevel == 2 && selected) {
      const bool cells = Editor.Selection->HasSelectedCells();
      r = GoToMode(cells ? 47 : 46, IsSpotSelection(), 0);
    } else {
      r = GoToMode(kStepScreen, 0, 0);
      Path.CurrentLevel = 0;
    }
  }
  const MessageCode opened = ShowObjects().OpenStepForEdit();
  return opened != msg::Done ? opened : r;
}
