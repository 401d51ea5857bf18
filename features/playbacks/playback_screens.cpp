// The screens the playbacks are freed and chosen from: the free-playback
// screen (91), the playback number screen (115) and the view screen (119).
#include "features/playbacks/playbacks.h"

#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kGrabPlayback = 21;    // counted from 0
constexpr std::uint32_t kQlistPlayback = 20;   // the crossfader
constexpr std::uint32_t kSlotOfPlayback = 5;   // playback p plays on slot p + 5
constexpr std::uint32_t kPlayBackType = 8;
constexpr std::uint32_t kSceneType = 1, kQlistType = 9, kCueType = 10;

}  // namespace

MessageCode CPlaybackKeys::FreeSelectedPlayback(InputEvent* e) {
  core_.ClearTypedNumber();
  return FreePlayback(e->argument - 1);
}

// The typed number counts playbacks from 1, so typing 3 frees playback 2 on slot 7; with nothing
// typed the key does nothing.
MessageCode CPlaybackKeys::FreeTypedPlayback(InputEvent*) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  const std::uint32_t p = core_.Entry.TypedNumber - 1u;
  core_.ClearTypedNumber();
  return FreePlayback(p);
}

MessageCode CPlaybackKeys::LeaveFreePlaybackScreen(InputEvent*) {
  core_.GoToMode(screen::kMain, 0, 1);
  core_.Flags.EditFlag = 0;
  return msg::IllegalKey;
}

// Playback 21, the grab, is freed by unpinning the look under edit and deleting scene 0. Any other
// playback releases its slot, or unloads its Qlist if it plays one. A slot with nothing in it and
// no Qlist is already free, so it returns Done. Every failure is reported as Error.
MessageCode CPlaybackKeys::FreePlayback(std::uint32_t p) {
  if (p > kGrabPlayback) return msg::Error;
  if (p == kGrabPlayback) {
    CObjects::Of(core_).UnpinLookUnderEdit();
    return CObjectTransfer::Of(core_).DeleteScene(0);
  }
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  const std::uint32_t slot = p + kSlotOfPlayback;
  kelvo::CPlayback* pb = ep != nullptr ? ep->Playback(slot) : nullptr;
  if (pb == nullptr) return msg::Error;
  const bool qlist = CObjects::Of(core_).PlaysQlist(slot) != kNone32;
  if (pb->Pot.Mode == kelvo::PlaybackKind::kEmpty && !qlist) return msg::Done;
  pb->SetPendingGo(nullptr);
  MessageCode r;
  if (!qlist) {
    // The path names the playback only while its slot is released. It is cleared below whichever
    // way the release went.
    core_.Path.ObjectTypes[1] = kPlayBackType;
    core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(p + 1);
    r = ep->ReleaseSlot(slot);
  } else {
    r = CCues::Of(core_).UnloadQlist(slot);
  }
  core_.Path.ObjectTypes[1] = 0;
  core_.Path.ObjectNumbers[1] = -1;
  core_.Flags.EditFlag = 0;
  return msg::IsSuccess(r) ? msg::Done : msg::Error;
}

// Argument 0 steps back, 1 steps forward, and any higher argument is ignored. The step follows the
// type of the object on the path's current level. Scenes and cues reload the view only after a
// successful step. A Qlist just steps. Any other type does nothing.
MessageCode CPlaybackKeys::StepViewedObject(InputEvent* e) {
  if (e->argument >= 2) return msg::Done;
  const bool next = e->argument == 1;
  const std::uint32_t level = core_.Path.Level();
  switch (core_.Path.ObjectTypes[level]) {
    case kSceneType: {
      const MessageCode r = CObjects::Of(core_).StepObjectOnScreen(e, kSceneType);
      core_.Dispatch.RedispatchFlag = 0;  // the view loads the stepped scene itself
      return msg::IsSuccess(r) ? CObjects::Of(core_).ViewSceneOnScreen(false) : r;
    }
    case kCueType: {
      const MessageCode r = CCues::Of(core_).StepCue(next);
      return msg::IsSuccess(r) ? CObjects::Of(core_).ViewCueOnScreen(false) : r;
    }
    case kQlistType: return CCues::Of(core_).StepQlist(next);
    default: return msg::Done;
  }
}

MessageCode CPlaybackKeys::LeaveViewScreen(InputEvent*) { return CObjects::Of(core_).LeaveViewScreen(); }

MessageCode CPlaybackKeys::ToggleViewTimeKind(InputEvent*) { return CProgrammer::Of(core_).ToggleParameterTimeKind(); }

MessageCode CPlaybackKeys::KeepViewScreen(InputEvent*) { return msg::Done; }
