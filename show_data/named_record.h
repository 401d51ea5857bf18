// Common head of the variable-length show records, with an optional name.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/kelvo_types.h"

// Record layout (little-endian): u32 total size, u32 fixed size, u32 name
// offset (from the end of the fixed part; 0xFFFFFFFF none), u32 flags, 8
// bytes kept by the record type, then the type's fixed fields. A name is
// u16 length, the characters, a NUL and one spare byte; a record type may
// keep more data behind it.
//
// A NamedRecord is a view over record bytes that knows how much room the
// bytes have, so a name never writes past the record's block.
class NamedRecord {
 public:
  static constexpr std::uint32_t kHeadSize = 16;   // what CopyFrom copies of the head
  static constexpr std::uint32_t kFixedStart = 24;  // the record type's own fields
  static constexpr std::uint32_t kNoName = 0xFFFFFFFFu;

  NamedRecord(std::uint8_t* record, std::uint32_t capacity) : p_(record), capacity_(capacity) {}

  // Builds an empty record of fixedSize bytes: total = fixed, no name, flags 0.
  // 92 when the fixed part does not fit the room or is shorter than the head.
  MessageCode Init(std::uint32_t fixed_size);

  std::uint32_t TotalSize() const;
  std::uint32_t FixedSize() const;
  std::uint32_t NameOffset() const;
  std::uint32_t Flags() const;
  void SetFlags(std::uint32_t flags);
  std::uint32_t Capacity() const { return capacity_; }
  std::uint8_t* Bytes() const { return p_; }

  // Null removes the name. An existing name is replaced in place and what
  // lies behind it moves with it. 92 (nothing changes) when the record would
  // outgrow its room, the text is longer than 65535 or the head is damaged.
  MessageCode SetName(const char* text);
  // The text as it stands, NUL bytes included.
  MessageCode SetName(std::string_view text);
  // Only for a name that is the last item of the record.
  void ClearName();
  // Copies src's head and its bytes from offset 24 to its total size; bytes
  // 16..23 stay. 92 when src does not fit this record's room.
  MessageCode CopyFrom(const NamedRecord& src);

  // The stored name (u16 length, then the characters), or null.
  const std::uint8_t* Name() const;
  std::string_view NameText() const;
  // Same for a bare record pointer whose head is trusted.
  static const std::uint8_t* GetName(const std::uint8_t* record);

 private:
  bool HasHead() const { return capacity_ >= kHeadSize; }
  // True when the name (if any) lies inside the total and the total inside the room.
  bool HeadIsSound() const;

  std::uint8_t* p_;
  std::uint32_t capacity_;
};
