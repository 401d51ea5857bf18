// Screen 56, the properties of one playback's assignment, opened by SELECT
// in the editor. Its pages follow what the playback holds: 0 a scene, 1 a
// chase, 2 a Qlist. The chase settings keys are the chase screen's; they
// act on the playback at once.
#include "features/chases/chases.h"

#include "controller/engine_busy_guard.h"
#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/playback_slots.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kStepType = 7, kQlistType = 9, kCueType = 10;
constexpr std::int32_t kLastPlayback = static_cast<std::int32_t>(kelvo::kPotCount);
constexpr std::uint32_t kFirstSubmasterScene = 1001, kLastSubmasterScene = 1023;


bool IsPlaybackNumber(std::int32_t p) { return p >= 1 && p <= kLastPlayback; }

}  // namespace

std::uint16_t CChases::EditPlaybackObjectHelp(const InputEvent&) const {
  return core_.Modes.CurrentSubMode == 1 ? kHelpEditAssignedChase : kHelpEditAssignedScene;
}

// Opening the properties: the editor fields take the playback's own
// settings and times, and nothing counts as changed yet.
void CChases::TakePlaybackSettings(const kelvo::CPlayback& pb) {
  // A chase left open elsewhere must not take this playback's settings.
  CObjects::Of(core_).UnpinChaseUnderEdit();
  chase_edit_.ChaseFade = pb.Pot.Fade;
  chase_edit_.ChaseLoop = pb.Pot.Loop;
  chase_edit_.PlaybackTimes = pb.Pot.Times;
  chase_edit_.ChaseLoopChanged = 0;
  chase_edit_.ChaseFadeChanged = 0;
}

// The playback's fade settings are what the times screens edit.
MessageCode CChases::OpenPlaybackTiming(InputEvent*) {
  if (!IsPlaybackNumber(core_.NumberOnCurrentLevel())) return msg::IllegalKey;
  core_.Prompt.CurrentWheel = 255;
  const bool chase = core_.Modes.CurrentSubMode == 1;
  core_.GoToMode(chase ? screen::kChaseTimes : screen::kSceneTimes, chase ? 1 : 0, 1);
  return msg::Done;
}

MessageCode CChases::TogglePlaybackAsCrossfader(InputEvent*) {
  const std::int32_t p = core_.NumberOnCurrentLevel();
  if (!IsPlaybackNumber(p)) return msg::Done;
  const std::uint32_t slot = static_cast<std::uint32_t>(p) + kelvo::kFirstPotSlot;
  kelvo::CPlayback* pb = core_.PlaybackInSlot(slot);
  if (pb == nullptr || pb->Pot.Mode == kelvo::PlaybackKind::kEmpty || slot == kelvo::kQlistSlot) return msg::Done;
  EngineBusyGuard busy(core_.Services.Engine);
  if (pb->Pot.Mode == kelvo::PlaybackKind::kLook && PageOf(pb->Pot.AssignmentNum) == 0) {
    pb->SetFlags(pb->Flags() ^ kelvo::pb::AsCrossfader);
    const bool on = (pb->Flags() & kelvo::pb::AsCrossfader) != 0;
    if (on) CStore::Of(core_).StoreOptionsByte() = store::kNoQuestion;
    return CObjects::Of(core_).SwitchPlaybackCrossfade(on, slot);
  }
  if (pb->Pot.AssignmentNum == kNone32 || PageOf(pb->Pot.AssignmentNum) == 0) return msg::IllegalPbCommand;
  if (pb->Pot.PotMode <= 1) pb->Pot.PotMode ^= 1;
  return msg::Done;
}

MessageCode CChases::StorePlaybackIntoCurrentSnap(InputEvent*) {
  const std::int32_t p = core_.NumberOnCurrentLevel();
  if (!IsPlaybackNumber(p)) return msg::IllegalKey;
  if (core_.Services.Directory == nullptr) return msg::Error;
  const std::uint32_t current = core_.Services.Header->CurrSnap;
  ObjectHandle snap = core_.Services.Directory->FindObject(CObjectDirectory::kSnap, 0, current);
  // A current snap nobody stored yet is made by its first playback.
  if (snap == kNoHandle) snap = CObjects::Of(core_).CreateSnap(current);
  if (snap == kNoHandle) return msg::OutOfMemory;
  return CObjects::Of(core_).StoreSnapEntry(snap, static_cast<std::uint32_t>(p - 1));
}

MessageCode CChases::ClearPlaybackAssignment(InputEvent*) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (PlaybackUnderEdit() == nullptr || ep == nullptr) return msg::Error;
  if (msg::IsFailure(ep->ReleaseSlot(core_.PanelKeys.AssignmentSlot))) return msg::Error;
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::Done;
}

// "Edit": the object the playback plays opens on its own screen, after a
// warning that every assignment of it changes with it (ENTER asks nothing).
MessageCode CChases::EditPlaybackObject(InputEvent* e) {
  const std::uint32_t page = core_.Modes.CurrentSubMode;
  const kelvo::CPlayback* pb = PlaybackUnderEdit();
  if (pb == nullptr) return msg::Error;
  if (e->code != kFnEnter) {
    const MessageCode answer = core_.AskUser(0, msg::OriginalWillBeModified, 0, 0);
    if (answer != msg::Done) return answer;
  }
  const std::uint32_t n = pb->Pot.AssignmentNum;
  if (n >= kFirstSubmasterScene && n <= kLastSubmasterScene) return msg::IllegalPlayback;
  const std::uint32_t step = pb->Pot.CurrStep;
  if (const MessageCode back = core_.GoBack(); msg::IsFailure(back)) return back;
  core_.Flags.EditFlag = 1;
  chase_edit_.SceneTimes = 1;
  if (page == 2) return EditPlaybackCue(n);
  const bool chase = page == 1;
  core_.Path.ObjectTypes[1] = chase ? kChaseType : kSceneType;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  const MessageCode r = chase ? CObjects::Of(core_).OpenChaseForEdit() : CObjects::Of(core_).OpenSceneForEdit();
  if (msg::IsFailure(r)) return r;
  core_.GoToMode(chase ? screen::kChaseStep : screen::kScene, 0, 1);
  core_.Path.ObjectTypes[1] = chase ? kChaseType : kSceneType;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  // The playback plays this object, so the directory has it and the
  // selection takes it.
  static_cast<void>(core_.NumberSelection.Add(chase ? CObjectDirectory::kChase : CObjectDirectory::kScene, n, 1));
  if (!chase) return CObjects::Of(core_).ViewSceneOnScreen(false);
  const MessageCode shown = ViewChaseStep(step == kNone32 ? 0 : step);
  core_.Path.ObjectTypes[2] = kStepType;
  return shown;
}

MessageCode CChases::EditPlaybackCue(std::uint32_t id) {
  const std::uint32_t q = PageOf(id);
  const std::uint32_t cue = NumberInPage(id);
  core_.Path.ObjectTypes[1] = kQlistType;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  const MessageCode r = CObjects::Of(core_).OpenSnapForEdit(id);
  if (msg::IsFailure(r)) return r;
  core_.GoToMode(screen::kCueEditor, 0, 1);
  core_.Path.TypeHere() = kCueType;
  return CCues::Of(core_).SelectCueNumber(static_cast<std::int32_t>(cue));
}
