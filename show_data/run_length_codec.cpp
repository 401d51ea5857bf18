/*
 * Turns runs of equal bytes into {count, value} pairs placed after a 20-byte head in one
 * zero-filled block, and turns them back into bytes. The read cursor (pair index, position in the
 * pair, bytes decoded) is kept in that head, so a stream can be stored and later resumed as it
 * stands. Allocate or Load sets up the block, and Encode appends pairs and updates the counts.
 * Rewind or Reset puts the cursor back before reading, and each Decode call continues where the
 * previous one stopped.
 */
#include "show_data/run_length_codec.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/bytes.h"

namespace kelvo {

namespace {
// Byte offsets of the head's u32 fields within the block.
constexpr std::uint32_t kPairCount = 0;
constexpr std::uint32_t kReadPair = 4;
constexpr std::uint32_t kPosition = 8;
constexpr std::uint32_t kDecoded = 12;
constexpr std::uint32_t kEncoded = 16;
}  // namespace

std::uint32_t RunLengthCodec::Field(std::uint32_t offset) const {
  // A codec with no block reads every field as 0, so an unallocated stream counts as having no
  // pairs.
  return bytes_ ? GetU32(bytes_.get() + offset) : 0;
}

void RunLengthCodec::SetField(std::uint32_t offset, std::uint32_t v) {
  if (bytes_) PutU32(bytes_.get() + offset, v);
}

std::uint32_t RunLengthCodec::PairCount() const { return Field(kPairCount); }
std::uint32_t RunLengthCodec::BytesEncoded() const { return Field(kEncoded); }
std::uint32_t RunLengthCodec::BytesDecoded() const { return Field(kDecoded); }

MessageCode RunLengthCodec::Allocate(std::uint32_t capacity) {
  bytes_.reset();
  capacity_ = 0;
  // Raised to the head size so the head fields can always be written. The block is
  // value-initialised, which gives no pairs and a cursor at the start.
  if (capacity < kHeadSize) capacity = kHeadSize;
  bytes_.reset(new (std::nothrow) std::uint8_t[capacity]());
  if (!bytes_) return msg::OutOfMemory;
  capacity_ = capacity;
  return msg::Done;
}

MessageCode RunLengthCodec::Load(const std::uint8_t* bytes, std::uint32_t n) {
  if (bytes == nullptr || n < kHeadSize) return msg::Error;
  const std::uint64_t pairs = GetU32(bytes + kPairCount);
  // Computed in 64 bits so a huge pair count cannot wrap the sum; for example, n = 26 allows at
  // most 3 pairs.
  if (kHeadSize + 2 * pairs > n) return msg::Error;
  const MessageCode rc = Allocate(n);
  if (rc != msg::Done) return rc;
  std::memcpy(bytes_.get(), bytes, n);
  return msg::Done;
}

void RunLengthCodec::Reset() {
  // Only the head is cleared; old pair bytes stay in the block but lie beyond the pair count.
  if (bytes_) std::memset(bytes_.get(), 0, kHeadSize);
}

void RunLengthCodec::Rewind() {
  SetField(kReadPair, 0);
  SetField(kPosition, 0);
  SetField(kDecoded, 0);
}

std::uint32_t RunLengthCodec::EncodedSize(const std::uint8_t* data, std::int32_t n) {
  std::uint32_t size = 0;
  std::int32_t i = 0;
  // Each run of up to 255 equal bytes costs one 2-byte pair: 300 copies of one byte give
  // {255,v},{45,v}, a size of 4.
  while (i < n) {
    std::int32_t run = 1;
    while (i + run < n && run < 255 && data[i + run] == data[i]) ++run;
    size += 2;
    i += run;
  }
  return size;
}

MessageCode RunLengthCodec::Encode(const std::uint8_t* data, std::uint32_t n) {
  if (!bytes_) return msg::Error;
  if (n == 0) return msg::Done;
  // Capped because EncodedSize takes a signed count.
  if (n > 0x7FFFFFFFu) return msg::Error;
  std::uint32_t pairs = PairCount();
  const std::uint64_t needed =
      kHeadSize + 2ull * pairs + EncodedSize(data, static_cast<std::int32_t>(n));
  // The whole append is checked before any byte is written, so a failure leaves the stream
  // unchanged.
  if (needed > capacity_) return msg::Error;
  // New pairs follow the existing ones; data {7,7,7,9} appends {3,7},{1,9}.
  std::uint8_t* out = bytes_.get() + kHeadSize + 2 * pairs;
  std::uint32_t i = 0;
  while (i < n) {
    std::uint32_t run = 1;
    while (i + run < n && run < 255 && data[i + run] == data[i]) ++run;
    *out++ = static_cast<std::uint8_t>(run);
    *out++ = data[i];
    ++pairs;
    i += run;
  }
  SetField(kPairCount, pairs);
  // Counts the raw input bytes, not the pair bytes.
  SetField(kEncoded, BytesEncoded() + n);
  return msg::Done;
}

MessageCode RunLengthCodec::Decode(std::uint8_t* out, std::int32_t n) {
  if (!bytes_) return msg::Error;
  const std::uint32_t pairs = PairCount();
  std::uint32_t index = Field(kReadPair);
  std::uint32_t position = Field(kPosition);
  std::uint32_t decoded = Field(kDecoded);
  if (index >= pairs) return msg::Error;
  // A stream taken from outside may claim more pairs than its block holds.
  if (kHeadSize + 2ull * pairs > capacity_) return msg::Error;
  const std::uint8_t* pair_bytes = bytes_.get() + kHeadSize;
  std::int32_t left = n;
  while (left > 0 && index < pairs) {
    const std::uint8_t count = pair_bytes[2 * index];
    const std::uint8_t value = pair_bytes[2 * index + 1];
    // A pair already used up, or one with count 0, is stepped over without output.
    if (position >= count) {
      ++index;
      position = 0;
      continue;
    }
    // Example: pair {5,x} at position 3 with left 4 gives take 2; the pair ends, and the next pair
    // supplies the other 2.
    const std::uint32_t take = std::min<std::uint32_t>(count - position, static_cast<std::uint32_t>(left));
    if (out != nullptr) {
      std::memset(out, value, take);
      out += take;
    }
    position += take;
    decoded += take;
    left -= static_cast<std::int32_t>(take);
    if (position >= count) {
      ++index;
      position = 0;
    }
  }
  // The cursor is saved even when the pairs run out, so a failed call leaves it after the last
  // pair.
  SetField(kReadPair, index);
  SetField(kPosition, position);
  SetField(kDecoded, decoded);
  return left > 0 ? msg::Error : msg::Done;
}

}  // namespace kelvo
