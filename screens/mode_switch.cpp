// Moving between screens: the mode history, the entry context a screen applies
// when it is entered, and the home state.
#include <algorithm>
#include <iterator>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "screens/mode_table.h"
#include "engine/event_queue.h"
#include "engine/panel_control_state.h"
#include "show_data/handle_heap.h"

namespace {

constexpr std::uint32_t kHistoryLimit = 19;
constexpr std::uint32_t kPathLevels = 9;
constexpr std::uint32_t kSetupMenuScreen = 121;
constexpr std::uint32_t kPasswordScreen = 157;
constexpr std::uint32_t kEditorScreen = 46;
constexpr std::uint32_t kKeepOnFullReset = 0x080 | 0x100;
constexpr std::uint32_t kPagedNumberPending = 0x200;
constexpr std::uint32_t kEditorChanged = 0x008;  // PendingStateFlags

}  // namespace

bool IsEditingMode(std::uint32_t mode) {
  switch (mode) {
    case 3: case 9: case 10: case 16: case 17: case 19: case 20: case 21: case 31:
    case 32: case 34: case 35: case 36: case 37: case 44: case 45: case 58: case 63:
    case 75: case 76: case 79: case 99: case 119:
      return true;
    default:
      return false;
  }
}

const ModeRecord& CConsoleCore::CurrentModeRecord() const {
  const std::uint32_t mode = CurrentMode;
  return ModeTable[mode < kModeCount ? mode : 0];
}

ModeTraits CConsoleCore::CurrentModeTraits() const {
  const ModeRecord& r = CurrentModeRecord();
  return ModeTraits{r.flags, r.displayMode, r.faderMode};
}

MessageCode CConsoleCore::GoToMode(std::uint32_t mode, std::uint8_t sub_mode, std::uint8_t push) {
  // A screen number past the table would index nothing; stay where we are.
  if (mode >= kModeCount) return msg::Error;
  // The start-up lock is left only by a right code, whatever asks for a screen.
  if (Password.startup_lock && mode != kPasswordScreen) return msg::AccessDenied;
  if (sub_mode == 255) sub_mode = 0;
  if (mode == CurrentMode && sub_mode == CurrentSubMode) return msg::Done;
  // Leaving the park screens closes the working copy their address mode
  // opened, and the PARK key opens them again next time.
  if (mode != 74 && mode != 80 && mode != 4) {  // 4: a question
    CloseParkPatchEdit();
    PanelKeys.ParkOpen = 0;
  }
  if (push && mode != CurrentMode && HistoryDepth < kHistoryLimit) {
    History[HistoryDepth] = ModeHistoryEntry{CurrentMode, CurrentSubMode};
    ++HistoryDepth;
  }
  if (mode == 0) {
    HomeReset(0);
  } else {
    if (mode == kSetupMenuScreen) ClearPatchSelections();
    CurrentMode = mode;
    CurrentSubMode = sub_mode;
    ApplyModeEntry();
  }
  // Any screen but the fixture screen ends the live display. (Handing the
  // current event to the VIEW key instead would open display select for
  // every key with an argument.)
  if (ViewFlag && mode != kEditorScreen) ViewFlag = 0;
  if (IsEditingMode(mode)) EditFlag = 1;
  return msg::Done;
}

MessageCode CConsoleCore::GoBack() {
  if (HistoryDepth == 0) return msg::Error;
  --HistoryDepth;
  const ModeHistoryEntry back = History[HistoryDepth];
  return GoToMode(back.Mode, back.SubMode, 0);
}

bool CConsoleCore::PeekPreviousMode(std::uint32_t* mode, std::uint8_t* sub_mode) const {
  if (HistoryDepth == 0) return false;
  const ModeHistoryEntry& top = History[HistoryDepth - 1];
  if (mode) *mode = top.Mode;
  if (sub_mode) *sub_mode = top.SubMode;
  return true;
}

void CConsoleCore::ApplyModeEntry() {
  const ModeRecord& r = CurrentModeRecord();
  const std::uint32_t level = r.entryLevel;
  if (level != 0) {
    CurrentLevel = level;
    if (level < 5) {
      if (LastObjectLevel != level) ClearNumberSelection();
      LastObjectLevel = level;
    }
    for (std::uint32_t l = level + 1; l < kPathLevels; ++l) {
      ObjectTypes[l] = 0;
      ObjectNumbers[l] = -1;
    }
    for (std::uint32_t l = LastObjectLevel + 1; l <= 3; ++l) {
      ObjectTypes[l] = 0;
      ObjectNumbers[l] = -1;
    }
  }
  EntryNumberField = -1;
  EntryKind = r.promptKind;
  WheelChoice[0] = 255;
  EntryIdField = 65535;
}

void CConsoleCore::ResetObjectPath() {
  for (std::uint32_t l = 0; l < kPathLevels; ++l) {
    ObjectTypes[l] = 0;
    ObjectNumbers[l] = -1;
  }
  for (std::uint32_t l = 0; l < 3; ++l) {
    LibObjectTypes[l] = 0;
    LibObjectNumbers[l] = -1;
  }
  LastObjectLevel = 0;
  CurrentLevel = 0;
  EntryKind = 0;
  SelectedLibraryBank = 9999;
}

void CConsoleCore::ReleaseHeldRecords() {
  for (HeldRecord& held : HeldRecords) {
    if (held.Record && Heap) Heap->Unpin(held.Record);
    held = HeldRecord{};
  }
}

void CConsoleCore::ResetSelection(std::uint8_t clear, std::uint8_t keep_set) {
  if (clear) ClearSelection(0);
  // The saved fixture set and the chosen fixture join here with the editor.
  for (auto& w : WheelChoice) w = 255;
  EffectSpread = 0;
}

