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
  timer_.Stop();
}

void CEngineThreadBlock::EngineThreadProc(std::stop_token stop) {
  while (engine_wake_event_.Wait(stop) && !stop.stop_requested()) ProcessQueuedEvents();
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
  }
  Timer.RefreshRequest = 1;
}

void CEngineThreadBlock::ConsoleTimerProc() {
  // The displays refresh every N-th tick, and on the next tick after a drain
  // so that a key's answer shows without waiting for the divider.
  const std::int32_t tick = Timer.TickCount.fetch_add(1) + 1;
  const std::int32_t divider = Timer.RefreshDivider > 0 ? Timer.RefreshDivider.load() : 1;
  if (tick % divider == 0 || Timer.RefreshRequest != 0) {
    std::uint8_t requests = 0;
    core_.RefreshDisplays(&requests);
    Timer.ZoneMask.fetch_or(requests);
  }
  // Zone 0x40 is redrawn every tick; blinking lamps and text flip every
  // second tick.
  Timer.ZoneMask.fetch_or(0x40);
  if (tick % 2 == 0) {
    Timer.BlinkPhase = Timer.BlinkPhase == 0 ? 1 : 0;
    Timer.ZoneMask.fetch_or(0x01);
  }
  // The painter takes this tick's zones; the next tick starts empty.
  const std::uint8_t zones = Timer.ZoneMask.exchange(0);
  if (MarkScreenZones) MarkScreenZones(zones);
  // A changed screen content also reaches the views.
  shell_.Repaint();
  if (zones & 0x0C) Core().RequestViewUpdates(0x100 | 0x200);
  // Keystroke-script playback goes straight into the queue, past the
  // flash-key shortcut; a recording that was switched off is closed.
  script_.PlayStep([this](const InputEvent& e) {
    PushEvent(e);
    WakeEngine();
  });
  script_.EndRecording();
  // Those waiting for a tick (a message shown now, a question) go on; the
  // drain's request has been served.
  console_tick_event_.Set();
  Timer.RefreshRequest = 0;
}
