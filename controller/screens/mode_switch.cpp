// Moving between screens: the mode history, the entry context a screen applies
// when it is entered, and the home state.
#include <algorithm>
#include <iterator>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/event_queue.h"
#include "engine/keystroke_script.h"
#include "engine/panel_control_state.h"
#include "show_data/handle_heap.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kHistoryLimit = 19;
constexpr std::uint32_t kPathLevels = 9;

}  // namespace

bool IsEditingMode(screen::Id mode) {
  using enum screen::Id;
  switch (mode) {
    case kTextEntry: case kLibrary: case kGroup: case kSceneTimes: case kChaseTimes: case kStepTimes:
    case kMoveScene: case kMoveChase: case kCopyScene: case kCopyChase: case kCopyLibrary:
    case kCopyEffect: case kCopyGroup: case kCopySceneIntoStep: case kChaseLoops: case kChasePattern:
    case kCueEditor: case kCueTimes: case kCopyQlist: case kCopyCueTargetQlist: case kCueLoop:
    case kEffectStoreOptions: case kView:
      return true;
    default:
      return false;
  }
}

const ModeRecord& CConsoleContext::CurrentModeRecord() const {
  return ModeTable[Modes.CurrentMode];
}

ModeTraits CConsoleContext::CurrentModeTraits() const {
  const ModeRecord& r = CurrentModeRecord();
  return ModeTraits{r.flags, r.displayMode, r.faderMode};
}

void CConsoleContext::GoToMode(screen::Id mode, std::uint8_t sub_mode, std::uint8_t push) {
  if (sub_mode == 255) sub_mode = 0;
  if (mode == Modes.CurrentMode && sub_mode == Modes.CurrentSubMode) return;
  // Leaving the park screens closes the working copy their address mode
  // opened, and the PARK key opens them again next time.
  if (mode != screen::kParkAndTest && mode != screen::kParkScene && mode != screen::kQuestion) {
    Features().CloseParkPatchEdit();
    PanelKeys.ParkOpen = 0;
  }
  if (push && mode != Modes.CurrentMode) PushHistory();
  if (mode == screen::kMain) {
    HomeReset(0);
  } else {
    if (mode == screen::kSetup) Features().ClearPatchSelections();
    Modes.CurrentMode = mode;
    Modes.CurrentSubMode = sub_mode;
    ApplyModeEntry();
  }
  // Any screen but the fixture screen ends the live display. (Handing the
  // current event to the VIEW key instead would open display select for
  // every key with an argument.)
  if (Flags.ViewFlag && mode != screen::kEditor) Flags.ViewFlag = 0;
  if (IsEditingMode(mode)) Flags.EditFlag = 1;
}

// A full history lets its oldest entry go, so that BACK and the end of a
// question always return to the screen just left.
void CConsoleContext::PushHistory() {
  if (Modes.HistoryDepth == kHistoryLimit) {
    std::copy(Modes.History + 1, Modes.History + kHistoryLimit, Modes.History);
    --Modes.HistoryDepth;
  }
  Modes.History[Modes.HistoryDepth] = ModeHistoryEntry{Modes.CurrentMode, Modes.CurrentSubMode};
  ++Modes.HistoryDepth;
}

MessageCode CConsoleContext::GoBack() {
  if (Modes.HistoryDepth == 0) return msg::Error;
  --Modes.HistoryDepth;
  const ModeHistoryEntry back = Modes.History[Modes.HistoryDepth];
  GoToMode(back.Mode, back.SubMode, 0);
  return msg::Done;
}

bool CConsoleContext::PeekPreviousMode(screen::Id* mode, std::uint8_t* sub_mode) const {
  if (Modes.HistoryDepth == 0) return false;
  const ModeHistoryEntry& top = Modes.History[Modes.HistoryDepth - 1];
  if (mode) *mode = top.Mode;
  if (sub_mode) *sub_mode = top.SubMode;
  return true;
}

