// The playback control screen (PAUSE, ARROW and FREE applied to the select
// keys pressed next), SELECT onto playbacks, and the spot control commands.
#include "features/chases/chases.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "controller/keypad_entry.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/object_transfer/object_transfer.h"
#include "renderer/cell_grid.h"
#include "renderer/cell_text.h"
#include "renderer/display_page.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/playback_slots.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kPause = 0;
constexpr std::uint32_t kArrow = 1;
constexpr std::uint32_t kFree = 3;
constexpr std::uint32_t kHoldKeysKind = 21;
constexpr std::uint32_t kSlotOfPlayback = 4;  // playback p (1..22) plays on slot p + 4
constexpr std::uint32_t kGrabIndex = 21;       // playback 22, 0-based
constexpr std::uint32_t kLastQlistIndex = 20;
constexpr std::uint32_t kLastObjectIndex = 19;
constexpr std::uint32_t kMaxScene = 240;
constexpr std::uint32_t kRangeLimit = 20;
constexpr std::uint32_t kHold = 2;
// The ALL OFF group commands PAUSE, ARROW and FREE with SHIFT turn into.
constexpr std::uint32_t kShiftedPause = 1;
constexpr std::uint32_t kShiftedArrow = 8;
constexpr std::uint32_t kShiftedFree = 16;

}  // namespace

// ---- Screen 53 ----

// PAUSE, ARROW, HOLD and FREE on any screen that leaves them to the common
// keys. HOLD acts as the A/B select key of the playback control screen
// without leaving the screen; the others open that screen for their
// command, and with SHIFT apply it to every playback at once.
MessageCode CChases::OnHoldKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  const bool shift = core_.ShiftHeld();
  if (e->argument == kHold) {
    e->code = kFnPlaybackSelect;
    e->argument = 21;
    e->flags = event_flags::kKeyEvent;
    return core_.RunScreenHandler(screen::kPlaybackControls, e);
  }
  const std::uint32_t command = e->argument;
  ResetPlaybackControl();
  core_.GoToMode(screen::kPlaybackControls, static_cast<std::uint8_t>(command), 1);
  if (shift) {
    e->code = kFnPlaybackGroup;
    e->argument = command == kPause ? kShiftedPause : command == kArrow ? kShiftedArrow : kShiftedFree;
    core_.Dispatch.RedispatchFlag = 1;
  }
  return msg::Done;
}

std::uint16_t CChases::HoldKeyHelp(const InputEvent& e) const {
  if (!(e.flags & event_flags::kKeyEvent)) return kKeyTaken;
  // FREE with SHIFT is FREE ALL.
  if (e.argument == kFree && core_.ShiftHeld()) return kHelpFreeAll;
  return e.argument <= kFree ? kHelpPause + e.argument : kHelpNoHelp;
}

MessageCode CChases::TakePlaybackControlRelease(InputEvent* e) {
  // Releases only tell the screen that a held command key let go.
  if (!(e->flags & event_flags::kKeyEvent)) return OnPlaybackControlOtherKey(e);
  return msg::NotTaken;
}

MessageCode CChases::TakePbKey(InputEvent*) {
  core_.Keypad.pb_key = true;
  core_.ClearTypedNumber();
  return msg::Done;
}

MessageCode CChases::ApplyPlaybackControlEnter(InputEvent* e) {
  if (core_.Keypad.playback_index != 255) {
    CStore::Of(core_).SetFirstPlayback(static_cast<std::uint8_t>(core_.Keypad.playback_index + 1));
    core_.Keypad.playback_index = 255;
    return ApplyPlaybackCommandToRange();
  }
  return ApplyPlaybackCommand(e);
}

std::uint16_t CChases::PlaybackCommandKeyHelp(const InputEvent&) const {
  const std::uint32_t command = core_.Modes.CurrentSubMode;
  return command <= kFree ? kHelpPause + command : kHelpBack;
}

std::uint16_t CChases::PlaybackControlEnterHelp(const InputEvent& e) const {
  // A typed range is freed at once.
  return core_.Keypad.playback_index != 255 ? kKeyTaken : PlaybackCommandKeyHelp(e);
}

std::uint16_t CChases::PlaybackControlOtherKeyHelp(const InputEvent& e) const {
  // The digits are typed, and the first pass plays the preset flash keys.
  if (e.code == kFnKeypad || e.code == kFnPresetFlash) return 0;
  return control_.OneMoreKey ? kHelpBack : kKeyTaken;
}

MessageCode CChases::FreePlaybackIndex(std::uint32_t index) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr) return msg::Error;
  if (index == kGrabIndex) return CObjectTransfer::Of(core_).DeleteScene(0);
  const std::uint32_t slot = index + kelvo::kFirstPotSlot;
  if (CObjects::Of(core_).PlaysQlist(slot) != kNone32) return CCues::Of(core_).UnloadQlist(slot);
  return ep->ReleaseSlot(slot);
}

