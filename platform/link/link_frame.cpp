/*
 * Turns a LinkFrame into bytes and back: a 40-byte header of fixed-offset fields followed by the
 * data. FrameStream collects a connection's bytes in one buffer, with start_ marking the first
 * byte not yet taken, and cuts whole frames from it. After one bad header it answers Broken for
 * good.
 */
#include "platform/link/link_frame.h"

#include "platform/bytes.h"

namespace kelvo::link {

std::vector<std::uint8_t> EncodeFrame(const LinkFrame& frame) {
  std::vector<std::uint8_t> out(kFrameHeaderSize + frame.data.size());
  std::uint8_t* p = out.data();
  PutU32(p + 0, kFrameMagic);
  PutU16(p + 4, kFrameVersion);
  PutU16(p + 6, static_cast<std::uint16_t>(frame.kind));
  PutU32(p + 8, frame.sequence);
  PutU32(p + 12, frame.target);
  PutU32(p + 16, frame.message);
  PutU64(p + 20, frame.wparam);
  // The cast keeps lparam's bits, so a negative result survives the cast back when decoding.
  PutU64(p + 28, static_cast<std::uint64_t>(frame.lparam));
  // The length field sits at offsets 36 to 39, ending at kFrameHeaderSize (40).
  PutU32(p + 36, static_cast<std::uint32_t>(frame.data.size()));
  for (std::size_t i = 0; i < frame.data.size(); ++i) p[kFrameHeaderSize + i] = frame.data[i];
  return out;
}

FrameHeaderStatus DecodeFrameHeader(const std::uint8_t* p, LinkFrame& frame,
                                    std::uint32_t& dataLength) {
  if (GetU32(p) != kFrameMagic) return FrameHeaderStatus::BadMagic;
  if (GetU16(p + 4) != kFrameVersion) return FrameHeaderStatus::BadVersion;
  const std::uint16_t kind = GetU16(p + 6);
  // Kinds above Reply (2) are refused, so the cast below only ever yields Send, Post or Reply.
  if (kind > static_cast<std::uint16_t>(FrameKind::Reply)) return FrameHeaderStatus::BadKind;
  dataLength = GetU32(p + 36);
  if (dataLength > kMaxFrameData) return FrameHeaderStatus::TooLong;
  // No field of frame is touched until every check has passed; dataLength may already be set on
  // TooLong.
  frame.kind = static_cast<FrameKind>(kind);
  frame.sequence = GetU32(p + 8);
  frame.target = GetU32(p + 12);
  frame.message = GetU32(p + 16);
  frame.wparam = GetU64(p + 20);
  frame.lparam = static_cast<std::int64_t>(GetU64(p + 28));
  frame.data.clear();
  return FrameHeaderStatus::Ok;
}

void FrameStream::Append(const std::uint8_t* bytes, std::size_t n) {
  // Drop what has been taken before the buffer grows again.
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > 65536) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + n);
}

FrameStream::Result FrameStream::Next(LinkFrame& frame) {
  if (broken_) return Result::Broken;
  if (buffer_.size() - start_ < kFrameHeaderSize) return Result::NeedMore;
  std::uint32_t length = 0;
  if (DecodeFrameHeader(buffer_.data() + start_, frame, length) != FrameHeaderStatus::Ok) {
    broken_ = true;
    return Result::Broken;
  }
  // For example, a header announcing 100 bytes with 90 buffered gives NeedMore. start_ stays put,
  // and the header is decoded again on the next call.
  if (buffer_.size() - start_ - kFrameHeaderSize < length) return Result::NeedMore;
  const std::uint8_t* data = buffer_.data() + start_ + kFrameHeaderSize;
  frame.data.assign(data, data + length);
  start_ += kFrameHeaderSize + length;
  return Result::Frame;
}

}  // namespace kelvo::link