void CConsoleContext::ApplyModeEntry() {
  const ModeRecord& r = CurrentModeRecord();
  const std::uint32_t level = r.entryLevel;
  if (level != 0) {
    Path.CurrentLevel = level;
    if (level < 5) {
      if (Path.LastObjectLevel != level) ClearNumberSelection();
      Path.LastObjectLevel = level;
    }
    for (std::uint32_t l = level + 1; l < kPathLevels; ++l) {
      Path.ObjectTypes[l] = 0;
      Path.ObjectNumbers[l] = -1;
    }
    for (std::uint32_t l = Path.LastObjectLevel + 1; l <= 3; ++l) {
      Path.ObjectTypes[l] = 0;
      Path.ObjectNumbers[l] = -1;
    }
  }
  Entry.EntryNumberField = -1;
  Entry.EntryKind = r.promptKind;
  Prompt.EntryStarted = 0;
  Selections.WheelChoice[0] = 255;
  Entry.EntryIdField = 65535;
  // The screen's first detent only takes a wheel up, whichever wheel turned
  // before it was entered.
  Wheels.LastWheel = LastWheelState::kNone;
}

void CConsoleContext::ResetObjectPath() {
  for (std::uint32_t l = 0; l < kPathLevels; ++l) {
    Path.ObjectTypes[l] = 0;
    Path.ObjectNumbers[l] = -1;
  }
  for (std::uint32_t l = 0; l < 3; ++l) {
    Path.LibObjectTypes[l] = 0;
    Path.LibObjectNumbers[l] = -1;
  }
  Path.LastObjectLevel = 0;
  Path.CurrentLevel = 0;
  Entry.EntryKind = 0;
  Prompt.EntryStarted = 0;
  Path.SelectedLibraryBank = 9999;
}

void CConsoleContext::ReleaseHeldRecords() {
  // A record the heap no longer holds pinned (the show memory was reset
  // meanwhile) has nothing left to unpin; the hold goes either way.
  for (PinnedObject& held : HeldRecords) {
    if (held.Record && Services.Heap) static_cast<void>(Services.Heap->Unpin(held.Record));
    held = PinnedObject{};
  }
}

// Without clear the fixture set stays as it is: no screen keeps a set of its
// own to come back to (the park screens restore theirs themselves).
void CConsoleContext::ResetSelection(std::uint8_t clear, std::uint8_t) {
  if (clear) ClearSelection(0);
  PanelKeys.ChosenFixture = 65535;
  for (auto& w : Selections.WheelChoice) w = 255;
  Selections.EffectSpread = 0;
}

void CConsoleContext::ClearSelection(std::uint8_t keep) {
  // MINUS lasts no longer than the selection: numbers after it add again.
  if (kelvo::CFixtureCellSelection* fixtures = Features().WorkingSelection()) {
    fixtures->Clear(true);  // kept as the previous selection
    fixtures->SetRemoveMode(false);
  }
  ClearNumberSelection();
  NumberSelection.SetRemoveMode(false);
  Selections.Addresses.Clear();
  // A wheel starts afresh from what a parameter holds once the selection
  // is gone: a move kept from before would come back with the next turn.
  Features().ClearFixtureStates();
  if (!keep) Selections.FixtureSet = kNoFixtureSet;
  Features().ResetWheelPages(keep != 0);
  // No fixture is selected: the wheel labels mark no parameter, whatever
  // the programmer holds.
  Features().MarkProgrammedChannels();
  Dispatch.PendingStateFlags &= ~state_flag::kEditorChanged;
}

// What the playbacks keep for the screens: the pots' rate and submaster
// choices, the edited chase on the direct playback (or the direct playback
// itself while no object kind is on the faders), a held solo group, the
// group faders' scenes and the levels the DMX screens set.
void CConsoleContext::ReleaseHomePlaybacks() {
  if (kelvo::CEngineEntryPoints* ep = EntryPoints()) {
    // The entry points are made over the wired engine, so clearing the pots'
    // selections cannot fail; a console whose direct playback was never made
    // has none to release.
    msg::CannotFail(ep->ClearPotSelections());
    if (Features().EditedChaseRuns())
      Features().ReleaseEditedChase();
    else if (FaderEditKind == 0)
      static_cast<void>(ep->ReleaseDirect());
    ep->ReleaseSoloGroup();
  }
  Features().DeleteGroupScenes();
  if (Services.OutputStage != nullptr && Services.ParkMask != nullptr) {
    kelvo::CDmxOutputStage::Edit edit(*Services.OutputStage, *Services.ParkMask);
    edit.DirectLevels().Clear();
    edit.SetDirectFlag(0);
  }
}

