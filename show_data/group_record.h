// A group: a named, ordered list of fixtures, each named by its place in the
// rig (fixture set and offset in the set), so it survives a re-patch.
#pragma once

#include <cstdint>
#include <span>

#include "platform/kelvo_types.h"
#include "show_data/named_record.h"

namespace kelvo {

class CCsvFile;
struct MemberRows;

struct GroupMember {
  std::uint8_t Set = 255;       // 255 = none
  std::uint16_t Index = 0xFFFF; // offset in the set, 0xFFFF = none
  friend bool operator==(const GroupMember&, const GroupMember&) = default;
};

// Record layout after the NamedRecord head: 24 u16 NoFixtures, then from 28
// one 4-byte member {u8 Set, u8 0, u16 Index} each; 32 bytes fixed (the first
// member slot inside it), total 32 + 4 x count, the name behind.
class GroupRecord {
 public:
  static constexpr std::uint32_t kFixedSize = 32;
  static constexpr std::uint32_t kMembersAt = 28;

  GroupRecord(std::uint8_t* record, std::uint32_t capacity) : rec_(record, capacity) {}

  // The empty group. 92 when the fixed part does not fit.
  MessageCode Init();
  // A group of these fixtures in this order; 100 when they do not fit.
  MessageCode InitFrom(std::span<const GroupMember> members);

  NamedRecord& Named() { return rec_; }
  std::uint16_t Count() const;
  GroupMember Member(std::uint32_t k) const;
  // Members the record's room holds (without a name).
  std::uint32_t Room() const;
  // Total = 32 + 4 x count, plus the name's bytes.
  void UpdateSize();

  // One Groups.csv row, then its members from GroupEntry.csv: the rows that
  // follow with this group's GroupId (all NoFixtures rows when the entry file
  // has no GroupId column). Members beyond the record's room are read and
  // dropped; a row of another group is left for that group. `member_rows`
  // receives how the member rows went (NoFixtures expected, when given; a
  // row cut short is read as far as it goes and counted bad).
  MessageCode ReadCsv(std::uint8_t format, const char* line, CCsvFile& entries,
                      std::uint8_t& entry_format, std::uint32_t& number, MemberRows* member_rows = nullptr);
  MessageCode WriteCsv(CCsvFile& groups, std::uint8_t& format, CCsvFile& entries,
                       std::uint8_t& entry_format, std::uint32_t number) const;

 private:
  void PutMember(std::uint32_t k, const GroupMember& m);
  NamedRecord rec_;
};

}  // namespace kelvo
