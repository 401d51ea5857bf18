// A step of a chase, as the insert-step screen picks it for the next store.
#pragma once

#include <cstdint>

// A step of a chase; chase 0 names none.
struct ChaseStepRef {
  std::uint32_t Chase = 0;
  std::uint32_t Step = 0;
};
