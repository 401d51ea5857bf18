// How long a test waits for another thread to do its part before it gives
// up. On a machine busy on every core an idle-priority thread (the console
// timer) can go without the processor for seconds, so the wait is long; a
// thread that does its part ends the wait at once, only a fault waits it out,
// and it stays well inside the test's own time limit.
#pragma once

#include <cstdint>

namespace kelvo::testing {

constexpr std::uint32_t kPatienceMs = 60000;

}  // namespace kelvo::testing
