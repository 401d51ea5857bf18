// The SMPTE line's state: whether it shows, the teach, and the time the
// serial reader writes from its own thread (hence the atomics).
#pragma once

#include <atomic>
#include <cstdint>

// The engine's SMPTE and teach state as the refresh shows it.
struct SmpteDisplayState {
  std::atomic<std::uint8_t> Display{0};  // show the SMPTE line
  std::atomic<std::uint8_t> Teach{0};
  std::atomic<std::int32_t> TimeMs{-1};  // -1 none
};
