// Seeds of the datagram and serial-stream targets: what the console's own
// builders put on the wire, each datagram behind its host (or port) byte.
#include <array>
#include <string>
#include <vector>

#include "engine/console_link.h"
#include "engine/file_transfer.h"
#include "engine/serial_link.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/seeds/seed_registry.h"
#include "platform/bytes.h"

namespace kelvo::fuzz {
namespace {

std::string From(std::uint8_t host, const std::string& bytes) {
  return std::string(1, static_cast<char>(host)) + bytes;
}

// One file sent whole: begin, its blocks and the end with the checksum.
std::vector<std::string> FileDatagrams(const std::string& name, const std::string& body,
                                       std::uint32_t sequence) {
  std::vector<std::string> out;
  std::uint8_t begin[kTransferBeginSize];
  BuildBeginPacket(sequence, name, begin);
  std::uint32_t checksum = ByteSum(begin, kTransferBeginSize);
  out.push_back(From(0, std::string(reinterpret_cast<const char*>(begin), sizeof begin)));
  std::uint8_t packet[kTransferDataHead + kTransferBlockSize];
  std::uint32_t block = 0;
  for (std::size_t at = 0; at < body.size(); at += kTransferBlockSize, ++block) {
    const std::size_t n = std::min(kTransferBlockSize, body.size() - at);
    const std::size_t size = BuildDataPacket(++sequence, block,
                                             reinterpret_cast<const std::uint8_t*>(body.data() + at),
                                             n, packet);
    checksum += ByteSum(packet, static_cast<std::uint32_t>(size));
    out.push_back(From(0, std::string(reinterpret_cast<const char*>(packet), size)));
  }
  std::uint8_t end[kTransferEndSize];
  BuildEndPacket(++sequence, checksum, end);
  out.push_back(From(0, std::string(reinterpret_cast<const char*>(end), sizeof end)));
  return out;
}

// A message of the serial units with its checksum: type, layout byte, the
// given bytes, zeros up to its length.
std::string SerialMessage(std::uint8_t type, std::vector<std::uint8_t> bytes, std::size_t n) {
  std::vector<std::uint8_t> m(n, 0);
  m[0] = type;
  for (std::size_t i = 0; i < bytes.size() && i + 1 < n - 1; ++i) m[i + 1] = bytes[i];
  m[n - 1] = SerialChecksum(m.data(), n - 1);
  return AsText(m);
}

}  // namespace
}  // namespace kelvo::fuzz

using namespace kelvo;

KELVO_FUZZ_SEEDS(fuzz_file_transfer) {
  std::vector<std::string> show = fuzz::FileDatagrams("shows\\5.csv\\System.csv",
                                                      std::string(1500, 'x'), 100);
  seeds.Add("show-file", fuzz::JoinDatagrams(show));
  const std::vector<std::string> device =
      fuzz::FileDatagrams("devices\\Spot.dev\\Device.csv", "1,Spot,6\r\n", 7);
  seeds.Add("device-file", fuzz::JoinDatagrams(device));
  // A second host cutting in while the first sends.
  std::vector<std::string> both = device;
  both.insert(both.begin() + 1, "\x01" + show[0].substr(1));
  seeds.Add("two-hosts", fuzz::JoinDatagrams(both));
}

KELVO_FUZZ_SEEDS(fuzz_console_link) {
  auto msg = [](std::uint8_t host, std::uint8_t type, std::uint8_t b1, std::uint8_t b2) {
    return fuzz::From(host, fuzz::AsText(LinkMessage4(type, b1, b2)));
  };
  // A client connects, presses and lets go a key, turns wheels; a master
  // keeps the slave alive and sends raw panel messages.
  seeds.Add("client", fuzz::JoinDatagrams({msg(0, 235, 0, 0), msg(0, 11, 0, 0x02),
                                           msg(0, 11, 0, 0x82), msg(0, 91, 0, 0xFF),
                                           msg(0, 96, 0, 3), msg(0, 98, 0, 2)}));
  seeds.Add("master", fuzz::JoinDatagrams({msg(3, 254, 0, 0), "\x03\xC9\x01\x02\x03",
                                           msg(0xFF, 254, 0, 0), std::string("\x03\xC9\x00", 3)}));
  std::vector<std::string> every;
  for (unsigned type = 0; type < 256; ++type)
    if (LinkMessageLength(static_cast<std::uint8_t>(type)) == 4)
      every.push_back(msg(type & 1, static_cast<std::uint8_t>(type), 1, 2));
  seeds.Add("every-type", fuzz::JoinDatagrams(every));
}

KELVO_FUZZ_SEEDS(fuzz_serial_streams) {
  using fuzz::SerialMessage;
  const std::vector<std::string> panel = {
      SerialMessage(0, {7, 0}, 4),           SerialMessage(50, {7, 12}, 4),
      SerialMessage(51, {7, 1, 2, 3, 4}, 8), SerialMessage(60, {7, 3}, 4),
      SerialMessage(10, {7, 4, 1, 2, 3, 4}, 8), SerialMessage(83, {7, 0, 9}, 5),
      SerialMessage(90, {7, 0}, 5),          SerialMessage(91, {7, 2, 0xFF, 0x80}, 6),
      SerialMessage(92, {7, 1, 2, 3, 4, 5, 6, 7, 8}, 16), SerialMessage(97, {7, 2, 0x40, 0x41}, 6),
  };
  std::string all;
  for (const std::string& m : panel) all += m;
  // Whole on the panel's port, cut in two across a cycle, on the unit's
  // port, and from a master.
  seeds.Add("panel", fuzz::JoinDatagrams({"\x80" + all}));
  seeds.Add("cut", fuzz::JoinDatagrams({std::string(1, '\0') + all.substr(0, 13),
                                        "\x80" + all.substr(13)}));
  seeds.Add("unit", fuzz::JoinDatagrams({"\x81" + SerialMessage(71, {0, 3, 1, 2, 3}, 7) +
                                         SerialMessage(80, {0, 1}, 4)}));
  seeds.Add("master", fuzz::JoinDatagrams({std::string("\x82", 1) + all}));
}
