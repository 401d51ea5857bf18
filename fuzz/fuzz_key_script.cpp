// A keystroke script (script.000: 16-byte event records) played into a
// running console: the script reader gives the events, each reaches the key
// handlers as the engine thread hands it on, and a question takes its answer
// from the events that follow. No value may make a handler run away and no
// key may recurse without bound: the sanitizers and the fuzzer's time-out
// judge. One console serves the whole run; it keeps its show in memory and
// aims its outputs at this host.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/event_queue.h"
#include "engine/keystroke_script.h"
#include "fuzz/fuzz_support.h"
#include "platform/clock.h"
#include "platform/sync.h"

using namespace kelvo;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxEvents = 512;

struct Console {
  Console() {
    fuzz::IsolateSettings(fuzz::ScratchFolder("key-script-world"));
    ::setenv("KELVO_NET_TARGET", "127.0.0.1", 1);
    ::setenv("KELVO_NET_BIND", "127.0.0.1", 1);
    ::setenv("KELVO_SERIAL_PANEL", "none", 1);
    ::setenv("KELVO_SERIAL_UNIT", "none", 1);
    system = std::make_unique<CConsoleSystem>(shell, clock);
    CConsoleCore& core = system->Core();
    // The script's events come from a queue of their own; a question that
    // finds it empty goes unanswered instead of waiting for the engine.
    core.Queue = &queue;
    core.QueueSemaphore = &semaphore;
    core.EngineWakeEvent = nullptr;
  }
  NullShellPort shell;
  ManualClock clock{0};
  CEventQueue queue;
  BinarySemaphore semaphore;
  std::unique_ptr<CConsoleSystem> system;
};

// The events of the script as its player hands them out, once through.
std::vector<InputEvent> PlayedEvents(const fs::path& folder, std::size_t records) {
  CKeystrokeScript script(folder);
  script.SetMode(CKeystrokeScript::kPlay);
  std::vector<InputEvent> events;
  const std::size_t wanted = std::min(records, kMaxEvents);
  for (std::size_t tick = 0; events.size() < wanted && tick < 8 * (wanted + 1); ++tick)
    script.PlayStep([&](const InputEvent& e) { events.push_back(e); });
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxEvents * InputEvent::kSize) return 0;
  static Console* console = new Console;
  const fs::path& folder = fuzz::ScratchFolder("key-script");
  fuzz::WriteFile(folder / CKeystrokeScript::kFileName,
                  std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<InputEvent> events = PlayedEvents(folder, size / InputEvent::kSize);

  CConsoleCore& core = console->system->Core();
  core.Mutex.Lock();
  std::size_t next = 0;
  for (;;) {
    console->semaphore.Acquire();
    while (next < events.size() && console->queue.Push(events[next])) ++next;
    InputEvent e{};
    console->queue.Pop(e);
    console->semaphore.Release();
    if (e.code == 0 && next >= events.size()) break;
    core.DispatchInputEvent(&e);
  }
  core.Mutex.Unlock();
  return 0;
}
