// The text entry screen: a name typed for the object of the current object
// level with the multi-tap soft keys, the PC keyboard and the cursor wheel;
// and the keys of the tip pages.
#include <cstring>

#include "controller/console_context.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "renderer/display_page.h"
#include "show_data/object_directory.h"
#include "show_data/playback_slots.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tables/tips.h"

namespace {

constexpr std::uint16_t kNoTapKey = 65535;
constexpr std::uint32_t kTapCountdown = 10;
constexpr std::uint32_t kTextEntryLevel = 5;  // the screen's entry level
constexpr std::uint32_t kCueSheetView = 0x20;
constexpr std::uint32_t kTipAtStart = 0x800;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kReturn = 13;
constexpr std::uint8_t kStoreUpdateBit = 0x02;

// The "stored" message of each display object type (1 Scene .. 10 Cue).
constexpr MessageCode kStoredMessage[11] = {
    msg::Error,      msg::SceneStored,  msg::ChaseStored,     msg::SnapStored,  msg::LibStored, msg::GroupStored,
    msg::EffectStored, msg::StepStored, msg::PlaybacksStored, msg::QlistStored, msg::CueStored};

// The answer names the object as a store does: by its number within its
// parent (a step within its chase), a cue's in tenths.
void ShowNamedNumber(DisplayState& display, DispatchState& dispatch, std::uint32_t type, std::int32_t number) {
  if (number < 0) return;
  display.MessageParams[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) % kPageSpan);
  if (type == kObjCue) dispatch.MarkCueNumberMessage();
}

}  // namespace

// ---- The cursor character ----

void CConsoleContext::HideEntryCursor() {
  if (!Refresh.EntryCursorShown) return;
  Refresh.EntryCursorShown = 0;
  const std::uint32_t at = EntryText.Cursor();
  if (at >= EntryText.Length()) return;
  EntryText.SetCursor(at + 1);
  EntryText.Backspace();
}

void CConsoleContext::ShowEntryCursor(char c) {
  HideEntryCursor();
  const std::uint32_t length = EntryText.Length();
  EntryText.InsertChar(static_cast<std::uint8_t>(c));
  if (EntryText.Length() == length) return;  // full: no room for the cursor
  EntryText.SetCursor(EntryText.Cursor() - 1);
  Refresh.EntryCursorShown = 1;
}

void CConsoleContext::CloseMultiTapLetter() {
  Refresh.PendingEntryKey = kNoTapKey;
  Refresh.TextEntryCountdown = 0;
  ShowEntryCursor('>');
}

std::string CConsoleContext::TypedEntryText() {
  HideEntryCursor();
  std::string text(EntryText.Text());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// ---- Keys of the screen ----

MessageCode CConsoleContext::OnTextCharacter(InputEvent* e) {
  const auto c = static_cast<std::uint8_t>(e->argument);
  if (c == kTab || c == kReturn) {
    // TAB ends the entry as ENTER does; its blanks go as trailing ones.
    if (c == kTab) {
      HideEntryCursor();
      for (int i = 0; i < 5; ++i) EntryText.InsertChar(' ');
    }
    e->code = kFnStore;
    e->argument = 0;
    e->flags |= event_flags::kKeyEvent;
    return FinishTextEntry(e);
  }
  HideEntryCursor();
  if (c == kBackspace)
    EntryText.Backspace();
  else
    EntryText.InsertChar(c);
  CloseMultiTapLetter();
  return msg::Done;
}

namespace {
// Key k's letters on the soft-key bar shown, else on the screen's own layer.
std::string TapLetters(const SoftKeySlot (&bar)[12], std::uint32_t k, bool shift) {
  if (k < 12 && bar[k].Function == kFnLetters && bar[k].Label[0] != '\0') {
    const char* label = bar[k].Label;
    return std::string(label, strnlen(label, 25));
  }
  const SoftKeyDef* layer = ModeTable[screen::kTextEntry].softKeyLayers[shift ? 1 : 0];
  if (layer == nullptr || k >= kSoftKeysPerPage) return {};
  return std::string(layer[k].label, strnlen(layer[k].label, sizeof layer[k].label));
}
}  // namespace

MessageCode CConsoleContext::OnMultiTapKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;  // a release taps nothing
  const std::uint32_t k = e->argument;
  const bool same = Refresh.PendingEntryKey == k;
  if (same) {
    ++Refresh.TapCount;
  } else {
    Refresh.TapCount = 0;
    Refresh.PendingEntryKey = static_cast<std::uint16_t>(k);
  }
  Refresh.TextEntryCountdown = kTapCountdown;
  const std::string letters = TapLetters(Screen.SoftKeys, k, ShiftHeld());
  if (letters.empty()) return msg::Done;
  if (Refresh.TapCount >= letters.size()) Refresh.TapCount = 0;
  HideEntryCursor();
  if (same) EntryText.Backspace();  // the open letter gives way to the next
  EntryText.InsertChar(static_cast<std::uint8_t>(letters[Refresh.TapCount]));
  ShowEntryCursor('<');
  return msg::Done;
}

