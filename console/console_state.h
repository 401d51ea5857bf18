// Process-wide state shared by the console's threads: the timer procedure's
// counters and screen-zone bits, and the published root objects. Every word
// here is touched by more than one thread, so each is atomic and changed with
// single operations (fetch_or, exchange), never read-modified-written whole.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/memory_status.h"

class CConsoleSystem;
class CEngineThreadBlock;

// Ticks of the 100 ms timer procedure.
extern std::atomic<std::int32_t> ConsoleTickCount;
// Set by the engine thread after every drain of the input queue so the next
// tick refreshes at once; cleared at the end of every tick.
extern std::atomic<std::uint32_t> RefreshRequest;
// Time-stretch factor 1..10 written by the output tick: the periodic refresh
// runs on every N-th tick.
extern std::atomic<std::int32_t> RefreshDivider;
// Console-screen zones to redraw on this tick: 0x01 blinking elements,
// 0x40 every tick, 0x04 and 0x08 the screen content. Starts at 0xFF so the
// first tick redraws everything.
extern std::atomic<std::uint8_t> ZoneMask;
// Blink phase of lamps and screen elements; flips every second tick.
extern std::atomic<std::uint8_t> BlinkPhase;

// Memory figures for the memory display, refreshed on every tick.
void RefreshConsoleMemoryStatus();
kelvo::MemoryStatus ConsoleMemoryStatus();

// The root objects, published by their constructors and withdrawn by their
// teardown; null before and after.
extern std::atomic<CConsoleSystem*> TheConsoleSystem;
extern std::atomic<CEngineThreadBlock*> TheEngineThreadBlock;

// Puts the timer procedure's state back to its start values. The engine-thread
// block does this before its threads start, so one run never sees another's.
void ResetConsoleTimerState();
