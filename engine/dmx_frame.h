// The levels of the four DMX universes the console drives: 2048 addresses,
// 512 to a universe, address a in universe a / 512.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kelvo {

constexpr std::uint32_t kDmxUniverseSize = 512;
constexpr std::uint32_t kDmxUniverseCount = 4;
constexpr std::uint32_t kDmxAddressCount = kDmxUniverseSize * kDmxUniverseCount;

class DmxFrame {
 public:
  using Universe = std::span<const std::uint8_t, kDmxUniverseSize>;

  std::uint8_t& operator[](std::uint32_t a) { return levels_[a]; }
  std::uint8_t operator[](std::uint32_t a) const { return levels_[a]; }
  std::span<std::uint8_t, kDmxAddressCount> Levels() { return levels_; }
  std::span<const std::uint8_t, kDmxAddressCount> Levels() const { return levels_; }
  // The 512 levels of universe u (0..3).
  Universe UniverseLevels(std::uint32_t u) const {
    return Universe(levels_.data() + u * kDmxUniverseSize, kDmxUniverseSize);
  }
  void Clear() { levels_.fill(0); }
  friend bool operator==(const DmxFrame&, const DmxFrame&) = default;

 private:
  std::array<std::uint8_t, kDmxAddressCount> levels_{};
};

// What the playbacks write each pass: the mix, which the HTP merge and the
// floors read back, and the output the finishing steps then change. A cell's
// value goes into both.
struct DmxMixFrame {
  DmxFrame mix;
  DmxFrame output;
  void Clear() {
    mix.Clear();
    output.Clear();
  }
};

}  // namespace kelvo
