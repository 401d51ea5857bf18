// The value a cell shows under its effect at a moment of the effect clock.
#pragma once

#include <cstdint>

#include "show_data/containers.h"

namespace kelvo {

constexpr std::uint32_t kEffectPhaseMask = 0xFFFFFF;  // one cycle is 2^24 phase units
constexpr std::uint32_t kEffectNotStarted = 0xFFFFFFFFu;
constexpr std::uint8_t kEffectEndless = 255;

// The cell's value under its effect at effect time t, from the base value v;
// 1..65535, or v itself for a cell without an effect. Advances the cell's
// effect position and counts its loops down as the phase comes round.
std::uint16_t EffectValueAt(CellValue& cell, std::uint16_t v, std::uint32_t t);

}  // namespace kelvo
