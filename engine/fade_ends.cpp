#include "engine/fade_ends.h"

#include <algorithm>

#include "show_data/effect_value.h"

namespace kelvo {

namespace {

// An end's share of the cell's tops.
void AddEnd(FadeCellEnds& e, const CellValue& end, std::uint8_t effect_flag, const EffectWaveHeights& heights) {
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
  if (b.TimeIn != 0 || b.DelayIn != 0) e.flags |= FadeCellEnds::kTimed;
  return e;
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
  return ends_;
}

}  // namespace kelvo
