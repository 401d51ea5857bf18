// The one road of an input event through the console core.
#include <cstdlib>

#include "controller/console_core.h"
#include "controller/engine_busy_guard.h"
#include "engine/panel_control_state.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"

namespace {
constexpr std::uint32_t kMaxPasses = 10;
constexpr std::uint32_t kMessageDisplay = 21;

// The first pass's keys that still work while the start-up lock holds: they
// play and light the stage, page, lock an axis and show help, and open no
// screen.
bool WorksWhileLocked(std::uint8_t code) {
  switch (code) {
    case kFnGo:
    case kFnPage:
    case kFnBlackout:
    case kFnLock:
    case kFnMode:
    case kFnPresetFlash:
    case kFnHelp:
    case kFnKeypad:  // SHIFT with a digit picks a display layout; a digit goes on to the lock screen
      return true;
    default:
      return false;
  }
}
}  // namespace

void CConsoleCore::ReplaceBySoftKey(InputEvent* e, bool keep_key_flag) {
  // The key is read from the bar of the layer the touch was made on, not
  // from the bar last painted, which may be older than a SHIFT.
  BuildSoftKeyBar((e->flags & event_flags::kShiftLayer) != 0);
  // An index beyond the bar reads as an empty slot: type 0, which no handler takes.
  const SoftKeySlot empty{};
  const SoftKeySlot& slot = e->argument < 12 ? Screen.SoftKeys[e->argument] : empty;
  e->code = static_cast<std::uint8_t>(slot.Function);
  e->argument = slot.Argument;
  e->value = 0;
  e->flags = slot.EventFlags() | (keep_key_flag ? event_flags::kKeyEvent : 0u);
}

void CConsoleCore::PreprocessWheel(InputEvent* e) {
  const std::uint32_t wheel = e->argument;
  const WheelSlot empty{};
  const WheelSlot& slot = wheel < 12 ? Screen.WheelSlots[wheel] : empty;
  // The wheel-bank pages remember this wheel as their bank's last one once
  // they exist.
  if (wheel == 3 || wheel == 4) {
    WheelAccumulator& acc = WheelAccumulators[wheel - 3];
    if (!Display.DisplayScrollFlag && !acc.Bypass) {
      if (!acc.Admit(e->value) || e->value == 0) e->flags |= event_flags::kNoHandlers;
    }
  } else if (wheel != Wheels.LastWheel || slot.Function != Wheels.LastWheelFunction ||
             slot.Parameter != Wheels.LastWheelParameter) {
    e->value = 0;
  }
  Wheels.LastWheel = wheel;
  Wheels.LastWheelFunction = slot.Function;
  Wheels.LastWheelParameter = slot.Parameter;
  e->flags |= slot.EventFlags() | event_flags::kKeyEvent;
}

void CConsoleCore::PreprocessObjectNumber(InputEvent* e) {
  if (!Path.PageNumberFlag || (e->flags & event_flags::kNumberPaged)) return;
  if (Dispatch.StateFlags & state_flag::kPointTyped) {
    const std::uint32_t page = Services.Panel->PageSizeMode == 0 ? 20 : 12;
    const std::uint32_t level = Path.Level();
    const std::int32_t number = Path.ObjectNumbers[level];
    if (number != -1) {
      e->argument = e->argument % page + static_cast<std::uint32_t>(number / 10) * 10 - 1;
    } else if (Entry.TypedNumber != keypad::kNoNumber) {
      e->argument = e->argument % page + Entry.TypedNumber - 1;
      Entry.TypedNumber = keypad::kNoNumber;
      Entry.TypedDigits = 0;
      Dispatch.StateFlags &= ~state_flag::kPointTyped;
    }
  } else {
    e->argument *= 10;
  }
  e->flags |= event_flags::kNumberPaged;
}

