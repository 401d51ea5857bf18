/*
 * Reads, writes and sizes a group record held as raw bytes behind a NamedRecord head: a u16 member
 * count at byte 24, 4-byte member slots from byte 28, and the total size in the record's first
 * u32. Init or InitFrom builds a record, ReadCsv fills one from a Groups.csv row plus the member
 * rows after it in the entry file, and WriteCsv writes the same two kinds of row. Each path that
 * changes the count ends with UpdateSize, so the stored total always matches the count and the
 * name.
 */
#include "show_data/group_record.h"

#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/record_csv.h"

namespace kelvo {

namespace {
constexpr std::uint32_t kCount = 24;
constexpr std::uint32_t kMemberSize = 4;
}  // namespace

MessageCode GroupRecord::Init() {
  const MessageCode rc = rec_.Init(kFixedSize);
  if (rc != msg::Done) return rc;
  std::memset(rec_.Bytes() + NamedRecord::kHeadSize, 0, kFixedSize - NamedRecord::kHeadSize);
  // Slot 0 lies inside the fixed 32 bytes, so even an empty group carries one slot; it is set to
  // the empty member (Set 255, Index 0xFFFF) rather than left as zeros.
  PutMember(0, GroupMember{});
  return msg::Done;
}

MessageCode GroupRecord::InitFrom(std::span<const GroupMember> members) {
  const MessageCode rc = Init();
  if (rc != msg::Done) return rc;
  // The check runs after Init, so a refused list still leaves a valid empty group.
  if (members.size() > Room()) return msg::OutOfMemory;
  for (std::uint32_t k = 0; k < members.size(); ++k) PutMember(k, members[k]);
  PutU16(rec_.Bytes() + kCount, static_cast<std::uint16_t>(members.size()));
  UpdateSize();
  return msg::Done;
}

std::uint16_t GroupRecord::Count() const { return GetU16(rec_.Bytes() + kCount); }

GroupMember GroupRecord::Member(std::uint32_t k) const {
  if (k >= Count() || k >= Room()) return {};
  const std::uint8_t* m = rec_.Bytes() + kMembersAt + kMemberSize * k;
  return {m[0], GetU16(m + 2)};
}

std::uint32_t GroupRecord::Room() const {
  const std::uint32_t cap = rec_.Capacity();
  // Room counts 4-byte slots past the 32 fixed bytes. For example, a capacity of 48 gives (48 -
  // 32) / 4 = 4 members, and a capacity below 32 gives none.
  const std::uint32_t n = cap < kFixedSize ? 0 : (cap - kFixedSize) / kMemberSize;
  return n > 0xFFFF ? 0xFFFF : n;
}

void GroupRecord::PutMember(std::uint32_t k, const GroupMember& g) {
  std::uint8_t* m = rec_.Bytes() + kMembersAt + kMemberSize * k;
  m[0] = g.Set;
  m[1] = 0;
  PutU16(m + 2, g.Index);
}

void GroupRecord::UpdateSize() {
  const std::uint8_t* name = rec_.Name();
  // The name takes its stored length plus 4 bytes. For example, 3 members and a 5-byte name give
  // 32 + 12 + 9 = 53.
  const std::uint32_t name_bytes = name ? GetU16(name) + 4u : 0u;
  PutU32(rec_.Bytes(), kFixedSize + kMemberSize * Count() + name_bytes);
}

MessageCode GroupRecord::ReadCsv(std::uint8_t format, const char* line, CCsvFile& entries,
                                 std::uint8_t& entry_format, std::uint32_t& number, MemberRows* member_rows) {
  const CCsvColumnTable& t = CsvColumnTable();
  rec_.ClearName();
  std::string name;
  t.ReadString(format, csv_col::Name, name, line);
  std::int32_t id = 0;
  t.ReadI32(format, csv_col::GroupId, id, line, -1);
  number = static_cast<std::uint32_t>(id);
  std::int16_t claimed = 0;
  t.ReadI16(format, csv_col::NoFixtures, claimed, line, -1);
  // A missing count arrives as -1, which this cast turns into 65535 rows, while expected below
  // records 0 for it.
  const std::uint32_t rows = static_cast<std::uint16_t>(claimed);

  // Files without a GroupId column give each group its next NoFixtures rows.
  if (entry_format == kNoCsvFormat && rows > 0 && entries.IsOpen() && entries.ReadLine() != 0)
    entry_format = CsvColumnTable().AddFormat(entries.LineText());
  // Only the first group with rows to read takes the entry file's header line, and it hands the
  // format back through entry_format for later groups. Whether that format has a GroupId column
  // decides between matching rows by id and taking a fixed number of rows.
  const bool by_id = entry_format != kNoCsvFormat && t.FindColumn(entry_format, csv_col::GroupId) >= 0;
  const std::uint32_t room = Room();
  std::uint32_t count = 0;
  MemberRows counted;
  counted.expected = claimed >= 0 ? rows : 0;
  // taken counts every row consumed, including rows dropped for lack of room. In id mode the loop
  // runs until ReadMemberRow finds no further row for this id.
  for (; entry_format != kNoCsvFormat && (by_id || counted.taken < rows); ++counted.taken) {
    if (by_id ? !ReadMemberRow(entries, entry_format, csv_col::GroupId, id) : entries.ReadLine() == 0)
      break;
    // first_bad keeps only the first bad row, as a 1-based position among this group's rows.
    if (!by_id && RefuseHeldRow(entries, entry_format) && counted.first_bad == 0) counted.first_bad = counted.taken + 1;
    const char* row = entries.LineText();
    if (CsvRowCutShort(entry_format, row) && counted.first_bad == 0) counted.first_bad = counted.taken + 1;
    const CsvFieldWatch fields;
    GroupMember m;
    t.ReadU8(entry_format, csv_col::Set, m.Set, row, 255);
    std::int16_t index = 0;
    t.ReadI16(entry_format, csv_col::Index, index, row, -1);
    m.Index = static_cast<std::uint16_t>(index);
    if (fields.Tripped() && counted.first_bad == 0) {
      counted.first_bad = counted.taken + 1;
      counted.bad_column = fields.Column();
      counted.bad_what = fields.What();
    }
    // A member is stored only while both NoFixtures and the record's room allow it. In id mode,
    // rows beyond NoFixtures are therefore read but not kept.
    if (count < rows && count < room) PutMember(count++, m);
  }
  if (member_rows != nullptr) *member_rows = counted;
  PutU16(rec_.Bytes() + kCount, static_cast<std::uint16_t>(count));
  if (count == 0) PutMember(0, GroupMember{});
  UpdateSize();
  const MessageCode named = name.empty() ? msg::Done : rec_.SetName(name.c_str());
  if (msg::IsFailure(named)) return named;
  // A missing or negative id names no group; its member rows were still
  // taken, so the next group finds its own.
  return id < 0 ? msg::IllegalNumber : msg::Done;
}

MessageCode GroupRecord::WriteCsv(CCsvFile& groups, std::uint8_t& format, CCsvFile& entries,
                                  std::uint8_t& entry_format, std::uint32_t number) const {
  const CCsvColumnTable& t = CsvColumnTable();
  BeginCsvRecord(groups, format, CsvHeader(kCsvGroups));
  CsvLine& row = groups.Line();
  WriteRecordName(format, rec_, row);
  t.WriteU32(format, csv_col::GroupId, number, row);
  t.WriteU16(format, csv_col::NoFixtures, Count(), row);
  if (groups.WriteLine() == 0) return msg::Error;
  // Capping by Room keeps an oversized count from reading past the record. Each entry row repeats
  // the group number so the reader can match it by GroupId.
  for (std::uint32_t k = 0; k < Count() && k < Room(); ++k) {
    BeginCsvRecord(entries, entry_format, CsvHeader(kCsvGroupEntry));
    const GroupMember m = Member(k);
    CsvLine& e = entries.Line();
    t.WriteU32(entry_format, csv_col::GroupId, number, e);
    t.WriteU8(entry_format, csv_col::Set, m.Set, e);
    t.WriteU16(entry_format, csv_col::Index, m.Index, e);
    if (entries.WriteLine() == 0) return msg::Error;
  }
  return msg::Done;
}

}  // namespace kelvo
