// What each cell shows on stage and which playback gives it: built from the
// owner table of the last tick and the owning playback's cell sets.
#include <algorithm>

#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "platform/kelvo_types.h"

namespace kelvo {

namespace {
// Chained instances a slot can hold, plus the slot's own playback.
constexpr std::uint32_t kMaxInstances = pb::kMaxChained + 1;
}  // namespace

bool CEngineEntryPoints::ReadOneInstance(const CPlayback& p, std::uint16_t cell, CellValue& record,
                                         bool with_times, bool to_editor) const {
  const std::uint32_t state = p.StateValue();
  if (state == pb::Fading) {
    const ParamValueArray& to = p.ToSet();
    if (cell < to.Count() && to[cell].HasValue()) {
      record = to[cell];
      return true;
    }
  }
  if (state == pb::Waiting) return false;
  if (to_editor) {
    // The editor takes what the playback itself holds, not the merged stage.
    const ParamValueArray& from = p.FromSet();
    if (state != pb::Fading && cell < from.Count() && from[cell].HasValue()) {
      record = from[cell];
      if (!with_times) record.TimeIn = record.DelayIn = 0;
      return true;
    }
    if (state != pb::Fading) return false;
  }
  if (deps_.stage == nullptr) return false;
  ParamValueArray& values = deps_.stage->SelectedValues();
  if (cell >= values.Count() || !values[cell].HasValue()) return false;
  record = values[cell];
  if (!with_times) record.TimeIn = record.DelayIn = 0;
  return true;
}

void CEngineEntryPoints::ScaleByLevel(const CPlayback& p, std::uint16_t cell, CellValue& record) const {
  if (cell >= deps_.rig.cells.size() || deps_.rig.cells[cell].code != p.LevelParameter()) return;
  const std::uint32_t level = p.OutputLevel();
  if (record.value == 0 || level >= 65535) return;
  // The rig view gives no step minimum, so the scale runs from 0.
  const std::uint32_t m = 0;
  if (record.value < m) return;
  std::uint32_t v = (record.value - m) * level / 65535u + m;
  if (v == 0) v = 1;
  record.value = static_cast<std::uint16_t>(v);
}

bool CEngineEntryPoints::ReadCellFor(const CPlayback& p, std::uint16_t cell, CellValue& record,
                                     bool scale, bool with_times, bool to_editor) const {
  // Oldest chained instance first, so the newest one that holds a value wins.
  const CPlayback* chain[kMaxInstances];
  std::uint32_t n = 0;
  for (const CPlayback* q = &p; q != nullptr && n < kMaxInstances; q = q->Next()) chain[n++] = q;
  bool filled = false;
  const CPlayback* from = nullptr;
  while (n > 0) {
    const CPlayback* q = chain[--n];
    if (ReadOneInstance(*q, cell, record, with_times, to_editor)) {
      filled = true;
      from = q;
    }
  }
  if (filled && scale) ScaleByLevel(*from, cell, record);
  return filled;
}

void CEngineEntryPoints::ReadStageAll(CellValue* records, bool scale) {
  if (deps_.stage == nullptr || records == nullptr) return;
  CellOwnerTable& owners = deps_.stage->SelectedOwners();
  const std::uint32_t n = std::min<std::uint32_t>(owners.Count(), deps_.stage->SelectedValues().Count());
  for (std::uint32_t c = 0; c < n; ++c) {
    const CPlayback* p = Playback(owners[c].slot);
    if (p != nullptr) ReadCellFor(*p, static_cast<std::uint16_t>(c), records[c], scale, true, false);
  }
}

MessageCode CEngineEntryPoints::ReadOwnedCell(std::uint16_t cell, CellValue& record, bool with_base,
                                              bool scale, bool with_times, bool to_editor) {
  if (deps_.stage == nullptr) return msg::Done;
  CellOwnerTable& owners = deps_.stage->SelectedOwners();
  if (cell >= owners.Count()) return msg::Done;
  const std::uint8_t slot = owners[cell].slot;
  if (slot == kNone8 || (slot == kBaseSlot && !with_base)) return msg::Done;
  const CPlayback* p = Playback(slot);
  // The editor's own cells are taken as they stand, never scaled.
  if (p != nullptr) ReadCellFor(*p, cell, record, scale && !(to_editor && slot == kEditorSlot), with_times, to_editor);
  return msg::Done;
}

MessageCode CEngineEntryPoints::ReadStageCell(std::uint16_t cell, CellValue& record, bool with_base,
                                              bool scale, bool with_times) {
  return ReadOwnedCell(cell, record, with_base, scale, with_times, false);
}

MessageCode CEngineEntryPoints::ReadStageCellToEditor(std::uint16_t cell, CellValue& record,
                                                      bool with_base, bool scale, bool with_times) {
  return ReadOwnedCell(cell, record, with_base, scale, with_times, true);
}

bool CEngineEntryPoints::HasPlaybackChanges() const {
  return deps_.engine != nullptr && deps_.engine->ChangedSlots.load() != 0;
}

void CEngineEntryPoints::ClearPlaybackChanges() {
  if (deps_.engine != nullptr) deps_.engine->ChangedSlots.store(0);
}

}  // namespace kelvo
