// Snapshots of the console are taken only while its lock is free; under load
// another thread can hold it for a while, so a test tries until it is taken
// or its patience runs out.
#pragma once

#include <chrono>
#include <thread>

#include "platform/tests/patience.h"

namespace kelvo::testing {

template <class Take>
auto TakeWhenFree(Take take) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  auto s = take();
  while (!s.taken && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s = take();
  }
  return s;
}

}  // namespace kelvo::testing
