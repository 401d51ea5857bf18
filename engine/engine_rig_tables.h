// The rig's cells in every shape the engine's parts read: the look packer's
// view of cells, fixtures and devices, the fade's per-cell info, the release
// step's cells and the attribute byte of each cell.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/cell_pass.h"
#include "engine/dmx_output_stage.h"
#include "platform/kelvo_types.h"
#include "show_data/lpr_record.h"

namespace kelvo {

class CCellTable;
class CDeviceLibrary;
class CFixtureTable;

// One rig cell as the engine needs it.
struct RigCellSource {
  std::uint32_t type = 9999;        // the parameter's Type; 3 is intensity
  std::uint16_t parameter = 0;      // the parameter's KelvoId
  std::uint16_t fixture = 0xFFFF;   // index into the fixture list
  std::uint32_t flags = 0;          // the parameter record's flag bits
  std::uint16_t min_value = 0;      // first step's MinValue
  std::uint16_t max_value = 255;    // last step's MaxValue
  std::vector<DmxAddressPair> pairs;  // the cell's own pair first
};

// The attribute byte (cell_attr bits) of a cell from its parameter's flag
// bits and Type and whether it is patched with a fine address.
std::uint8_t CellAttributes(std::uint32_t flags, std::uint32_t type, bool has_fine);

// Rebuilt whole after a patch change; what it hands out stays valid until
// the next build.
class CEngineRigTables {
 public:
  // 92 for more cells than a cell index can name; the tables are empty then.
  MessageCode Build(std::span<const RigCellSource> cells, std::span<const LprFixtureInfo> fixtures,
                    std::span<const LprDeviceInfo> devices);
  // From the rig's cell table, fixture table and device library; a missing
  // table counts as empty.
  void BuildFromRig(const CCellTable* cells, const CFixtureTable* fixtures,
                  const CDeviceLibrary* library);

  // The DMX address pairs of one fixture's cells taken again from the rig's
  // cell table, in place, so the playbacks and the release step keep their
  // state (an orientation change moves pan and tilt between addresses). 92,
  // with nothing changed, when the cells no longer match the tables: a cell
  // count or a pair count that differs needs a whole Build.
  MessageCode RefreshFixturePairs(const CCellTable& cells, std::uint16_t fixture);

  std::uint16_t CellCount() const { return static_cast<std::uint16_t>(fade_.size()); }
  LprRigView View() const { return LprRigView{lpr_, fixtures_, devices_}; }
  const FadeCellInfo* FadeCells() const { return fade_.empty() ? nullptr : fade_.data(); }
  const std::uint8_t* Attributes() const { return attributes_.empty() ? nullptr : attributes_.data(); }
  std::span<const LtpCellInfo> LtpCells() const { return ltp_; }

 private:
  void Clear();

  std::vector<LprCellInfo> lpr_;
  std::vector<LprFixtureInfo> fixtures_;
  std::vector<LprDeviceInfo> devices_;
  std::vector<DmxAddressPair> pairs_;
  std::vector<FadeCellInfo> fade_;
  std::vector<LtpCellInfo> ltp_;
  std::vector<std::uint8_t> attributes_;
};

}  // namespace kelvo
