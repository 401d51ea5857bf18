// The playback control screen (PAUSE, ARROW and FREE applied to the select
// keys pressed next), SELECT onto playbacks, and the spot control commands.
#include <algorithm>
#include <vector>

#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "renderer/display_page.h"
#include "features/cues/cues.h"
#include <cstring>

#include "renderer/cell_grid.h"
#include "renderer/cell_text.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/playback_slots.h"
#include "show_data/rig_setup.h"

namespace {

// Sub-mode values compared with Modes.CurrentSubMode. While help is on, they also pick the help
// page as kHelpHoldKeys plus the value, so FREE (3) shows page 306.
constexpr std::uint32_t kPause = 0;
constexpr std::uint32_t kArrow = 1;
constexpr std::uint32_t kFree = 3;
constexpr std::uint32_t kHoldKeysKind = 21;
constexpr std::uint32_t kSlotOfPlayback = 4;  // playback p (1..22) plays on slot p + 4
// Freeing this index deletes scene 0 instead of releasing a slot or unloading a Qlist.
constexpr std::uint32_t kGrabIndex = 21;       // playback 22, 0-based
// Highest 0-based index a SELECT may fill: Qlists reach index 20 (playback 21), scenes and chases
// stop at index 19 (playback 20).
constexpr std::uint32_t kLastQlistIndex = 20;
constexpr std::uint32_t kLastObjectIndex = 19;
// Scene numbers above this are refused with IllegalNumber before any loader runs.
constexpr std::uint32_t kMaxScene = 240;
// Highest 1-based playback a range reaches, for FREE ranges and SELECT ranges alike.
constexpr std::uint32_t kRangeLimit = 20;
constexpr std::size_t kHelpHoldKeys = 303;      // PAUSE, DIRECTION, HOLD, FREE
constexpr std::size_t kHelpBack = 5;
constexpr std::size_t kHelpAll = 141;
constexpr std::size_t kHelpSelect = 142;
constexpr std::size_t kHelpControl = 118;

}  // namespace

// ---- Screen 53 ----

MessageCode CConsoleCore::FreePlaybackIndex(std::uint32_t index) {
  // The index is 0-based. A slot playing a Qlist is unloaded through the cue feature; any other
  // slot is released by the engine.
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (ep == nullptr) return msg::Error;
  if (index == kGrabIndex) return DeleteScene(0);
  const std::uint32_t slot = index + kelvo::kFirstPotSlot;
  if (PlaysQlist(slot) != kNone32) return Cues().UnloadQlist(slot);
  return ep->ReleaseSlot(slot);
}

// Only key events act. Each command works on slot p + 4, so playback 1 goes to slot 5.
// CommandApplied is read by OnPlaybackControlOtherKey to leave FREE on the next non-key event.
MessageCode CConsoleCore::ApplyPlaybackCommand(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  const std::uint32_t command = Modes.CurrentSubMode;
  if (Help.State == 1) return ShowKeyHelp(command <= kFree ? kHelpHoldKeys + command : kHelpBack);
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (ep == nullptr) return msg::Error;
  PlaybackControl.CommandApplied = 1;
  const std::uint32_t p = e->argument;
  const std::uint32_t slot = p + kSlotOfPlayback;
  switch (command) {
    case kPause:
      // The screen stays open while Keys reports the PAUSE command key held, so several playbacks
      // can be paused in a row.
      if (!Keys->IsHeld(kHoldKeysKind, kPause)) GoBack();
      return ep->ToggleHold(slot);
    case kArrow: {
      // Slots from 27 up are not looked up. For example, p = 22 looks up slot 26, but p = 23 gives
      // slot 27 and ends the command.
      const kelvo::CPlayback* pb = slot < 27 ? PlaybackInSlot(slot) : nullptr;
      // An empty slot or a waiting playback is left alone, and the screen stays open.
      if (pb == nullptr || PlaybackSlotEmpty(slot) || pb->PlayState() == kelvo::pb::Waiting) return msg::Done;
      if (!Keys->IsHeld(kHoldKeysKind, kArrow)) GoBack();
      return ep->ToggleDirection(slot);
    }
    case kFree:
      // In playback store mode, a typed number of at least 1, other than 65535, names the playback
      // to free and wins over the key's argument. Typed 5 frees index 4, and the typed number is
      // cleared first.
      if (StoreTargets.PlaybackStoreMode && Entry.TypedNumber != 65535 && Entry.TypedNumber >= 1) {
        const std::uint32_t typed = Entry.TypedNumber;
        ClearTypedNumber();
        return FreePlaybackIndex(typed - 1);
      }
      // OneMoreKey also keeps FREE open after a release.
      if (!Keys->IsHeld(kHoldKeysKind, kFree) && !PlaybackControl.OneMoreKey) GoBack();
      // An argument of 0 names no playback and does nothing.
      if (p == 0) return msg::Done;
      return FreePlaybackIndex(p - 1);
    default: return msg::Error;
  }
}

// Acts only in FREE with a first playback set (255 marks none) and a typed last number. Both
// markers are cleared before the loop, and the results of the single frees are not checked. With
// first = 3 and typed 25, playbacks 3 to 20 (indices 2 to 19) are freed. With first = 0, the p >=
// 1 test stops the loop at once.
MessageCode CConsoleCore::ApplyPlaybackCommandToRange() {
  if (Modes.CurrentSubMode != kFree || StoreTargets.FirstPlayback == 255 || Entry.TypedNumber == 65535)
    return msg::Done;
  const std::uint32_t first = StoreTargets.FirstPlayback;
  const std::uint32_t last = std::min<std::uint32_t>(Entry.TypedNumber, kRangeLimit);
  StoreTargets.FirstPlayback = 255;
  ClearTypedNumber();
  for (std::uint32_t p = first; p >= 1 && p <= last; ++p) FreePlaybackIndex(p - 1);
  return GoToMode(0, 0, 1);
}

