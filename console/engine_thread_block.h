// The engine thread, the screen thread, the 100 ms timer thread and what they
// share: the input queue with its semaphore, the wake and tick events, and
// the console core.
// Everything a thread uses exists before the thread starts, and StopThreads()
// wakes every wait and joins the threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "console/console_state.h"
#include "controller/console_core.h"
#include "engine/event_queue.h"
#include "engine/input_event.h"
#include "engine/keystroke_script.h"
#include "platform/periodic_timer.h"
#include "platform/sync.h"
#include "platform/thread.h"

class IShellPort;

class CEngineThreadBlock {
 public:
  static constexpr std::uint32_t kTimerPeriodMs = 100;

  // Builds the queue, the events and the console core; publishes the block.
  // No thread runs until StartThreads(). The keystroke script lives in
  // `script_folder` (empty: the root folder).
  CEngineThreadBlock(IShellPort& shell, ConsoleCoreDeps core_deps,
                     std::filesystem::path script_folder = {});
  ~CEngineThreadBlock();
  CEngineThreadBlock(const CEngineThreadBlock&) = delete;
  CEngineThreadBlock& operator=(const CEngineThreadBlock&) = delete;

  // Starts the engine thread (highest priority), the screen thread (normal)
  // and then the timer thread (idle). A thread that cannot be started is
  // absent; false then.
  bool StartThreads();
  // Wakes and joins the engine thread and the screen thread, then stops the
  // timer. Idempotent.
  void StopThreads();
  // True once a stop began; a modal wait on the queue gives up then.
  bool Stopping() const { return stopping_.load(); }

  // Drains the queue into the console core; run by the engine thread after
  // each wake-up.
  void ProcessQueuedEvents();
  // One 100 ms tick: refresh, blink, zones, repaint, memory status, script
  // playback, tick event.
  void ConsoleTimerProc();
  // Run by the screen thread as soon as a drain has handled keys: composes
  // what they changed, paints the screen and sends it to the panel, so a
  // key's answer does not wait for the next tick. The tick count, the blink
  // phase and the timed parts of the refresh stay with the ticks.
  void ScreenAfterInput();

  // Pushes under the queue semaphore without waking the engine thread;
  // false when the queue was full.
  bool PushEvent(const InputEvent& e);
  void WakeEngine() { engine_wake_event_.Set(); }

  // Receives the zones of every tick for the screen painter; set before the
  // threads start.
  std::function<void(std::uint8_t)> MarkScreenZones;
  // Runs on the engine thread after each event the core handled; set before
  // the threads start.
  std::function<void()> EventHandled;

  CConsoleCore& Core() { return core_; }
  kelvo::CKeystrokeScript& Script() { return script_; }
  CEventQueue& Queue() { return queue_; }
  kelvo::BinarySemaphore& QueueSemaphore() { return queue_semaphore_; }
  kelvo::Event& EngineWakeEvent() { return engine_wake_event_; }
  kelvo::Event& ConsoleTickEvent() { return console_tick_event_; }
  bool EngineThreadRunning() const { return engine_thread_.Running(); }
  bool ScreenThreadRunning() const { return screen_thread_.Running(); }
  bool TimerRunning() const { return timer_.Running(); }

  ConsoleTimerState Timer;

 private:
  void EngineThreadProc(std::stop_token stop);
  void ScreenThreadProc(std::stop_token stop);
  // Takes the zones gathered since the last paint and hands them to the painter.
  std::uint8_t HandZonesToPainter();

  IShellPort& shell_;
  CEventQueue queue_;
  QueuedEvent current_{};
  // The input queue: every posting thread pushes under it, the engine
  // thread pops under it (and a question's wait, with the console's locks
  // let go). A leaf, held for one push or pop; a keystroke script's step
  // pushes with the script's lock held.
  kelvo::BinarySemaphore queue_semaphore_{true};
  kelvo::Event engine_wake_event_{false};
  // Set after each drain that handled keys; wakes the screen thread.
  kelvo::Event screen_wake_event_{false};
  kelvo::Event console_tick_event_{false};
  // Before the core, which reads and sets its mode.
  kelvo::CKeystrokeScript script_;
  CConsoleCore core_;
  std::atomic<bool> stopping_{false};
  kelvo::WorkerThread engine_thread_;
  kelvo::WorkerThread screen_thread_;
  kelvo::PeriodicTimer timer_;
};
