// The frame that carries one window message between KelvoPanel and KelvoVGA.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo::link {

// Message numbers as the panel and the console have always used them.
namespace wm {
constexpr std::uint32_t Move = 0x03;
constexpr std::uint32_t Size = 0x05;
constexpr std::uint32_t Close = 0x10;
constexpr std::uint32_t ShowWindow = 0x18;
constexpr std::uint32_t CopyData = 0x4A;
constexpr std::uint32_t KeyDown = 0x100;
constexpr std::uint32_t KeyUp = 0x101;
constexpr std::uint32_t Char = 0x102;
constexpr std::uint32_t SysKeyDown = 0x104;
constexpr std::uint32_t SysKeyUp = 0x105;
constexpr std::uint32_t LButtonDown = 0x201;
constexpr std::uint32_t LButtonUp = 0x202;
constexpr std::uint32_t RButtonDown = 0x204;
constexpr std::uint32_t RButtonUp = 0x205;
constexpr std::uint32_t User = 0x400;
constexpr std::uint32_t LcdFrame = 0x500;  // the console's screen into the panel's LCD
constexpr std::uint32_t PanelFrame = 0x501; // where the panel's window stands on the screen
}  // namespace wm

// Window ids on the wire (a window handle travels as its id).
namespace window_id {
constexpr std::uint32_t System = 1;     // the console's "System" window
constexpr std::uint32_t PanelForm = 2;  // the panel's main window
constexpr std::uint32_t PanelLcd = 3;   // the panel's LCD window
}  // namespace window_id

constexpr std::uint32_t kFrameMagic = 0x4B4C4E4B;  // "KNLK" in memory order
constexpr std::uint16_t kFrameVersion = 1;
constexpr std::size_t kFrameHeaderSize = 40;
// Largest data a frame may carry: a raw LCD frame is 76,830 bytes; anything far
// beyond is a broken or hostile peer.
constexpr std::uint32_t kMaxFrameData = 1u << 20;

enum class FrameKind : std::uint16_t { Send = 0, Post = 1, Reply = 2 };

struct LinkFrame {
  FrameKind kind = FrameKind::Post;
  std::uint32_t sequence = 0;  // a reply carries the sequence of its send
  std::uint32_t target = 0;
  std::uint32_t message = 0;
  std::uint64_t wparam = 0;
  std::int64_t lparam = 0;  // the result, in a reply
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> EncodeFrame(const LinkFrame& frame);

enum class FrameHeaderStatus { Ok, BadMagic, BadVersion, BadKind, TooLong };

// Reads the 40-byte header into `frame` (without data) and the data length.
FrameHeaderStatus DecodeFrameHeader(const std::uint8_t* header, LinkFrame& frame,
                                    std::uint32_t& dataLength);

// Cuts whole frames out of a connection's bytes as they arrive in pieces.
class FrameStream {
 public:
  enum class Result { Frame, NeedMore, Broken };

  void Append(const std::uint8_t* bytes, std::size_t n);
  // The next whole frame; Broken once the bytes are not our protocol (nothing
  // after that can be trusted, and it stays broken).
  Result Next(LinkFrame& frame);

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  bool broken_ = false;
};

}  // namespace kelvo::link