void CConsoleContext::HomeReset(std::uint8_t full) {
  Features().CloseParkPatchEdit();
  // A dimmer test left for another screen ends here with its levels (see
  // ReleaseHomePlaybacks): the next PARK starts without one.
  Features().EndParkTest();
  PanelKeys.ParkOpen = 0;  // the next PARK opens the park screen again
  Features().EndRateTeach();
  Modes.CurrentMode = screen::kMain;
  Modes.CurrentSubMode = 0;
  Flags.EditFlag = 0;
  Flags.AlternateLayerFlag = 0;
  Prompt.AtFlag = 0;
  Prompt.CopyTarget = 0;
  Prompt.CopyMode = 0;
  Prompt.Plus = 0;
  // A cue or step insert ends at home, not at the next cue or step store.
  Prompt.InsertCue = 0;
  Prompt.InsertStep = 0;
  Modes.HistoryDepth = 0;
  Dispatch.CurrentEvent = InputEvent{};
  DropShift();
  ReleaseHeldRecords();
  ResetObjectPath();
  PanelKeys.StoreInProgress = 0;
  PanelKeys.AssignmentSlot = 0;  // no playback stays under edit at home
  Prompt.StorePressed = 0;
  // A submaster store ends with the store: RESET's editor clear, which it
  // held off, and the next STORE are plain again.
  Prompt.SubmasterStore = 0;
  InfoText.Clear();
  EntryText.Clear();
  Screen.MessageArea.SetText("");
  Features().StoreOptionsByte() = Services.Header->LprDefStoreOp;
  ResetSelection(full, 0);
  // The editor's times as a new object has them, with the store's library
  // references and links.
  Features().ResetSnapTimes();
  Features().ResetStoreAtHome();
  Features().EndHighlightAndRemDim();
  Display.DisplayMode = ModeTable[screen::kMain].displayMode;
  // A core being built or taken down has no playbacks of its screens.
  if (Ready) ReleaseHomePlaybacks();
  Services.Panel->SetFaderMode(0, false);
  Features().ClearParameterBanks();
  if (full) {
    Dispatch.StateFlags &= state_flag::kKeptOnFullReset;
    Dispatch.PendingStateFlags &= state_flag::kKeptOnFullReset;
  }
  Dispatch.StateFlags &= ~state_flag::kPointTyped;
  Display.MessageTimeout = 0;
  Entry.TypedNumber = keypad::kNoNumber;
  Entry.TypedDigits = 0;
  Keypad.Reset();
  Entry.EntryNumberField = -1;
  Entry.EntryIdField = 65535;
  Flags.ViewFlag = 0;
  Services.Shell->SetDisplayLayout(0xFFFFFFFF, true);
  Services.Shell->CloseSoftKeyDialog();
  // Home while a view is open (SHIFT + CE, which the view screen cannot
  // hold back, as well as its own RESET) gives back what the view set
  // aside; a core taken down has nothing to give it back to.
  if (Prompt.Exam && Ready) Features().EndView();
}

