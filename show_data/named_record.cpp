/*
 * Manages a byte record made of a 16-byte head, a fixed part and an optional trailing name, all
 * inside a caller-owned room of known capacity. The head holds the total size, the fixed size, the
 * name offset counted from the fixed end (kNoName when there is none) and a flags word. A name is
 * stored as a u16 length, the text and two zero bytes, so it takes length + 4 bytes. Most editing
 * calls first check the head with HeadIsSound and refuse to act on an inconsistent one.
 */
#include "show_data/named_record.h"

#include <cstring>

#include "platform/bytes.h"

using kelvo::GetU16;
using kelvo::GetU32;
using kelvo::PutU16;
using kelvo::PutU32;

// Total and fixed size both start at fixed_size, so the record holds only its fixed part, with no
// name and flags 0.
MessageCode NamedRecord::Init(std::uint32_t fixed_size) {
  if (fixed_size < kHeadSize || fixed_size > capacity_) return msg::Error;
  PutU32(p_, fixed_size);
  PutU32(p_ + 4, fixed_size);
  PutU32(p_ + 8, kNoName);
  PutU32(p_ + 12, 0);
  return msg::Done;
}

// A room too small for the head reads as an empty record without a name.
std::uint32_t NamedRecord::TotalSize() const { return HasHead() ? GetU32(p_) : 0; }
std::uint32_t NamedRecord::FixedSize() const { return HasHead() ? GetU32(p_ + 4) : 0; }
std::uint32_t NamedRecord::NameOffset() const { return HasHead() ? GetU32(p_ + 8) : kNoName; }
std::uint32_t NamedRecord::Flags() const { return HasHead() ? GetU32(p_ + 12) : 0; }
void NamedRecord::SetFlags(std::uint32_t flags) {
  if (HasHead()) PutU32(p_ + 12, flags);
}

// The sums are done in 64 bits so that fixed + offset + length cannot wrap past total.
bool NamedRecord::HeadIsSound() const {
  const std::uint64_t total = TotalSize();
  const std::uint64_t fixed = FixedSize();
  if (fixed < kHeadSize || fixed > total || total > capacity_) return false;
  if (NameOffset() == kNoName) return true;
  const std::uint64_t at = fixed + NameOffset();
  return at + 4 <= total && at + 4 + GetU16(p_ + at) <= total;
}

// A null text removes the name instead of setting one.
MessageCode NamedRecord::SetName(const char* text) {
  if (text != nullptr) return SetName(std::string_view(text));
  if (!HeadIsSound()) return msg::Error;
  ClearName();
  return msg::Done;
}

MessageCode NamedRecord::SetName(std::string_view text) {
  if (!HeadIsSound()) return msg::Error;
  const std::size_t len = text.size();
  if (len > 0xFFFF) return msg::Error;
  const std::uint32_t total = TotalSize();
  std::uint32_t at;
  std::uint64_t new_total;
  // With no name the new one is appended. For example, total 120 and fixed 96 put "AB" at 120 with
  // offset 24 and give a total of 126.
  if (NameOffset() == kNoName) {
    at = total;
    new_total = static_cast<std::uint64_t>(total) + len + 4;
    if (new_total > capacity_) return msg::Error;
    PutU32(p_ + 8, total - FixedSize());
  } else {
    at = FixedSize() + NameOffset();
    const std::uint32_t old_len = GetU16(p_ + at);
    new_total = static_cast<std::uint64_t>(total) - old_len + len;
    if (new_total > capacity_) return msg::Error;
    // Bytes behind the old name move to sit right after the new one, so the record changes size by
    // len - old_len.
    const std::uint32_t behind = at + old_len + 4;
    std::memmove(p_ + at + len + 4, p_ + behind, total - behind);
  }
  PutU16(p_ + at, static_cast<std::uint16_t>(len));
  if (len != 0) std::memcpy(p_ + at + 2, text.data(), len);
  p_[at + 2 + len] = 0;
  p_[at + 3 + len] = 0;
  PutU32(p_, static_cast<std::uint32_t>(new_total));
  return msg::Done;
}

void NamedRecord::ClearName() {
  // Only the total shrinks by length + 4; no bytes are moved.
  if (NameOffset() == kNoName || !HeadIsSound()) return;
  const std::uint32_t len = GetU16(p_ + FixedSize() + NameOffset());
  PutU32(p_, TotalSize() - len - 4);
  PutU32(p_ + 8, kNoName);
}

MessageCode NamedRecord::CopyFrom(const NamedRecord& src) {
  if (!src.HeadIsSound() || src.TotalSize() > capacity_) return msg::Error;
  std::memmove(p_, src.p_, kHeadSize);
  // The total is read back from the head just copied, so it is the source's size.
  const std::uint32_t total = GetU32(p_);
  if (total > kFixedStart) std::memmove(p_ + kFixedStart, src.p_ + kFixedStart, total - kFixedStart);
  return msg::Done;
}

const std::uint8_t* NamedRecord::Name() const {
  if (NameOffset() == kNoName || !HeadIsSound()) return nullptr;
  return p_ + FixedSize() + NameOffset();
}

std::string_view NamedRecord::NameText() const {
  const std::uint8_t* n = Name();
  if (n == nullptr) return {};
  return {reinterpret_cast<const char*>(n + 2), GetU16(n)};
}

// This reads only the raw head fields, with no capacity or head checks.
const std::uint8_t* NamedRecord::GetName(const std::uint8_t* record) {
  if (record == nullptr || GetU32(record + 8) == kNoName) return nullptr;
  return record + GetU32(record + 4) + GetU32(record + 8);
}
