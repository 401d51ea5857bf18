/*
 * Turns the rig's cells into parallel tables for the engine, all indexed by cell number: look
 * packer info, fade info, release info and attribute bytes. BuildFromRig converts each cell record
 * to a RigCellSource and passes the list to Build, which clears and refills every table. Fade and
 * release entries hold spans into one shared block of address pairs. That block is sized before it
 * is filled and never grows afterwards, so RefreshFixturePairs can rewrite one fixture's pairs
 * inside it, provided the cell and pair counts match the last build.
 */
#include "engine/engine_rig_tables.h"

#include "show_data/cells.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/parameters.h"
#include "show_data/rig_lpr_view.h"

namespace kelvo {

namespace {
// A cell index is 16 bits and 0xFFFF means none.
constexpr std::size_t kMaxCells = 0xFFFF;
constexpr std::uint32_t kIntensityType = 3;

// A cell without a parameter keeps the struct's defaults (type 9999, range 0 to 255). A cell with
// a parameter takes its range from its first and last steps.
RigCellSource SourceOf(const CellRecord& cell) {
  RigCellSource s;
  s.fixture = cell.Fixture;
  if (const ParameterRecord* p = cell.parameter) {
    s.type = p->Type;
    s.parameter = p->KelvoId;
    s.flags = p->flags;
    const bool wide = p->Has(ParameterRecord::kResolution);
    if (p->Steps.Count() > 0) {
      s.min_value = p->Steps[0].MinValue;
      s.max_value = p->Steps[p->Steps.Count() - 1].MaxValue;
    } else {
      // With no steps, the range is the full DMX width: 0 to 0xFF, or 0 to 0xFFFF when the
      // parameter has the resolution flag.
      s.max_value = wide ? 0xFFFF : 0xFF;
    }
  }
  s.pairs.reserve(cell.pairs.size());
  for (const AddressPair& a : cell.pairs) s.pairs.push_back(DmxAddressPair{a.coarse, a.fine});
  return s;
}
}  // namespace

// Intensity comes from the Type alone, not from a flag, and the fine bit comes from the caller.
std::uint8_t CellAttributes(std::uint32_t flags, std::uint32_t type, bool has_fine) {
  std::uint8_t a = 0;
  if (flags & ParameterRecord::kLtp) a |= cell_attr::kLtp;
  if (flags & ParameterRecord::kResolution) a |= cell_attr::kResolution;
  if (type == kIntensityType) a |= cell_attr::kIntensity;
  if (flags & ParameterRecord::kTrack) a |= cell_attr::kTrack;
  if (flags & ParameterRecord::kJmpOnFade) a |= cell_attr::kJmpOnFade;
  if (flags & ParameterRecord::kInvert) a |= cell_attr::kInvert;
  if (has_fine) a |= cell_attr::kFine;
  return a;
}

void CEngineRigTables::Clear() {
  lpr_.clear();
  fixtures_.clear();
  devices_.clear();
  pairs_.clear();
  fade_.clear();
  ltp_.clear();
  attributes_.clear();
}

MessageCode CEngineRigTables::Build(std::span<const RigCellSource> cells,
                                    std::span<const LprFixtureInfo> fixtures,
                                    std::span<const LprDeviceInfo> devices) {
  // Clearing first leaves every table empty when the count check below fails.
  Clear();
  // Index 0xFFFF means none, so at most 65535 cells can be named.
  if (cells.size() > kMaxCells) return msg::Error;
  fixtures_.assign(fixtures.begin(), fixtures.end());
  devices_.assign(devices.begin(), devices.end());
  // Every pair in one block, reserved first so the spans into it stay put.
  std::size_t pair_count = 0;
  for (const RigCellSource& c : cells) pair_count += c.pairs.size();
  // Reserving the full total means the inserts below never reallocate, so each span taken from the
  // block stays valid while later cells are added.
  pairs_.reserve(pair_count);
  lpr_.reserve(cells.size());
  fade_.reserve(cells.size());
  ltp_.reserve(cells.size());
  attributes_.reserve(cells.size());
  for (const RigCellSource& c : cells) {
    const std::size_t first = pairs_.size();
    pairs_.insert(pairs_.end(), c.pairs.begin(), c.pairs.end());
    const std::span<const DmxAddressPair> own(pairs_.data() + first, c.pairs.size());
    // A cell counts as fine when its own first pair has a fine address other than 0xFFFF; a cell
    // with no pairs is never fine.
    const bool fine = !c.pairs.empty() && c.pairs.front().fine != 0xFFFF;
    const std::uint8_t attr = CellAttributes(c.flags, c.type, fine);
    LprCellInfo l;
    l.type = c.type;
    l.code = c.parameter;
    l.fixture = c.fixture;
    l.exc_from_lib = (c.flags & ParameterRecord::kExcFromLib) != 0;
    l.wide = (c.flags & ParameterRecord::kResolution) != 0;
    lpr_.push_back(l);
    // Types above 3 are stored as 3; for example, a cell without a parameter (type 9999) gets 3
    // here.
    const auto type = static_cast<std::uint8_t>(c.type < kIntensityType ? c.type : kIntensityType);
    fade_.emplace_back(attr, type, c.parameter, c.min_value, c.max_value, own);
    ltp_.push_back(LtpCellInfo{attr, c.min_value, c.max_value, own});
    attributes_.push_back(attr);
  }
  return msg::Done;
}

MessageCode CEngineRigTables::RefreshFixturePairs(const CCellTable& cells, std::uint16_t fixture) {
  if (cells.Count() != fade_.size()) return msg::Error;
  // Every cell of the fixture is checked before any write, so a mismatch returns with the tables
  // unchanged.
  for (std::uint32_t i = 0; i < cells.Count(); ++i) {
    const CellRecord& cell = cells.Cell(i);
    if (cell.Fixture == fixture && cell.pairs.size() != fade_[i].pairs.size()) return msg::Error;
  }
  for (std::uint32_t i = 0; i < cells.Count(); ++i) {
    const CellRecord& cell = cells.Cell(i);
    // Cells with no pairs keep their attributes, since there is no first pair to read.
    if (cell.Fixture != fixture || cell.pairs.empty()) continue;
    // The cell's offset in the shared block is recovered from the start of its span, which holds
    // because the block has not grown since Build.
    const std::size_t first = static_cast<std::size_t>(fade_[i].pairs.data() - pairs_.data());
    for (std::size_t k = 0; k < cell.pairs.size(); ++k)
      pairs_[first + k] = DmxAddressPair{cell.pairs[k].coarse, cell.pairs[k].fine};
    const bool fine = cell.pairs.front().fine != 0xFFFF;
    // Only the fine bit changes: a first pair whose fine becomes 0xFFFF clears kFine and keeps
    // every other bit.
    const auto attr = static_cast<std::uint8_t>((attributes_[i] & ~cell_attr::kFine) | (fine ? cell_attr::kFine : 0));
    const FadeCellInfo& f = fade_[i];
    fade_[i] = FadeCellInfo(attr, f.type, f.parameter, f.min_value, f.max_value, f.pairs);
    ltp_[i].attributes = attr;
    attributes_[i] = attr;
  }
  return msg::Done;
}

void CEngineRigTables::BuildFromRig(const CCellTable* cells, const CFixtureTable* fixtures,
                                    const CDeviceLibrary* library) {
  std::vector<RigCellSource> sources;
  if (cells != nullptr) {
    sources.reserve(cells->Count());
    for (std::uint32_t i = 0; i < cells->Count(); ++i) sources.push_back(SourceOf(cells->Cell(i)));
  }
  // A cell table counts its cells in 16 bits, so the build never finds more
  // than it can hold.
  msg::CannotFail(Build(sources, LprFixturesOf(fixtures), LprDevicesOf(library)));
}

}  // namespace kelvo
