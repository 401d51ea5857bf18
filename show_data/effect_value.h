// The value a cell shows under its effect at a moment of the effect clock.
#pragma once

#include <algorithm>
#include <cstdint>

#include "show_data/containers.h"
#include "show_data/effect_waves.h"

namespace kelvo {

constexpr std::uint32_t kEffectPhaseMask = 0xFFFFFF;  // one cycle is 2^24 phase units
constexpr std::uint32_t kEffectNotStarted = 0xFFFFFFFFu;
constexpr std::uint8_t kEffectEndless = 255;

// Each wave's samples as heights on the 0..0xFFFFFF scale (sample x full
// scale / n), worked out once: every cell under an effect reads one per
// tick, and the division dominated the cost of an effect.
struct EffectWaveHeights {
  const std::uint32_t* height[wave::kCount];
  std::uint32_t count[wave::kCount];
  std::uint32_t highest[wave::kCount];  // each wave's greatest height
};

// The table, built on first use.
const EffectWaveHeights& EffectHeights();

namespace effect_detail {

constexpr std::uint32_t kHalfCycle = 0x800000;

// True when the phase passed the end of its cycle between two evaluations.
// The phase runs down when the rate is negative or the effect clock runs
// backwards; it is taken to run the short way round from the last position.
inline bool PhaseWrapped(std::uint32_t last, std::uint32_t now) {
  const bool forwards = ((now - last) & kEffectPhaseMask) < kHalfCycle;
  return forwards ? now < last : now > last;
}

// Wave height 0..0xFFFFFF at phase p, with the first On/Total of the cycle
// stretched over the whole wave and the rest held at its start.
inline std::uint32_t WaveHeight(const CellEffect& e, std::uint32_t p, const EffectWaveHeights& heights) {
  if (e.Prim >= wave::kCount || e.On == 0 || e.Total == 0) return 0;
  const std::uint64_t n = heights.count[e.Prim];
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
  return heights.height[e.Prim][i];
}

}  // namespace effect_detail

// Moves the cell's effect to effect time t and counts its loops down as the
// phase comes round; returns the effect's position. A stopped effect stays
// where it stopped.
inline std::uint32_t AdvanceEffect(CellValue& cell, std::uint32_t t) {
  const CellEffect& e = cell.effect;
  if (cell.loops_left == 0) return cell.effect_position;
  // Rate x time passes 32 bits; only the low 24 bits of the phase count.
  const std::int64_t raw = std::int64_t{e.Rate} * t - std::int64_t{e.Offset};
  const auto p = static_cast<std::uint32_t>(static_cast<std::uint64_t>(raw) & kEffectPhaseMask);
  if (cell.effect_position != kEffectNotStarted && cell.loops_left != kEffectEndless &&
      effect_detail::PhaseWrapped(cell.effect_position, p)) {
    --cell.loops_left;
  }
  cell.effect_position = p;
  return p;
}

// The value an effect gives base value v at position p: 1..65535.
inline std::uint16_t EffectValueAtPosition(const CellEffect& e, std::uint16_t v, std::uint32_t p,
                                           const EffectWaveHeights& heights) {
  const std::int64_t size = e.Size;
  const std::int64_t swing = 2 * size * static_cast<std::int64_t>(effect_detail::WaveHeight(e, p, heights));
  const std::int64_t r = std::int64_t{v} + std::int64_t{e.Delta} * size + swing / (std::int64_t{1} << 24);
  if (r < 2) return 1;
  if (r >= 65535) return 65535;
  return static_cast<std::uint16_t>(r);
}

// The highest value the effect can give base value v at any position.
inline std::uint16_t EffectReach(const CellEffect& e, std::uint16_t v, const EffectWaveHeights& heights) {
  const std::int64_t size = e.Size;
  const std::int64_t top = e.Prim < wave::kCount && size > 0 ? heights.highest[e.Prim] : 0;
  const std::int64_t r = std::int64_t{v} + std::int64_t{e.Delta} * size + 2 * size * top / (std::int64_t{1} << 24);
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(r, 1, 65535));
}

// The cell's value under its effect at effect time t, from the base value v;
// 1..65535, or v itself for a cell without an effect. Advances the cell's
// effect position and counts its loops down as the phase comes round. Inline
// with the wave table passed in: the fading pass calls it for two entries of
// every cell under an effect each tick.
inline std::uint16_t EffectValueAt(CellValue& cell, std::uint16_t v, std::uint32_t t,
                                   const EffectWaveHeights& heights) {
  if (cell.effect.Prim == 0) return v;
  return EffectValueAtPosition(cell.effect, v, AdvanceEffect(cell, t), heights);
}

inline std::uint16_t EffectValueAt(CellValue& cell, std::uint16_t v, std::uint32_t t) {
  if (cell.effect.Prim == 0) return v;
  return EffectValueAt(cell, v, t, EffectHeights());
}

}  // namespace kelvo