void CConsoleContext::RecomputeMapperContext() {
  const ModeTraits mode = CurrentModeTraits();
  if (Services.Panel->PageSizeMode == 0) Services.Panel->FaderLayout = 3;
  const bool takes_playback = (mode.Type & kModePlayback) || Flags.ViewFlag;
  const std::uint32_t level = Path.Level();
  MapperContext.ModeTakesPlaybackKeys = takes_playback;
  MapperContext.PlaybackSelectRemap = Services.Panel->PageSizeMode == 0 && !takes_playback;
  MapperContext.NumberKeysSelectPlayback = takes_playback || Services.Panel->FaderLayout != 3;
  Path.PageNumberFlag = Path.ObjectTypes[level] == 10 || Entry.EntryKind == 1;
  MapperContext.EditOrDeepLevel = Flags.EditFlag || Path.CurrentLevel >= 5;
  Path.DeepLevelFlag = Path.CurrentLevel > 4;
  MapperContext.FaderLayoutIsContext = Services.Panel->FaderLayout == 3;
  // With no number selection yet there are fewer than two numbers.
  MapperContext.SingleSelection = 1;
  if (Services.Panel->FaderLayout == 3) {
    std::uint32_t mode_faders = Flags.ViewFlag ? 0 : mode.FaderMode;
    if (!Flags.ViewFlag && (Services.Header->HasFlag(kelvo::SystemFlag::GroupMode) || FaderEditKind != 0))
      mode_faders = 2;
    Services.Panel->SetFaderMode(mode_faders, (Dispatch.StateFlags & state_flag::kKeepFaderCatch) != 0);
  } else {
    // The engine's matching flag is cleared with it once the engine exists.
    FaderEditKind = 0;
  }
  MapperContext.TextEntryActive = Modes.CurrentMode == screen::kTextEntry;
  MapperContext.ListPage = PageBytes.Page;
  MapperContext.ListRow = PageBytes.Row;
  MapperContext.PageItems = GetFaderPageSize(Services.Panel->PageSizeMode, Services.Panel->FaderLayout, Display.PagedFadersFlag != 0);
}

CConsoleContext::HeldLocks CConsoleContext::ReleaseLocks() {
  HeldLocks held;
  held.engine = Services.Engine != nullptr ? Services.Engine->LeaveAll() : 0;
  held.mutex = Mutex.ReleaseAll();
  return held;
}

void CConsoleContext::RetakeLocks(HeldLocks held) {
  Mutex.Relock(held.mutex);
  if (Services.Engine != nullptr) Services.Engine->EnterAgain(held.engine);
}

void CConsoleCore::DispatchInputEvent(InputEvent* e) {
  Mutex.Lock();
  // The programmer and the playbacks change whole under the output tick.
  EngineBusyGuard engine(Services.Engine);
  Dispatch.RedispatchFlag = 1;
  if (Help.State != 0 && (e->flags & event_flags::kKeyEvent)) DispatchHelpEvent(e);
  // Wheels and touches come without the key flag (a wheel gains it below).
  const bool key_press = (e->flags & event_flags::kKeyEvent) != 0;

  for (std::uint32_t pass = 0; Dispatch.RedispatchFlag && pass < kMaxPasses; ++pass) {
    Dispatch.RedispatchFlag = 0;
    Display.RedrawMask = redraw::kAll;
    ClearMessageArea();
    MessageCode result = msg::Done;

    switch (e->code) {
      case kFnWheel: PreprocessWheel(e); break;
      case kFnSoftKey: ReplaceBySoftKey(e, true); break;
      case kFnUKey: PreprocessObjectNumber(e); break;
      default: break;
    }
    Dispatch.CurrentEvent = *e;

    if (!(e->flags & event_flags::kNoHandlers)) {
      bool screen_took = false;
      // In help mode a wheel or touch the first pass leaves asks the screen's rows.
      const bool ask_rows = Help.State == 1 && !key_press;
      Dispatch.QuestionReset = 0;
      result = HandKeyOn(e, &screen_took, ask_rows);
      if (LeaveAfterQuestionReset(result)) result = msg::Done;
      if (screen_took) {
        if (e->flags & event_flags::kMergeState)
          Dispatch.StateFlags |= Dispatch.PendingStateFlags;
        else
          Dispatch.StateFlags = Dispatch.PendingStateFlags;
        Dispatch.PendingStateFlags &= state_flag::kPendingKept;
      }
      if (e->flags & event_flags::kKeyEvent) Display.DisplayMode = CurrentModeTraits().DisplayMode;
    }

    RecomputeMapperContext();

    if (result != msg::Done && result != msg::KeepMessage && !Dispatch.RedispatchFlag) ShowResultMessage(result);
    // The next refresh selects the display mode's remembered page.
  }
  Mutex.Unlock();
}

MessageCode CConsoleCore::HandKeyOn(InputEvent* e, bool* screen_took, bool ask_rows) {
  const bool locked = StartupLocked();
  if (!locked || WorksWhileLocked(e->code)) {
    const MessageCode result = GenericHandler(*this, e);
    if (result != msg::NotTaken) return result;
  }
  *screen_took = true;
  // Whatever screen a road may have left current, the lock screen takes the key.
  if (locked) return RunScreenHandler(screen::kLock, e);
  if (ask_rows && ShowHelpOfTouch(*e)) return msg::Done;
  return ModeHandler(*this, e);
}

void CConsoleCore::ShowResultMessage(MessageCode result) {
  Display.MessageNumber = static_cast<std::uint8_t>(msg::Shown(result).value);
  Display.DisplayMode = kMessageDisplay;
  Display.MessageTimeout = -1;
}

