#include "engine/cell_pass.h"

#include <algorithm>

#include "engine/rate_curve.h"
#include "show_data/effect_value.h"

namespace kelvo {

std::uint32_t AdvanceEffectPhase(std::uint32_t phase, std::uint32_t effect_rate_percent,
                                 std::uint32_t console_rate, std::uint32_t elapsed_ms, bool backwards) {
  const std::uint64_t rate = std::uint64_t{effect_rate_percent} * console_rate / 100;
  const std::uint32_t s = static_cast<std::uint32_t>(rate * elapsed_ms * 27 / 100);
  return (backwards ? phase - s : phase + s) & 0xFFFFFFu;
}

void WriteCell(FadeTarget& t, std::uint16_t cell, const FadeCellInfo& info, const CellValue& a_entry,
               std::uint16_t v, std::uint8_t slot, std::uint8_t priority) {
  if (t.values != nullptr && cell < t.values->Count()) {
    CellValue& out = (*t.values)[cell];
    out = a_entry;
    out.value = v;
  }
  const std::uint16_t dmx = (info.attributes & cell_attr::kInvert)
                                ? static_cast<std::uint16_t>(info.max_value + info.min_value - v)
                                : v;
  for (const DmxAddressPair& p : info.pairs) WriteCellValue(*t.frame, p.coarse, p.fine, dmx);
  if (t.owners != nullptr && cell < t.owners->Count()) (*t.owners)[cell] = {slot, priority};
}

bool MergeHtpCell(FadeTarget& t, std::uint16_t cell, const FadeCellInfo& info, const CellValue& a_entry,
                  std::uint16_t v, std::uint8_t slot, std::uint8_t priority) {
  if (t.owners != nullptr && cell < t.owners->Count() && (*t.owners)[cell].priority >= 100) return false;
  // An inverted cell's frame level is the mirror of its value; the stage's
  // value set holds the value itself, so the highest value wins there too.
  const bool inverted = (info.attributes & cell_attr::kInvert) != 0 && t.values != nullptr && cell < t.values->Count();
  const std::uint16_t now = inverted ? (*t.values)[cell].value : CurrentOutput(*t.frame, info);
  if (now >= v) return false;
  WriteCell(t, cell, info, a_entry, v, slot, priority);
  return true;
}

bool MergeLtpCell(FadeTarget& t, std::uint16_t cell, const FadeCellInfo& info, const CellValue& a_entry,
                  std::uint16_t v, std::uint8_t slot, std::uint8_t priority) {
  if (t.claimed != nullptr && t.claimed->Test(cell)) return false;
  WriteCell(t, cell, info, a_entry, v, slot, priority);
  if (t.claimed != nullptr) t.claimed->Set(cell);
  return true;
}

namespace {

bool IsLevelCell(const CellPass& pass, const FadeCellInfo& info) { return info.parameter == pass.level_parameter; }

std::uint16_t Scaled(const CellPass& pass, const FadeCellInfo& info, std::uint16_t v) {
  return IsLevelCell(pass, info) ? ScaleByLevel(v, pass.level, info.min_value) : v;
}

bool HasCellTime(const CellPass& pass, const CellValue& b) {
  return pass.per_cell_times && (b.TimeIn != 0 || b.DelayIn != 0) && pass.cell_times != nullptr;
}

std::uint16_t CellProgress(const CellPass& pass, std::uint16_t c) { return CellTimer((*pass.cell_times)[c]).Progress(); }

// A temporary cue scales the level the cell already has and writes it back
// to every address as it stands.
void ScaleInPlace(CellPass& pass, std::uint16_t c, const FadeCellInfo& info) {
  FadeTarget& t = pass.target;
  const std::uint16_t v = ScaleByLevel(CurrentOutput(*t.frame, info), pass.level, info.min_value);
  if (t.values != nullptr && c < t.values->Count()) (*t.values)[c].value = v;
  for (const DmxAddressPair& p : info.pairs) WriteCellValue(*t.frame, p.coarse, p.fine, v);
  pass.wrote = true;
}

bool Filtered(const CellPass& pass, std::uint16_t c) { return pass.filter != nullptr && pass.filter->Test(c); }

std::uint16_t Between(std::uint16_t a, std::uint16_t b, std::uint16_t p, bool jump, bool hold_until_end) {
  if (p == 0) return a;
  if (p >= 65535) return b;
  if (jump) return hold_until_end ? a : b;
  return Interpolate(a, b, p);
}

}  // namespace

void FadingPass(CellPass& pass) {
  if (pass.temporary) {
    ForEachActive(*pass.mask, [&](std::uint16_t c) {
      if (c < pass.cells.size()) ScaleInPlace(pass, c, pass.cells[c]);
    });
    return;
  }
  // The walk runs for every active cell of every fading playback each tick.
  // What it reads of the pass is held in locals: the frame's levels are bytes,
  // whose writes may alias anything, and would otherwise make every field be
  // loaded again for each cell. Each cell's two ends come from the compact
  // copy; the full entries are read only under effects, for cell times and
  // to write.
  FadeTarget& t = pass.target;
  FadeWorkMask& mask = *pass.mask;
  const std::span<const FadeCellEnds> ends_span = pass.ends->InStep(*pass.from, *pass.to);
  const FadeCellEnds* const ends = ends_span.data();
  CellValue* const from = pass.from->RunningEntries();
  CellValue* const to = pass.to->RunningEntries();
  const FadeCellInfo* const cells = pass.cells.data();
  const std::uint32_t cell_count = std::min<std::uint32_t>(pass.cells.size(), ends_span.size());
  DmxMixFrame& frame = *t.frame;
  ParamValueArray* const values = t.values;
  const std::uint32_t value_count = values != nullptr ? values->Count() : 0;
  CellValue* const value_entries = value_count != 0 ? &(*values)[0] : nullptr;
  const std::uint32_t owner_count = t.owners != nullptr ? t.owners->Count() : 0;
  CellOwner* const owner_entries = owner_count != 0 ? &(*t.owners)[0] : nullptr;
  const std::uint8_t slot = pass.slot;
  const std::uint8_t priority = pass.priority;
  const std::uint16_t level = pass.level;
  const std::uint16_t level_parameter = pass.level_parameter;
  const std::uint32_t phase = pass.effect_phase;
  const CellValue* const cell_times =
      pass.per_cell_times && pass.cell_times != nullptr && pass.cell_times->Count() != 0 ? &(*pass.cell_times)[0] : nullptr;
  const std::uint16_t out_progress = pass.progress[1];
  // By cell type: focus, colour, beam, intensity.
  const std::uint16_t type_progress[4] = {pass.progress[3], pass.progress[4], pass.progress[5], pass.progress[2]};
  const EffectWaveHeights& heights = EffectHeights();
  bool wrote = false;

  // An end's value: the copy's, or the entry's under its effect.
  const auto end_value = [&](CellValue& entry, std::uint16_t value, std::uint8_t effect, const FadeCellInfo& info) {
    if (effect == 0) return value;
    const std::uint16_t v = EffectValueAt(entry, entry.value, phase, heights);
    return std::clamp(v, info.min_value, std::max(info.min_value, info.max_value));
  };
  const auto timed = [&](const FadeCellEnds& e) { return cell_times != nullptr && (e.flags & FadeCellEnds::kTimed); };
  constexpr std::uint8_t kEffects = FadeCellEnds::kFromEffect | FadeCellEnds::kToEffect;

  const std::uint32_t n = mask.ActiveCount();
  const std::uint32_t mask_cells = mask.CellCount();
  const std::uint8_t* const mask_bytes = mask.Bytes();
  std::uint32_t seen = 0;
  for (std::uint32_t i = mask.First(); i < mask_cells && seen < n; ++i) {
    const std::uint8_t mb = mask_bytes[i];
    if ((mb & FadeWorkMask::kActive) == 0) continue;
    ++seen;
    if (i >= cell_count) continue;
    const auto c = static_cast<std::uint16_t>(i);
    const FadeCellInfo& info = cells[c];
    const FadeCellEnds e = ends[c];

    if (info.attributes & cell_attr::kLtp) {
      if (pass.base && e.from == 0) continue;
      if (t.claimed != nullptr && t.claimed->Test(c)) continue;
      const bool jump = (info.attributes & cell_attr::kJmpOnFade) != 0;
      const bool level_cell = info.parameter == level_parameter;
      std::uint16_t p;
      if (mb & (FadeWorkMask::kToOff | FadeWorkMask::kDown)) p = out_progress;
      else if (timed(e)) p = CellTimer(cell_times[c]).Progress();
      else p = type_progress[info.type < 3 ? info.type : 3];
      if (mb & FadeWorkMask::kToOff) {
        if (t.release != nullptr && t.release->Owner(c).slot != 255) {
          mask.Remove(c);
          continue;
        }
        const std::uint16_t a = end_value(from[c], e.from, e.flags & FadeCellEnds::kFromEffect, info);
        const std::uint16_t off_from = level_cell ? ScaleByLevel(a, level, info.min_value) : a;
        if (t.release != nullptr) {
          t.release->Set(c, off_from, slot, priority, p);
          t.release->SetMaskByte(c, mb);
        }
        if (t.claimed != nullptr) t.claimed->Set(c);
        continue;
      }
      const std::uint16_t a = end_value(from[c], e.from, e.flags & FadeCellEnds::kFromEffect, info);
      std::uint16_t b = end_value(to[c], e.to, e.flags & FadeCellEnds::kToEffect, info);
      const bool scale_first = level_cell && !pass.has_current_cue;
      if (scale_first) b = ScaleByLevel(b, level, info.min_value);
      std::uint16_t v = Between(a, b, p, jump, false);
      if (!scale_first && level_cell) v = ScaleByLevel(v, level, info.min_value);
      if (MergeLtpCell(t, c, info, from[c], v, slot, priority)) wrote = true;
      continue;
    }

    // HTP: a cell the editor owns is left alone; otherwise the higher value wins.
    if (c < owner_count && owner_entries[c].priority >= 100) continue;
    // An inverted cell's frame level is the mirror of its value; the stage's
    // value set holds the value itself, so the highest value wins there too.
    const bool inverted = (info.attributes & cell_attr::kInvert) != 0 && c < value_count;
    const std::uint16_t now = inverted ? value_entries[c].value : CurrentOutput(frame, info);
    // Without effects the fade stays between its two ends and the level only
    // lowers it: a cell whose output is already as high as both loses.
    if ((e.flags & kEffects) == 0 && now >= std::max(e.from, e.to)) continue;
    const bool jump = (info.attributes & cell_attr::kJmpOnFade) != 0;
    const bool level_cell = info.parameter == level_parameter;
    std::uint16_t p;
    if (timed(e)) p = CellTimer(cell_times[c]).Progress();
    else if (mb & (FadeWorkMask::kToOff | FadeWorkMask::kDown)) p = out_progress;
    else p = type_progress[info.type < 3 ? info.type : 3];
    const std::uint16_t a = end_value(from[c], e.from, e.flags & FadeCellEnds::kFromEffect, info);
    const std::uint16_t b = end_value(to[c], e.to, e.flags & FadeCellEnds::kToEffect, info);
    std::uint16_t v = Between(a, b, p, jump, (mb & FadeWorkMask::kToOff) != 0);
    if (level_cell) v = ScaleByLevel(v, level, info.min_value);
    if (now >= v) continue;
    if (c < value_count) {
      CellValue& out = value_entries[c];
      out = from[c];
      out.value = v;
    }
    const std::uint16_t dmx = (info.attributes & cell_attr::kInvert)
                                  ? static_cast<std::uint16_t>(info.max_value + info.min_value - v)
                                  : v;
    for (const DmxAddressPair& pr : info.pairs) WriteCellValue(frame, pr.coarse, pr.fine, dmx);
    if (c < owner_count) owner_entries[c] = {slot, priority};
    wrote = true;
  }
  if (wrote) pass.wrote = true;
}

void RunningPass(CellPass& pass) {
  FadeTarget& t = pass.target;
  ForEachActive(*pass.mask, [&](std::uint16_t c) {
    if (c >= pass.cells.size()) return;
    const FadeCellInfo& info = pass.cells[c];
    CellValue& a_entry = (*pass.from)[c];
    if (pass.base && a_entry.value == 0) return;
    if (pass.temporary) {
      ScaleInPlace(pass, c, info);
      return;
    }
    const std::uint16_t v = Scaled(pass, info, EffectValue(pass, a_entry, info));
    if (info.attributes & cell_attr::kLtp) {
      // Only a cell nobody wrote yet. A cell handed to the release list this
      // tick is claimed but has no owner: the running value is what the
      // release glides to. The frame cannot tell, as an inverted cell at
      // full reads 0 there.
      if (t.owners != nullptr && c < t.owners->Count() && (*t.owners)[c].slot != 255) return;
      WriteCell(t, c, info, a_entry, v, pass.slot, pass.priority);
      if (t.claimed != nullptr) t.claimed->Set(c);
      pass.wrote = true;
      return;
    }
    if (MergeHtpCell(t, c, info, a_entry, v, pass.slot, pass.priority)) {
      if (t.owners != nullptr && c < t.owners->Count()) (*t.owners)[c] = {pass.slot, 0};
      pass.wrote = true;
    }
  });
}

void EditorPass(CellPass& pass, bool fading) {
  FadeTarget& t = pass.target;
  const std::uint32_t n = std::min<std::uint32_t>(pass.cells.size(), pass.from->Count());
  for (std::uint32_t i = 0; i < n; ++i) {
    const auto c = static_cast<std::uint16_t>(i);
    if (Filtered(pass, c)) continue;
    if (t.owners != nullptr && c < t.owners->Count() && (*t.owners)[c].priority >= pass.priority) continue;
    const FadeCellInfo& info = pass.cells[c];
    CellValue& a_entry = (*pass.from)[c];
    if (!fading) {
      if (a_entry.value == 0) continue;
      WriteCell(t, c, info, a_entry, EffectValue(pass, a_entry, info), pass.slot, pass.priority);
      if (t.claimed != nullptr) t.claimed->Set(c);
      pass.wrote = true;
      continue;
    }
    CellValue& b_entry = (*pass.to)[c];
    if (b_entry.value == 0 && a_entry.value == 0) continue;
    if (b_entry.value == 0) {
      if (t.release != nullptr)
        t.release->Set(c, EffectValue(pass, a_entry, info), pass.slot, pass.priority, pass.progress[2]);
      if (t.claimed != nullptr) t.claimed->Set(c);
      continue;
    }
    const std::uint16_t p = HasCellTime(pass, b_entry) ? CellProgress(pass, c) : pass.progress[2];
    const bool jump = (info.attributes & cell_attr::kJmpOnFade) != 0;
    const std::uint16_t v = Between(EffectValue(pass, a_entry, info), EffectValue(pass, b_entry, info), p, jump, false);
    WriteCell(t, c, info, a_entry, v, pass.slot, pass.priority);
    if (t.claimed != nullptr) t.claimed->Set(c);
    pass.wrote = true;
  }
}

void BaseFill(FadeTarget& t, std::span<const FadeCellInfo> cells, const ParamValueArray& base) {
  const std::uint32_t n = std::min<std::uint32_t>(cells.size(), base.Count());
  for (std::uint32_t c = 0; c < n; ++c) {
    const FadeCellInfo& info = cells[c];
    const std::uint8_t need = cell_attr::kTrack | cell_attr::kFine;
    if ((info.attributes & need) != need || CurrentOutput(*t.frame, info) != 0) continue;
    CellValue entry;
    WriteCell(t, static_cast<std::uint16_t>(c), info, entry, base[c].value, kBaseSlot, 10);
  }
}

}  // namespace kelvo
