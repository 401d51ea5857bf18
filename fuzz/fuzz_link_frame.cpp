// The panel link's bytes as a peer may send them, arriving in uneven pieces,
// and the records its frames carry: every whole frame encodes back to the
// bytes it came from, and no record reader strays outside its frame.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/panel_control_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/link/link_frame.h"
#include "platform/link/panel_link.h"

using namespace kelvo::link;
using kelvo::fuzz::Broken;

namespace {

// Decodes a screen frame with the frame's lparam. Only if that succeeds is it encoded again and
// decoded with lparam 0, and that second decode must succeed and give an equal screen.
void ReadLcdFrame(const LinkFrame& frame) {
  LcdFrame decoded;
  if (!DecodeLcdFrame(frame.lparam, frame.data, decoded)) return;
  LcdFrame back;
  if (!DecodeLcdFrame(0, EncodeLcdFrame(decoded, false).data, back) || back != decoded)
    Broken("a decoded screen encodes back to itself");
}

// Reads the same payload both as lamp entries and as a fader record. Each lamp entry uses at least
// two bytes, so n entries may not need more than 2n bytes, and encoding them again must give those
// first 2n bytes back. Every index the fader mapping gives must lie below kPanelControlCount
// before the record is applied.
void ReadRecord(const LinkFrame& frame) {
  std::vector<LedEntry> lamps(kLedEntryCount);
  const std::size_t n = DecodeLedRecord(frame.data, lamps);
  if (2 * n > frame.data.size() || n > kLedEntryCount) Broken("lamp entries come from the bytes");
  const std::vector<std::uint8_t> again = EncodeLedRecord(std::span(lamps.data(), n));
  if (!std::equal(again.begin(), again.begin() + static_cast<std::ptrdiff_t>(2 * n),
                  frame.data.begin()))
    Broken("lamp entries encode back");
  for (std::size_t i = 0; i < frame.data.size(); ++i)
    if (FaderRecordTargetIndex(i, frame.data.size()) >= static_cast<int>(kPanelControlCount))
      Broken("a fader byte lands on a control");
  CPanelControlState panel;
  panel.ApplyFaderRecord(frame.data);
}

void ReadFrame(const LinkFrame& frame) {
  switch (frame.message) {
    case wm::LcdFrame:
      ReadLcdFrame(frame);
      break;
    case wm::CopyData:
      ReadRecord(frame);
      break;
    case panel_msg::PanelKey:
      FindPanelKey(PanelKeyCode(frame.wparam));
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 21) return 0;
  FrameStream stream;
  std::size_t arrived = 0, taken = 0, piece = 1;
  LinkFrame frame;
  while (arrived < size) {
    const std::size_t n = std::min(piece, size - arrived);
    stream.Append(data + arrived, n);
    arrived += n;
    // Piece sizes run 1, 8, 57, 400, 2801, 3236 and so on, always between 1 and 4093, so frames
    // arrive cut at changing points.
    piece = piece * 7 % 4093 + 1;
    FrameStream::Result result;
    while ((result = stream.Next(frame)) == FrameStream::Result::Frame) {
      const std::vector<std::uint8_t> bytes = EncodeFrame(frame);
      // Frames must cover the input from its start with nothing skipped. The length check keeps
      // the comparison inside the bytes appended so far.
      if (taken + bytes.size() > arrived || std::memcmp(bytes.data(), data + taken, bytes.size()) != 0)
        Broken("a frame encodes back to the bytes it came from");
      taken += bytes.size();
      ReadFrame(frame);
    }
    if (result == FrameStream::Result::Broken) break;
  }
  return 0;
}