void CConsoleCore::DispatchHelpEvent(InputEvent* e) {
  // Bounded like the main road, so a handler that always asks again cannot
  // hold the console.
  for (std::uint32_t pass = 0; Dispatch.RedispatchFlag && pass < kMaxPasses; ++pass) {
    Dispatch.RedispatchFlag = 0;
    Display.RedrawMask = redraw::kAll;
    const std::uint32_t type = e->code;
    if (((type == kFnPlaybackSelect || type == kFnFlash) && !(e->flags & event_flags::kKeyEvent)) ||
        type == kFnShift)
      return;
    if (type == kFnWheel) {
      Display.RedrawMask = redraw::kScreen;
      Wheels.LastWheel = e->argument;
      // A wheel acts in help mode but where a screen's rows name its help.
      if (ShowHelpOfTouch(*e)) return;
    } else {
      const std::uint32_t soft_key = e->argument;
      if (type == kFnSoftKey) ReplaceBySoftKey(e, false);
      ClearMessageArea();
      if (Help.State == 2) {
        // A help text is up: this key closes help and its popup, then runs
        // normally (a message it answers would otherwise stand under the text).
        Help.State = 0;
        ClosePopup();
        Dispatch.RedispatchFlag = 1;
        return;
      }
      // A soft key's own entry first, then the entry of the key it sends.
      if (type == kFnSoftKey && ShowHelpEntry(SoftKeyHelp(soft_key))) return;
      if (ShowHelpEntry(PanelKeyHelp(*e))) return;
      const std::uint16_t entry = KeyHelpOfScreen(*e);
      if (entry != kKeyActs && ShowHelpEntry(entry)) return;
    }
    Dispatch.CurrentEvent = *e;
    bool screen_took = false;
    const MessageCode result = HandKeyOn(e, &screen_took, false);
    if (Help.State == 1) {
      // Both built-in texts carry the help prefix, so showing one cannot fail.
      msg::CannotFail(ShowHelpText(HelpTexts[msg::IsSuccess(result) ? kHelpNoHelp : kHelpNotValid]));
    } else if (Help.State == 0) {
      BuildSoftKeyBar();
    }
  }
}

std::uint16_t CConsoleCore::SoftKeyHelp(std::uint32_t soft_key) const {
  // The bar was just built for the layer the key was pressed on.
  return soft_key < 12 ? Screen.SoftKeys[soft_key].Help : 0;
}

std::uint16_t CConsoleCore::PanelKeyHelp(const InputEvent& e) const {
  // While the start-up lock holds, the lock screen answers the keys it takes.
  if (StartupLocked() && !WorksWhileLocked(e.code)) return 0;
  return KeyHelpEntry(e.code, e.argument);
}

namespace {

bool RowTakes(const ScreenKeyHelp& row, const InputEvent& e) {
  // A screen's every-key row answers presses and wheels (a wheel carries the
  // key flag once read), not touches.
  // HELP always leaves help mode, whatever a screen's rows say.
  const bool any = row.code == kAnyKey && (e.flags & event_flags::kKeyEvent) && e.code != kFnHelp;
  return (row.code == e.code || any) && (row.argument == e.argument || row.argument == kAnyArgument);
}

}  // namespace

std::uint16_t CConsoleCore::KeyHelpOfScreen(const InputEvent& e) const {
  // While the start-up lock holds, the lock screen takes every key the first pass leaves.
  if (StartupLocked()) return 0;
  const screen::Id screen = Modes.CurrentMode;
  // The rows that name their screens first, then those of every screen.
  for (const bool named : {true, false}) {
    for (const std::span<const ScreenKeyHelp> rows : ScreenKeyHelpTables) {
      for (const ScreenKeyHelp& row : rows) {
        if ((row.on != nullptr) != named || (named && !row.on(screen)) || !RowTakes(row, e)) continue;
        const std::uint16_t entry = row.of != nullptr ? row.of(*this, e) : row.help;
        if (entry != 0) return entry;
      }
    }
  }
  return 0;
}

bool CConsoleCore::ShowHelpEntry(std::uint16_t entry) {
  if (entry == 0) return false;
  // A few entries hold no help text: the key has no valid help there.
  if (msg::IsFailure(ShowKeyHelp(entry))) msg::CannotFail(ShowKeyHelp(kHelpNotValid));
  return true;
}

bool CConsoleCore::ShowHelpOfTouch(const InputEvent& e) {
  const std::uint16_t entry = KeyHelpOfScreen(e);
  return entry != kKeyActs && ShowHelpEntry(entry);
}
