#include "console/console_state.h"

#include <mutex>

std::atomic<std::int32_t> ConsoleTickCount{0};
std::atomic<std::uint32_t> RefreshRequest{0};
std::atomic<std::int32_t> RefreshDivider{1};
std::atomic<std::uint8_t> ZoneMask{0xFF};
std::atomic<std::uint8_t> BlinkPhase{0};

std::atomic<CConsoleSystem*> TheConsoleSystem{nullptr};
std::atomic<CEngineThreadBlock*> TheEngineThreadBlock{nullptr};

namespace {
std::mutex g_memory_mutex;
kelvo::MemoryStatus g_memory_status{};
}  // namespace

void RefreshConsoleMemoryStatus() {
  const kelvo::MemoryStatus now = kelvo::ReadMemoryStatus();
  std::lock_guard<std::mutex> lock(g_memory_mutex);
  g_memory_status = now;
}

kelvo::MemoryStatus ConsoleMemoryStatus() {
  std::lock_guard<std::mutex> lock(g_memory_mutex);
  return g_memory_status;
}

void ResetConsoleTimerState() {
  ConsoleTickCount = 0;
  RefreshRequest = 0;
  RefreshDivider = 1;
  ZoneMask = 0xFF;
  BlinkPhase = 0;
}
