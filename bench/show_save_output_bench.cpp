// The output while a show is saved or loaded: the running console (its own
// output thread ticking the engine every 35 ms) saves the storage
// benchmarks' large show as the Save Show key saves it, or loads it whole or
// its scenes alone as the Load Show keys load them, holding the console and
// the engine as a dispatched key does. Reports the longest time between two
// engine ticks that ran while the save or load was under way, the same over
// as long a span without one (the machine's own share), and how long it
// took. The warm image (written by its own thread a few seconds after a
// change) is watched the same way, from the change to the image written.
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
#include "show_data/named_record.h"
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

// Runs `command` (which answers whether it worked) once an iteration and reports its longest
// tick gap beside the machine's own, and its longest run as `took`.
template <typename Command>
void GapsOf(benchmark::State& state, CConsoleSystem& system, const char* took, Command command) {
  double longest_gap_ms = 0;
  double longest_idle_gap_ms = 0;
  double longest_command_ms = 0;
  for (auto _ : state) {
    bool done = false;
    double command_ms = 0;
    longest_gap_ms = std::max(longest_gap_ms, LongestTickGap(system.Engine(), [&] {
      const Clock::time_point start = Clock::now();
      done = command();
      command_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }));
    if (!done) return state.SkipWithError("the show command failed");
    longest_command_ms = std::max(longest_command_ms, command_ms);
    // The same span without the command: what the machine's load alone does
    // to the output thread and to this watch.
    state.PauseTiming();
    longest_idle_gap_ms = std::max(longest_idle_gap_ms, LongestTickGap(system.Engine(), [&] {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(command_ms));
    }));
    state.ResumeTiming();
  }
  state.counters["longest_gap_ms"] = longest_gap_ms;
  state.counters["longest_idle_gap_ms"] = longest_idle_gap_ms;
  state.counters[took] = longest_command_ms;
}

void BM_OutputGapDuringSave(benchmark::State& state) {
  SavingConsole console;
  if (!console.ok) return state.SkipWithError("the large show did not load");
  GapsOf(state, *console.system, "longest_save_ms", [&] {
    CommandHold hold(console.system->Core());  // as the key's dispatch holds it
    return CShowFiles::Of(console.system->Core()).SaveShow(2, true) == msg::SaveSuccessful;
  });
}
BENCHMARK(BM_OutputGapDuringSave)->Unit(benchmark::kMillisecond)->Iterations(10);

// part:1 the whole show, part:2 its scenes merged into the running show.
void BM_OutputGapDuringLoad(benchmark::State& state) {
  SavingConsole console;
  if (!console.ok) return state.SkipWithError("the large show did not load");
  const auto part = static_cast<std::uint32_t>(state.range(0));
  GapsOf(state, *console.system, "longest_load_ms", [&] {
    CommandHold hold(console.system->Core());
    return CShowFiles::Of(console.system->Core()).LoadShow(1, part) == msg::LoadSuccessful;
  });
}
BENCHMARK(BM_OutputGapDuringLoad)
    ->ArgName("part")
    ->Arg(load_part::kAll)
    ->Arg(load_part::kScenes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A named Qlist numbered n, as a key would store it: a change the next warm
// image holds.
bool AddQlist(CConsoleSystem& system, std::uint32_t n) {
  CommandHold hold(system.Core());
  CObjectDirectory& dir = system.Directory();
  ObjectHandle h;
  dir.AllocRecord(h, 64);
  if (h == kNoHandle) return false;
  std::uint8_t* p = dir.PinRecord(h);
  NamedRecord rec(p, 64);
  const bool named = rec.Init(NamedRecord::kFixedStart) == msg::Done && rec.SetName("Warm") == msg::Done;
  dir.UnpinRecord(p);
  return named && dir.Insert(h, CObjectDirectory::kQlist, 0, n) == msg::Done;
}

void BM_OutputGapDuringWarmImage(benchmark::State& state) {
  SavingConsole console;
  if (!console.ok) return state.SkipWithError("the large show did not load");
  CConsoleSystem& system = *console.system;
  CWarmImageWriter& warm = system.WarmWriter();
  std::uint32_t n = 900;
  GapsOf(state, system, "longest_write_ms", [&] {
    // The change is noted as a handled key notes it.
    const std::uint32_t written = warm.ImagesWritten();
    if (!AddQlist(system, ++n)) return false;
    warm.NoteChange();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (warm.ImagesWritten() == written && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return warm.ImagesWritten() != written;
  });
}
BENCHMARK(BM_OutputGapDuringWarmImage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
