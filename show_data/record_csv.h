// Row helpers shared by the show records that carry a name and by the
// records whose members follow in a second file (groups, snaps).
#pragma once

#include <cstdint>

class NamedRecord;

namespace kelvo {

class CCsvFile;
class CsvLine;

// The "Name" column, written only when the record has a non-empty name.
void WriteRecordName(std::uint8_t format, const NamedRecord& rec, CsvLine& row);

// The next row of a member file when it belongs to the record `id` (its
// `id_column` equals id); otherwise the row is left for the next record and
// false comes back. The member file's header is registered on first use.
bool ReadMemberRow(CCsvFile& file, std::uint8_t& format, const char* id_column, std::int32_t id);

}  // namespace kelvo
