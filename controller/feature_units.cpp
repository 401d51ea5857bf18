/*
 * Gives each unit class the next free slot index, and throws once all kSlots are taken.
 */
#include "controller/feature_units.h"

#include <atomic>

std::size_t CFeatureUnits::NextSlot() {
  static std::atomic<std::size_t> next{0};
  const std::size_t slot = next.fetch_add(1);
  if (slot >= kSlots) throw std::length_error("more feature classes than the console has slots for");
  return slot;
}
