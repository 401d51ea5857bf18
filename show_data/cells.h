// The rig's cells: one per parameter of every fixture, each with the DMX
// address pairs it drives. Read and written as Cells.csv and Address.csv;
// Address.csv also carries the DMX map entry of every address.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/dmx_map_entry.h"
#include "show_data/fixtures.h"

namespace kelvo {

struct ParameterRecord;

struct AddressPair {
  std::uint16_t coarse = kNoAddress;
  std::uint16_t fine = kNoAddress;
  friend bool operator==(const AddressPair&, const AddressPair&) = default;
};

struct CellRecord {
  std::uint16_t Fixture = 65535;
  std::uint8_t ParNumber = 255;
  const ParameterRecord* parameter = nullptr;
  std::uint16_t Twin = 65535;
  std::vector<AddressPair> pairs;  // NofAddr pairs

  std::uint16_t NofAddr() const { return static_cast<std::uint16_t>(pairs.size()); }
  // Reached by no key: a cell's addresses are set as the table is built.
  void ResizeAddresses(std::uint32_t n) { pairs.resize(n); }
};

// The address pairs the cell of parameter p gets from its fixture's patch,
// as every builder of the cells and the reader of Address.csv take them: one
// pair a patched address of the parameter's part (the external parameter
// takes the extern addresses), pan and tilt exchanged when the fixture
// says so; one unpatched pair when the part has no address.
std::vector<AddressPair> CellAddressPairs(const FixtureRecord& r, std::uint32_t p);

// Sets a map entry from the Address.csv columns; curve n stands only when
// the dimmer-curve table has a level table in slot n.
void SetMapEntry(DmxMapEntry& e, std::uint32_t dimmer, std::uint32_t gm, std::uint32_t curve,
                 std::uint32_t prop);
constexpr DmxMapEntry kFreeMapEntry{0xFF, nullptr};

class CCellTable {
 public:
  std::uint16_t Count() const { return static_cast<std::uint16_t>(cells_.size()); }
  CellRecord& Cell(std::uint32_t i) { return cells_[i]; }
  const CellRecord& Cell(std::uint32_t i) const { return cells_[i]; }

  // One cell per parameter of fixtures 0..count-1; sets their StartCell.
  // 92 when the rig would have more cells than a cell index can name.
  MessageCode BuildFromFixtures(CFixtureTable& fixtures);
  void Free() { cells_.clear(); }

  // Cells.csv and Address.csv; the map holds 2048 entries. The load reads
  // the cells as the rows give them and the map entries of their addresses;
  // whether they are the cells the fixtures make is for the rig's rules
  // (FindCellsFault) to say. A failed load names the file and row in
  // `refusal` when given, and leaves the table and the map as they were.
  MessageCode SaveFiles(const std::filesystem::path& folder, const DmxMapEntry* map) const;
  MessageCode LoadFiles(const std::filesystem::path& folder, std::uint32_t count, DmxMapEntry* map,
                        LoadRefusal* refusal = nullptr);

 private:
  std::vector<CellRecord> cells_;
};

}  // namespace kelvo
