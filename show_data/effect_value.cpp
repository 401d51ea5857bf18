#include "show_data/effect_value.h"

#include "show_data/effect_waves.h"

#include <vector>

namespace kelvo {
namespace {

constexpr std::uint32_t kHalfCycle = 0x800000;

// True when the phase passed the end of its cycle between two evaluations.
// The phase runs down when the rate is negative or the effect clock runs
// backwards; it is taken to run the short way round from the last position.
bool PhaseWrapped(std::uint32_t last, std::uint32_t now) {
  const bool forwards = ((now - last) & kEffectPhaseMask) < kHalfCycle;
  return forwards ? now < last : now > last;
}

// Each wave's samples as heights on the 0..0xFFFFFF scale (sample x full
// scale / n), worked out once: every cell under an effect reads one per
// tick, and the division dominated the cost of an effect.
struct WaveHeights {
  std::vector<std::uint32_t> height[wave::kCount];

  WaveHeights() {
    const EffectWave* table = EffectWaveTable();
    for (std::uint32_t k = 0; k < wave::kCount; ++k) {
      const EffectWave& w = table[k];
      const std::uint64_t n = w.sample_count;
      height[k].resize(n);
      for (std::uint32_t i = 0; i < n; ++i)
        height[k][i] = static_cast<std::uint32_t>(std::uint64_t{EffectWaveSample(w, i)} * kEffectPhaseMask / n);
    }
  }
};

const WaveHeights& Heights() {
  static const WaveHeights heights;
  return heights;
}

// Wave height 0..0xFFFFFF at phase p, with the first On/Total of the cycle
// stretched over the whole wave and the rest held at its start.
std::uint64_t WaveHeight(const CellEffect& e, std::uint32_t p) {
  if (e.Prim >= wave::kCount || e.On == 0 || e.Total == 0) return 0;
  const std::vector<std::uint32_t>& h = Heights().height[e.Prim];
  const std::uint64_t n = h.size();
  if (n == 0) return 0;
  // On is a byte, so On x full scale fits 32 bits, and so does Total x p
  // for any p up to the limit. With On equal to Total the stretch is none.
  std::uint32_t q = p;
  if (e.On != e.Total || p > kEffectPhaseMask) {
    const std::uint32_t limit = std::uint32_t{e.On} * kEffectPhaseMask / e.Total;
    q = p > limit ? 0 : std::uint32_t{e.Total} * p / e.On;
  }
  // Sample count x phase passes 32 bits.
  const std::uint64_t i = (std::uint64_t{q} * n) >> 24;
  if (i >= n) return 0;
  return h[i];
}

}  // namespace

std::uint16_t EffectValueAt(CellValue& cell, std::uint16_t v, std::uint32_t t) {
  const CellEffect& e = cell.effect;
  if (e.Prim == 0) return v;

  std::uint32_t p = cell.effect_position;
  if (cell.loops_left != 0) {
    // Rate x time passes 32 bits; only the low 24 bits of the phase count.
    const std::int64_t raw = std::int64_t{e.Rate} * t - std::int64_t{e.Offset};
    p = static_cast<std::uint32_t>(static_cast<std::uint64_t>(raw) & kEffectPhaseMask);
    if (cell.effect_position != kEffectNotStarted && cell.loops_left != kEffectEndless &&
        PhaseWrapped(cell.effect_position, p)) {
      --cell.loops_left;
    }
    cell.effect_position = p;
  }
  // A stopped effect stays where it stopped.

  const std::int64_t size = e.Size;
  const std::int64_t swing = 2 * size * static_cast<std::int64_t>(WaveHeight(e, p));
  const std::int64_t r = std::int64_t{v} + std::int64_t{e.Delta} * size + swing / (std::int64_t{1} << 24);
  if (r < 2) return 1;
  if (r >= 65535) return 65535;
  return static_cast<std::uint16_t>(r);
}

}  // namespace kelvo
