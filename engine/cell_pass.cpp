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

std::uint16_t ScaleByLevel(std::uint16_t v, std::uint16_t level, std::uint16_t m) {
  if (v == 0 || level >= 65535) return v;
  // A value below the parameter's lowest step stays as it is rather than
  // wrapping round.
  if (v < m) return v;
  const std::uint32_t r = (std::uint32_t{v} - m) * level / 65535 + m;
  return static_cast<std::uint16_t>(r == 0 ? 1 : r);
}

std::uint16_t CurrentOutput(const std::uint8_t* frame, const FadeCellInfo& info) {
  if (info.pairs.empty()) return 0;
  const DmxAddressPair& p = info.pairs.front();
  if (p.coarse >= kFrameChannels) return 0;
  if (p.fine != kNoAddress && p.fine < kFrameChannels) return static_cast<std::uint16_t>(frame[p.coarse] * 256 + frame[p.fine]);
  return frame[p.coarse];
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
  for (const DmxAddressPair& p : info.pairs) WriteCellValue(t.frame, p.coarse, p.fine, dmx);
  if (t.owners != nullptr && cell < t.owners->Count()) (*t.owners)[cell] = {slot, priority};
}

bool MergeHtpCell(FadeTarget& t, std::uint16_t cell, const FadeCellInfo& info, const CellValue& a_entry,
                  std::uint16_t v, std::uint8_t slot, std::uint8_t priority) {
  if (t.owners != nullptr && cell < t.owners->Count() && (*t.owners)[cell].priority >= 100) return false;
  // An inverted cell's frame level is the mirror of its value; the stage's
  // value set holds the value itself, so the highest value wins there too.
  const bool inverted = (info.attributes & cell_attr::kInvert) != 0 && t.values != nullptr && cell < t.values->Count();
  const std::uint16_t now = inverted ? (*t.values)[cell].value : CurrentOutput(t.frame, info);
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

std::uint16_t EffectValue(const CellPass& pass, CellValue& entry, const FadeCellInfo& info) {
  if (entry.effect.Prim == 0) return entry.value;
  const std::uint16_t v = EffectValueAt(entry, entry.value, pass.effect_phase);
  return std::clamp(v, info.min_value, std::max(info.min_value, info.max_value));
}

namespace {

bool IsLevelCell(const CellPass& pass, const FadeCellInfo& info) { return info.parameter == pass.level_parameter; }

std::uint16_t Scaled(const CellPass& pass, const FadeCellInfo& info, std::uint16_t v) {
  return IsLevelCell(pass, info) ? ScaleByLevel(v, pass.level, info.min_value) : v;
}

bool HasCellTime(const CellPass& pass, const CellValue& b) {
  return pass.per_cell_times && (b.TimeIn != 0 || b.DelayIn != 0) && pass.cell_progress;
}

std::uint16_t TypeProgress(const CellPass& pass, const FadeCellInfo& info) {
  switch (info.type) {
    case 0: return pass.progress[3];
    case 1: return pass.progress[4];
    case 2: return pass.progress[5];
    default: return pass.progress[2];
  }
}

// A temporary cue scales the level the cell already has and writes it back
// to every address as it stands.
void ScaleInPlace(CellPass& pass, std::uint16_t c, const FadeCellInfo& info) {
  FadeTarget& t = pass.target;
  const std::uint16_t v = ScaleByLevel(CurrentOutput(t.frame, info), pass.level, info.min_value);
  if (t.values != nullptr && c < t.values->Count()) (*t.values)[c].value = v;
  for (const DmxAddressPair& p : info.pairs) WriteCellValue(t.frame, p.coarse, p.fine, v);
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
  FadeTarget& t = pass.target;
  ForEachActive(*pass.mask, [&](std::uint16_t c) {
    if (c >= pass.cells.size()) return;
    const FadeCellInfo& info = pass.cells[c];
    const std::uint8_t mb = (*pass.mask)[c];
    CellValue& a_entry = (*pass.from)[c];
    CellValue& b_entry = (*pass.to)[c];
    const bool jump = (info.attributes & cell_attr::kJmpOnFade) != 0;
    std::uint16_t p;
    if (mb & (FadeWorkMask::kToOff | FadeWorkMask::kDown)) p = pass.progress[1];
    else if (HasCellTime(pass, b_entry)) p = pass.cell_progress(c);
    else p = TypeProgress(pass, info);

    if (pass.temporary) {
      ScaleInPlace(pass, c, info);
      return;
    }
    if (info.attributes & cell_attr::kLtp) {
      if (pass.base && a_entry.value == 0) return;
      if (t.claimed != nullptr && t.claimed->Test(c)) return;
      if (mb & FadeWorkMask::kToOff) {
        if (t.release != nullptr && t.release->Owner(c).slot != 255) {
          pass.mask->Remove(c);
          return;
        }
        const std::uint16_t from = Scaled(pass, info, EffectValue(pass, a_entry, info));
        if (t.release != nullptr) {
          t.release->Set(c, from, pass.slot, pass.priority, p);
          t.release->SetMaskByte(c, mb);
        }
        if (t.claimed != nullptr) t.claimed->Set(c);
        return;
      }
      const std::uint16_t a = EffectValue(pass, a_entry, info);
      std::uint16_t b = EffectValue(pass, b_entry, info);
      const bool scale_first = IsLevelCell(pass, info) && !pass.has_current_cue;
      if (scale_first) b = ScaleByLevel(b, pass.level, info.min_value);
      std::uint16_t v = Between(a, b, p, jump, false);
      if (!scale_first) v = Scaled(pass, info, v);
      if (MergeLtpCell(t, c, info, a_entry, v, pass.slot, pass.priority)) pass.wrote = true;
      return;
    }

    if (t.owners != nullptr && c < t.owners->Count() && (*t.owners)[c].priority >= 100) return;
    if (HasCellTime(pass, b_entry)) p = pass.cell_progress(c);
    const std::uint16_t a = EffectValue(pass, a_entry, info);
    const std::uint16_t b = EffectValue(pass, b_entry, info);
    const std::uint16_t v = Scaled(pass, info, Between(a, b, p, jump, (mb & FadeWorkMask::kToOff) != 0));
    if (MergeHtpCell(t, c, info, a_entry, v, pass.slot, pass.priority)) pass.wrote = true;
  });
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
      if (CurrentOutput(t.frame, info) != 0) return;
      if (MergeLtpCell(t, c, info, a_entry, v, pass.slot, pass.priority)) pass.wrote = true;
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
    const std::uint16_t p = HasCellTime(pass, b_entry) ? pass.cell_progress(c) : pass.progress[2];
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
    if ((info.attributes & need) != need || CurrentOutput(t.frame, info) != 0) continue;
    CellValue entry;
    WriteCell(t, static_cast<std::uint16_t>(c), info, entry, base[c].value, kBaseSlot, 10);
  }
}

}  // namespace kelvo
