/*
 * Writes LPR records to a set of CSV tables and reads them back. Each record is one row of the
 * LPRs table, and its cells go to a cells file that holds either CSV rows or binary blocks.
 * Palettes and effects also carry a body, spread over a head table and one or two row tables.
 * LprFileWriter writes a record's row, then its cells, then its body, so every table keeps the
 * records in the same order. LprFileReader depends on that order: from each side file it takes
 * only the rows that belong to the current LPRs row and rewinds past any other row. Ids link the
 * tables: a side row's LprId divided by 10, or its CellId divided by 10000, gives the record
 * number, and CellId modulo 1000 gives the parameter code.
 */
#include "show_data/lpr_files.h"

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/bytes.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"
#include "show_data/record_csv.h"
#include "show_data/show_header.h"
#include "show_data/time_pairs.h"

namespace kelvo {

namespace {

// A binary cells block starts with three u32 fields: the block length including these 12 bytes,
// the LprId and the cell count.
constexpr std::uint32_t kBlockHead = 12;
// A block can hold at most 65535 cells of at most 30 bytes each.
constexpr std::uint32_t kMaxBlock = kBlockHead + 65535u * 32u;
// Mask passed to DecodePackedCell so that every field of a packed cell is decoded.
constexpr std::uint8_t kAllFields = 0xFF;

// True only for an open cells file in binary mode; a null file counts as CSV, and the callers
// check for null themselves.
bool Binary(const CCsvFile* f) { return f != nullptr && (f->Mode() & CCsvFile::kBinary) != 0; }

// The effect columns are written only when the effect has a primitive. ReadCellRow reads them back
// only under the same condition, so a row with Prim 0 stays short in both directions.
void WriteEffectColumns(std::uint8_t format, const CellEffect& e, CsvLine& row) {
  if (e.Prim == 0) return;
  const CCsvColumnTable& t = CsvColumnTable();
  t.WriteU8(format, csv_col::Prim, e.Prim, row);
  t.WriteI16(format, csv_col::Rate, e.Rate, row);
  t.WriteI32(format, csv_col::Offset, static_cast<std::int32_t>(e.Offset), row);
  t.WriteI16(format, csv_col::Size, e.Size, row);
  t.WriteI8(format, csv_col::Delta, e.Delta, row);
  t.WriteU8(format, csv_col::On, e.On, row);
  t.WriteU8(format, csv_col::Total, e.Total, row);
  t.WriteU8(format, csv_col::Mult, e.Mult, row);
  t.WriteU8(format, csv_col::Loops, e.Loops, row);
}

// Value, Library and the effect of a cell row.
void WriteValueColumns(std::uint8_t format, const CellValue& v, CsvLine& row) {
  const CCsvColumnTable& t = CsvColumnTable();
  t.WriteU16(format, csv_col::Value, v.value, row);
  t.WriteU8(format, csv_col::Library, v.library, row);
  WriteEffectColumns(format, v.effect, row);
}

// A row of a file that belongs to what `owns` says; otherwise the row is
// left for the next reader. The file's header is registered on first use.
template <typename Owns>
bool TakeRowIf(CCsvFile* file, std::uint8_t& format, Owns owns) {
  // Registers the file's column format from its first line the first time the file is used;
  // afterwards `format` holds that registration.
  if (file == nullptr || !file->IsOpen()) return false;
  if (format == kNoCsvFormat) {
    // Reading the header line moves past it, so the row read below is the first data row.
    if (file->ReadLine() == 0) return false;
    if (file->Line().Length() == 0) {
      // An empty first line with lines behind it names none of its columns.
      if (const std::optional<CsvRecordKind> kind = file->RowsHeldTo(); kind && !file->AtEnd()) {
        const std::span<const char* const> required = CsvRequiredColumns(*kind);
        if (!required.empty()) static_cast<void>(file->Refuse(required[0], "the first line does not name the column"));
      }
      return false;
    }
    format = CsvColumnTable().AddFormat(file->LineText());
    if (format == kNoCsvFormat) return false;
  }
  // The position is saved so that a row which belongs elsewhere, or is refused, can be put back
  // for the next caller.
  const std::uint32_t at = file->Tell();
  if (file->ReadLine() == 0) return false;
  if (RefuseHeldRow(*file, format)) {
    file->Seek(at);
    return false;
  }
  // A row is consumed only when it is non-blank and `owns` accepts it. `while (TakeRowIf(...))`
  // therefore drains a run of consecutive owned rows and stops at the first foreign row or blank
  // line.
  if (file->Line().Length() != 0 && owns(format, file->LineText())) return true;
  file->Seek(at);
  return false;
}

// Returns -1 when the column is missing or unreadable, because -1 is both the initial value and
// the default passed in.
std::int32_t ReadI32(std::uint8_t format, const char* column, const char* row) {
  std::int32_t v = -1;
  CsvColumnTable().ReadI32(format, column, v, row, -1);
  return v;
}

// Compares as text, not as numbers: "1.0" counts as old, while "1.1" and "1.2" do not. Rows from
// old software carry parameter codes that need converting.
bool OldSoftware(std::uint8_t format, const char* row) {
  std::string sw;
  CsvColumnTable().ReadString(format, csv_col::SwVer, sw, row);
  return std::strcmp(sw.c_str(), "1.1") < 0;
}

// Looks at no more than kPaletteMaxParams parameters per device, which matches the limit used when
// the palette body is read and written.
bool HoldsAnyValue(const CDeviceParamValues& table) {
  for (std::uint32_t d = 0; d < table.DeviceCount(); ++d) {
    const CDeviceParamValues::Device& dev = table.DeviceAt(d);
    const CellValue* v = table.ValuesOf(dev.id);
    for (std::uint32_t p = 0; v != nullptr && p < dev.count && p < lpr::kPaletteMaxParams; ++p)
      if (v[p].value != 0) return true;
  }
  return false;
}

// The parameter code sits in the last three digits of the cell id. For example, cell id 52017
// gives code 17, and the code is then mapped through ConvertOldParameterCode when old codes are in
// use.
std::uint16_t ParameterCodeOf(std::uint32_t cell_id, bool old_codes) {
  const auto code = static_cast<std::uint16_t>(cell_id % 1000);
  return old_codes ? ConvertOldParameterCode(code) : code;
}

}  // namespace

// ---- writing ----------------------------------------------------------------

MessageCode LprFileWriter::WriteRow(const LprRecord& r, std::uint32_t lpr_id, std::uint32_t qlist,
                                    std::uint32_t lib_type) {
  // Fails without writing when the LPRs table is not open; every other write depends on this row
  // being written first.
  if (files_.lprs == nullptr) return msg::Error;
  const CCsvColumnTable& t = CsvColumnTable();
  BeginCsvRecord(*files_.lprs, lprs_format_, CsvHeader(kCsvLprs));
  CsvLine& row = files_.lprs->Line();
  t.WriteU32(lprs_format_, csv_col::LprId, lpr_id, row);
  WriteRecordName(lprs_format_, r.Named(), row);
  t.WriteU32(lprs_format_, csv_col::Qlist, qlist, row);
  t.WriteU32(lprs_format_, csv_col::Type, r.Type(), row);
  t.WriteU32(lprs_format_, csv_col::LibType, lib_type, row);
  t.WriteU16(lprs_format_, csv_col::NumOfCells, r.CellCount(), row);
  TimePairRecord times;
  // Copies each time/delay pair of the record into the shared time-pair columns.
  for (std::uint32_t k = 0; k < TimePairRecord::kPairs; ++k) times.pairs[k] = {r.Time(k), r.Delay(k)};
  times.WriteColumns(lprs_format_, row);
  return files_.lprs->WriteLine() != 0 ? msg::Done : msg::Error;
}

MessageCode LprFileWriter::WriteCells(const LprRecord& r, std::uint32_t lpr_id) {
  if (files_.cells == nullptr) return msg::Error;
  // The cells file's mode decides the format, so a save writes all of its cells in one form.
  return Binary(files_.cells) ? WriteBinaryCells(r, lpr_id) : WriteCsvCells(r, lpr_id);
}

MessageCode LprFileWriter::WriteBinaryCells(const LprRecord& r, std::uint32_t lpr_id) {
  // Reserves room for the head; its fields are filled after the loop, once the length and the cell
  // count are known.
  std::vector<std::uint8_t> block(kBlockHead);
  LprCellIterator it(r);
  std::uint16_t cell = 0;
  const std::uint8_t* packed = nullptr;
  std::uint32_t stored = 0;
  while (it.Next(cell, packed)) {
    const std::uint32_t n = PackedCellRecordSize(*packed);
    const std::size_t at = block.size();
    // Each stored cell is a u16 cell number followed by its packed record, whose size comes from
    // the record's first byte. For example, packed sizes 5 and 7 give a block of 12 + 7 + 9 = 28
    // bytes.
    block.resize(at + 2 + n);
    PutU16(block.data() + at, cell);
    std::memcpy(block.data() + at + 2, packed, n);
    ++stored;
  }
  PutU32(block.data(), static_cast<std::uint32_t>(block.size()));
  PutU32(block.data() + 4, lpr_id);
  PutU32(block.data() + 8, stored);
  const auto size = static_cast<std::uint32_t>(block.size());
  return files_.cells->WriteBytes(block.data(), size) == size ? msg::Done : msg::Error;
}

MessageCode LprFileWriter::WriteCsvCells(const LprRecord& r, std::uint32_t lpr_id) {
  const CCsvColumnTable& t = CsvColumnTable();
  // Cells beyond the rig's cell count are not written.
  const std::uint32_t n = std::min<std::uint32_t>(rig_.CellCount(), r.CellCount());
  for (std::uint32_t i = 0; i < n; ++i) {
    CellValue v;
    if (r.GetCell(i, v) == 0) continue;
    // Cells that hold nothing at all get no row; on reading, a cell without a row keeps the value
    // ParamValueArray gave it.
    if (v.value == 0 && v.library == 0 && v.effect.Prim == 0 && v.TimeIn == 0 && v.DelayIn == 0)
      continue;
    BeginCsvRecord(*files_.cells, cells_format_, CsvHeader(kCsvCellsAttributes));
    CsvLine& row = files_.cells->Line();
    // cell_id_ keeps counting across records and is incremented before use, so the first cell row
    // written by a writer gets id 1.
    t.WriteU32(cells_format_, csv_col::CellId, ++cell_id_, row);
    t.WriteU32(cells_format_, csv_col::LprId, lpr_id, row);
    t.WriteU32(cells_format_, csv_col::CellIndex, i, row);
    WriteValueColumns(cells_format_, v, row);
    if (files_.cells->WriteLine() == 0) return msg::Error;
  }
  return msg::Done;
}

MessageCode LprFileWriter::WriteLook(const LprRecord& look, std::uint32_t number) {
  const std::uint32_t id = LprId(look.Type(), 1, number);
  // Looks are the only records written with Qlist 1; steps, palettes and effects get 0.
  MessageCode rc = WriteRow(look, id, 1, look.LibType());
  return rc == msg::Done ? WriteCells(look, id) : rc;
}

MessageCode LprFileWriter::WriteStep(const LprRecord& step, std::uint32_t number) {
  const std::uint32_t id = LprId(step.Type(), 0, number);
  MessageCode rc = WriteRow(step, id, 0, step.LibType());
  return rc == msg::Done ? WriteCells(step, id) : rc;
}

MessageCode LprFileWriter::WritePalette(const LprRecord& palette, std::uint32_t number) {
  const std::uint32_t id = LprId(palette.Type(), 0, number);
  MessageCode rc = WriteRow(palette, id, 0, palette.LibType());
  // The body is written only after the row and the cells succeeded; the first failure ends the
  // sequence and is returned.
  if (rc == msg::Done) rc = WriteCells(palette, id);
  return rc == msg::Done ? WritePaletteBody(palette, id) : rc;
}

MessageCode LprFileWriter::WriteEffect(const LprRecord& effect, std::uint32_t number) {
  const std::uint32_t id = LprId(effect.Type(), 0, number);
  // An effect's row always carries lpr::kAnyType as its library type, whatever the record itself
  // holds.
  MessageCode rc = WriteRow(effect, id, 0, lpr::kAnyType);
  if (rc == msg::Done) rc = WriteCells(effect, id);
  return rc == msg::Done ? WriteEffectBody(effect, id) : rc;
}

MessageCode LprFileWriter::WritePaletteBody(const LprRecord& r, std::uint32_t lpr_id) {
  const std::uint8_t* body = r.Body();
  // Returns Done rather than an error when there is no body, no device library or a table is
  // missing, so such a palette saves as just its row and cells.
  if (body == nullptr || rig_.library == nullptr || files_.lib_devices == nullptr ||
      files_.lib_params == nullptr || files_.palettes == nullptr)
    return msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  const std::uint32_t length = r.BodyLength();
  bool any = false;
  const CDeviceLibrary& lib = *rig_.library;
  for (std::uint32_t s = 0; s < lib.Count() && s < CDeviceLibrary::kSlots; ++s) {
    const DeviceType& d = lib.Slot(s);
    if (d.IsFree()) continue;
    std::uint16_t values[lpr::kPaletteMaxParams] = {};
    bool present[lpr::kPaletteMaxParams] = {};
    bool has_record = false;
    // For each parameter the device type defines (at most kPaletteMaxParams), the value is read
    // from the body; a device with no parameter in the body gets no rows at all.
    for (std::uint32_t p = 0; p < d.NofPars() && p < lpr::kPaletteMaxParams; ++p) {
      present[p] = PaletteBody::GetParameter(body, length, d.DeviceId, p, values[p]) != 0;
      has_record |= present[p];
    }
    if (!has_record) continue;
    // One LibDevices row per device type present in the body, stamped with this software's
    // version, so that a reader can tell whether its codes need converting.
    BeginCsvRecord(*files_.lib_devices, lib_devices_format_, CsvHeader(kCsvLibDevices));
    t.WriteU32(lib_devices_format_, csv_col::PaletteId, lpr_id, files_.lib_devices->Line());
    t.WriteString(lib_devices_format_, csv_col::SwVer, kLprSoftwareVersion, files_.lib_devices->Line());
    t.WriteI32(lib_devices_format_, csv_col::DeviceId, static_cast<std::int32_t>(d.DeviceId),
               files_.lib_devices->Line());
    if (files_.lib_devices->WriteLine() == 0) return msg::Error;
    any = true;
    for (std::uint32_t p = 0; p < d.NofPars() && p < lpr::kPaletteMaxParams; ++p) {
      if (!present[p]) continue;
      BeginCsvRecord(*files_.lib_params, lib_params_format_, CsvHeader(kCsvLibParams));
      CsvLine& row = files_.lib_params->Line();
      // CellId packs the record id and the parameter's code as 1000 * lpr_id + code.
      // ReadPaletteDevice recovers the number with / 10000 and the code with % 1000.
      t.WriteU32(lib_params_format_, csv_col::CellId, 1000 * lpr_id + d.Parameter(p).KelvoId, row);
      t.WriteI32(lib_params_format_, csv_col::DeviceId, static_cast<std::int32_t>(d.DeviceId), row);
      t.WriteU32(lib_params_format_, csv_col::LprId, lpr_id, row);
      CellValue v;
      v.value = values[p];
      WriteValueColumns(lib_params_format_, v, row);
      if (files_.lib_params->WriteLine() == 0) return msg::Error;
    }
  }
  // The Palettes row is written after its device rows and only when at least one device was
  // written. The reader takes a body only when this row is present.
  if (!any) return msg::Done;
  BeginCsvRecord(*files_.palettes, palettes_format_, CsvHeader(kCsvPalettes));
  t.WriteU32(palettes_format_, csv_col::PaletteId, lpr_id, files_.palettes->Line());
  return files_.palettes->WriteLine() != 0 ? msg::Done : msg::Error;
}

MessageCode LprFileWriter::WriteEffectBody(const LprRecord& r, std::uint32_t lpr_id) {
  const std::uint8_t* body = r.Body();
  // Only bodies that start with the effect marker are written, and Done is returned otherwise, as
  // for palettes.
  if (body == nullptr || GetU32(body) != lpr::kBodyEffect || files_.effects == nullptr ||
      files_.eff_cells == nullptr)
    return msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  BeginCsvRecord(*files_.effects, effects_format_, CsvHeader(kCsvEffects));
  CsvLine& head = files_.effects->Line();
  t.WriteU32(effects_format_, csv_col::EffectId, lpr_id, head);
  t.WriteString(effects_format_, csv_col::SwVer, kLprSoftwareVersion, head);
  t.WriteU16(effects_format_, csv_col::NumOfFixt, EffectBody::FixtureCount(body, r.BodyLength()), head);
  // Byte 8 of the effect body is saved as the attribute mask.
  t.WriteU8(effects_format_, csv_col::AttribMask, body[8], head);
  if (files_.effects->WriteLine() == 0) return msg::Error;
  MessageCode rc = msg::Done;
  EffectBody::ForEachEntry(body, r.BodyLength(),
                           [&](std::uint32_t ordinal, std::uint16_t code, const CellValue& v) {
                             BeginCsvRecord(*files_.eff_cells, eff_cells_format_, CsvHeader(kCsvEffCells));
                             CsvLine& row = files_.eff_cells->Line();
                             t.WriteU32(eff_cells_format_, csv_col::CellId, 1000 * lpr_id + code, row);
                             t.WriteI32(eff_cells_format_, csv_col::Fixture, static_cast<std::int32_t>(ordinal), row);
                             t.WriteU32(eff_cells_format_, csv_col::LprId, lpr_id, row);
                             WriteValueColumns(eff_cells_format_, v, row);
                             // A failed line is recorded in rc without stopping the iteration, so
                             // the remaining entries are still attempted.
                             if (files_.eff_cells->WriteLine() == 0) rc = msg::Error;
                           });
  return rc;
}

// ---- reading ----------------------------------------------------------------

LprFileReader::Row LprFileReader::NextRow() {
  if (files_.lprs == nullptr) return Row::End;
  // Every row that reads successfully is reported as Row::Look; the caller uses RowType to decide
  // what kind of record the row holds.
  switch (ReadCsvRecord(*files_.lprs, lprs_format_)) {
    case CsvRecordRead::Row:
      if (lprs_format_ == kNoCsvFormat) {
        // A row whose file has no registered format cannot be parsed into columns.
        static_cast<void>(files_.lprs->Refuse(kCsvNoFormatRoom));  // the answer is the Failed below
        return Row::Failed;
      }
      // A row cut short would load as a look of default values.
      if (CsvRowCutShort(lprs_format_, RowText())) {
        static_cast<void>(files_.lprs->Refuse(kCsvRowCutShort));  // the answer is the Failed below
        return Row::Failed;
      }
      return Row::Look;
    case CsvRecordRead::End:
      return Row::End;
    case CsvRecordRead::Failed:
      break;
  }
  return Row::Failed;
}

// Returns an empty text when the LPRs table is missing, so every column read then falls back to
// its default.
const char* LprFileReader::RowText() const { return files_.lprs ? files_.lprs->LineText() : ""; }

std::int32_t LprFileReader::RowType() const { return ReadI32(lprs_format_, csv_col::Type, RowText()); }

MessageCode LprFileReader::ReadRowFields(LprRecord& r, std::uint32_t& number, std::uint32_t kind) {
  const char* row = RowText();
  const std::int32_t id = ReadI32(lprs_format_, csv_col::LprId, row);
  std::int32_t n = id;
  // For a record of type 0, an id of 10000 or more marks a cue. Ids above 1000000 lose that
  // offset, so for example 1000520 becomes 520, which is number 52. Only this call sees the
  // changed kind.
  if (r.Type() == 0 && id != -1 && id / 10000 != 0) {
    if (n > 1000000) n -= 1000000;
    kind = TimeKind::Cue;
  }
  // The number is the id without its last digit; for example LprId 52 gives number 5.
  number = static_cast<std::uint32_t>(n / 10);
  TimePairRecord times;
  times.ReadColumns(lprs_format_, row, kind, header_);
  for (std::uint32_t k = 0; k < TimePairRecord::kPairs; ++k) {
    r.SetTime(k, times.pairs[k].time);
    r.SetDelay(k, times.pairs[k].delay);
  }
  return msg::Done;
}

void LprFileReader::ReadCellRow(std::uint8_t format, const char* row, CellValue& v) const {
  const CCsvColumnTable& t = CsvColumnTable();
  std::int16_t value = 0;
  // A missing Value column yields 0xFFFF, and a missing Library column yields 0xFF.
  t.ReadI16(format, csv_col::Value, value, row, static_cast<std::int16_t>(0xFFFF));
  v.value = static_cast<std::uint16_t>(value);
  t.ReadU8(format, csv_col::Library, v.library, row, 0xFF);
  CellEffect& e = v.effect;
  e.Reset();
  t.ReadU8(format, csv_col::Prim, e.Prim, row, 0);
  // Per-cell times have no column: a cell read from CSV carries none.
  v.TimeIn = kNone32;
  v.DelayIn = kNone32;
  // Without a primitive the effect stays reset and its columns are not read, mirroring
  // WriteEffectColumns.
  if (e.Prim == 0) return;
  std::uint16_t u16 = 0;
  t.ReadU16(format, csv_col::Rate, u16, row, 0xFFFF);
  e.Rate = static_cast<std::int16_t>(u16);
  t.ReadU32(format, csv_col::Offset, e.Offset, row, 0xFFFFFFFF);
  t.ReadU16(format, csv_col::Size, u16, row, 0xFFFF);
  e.Size = static_cast<std::int16_t>(u16);
  std::uint8_t delta = 0;
  t.ReadU8(format, csv_col::Delta, delta, row, 0xFF);
  e.Delta = static_cast<std::int8_t>(delta);
  t.ReadU8(format, csv_col::On, e.On, row, 0xFF);
  t.ReadU8(format, csv_col::Total, e.Total, row, 0xFF);
  t.ReadU8(format, csv_col::Mult, e.Mult, row, 0xFF);
  t.ReadU8(format, csv_col::Loops, e.Loops, row, 0xFF);
  // The effect's run state starts over: the position is unset and every loop is still to run.
  v.effect_position = 0xFFFFFFFFu;
  v.loops_left = e.Loops;
}

void LprFileReader::ReadBodyCellRow(CCsvFile& file, std::uint8_t format, CellValue& v) const {
  // The watch covers only this one row; if a field trips it, the row's file is refused, and the
  // answer is ignored because the caller's own watch reports it.
  const CsvFieldWatch fields;
  ReadCellRow(format, file.LineText(), v);
  if (fields.Tripped()) static_cast<void>(fields.Refuse(file));  // the look's own watch refuses it too
}

MessageCode LprFileReader::ReadCsvCells(std::int32_t lpr_id, ParamValueArray& values) {
  // The header decides where a cell's index comes from: either CellId modulo 1000 or the CellIndex
  // column.
  const bool by_cell_id = header_.LookCellsNumberedById();
  const CCsvColumnTable& t = CsvColumnTable();
  while (ReadMemberRow(*files_.cells, cells_format_, csv_col::LprId, lpr_id)) {
    const char* row = files_.cells->LineText();
    std::int32_t index = -1;
    if (by_cell_id) {
      index = ReadI32(cells_format_, csv_col::CellId, row) % 1000;
    } else {
      t.ReadI32(cells_format_, csv_col::CellIndex, index, row, -1);
    }
    // Rows whose index lies outside the array, or is -1 because the column was missing, are
    // consumed but their values are dropped.
    if (index < 0 || index >= 0xFFFF || static_cast<std::uint32_t>(index) >= values.Count()) continue;
    CellValue v;
    ReadBodyCellRow(*files_.cells, cells_format_, v);
    values[static_cast<std::uint32_t>(index)] = v;
  }
  return msg::Done;
}

MessageCode LprFileReader::ReadBinaryCells(std::int32_t lpr_id, ParamValueArray& values) {
  CCsvFile& f = *files_.cells;
  const std::uint32_t at = f.Tell();
  std::uint8_t head[kBlockHead];
  // The head is read first so that a block belonging to another look can be put back untouched.
  if (f.ReadBytes(head, kBlockHead) != kBlockHead) return msg::Error;
  const std::uint32_t length = GetU32(head);
  // A block of another look is left for it: one missing block must not
  // shift every later look onto the wrong cells.
  if (GetU32(head + 4) != static_cast<std::uint32_t>(lpr_id)) {
    f.Seek(at);
    return msg::Error;
  }
  // The length must cover at least the head and stay within kMaxBlock before any memory is
  // allocated for the block.
  if (length < kBlockHead || length > kMaxBlock) return msg::Error;
  std::vector<std::uint8_t> block(length - kBlockHead);
  if (!block.empty() && f.ReadBytes(block.data(), length - kBlockHead) != length - kBlockHead)
    return msg::Error;
  // Only the low 16 bits of the stored count are used as the number of cells.
  const std::uint32_t count = GetU32(head + 8) & 0xFFFF;
  std::size_t pos = 0;
  for (std::uint32_t k = 0; k < count; ++k) {
    // Each cell needs at least 3 bytes, its u16 number and the size byte, before its packed size
    // can be known.
    if (block.size() - pos < 3) return msg::Error;
    const std::uint16_t cell = GetU16(block.data() + pos);
    const std::uint32_t n = PackedCellRecordSize(block[pos + 2]);
    if (block.size() - pos - 2 < n) return msg::Error;
    // A cell beyond the array is skipped but still stepped over, so the cells after it stay
    // aligned.
    if (cell < values.Count()) {
      CellValue v;
      DecodePackedCell(block.data() + pos + 2, kAllFields, v);
      values[cell] = v;
    }
    pos += 2 + n;
  }
  // Trailing bytes that no cell claimed make the block fail, as does any cell running past the end
  // of the block.
  return pos == block.size() ? msg::Done : msg::Error;
}

MessageCode LprFileReader::ReadLook(LprRecord& r, std::uint32_t& number, std::uint32_t& kind) {
  const std::uint32_t k = LprDirectoryKind(r.Type());
  const char* row = RowText();
  const std::int32_t lpr_id = ReadI32(lprs_format_, csv_col::LprId, row);
  // A zero directory kind means the row is no look, so its cells are consumed so that the next
  // look finds its own.
  if (k == 0) {
    // Not a look: its cells are passed over so the next look finds its own.
    SkipCells(lpr_id);
    return msg::Done;
  }
  kind = k;
  if (ReadRowFields(r, number, k) != msg::Done) return msg::Error;
  std::int16_t cells = 0;
  // A missing column reads as -1, which becomes 65535 as u16 and so leaves the rig's cell count as
  // the limit.
  CsvColumnTable().ReadI16(lprs_format_, csv_col::NumOfCells, cells, row, static_cast<std::int16_t>(0xFFFF));
  const auto count =
      static_cast<std::uint16_t>(std::min<std::uint32_t>(rig_.CellCount(), static_cast<std::uint16_t>(cells)));
  ParamValueArray values;
  if (values.Init(count, nullptr) != msg::Done) return msg::OutOfMemory;
  MessageCode rc = msg::Done;
  // With no open cells file, the look loads with the default values of its array.
  if (files_.cells != nullptr && files_.cells->IsOpen())
    rc = Binary(files_.cells) ? ReadBinaryCells(lpr_id, values) : ReadCsvCells(lpr_id, values);
  if (rc != msg::Done) return msg::Error;
  return r.PackCells(values, lpr::kAnyType, nullptr, rig_.view);
}

bool LprFileReader::PeekBodyRow(CCsvFile* file, std::uint8_t& format, const char* column,
                                std::uint32_t number) {
  // Despite its name, the call consumes the row when the column's id divided by 10 equals the
  // number, and rewinds otherwise.
  return TakeRowIf(file, format, [&](std::uint8_t f, const char* row) {
    return ReadI32(f, column, row) / 10 == static_cast<std::int32_t>(number);
  });
}

void LprFileReader::ReadPaletteDevice(CDeviceParamValues& table, std::uint32_t number,
                                      bool old_codes, std::uint32_t device_id) {
  const int slot = rig_.library != nullptr ? rig_.library->FindDevice(device_id) : -1;
  // A device type the rig's library does not have gets no table slots and no type, so its rows are
  // only drained.
  CellValue* slots = slot >= 0 ? table.ValuesOf(device_id) : nullptr;
  const DeviceType* d = slot >= 0 ? &rig_.library->Slot(static_cast<std::uint32_t>(slot)) : nullptr;
  while (TakeRowIf(files_.lib_params, lib_params_format_, [&](std::uint8_t f, const char* row) {
    // A row belongs to this device when both its DeviceId matches and its CellId divided by 10000
    // equals the palette's number.
    return static_cast<std::uint32_t>(ReadI32(f, csv_col::DeviceId, row)) == device_id &&
           ReadI32(f, csv_col::CellId, row) / 10000 == static_cast<std::int32_t>(number);
  })) {
    if (slots == nullptr) continue;  // a device type the rig lacks: its rows go
    const char* row = files_.lib_params->LineText();
    const auto cell_id = static_cast<std::uint32_t>(ReadI32(lib_params_format_, csv_col::CellId, row));
    const int p = d->FindParameter(ParameterCodeOf(cell_id, old_codes));
    // Codes the device type lacks, and parameters beyond either limit, are dropped.
    if (p < 0 || p >= static_cast<int>(lpr::kPaletteMaxParams) || p >= d->NofPars()) continue;
    ReadBodyCellRow(*files_.lib_params, lib_params_format_, slots[p]);
  }
}

MessageCode LprFileReader::ReadPaletteBody(LprRecord& r, std::uint32_t number) {
  // Without a Palettes row for this number there is no body, which is not an error.
  if (!PeekBodyRow(files_.palettes, palettes_format_, csv_col::PaletteId, number)) return msg::Done;
  CDeviceParamValues table;
  if (table.Rebuild(rig_.view) != msg::Done) return msg::OutOfMemory;
  while (PeekBodyRow(files_.lib_devices, lib_devices_format_, csv_col::PaletteId, number)) {
    const char* row = files_.lib_devices->LineText();
    // Each device row carries its own software version, so old and new codes can be mixed within
    // one palette.
    const bool old_codes = OldSoftware(lib_devices_format_, row);
    ReadPaletteDevice(table, number, old_codes,
                      static_cast<std::uint32_t>(ReadI32(lib_devices_format_, csv_col::DeviceId, row)));
  }
  // A body without a value is none: its save writes no rows for it.
  const MessageCode rc = HoldsAnyValue(table) ? r.SetPaletteBody(table, rig_.view) : msg::Done;
  // The table is released on every path that gets past Rebuild, whichever answer SetPaletteBody
  // gave.
  table.Release();
  return rc;
}

MessageCode LprFileReader::ReadEffectBody(LprRecord& r, std::uint32_t number) {
  if (!PeekBodyRow(files_.effects, effects_format_, csv_col::EffectId, number)) return msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  const char* head = files_.effects->LineText();
  const bool old_codes = OldSoftware(effects_format_, head);
  std::uint16_t fixtures = 0;
  std::uint8_t mask = 0;
  {
    // The watch is scoped to the two head fields; a bad count or mask refuses the Effects file
    // before any entry is built.
    const CsvFieldWatch fields;
    t.ReadU16(effects_format_, csv_col::NumOfFixt, fixtures, head, 0xFFFF);
    t.ReadU8(effects_format_, csv_col::AttribMask, mask, head, 0xFF);
    if (fields.Tripped()) return fields.Refuse(*files_.effects);
  }
  EffectBodyBuilder body(mask, r.Named().Capacity());
  // Entries are grouped by fixture ordinal in order, so for each ordinal the rows of that fixture
  // must come next in the EffCells file.
  for (std::uint32_t ordinal = 0; ordinal < fixtures; ++ordinal) {
    if (!body.BeginFixture()) return msg::Error;
    while (TakeRowIf(files_.eff_cells, eff_cells_format_, [&](std::uint8_t f, const char* row) {
      return ReadI32(f, csv_col::LprId, row) / 10 == static_cast<std::int32_t>(number) &&
             ReadI32(f, csv_col::Fixture, row) == static_cast<std::int32_t>(ordinal);
    })) {
      const char* row = files_.eff_cells->LineText();
      CellValue v;
      ReadBodyCellRow(*files_.eff_cells, eff_cells_format_, v);
      const auto cell_id = static_cast<std::uint32_t>(ReadI32(eff_cells_format_, csv_col::CellId, row));
      if (!body.AddEntry(ParameterCodeOf(cell_id, old_codes), v)) return msg::Error;
    }
  }
  return r.SetBody(body.Bytes());
}

// Drains every body row of this number from all five body tables, so the next record starts at its
// own rows. LibParams rows match on CellId / 10000.
void LprFileReader::SkipBodies(std::uint32_t number) {
  const auto n = static_cast<std::int32_t>(number);
  while (PeekBodyRow(files_.palettes, palettes_format_, csv_col::PaletteId, number)) {
  }
  while (PeekBodyRow(files_.lib_devices, lib_devices_format_, csv_col::PaletteId, number)) {
  }
  while (TakeRowIf(files_.lib_params, lib_params_format_, [&](std::uint8_t f, const char* row) {
    return ReadI32(f, csv_col::CellId, row) / 10000 == n;
  })) {
  }
  while (PeekBodyRow(files_.effects, effects_format_, csv_col::EffectId, number)) {
  }
  while (PeekBodyRow(files_.eff_cells, eff_cells_format_, csv_col::LprId, number)) {
  }
}

void LprFileReader::SkipCells(std::int32_t lpr_id) {
  if (Binary(files_.cells)) {
    ParamValueArray none;
    // A block of another look stays for that look, and a broken one shows
    // when the next look reads its own.
    static_cast<void>(ReadBinaryCells(lpr_id, none));
  } else if (files_.cells != nullptr) {
    while (ReadMemberRow(*files_.cells, cells_format_, csv_col::LprId, lpr_id)) {
    }
  }
}

void LprFileReader::SkipLook() {
  const std::int32_t lpr_id = ReadI32(lprs_format_, csv_col::LprId, RowText());
  SkipCells(lpr_id);
  const std::int32_t type = RowType();
  // Only records of types 2 and 4 have body rows to drain; their number is the LprId without its
  // last digit.
  if (type == 2 || type == 4) SkipBodies(static_cast<std::uint32_t>(lpr_id / 10));
}

void LprFileReader::NoteRowsLeft(LoadRefusal& refused) {
  constexpr const char* kNoOwner = "no row of LPRs.csv owns it";
  CCsvFile* cells = files_.cells;
  // A binary cells file that is not at its end still holds a block; its head is read and then the
  // position is put back, so that the note can name the block's LprId.
  if (Binary(cells) && !cells->AtEnd()) {
    const std::uint32_t at = cells->Tell();
    std::uint8_t head[kBlockHead] = {};
    const bool whole = cells->ReadBytes(head, kBlockHead) == kBlockHead;
    cells->Seek(at);
    const std::string what =
        std::string("no row of LPRs.csv owns ") +
        (whole ? "the cells of LprId " + std::to_string(static_cast<std::int32_t>(GetU32(head + 4))) : "its last bytes");
    refused.Note(cells->Name().c_str(), 0, what.c_str());
  }
  // A body's head (its row of Palettes.csv or Effects.csv) the reader
  // stopped at as a blank line, while rows of such bodies are left: the
  // head's field was emptied, and its body's rows lost their owner.
  const auto blank_at = [](const CCsvFile* head) -> std::uint32_t {
    if (head == nullptr || !head->IsOpen() || head->AtEnd()) return 0;
    // Returns the row at the read position when the row ahead differs from it, meaning the reader
    // stopped on a blank line; otherwise it returns 0.
    const std::uint32_t row = head->RowAt(head->Tell());
    return head->RowAhead() != row ? row : 0;
  };
  const std::tuple<CCsvFile*, const char*, CCsvFile*, std::uint8_t> bodies[] = {
      {files_.palettes, csv_col::PaletteId, files_.lib_devices, lib_devices_format_},
      {files_.effects, csv_col::EffectId, files_.eff_cells, eff_cells_format_}};
  for (const auto& [head, id, rows, format] : bodies) {
    const std::uint32_t blank = blank_at(head);
    // The blank head is reported only when its row table still has rows waiting, since those rows
    // lost their owner.
    if (blank != 0 && rows != nullptr && CsvRowLeft(*rows, format) != 0)
      refused.Note(head->Name().c_str(), blank, id, "the row is blank, yet " + rows->Name() + " holds rows behind it");
  }
  // The head of a body (its Palettes.csv or Effects.csv row) before its rows.
  const std::pair<CCsvFile*, std::uint8_t> files[] = {
      {Binary(cells) ? nullptr : cells, cells_format_}, {files_.palettes, palettes_format_},
      {files_.lib_devices, lib_devices_format_},        {files_.lib_params, lib_params_format_},
      {files_.effects, effects_format_},                {files_.eff_cells, eff_cells_format_}};
  for (const auto& [file, format] : files) {
    if (file == nullptr) continue;
    // CsvRowLeft gives the first row no reader took, or 0 when none is left.
    const std::uint32_t row = CsvRowLeft(*file, format);
    if (row == 0) continue;
    // A blank line the reader stopped at, rows behind it: a field that
    // emptied a one-column row, or a line that ends the rows too early.
    const std::uint32_t stopped = format != kNoCsvFormat ? file->RowAt(file->Tell()) : 0;
    // A blank line that lies before the first leftover row is named as the cause; otherwise the
    // leftover row itself is reported as owned by no record.
    if (stopped != 0 && stopped < row)
      refused.Note(file->Name().c_str(), stopped, "the row is blank and rows follow it");
    else
      refused.Note(file->Name().c_str(), row, kNoOwner);
  }
}

}  // namespace kelvo
