// The per-cell pass of a playback's crossfade: each active cell's value
// between the from and to set, its effect, the level scaling, and the HTP
// and LTP merge with what higher slots already wrote into the output stage
// this tick.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/dmx_output_stage.h"
#include "engine/fade_ends.h"
#include "engine/playback.h"
#include "engine/rate_curve.h"
#include "platform/kelvo_types.h"
#include "show_data/containers.h"
#include "show_data/effect_value.h"

namespace kelvo {

// Cell attribute bits (the high byte of a cell's flag word).
namespace cell_attr {
constexpr std::uint8_t kLtp = 0x01;
constexpr std::uint8_t kResolution = 0x02;
constexpr std::uint8_t kIntensity = 0x04;
constexpr std::uint8_t kTrack = 0x08;
constexpr std::uint8_t kJmpOnFade = 0x10;
constexpr std::uint8_t kInvert = 0x20;
constexpr std::uint8_t kFine = 0x40;
}  // namespace cell_attr

// What the fade needs of one rig cell.
struct FadeCellInfo {
  FadeCellInfo() = default;
  FadeCellInfo(std::uint8_t attributes, std::uint8_t type, std::uint16_t parameter, std::uint16_t min_value,
               std::uint16_t max_value, std::span<const DmxAddressPair> pairs);

  std::uint8_t attributes = 0;
  std::uint8_t type = 3;          // 0 focus, 1 colour, 2 beam, else intensity
  std::uint16_t parameter = 0;    // the parameter's KelvoId
  std::uint16_t min_value = 0;    // first step's MinValue
  std::uint16_t max_value = 255;  // last step's MaxValue
  std::span<const DmxAddressPair> pairs;  // the cell's own pair first
  // The first pair's addresses that lie in the frame, kNoAddress for the
  // others: the fading pass reads the cell's level through it for every
  // cell of every playback. Set with pairs by the constructor.
  DmxAddressPair first;
};

// Visits every cell that is active when the walk starts, in cell order. A
// visit may remove its own cell from the mask: the walk still reaches the
// cells behind it, because it counts the cells active at its start rather
// than the shrinking active count.
template <typename Visit>
void ForEachActive(FadeWorkMask& mask, Visit&& visit) {
  const std::uint32_t n = mask.ActiveCount();
  std::uint32_t seen = 0;
  for (std::uint32_t i = mask.First(); i < mask.CellCount() && seen < n; ++i) {
    if ((mask[i] & FadeWorkMask::kActive) == 0) continue;
    ++seen;
    visit(static_cast<std::uint16_t>(i));
  }
}

// The 24-bit effect phase after one tick.
std::uint32_t AdvanceEffectPhase(std::uint32_t phase, std::uint32_t effect_rate_percent,
                                 std::uint32_t console_rate, std::uint32_t elapsed_ms, bool backwards);

// A value of the level parameter scaled by the level; m is the parameter's
// lowest value. A value that is not 0 never scales to 0. Inline, as the
// fading pass calls it for every level cell each tick.
inline std::uint16_t ScaleByLevel(std::uint16_t v, std::uint16_t level, std::uint16_t m) {
  if (v == 0 || level >= 65535) return v;
  // A value below the parameter's lowest step stays as it is rather than
  // wrapping round.
  if (v < m) return v;
  const std::uint32_t r = (std::uint32_t{v} - m) * level / 65535 + m;
  return static_cast<std::uint16_t>(r == 0 ? 1 : r);
}

// The stage a playback writes into this tick.
struct FadeTarget {
  DmxMixFrame* frame = nullptr;
  ParamValueArray* values = nullptr;   // the stage's selected value set
  CellOwnerTable* owners = nullptr;    // the stage's selected owner table
  CBitArray* claimed = nullptr;        // LTP cells written this tick
  CLtpReleaseList* release = nullptr;
};

// The level of an address pair in the mix (0 without a coarse address).
inline std::uint16_t LevelAt(const DmxMixFrame& frame, DmxAddressPair p) {
  if (p.coarse == kNoAddress) return 0;
  if (p.fine == kNoAddress) return frame.mix[p.coarse];
  return static_cast<std::uint16_t>(frame.mix[p.coarse] * 256 + frame.mix[p.fine]);
}

// The level of a cell's first address pair in the mix (0 without one).
inline std::uint16_t CurrentOutput(const DmxMixFrame& frame, const FadeCellInfo& info) {
  return LevelAt(frame, info.first);
}
// Writes v (inverted for Invert cells) to every address pair of the cell,
// with A's entry as the stage's value, and sets the owner.
void WriteCell(FadeTarget& t, std::uint16_t cell, const FadeCellInfo& info, const CellValue& a_entry,
               std::uint16_t v, std::uint8_t slot, std::uint8_t priority);
// HTP: written only when higher than what the cell outputs now, and never
// over a cell the editor owns. True when written.
bool MergeHtpCell(FadeTarget& t, std::uint16_t cell, const FadeCellInfo& info, const CellValue& a_entry,
                  std::uint16_t v, std::uint8_t slot, std::uint8_t priority);
// LTP: the first writer of the tick takes the cell. True when written.
bool MergeLtpCell(FadeTarget& t, std::uint16_t cell, const FadeCellInfo& info, const CellValue& a_entry,
                  std::uint16_t v, std::uint8_t slot, std::uint8_t priority);

// Everything the cell pass of one playback reads and writes.
struct CellPass {
  FadeTarget target;
  std::span<const FadeCellInfo> cells;
  FadeWorkMask* mask = nullptr;
  ParamValueArray* from = nullptr;  // A
  ParamValueArray* to = nullptr;    // B
  FadeEndsCopy* ends = nullptr;     // the fading pass's copy of A and B
  const CBitArray* filter = nullptr;  // cells left out of fades; null none
  std::uint8_t slot = 0;
  std::uint8_t priority = 0;
  bool base = false;
  // A temporary cue only scales what the cell already outputs.
  bool temporary = false;
  bool has_current_cue = false;
  bool per_cell_times = true;
  std::uint16_t level = 65535;
  std::uint16_t level_parameter = 5;
  std::uint32_t effect_phase = 0;
  // Timer progresses p0..p5.
  std::uint16_t progress[6] = {0, 0, 0, 0, 0, 0};
  // The set whose running words hold each cell's own fade time (the to
  // set); null when cells have no times of their own.
  const ParamValueArray* cell_times = nullptr;
  bool wrote = false;
};

// A value held to the cell's parameter's range.
inline std::uint16_t InRange(std::uint16_t v, const FadeCellInfo& info) {
  return std::clamp(v, info.min_value, std::max(info.min_value, info.max_value));
}

// The value of an entry under its effect at the pass's phase, held to the
// parameter's range; the value itself without an effect.
inline std::uint16_t EffectValue(const CellPass& pass, CellValue& entry, const FadeCellInfo& info) {
  if (entry.effect.Prim == 0) return entry.value;
  return InRange(EffectValueAt(entry, entry.value, pass.effect_phase), info);
}
// A playback that fades between its from and to set.
void FadingPass(CellPass& pass);
// A playback that plays its from set as it stands.
void RunningPass(CellPass& pass);
// The editor's live cells: every cell (not only the active ones, the filter
// excepted) over everything but another editor cell; no level, no HTP test.
void EditorPass(CellPass& pass, bool fading);
// The base levels under everything: Track cells with a fine address that
// nothing lit this tick take the base set's value.
void BaseFill(FadeTarget& t, std::span<const FadeCellInfo> cells, const ParamValueArray& base);

}  // namespace kelvo
