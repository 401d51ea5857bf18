// Little-endian byte building for the rig's binary forms, which go through
// the run-length stream as whole records.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/bytes.h"
#include "platform/kelvo_types.h"
#include "show_data/run_length_codec.h"

namespace kelvo {

// Collects a record's bytes in memory; EncodeTo then hands the whole buffer to the run-length
// stream in a single Encode call.
class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  // Goes through PutU16 into a two-byte scratch so the vector holds the same byte order that
  // ByteReader's GetU16 reads back.
  void U16(std::uint16_t v) {
    std::uint8_t b[2];
    PutU16(b, v);
    bytes_.insert(bytes_.end(), b, b + 2);
  }
  void U32(std::uint32_t v) {
    std::uint8_t b[4];
    PutU32(b, v);
    bytes_.insert(bytes_.end(), b, b + 4);
  }
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // An empty buffer returns Done without calling the stream, so a zero-length record is never
  // encoded; the length is narrowed to 32 bits.
  MessageCode EncodeTo(RunLengthCodec& stream) const {
    return bytes_.empty() ? msg::Done
                          : stream.Encode(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()));
  }
  // Asks the codec for the size of the encoded buffer, passing the length narrowed to a signed
  // 32-bit count.
  std::uint32_t EncodedSize() const {
    return RunLengthCodec::EncodedSize(bytes_.data(), static_cast<std::int32_t>(bytes_.size()));
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads fields from a block decoded whole from the stream.
class ByteReader {
 public:
  // The reader holds only a cursor, so every read must stay inside the block, and fields must be
  // read in the same order and widths they were written.
  explicit ByteReader(const std::uint8_t* p) : p_(p) {}
  std::uint8_t U8() { return *p_++; }
  std::uint16_t U16() {
    const std::uint16_t v = GetU16(p_);
    p_ += 2;
    return v;
  }
  std::uint32_t U32() {
    const std::uint32_t v = GetU32(p_);
    p_ += 4;
    return v;
  }
  void Bytes(void* out, std::size_t n) {
    std::memcpy(out, p_, n);
    p_ += n;
  }
  // Moves the cursor past n bytes without reading them.
  void Skip(std::size_t n) { p_ += n; }

 private:
  const std::uint8_t* p_;
};

}  // namespace kelvo