MessageCode CChases::ApplyPlaybackCommand(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  const std::uint32_t command = core_.Modes.CurrentSubMode;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr) return msg::Error;
  control_.CommandApplied = 1;
  const std::uint32_t p = e->argument;
  const std::uint32_t slot = p + kSlotOfPlayback;
  // The control screen was opened with a push, so there is a screen to go
  // back to when the command key is not held.
  switch (command) {
    case kPause:
      if (!core_.Keys->IsHeld(kHoldKeysKind, kPause)) static_cast<void>(core_.GoBack());
      return ep->ToggleHold(slot);
    case kArrow: {
      const kelvo::CPlayback* pb = slot < 27 ? core_.PlaybackInSlot(slot) : nullptr;
      if (pb == nullptr || CObjects::Of(core_).PlaybackSlotEmpty(slot) || pb->PlayState() == kelvo::pb::Waiting) return msg::Done;
      if (!core_.Keys->IsHeld(kHoldKeysKind, kArrow)) static_cast<void>(core_.GoBack());
      return ep->ToggleDirection(slot);
    }
    case kFree:
      if (CStore::Of(core_).PlaybackStoreMode() && core_.Entry.TypedNumber != keypad::kNoNumber && core_.Entry.TypedNumber >= 1) {
        const std::uint32_t typed = core_.Entry.TypedNumber;
        core_.ClearTypedNumber();
        return FreePlaybackIndex(typed - 1);
      }
      if (!core_.Keys->IsHeld(kHoldKeysKind, kFree) && !control_.OneMoreKey) static_cast<void>(core_.GoBack());
      if (p == 0) return msg::Done;
      return FreePlaybackIndex(p - 1);
    default: return msg::Error;
  }
}

// A typed range of playbacks is freed, whichever command opened the screen.
MessageCode CChases::ApplyPlaybackCommandToRange() {
  if (CStore::Of(core_).FirstPlayback() == 255 || core_.Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  const std::uint32_t first = CStore::Of(core_).FirstPlayback();
  const std::uint32_t last = std::min<std::uint32_t>(core_.Entry.TypedNumber, kRangeLimit);
  CStore::Of(core_).SetFirstPlayback(255);
  core_.ClearTypedNumber();
  // Each playback of the range is freed on its own: one with nothing to free
  // (no GRAB scene, say) does not stop the others.
  for (std::uint32_t p = first; p >= 1 && p <= last; ++p) static_cast<void>(FreePlaybackIndex(p - 1));
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::Done;
}

MessageCode CChases::ApplyPlaybackCommandToAll(InputEvent* e) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr) return msg::Error;
  switch (core_.Modes.CurrentSubMode) {
    case kPause:
      // Opened with a push: there is a screen to go back to.
      static_cast<void>(core_.GoBack());
      return ep->ApplyHoldAll(e->argument);
    case kArrow: return ep->ToggleDirectionAll();
    case kFree:
      CObjects::Of(core_).UnpinLookUnderEdit();
      // FREE ALL frees what there is: no GRAB scene to delete is no error,
      // the entry points fail only without an engine (no pots to free), and
      // the Qlist playback is a slot of every engine.
      static_cast<void>(CObjectTransfer::Of(core_).DeleteScene(0));
      static_cast<void>(ep->ReleaseAllPots(true));
      static_cast<void>(CCues::Of(core_).UnloadQlist(kelvo::kQlistSlot));
      return msg::Done;
    default: return msg::Error;
  }
}

MessageCode CChases::OnPlaybackControlOtherKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) {
    // Opened with a push: there is a screen to go back to.
    if (control_.CommandApplied && core_.Modes.CurrentSubMode == kFree) static_cast<void>(core_.GoBack());
    return msg::Done;
  }
  if (!control_.OneMoreKey) {
    control_.OneMoreKey = 1;
    return msg::Done;
  }
  const bool opening = e->code == kFnHoldKeys && e->argument == core_.Modes.CurrentSubMode;
  control_ = {};
  if (const MessageCode back = core_.GoBack(); msg::IsFailure(back)) return back;
  if (!opening) core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CChases::OnBackStub(InputEvent*) {
  return core_.GoBack();
}

// ---- Screen 54: SELECT ----

MessageCode CChases::LoadSelectionOnSelectKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return LoadSelectionOnPlayback(e->argument - 1);
}

MessageCode CChases::LoadSelectionOnTypedPlayback(InputEvent*) {
  MessageCode r;
  if (core_.Keypad.playback_index != 255 && core_.Keypad.pb_key && core_.Entry.TypedNumber != keypad::kNoNumber) {
    r = LoadSelectionOnPlaybackRange(core_.Keypad.playback_index + 1u, core_.Entry.TypedNumber);
    core_.Keypad.playback_index = 255;
  } else {
    r = LoadSelectionOnPlayback(core_.Entry.TypedNumber - 1u);
  }
  core_.ClearTypedNumber();
  return r;
}

