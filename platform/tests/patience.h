// How long a test waits for another thread (or a program it started) to do
// its part before it gives up. On a machine busy on every core an
// idle-priority thread (the console timer) can go without the processor for
// seconds, so the wait is long; a thread that does its part ends the wait at
// once, only a fault waits it out, and it stays well inside the test's own
// time limit. Every such wait of the unit tests takes this one limit: a test
// never waits a shorter time for something to happen, and never asserts how
// quickly it happened (speed is measured in bench/).
#pragma once

#include <chrono>
#include <cstdint>

namespace kelvo::testing {

constexpr std::uint32_t kPatienceMs = 60000;
constexpr std::chrono::milliseconds kPatience{kPatienceMs};

}  // namespace kelvo::testing
