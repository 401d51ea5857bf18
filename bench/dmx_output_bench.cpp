// One finishing pass of the DMX output over all 2048 addresses: HTP merge,
// grand master with floor and proportional patch, dimmer curves, parking and
// fixed levels, as the output tick runs it every cycle.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/dmx_output_stage.h"

namespace {

using namespace kelvo;

void BM_DmxOutputPass(benchmark::State& state) {
  auto stage = std::make_unique<CDmxOutputStage>(2000);
  std::array<std::uint8_t, 256> curve{};
  for (int x = 0; x < 256; ++x) curve[x] = static_cast<std::uint8_t>(x < 27 ? 13 : x);
  std::vector<DmxMapEntry> map(kDmxAddressCount);
  for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) {
    map[a].flags = dmx_flag::Dimmer | dmx_flag::GrandMaster | (a % 3 ? 255u : 200u);
    if (a % 2) map[a].curve = curve.data();
    if (a % 4 == 3) map[a].flags |= dmx_flag::LevelOneIsZero;
  }
  CBitArray park(kDmxAddressCount);
  DmxFrame park_levels, direct;
  for (std::uint32_t a = 0; a < kDmxAddressCount; a += 64) {
    park.Set(a);
    park_levels[a] = 180;
  }
  std::vector<std::uint8_t> fixed(kDmxAddressCount * kFixedLevelEntrySize);
  for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) stage->FloorLevels()[a] = a % 16 ? 0 : 10;

  for (auto _ : state) {
    stage->ClearForPass();
    for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) stage->Output()[a] = static_cast<std::uint8_t>(a * 7);
    stage->MergeHtp();
    stage->ApplyMasterAndCurves(200, map.data(), park);
    stage->ApplyPark(park, &park_levels, &direct, map.data(), 0, 0);
    stage->ApplyFixedLevels(fixed.data(), 40);
    benchmark::DoNotOptimize(stage->Output().Levels().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DmxOutputPass)->Unit(benchmark::kMicrosecond);

}  // namespace
