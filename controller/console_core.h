// The console core: the dispatcher over the console's context. The engine
// thread hands it one input event at a time through DispatchInputEvent; the
// timer thread enters it only for the periodic refresh, and only when the
// console mutex is free. It owns the features and composers built over it,
// the event queue's side of the modal question and the screen it publishes
// for the painter.
//
// What the screens and the features share (the mode stack, the object path,
// the typed entry and keypad, the message, the soft-key bar, the rights
// check and what the console is built over) is the context they are handed,
// CConsoleContext (controller/console_context.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "controller/console_context.h"

class CConsoleCore;
struct ConsoleFeatures;

// Builds the features over a core and what it is built over, and frees
// them; defined with the composition root (console/console_features.cpp).
ConsoleFeatures* BuildConsoleFeatures(CConsoleCore& core, const ConsoleCoreDeps& deps);
void FreeConsoleFeatures(ConsoleFeatures* features);

// Holds back small movements of the trackball wheels (3 and 4) after a rest,
// so a touch of the ball does not nudge a value.
struct WheelAccumulator {
  std::int32_t IdleTicks = 0;
  std::int32_t IdleLimit = 0;
  std::int32_t Threshold = 0;
  std::int32_t TicksSince = 0;
  std::int32_t ClearingPeriod = 0;
  std::int32_t Accumulated = 0;
  std::int32_t Bypass = 0;

  void Clear() { *this = WheelAccumulator{}; }
  void Configure() {
    IdleLimit = 10;
    Threshold = 10;
    ClearingPeriod = 15;
  }
  // True when a movement of `delta` passes; false when it is held back.
  bool Admit(std::int32_t delta);
  // One periodic refresh of rest.
  void Tick();
};

// The console screen as the last refresh composed it. The painter runs on
// another thread without the console mutex, so it reads this copy, taken
// under the mutex, and never the core's live fields.
struct PublishedScreen {
  static constexpr std::size_t kLineSize = CCommandLine::kCapacity;

  SoftKeySlot SoftKeys[12];
  WheelSlot WheelSlots[3];
  CellGrid Grid;
  ScreenMessage Message;
  char CommandLine[kLineSize] = {};  // terminated, cut to fit
  char ExtraLine[kLineSize] = {};
  std::uint8_t CommandLineCentred = 0;
  std::uint8_t PageNumber = 0;  // the current display's page, for the panel

  bool operator==(const PublishedScreen&) const = default;
};

class CConsoleCore final : public CConsoleContext {
 public:
  explicit CConsoleCore(const ConsoleCoreDeps& deps);
  ~CConsoleCore();

  // ---- Event processing ----
  // Runs the generic handler and then the current mode's handler for one
  // event, under the console mutex, with at most 10 re-dispatch passes. The
  // event may be rewritten in place.
  void DispatchInputEvent(InputEvent* event);
  // Help mode's road for a key (HelpMode armed or showing): shows the key's
  // help entry and runs no handler; the key that closes a help text goes on
  // to the normal passes (tables/panel_key_help.h).
  void DispatchHelpEvent(InputEvent* event);
  // Whether an event takes help mode's road: presses, wheels and touches.
  static bool TakesHelpPath(const InputEvent& event);
  // Hands the event to the generic handler and, when it does not take it, to
  // the screen's; *screen_took tells whether the screen's handler ran. The
  // start-up lock is asked here, once for every key (StartupLocked).
  MessageCode HandKeyOn(InputEvent* event, bool* screen_took);
  // Periodic refresh on the timer thread; ORs redraw requests into *requests.
  void RefreshDisplays(std::uint8_t* requests);
  // Between ticks, after keys: composes and publishes only what the keys
  // asked to be redrawn; no countdown or other timed part of the refresh
  // moves. Tries the console mutex; false, with nothing done, when it is held.
  bool ComposeAfterInput(std::uint8_t* requests);
  // Defined with the screen table (controller/screens/). The generic handler runs before
  // every mode's handler; 94 means it did not take the key.
  MessageCode HandleGlobalKeys(InputEvent* event);
  MessageCode CallModeHandler(InputEvent* event);
  // Handles the next events with the keys held as given.
  void TakeHeldKeys(const HeldKeys& held) { Keys->Assign(held); }

  // The modal question: the core pops its event queue, without the console
  // mutex, until a key press answers (see CConsoleContext::AskUser).
  MessageCode AskUser(std::int32_t skip, MessageCode message,
                      std::uint32_t parameter, std::uint8_t sub_mode) override;
  // Gives the console mutex up until the next timer tick has composed the
  // message, then waits (bounded) for the painter.
  void ShowMessageNow(MessageCode message) override;
  // The message area shows a command's result until the next key.
  void ShowResultMessage(MessageCode result);
  // After a key that gave up (`result` the RESET answer or a cancel) on a
  // question answered with RESET: the home reset, outside setup and the
  // start-up lock; true when it went home.
  bool LeaveAfterQuestionReset(MessageCode result);