void CConsoleCore::ClearSelection(std::uint8_t keep) {
  if (Editor.Selection) Editor.Selection->Clear(true);  // kept as the previous selection
  ClearNumberSelection();
  Selections.Addresses.Clear();
  if (keep) {
    WheelPages.Init(WheelPages.CurrentBank());
  } else {
    FixtureSet = kNoFixtureSet;
    WheelPages.Init(0);
    ParameterBanks.Clear();
  }
  PendingStateFlags &= ~kEditorChanged;
}

MessageCode CConsoleCore::HomeReset(std::uint8_t full) {
  CloseParkPatchEdit();
  CurrentMode = 0;
  CurrentSubMode = 0;
  EditFlag = 0;
  AlternateLayerFlag = 0;
  AtFlag = 0;
  CopyMode = 0;
  HistoryDepth = 0;
  CurrentEvent = InputEvent{};
  Keys->SetShift(false);
  ReleaseHeldRecords();
  ResetObjectPath();
  PanelKeys.StoreInProgress = 0;
  PanelKeys.AssignmentSlot = 0;  // no playback stays under edit at home
  Prompt.StorePressed = 0;
  InfoText.Clear();
  EntryText.Clear();
  MessageArea.SetText("");
  // The store options, editor timing records and playback releases join
  // here as their parts are built.
  ResetSelection(full, 0);
  DisplayMode = ModeTable[0].displayMode;
  SetFaderMode(0, false);
  if (full) {
    StateFlags &= kKeepOnFullReset;
    PendingStateFlags &= kKeepOnFullReset;
  }
  StateFlags &= ~kPagedNumberPending;
  MessageTimeout = 0;
  TypedNumber = 65535;
  TypedDigits = 0;
  Keypad.Reset();
  EntryNumberField = -1;
  EntryIdField = 65535;
  ViewFlag = 0;
  Shell->SetDisplayLayout(0xFFFFFFFF, true);
  Shell->CloseSoftKeyDialog();
  return msg::Done;
}

namespace {
constexpr std::uint32_t kQuestionScreen = 4;
constexpr std::uint32_t kQuestionDisplay = 21;
constexpr std::uint32_t kQueuePollMs = 100;

// What a key means as the answer to a question.
MessageCode AnswerOf(std::uint32_t function) {
  switch (function) {
    case kFnReset: return msg::AnsweredReset;
    case kFnEnter:
    case kFnDelete:
    case kFnStore: return msg::Done;
    default: return msg::Cancelled;
  }
}
}  // namespace

bool CConsoleCore::WaitForAnswer(InputEvent* answer, std::vector<InputEvent>& kept) {
  const std::uint32_t depth = Mutex.ReleaseAll();
  bool answered = false;
  while (!answered && !(Stopping && Stopping->load())) {
    InputEvent e{};
    bool popped = false;
    if (Queue && QueueSemaphore) {
      QueueSemaphore->Acquire();
      if (const InputEvent* slot = Queue->PopSlot()) {
        e = *slot;
        popped = true;
      }
      QueueSemaphore->Release();
    }
    if (popped && e.code != kFnNone && (e.flags & event_flags::kKeyEvent)) {
      *answer = e;
      answered = true;
    } else if (popped) {
      if (e.code != kFnNone) kept.push_back(e);
    } else if (!EngineWakeEvent || !Queue) {
      break;  // nothing can ever answer
    } else {
      EngineWakeEvent->WaitFor(kQueuePollMs);
    }
  }
  Mutex.Relock(depth);
  return answered;
}

void CConsoleCore::RequeueKeptEvents(const std::vector<InputEvent>& kept) {
  if (kept.empty() || !Queue || !QueueSemaphore) return;
  QueueSemaphore->Acquire();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) Queue->PushFront(*it);
  QueueSemaphore->Release();
  if (EngineWakeEvent) EngineWakeEvent->Set();
}

MessageCode CConsoleCore::AskUser(std::int32_t skip, InputEvent*, std::uint8_t message,
                                  std::uint32_t parameter, std::uint8_t sub_mode) {
  if (skip == -1) return msg::Done;
  // Entering and leaving the question screen must not cost the asking
  // command the object path it works on.
  std::uint32_t types[kPathLevels];
  std::int32_t numbers[kPathLevels];
  std::copy(std::begin(ObjectTypes), std::end(ObjectTypes), types);
  std::copy(std::begin(ObjectNumbers), std::end(ObjectNumbers), numbers);
  const std::uint32_t level = CurrentLevel;
  const std::uint32_t last_level = LastObjectLevel;
  GoToMode(kQuestionScreen, sub_mode, 1);
  // The answer is read from the bar the question shows.
  BuildSoftKeyBar();
  DisplayMode = kQuestionDisplay;
  MessageNumber = message;
  if (parameter != 0) MessageParams[0] = static_cast<std::int32_t>(parameter);
  MessageTimeout = -1;

  InputEvent answer{};
  std::vector<InputEvent> kept;
  const bool answered = WaitForAnswer(&answer, kept);
  RedrawMask = 0xFF;
  GoBack();
  std::copy(std::begin(types), std::end(types), ObjectTypes);
  std::copy(std::begin(numbers), std::end(numbers), ObjectNumbers);
  CurrentLevel = level;
  LastObjectLevel = last_level;
  // Releases and other keys that came meanwhile run after the question, so
  // no key stays held in the console's picture of the panel.
  RequeueKeptEvents(kept);
  if (!answered) return msg::Cancelled;
  std::uint32_t function = answer.code;
  if (function == kFnSoftKey)
    function = answer.argument < 12 ? static_cast<std::uint8_t>(SoftKeys[answer.argument].Function) : 0;
  return AnswerOf(function);
}
