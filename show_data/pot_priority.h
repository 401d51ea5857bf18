// The priority order of the 22 pots: order[rank] is a pot, inverse[pot] its
// rank (0xFF unranked). Kept by the engine and stored in a snap.
#pragma once

#include <array>
#include <cstdint>

#include "show_data/playback_slots.h"

namespace kelvo {

using PotRanks = std::array<std::uint8_t, kPotCount>;

// Moves a pot to rank 0; the pots above its old rank move down one.
void PromotePotPriority(std::uint8_t pot, PotRanks& order, PotRanks& inverse);
// Moves a pot to rank 20, the last that gives way; the pots below close up.
void DemotePotPriority(std::uint8_t pot, PotRanks& order, PotRanks& inverse);

}  // namespace kelvo
