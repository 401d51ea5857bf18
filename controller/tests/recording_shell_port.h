// A shell that counts its repaints, and a recorder of the screen zones the
// timer hands to the painter.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "controller/shell_port.h"
#include "platform/sync.h"

class RecordingShellPort : public NullShellPort {
 public:
  void Repaint() override { ++repaints; }
  void RepaintScreen() override {
    ++screen_repaints;
    screen_repainted.Set();
  }
  void OpenMapGrid(std::uint32_t kind) override { last_map_grid = kind; }
  std::atomic<int> repaints{0};
  std::atomic<int> screen_repaints{0};  // between ticks
  kelvo::Event screen_repainted{true};
  std::uint32_t last_map_grid = 0;  // the kind of the map grid opened last
};

class ZoneRecorder {
 public:
  void operator()(std::uint8_t bits) {
    std::lock_guard<std::mutex> lock(m_);
    zones_.push_back(bits);
  }
  std::vector<std::uint8_t> Zones() {
    std::lock_guard<std::mutex> lock(m_);
    return zones_;
  }

 private:
  std::mutex m_;
  std::vector<std::uint8_t> zones_;
};
