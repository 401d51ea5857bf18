// The one road of an input event through the console core.
#include <cstdlib>

#include "controller/console_core.h"
#include "engine/panel_control_state.h"
#include "screens/help_texts.h"
#include "show_data/show_header.h"

namespace {
constexpr std::uint32_t kMaxPasses = 10;
constexpr std::uint32_t kPagedNumberPending = 0x200;  // StateFlags: a page-relative number waits
constexpr std::uint32_t kKeepFaderCatch = 0x40;       // StateFlags
constexpr std::uint32_t kPendingKept = 0x008 | 0x040 | 0x400;
constexpr std::uint32_t kMessageDisplay = 21;
}  // namespace

void CConsoleCore::ReplaceBySoftKey(InputEvent* e, bool keep_key_flag) {
  // An index beyond the bar reads as an empty slot: type 0, which no handler takes.
  const SoftKeySlot empty{};
  const SoftKeySlot& slot = e->argument < 12 ? SoftKeys[e->argument] : empty;
  e->code = static_cast<std::uint8_t>(slot.Function);
  e->argument = slot.Argument;
  e->value = 0;
  e->flags = slot.EventFlags() | (keep_key_flag ? event_flags::kKeyEvent : 0u);
}

void CConsoleCore::PreprocessWheel(InputEvent* e) {
  const std::uint32_t wheel = e->argument;
  const WheelSlot empty{};
  const WheelSlot& slot = wheel < 12 ? WheelSlots[wheel] : empty;
  // The wheel-bank pages remember this wheel as their bank's last one once
  // they exist.
  if (wheel == 3 || wheel == 4) {
    WheelAccumulator& acc = WheelAccumulators[wheel - 3];
    if (!DisplayScrollFlag && !acc.Bypass) {
      if (!acc.Admit(e->value) || e->value == 0) e->flags |= event_flags::kNoHandlers;
    }
  } else if (wheel != LastWheel || slot.Function != LastWheelFunction ||
             slot.Parameter != LastWheelParameter) {
    e->value = 0;
  }
  LastWheel = wheel;
  LastWheelFunction = slot.Function;
  LastWheelParameter = slot.Parameter;
  e->flags |= slot.EventFlags() | event_flags::kKeyEvent;
}

void CConsoleCore::PreprocessObjectNumber(InputEvent* e) {
  if (!PageNumberFlag || (e->flags & event_flags::kNumberPaged)) return;
  if (StateFlags & kPagedNumberPending) {
    const std::uint32_t page = PageSizeMode == 0 ? 20 : 12;
    const std::uint32_t level = CurrentLevel < 9 ? CurrentLevel : 8;
    const std::int32_t number = ObjectNumbers[level];
    if (number != -1) {
      e->argument = e->argument % page + static_cast<std::uint32_t>(number / 10) * 10 - 1;
    } else if (TypedNumber != 65535) {
      e->argument = e->argument % page + TypedNumber - 1;
      TypedNumber = 65535;
      TypedDigits = 0;
      StateFlags &= ~kPagedNumberPending;
    }
  } else {
    e->argument *= 10;
  }
  e->flags |= event_flags::kNumberPaged;
}

