/*
 * Builds the one-line notes a CSV reader gives the user when it refuses a row or a whole file, and
 * returns the error code with each note so that a reader can refuse in one statement. RefuseCsvRow
 * and RefuseOtherId both build their note through CsvRowNote. RefuseCsvFile passes on the file's
 * own refusal when it holds one.
 */
#include "show_data/csv_row_note.h"

#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"

namespace kelvo {

std::string CsvRowNote(std::string_view file, std::uint32_t row, std::string_view column,
                       std::string_view what) {
  std::string note(file);
  // Row 0 is the header line, so a note on it reads "Steps.csv, first line: ..." while row 3 reads
  // "Steps.csv row 3, column X: ...".
  note += row == 0 ? std::string(", first line") : " row " + std::to_string(row);
  if (!column.empty()) {
    note += ", column ";
    note += column;
  }
  note += ": ";
  note += what;
  return note;
}

MessageCode RefuseCsvRow(std::string* why, const CCsvFile& file, std::uint32_t offset,
                         std::string_view column, std::string_view what) {
  // The note names the file without its folder, and the row comes from the offset the row started
  // at.
  if (why != nullptr) *why = CsvRowNote(file.Path().filename().string(), file.RowAt(offset), column, what);
  return msg::Error;
}

MessageCode RefuseOtherId(std::string* why, const CCsvFile& file, std::uint8_t format, std::uint32_t offset,
                          const char* column, std::uint32_t expected, std::string_view due) {
  if (CsvRowIdMatches(format, column, file.LineText(), expected)) return msg::Done;
  // The field is looked up only when the id does not match, so that the note can quote what the
  // row holds.
  std::string found;
  const int k = CsvColumnTable().FindColumn(format, column);
  // A field that cannot be extracted is quoted as "an empty field" in the note.
  if (!ExtractCsvField(file.LineText(), static_cast<std::uint32_t>(k), found)) found = "an empty field";
  return RefuseCsvRow(why, file, offset, column,
                      found + " where " + std::string(due) + " is due (its " + column + " is " +
                          std::to_string(expected) + ")");
}

MessageCode RefuseCsvFile(std::string* why, const CCsvFile& file, std::string_view what) {
  // A row the file refused itself (one held to its record) says more.
  if (why != nullptr) *why = !file.Refusal().empty() ? file.Refusal() : file.Path().filename().string() + ": " + std::string(what);
  return msg::Error;
}

}  // namespace kelvo
