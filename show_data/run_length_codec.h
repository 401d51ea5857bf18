// Run-length stream for the rig's binary forms: runs of equal bytes become
// {count, value} pairs behind a 20-byte head. The stream lives in one block
// of fixed capacity that can be stored and read back as it stands; every
// head field is little-endian.
//
//   0 u32 pair count        4 u32 read pair index     8 u32 position in pair
//  12 u32 bytes decoded    16 u32 bytes encoded      20 pairs {u8 count, u8 value}
#pragma once

#include <cstdint>
#include <memory>

#include "platform/kelvo_types.h"

namespace kelvo {

class RunLengthCodec {
 public:
  static constexpr std::uint32_t kHeadSize = 20;

  RunLengthCodec() = default;

  // Makes an empty stream with room for `capacity` bytes, head included
  // (callers ask for the stream size + 24). 100 when that cannot be had.
  MessageCode Allocate(std::uint32_t capacity);
  // Takes a stored stream (from a file or a serialised copy). 92 when it is
  // shorter than its head or its pair count claims more pairs than it holds.
  MessageCode Load(const std::uint8_t* bytes, std::uint32_t n);

  void Reset();   // no pairs, cursor at the start
  void Rewind();  // cursor at the start, pairs kept

  std::uint32_t StoredSize() const { return 24 + 2 * PairCount(); }
  static std::uint32_t EncodedSize(const std::uint8_t* data, std::int32_t n);

  // Appends the pairs of data. 92, with the stream unchanged, when they do
  // not fit in the capacity.
  MessageCode Encode(const std::uint8_t* data, std::uint32_t n);
  // Writes the next n decoded bytes to out (null skips them). 92 when the
  // pairs end before n bytes were produced: the stream was truncated.
  MessageCode Decode(std::uint8_t* out, std::int32_t n);

  std::uint32_t PairCount() const;
  std::uint32_t BytesEncoded() const;
  std::uint32_t BytesDecoded() const;
  std::uint32_t Capacity() const { return capacity_; }
  // The stream as it is stored: head and pairs (StoredSize() - 4 bytes).
  const std::uint8_t* Data() const { return bytes_.get(); }
  std::uint32_t DataSize() const { return kHeadSize + 2 * PairCount(); }

 private:
  std::uint32_t Field(std::uint32_t offset) const;
  void SetField(std::uint32_t offset, std::uint32_t v);

  std::unique_ptr<std::uint8_t[]> bytes_;
  std::uint32_t capacity_ = 0;
};

}  // namespace kelvo
