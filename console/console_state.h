// State shared by the console's threads: the timer procedure's counters and
// screen-zone bits, the memory figures and the published console system.
// Every word here is touched by more than one thread, so each is atomic and
// changed with single operations (fetch_or, exchange), never
// read-modified-written whole.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/memory_status.h"
#include "renderer/repaint_bits.h"

class CConsoleSystem;

// The timer procedure's state; the engine-thread block owns it, so every run
// starts from these values.
struct ConsoleTimerState {
  // Ticks of the 100 ms timer procedure.
  std::atomic<std::int32_t> TickCount{0};
  // Set by the engine thread after every drain of the input queue so the
  // next tick refreshes at once; taken by every tick as it starts.
  std::atomic<std::uint32_t> RefreshRequest{0};
  // Time-stretch factor 1..10 written by the output tick: the periodic
  // refresh runs on every N-th tick.
  std::atomic<std::int32_t> RefreshDivider{1};
  // Console-screen zones to redraw on the next paint (a tick's, or the
  // screen thread's after keys): repaint:: bits. Starts at repaint::kAll so
  // the first paint redraws everything.
  std::atomic<std::uint8_t> ZoneMask{repaint::kAll};
  // Blink phase of lamps and screen elements; flips every second tick.
  std::atomic<std::uint8_t> BlinkPhase{0};
};

// Memory figures for the memory display, read when it asks for them: an
// idle console reads none.
kelvo::MemoryStatus ConsoleMemoryStatus();

// The console system, published by its constructor and withdrawn by its
// teardown; null before and after.
extern std::atomic<CConsoleSystem*> TheConsoleSystem;
