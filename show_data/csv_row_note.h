// A row of a CSV file that cannot be taken, named for the user: the file,
// the row (counted from 1 under the file's first line, which names the
// columns) and the column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kelvo_types.h"

namespace kelvo {

class CCsvFile;

// "<file> row <n>, column <name>: <what>"; row 0 is the first line, an
// empty column names none.
std::string CsvRowNote(std::string_view file, std::uint32_t row, std::string_view column,
                       std::string_view what);

// Writes the note for the row of `file` that starts at `offset` (what Tell
// gave before the row was read) into `why`, when someone asked (`why` not
// null). Answers 92, so that a reader refuses in one statement.
MessageCode RefuseCsvRow(std::string* why, const CCsvFile& file, std::uint32_t offset,
                         std::string_view column, std::string_view what);
// A row read by its place must carry the id its place expects (when the
// file has the column): 57 when it does, else the refusal, which names the
// record `due` there.
MessageCode RefuseOtherId(std::string* why, const CCsvFile& file, std::uint8_t format, std::uint32_t offset,
                          const char* column, std::uint32_t expected, std::string_view due);
// The same for a fault of the file that no row shows (its rows end early).
MessageCode RefuseCsvFile(std::string* why, const CCsvFile& file, std::string_view what);

}  // namespace kelvo
