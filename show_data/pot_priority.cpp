#include "show_data/pot_priority.h"

#include "platform/kelvo_types.h"

namespace kelvo {

void PromotePotPriority(std::uint8_t pot, PotRanks& order, PotRanks& inverse) {
  if (pot >= kPotCount) return;
  std::uint8_t r = inverse[pot];
  if (r == 0) return;
  if (r == kNone8) r = kPotCount - 1;
  for (std::uint8_t k = r; k > 0; --k) {
    order[k] = order[k - 1];
    if (order[k] < kPotCount) inverse[order[k]] = k;
  }
  order[0] = pot;
  inverse[pot] = 0;
}

void DemotePotPriority(std::uint8_t pot, PotRanks& order, PotRanks& inverse) {
  if (pot >= kPotCount) return;
  constexpr std::uint8_t kLast = kPotCount - 2;  // rank 20; rank 21 keeps its pot
  const std::uint8_t r = inverse[pot];
  if (r == kNone8 || r > kLast) {
    // The pot at rank 20 gives way to the place the demoted pot leaves, so
    // no pot loses its rank.
    const std::uint8_t displaced = order[kLast];
    if (r != kNone8) {
      order[r] = displaced;
      if (displaced < kPotCount) inverse[displaced] = r;
    } else if (displaced < kPotCount) {
      inverse[displaced] = kNone8;
    }
  } else {
    for (std::uint8_t k = r; k < kLast; ++k) {
      order[k] = order[k + 1];
      if (order[k] < kPotCount) inverse[order[k]] = k;
    }
  }
  order[kLast] = pot;
  inverse[pot] = kLast;
}

}  // namespace kelvo
