// The show memory of the storage targets: one of the console's own size,
// made once for the run and cleared before each input.
#pragma once

#include "show_data/tests/show_builder.h"

namespace kelvo::fuzz {

inline CObjectDirectory& ClearedShowMemory() {
  static test::ShowMemory* memory = new test::ShowMemory;
  memory->dir.Clear();
  return memory->dir;
}

}  // namespace kelvo::fuzz
