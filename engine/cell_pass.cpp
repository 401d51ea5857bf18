#include "engine/cell_pass.h"

#include <algorithm>

#include "engine/rate_curve.h"
#include "show_data/effect_value.h"

namespace kelvo {

FadeCellInfo::FadeCellInfo(std::uint8_t attributes, std::uint8_t type, std::uint16_t parameter,
                           std::uint16_t min_value, std::uint16_t max_value, std::span<const DmxAddressPair> pairs)
    : attributes(attributes), type(type), parameter(parameter), min_value(min_value), max_value(max_value), pairs(pairs) {
  if (pairs.empty() || pairs.front().coarse >= kDmxAddressCount) return;
  first.coarse = pairs.front().coarse;
  if (pairs.front().fine < kDmxAddressCount) first.fine = pairs.front().fine;
}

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

// What the fading walk reads of its pass, taken out once: the frame's levels
// are bytes, whose writes may alias anything, and would otherwise make every
// field be loaded again for each cell.
struct FadeWalk {
  FadeTarget* target;
  FadeWorkMask* mask;
  const std::uint8_t* mask_bytes;
  const FadeCellInfo* cells;
  const FadeCellEnds* ends;
  CellValue* from;
  CellValue* to;
  DmxMixFrame* frame;
  CellValue* values;  // the stage's value set; null without one
  std::uint32_t value_count;
  CellOwner* owners;  // the stage's owner table; null without one
  std::uint32_t owner_count;
  const CellValue* cell_times;  // null when cells have no times of their own
  const EffectWaveHeights* heights;
  std::uint32_t phase;
  std::uint16_t level;
  std::uint16_t level_parameter;
  std::uint16_t out_progress;
  std::uint16_t type_progress[4];  // by cell type: focus, colour, beam, intensity
  std::uint8_t slot;
  std::uint8_t priority;
  bool base;
  bool has_current_cue;
};

FadeWalk WalkOf(CellPass& pass, const FadeCellEnds* ends) {
  FadeTarget& t = pass.target;
  FadeWalk w{};
  w.target = &t;
  w.mask = pass.mask;
  w.mask_bytes = pass.mask->Bytes();
  w.cells = pass.cells.data();
  w.ends = ends;
  w.from = pass.from->RunningEntries();
  w.to = pass.to->RunningEntries();
  w.frame = t.frame;
  w.value_count = t.values != nullptr ? t.values->Count() : 0;
  w.values = w.value_count != 0 ? &(*t.values)[0] : nullptr;
  w.owner_count = t.owners != nullptr ? t.owners->Count() : 0;
  w.owners = w.owner_count != 0 ? &(*t.owners)[0] : nullptr;
  if (pass.per_cell_times && pass.cell_times != nullptr && pass.cell_times->Count() != 0)
    w.cell_times = &(*pass.cell_times)[0];
  w.heights = &EffectHeights();
  w.phase = pass.effect_phase;
  w.level = pass.level;
  w.level_parameter = pass.level_parameter;
  w.out_progress = pass.progress[1];
  w.type_progress[0] = pass.progress[3];
  w.type_progress[1] = pass.progress[4];
  w.type_progress[2] = pass.progress[5];
  w.type_progress[3] = pass.progress[2];
  w.slot = pass.slot;
  w.priority = pass.priority;
  w.base = pass.base;
  w.has_current_cue = pass.has_current_cue;
  return w;
}

// An end's value: the entry's own, or under its effect (moved on to this
// tick).
std::uint16_t EndValue(const FadeWalk& w, CellValue& entry, std::uint8_t effect, const FadeCellInfo& info) {
  if (effect == 0) return entry.value;
  return InRange(EffectValueAt(entry, entry.value, w.phase, *w.heights), info);
}

bool Timed(const FadeWalk& w, const FadeCellEnds& e) {
  return w.cell_times != nullptr && (e.flags & FadeCellEnds::kTimed);
}

std::uint16_t TypeProgress(const FadeWalk& w, const FadeCellInfo& info) {
  return w.type_progress[info.type < 3 ? info.type : 3];
}

// The stage's value set takes A's entry with v, every address of the cell
// the level (mirrored for Invert cells), and the owner table the pass.
void WriteFaded(const FadeWalk& w, std::uint16_t c, const FadeCellInfo& info, std::uint16_t v) {
  if (c < w.value_count) {
    CellValue& out = w.values[c];
    out = w.from[c];
    out.value = v;
  }
  const std::uint16_t dmx = (info.attributes & cell_attr::kInvert)
                                ? static_cast<std::uint16_t>(info.max_value + info.min_value - v)
                                : v;
  for (const DmxAddressPair& pr : info.pairs) WriteCellValue(*w.frame, pr.coarse, pr.fine, dmx);
  if (c < w.owner_count) w.owners[c] = {w.slot, w.priority};
}

// An LTP cell nobody claimed yet this tick. True when written.
[[gnu::noinline]] bool FadeLtpCell(const FadeWalk& w, std::uint16_t c, std::uint8_t mb) {
  FadeTarget& t = *w.target;
  const FadeCellInfo& info = w.cells[c];
  const FadeCellEnds e = w.ends[c];
  const bool jump = (info.attributes & cell_attr::kJmpOnFade) != 0;
  const bool level_cell = info.parameter == w.level_parameter;
  std::uint16_t p;
  if (mb & (FadeWorkMask::kToOff | FadeWorkMask::kDown)) p = w.out_progress;
  else if (Timed(w, e)) p = CellTimer(w.cell_times[c]).Progress();
  else p = TypeProgress(w, info);
  if (mb & FadeWorkMask::kToOff) {
    if (t.release != nullptr && t.release->Owner(c).slot != 255) {
      w.mask->Remove(c);
      return false;
    }
    const std::uint16_t a = EndValue(w, w.from[c], e.flags & FadeCellEnds::kFromEffect, info);
    const std::uint16_t off_from = level_cell ? ScaleByLevel(a, w.level, info.min_value) : a;
    if (t.release != nullptr) {
      t.release->Set(c, off_from, w.slot, w.priority, p);
      t.release->SetMaskByte(c, mb);
    }
    if (t.claimed != nullptr) t.claimed->Set(c);
    return false;
  }
  const std::uint16_t a = EndValue(w, w.from[c], e.flags & FadeCellEnds::kFromEffect, info);
  std::uint16_t b = EndValue(w, w.to[c], e.flags & FadeCellEnds::kToEffect, info);
  const bool scale_first = level_cell && !w.has_current_cue;
  if (scale_first) b = ScaleByLevel(b, w.level, info.min_value);
  std::uint16_t v = Between(a, b, p, jump, false);
  if (!scale_first && level_cell) v = ScaleByLevel(v, w.level, info.min_value);
  return MergeLtpCell(t, c, info, w.from[c], v, w.slot, w.priority);
}

// An HTP cell between ends a and b, written when its level is above what the
// cell outputs now. True when written.
bool FadeHtpCell(const FadeWalk& w, std::uint16_t c, std::uint8_t mb, std::uint16_t now, std::uint16_t a,
                 std::uint16_t b) {
  const FadeCellInfo& info = w.cells[c];
  const bool jump = (info.attributes & cell_attr::kJmpOnFade) != 0;
  std::uint16_t p;
  if (Timed(w, w.ends[c])) p = CellTimer(w.cell_times[c]).Progress();
  else if (mb & (FadeWorkMask::kToOff | FadeWorkMask::kDown)) p = w.out_progress;
  else p = TypeProgress(w, info);
  std::uint16_t v = Between(a, b, p, jump, (mb & FadeWorkMask::kToOff) != 0);
  if (info.parameter == w.level_parameter) v = ScaleByLevel(v, w.level, info.min_value);
  if (now >= v) return false;
  WriteFaded(w, c, info, v);
  return true;
}

// An HTP cell with an effect on either end, the effects moved on to the
// given positions.
[[gnu::noinline]] bool FadeHtpEffectCell(const FadeWalk& w, std::uint16_t c, std::uint8_t mb, std::uint16_t now,
                                         std::uint32_t from_position, std::uint32_t to_position) {
  const FadeCellInfo& info = w.cells[c];
  const FadeCellEnds e = w.ends[c];
  const auto at = [&](const CellValue& entry, std::uint8_t effect, std::uint32_t position) {
    return effect ? InRange(EffectValueAtPosition(entry.effect, entry.value, position, *w.heights), info) : entry.value;
  };
  return FadeHtpCell(w, c, mb, now, at(w.from[c], e.flags & FadeCellEnds::kFromEffect, from_position),
                     at(w.to[c], e.flags & FadeCellEnds::kToEffect, to_position));
}

// An HTP cell with no effect; the fade stays between its ends.
[[gnu::noinline]] bool FadeHtpPlainCell(const FadeWalk& w, std::uint16_t c, std::uint8_t mb, std::uint16_t now) {
  return FadeHtpCell(w, c, mb, now, w.from[c].value, w.to[c].value);
}

// An HTP cell under effects whose output is now: the effects move on
// whether or not the cell can win; a cell whose output is already as high
// as its fade can reach (top) loses. True when written.
[[gnu::always_inline]] inline bool FadeEffectRunCell(const FadeWalk& w, std::uint16_t c, std::uint16_t now,
                                                     std::uint16_t top) {
  const std::uint8_t flags = w.ends[c].flags;
  const std::uint32_t from_position = (flags & FadeCellEnds::kFromEffect) ? AdvanceEffect(w.from[c], w.phase) : 0;
  const std::uint32_t to_position = (flags & FadeCellEnds::kToEffect) ? AdvanceEffect(w.to[c], w.phase) : 0;
  if (now >= top) return false;
  return FadeHtpEffectCell(w, c, w.mask_bytes[c], now, from_position, to_position);
}

// An HTP cell without effects whose output is now; the fade stays between
// its two ends and the level only lowers it, so a cell whose output is
// already as high as both loses. True when written.
bool FadePlainRunCell(const FadeWalk& w, std::uint16_t c, std::uint16_t now, std::uint16_t top) {
  if (now >= top) return false;
  return FadeHtpPlainCell(w, c, w.mask_bytes[c], now);
}

// A cell the editor owns is left alone.
bool EditorOwned(const FadeWalk& w, std::uint16_t c) { return c < w.owner_count && w.owners[c].priority >= 100; }

// An LTP cell or an inverted HTP cell. True when written.
bool FadeOtherCell(const FadeWalk& w, std::uint16_t c, const CBitArray* claimed) {
  const FadeCellInfo& info = w.cells[c];
  if (info.attributes & cell_attr::kLtp) {
    if (w.base && w.from[c].value == 0) return false;
    if (claimed != nullptr && claimed->Test(c)) return false;
    return FadeLtpCell(w, c, w.mask_bytes[c]);
  }
  if (EditorOwned(w, c)) return false;
  // An inverted cell's frame level is the mirror of its value; the stage's
  // value set holds the value itself, so the highest value wins there too.
  const std::uint16_t now = c < w.value_count ? w.values[c].value : CurrentOutput(*w.frame, info);
  const FadeCellEnds e = w.ends[c];
  if (e.flags & (FadeCellEnds::kFromEffect | FadeCellEnds::kToEffect))
    return FadeEffectRunCell(w, c, now, EffectCellTop(e, info));
  return FadePlainRunCell(w, c, now, e.plain_top);
}

// A cell of the run; an HTP cell that is not inverted is tested on what
// the run holds of it.
bool FadeRunCellOf(const FadeWalk& w, const FadeRunCell& r, const CBitArray* claimed) {
  if (r.kind == FadeRunCell::kOther) return FadeOtherCell(w, r.cell, claimed);
  if (EditorOwned(w, r.cell)) return false;
  const std::uint16_t now = LevelAt(*w.frame, r.first);
  if (r.kind == FadeRunCell::kEffect) return FadeEffectRunCell(w, r.cell, now, r.top);
  return FadePlainRunCell(w, r.cell, now, r.top);
}

}  // namespace

void FadingPass(CellPass& pass) {
  if (pass.temporary) {
    ForEachActive(*pass.mask, [&](std::uint16_t c) {
      if (c < pass.cells.size()) ScaleInPlace(pass, c, pass.cells[c]);
    });
    return;
  }
  // How high each cell's fade can reach comes from the compact copy of the
  // two sets; the full entries are read only under effects and for cells
  // that may be written. The walk goes through the copy's run of the active
  // cells that may be written; an HTP cell is dropped on what its place in
  // the run holds. A cell that may be written is worked out out of line.
  const std::span<const FadeCellEnds> ends = pass.ends->InStep(*pass.from, *pass.to);
  const std::span<const FadeRunCell> run = pass.ends->Run(pass.cells, *pass.mask);
  const FadeWalk w = WalkOf(pass, ends.data());
  const CBitArray* const claimed = pass.target.claimed;
  bool wrote = false;
  for (const FadeRunCell& r : run)
    if (FadeRunCellOf(w, r, claimed)) wrote = true;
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
