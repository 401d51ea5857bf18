/*
 * Helpers for rows of named records and of member files, where each record's member rows follow in
 * a second file in the same record order. ReadMemberRow and SkipOrphanMemberRows register the
 * member file's header line on first use. Whenever they do not take a row, they seek back to where
 * it started, so the next record's reader sees that row again. RefuseHeldRow runs on each row
 * before any of its fields is read.
 */
#include "show_data/record_csv.h"

#include <string>

#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/named_record.h"

namespace kelvo {

void WriteRecordName(std::uint8_t format, const NamedRecord& rec, CsvLine& row) {
  const std::string_view name = rec.NameText();
  if (!name.empty()) CsvColumnTable().WriteString(format, csv_col::Name, std::string(name).c_str(), row);
}

bool RefuseHeldRow(CCsvFile& file, std::uint8_t format) {
  const std::optional<CsvRecordKind> kind = file.RowsHeldTo();
  std::string column, what;
  // Nothing is refused when the file is not held to a record kind, the format is unknown, the line
  // is empty or no fault is found.
  if (!kind || format == kNoCsvFormat || file.LineText()[0] == '\0' ||
      !FindCsvRowFault(*kind, format, file.LineText(), column, what))
    return false;
  static_cast<void>(file.Refuse(column, what));  // the answer is the true below
  return true;
}

bool ReadMemberRow(CCsvFile& file, std::uint8_t& format, const char* id_column, std::int32_t id) {
  if (!file.IsOpen()) return false;
  if (format == kNoCsvFormat) {
    if (file.ReadLine() == 0) return false;
    format = CsvColumnTable().AddFormat(file.LineText());
  }
  const std::uint32_t at = file.Tell();
  if (file.ReadLine() == 0) return false;
  if (RefuseHeldRow(file, format)) {
    // Rewinds to the start of the refused row, so the file position is the same as before this
    // call.
    file.Seek(at);
    return false;
  }
  std::int32_t owner = 0;
  CsvColumnTable().ReadI32(format, id_column, owner, file.LineText(), -1);
  // An empty line ends the member rows. A row with another owner, or with no owner column (read as
  // -1), is left for a later record.
  if (file.LineText()[0] != '\0' && owner == id) return true;
  file.Seek(at);
  return false;
}

std::uint32_t SkipOrphanMemberRows(CCsvFile& file, std::uint8_t& format, const char* id_column,
                                   std::int32_t id) {
  if (!file.IsOpen()) return 0;
  if (format == kNoCsvFormat) {
    if (file.ReadLine() == 0) return 0;
    format = CsvColumnTable().AddFormat(file.LineText());
  }
  const std::uint32_t start = file.Tell();
  std::uint32_t skipped = 0;
  while (true) {
    const std::uint32_t at = file.Tell();
    if (file.ReadLine() == 0 || file.LineText()[0] == '\0' || RefuseHeldRow(file, format)) break;
    std::int32_t owner = 0;
    CsvColumnTable().ReadI32(format, id_column, owner, file.LineText(), -1);
    // Example: with rows owned by 3, 3 and then 5, and id 5, two rows are passed over. The file is
    // left at the first row of 5 and 2 comes back.
    if (owner == id) {
      file.Seek(at);
      return skipped;
    }
    ++skipped;
  }
  // The end of the file, an empty line or a refused row ends the search without a match. Nothing
  // counts as skipped and the file goes back to where it was.
  file.Seek(start);
  return 0;
}

}  // namespace kelvo
