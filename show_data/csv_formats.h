// The records of the show and device CSV files: each one's columns in file
// order, which make its header line. Readers find a field through the header
// the file itself carries; writers write the header made here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace kelvo {

enum CsvRecordKind : std::uint8_t {
  kCsvSteps,  // Steps.csv
  kCsvParameter,  // Parameter.csv
  kCsvDevice,  // Device.csv
  kCsvConfig,  // Config.csv
  kCsvSets,  // Sets.csv
  kCsvChasers,  // Chasers.csv
  kCsvSnaps,  // Snaps.csv
  kCsvSnapEntry,  // SnapEntry.csv
  kCsvFixture,  // Fixture.csv
  kCsvFixtAdd,  // FixtAdd.csv
  kCsvCells,  // Cells.csv
  kCsvAddress,  // Address.csv
  kCsvGroups,  // Groups.csv
  kCsvGroupEntry,  // GroupEntry.csv
  kCsvLprs,  // LPRs.csv
  kCsvCellsAttributes,  // CellsAttributes.csv
  kCsvSystem,  // System.csv
  kCsvLibParams,  // LibParams.csv
  kCsvEffCells,  // EffCells.csv
  kCsvEffects,  // Effects.csv
  kCsvQlists,  // Qlists.csv
  kCsvEvents,  // Events.csv
  kCsvLibDevices,  // LibDevices.csv
  kCsvPalettes,  // Palettes.csv
};

constexpr std::uint32_t kCsvRecordKinds = 24;

// The header line of a record kind, without its line end.
const char* CsvHeader(CsvRecordKind kind);

// True when the record kind has the column (the name as spelt in the file).
bool CsvRecordHasColumn(CsvRecordKind kind, const char* column);

// Whether a row of the record's file may hold the column's field empty: a
// save leaves it empty in some rows (a name not given, an address pair not
// used, a playback without an assignment). A save fills every other column
// of every row, so an empty field there was written by no save, and reading
// it as the field's default would take a value that nobody wrote.
bool CsvColumnMayBeEmpty(CsvRecordKind kind, const char* column);

// Whether the Control row of a device type's Parameter.csv rows, or a step
// of it in Steps.csv, may hold the column's field empty (it has no value of
// its own there).
bool CsvControlRowMayBeEmpty(const char* column);

// Columns a save writes together in a row or leaves empty together: the
// fields of one thing (a cell's effect, a fixture's main or extern address,
// an address pair of a cell). A row that holds some of them and not the
// others was written by no save.
struct CsvColumnGroup {
  CsvRecordKind kind;
  std::initializer_list<const char*> columns;
};
std::span<const CsvColumnGroup> CsvColumnGroups();

// The columns a file of the kind must name in its first line (the others
// may be left out).
std::span<const char* const> CsvRequiredColumns(CsvRecordKind kind);

// Whether a column holds a text (a name, a version); every other column of
// the files holds a whole number.
bool IsCsvTextColumn(const char* column);

}  // namespace kelvo
