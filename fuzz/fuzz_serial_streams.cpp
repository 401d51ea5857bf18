// The bytes of the front panel's and the sound-to-light unit's serial ports
// and a master's raw panel messages, in pieces as the readers take them and
// parsed once a cycle: every key, fader and wheel the link acts on is one
// it knows.
#include <cstdint>

#include "engine/panel_control_state.h"
#include "engine/serial_link.h"
#include "fuzz/fuzz_support.h"
#include "show_data/show_header.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  ShowHeader header;
  header.SystemFlags = SystemFlag::MasterEna;
  CPanelControlState panel;
  SerialLinkConfig config;
  config.header = &header;
  config.panel = &panel;
  SerialLinkCallbacks callbacks;
  callbacks.key = [](std::uint32_t, std::uint32_t, std::uint32_t) { return true; };
  callbacks.touch = [](std::int32_t, std::int32_t, std::uint32_t, std::uint32_t, std::uint8_t) {
    return true;
  };
  callbacks.midi = [](std::uint32_t, std::uint32_t, std::uint8_t) { return true; };
  callbacks.smpte = [](std::uint32_t) { return true; };
  callbacks.forward = [](const std::uint8_t*, std::int32_t n) {
    if (n <= 0 || static_cast<std::size_t>(n) > kSerialMessageMax)
      fuzz::Broken("a forwarded message is one whole message");
    return true;
  };
  callbacks.twenty_faders = [] { return false; };
  callbacks.wheel_factor = [](std::int32_t) {};
  callbacks.beat = [] {};
  // No port is named: nothing is opened, the bytes are handed in.
  CPanelSerialLink link(config, callbacks);
  for (const std::string_view piece : fuzz::SplitDatagrams(data, size)) {
    if (piece.empty()) continue;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(piece.data());
    // The first byte: the panel's port, the unit's, or the master's messages.
    switch (bytes[0] % 3) {
      case 0: link.AppendInput(kPanelPort, bytes + 1, piece.size() - 1); break;
      case 1: link.AppendInput(kUnitPort, bytes + 1, piece.size() - 1); break;
      default: link.InjectInput(bytes + 1, static_cast<std::int32_t>(piece.size() - 1)); break;
    }
    if (bytes[0] & 0x80) link.ParseInput();
  }
  link.ParseInput();
  return 0;
}
