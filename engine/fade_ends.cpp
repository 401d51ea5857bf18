/*
 * Builds and caches, for each cell, the compact ends of a playback's from and to sets, and the
 * list of active cells the fading pass may write. InStep rebuilds the ends only when a set is
 * stale. Run filters those ends through the work mask and the rig's cell facts, and rebuilds only
 * when the ends were remade or the cells or mask changed. Run reads ends_ as the last InStep left
 * them, so InStep comes first in each step.
 */
#include "engine/fade_ends.h"

#include <algorithm>

#include "engine/cell_pass.h"
#include "engine/playback.h"
#include "show_data/effect_value.h"

namespace kelvo {

// Only the effect reach is held to the parameter's range; plain values count as they are. For
// example, if InRange holds 300 to 255 and plain_top is 100, the result is 255.
std::uint16_t EffectCellTop(const FadeCellEnds& e, const FadeCellInfo& info) {
  return std::max(InRange(e.effect_top, info), e.plain_top);
}

namespace {

// An end's share of the cell's tops.
void AddEnd(FadeCellEnds& e, const CellValue& end, std::uint8_t effect_flag, const EffectWaveHeights& heights) {
  // An end with no effect primitive only raises plain_top, with its value taken as is.
  if (end.effect.Prim == 0) {
    e.plain_top = std::max(e.plain_top, end.value);
    return;
  }
  e.flags |= effect_flag;
  e.effect_top = std::max(e.effect_top, EffectReach(end.effect, end.value, heights));
}

FadeCellEnds EndsOf(const CellValue& a, const CellValue& b, const EffectWaveHeights& heights) {
  FadeCellEnds e;
  AddEnd(e, a, FadeCellEnds::kFromEffect, heights);
  AddEnd(e, b, FadeCellEnds::kToEffect, heights);
  // kTimed depends on the to end alone: a nonzero fade-in time or delay gives it a time of its
  // own.
  if (b.TimeIn != 0 || b.DelayIn != 0) e.flags |= FadeCellEnds::kTimed;
  return e;
}

FadeRunCell RunCellOf(std::uint16_t c, const FadeCellEnds& e, const FadeCellInfo& info) {
  // LTP and inverted cells get top 0 and kind kOther whatever their ends hold.
  if (info.attributes & (cell_attr::kLtp | cell_attr::kInvert)) return {c, 0, info.first, FadeRunCell::kOther};
  if ((e.flags & (FadeCellEnds::kFromEffect | FadeCellEnds::kToEffect)) == 0)
    return {c, e.plain_top, info.first, FadeRunCell::kPlain};
  return {c, EffectCellTop(e, info), info.first, FadeRunCell::kEffect};
}

}  // namespace

bool FadeEndsCopy::Stale(const ParamValueArray& from, const ParamValueArray& to) const {
  return &from != from_ || &to != to_ || from.Shared() || to.Shared() || from.Changes() != from_changes_ ||
         to.Changes() != to_changes_ || ends_.size() != std::min(from.Count(), to.Count());
}

std::span<const FadeCellEnds> FadeEndsCopy::InStep(const ParamValueArray& from, const ParamValueArray& to) {
  if (!Stale(from, to)) return ends_;
  ends_.resize(std::min(from.Count(), to.Count()));
  const EffectWaveHeights& heights = EffectHeights();
  for (std::uint32_t c = 0; c < ends_.size(); ++c) ends_[c] = EndsOf(from[c], to[c], heights);
  from_ = &from;
  to_ = &to;
  from_changes_ = from.Changes();
  to_changes_ = to.Changes();
  // Marks the run as built from old ends, so the next Run rebuilds it.
  ends_made_ = true;
  return ends_;
}

bool FadeEndsCopy::RunStale(std::span<const FadeCellInfo> cells, const FadeWorkMask& mask) const {
  return ends_made_ || cells.data() != cells_ || cells.size() != cell_count_ || &mask != mask_ ||
         mask.Changes() != mask_changes_;
}

std::span<const FadeRunCell> FadeEndsCopy::Run(std::span<const FadeCellInfo> cells, const FadeWorkMask& mask) {
  if (!RunStale(cells, mask)) return run_;
  // The loop stops at the shortest of the three inputs, so a short mask or cell table only limits
  // the run.
  const std::size_t n = std::min({cells.size(), ends_.size(), std::size_t{mask.CellCount()}});
  run_.clear();
  for (std::size_t c = 0; c < n; ++c) {
    if ((mask[c] & FadeWorkMask::kActive) == 0) continue;
    const FadeRunCell r = RunCellOf(static_cast<std::uint16_t>(c), ends_[c], cells[c]);
    // A plain cell with top 0 can never rise above 0, so it is left out; effect and other cells
    // stay even at top 0.
    if (r.kind != FadeRunCell::kPlain || r.top != 0) run_.push_back(r);
  }
  ends_made_ = false;
  cells_ = cells.data();
  cell_count_ = cells.size();
  mask_ = &mask;
  mask_changes_ = mask.Changes();
  return run_;
}

}  // namespace kelvo
