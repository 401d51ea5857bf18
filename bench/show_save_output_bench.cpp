// The output while a show is saved: the running console (its own output
// thread ticking the engine every 35 ms) saves the storage benchmarks' large
// show as the Save Show key saves it, holding the console and the engine as
// a dispatched key does. Reports the longest time between two engine ticks
// that ran while the save was under way, the same over as long a span
// without a save (the machine's own share), and how long the save took.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "console/console_system.h"
#include "controller/command_hold.h"
#include "controller/shell_port.h"
#include "engine/playback_engine.h"
#include "features/show_files/show_files.h"
#include "platform/clock.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "show_data/tests/show_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo;
using Clock = std::chrono::steady_clock;

// A console in a folder of its own that has loaded the large show.
struct SavingConsole {
  SavingConsole() {
    std::string tmpl = (fs::temp_directory_path() / "kelvo-save-bench-XXXXXX").string();
    root = ::mkdtemp(tmpl.data());
    // No serial port of the machine is opened.
    ::setenv("KELVO_SERIAL_PANEL", "none", 1);
    ::setenv("KELVO_SERIAL_UNIT", "none", 1);
    CRigSetup live;
    CRigSetup rig{live, true};
    ShowHeader header;
    test::ShowMemory show;
    CShowStorage storage(&show.dir, root, root / "floppy");
    if (!test::PatchRig(rig, 384, 128) || !test::AddLargeShow(show.dir, rig, header) ||
        storage.SaveShow(1, "Large", rig, header) != msg::Done)
      return;
    system = std::make_unique<CConsoleSystem>(shell, clock,
                                              ConsoleShowFolders{root, root / "floppy"});
    CommandHold hold(system->Core());
    ok = CShowFiles::Of(system->Core()).LoadShow(1, load_part::kAll) == msg::LoadSuccessful;
  }
  ~SavingConsole() {
    system.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  fs::path root;
  NullShellPort shell;
  SystemClock clock;
  std::unique_ptr<CConsoleSystem> system;
  bool ok = false;
};

// The longest time between two engine ticks that ran while `work` runs
// (the gap still open when it ends counts too).
template <typename Work>
double LongestTickGap(CPlaybackEngine& engine, Work work) {
  std::atomic<bool> running{true};
  double gap_ms = 0;
  std::thread watch([&] {
    std::uint32_t seen = engine.TicksRun();
    Clock::time_point last = Clock::now();
    auto note = [&](Clock::time_point now) {
      gap_ms = std::max(gap_ms, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    };
    while (running.load()) {
      const std::uint32_t ticks = engine.TicksRun();
      if (ticks != seen) {
        seen = ticks;
        note(Clock::now());
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    note(Clock::now());
  });
  work();
  running = false;
  watch.join();
  return gap_ms;
}

void BM_OutputGapDuringSave(benchmark::State& state) {
  SavingConsole console;
  if (!console.ok) return state.SkipWithError("the large show did not load");
  CConsoleSystem& system = *console.system;
  double longest_gap_ms = 0;
  double longest_idle_gap_ms = 0;
  double longest_save_ms = 0;
  for (auto _ : state) {
    MessageCode saved = msg::Error;
    double save_ms = 0;
    longest_gap_ms = std::max(longest_gap_ms, LongestTickGap(system.Engine(), [&] {
      const Clock::time_point start = Clock::now();
      CommandHold hold(system.Core());
      saved = CShowFiles::Of(system.Core()).SaveShow(2, true);
      save_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }));
    if (saved != msg::SaveSuccessful) return state.SkipWithError("the save failed");
    longest_save_ms = std::max(longest_save_ms, save_ms);
    // The same span without a save: what the machine's load alone does to
    // the output thread and to this watch.
    state.PauseTiming();
    longest_idle_gap_ms = std::max(longest_idle_gap_ms, LongestTickGap(system.Engine(), [&] {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(save_ms));
    }));
    state.ResumeTiming();
  }
  state.counters["longest_gap_ms"] = longest_gap_ms;
  state.counters["longest_idle_gap_ms"] = longest_idle_gap_ms;
  state.counters["longest_save_ms"] = longest_save_ms;
}
BENCHMARK(BM_OutputGapDuringSave)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