MessageCode CChases::RefuseKey(InputEvent*) { return msg::IllegalKey; }

MessageCode CChases::OnAssignPlaybackOtherKey(InputEvent* e) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) {
    screen::Id previous = screen::kMain;
    std::uint8_t sub = 0;
    if (core_.PeekPreviousMode(&previous, &sub) && previous == screen::kScene) return msg::Done;
    if (const MessageCode back = core_.GoBack(); msg::IsFailure(back)) return back;
    core_.Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  // The key still does its own work; a selection that could not be loaded
  // is told when the key has nothing of its own to say.
  const MessageCode loaded = LoadSelectionOnPlayback(core_.Entry.TypedNumber - 1u);
  core_.ClearTypedNumber();
  const MessageCode r = core_.CommonKeyHandler(e);
  return msg::IsFailure(loaded) && r == msg::Done ? loaded : r;
}

std::uint16_t CChases::AssignPlaybackEnterHelp(const InputEvent&) const {
  // A typed range of playbacks is loaded at once.
  const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber;
  return core_.Keypad.playback_index != 255 && core_.Keypad.pb_key && typed ? kKeyTaken : kHelpSelectPlaybacks;
}

std::uint16_t CChases::AssignPlaybackOtherKeyHelp(const InputEvent&) const {
  return core_.Entry.TypedNumber != keypad::kNoNumber ? kHelpSelectPlaybacks : 0;
}

MessageCode CChases::LoadObjectOnPlaybackIndex(std::uint32_t type, std::uint32_t n, std::uint32_t index) {
  const std::uint32_t slot = index + kelvo::kFirstPotSlot;
  switch (type) {
    case kObjScene:
      if (n > kMaxScene) return msg::IllegalNumber;
      return CObjects::Of(core_).LoadSceneOnPlayback(slot, n);
    case kObjChase: return CObjects::Of(core_).LoadChaseOnPlayback(slot, n);
    case kObjQlist: return CCues::Of(core_).LoadQlistWithRetry(slot, n);
    default: return msg::Error;
  }
}

MessageCode CChases::LoadSelectionOnPlayback(std::uint32_t p) {
  if (p == kGrabIndex) return msg::IllegalPlayback;
  const std::uint32_t type = core_.Path.ObjectTypes[1];
  const std::uint32_t limit = type == kObjQlist ? kLastQlistIndex : kLastObjectIndex;
  MessageCode r = msg::Error;
  if (p <= limit) {
    std::uint32_t index = p;
    for (std::uint32_t n : CObjectTransfer::Of(core_).CopySources()) {
      if (index > limit) break;
      r = LoadObjectOnPlaybackIndex(type, n, index++);
      if (r != msg::Done) break;
    }
  }
  if (r == msg::Done || r == msg::Error) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  return r;
}

MessageCode CChases::LoadSelectionOnPlaybackRange(std::uint32_t first, std::uint32_t last) {
  const std::uint32_t type = core_.Path.ObjectTypes[1];
  const std::vector<std::uint32_t> objects = CObjectTransfer::Of(core_).CopySources();
  if (first == 0 || objects.empty()) return msg::Error;
  MessageCode r = msg::Error;
  if (objects.size() <= 1) {
    // One object on every playback of the range.
    for (std::uint32_t p = first; p <= last && p <= kRangeLimit; ++p) {
      r = LoadObjectOnPlaybackIndex(type, objects.front(), p - 1);
      if (r != msg::Done) break;
    }
  } else if (first < kRangeLimit) {
    std::uint32_t p = first;
    for (std::uint32_t n : objects) {
      if (p > kRangeLimit) break;
      r = LoadObjectOnPlaybackIndex(type, n, p++ - 1);
      if (r != msg::Done) break;
    }
  }
  if (r == msg::Done || r == msg::Error) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  return r;
}

// ---- Screen 55: spot control ----

MessageCode CChases::GoToMainScreen(InputEvent*) {
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::Done;
}

MessageCode CChases::ApplySpotControl(InputEvent* e) {
  core_.ClearTypedNumber();
  if (!CProgrammer::Of(core_).HasFixtureSelection()) return msg::NoSelection;
  if (e->argument == 0) return msg::Done;
  CProgrammer::Of(core_).FillFixtureTimeArray(static_cast<std::uint8_t>(e->argument - 1));
  if (core_.Services.Engine != nullptr) CProgrammer::Of(core_).BuildFixedLevelTable(core_.Services.Engine->FixedLevels());
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::Done;
}