void CConsoleCore::RecomputeMapperContext() {
  const ModeTraits mode = CurrentModeTraits();
  if (PageSizeMode == 0) FaderLayout = 3;
  const bool takes_playback = (mode.Type & 0x01) || ViewFlag;
  const std::uint32_t level = CurrentLevel < 9 ? CurrentLevel : 8;
  MapperContext.ModeTakesPlaybackKeys = takes_playback;
  MapperContext.PlaybackSelectRemap = PageSizeMode == 0 && !takes_playback;
  MapperContext.NumberKeysSelectPlayback = takes_playback || FaderLayout != 3;
  PageNumberFlag = ObjectTypes[level] == 10 || EntryKind == 1;
  MapperContext.EditOrDeepLevel = EditFlag || CurrentLevel >= 5;
  DeepLevelFlag = CurrentLevel > 4;
  MapperContext.FaderLayoutIsContext = FaderLayout == 3;
  // With no number selection yet there are fewer than two numbers.
  MapperContext.SingleSelection = 1;
  if (FaderLayout == 3) {
    std::uint32_t mode_faders = ViewFlag ? 0 : mode.FaderMode;
    if (!ViewFlag && (kelvo::TheShowHeader().HasFlag(kelvo::SystemFlag::GroupMode) || FaderEditKind != 0))
      mode_faders = 2;
    SetFaderMode(mode_faders, (StateFlags & kKeepFaderCatch) != 0);
  } else {
    // The engine's matching flag is cleared with it once the engine exists.
    FaderEditKind = 0;
  }
  MapperContext.TextEntryActive = CurrentMode == 3;
  MapperContext.ListPage = PageBytes.Page;
  MapperContext.ListRow = PageBytes.Row;
  MapperContext.PageItems = GetFaderPageSize(PageSizeMode, FaderLayout, PagedFadersFlag != 0);
}

void CConsoleCore::DispatchInputEvent(InputEvent* e, std::uint32_t) {
  Mutex.Lock();
  RedispatchFlag = 1;
  if (HelpState != 0 && (e->flags & event_flags::kKeyEvent)) DispatchHelpEvent(e);

  for (std::uint32_t pass = 0; RedispatchFlag && pass < kMaxPasses; ++pass) {
    RedispatchFlag = 0;
    RedrawMask = 0xFF;
    ClearMessageArea();
    MessageCode result = msg::Done;

    switch (e->code) {
      case kFnWheel: PreprocessWheel(e); break;
      case kFnSoftKey: ReplaceBySoftKey(e, true); break;
      case kFnUKey: PreprocessObjectNumber(e); break;
      default: break;
    }
    CurrentEvent = *e;

    if (!(e->flags & event_flags::kNoHandlers)) {
      result = GenericHandler(*this, e);
      if (result == msg::IllegalKey) {
        result = ModeHandler(*this, e);
        if (e->flags & event_flags::kMergeState)
          StateFlags |= PendingStateFlags;
        else
          StateFlags = PendingStateFlags;
        PendingStateFlags &= kPendingKept;
      }
      if (e->flags & event_flags::kKeyEvent) DisplayMode = CurrentModeTraits().DisplayMode;
    }

    RecomputeMapperContext();

    if (result != msg::Done && result != msg::KeepMessage && !RedispatchFlag) {
      MessageNumber = static_cast<std::uint8_t>(result);
      DisplayMode = kMessageDisplay;
      MessageTimeout = -1;
    }
    // The next refresh selects the display mode's remembered page.
  }
  Mutex.Unlock();
}

void CConsoleCore::DispatchHelpEvent(InputEvent* e) {
  // Bounded like the main road, so a handler that always asks again cannot
  // hold the console.
  for (std::uint32_t pass = 0; RedispatchFlag && pass < kMaxPasses; ++pass) {
    RedispatchFlag = 0;
    RedrawMask = 0xFF;
    const std::uint32_t type = e->code;
    if (((type == kFnPlaybackSelect || type == kFnFlash) && !(e->flags & event_flags::kKeyEvent)) ||
        type == kFnShift)
      return;
    if (type == kFnWheel) {
      RedrawMask = 0x01;
      LastWheel = e->argument;
    } else {
      if (type == kFnSoftKey) ReplaceBySoftKey(e, false);
      ClearMessageArea();
      if (HelpState == 2) {
        // A help text is up: this key closes help and then runs normally.
        HelpState = 0;
        RedispatchFlag = 1;
        return;
      }
    }
    CurrentEvent = *e;
    MessageCode result = GenericHandler(*this, e);
    if (result == msg::IllegalKey) result = ModeHandler(*this, e);
    if (HelpState == 1) {
      ShowHelpText(HelpTexts[result <= msg::Done ? kHelpNoHelp : kHelpNotValid]);
    } else if (HelpState == 0) {
      BuildSoftKeyBar();
    }
  }
}
