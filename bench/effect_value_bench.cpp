// Effect values of a whole rig's cells for one output tick: every cell of a
// 2048-cell rig under a running effect, waves mixed.
#include <benchmark/benchmark.h>

#include <vector>

#include "show_data/effect_value.h"
#include "show_data/effect_waves.h"

namespace {

void BM_EffectValuesOfARig(benchmark::State& state) {
  std::vector<kelvo::CellValue> cells(2048);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    kelvo::CellValue& c = cells[i];
    c.effect.Prim = static_cast<std::uint8_t>(1 + i % 10);
    c.effect.Rate = static_cast<std::int16_t>(100 + i % 50);
    c.effect.Offset = static_cast<std::uint32_t>(i * 8191) & kelvo::kEffectPhaseMask;
    c.effect.Size = 8000;
    c.effect.Delta = -1;
    c.effect.On = 1;
    c.effect.Total = 1 + i % 3;
    c.effect_position = kelvo::kEffectNotStarted;
    c.loops_left = kelvo::kEffectEndless;
  }
  std::uint32_t t = 0;
  for (auto _ : state) {
    t = (t + 945) & kelvo::kEffectPhaseMask;  // one 35 ms tick at 100 %
    std::uint32_t sum = 0;
    for (kelvo::CellValue& c : cells) sum += kelvo::EffectValueAt(c, 32768, t);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}
BENCHMARK(BM_EffectValuesOfARig);

}  // namespace
