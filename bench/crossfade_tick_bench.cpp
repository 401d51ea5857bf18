// One engine tick with 22 pots crossfading on a 2048-cell rig, a quarter of
// the cells under effects, followed by the stage's output pass.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/tests/engine_test_rig.h"
#include "show_data/effect_value.h"

namespace {

using namespace kelvo;

constexpr std::uint16_t kCells = 2048;

// Every eighth cell an LTP pan, the rest 8-bit dimmers, one address each;
// each pot fades for a long time from one look to another.
struct Rig : EngineTestRig {
  Rig() : EngineTestRig({.cells = kCells, .pan = [](std::uint16_t c) { return c % 8 == 7; }}) {
    MakeEngine();
    Tick(35);
    for (std::uint8_t k = 0; k < kPotCount; ++k) {
      ParamValueArray v(kCells, nullptr);
      Fill(v, k);
      AddScene(1 + 2 * k, v, 0);
      Fill(v, k + 101);
      AddScene(2 + 2 * k, v, 1000000);
      CPlayback& pot = Pot(kFirstPotSlot + k);
      pot.LoadScene(1 + 2 * k, pb::HowRun);
      pot.GoToCue(2 + 2 * k, false);
    }
  }

  static void Fill(ParamValueArray& v, std::uint32_t seed) {
    for (std::uint16_t c = 0; c < kCells; ++c) {
      v[c].value = static_cast<std::uint16_t>(1 + (c * 7 + seed * 13) % 255);
      if (c % 4 == 0) {  // a quarter of the cells under an effect
        v[c].effect.Prim = static_cast<std::uint8_t>(1 + c % 10);
        v[c].effect.Rate = 120;
        v[c].effect.Size = 8000;
        v[c].effect.Loops = kEffectEndless;
      }
    }
  }
};

// FNV-1a over both frame halves after each of a fixed run of ticks of a fresh
// rig: equal digests before and after a change to the output path show the
// levels stayed the same byte for byte.
std::uint32_t OutputDigest() {
  Rig rig;
  std::uint32_t h = 2166136261u;
  for (int tick = 0; tick < 300; ++tick) {
    rig.Tick(35);
    for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) {
      h = (h ^ rig.stage.Mix()[a]) * 16777619u;
      h = (h ^ rig.stage.Output()[a]) * 16777619u;
    }
  }
  return h;
}

void BM_TickOf22CrossfadingPots(benchmark::State& state) {
  char label[32];
  std::snprintf(label, sizeof label, "output digest %08x", OutputDigest());
  state.SetLabel(label);
  Rig rig;
  std::uint32_t fading = 0;
  for (std::uint8_t k = 0; k < kPotCount; ++k)
    fading += static_cast<CPlayback*>(rig.engine->Slot(kFirstPotSlot + k))->StateValue() == pb::Fading;
  if (fading != kPotCount) {
    state.SkipWithError("not every pot is fading");
    return;
  }
  for (auto _ : state) {
    rig.Tick(35);
    benchmark::DoNotOptimize(rig.stage.Output()[0]);
  }
  state.counters["cells"] = kCells;
  state.counters["pots"] = kPotCount;
}
BENCHMARK(BM_TickOf22CrossfadingPots)->Unit(benchmark::kMicrosecond);

}  // namespace
