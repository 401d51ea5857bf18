// A shell that records what the console asks of it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "controller/shell_port.h"

// Records MarkScreenZones calls under a mutex and counts touch clears and repaints in atomics, so
// a test can read them while the console calls in.
class RecordingShellPort : public NullShellPort {
 public:
  void MarkScreenZones(std::uint8_t bits) override {
    std::lock_guard<std::mutex> lock(m_);
    zones.push_back(bits);
  }
  std::uint8_t HitTest(std::int32_t x, std::int32_t y) override {
    // Points inside 320 by 240 report hit_zone, which a test may set; all other points report 255.
    return (x >= 0 && x < 320 && y >= 0 && y < 240) ? hit_zone : 255;
  }
  void ClearTouchFlag() override { ++touch_clears; }
  void Repaint() override { ++repaints; }

  // Returns a copy taken under the lock.
  std::vector<std::uint8_t> Zones() {
    std::lock_guard<std::mutex> lock(m_);
    return zones;
  }

  std::uint8_t hit_zone = 7;
  std::atomic<int> touch_clears{0};
  std::atomic<int> repaints{0};

 private:
  std::mutex m_;
  std::vector<std::uint8_t> zones;
};
