// Seeds of the panel link and fader file targets: what the panel and the
// console send each other, and fader files as the panel writes them.
#include <array>
#include <vector>

#include "fuzz/seeds/seed_registry.h"
#include "panel/fader_bank.h"
#include "platform/link/link_frame.h"
#include "platform/link/panel_link.h"

namespace kelvo::fuzz {
namespace {

using namespace kelvo::link;

// Each call encodes one frame and appends its bytes, so a seed is its frames back to back in call
// order.
void Add(std::vector<std::uint8_t>& stream, FrameKind kind, std::uint32_t sequence,
         std::uint32_t target, std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
         std::vector<std::uint8_t> data = {}) {
  const std::vector<std::uint8_t> bytes =
      EncodeFrame(LinkFrame{kind, sequence, target, message, wparam, lparam, std::move(data)});
  stream.insert(stream.end(), bytes.begin(), bytes.end());
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The panel attaching, pressing keys, moving faders, clicking the LCD and closing.
std::string PanelToConsole() {
  std::vector<std::uint8_t> s;
  // The attach Send and its Reply share sequence 1.
  Add(s, FrameKind::Send, 1, window_id::System, panel_msg::AttachPanel, window_id::PanelLcd, 0);
  Add(s, FrameKind::Reply, 1, window_id::PanelLcd, panel_msg::Attached, 0, 0);
  Add(s, FrameKind::Post, 0, window_id::System, panel_msg::PanelKey,
      PanelKeyWParam(panel_key::Go, 1), 0);
  Add(s, FrameKind::Post, 0, window_id::System, panel_msg::PanelKey,
      PanelKeyWParam(panel_key::Go, 0), 0);
  std::array<std::uint16_t, kFaderCount> sliders{};
  // Slider i is set to i*600 (0, 600, 1200, ...). BuildFaderRecord packs the sliders, and the
  // packed record travels as the data of a CopyData frame.
  for (std::size_t i = 0; i < sliders.size(); ++i) sliders[i] = static_cast<std::uint16_t>(i * 600);
  const auto record = BuildFaderRecord(sliders);
  Add(s, FrameKind::Send, 2, window_id::System, wm::CopyData, window_id::PanelForm, 0,
      std::vector<std::uint8_t>(record.begin(), record.end()));
  Add(s, FrameKind::Send, 3, window_id::System, wm::KeyDown, 'A', 0);
  Add(s, FrameKind::Send, 4, window_id::System, wm::Char, 'a', 0);
  Add(s, FrameKind::Send, 5, window_id::PanelLcd, wm::LButtonDown, 0, LcdClickLParam(10, 200));
  Add(s, FrameKind::Send, 6, window_id::System, wm::Close, 0, 0);
  return Text(s);
}

LcdFrame Screen() {
  LcdFrame frame;
  for (std::size_t i = 0; i < kLcdPaletteSize; ++i)
    frame.palette[i] = {static_cast<std::uint8_t>(i * 20), 100, static_cast<std::uint8_t>(250 - i)};
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    frame.pixels[i] = static_cast<std::uint8_t>((i / 320 + i % 7) % kLcdPaletteSize);
  return frame;
}

// One timer tick of the console: screen, lamps, fader page, cue numbers.
std::string ConsoleTick(bool deflate) {
  std::vector<std::uint8_t> s;
  // The deflate flag picks the encoding. The frame's lparam and data both come from that encoding.
  const EncodedLcdFrame screen = EncodeLcdFrame(Screen(), deflate);
  Add(s, FrameKind::Send, 7, window_id::PanelLcd, wm::LcdFrame, 0, screen.lparam, screen.data);
  // All LED entries but Go and Store keep their default value.
  std::vector<LedEntry> lamps(kLedEntryCount);
  lamps[panel_key::Go] = {lamp::Steady, lamp::Green};
  lamps[panel_key::Store] = {lamp::Flashing, lamp::Red};
  Add(s, FrameKind::Send, 8, window_id::PanelLcd, wm::CopyData, window_id::System, 0,
      EncodeLedRecord(lamps));
  Add(s, FrameKind::Send, 9, window_id::PanelLcd, panel_msg::FaderPage, 1, 2);
  Add(s, FrameKind::Send, 10, window_id::PanelLcd, panel_msg::CueDisplays, 12, 0);
  // The Reply with sequence 2 answers the panel's CopyData Send of sequence 2 in PanelToConsole.
  Add(s, FrameKind::Reply, 2, window_id::System, wm::CopyData, 0, 0);
  return Text(s);
}

}  // namespace

KELVO_FUZZ_SEEDS(fuzz_link_frame) {
  seeds.Add("panel-to-console", PanelToConsole());
  seeds.Add("console-tick-deflated", ConsoleTick(true));
  seeds.Add("console-tick-raw", ConsoleTick(false));
}

KELVO_FUZZ_SEEDS(fuzz_kelvo_ini) {
  panel::FaderBank bank;
  seeds.Add("defaults", bank.FileText());
  // Each seed captures the one bank at a later state: defaults, then values of i*617, then all
  // moved up.
  for (std::size_t i = 0; i < panel::kFaderCount; ++i) bank.SetValue(i, static_cast<int>(i * 617));
  seeds.Add("spread", bank.FileText());
  bank.MoveAllUp();
  seeds.Add("all-up", bank.FileText());
}

}  // namespace kelvo::fuzz
