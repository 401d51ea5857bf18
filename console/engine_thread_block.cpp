#include "console/engine_thread_block.h"

#include "console/console_state.h"
#include "controller/shell_port.h"

namespace {
ConsoleCoreDeps WithQueue(ConsoleCoreDeps deps, CEventQueue* queue, kelvo::BinarySemaphore* sem,
                          kelvo::Event* wake, kelvo::Event* tick, IShellPort* shell,
                          const std::atomic<bool>* stopping, kelvo::CKeystrokeScript* script) {
  deps.stopping = stopping;
  deps.script = script;
  deps.queue = queue;
  deps.queue_semaphore = sem;
  deps.engine_wake_event = wake;
  deps.console_tick_event = tick;
  deps.shell = shell;
  return deps;
}
}  // namespace

CEngineThreadBlock::CEngineThreadBlock(IShellPort& shell, ConsoleCoreDeps core_deps,
                                       std::filesystem::path script_folder)
    : shell_(shell),
      script_(std::move(script_folder)),
      core_(WithQueue(core_deps, &queue_, &queue_semaphore_, &engine_wake_event_,
                      &console_tick_event_, &shell, &stopping_, &script_)) {}

CEngineThreadBlock::~CEngineThreadBlock() {
  StopThreads();
  script_.Close();
}

bool CEngineThreadBlock::StartThreads() {
  stopping_ = false;
  if (!engine_thread_.Start("kelvo-engine", kelvo::ThreadPriority::Highest,
                            [this](std::stop_token st) { EngineThreadProc(st); }))
    return false;
  // A key's answer must not wait behind the busy machine's other work, as
  // the idle timer thread would: its screen has a thread at normal priority.
  if (!screen_thread_.Start("kelvo-screen", kelvo::ThreadPriority::Normal,
                            [this](std::stop_token st) { ScreenThreadProc(st); }))
    return false;
  return timer_.Start("kelvo-refresh", kTimerPeriodMs, [this] { ConsoleTimerProc(); },
                      kelvo::ThreadPriority::Idle);
}

void CEngineThreadBlock::StopThreads() {
  stopping_ = true;
  // The engine thread goes first: a handler that waits for a timer tick
  // still gets it while the engine thread finishes its event.
  engine_thread_.RequestStop();
  engine_wake_event_.Set();
  engine_thread_.Join();
  screen_thread_.RequestStop();
  screen_wake_event_.Set();
  screen_thread_.Join();
  timer_.Stop();
}

void CEngineThreadBlock::EngineThreadProc(std::stop_token stop) {
  while (engine_wake_event_.Wait(stop) && !stop.stop_requested()) ProcessQueuedEvents();
}

void CEngineThreadBlock::ScreenThreadProc(std::stop_token stop) {
  while (screen_wake_event_.Wait(stop) && !stop.stop_requested()) ScreenAfterInput();
}

bool CEngineThreadBlock::PushEvent(const InputEvent& e) {
  // The keys held now travel with the event: a release mapped before the
  // event is handled must not change what its handler sees.
  const HeldKeys held = core_.Services.LiveKeys->Held();
  queue_semaphore_.Acquire();
  const bool kept = queue_.Push(e, held);
  queue_semaphore_.Release();
  return kept;
}

void CEngineThreadBlock::ProcessQueuedEvents() {
  bool handled = false;
  while (!stopping_) {
    queue_semaphore_.Acquire();
    const QueuedEvent* slot = queue_.PopEntry();
    if (slot) current_ = *slot;
    queue_semaphore_.Release();
    if (!slot) break;
    // An empty event only wakes the thread (MIDI controllers post them). It
    // must not end the drain: events queued behind it would wait for the
    // next wake-up.
    if (current_.event.code == kFnNone) continue;
    script_.OnHandledEvent(current_.event);
    {
      kelvo::ConsoleLock lock(core_.Mutex);
      core_.TakeHeldKeys(current_.held);
      core_.DispatchInputEvent(&current_.event);
    }
    if (EventHandled) EventHandled();
    handled = true;
  }
  Timer.RefreshRequest = 1;
  // The keys' answer goes to the screen now, not at the next tick.
  if (handled) screen_wake_event_.Set();
}

void CEngineThreadBlock::ScreenAfterInput() {
  // While the engine thread holds the console mutex for the next key, its
  // own drain asks again; otherwise the tick's refresh serves the request.
  std::uint8_t requests = 0;
  if (!core_.ComposeAfterInput(&requests)) return;
  Timer.ZoneMask.fetch_or(requests);
  const std::uint8_t zones = HandZonesToPainter();
  shell_.RepaintScreen();
  if (zones & (repaint::kMainArea | repaint::kTextLines)) Core().RequestViewUpdates(0x100 | 0x200);
}

std::uint8_t CEngineThreadBlock::HandZonesToPainter() {
  // The painter takes these zones; the next paint starts empty.
  const std::uint8_t zones = Timer.ZoneMask.exchange(0);
  if (MarkScreenZones) MarkScreenZones(zones);
  return zones;
}

void CEngineThreadBlock::ConsoleTimerProc() {
  // The displays refresh every N-th tick, and on the next tick after a drain
  // so that a key's answer shows without waiting for the divider.
  const std::int32_t tick = Timer.TickCount.fetch_add(1) + 1;
  const std::int32_t divider = Timer.RefreshDivider > 0 ? Timer.RefreshDivider.load() : 1;
  // The request is taken before the refresh: a drain that ends while this
  // tick runs asks again, and the next tick serves it.
  const bool asked = Timer.RefreshRequest.exchange(0) != 0;
  if (tick % divider == 0 || asked) {
    std::uint8_t requests = 0;
    core_.RefreshDisplays(&requests);
    Timer.ZoneMask.fetch_or(requests);
  }
  // Blinking lamps and text flip every second tick.
  Timer.ZoneMask.fetch_or(repaint::kEveryTick);
  if (tick % 2 == 0) {
    Timer.BlinkPhase = Timer.BlinkPhase == 0 ? 1 : 0;
    Timer.ZoneMask.fetch_or(repaint::kLamps);
  }
  const std::uint8_t zones = HandZonesToPainter();
  // A changed screen content also reaches the views.
  shell_.Repaint();
  if (zones & (repaint::kMainArea | repaint::kTextLines)) Core().RequestViewUpdates(0x100 | 0x200);
  // Keystroke-script playback goes straight into the queue, past the
  // flash-key shortcut; a recording that was switched off is closed.
  script_.PlayStep([this](const InputEvent& e) {
    PushEvent(e);
    WakeEngine();
  });
  script_.EndRecording();
  // Those waiting for a tick (a message shown now, a question) go on.
  console_tick_event_.Set();
}