// PAUSE leaves the screen and passes the event argument on to hold all. ARROW flips all directions
// and stays. FREE unpins the look under edit, deletes scene 0, releases all pots and unloads the
// Qlist slot, ignoring each result.
MessageCode CConsoleCore::ApplyPlaybackCommandToAll(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpAll);
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (ep == nullptr) return msg::Error;
  switch (Modes.CurrentSubMode) {
    case kPause:
      GoBack();
      return ep->ApplyHoldAll(e->argument);
    case kArrow: return ep->ToggleDirectionAll();
    case kFree:
      UnpinObject(Store.LookUnderEdit);
      DeleteScene(0);
      ep->ReleaseAllPots(true);
      Cues().UnloadQlist(kelvo::kQlistSlot);
      return msg::Done;
    default: return msg::Error;
  }
}

MessageCode CConsoleCore::OnPlaybackControlOtherKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) {
    // After a command in FREE, the first non-key event closes the screen.
    if (PlaybackControl.CommandApplied && Modes.CurrentSubMode == kFree) GoBack();
    return msg::Done;
  }
  // The first other key only arms OneMoreKey and is swallowed; the next one closes the screen.
  if (!PlaybackControl.OneMoreKey) {
    PlaybackControl.OneMoreKey = 1;
    return msg::Done;
  }
  if (Help.State == 1) return ShowKeyHelp(kHelpBack);
  // Captured before PlaybackControl is reset. Pressing the hold-key function of the same sub-mode
  // just closes; any other key sets RedispatchFlag after GoBack.
  const bool opening = e->code == kFnHoldKeys && e->argument == Modes.CurrentSubMode;
  PlaybackControl = {};
  GoBack();
  if (!opening) Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CConsoleCore::OnBackStub(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpBack);
  return GoBack();
}

// ---- Screen 54: SELECT ----

MessageCode CConsoleCore::LoadObjectOnPlaybackIndex(std::uint32_t type, std::uint32_t n, std::uint32_t index) {
  // The 0-based index becomes a slot through kFirstPotSlot. Qlists go through the retrying loader;
  // unknown types give Error.
  const std::uint32_t slot = index + kelvo::kFirstPotSlot;
  switch (type) {
    case kObjScene:
      if (n > kMaxScene) return msg::IllegalNumber;
      return LoadSceneOnPlayback(slot, n);
    case kObjChase: return LoadChaseOnPlayback(slot, n);
    case kObjQlist: return Cues().LoadQlistWithRetry(slot, n);
    default: return msg::Error;
  }
}

// Sources go onto consecutive indices from p up to the limit, stopping at the first failure. For
// Qlists 5, 6, 7 with p = 19, Qlist 5 lands on 19, Qlist 6 on 20, and Qlist 7 is dropped. If p
// passes the limit or there are no sources, r stays Error.
MessageCode CConsoleCore::LoadSelectionOnPlayback(std::uint32_t p) {
  if (Help.State == 1) return ShowKeyHelp(kHelpSelect);
  if (p == kGrabIndex) return msg::IllegalPlayback;
  const std::uint32_t type = Path.ObjectTypes[1];
  const std::uint32_t limit = type == kObjQlist ? kLastQlistIndex : kLastObjectIndex;
  MessageCode r = msg::Error;
  if (p <= limit) {
    std::uint32_t index = p;
    for (std::uint32_t n : CopySources()) {
      if (index > limit) break;
      r = LoadObjectOnPlaybackIndex(type, n, index++);
      if (r != msg::Done) break;
    }
  }
  // Done and Error both leave for mode 0; any other failure keeps the current mode.
  if (r == msg::Done || r == msg::Error) GoToMode(0, 0, 1);
  return r;
}

// Both ends are 1-based playbacks.
MessageCode CConsoleCore::LoadSelectionOnPlaybackRange(std::uint32_t first, std::uint32_t last) {
  const std::uint32_t type = Path.ObjectTypes[1];
  const std::vector<std::uint32_t> objects = CopySources();
  if (first == 0 || objects.empty()) return msg::Error;
  MessageCode r = msg::Error;
  // With one object, the range end counts. With several, it is ignored and the objects fill
  // playbacks from first up to 20.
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
  if (r == msg::Done || r == msg::Error) GoToMode(0, 0, 1);
  return r;
}

// ---- Screen 55: spot control ----

MessageCode CConsoleCore::ApplySpotControl(InputEvent* e) {
  // The typed number is cleared even when the command is refused for lack of a fixture selection.
  if (Help.State == 1) return ShowKeyHelp(kHelpControl);
  ClearTypedNumber();
  if (!HasFixtureSelection()) return msg::NoSelection;
  if (e->argument == 0) return msg::Done;
  // Argument n selects entry n - 1, narrowed to a byte. The fixed-level table is rebuilt only when
  // an engine exists.
  FillFixtureTimeArray(static_cast<std::uint8_t>(e->argument - 1));
  if (Engine != nullptr) BuildFixedLevelTable(Engine->FixedLevels());
  return GoToMode(0, 0, 1);
}
