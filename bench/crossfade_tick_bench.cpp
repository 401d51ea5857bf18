// One engine tick of a busy show: 22 pots at full crossfading between two
// looks that fill the 2048-cell rig, a quarter of the cells under effects,
// then the output stage's finishing steps with the grand master below full,
// curves on a third of the addresses and some addresses parked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/tests/engine_test_rig.h"
#include "show_data/effect_value.h"

namespace {

using namespace kelvo;

constexpr std::uint16_t kCells = 2048;
constexpr std::uint8_t kGrandMaster = 230;
// The timed ticks fade for 10,000 s, so they never reach the end of the
// fade; the digest's ticks run a whole 10 s crossfade.
constexpr std::uint32_t kLongFade = 1000000;
constexpr std::uint32_t kDigestFade = 1000;
constexpr int kDigestTicks = 300;

bool IsPan(std::uint16_t c) { return c % 8 == 7; }

struct Curve {
  std::uint8_t levels[256];
  Curve() {
    for (std::uint32_t i = 0; i < 256; ++i) levels[i] = static_cast<std::uint8_t>(i * i / 255);
  }
};

// Every eighth cell an LTP pan, the rest 8-bit dimmers, one address each.
// Each pot runs look A, then fades to look B in `fade` hundredths.
struct Rig : EngineTestRig {
  explicit Rig(std::uint32_t fade) : EngineTestRig({.cells = kCells, .pan = IsPan}) {
    MakeEngine();
    engine->SetGrandMaster(kGrandMaster);
    SetUpOutputStage();
    for (std::uint8_t k = 0; k < kPotCount; ++k) {
      ParamValueArray v(kCells, nullptr);
      Fill(v, k);
      ready = ready && AddScene(1 + 2 * k, v, 0) == msg::Done;
      Fill(v, k + 101);
      ready = ready && AddScene(2 + 2 * k, v, fade) == msg::Done;
      ready = ready && Pot(kFirstPotSlot + k).LoadScene(1 + 2 * k, pb::HowRun) == msg::Done;
    }
    Tick(35);
    Tick(35);
    for (std::uint8_t k = 0; k < kPotCount; ++k)
      ready = ready && Pot(kFirstPotSlot + k).GoToCue(2 + 2 * k, false) == msg::Done;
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

  // Dimmers under the grand master, a curve on every third address and
  // every hundredth address parked.
  void SetUpOutputStage() {
    for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) {
      DmxMapEntry& e = map[a];
      e.flags = dmx_flag::Proportion;
      if (a < kCells && !IsPan(static_cast<std::uint16_t>(a))) e.flags |= dmx_flag::Dimmer | dmx_flag::GrandMaster;
      if (a % 3 == 0) e.curve = curve.levels;
    }
    stage.SetDmxMap(map.data());
    CDmxOutputStage::Edit edit(stage, engine->ParkMask());
    for (std::uint32_t a = 50; a < kDmxAddressCount; a += 100) {
      edit.ParkLevels()[a] = static_cast<std::uint8_t>(a % 256);
      edit.ParkMask().Set(a);
    }
  }

  bool AllPotsFading() {
    for (std::uint8_t k = 0; k < kPotCount; ++k)
      if (Pot(kFirstPotSlot + k).StateValue() != pb::Fading) return false;
    return true;
  }

  bool ready = true;  // every look stored, loaded and sent to its second
  Curve curve;
  std::vector<DmxMapEntry> map = std::vector<DmxMapEntry>(kDmxAddressCount);
};

struct Digest {
  std::uint32_t hash = 2166136261u;
  std::uint32_t changed_ticks = 0;  // ticks whose output differed from the tick before
  std::uint32_t moved = 0;          // addresses without an effect whose level the crossfade moved
};

// FNV-1a over both frame halves after each tick of a fresh rig's whole
// crossfade: equal digests before and after a change to the engine show the
// levels stayed the same byte for byte.
Digest OutputDigest() {
  Rig rig(kDigestFade);
  Digest d;
  rig.Tick(35);
  const DmxFrame first = rig.stage.Output();
  DmxFrame last = first;
  for (int tick = 0; tick < kDigestTicks; ++tick) {
    rig.Tick(35);
    for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) {
      d.hash = (d.hash ^ rig.stage.Mix()[a]) * 16777619u;
      d.hash = (d.hash ^ rig.stage.Output()[a]) * 16777619u;
    }
    if (!std::equal(last.Levels().begin(), last.Levels().end(), rig.stage.Output().Levels().begin()))
      ++d.changed_ticks;
    last = rig.stage.Output();
  }
  for (std::uint32_t a = 0; a < kCells; ++a) d.moved += a % 4 != 0 && first[a] != last[a];
  return d;
}

// Out of line, so that a profiler can count the timed ticks alone
// (valgrind --tool=callgrind --toggle-collect='*TimedTick*').
[[gnu::noinline]] void TimedTick(Rig& rig) { rig.Tick(35); }

void BM_TickOf22CrossfadingPots(benchmark::State& state) {
  // Once for every run of the benchmark: the digest's rig plays 300 ticks.
  static const Digest digest = OutputDigest();
  // Effects change the output every tick; the crossfade moves most of the
  // levels without one.
  if (digest.changed_ticks < kDigestTicks / 2 || digest.moved < kCells / 2) {
    state.SkipWithError("the output does not change as the show runs");
    return;
  }
  char label[64];
  std::snprintf(label, sizeof label, "output digest %08x", digest.hash);
  state.SetLabel(label);
  Rig rig(kLongFade);
  rig.Tick(35);
  if (!rig.ready || !rig.AllPotsFading()) {
    state.SkipWithError(rig.ready ? "not every pot is fading" : "the looks or the crossfades were refused");
    return;
  }
  for (auto _ : state) {
    TimedTick(rig);
    benchmark::DoNotOptimize(rig.stage.Output()[0]);
  }
  state.counters["cells"] = kCells;
  state.counters["pots"] = kPotCount;
}
BENCHMARK(BM_TickOf22CrossfadingPots)->Unit(benchmark::kMicrosecond);

}  // namespace
