// The keys of the screens the playbacks are run from: the main screen 0
// (the parent of most screens), the free-playback and playback number
// screens, and the view screen.
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/object_transfer/object_transfer.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "tables/mode_table.h"
#include "features/cues/cues.h"

namespace {

constexpr std::size_t kHelpEnter = 327;
constexpr std::size_t kHelpStep = 83;
constexpr std::uint32_t kGrabPlayback = 21;    // counted from 0
constexpr std::uint32_t kQlistPlayback = 20;   // the crossfader
constexpr std::uint32_t kSlotOfPlayback = 5;   // playback p plays on slot p + 5
constexpr std::uint32_t kPlayBackType = 8;
constexpr std::uint32_t kIoScreen = 141;
constexpr std::uint8_t kFreeCommand = 3;  // screen 53's sub-mode for FREE
constexpr std::uint32_t kSceneType = 1, kQlistType = 9, kCueType = 10;

}  // namespace

// ---- Screen 0 ----

MessageCode CConsoleCore::OnMainScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnBank:
    case kFnLib: return OnLibKey(e);
    case kFnScene: return OnSceneKey(e);
    case kFnChase: return OnChaseKey(e);
    case kFnSnap: return OnSnapKey(e);
    case kFnQlist: return OnQlistKey(e);
    case kFnGroup: return OnGroupKey(e);
    case kFnPark: return OnParkKey(e);
    case kFnStartUp: return StartUp(static_cast<std::uint8_t>(e->argument), 0);
    case kFnSnapRecall: return OnSnapRecallKey(e);
    case kFnCue: return OnCueKey(e);
    case kFnEffect:
    case kFnEffectAlt: return OnEffectKey(e);
    case kFnEnter:
      if (Help.State == 1) return ShowKeyHelp(kHelpEnter);
      return OnShiftedEnterOrStep(e);
    case kFnStep:
      if (Help.State == 1) return ShowKeyHelp(kHelpStep);
      return OnShiftedEnterOrStep(e);
    case kFnSelectionPattern:
      Prompt.ActiveKey = 1;
      return OnSelectionPatternKey(e);
    case kFnActiveAll:
      Prompt.ActiveKey = 1;
      return Programmer().OnActiveAllKey(e);
    case kFnSoundToLight: return RunScreenHandler(kIoScreen, e);  // as on the I/O screen
    case kFnExtra: return Patch().OnDimPatchKey(e);
    default: return CommonKeyHandler(e);
  }
}

MessageCode CConsoleCore::OnShiftedEnterOrStep(InputEvent* e) {
  if (!ShiftHeld() || PendingPlaybackState != 2) return CommonKeyHandler(e);
  PendingPlaybackState = 0;
  Toggles.PlaybackTarget = 0;
  return msg::Done;
}

// ---- Screen 91, free playback ----

MessageCode CConsoleCore::OnFreePlaybackScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnPlaybackSelect:
      ClearTypedNumber();
      return FreePlayback(e->argument - 1);
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter: {
      if (Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
      const std::uint32_t p = Entry.TypedNumber - 1u;
      ClearTypedNumber();
      return FreePlayback(p);
    }
    default:
      GoToMode(0, 0, 1);
      Flags.EditFlag = 0;
      return msg::IllegalKey;
  }
}

MessageCode CConsoleCore::FreePlayback(std::uint32_t p) {
  if (p > kGrabPlayback) return msg::Error;
  if (p == kGrabPlayback) {
    UnpinObject(Store.LookUnderEdit);
    return ObjectTransfer().DeleteScene(0);
  }
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  const std::uint32_t slot = p + kSlotOfPlayback;
  kelvo::CPlayback* pb = ep != nullptr ? ep->Playback(slot) : nullptr;
  if (pb == nullptr) return msg::Error;
  const bool qlist = PlaysQlist(slot) != kNone32;
  if (pb->Pot.Mode == 0 && !qlist) return msg::Done;
  pb->SetPendingGo(nullptr);
  MessageCode r;
  if (!qlist) {
    Path.ObjectTypes[1] = kPlayBackType;
    Path.ObjectNumbers[1] = static_cast<std::int32_t>(p + 1);
    r = ep->ReleaseSlot(slot);
  } else {
    r = Cues().UnloadQlist(slot);
  }
  Path.ObjectTypes[1] = 0;
  Path.ObjectNumbers[1] = -1;
  Flags.EditFlag = 0;
  return r > msg::Done ? msg::Error : msg::Done;
}

MessageCode CConsoleCore::FreeAllPlaybacks() {
  MessageCode last = msg::Done;
  for (std::uint32_t p = 0; p <= kQlistPlayback; ++p) {
    const MessageCode r = FreePlayback(p);
    if (r != msg::Done) last = r;
  }
  return last;
}

// ---- Screen 115, playback number ----

MessageCode CConsoleCore::OnPlaybackNumberScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnKeypad: return KeypadEntry(e);
    case kFnShiftOn: return SelectPlaybackRange(e);
    case kFnCue: return Cues().StartLinkStore(e);
    default: return Chases().OnPlaybackControlOtherKey(e);
  }
}

// ---- Screen 119, view ----

MessageCode CConsoleCore::OnViewScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnReset:
    case kFnBack: return LeaveViewScreen();
    case kFnPrevNext: {
      if (e->argument >= 2) return msg::Done;
      const bool next = e->argument == 1;
      const std::uint32_t level = Path.Level();
      switch (Path.ObjectTypes[level]) {
        case kSceneType: {
          const MessageCode r = StepObjectOnScreen(e, kSceneType);
          Dispatch.RedispatchFlag = 0;  // the view loads the stepped scene itself
          return msg::IsSuccess(r) ? ViewSceneOnScreen(false) : r;
        }
        case kCueType: {
          const MessageCode r = Cues().StepCue(next);
          return msg::IsSuccess(r) ? ViewCueOnScreen(false) : r;
        }
        case kQlistType: return Cues().StepQlist(next);
        default: return msg::Done;
      }
    }
    case kFnTime: return Programmer().ToggleParameterTimeKind();
    default: return msg::Done;
  }
}