  // The dispatcher reaches the two handlers through these, so a test can put
  // in its own; normally they are the member functions above.
  using KeyHandler = std::function<MessageCode(CConsoleCore&, InputEvent*)>;
  KeyHandler GenericHandler = &CConsoleCore::HandleGlobalKeys;
  KeyHandler ModeHandler = &CConsoleCore::CallModeHandler;
  // The playback flash and select keys posted while the mode is 0; the
  // composition root names the playback keys' handler.
  std::function<void(CConsoleCore&, InputEvent)> PlaybackKeyHandler;

  // ---- The periodic refresh and the published screen (controller/) ----
  // A changed display mode takes its remembered page and asks for the whole
  // screen; run by the periodic refresh before it composes.
  void ComposeMainArea();
  void CountDownMessage();
  // The redraw mask's soft-key bar, command line and main area; then the
  // panel state when the mask asks for it. Under the console mutex.
  void ComposeAskedParts();
  void ComposeAskedPanelState();
  // Publishes the screen and hands the redraw requests to the tick.
  void PublishComposed(std::uint8_t* requests);
  // Copies the screen for the painter; called under the console mutex.
  // Answers whether anything the painter shows changed since the last copy.
  bool PublishScreen();
  // Any thread.
  void ReadPublishedScreen(PublishedScreen& out) const;
  std::uint32_t RefreshCounter = 0;  // calls of the periodic refresh
  // Non-zero while a long operation runs; read live by the painter, since the
  // operation holds the console mutex and no refresh publishes meanwhile.
  std::atomic<std::uint32_t> ProgressFlag{0};
  WheelAccumulator WheelAccumulators[2];  // wheels 3 and 4

  // ---- The threads' links ----
  kelvo::Event* ConsoleTickEvent = nullptr;  // set at the end of every timer tick
  CEventQueue* Queue = nullptr;              // the modal question pops it
  kelvo::BinarySemaphore* QueueSemaphore = nullptr;
  kelvo::Event* EngineWakeEvent = nullptr;   // set after every push

  // Reads the prompt's state (keystroke script, current user) for the lines.
  class LinePrompt final : public ICommandLinePrompt {
   public:
    explicit LinePrompt(CConsoleContext& core) : core_(core) {}
    bool ScriptRunning() const override;
    bool OperatorLoggedIn() const override;

   private:
    CConsoleContext& core_;
  };
  LinePrompt LinePromptSource{*this};

 private:
  struct FeaturesDeleter {
    void operator()(ConsoleFeatures* features) const { FreeConsoleFeatures(features); }
  };
  // Pops the queue until a key press arrives (true) or the console stops;
  // the events that are no answer are collected in `kept`.
  bool WaitForAnswer(InputEvent* answer, std::vector<QueuedEvent>& kept);
  void RequeueKeptEvents(const std::vector<QueuedEvent>& kept);
  void ReplaceBySoftKey(InputEvent* event, bool keep_key_flag);
  // The help entry of a key on the current screen, never 0: its text, or
  // kKeyTaken where the screen takes it without one, or kKeyRefused where
  // nothing takes it. `soft_key` is the slot of the bar the key was read
  // from (the event already rewritten from it), none for other keys.
  std::uint16_t HelpEntryOf(const InputEvent& event, std::optional<std::uint32_t> soft_key) const;
  // A wheel in help mode: wheel 3 scrolls the help text, the others do nothing.
  void TurnWheelInHelp(const InputEvent& event);
  // The help the rows of the screens' keys give a key on `screen`
  // (tables/panel_key_help.h); 0 where none does.
  std::uint16_t KeyHelpOn(screen::Id screen, const InputEvent& event) const;
  // The screen a screen of OtherKeys::kScreenBefore goes back to.
  screen::Id ScreenBefore() const;
  // Whether the keys `screen` leaves its other keys to take `event`.
  bool RoutesTake(screen::Id screen, const InputEvent& event) const;
  // The entry of the row of `screen`'s keys that takes the key; 0 where
  // none does or the row leaves the key to where the screen sends it.
  std::uint16_t ScreenKeyEntry(screen::Id screen, const InputEvent& event) const;
  // The entry of the main screen's row for a key another screen hands on.
  std::uint16_t MainScreenKeyEntry(const InputEvent& event) const;
  // Whether a key no row names is taken: a soft key on the bar, or a key of
  // the routes the screen leaves its other keys to (tables/key_routes.h).
  bool KeyTakenWithoutRow(const InputEvent& event, bool from_bar) const;
  void ShowHelpEntry(std::uint16_t entry);
  void PreprocessWheel(InputEvent* event);
  void PreprocessObjectNumber(InputEvent* event);
  // The published screen: written by the refresh, read by the painter, the
  // link and the views. A leaf: nothing is taken under it.
  mutable std::mutex publishedMutex_;
  PublishedScreen published_;
  // The features and composers built over this core. The last member: they
  // go before the rest of the core.
  std::unique_ptr<ConsoleFeatures, FeaturesDeleter> ownedFeatures_;
};
