// A compact copy of what the fading pass reads of a playback's from and to
// sets: 6 bytes a cell instead of two 52-byte entries, so that a tick of many
// fading playbacks reads far less memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/dmx_output_stage.h"
#include "show_data/containers.h"

namespace kelvo {

struct FadeCellInfo;
class FadeWorkMask;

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

// An active cell the fading pass may write. An HTP cell that is not
// inverted carries what its drop test reads: where its level is read and the
// highest value its fade can reach. The others (LTP and inverted cells) are
// worked out from the rig's cell facts.
struct FadeRunCell {
  static constexpr std::uint8_t kPlain = 0;   // no effect on either end
  static constexpr std::uint8_t kEffect = 1;  // an effect on either end
  static constexpr std::uint8_t kOther = 2;
  std::uint16_t cell = 0;
  std::uint16_t top = 0;
  DmxAddressPair first;
  std::uint8_t kind = kOther;
};

// The highest value the fade of a cell with an effect can reach: its ends
// under an effect held to the parameter's range, the others as they are.
std::uint16_t EffectCellTop(const FadeCellEnds& e, const FadeCellInfo& info);

// The ends of every cell of a from and a to set, made again whenever either
// set changed since they were last made (always for a set that shares
// another's entries, whose changes it is not told of); and the run of the
// active cells that may be written, in cell order (an HTP cell without
// effects whose ends are both 0 never is), made again with the ends or when
// the mask or the rig's cell facts are others.
class FadeEndsCopy {
 public:
  std::span<const FadeCellEnds> InStep(const ParamValueArray& from, const ParamValueArray& to);
  // Of the ends as the last InStep made them.
  std::span<const FadeRunCell> Run(std::span<const FadeCellInfo> cells, const FadeWorkMask& mask);

 private:
  bool Stale(const ParamValueArray& from, const ParamValueArray& to) const;
  bool RunStale(std::span<const FadeCellInfo> cells, const FadeWorkMask& mask) const;

  std::vector<FadeCellEnds> ends_;
  const ParamValueArray* from_ = nullptr;
  const ParamValueArray* to_ = nullptr;
  std::uint64_t from_changes_ = 0;
  std::uint64_t to_changes_ = 0;

  std::vector<FadeRunCell> run_;
  bool ends_made_ = false;  // since the run was made
  const FadeCellInfo* cells_ = nullptr;
  std::size_t cell_count_ = 0;
  const FadeWorkMask* mask_ = nullptr;
  std::uint64_t mask_changes_ = 0;
};

}  // namespace kelvo
