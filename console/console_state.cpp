#include "console/console_state.h"

#include <mutex>

std::atomic<CConsoleSystem*> TheConsoleSystem{nullptr};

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
