// The one road of an input event through the console core.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "controller/console_core.h"
#include "controller/engine_busy_guard.h"
#include "engine/panel_control_state.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/key_routes.h"
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

namespace {
constexpr std::uint32_t kMaxPasses = 10;
constexpr std::uint32_t kMessageDisplay = 21;

// Whether the first pass takes the key while the start-up lock holds.
bool WorksWhileLocked(std::uint8_t code) {
  return std::ranges::find(KeysWhileLocked, code) != KeysWhileLocked.end();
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
  if (Mutex.OwnedByCurrentThread()) ++CommandsWaiting;
  held.mutex = Mutex.ReleaseAll();
  return held;
}

void CConsoleContext::RetakeLocks(HeldLocks held) {
  Mutex.Relock(held.mutex);
  if (held.mutex != 0) --CommandsWaiting;
  if (Services.Engine != nullptr) Services.Engine->EnterAgain(held.engine);
}

void CConsoleCore::DispatchInputEvent(InputEvent* e) {
  Mutex.Lock();
  // The programmer and the playbacks change whole under the output tick.
  EngineBusyGuard engine(Services.Engine);
  Dispatch.RedispatchFlag = 1;
  if (Help.State != HelpModeState::kOff && TakesHelpPath(*e)) DispatchHelpEvent(e);

  for (std::uint32_t pass = 0; Dispatch.RedispatchFlag && pass < kMaxPasses; ++pass) {
    Dispatch.RedispatchFlag = 0;
    Display.RedrawMask = redraw::kAll;
    // A help text stands until the next key closes it: the events that take
    // the normal road meanwhile (SHIFT's release after a shifted key, the
    // links' events) leave it.
    if (Help.State != HelpModeState::kShowing) ClearMessageArea();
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
      Dispatch.QuestionReset = 0;
      result = HandKeyOn(e, &screen_took);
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

MessageCode CConsoleCore::HandKeyOn(InputEvent* e, bool* screen_took) {
  const bool locked = StartupLocked();
  if (!locked || WorksWhileLocked(e->code)) {
    const MessageCode result = GenericHandler(*this, e);
    if (result != msg::NotTaken) return result;
  }
  *screen_took = true;
  // Whatever screen a road may have left current, the lock screen takes the key.
  if (locked) return RunScreenHandler(screen::kLock, e);
  return ModeHandler(*this, e);
}

void CConsoleCore::ShowResultMessage(MessageCode result) {
  Display.MessageNumber = static_cast<std::uint8_t>(msg::Shown(result).value);
  Display.DisplayMode = kMessageDisplay;
  Display.MessageTimeout = -1;
}

bool CConsoleCore::TakesHelpPath(const InputEvent& e) {
  // A wheel turned by the mouse and a touch on a grid come without the press
  // flag, and are keys of help mode all the same. Releases and the events of
  // the links take their normal road.
  return (e.flags & event_flags::kKeyEvent) || e.code == kFnWheel || e.code == kFnGridTouch;
}

void CConsoleCore::DispatchHelpEvent(InputEvent* e) {
  // No handler runs here: help mode shows what a key does without doing it.
  Dispatch.RedispatchFlag = 0;
  if (e->code == kFnShift) return;
  if (e->code == kFnWheel) {
    TurnWheelInHelp(*e);
    return;
  }
  Display.RedrawMask = redraw::kAll;
  const bool from_bar = e->code == kFnSoftKey;
  const std::uint32_t soft_key = e->argument;
  if (from_bar) ReplaceBySoftKey(e, false);
  if (Help.State == HelpModeState::kShowing) {
    // A help text is up: this key closes help and its popup, then runs
    // normally (a message it answers would otherwise stand under the text).
    Help.State = HelpModeState::kOff;
    ClosePopup();
    Dispatch.RedispatchFlag = 1;
    return;
  }
  ClearMessageArea();
  Dispatch.CurrentEvent = *e;
  if (e->code == kFnHelp) {
    // HELP again leaves help mode; the wheels get their labels back.
    msg::CannotFail(OnHelpKey(e));
    BuildSoftKeyBar();
    return;
  }
  // SHIFT with a digit picks a display layout of the PC's views at once on
  // every screen: a view, no part of the show or the screen.
  if (e->code == kFnKeypad && ShiftHeld()) msg::CannotFail(OnShiftedKeypadKey(e));
  ShowHelpEntry(HelpEntryOf(*e, from_bar ? std::optional(soft_key) : std::nullopt));
}

void CConsoleCore::TurnWheelInHelp(const InputEvent& e) {
  // The wheel slots show wheels 1 and 2 empty and wheel 3 scrolling the help
  // text while help mode is on (BuildSoftKeyBar): a wheel does what its slot
  // shows, and nothing else. What the keys drained before it asked to be
  // composed stays asked: the screen thread may not have composed it yet.
  Display.RedrawMask |= redraw::kScreen;
  Wheels.LastWheel = e.argument;
  if (e.argument < 3 && Screen.WheelSlots[e.argument].Function == kWheelScroll && e.value != 0)
    ScrollMessageArea(e.value);
}

std::uint16_t CConsoleCore::HelpEntryOf(const InputEvent& e, std::optional<std::uint32_t> soft_key) const {
  // A soft key's own entry first, then the entry of the key it sends.
  const bool from_bar = soft_key.has_value();
  // The bar was just built for the layer the key was pressed on; a slot
  // beyond it reads as an empty key.
  if (from_bar && *soft_key < 12 && Screen.SoftKeys[*soft_key].Help != 0) return Screen.SoftKeys[*soft_key].Help;
  // While the start-up lock holds, the lock screen takes every key the first
  // pass leaves (HandKeyOn), and its rows answer for them.
  const bool locked = StartupLocked();
  const bool first_pass = !locked || WorksWhileLocked(e.code);
  if (first_pass) {
    if (const std::uint16_t entry = EntryOfKey(FindScreenKey(FirstPassKeys, e), *this, e); entry != 0) return entry;
  }
  // The screen receives the key as the first pass hands it on.
  InputEvent asked = e;
  if (first_pass && asked.code == kFnDisplay && DisplayKeyGoesToScreen()) asked.code = kFnExam;
  if (locked) {
    const std::uint16_t entry = KeyHelpOn(screen::kLock, asked);
    return entry != 0 ? entry : kKeyTaken;
  }
  if (const std::uint16_t entry = KeyHelpOn(Modes.CurrentMode, asked); entry != 0) return entry;
  return KeyTakenWithoutRow(asked, from_bar) ? kKeyTaken : kKeyRefused;
}

bool CConsoleCore::KeyTakenWithoutRow(const InputEvent& e, bool from_bar) const {
  const OtherKeys other = ModeTable[Modes.CurrentMode].otherKeys;
  // A soft key on a screen's bar is that screen's key, an empty one nobody's;
  // a screen that takes only its own keys names them all in its rows.
  if (from_bar) return e.code != kFnNone && other != OtherKeys::kNone;
  return RoutesTake(Modes.CurrentMode, e);
}

bool CConsoleCore::RoutesTake(screen::Id screen, const InputEvent& e) const {
  switch (ModeTable[screen].otherKeys) {
    case OtherKeys::kScreenBefore: return RoutesTake(ScreenBefore(), e);
    case OtherKeys::kAnotherScreen: {
      const screen::Id there = *ModeTable[screen].keys->handsOnTo;
      return FindScreenKey(ModeTable[there].keys->keys, e) != nullptr || RoutesTake(there, e);
    }
    case OtherKeys::kObjectScreen: {
      const screen::Id there = ObjectScreenOfLevel();
      return FindScreenKey(ModeTable[there].keys->keys, e) != nullptr || RoutesTake(there, e);
    }
    case OtherKeys::kMainScreen:
      if (FindScreenKey(MainScreenKeys.keys, e) != nullptr) return true;
      [[fallthrough]];
    case OtherKeys::kCommonKeys: return FindScreenKey(CommonKeys, e) != nullptr;
    case OtherKeys::kNone: break;
  }
  return false;
}

std::uint16_t CConsoleCore::KeyHelpOn(screen::Id screen, const InputEvent& e) const {
  // The screen's own rows; then the rows of where it leaves its other keys:
  // the main screen's own keys, then the common keys.
  if (const std::uint16_t entry = ScreenKeyEntry(screen, e); entry != 0) return entry;
  switch (ModeTable[screen].otherKeys) {
    case OtherKeys::kScreenBefore: return KeyHelpOn(ScreenBefore(), e);
    case OtherKeys::kAnotherScreen: return KeyHelpOn(*ModeTable[screen].keys->handsOnTo, e);
    case OtherKeys::kObjectScreen:
      // Without an object the main screen takes the key, as from the screens
      // that hand theirs to it.
      if (ObjectScreenOfLevel() != screen::kMain) return KeyHelpOn(ObjectScreenOfLevel(), e);
      if (const std::uint16_t entry = MainScreenKeyEntry(e); entry != 0) return entry;
      return EntryOfKey(FindScreenKey(CommonKeys, e), *this, e);
    case OtherKeys::kMainScreen:
      if (const std::uint16_t entry = MainScreenKeyEntry(e); entry != 0) return entry;
      [[fallthrough]];
    case OtherKeys::kCommonKeys: return EntryOfKey(FindScreenKey(CommonKeys, e), *this, e);
    case OtherKeys::kNone: break;
  }
  return 0;
}

screen::Id CConsoleCore::ScreenBefore() const {
  screen::Id before = screen::kMain;
  // A screen that hands its keys back goes back at most once: the main
  // screen stands in for one before it of the same kind.
  if (!PeekPreviousMode(&before, nullptr) || ModeTable[before].otherKeys == OtherKeys::kScreenBefore)
    return screen::kMain;
  return before;
}

std::uint16_t CConsoleCore::ScreenKeyEntry(screen::Id screen, const InputEvent& e) const {
  // The row of the screen's keys that the dispatcher would run.
  return EntryOfKey(FindScreenKey(ModeTable[screen].keys->keys, e), *this, e);
}

std::uint16_t CConsoleCore::MainScreenKeyEntry(const InputEvent& e) const {
  // The U-keys' row answers only on the main screen itself: it hands them
  // on to the common keys, where the other screens' rows answer for them.
  if (e.code == kFnUKey) return 0;
  return ScreenKeyEntry(screen::kMain, e);
}

void CConsoleCore::ShowHelpEntry(std::uint16_t entry) {
  // A few entries hold no help text: the key is taken, with no help to show.
  if (msg::IsFailure(ShowKeyHelp(entry))) msg::CannotFail(ShowKeyHelp(kKeyTaken));
}
