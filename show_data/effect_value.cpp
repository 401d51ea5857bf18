/*
 * Works out the wave height table once and shares it. The table lives in a function-local static,
 * so the pointers in its view stay valid for the rest of the run.
 */
#include "show_data/effect_value.h"

#include <algorithm>
#include <vector>

namespace kelvo {
namespace {

struct WaveHeightStore {
  std::vector<std::uint32_t> height[wave::kCount];
  EffectWaveHeights view{};

  WaveHeightStore() {
    const EffectWave* table = EffectWaveTable();
    for (std::uint32_t k = 0; k < wave::kCount; ++k) {
      const EffectWave& w = table[k];
      const std::uint64_t n = w.sample_count;
      height[k].resize(n);
      for (std::uint32_t i = 0; i < n; ++i)
        height[k][i] = static_cast<std::uint32_t>(std::uint64_t{EffectWaveSample(w, i)} * kEffectPhaseMask / n);
      // max_element on an empty wave would give the end iterator, so a wave without samples gets 0
      // as its greatest height.
      view.highest[k] = n != 0 ? *std::max_element(height[k].begin(), height[k].end()) : 0;
      view.height[k] = height[k].data();
      view.count[k] = static_cast<std::uint32_t>(n);
    }
  }
};

}  // namespace

const EffectWaveHeights& EffectHeights() {
  static const WaveHeightStore store;
  return store.view;
}

}  // namespace kelvo
