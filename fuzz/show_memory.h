// The show memory of the storage targets: one of the console's own size,
// made once for the run and cleared before each input.
#pragma once

#include "fuzz/fuzz_support.h"
#include "show_data/tests/show_builder.h"

namespace kelvo::fuzz {

inline CObjectDirectory& ClearedShowMemory() {
  static test::ShowMemory* memory = new test::ShowMemory;
  if (memory->dir.Clear() != msg::Done) Broken("the show memory clears before every input");
  return memory->dir;
}

}  // namespace kelvo::fuzz