MessageCode CConsoleContext::OnTextCursorWheel(InputEvent* e) {
  const std::uint32_t wheel = e->argument;
  if (wheel >= 5 || Screen.WheelSlots[wheel].Function != kWheelCursor) return HandleWheel(e);
  if (e->value == 0) return msg::Done;
  InputEvent step{kFnNext, e->value > 0 ? 1u : 0u, 0, event_flags::kKeyEvent};
  Display.RedrawMask |= redraw::kScreen;
  return MoveTextCursor(&step);
}

MessageCode CConsoleContext::MoveTextCursor(InputEvent* e) {
  const bool letter_open = Refresh.PendingEntryKey != kNoTapKey;
  HideEntryCursor();
  const std::uint32_t at = EntryText.Cursor();
  if (e->argument == 1) {
    if (!letter_open && at < EntryText.Length()) EntryText.SetCursor(at + 1);
  } else if (at > 0) {
    EntryText.SetCursor(at - 1);
  }
  CloseMultiTapLetter();
  return msg::Done;
}

MessageCode CConsoleContext::FinishTextEntry(InputEvent* e) {
  // The release of the key that opened the screen must not end the entry.
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  const std::string text = TypedEntryText();
  Refresh.PendingEntryKey = kNoTapKey;
  Refresh.TextEntryCountdown = 0;
  MessageCode result = msg::Done;
  bool store_here = false;
  // Opened from the show save screen, the text is the show's name: it stays
  // in the entry for the save to take, and no object is named by it.
  screen::Id under = screen::kMain;
  const bool show_name = PeekPreviousMode(&under, nullptr) && under == screen::kSaveShow;
  if (show_name) {
    if (e->code == kFnStore || e->code == kFnEnter)
      result = msg::TextStored;
    else
      Dispatch.RedispatchFlag = 1;
  } else if (e->code == kFnStore || e->code == kFnEnter) {
    Features().SetTypedName(text);
    const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
    const std::uint32_t type = Path.ObjectTypes[level];
    const MessageCode r = Features().StoreTypedTextOnLevel(level);
    if (msg::IsSuccess(r)) {
      if (type == kObjQlist && Path.ObjectNumbers[level] >= 0 &&
          Features().PlaysQlist(kelvo::kQlistSlot) == static_cast<std::uint32_t>(Path.ObjectNumbers[level]))
        if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->SetQlistName(text.c_str());
      result = type >= 1 && type <= 10 ? kStoredMessage[type] : msg::Error;
      if (result == msg::Error) result = msg::TextStored;
      else ShowNamedNumber(Display, Dispatch, type, Path.ObjectNumbers[level]);
      // The name is on its object; the next object stored does not take it.
      Features().ClearTypedText();
      RequestViewUpdates(kCueSheetView);
      Services.Shell->CloseSoftKeyDialog();
    } else if (r == msg::RecordNotFound) {
      // The store makes the object and gives it the typed name: the store
      // screens when a store is under way, else the object's own screen,
      // which the key reaches as STORE.
      Features().StoreOptionsByte() |= kStoreUpdateBit;
      Flags.EditFlag = 0;
      Dispatch.RedispatchFlag = 1;
      result = msg::TextStored;
      if (!PanelKeys.StoreInProgress) {
        e->code = kFnStore;
        e->argument = 0;
        store_here = true;
      }
    } else {
      result = r;
    }
  } else {
    Dispatch.RedispatchFlag = 1;
  }
  Path.ObjectTypes[kTextEntryLevel] = 0;
  Path.ObjectNumbers[kTextEntryLevel] = -1;
  if (show_name)
    EntryText.SetText(text.c_str());
  else
    EntryText.Clear();
  Refresh.EntryCursorShown = 0;
  // Text entry is opened only by the TEXT key, which pushes the screen it
  // came from, so going back cannot fail.
  msg::CannotFail(GoBack());
  if (!PanelKeys.StoreInProgress && !store_here && Modes.CurrentMode.load() != screen::kSaveShow) {
    GoToMode(screen::kMain, 0, 1);
  }
  return result;
}

// ---- Tips ----

MessageCode CConsoleContext::OnTipScreenKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  if (Modes.CurrentSubMode != 1) return GoBack();
  const char* tip = nullptr;
  if (e->code == kFnWheel) {
    tip = Tips.PickTip(static_cast<std::uint32_t>(TipPick::kCurrent));
    if (const MessageCode r = HandleWheel(e); msg::IsFailure(r)) return r;
  } else if (e->code == kFnNext) {
    tip = Tips.PickTip(static_cast<std::uint32_t>(TipPick::kNext));
  } else if (e->code == kFnTipOption) {
    ToggleTipAtStart();
    tip = Tips.PickTip(static_cast<std::uint32_t>(TipPick::kCurrent));
  }
  if (tip == nullptr) {
    GoToMode(screen::kMain, 0, 1);
    return msg::Done;
  }
  SetTipText(InfoText, tip);
  return msg::Done;
}

void CConsoleContext::ToggleTipAtStart() {
  Services.Header->SystemFlags.fetch_xor(kTipAtStart);
  Display.RedrawMask |= redraw::kSoftKeys;
}