namespace {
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

bool CConsoleCore::WaitForAnswer(InputEvent* answer, std::vector<QueuedEvent>& kept) {
  const HeldLocks held = ReleaseLocks();
  bool answered = false;
  while (!answered && !(Services.Stopping && Services.Stopping->load())) {
    QueuedEvent entry{};
    const InputEvent& e = entry.event;
    bool popped = false;
    if (Queue && QueueSemaphore) {
      QueueSemaphore->Acquire();
      if (const QueuedEvent* slot = Queue->PopEntry()) {
        entry = *slot;
        popped = true;
      }
      QueueSemaphore->Release();
    }
    if (popped && e.code != kFnNone && (e.flags & event_flags::kKeyEvent)) {
      *answer = e;
      answered = true;
      // A recording keeps the answer, so a replay answers the same way.
      if (Services.Script) Services.Script->OnHandledEvent(e);
    } else if (popped) {
      if (e.code != kFnNone) kept.push_back(entry);
    } else if (!EngineWakeEvent || !Queue) {
      break;  // nothing can ever answer
    } else {
      EngineWakeEvent->WaitFor(kQueuePollMs);
    }
  }
  RetakeLocks(held);
  return answered;
}

void CConsoleCore::RequeueKeptEvents(const std::vector<QueuedEvent>& kept) {
  if (kept.empty() || !Queue || !QueueSemaphore) return;
  QueueSemaphore->Acquire();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) Queue->PushFront(*it);
  QueueSemaphore->Release();
  if (EngineWakeEvent) EngineWakeEvent->Set();
}

MessageCode CConsoleCore::AskUser(std::int32_t skip, MessageCode message,
                                  std::uint32_t parameter, std::uint8_t sub_mode) {
  if (skip == -1) return msg::Done;
  // Entering and leaving the question screen must not cost the asking
  // command the object path it works on.
  std::uint32_t types[kPathLevels];
  std::int32_t numbers[kPathLevels];
  std::copy(std::begin(Path.ObjectTypes), std::end(Path.ObjectTypes), types);
  std::copy(std::begin(Path.ObjectNumbers), std::end(Path.ObjectNumbers), numbers);
  const std::uint32_t level = Path.CurrentLevel;
  const std::uint32_t last_level = Path.LastObjectLevel;
  GoToMode(screen::kQuestion, sub_mode, 1);
  // The answer is read from the bar the question shows.
  BuildSoftKeyBar();
  Display.DisplayMode = kQuestionDisplay;
  Display.MessageNumber = static_cast<std::uint8_t>(message.value);
  if (parameter != 0) Display.MessageParams[0] = static_cast<std::int32_t>(parameter);
  Display.MessageTimeout = -1;

  InputEvent answer{};
  std::vector<QueuedEvent> kept;
  const bool answered = WaitForAnswer(&answer, kept);
  Display.RedrawMask = redraw::kAll;
  // The question pushed the screen it was asked on, so going back cannot fail.
  msg::CannotFail(GoBack());
  std::copy(std::begin(types), std::end(types), Path.ObjectTypes);
  std::copy(std::begin(numbers), std::end(numbers), Path.ObjectNumbers);
  Path.CurrentLevel = level;
  Path.LastObjectLevel = last_level;
  // Releases and other keys that came meanwhile run after the question, so
  // no key stays held in the console's picture of the panel.
  RequeueKeptEvents(kept);
  if (!answered) return msg::Cancelled;
  std::uint32_t function = answer.code;
  if (function == kFnSoftKey)
    function = answer.argument < 12 ? static_cast<std::uint8_t>(Screen.SoftKeys[answer.argument].Function) : 0;
  const MessageCode reply = AnswerOf(function);
  if (reply == msg::AnsweredReset) Dispatch.QuestionReset = 1;
  return reply;
}

// RESET on a question gets out: once the asking key has given up on its
// answer the console is home, so nothing its key line armed (the editor of
// the object it named, a store, copy or patch prompt) lets the next key
// write without asking. The programmer keeps what it holds. Setup and the
// start-up lock keep their own screens, and a key that went on after the
// answer (a restart keeping the show) keeps what it did.
bool CConsoleCore::LeaveAfterQuestionReset(MessageCode result) {
  if (!Dispatch.QuestionReset) return false;
  Dispatch.QuestionReset = 0;
  if (result != msg::AnsweredReset && result != msg::Cancelled) return false;
  if (Flags.InSetupFlag || StartupLocked()) return false;
  Features().EndPatchEdit();
  HomeReset(0);
  return true;
}
