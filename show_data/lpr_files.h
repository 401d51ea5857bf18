// The files of the stored looks: one LPRs.csv row per look, its cells in
// CellsAttributes.bin (or CellsAttributes.csv in shows of file version
// below "2.0"), palette bodies in LibDevices.csv, LibParams.csv and
// Palettes.csv, effect bodies in Effects.csv and EffCells.csv.
//
// CellsAttributes.bin holds one block per LPRs.csv row, in the same order,
// all numbers little-endian: u32 block length (12 + 2 x stored count + the
// packed records), u32 LprId, u32 stored count, then per stored cell in cell
// order its u16 index and its packed record as the look stores it.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"
#include "show_data/lpr_record.h"

namespace kelvo {

class CCsvFile;
class CDeviceLibrary;
class LoadRefusal;
struct ShowHeader;

// What the look files need of the rig: the cells (their count bounds every
// look, their resolution the packing) and the device types that palette
// bodies are written and read by.
struct LprFileRig {
  LprRigView view;
  const CDeviceLibrary* library = nullptr;
  std::uint16_t CellCount() const { return static_cast<std::uint16_t>(view.cells.size()); }
};

// The seven files of the family; any may be null for a save or load that
// does not touch it. cells is binary (CellsAttributes.bin) when opened with
// CCsvFile::kBinary.
struct LprFileSet {
  CCsvFile* lprs = nullptr;
  CCsvFile* cells = nullptr;
  CCsvFile* lib_devices = nullptr;
  CCsvFile* lib_params = nullptr;
  CCsvFile* palettes = nullptr;
  CCsvFile* effects = nullptr;
  CCsvFile* eff_cells = nullptr;
};

constexpr const char* kLprSoftwareVersion = "10.6R1";

// Writes looks during one save; the header lines go out with each file's
// first row.
class LprFileWriter {
 public:
  LprFileWriter(const LprFileSet& files, const LprFileRig& rig) : files_(files), rig_(rig) {}

  // Scene or cue look (Qlist column 1).
  MessageCode WriteLook(const LprRecord& look, std::uint32_t number);
  MessageCode WriteStep(const LprRecord& step, std::uint32_t number);
  MessageCode WritePalette(const LprRecord& palette, std::uint32_t number);
  MessageCode WriteEffect(const LprRecord& effect, std::uint32_t number);

 private:
  MessageCode WriteRow(const LprRecord& r, std::uint32_t lpr_id, std::uint32_t qlist,
                       std::uint32_t lib_type);
  MessageCode WriteCells(const LprRecord& r, std::uint32_t lpr_id);
  MessageCode WriteBinaryCells(const LprRecord& r, std::uint32_t lpr_id);
  MessageCode WriteCsvCells(const LprRecord& r, std::uint32_t lpr_id);
  MessageCode WritePaletteBody(const LprRecord& r, std::uint32_t lpr_id);
  MessageCode WriteEffectBody(const LprRecord& r, std::uint32_t lpr_id);

  LprFileSet files_;
  const LprFileRig& rig_;
  std::uint32_t cell_id_ = 0;  // running CellId of the CSV cell rows
  std::uint8_t lprs_format_ = 0xFF;
  std::uint8_t cells_format_ = 0xFF;
  std::uint8_t lib_devices_format_ = 0xFF;
  std::uint8_t lib_params_format_ = 0xFF;
  std::uint8_t palettes_format_ = 0xFF;
  std::uint8_t effects_format_ = 0xFF;
  std::uint8_t eff_cells_format_ = 0xFF;
};

// Reads looks during one load, row by row: the caller reads an LPRs.csv
// line with ReadRow's format, then hands the line here.
class LprFileReader {
 public:
  LprFileReader(const LprFileSet& files, const LprFileRig& rig, const ShowHeader& header)
      : files_(files), rig_(rig), header_(header) {}

  // The next LPRs.csv row; End at an empty line or the end of the file;
  // Failed, with the refusal noted on the file, for a line it cannot read
  // or a row it does not take whole.
  enum class Row { Look, End, Failed };
  Row NextRow();
  const char* RowText() const;
  std::uint8_t RowFormat() const { return lprs_format_; }

  // The row's Type column (-1 when missing).
  std::int32_t RowType() const;
  // Reads the row into the record (built empty by the caller) and the
  // look's cells. kind receives the directory kind of the Type (unchanged
  // and 57 for a Type without one). 92 when the cells cannot be read.
  MessageCode ReadLook(LprRecord& r, std::uint32_t& number, std::uint32_t& kind);
  // The body rows that follow for this palette / effect number. 92 when
  // the effect's body cannot be built.
  MessageCode ReadPaletteBody(LprRecord& r, std::uint32_t number);
  MessageCode ReadEffectBody(LprRecord& r, std::uint32_t number);
  // Passes over the current row's cells and body rows (a look that is not
  // loaded), so the next look finds its own.
  void SkipLook();
  void SkipBodies(std::uint32_t number);
  // Once the rows are read: the first cell block or body row that no row
  // took, which belongs to no look of the file.
  void NoteRowsLeft(LoadRefusal& refused);

 private:
  void SkipCells(std::int32_t lpr_id);
  MessageCode ReadRowFields(LprRecord& r, std::uint32_t& number, std::uint32_t kind);
  MessageCode ReadCsvCells(std::int32_t lpr_id, ParamValueArray& values);
  MessageCode ReadBinaryCells(std::int32_t lpr_id, ParamValueArray& values);
  void ReadCellRow(std::uint8_t format, const char* row, CellValue& v) const;
  // ReadCellRow of the line `file` read last; a field that cannot be taken
  // as written is refused on the file, by its own row and column.
  void ReadBodyCellRow(CCsvFile& file, std::uint8_t format, CellValue& v) const;
  bool PeekBodyRow(CCsvFile* file, std::uint8_t& format, const char* column,
                   std::uint32_t number);
  void ReadPaletteDevice(CDeviceParamValues& table, std::uint32_t number, bool old_codes,
                         std::uint32_t device_id);

  LprFileSet files_;
  const LprFileRig& rig_;
  const ShowHeader& header_;
  std::uint8_t lprs_format_ = 0xFF;
  std::uint8_t cells_format_ = 0xFF;
  std::uint8_t lib_devices_format_ = 0xFF;
  std::uint8_t lib_params_format_ = 0xFF;
  std::uint8_t palettes_format_ = 0xFF;
  std::uint8_t effects_format_ = 0xFF;
  std::uint8_t eff_cells_format_ = 0xFF;
};

}  // namespace kelvo
