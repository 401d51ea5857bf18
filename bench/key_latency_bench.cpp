// Key to screen, on a quiet machine (busy:0) and on a busy one (busy:1): the
// real console (KelvoVGA of this build, or of KELVO_BIN_DIR, started and
// driven by the flow tests' harness as the panel drives it) takes a digit
// after CHAN, with every core of the machine spinning at normal priority for
// busy:1, and the time from the key to the LCD frame whose command line
// shows the digit is taken. Each digit comes at a random moment after CHAN
// showed, as a user's key does, not right after the console's screen tick.
// Reports the median, the 99th percentile and the longest of the keys, in
// milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using Clock = std::chrono::steady_clock;

// The console's screen tick.
constexpr int kTickMs = 100;

// One thread spinning on every core while it lives.
class BusyCores {
 public:
  BusyCores() {
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i)
      threads_.emplace_back([this] {
        std::uint64_t x = 0;
        while (!stop_.load(std::memory_order_relaxed)) benchmark::DoNotOptimize(++x);
      });
  }
  ~BusyCores() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

bool EndsWith(const std::string& text, const std::string& end) {
  const std::size_t last = text.find_last_not_of(' ');
  if (last == std::string::npos || last + 1 < end.size()) return false;
  return text.compare(last + 1 - end.size(), end.size(), end) == 0;
}

void BM_KeyToScreen(benchmark::State& state) {
  flow::FlowConsole console;
  if (!console.Started()) return state.SkipWithError("the console did not start");
  std::vector<double> ms;
  {
    std::optional<BusyCores> busy;
    if (state.range(0) != 0) busy.emplace();
    int digit = 0;
    // The same moments every run, spread over one screen tick.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> phase(0, kTickMs * 1000 - 1);
    for (auto _ : state) {
      state.PauseTiming();
      console.Keys("Reset Chan");
      if (!console.WaitFor([&] { return EndsWith(console.CommandLine(), "Chn"); }))
        return state.SkipWithError("CHAN did not show");
      const auto press_at = Clock::now() + std::chrono::microseconds(phase(random));
      console.WaitFor([&] { return Clock::now() >= press_at; }, std::chrono::milliseconds(kTickMs));
      state.ResumeTiming();
      digit = digit % 9 + 1;
      const std::string shown = "Chn " + std::to_string(digit);
      const Clock::time_point pressed = Clock::now();
      console.Keys(std::to_string(digit));
      if (!console.WaitFor([&] { return EndsWith(console.CommandLine(), shown); }))
        return state.SkipWithError("the digit did not show");
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
    }
  }
  console.Quit();
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_KeyToScreen)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace
