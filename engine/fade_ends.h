// A compact copy of what the fading pass reads of a playback's from and to
// sets: 6 bytes a cell instead of two 52-byte entries, so that a tick of many
// fading playbacks reads far less memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "show_data/containers.h"

namespace kelvo {

// What the fading pass reads of one cell of a playback's two sets in place
// of their 52-byte entries: how high the cell's fade can reach, whether
// either end runs an effect and whether the to end has a time of its own.
struct FadeCellEnds {
  static constexpr std::uint8_t kFromEffect = 1;
  static constexpr std::uint8_t kToEffect = 2;
  static constexpr std::uint8_t kTimed = 4;
  // The higher value of the ends without an effect; 0 for none.
  std::uint16_t plain_top = 0;
  // The highest value the ends under an effect can reach, before the
  // parameter's range holds it; 0 for none.
  std::uint16_t effect_top = 0;
  std::uint8_t flags = 0;
};

// The ends of every cell of a from and a to set, made again whenever either
// set changed since they were last made (always for a set that shares
// another's entries, whose changes it is not told of).
class FadeEndsCopy {
 public:
  std::span<const FadeCellEnds> InStep(const ParamValueArray& from, const ParamValueArray& to);

 private:
  bool Stale(const ParamValueArray& from, const ParamValueArray& to) const;

  std::vector<FadeCellEnds> ends_;
  const ParamValueArray* from_ = nullptr;
  const ParamValueArray* to_ = nullptr;
  std::uint64_t from_changes_ = 0;
  std::uint64_t to_changes_ = 0;
};

}  // namespace kelvo
