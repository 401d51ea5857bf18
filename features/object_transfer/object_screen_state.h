// What the object screens keep between keys: the copy screens' argument.
#pragma once

#include <cstdint>

struct ObjectScreenState {
  // The copy screens' source: the soft key's argument (written when a copy
  // starts, read by the copy and move screens).
  std::uint32_t CopyArgument = 0;
};
