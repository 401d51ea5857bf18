// Console-link datagrams from a client and a master to a console with remote
// control and slave mode on: every key it passes on is one of the panel's
// controls, and every raw message one a datagram carried.
#include <cstdint>

#include "engine/console_link.h"
#include "engine/output_tick.h"
#include "fuzz/fuzz_support.h"
#include "platform/clock.h"
#include "show_data/show_header.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  ShowHeader header;
  header.SystemFlags = SystemFlag::RemoteEna | SystemFlag::SlaveEna;
  ManualClock clock{1000};
  ConsoleLinkConfig config;
  config.target = "127.0.0.1";
  config.bind_address = "127.0.0.1";
  config.listen_port = 0;
  config.header = &header;
  config.clock = &clock;
  ConsoleLinkCallbacks callbacks;
  callbacks.remote_key = [](std::uint32_t control, std::uint8_t, std::uint32_t, std::uint32_t) {
    if (control >= 0xFFFF) fuzz::Broken("a remote key is a panel control");
    return true;
  };
  std::size_t longest = 0;
  callbacks.raw_message = [&longest](const std::uint8_t*, std::int32_t n) {
    if (n < 0 || static_cast<std::size_t>(n) > longest) fuzz::Broken("a raw message lies in its datagram");
    return true;
  };
  LinkWatchdogCounters watchdog;
  // Not started: nothing is sent.
  CConsoleLink link(config, callbacks, watchdog);
  UdpPeer peers[2];
  peers[0].ipv4 = 0x0A000001;
  peers[0].port = 40000;
  peers[1].ipv4 = 0x0A000002;
  peers[1].port = 41000;
  for (const std::string_view d : fuzz::SplitDatagrams(data, size)) {
    if (d.empty()) continue;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(d.data());
    // The first byte: which host sends, and how far the clock moves first.
    clock.Advance(bytes[0] >> 1);
    longest = d.size() - 1;
    link.OnDatagram(bytes + 1, d.size() - 1, peers[bytes[0] & 1]);
  }
  return 0;
}
