// Row helpers shared by the show records that carry a name and by the
// records whose members follow in a second file (groups, snaps).
#pragma once

#include <cstdint>
#include <string>

class NamedRecord;

namespace kelvo {

class CCsvFile;
class CsvLine;

// The "Name" column, written only when the record has a non-empty name.
void WriteRecordName(std::uint8_t format, const NamedRecord& rec, CsvLine& row);

// How one record's member rows were read, so that a load can name the row
// where they went wrong.
struct MemberRows {
  std::uint32_t skipped = 0;    // rows of no record passed over before the record's own
  std::uint32_t taken = 0;      // the record's own rows
  std::uint32_t expected = 0;   // the rows the record's own row names
  std::uint32_t first_bad = 0;  // the first of its rows that cannot be read (from 1); 0 none
  // The field of that row that could not be taken as written: its column
  // and what is wrong; empty when the row itself cannot be read.
  std::string bad_column, bad_what;
};

// Whether the line `file` read last is a row of a file held to its record
// (HoldRowsTo) that FindCsvRowFault finds fault with: it is then refused on
// the file, by its own row and column, before anything reads its fields.
bool RefuseHeldRow(CCsvFile& file, std::uint8_t format);

// The next row of a member file when it belongs to the record `id` (its
// `id_column` equals id); otherwise the row is left for the next record and
// false comes back. The member file's header is registered on first use.
bool ReadMemberRow(CCsvFile& file, std::uint8_t& format, const char* id_column, std::int32_t id);

// Before a record's first member row: when rows of the record `id` lie
// ahead but other rows stand before them, those rows belong to no record
// that is still to come (member files keep their records' order), so they
// are skipped. Their count; 0, and the file where it was, when the record
// has no rows ahead.
std::uint32_t SkipOrphanMemberRows(CCsvFile& file, std::uint8_t& format, const char* id_column,
                                   std::int32_t id);

}  // namespace kelvo
