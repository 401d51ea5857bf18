/*
 * Defines the published console-system pointer, null at start, and the memory-figure read.
 */
#include "console/console_state.h"

std::atomic<CConsoleSystem*> TheConsoleSystem{nullptr};

kelvo::MemoryStatus ConsoleMemoryStatus() { return kelvo::ReadMemoryStatus(); }
