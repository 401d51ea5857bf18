/*
 * Tests network DMX output. The first tests check the byte layouts of Art-Net ArtDmx packets and
 * of the VC packet with its checksum. CNetworkOutput is then driven through fake sockets that
 * record every bind port, send buffer and datagram in one SocketLog. The fixture points the output
 * at a ShowHeader whose SystemFlags and VC port numbers tests change between SendNetworkFrames
 * calls. Each send re-reads those settings. One loopback test uses real UDP sockets, and the last
 * reads the Art-Net port from the environment.
 */
#include "engine/network_dmx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "show_data/show_header.h"

namespace kelvo {
namespace {

struct Datagram {
  std::string address;
  std::uint16_t port;
  std::vector<std::uint8_t> bytes;
};

// Every socket made by the factory writes into one log; opens can be refused.
struct SocketLog {
  std::vector<Datagram> sent;
  std::vector<std::uint16_t> bind_ports;
  std::vector<int> send_buffers;
  // Makes every Open fail, while the requested bind port is still logged.
  bool refuse_open = false;
  // Messages passed to the output's report callback.
  std::vector<std::string> reports;
};

class FakeSocket final : public IDatagramSocket {
 public:
  explicit FakeSocket(SocketLog& log) : log_(log) {}
  bool Open(std::uint16_t bind_port, const std::string&) override {
    log_.bind_ports.push_back(bind_port);
    return !log_.refuse_open;
  }
  bool EnableBroadcast(bool) override { return true; }
  bool SetSendBuffer(int bytes) override {
    log_.send_buffers.push_back(bytes);
    return true;
  }
  bool SendTo(const std::string& address, std::uint16_t port, const std::uint8_t* data,
              std::size_t n) override {
    log_.sent.push_back({address, port, std::vector<std::uint8_t>(data, data + n)});
    return true;
  }
  void Close() override {}

 private:
  // Only a reference is held. The fixture's log outlives each output a test makes.
  SocketLog& log_;
};

class NetworkDmxTest : public ::testing::Test {
 protected:
  NetworkDmxTest() {
    header.SystemFlags = 0;
    config.target = "127.0.0.1";
    // Each call makes a new socket, so bind_ports grows by one for each open.
    config.make_socket = [this] { return std::make_unique<FakeSocket>(log); };
    // Read on each send; a test can flip right between sends.
    config.network_output_right = [this] { return right; };
    config.report = [this](const std::string& t) { log.reports.push_back(t); };
    config.header = &header;
    // Each address holds the low byte of i * 7, so address 2 holds 14 and address 40 holds 24.
    // Universes differ in content.
    for (std::uint32_t i = 0; i < kDmxAddressCount; ++i) levels[i] = static_cast<std::uint8_t>(i * 7);
  }
  std::unique_ptr<CNetworkOutput> MakeOutput() {
    auto out = std::make_unique<CNetworkOutput>(config);
    // Applies the header's flags and port numbers at once, as after a show load.
    out->ApplySettings();
    return out;
  }
  std::vector<Datagram> SentTo(std::uint16_t port) const {
    std::vector<Datagram> r;
    for (const Datagram& d : log.sent)
      if (d.port == port) r.push_back(d);
    return r;
  }

  ShowHeader header;
  SocketLog log;
  NetworkOutputConfig config;
  bool right = true;
  DmxFrame levels;
  std::array<bool, 4> all_used{true, true, true, true};
};

TEST(ArtDmxBytes, HeaderFieldsForUniverses) {
  struct Case {
    std::uint16_t universe;
    std::uint8_t sequence;
    std::uint8_t physical, lo, hi;
  };
  const Case cases[] = {
      {0, 0, 0x00, 0x00, 0x00},
      {1, 9, 0x01, 0x01, 0x00},
      {255, 255, 0xFF, 0xFF, 0x00},
      {256, 1, 0x00, 0x00, 0x01},
      {0x7FFF, 0, 0xFF, 0xFF, 0x7F},
  };
  std::uint8_t levels[512];
  for (int i = 0; i < 512; ++i) levels[i] = static_cast<std::uint8_t>(255 - (i & 0xFF));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.universe);
    std::uint8_t out[kArtDmxSize + 4];
    std::memset(out, 0xEE, sizeof out);
    // 18 header bytes plus 512 levels give 530.
    ASSERT_EQ(SerializeArtDmx(c.sequence, c.universe, levels, out), 530u);
    // The header is "Art-Net" and a NUL, opcode 0x5000 little-endian, and version 14 high byte
    // first. Then come the sequence, a byte equal to the universe's low byte, the universe as low
    // and high bytes, and the length 512 high byte first. For universe 0x7FFF the high byte is
    // 0x7F.
    const std::uint8_t head[18] = {'A', 'r', 't', '-', 'N', 'e', 't', 0,    0x00,
                                   0x50, 0x00, 14, c.sequence, c.physical, c.lo, c.hi, 0x02, 0x00};
    EXPECT_EQ(0, std::memcmp(out, head, 18));
    EXPECT_EQ(0, std::memcmp(out + 18, levels, 512));
    // The 0xEE fill shows that nothing was written past byte 529.
    EXPECT_EQ(out[530], 0xEE);  // nothing written past the packet
  }
}

TEST(VcDmxBytes, ChecksumExamples) {
  struct Case {
    const char* name;
    void (*fill)(std::uint8_t*);
    std::uint16_t sum;
  };
  // The checksum is the sum of the 256 little-endian 16-bit words, kept modulo 65536. For all
  // bytes at 0xFF, 256 * 0xFFFF = 0xFFFF00, which leaves 0xFF00.
  const Case cases[] = {
      {"zeros", [](std::uint8_t* d) { std::memset(d, 0, 512); }, 0x0000},
      {"all full", [](std::uint8_t* d) { std::memset(d, 0xFF, 512); }, 0xFF00},
      {"first word little-endian", [](std::uint8_t* d) { std::memset(d, 0, 512); d[0] = 1; d[1] = 2; },
       0x0201},
      {"odd bytes are high bytes", [](std::uint8_t* d) { std::memset(d, 0, 512); d[511] = 0x80; },
       0x8000},
      {"wraps modulo 65536",
       [](std::uint8_t* d) {
         std::memset(d, 0, 512);
         d[0] = d[2] = 0xFF;
         d[1] = d[3] = 0x80;  // 0x80FF + 0x80FF = 0x101FE
       },
       0x01FE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint8_t d[512];
    c.fill(d);
    EXPECT_EQ(NetworkDmxChecksum(d), c.sum);
  }
}

TEST(VcDmxBytes, FieldsInPlace) {
  VcDmxPacket p;
  // 4096 + 3 = 0x1003, which is written as 03 10.
  p.port_number = 4096 + 3;
  p.sequence = 0x1234;
  p.length = 512;
  p.header_size = 20;
  p.checksum = 0xBEEF;
  for (int i = 0; i < 512; ++i) p.levels[i] = static_cast<std::uint8_t>(i);
  std::uint8_t out[540];
  std::memset(out, 0xEE, sizeof out);
  // A 24-byte head plus 512 levels gives 536.
  ASSERT_EQ(SerializeVcDmx(p, out), 536u);
  // Fields are little-endian: the port at 0, the sequence at 2, the length at 6 and the header
  // size at 10. The checksum is at 21 and 22, and the levels start at 24. Byte 9 holds 0x65 even
  // though p never set it.
  const std::uint8_t head[24] = {0x03, 0x10, 0x34, 0x12, 0, 0, 0x00, 0x02, 0, 0x65, 20, 0,
                                 0,    0,    0,    0,    0, 0, 0,    0,    0, 0xEF, 0xBE, 0};
  EXPECT_EQ(0, std::memcmp(out, head, 24));
  EXPECT_EQ(0, std::memcmp(out + 24, p.levels, 512));
  EXPECT_EQ(out[536], 0xEE);
}

TEST_F(NetworkDmxTest, FlagsAndSlaveGateBothProtocols) {
  struct Case {
    std::uint32_t flags;
    std::size_t net, art;
  };
  // Net alone gives network DMX packets and ArtNet alone gives Art-Net packets. SlaveEna silences
  // both even with both switches on.
  const Case cases[] = {
      {0, 0, 0},
      {SystemFlag::Net, 2, 0},
      {SystemFlag::ArtNet, 0, 2},
      {SystemFlag::Net | SystemFlag::ArtNet, 2, 2},
      {SystemFlag::Net | SystemFlag::ArtNet | SystemFlag::SlaveEna, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    log.sent.clear();
    header.SystemFlags = c.flags;
    auto out = MakeOutput();
    // Universes 1 and 3 are not patched.
    out->SendNetworkFrames(levels, {true, false, true, false});
    std::size_t net = 0, art = 0;
    for (const Datagram& d : log.sent) {
      EXPECT_EQ(d.address, "127.0.0.1");
      // The size tells the protocols apart: 530 bytes for ArtDmx and 536 bytes for network DMX.
      if (d.port == kArtNetPort) {
        ++art;
        EXPECT_EQ(d.bytes.size(), 530u);
      } else {
        ++net;
        EXPECT_EQ(d.bytes.size(), 536u);
      }
    }
    EXPECT_EQ(net, c.net);
    EXPECT_EQ(art, c.art);
  }
}

TEST_F(NetworkDmxTest, NetworkDmxCarriesEachPortsLevels) {
  header.SystemFlags = SystemFlag::Net;
  // A port's UDP destination is 4096 plus its VC number, so VC[2] = 7 sends to 4103.
  header.VC[0] = 1;
  header.VC[2] = 7;
  auto out = MakeOutput();
  out->SendNetworkFrames(levels, all_used);
  out->SendNetworkFrames(levels, all_used);
  const auto port7 = SentTo(4096 + 7);
  ASSERT_EQ(port7.size(), 2u);
  const std::vector<std::uint8_t>& b = port7[1].bytes;
  EXPECT_EQ(GetU16(b.data()), 4096 + 7);
  // The second frame carries 2, so the first carried 1.
  EXPECT_EQ(GetU16(b.data() + 2), 2);  // raised before every send
  EXPECT_EQ(GetU16(b.data() + 6), 512);
  EXPECT_EQ(b[9], 0x65);
  EXPECT_EQ(b[10], 20);
  // Port 2's packet checks the sum of universe 2's own levels.
  EXPECT_EQ(GetU16(b.data() + 21), NetworkDmxChecksum(levels.UniverseLevels(2)));
  EXPECT_EQ(0, std::memcmp(b.data() + 24, levels.UniverseLevels(2).data(), 512));
  EXPECT_EQ(SentTo(4096 + 1).size(), 2u);
  // Each of the four port sockets was given its 4 KB send buffer.
  EXPECT_EQ(log.send_buffers, std::vector<int>(4, 4096));
}

// A show load or the I/O screens change the switches and port numbers; the
// next send follows them and leaves the ports they did not touch alone.
TEST_F(NetworkDmxTest, OutputFollowsItsSettingsWhenTheyChange) {
  auto out = MakeOutput();
  out->SendNetworkFrames(levels, all_used);
  EXPECT_TRUE(log.sent.empty());

  header.SystemFlags = SystemFlag::Net | SystemFlag::ArtNet;
  out->SendNetworkFrames(levels, all_used);
  // With both switches now on, each port sends once to 4096 plus its number. Art-Net sends one
  // datagram per universe.
  EXPECT_EQ(SentTo(4096 + 1).size(), 1u);
  EXPECT_EQ(SentTo(4096 + 4).size(), 1u);
  EXPECT_EQ(SentTo(kArtNetPort).size(), 4u);

  const std::size_t opens = log.bind_ports.size();
  header.VC[0] = 9;
  log.sent.clear();
  out->SendNetworkFrames(levels, all_used);
  out->SendNetworkFrames(levels, all_used);
  // Changing VC[0] reopens only that port's socket; the others keep theirs.
  EXPECT_EQ(log.bind_ports.size(), opens + 1);  // port 1 alone
  EXPECT_TRUE(SentTo(4096 + 1).empty());
  EXPECT_EQ(SentTo(4096 + 9).size(), 2u);
  // Port 1 has sent three frames in all: one before the change and two after.
  EXPECT_EQ(out->Packet(1).sequence, 3);  // the others ran on
  const auto art = SentTo(kArtNetPort);
  ASSERT_EQ(art.size(), 8u);
  // The Art-Net universe at byte 14 is the port number minus one, so 9 gives 8.
  EXPECT_EQ(GetU16(art[0].bytes.data() + 14), 8);

  header.SetFlag(SystemFlag::ArtNet, false);
  log.sent.clear();
  out->SendNetworkFrames(levels, all_used);
  // Turning Art-Net off closes its socket on the next send; network DMX goes on.
  EXPECT_FALSE(out->ArtNet().IsOpen());
  EXPECT_TRUE(SentTo(kArtNetPort).empty());
  EXPECT_EQ(SentTo(4096 + 9).size(), 1u);

  // Once closed for good nothing opens again.
  out->CloseAll();
  header.SetFlag(SystemFlag::ArtNet, true);
  log.sent.clear();
  out->SendNetworkFrames(levels, all_used);
  EXPECT_TRUE(log.sent.empty());
}

TEST_F(NetworkDmxTest, WithoutTheRightSequenceRunsOnButNothingGoesOut) {
  header.SystemFlags = SystemFlag::Net;
  right = false;
  auto out = MakeOutput();
  out->SendNetworkFrames(levels, all_used);
  out->SendNetworkFrames(levels, all_used);
  EXPECT_TRUE(log.sent.empty());
  // The sequence counts the two silent sends.
  EXPECT_EQ(out->Packet(0).sequence, 2);
  right = true;
  out->SendNetworkFrames(levels, all_used);
  ASSERT_EQ(SentTo(4096 + 1).size(), 1u);
  // So the first frame sent once the right returns carries 3.
  EXPECT_EQ(GetU16(SentTo(4096 + 1)[0].bytes.data() + 2), 3);
}

TEST_F(NetworkDmxTest, PortNumberZeroAndOutOfRangePorts) {
  header.SystemFlags = SystemFlag::Net | SystemFlag::ArtNet;
  // Port 0: no network DMX and no Art-Net universe. 0x8001 has no 15-bit
  // universe; 0x8000 is the last one. 65535 keeps the port closed.
  header.VC[0] = 0;
  header.VC[1] = 0x8001;
  header.VC[2] = 0x8000;
  header.VC[3] = 0xFFFF;
  auto out = MakeOutput();
  out->SendNetworkFrames(levels, all_used);
  // Port 0 keeps an open socket but sends nothing; its sequence stays 0.
  EXPECT_TRUE(out->PortOpen(0));
  EXPECT_EQ(out->Packet(0).sequence, 0);
  EXPECT_FALSE(out->PortOpen(3));
  EXPECT_TRUE(SentTo(4096).empty());
  const auto art = SentTo(kArtNetPort);
  ASSERT_EQ(art.size(), 1u);
  // The one Art-Net datagram is for 0x8000, whose universe is 0x7FFF. Port 0x8001 would need
  // universe 0x8000, which does not fit in 15 bits.
  EXPECT_EQ(GetU16(art[0].bytes.data() + 14), 0x7FFF);
  // Network DMX still goes out for the numbers that have no Art-Net universe.
  EXPECT_EQ(SentTo(4096 + 0x8001).size(), 1u);
  EXPECT_EQ(SentTo(4096 + 0x8000).size(), 1u);
}

TEST_F(NetworkDmxTest, NetworkPortWhoseUdpPortWouldOverflowStaysClosed) {
  CNetworkOutput out(config);
  // 61439 + 4096 = 65535 fits in a 16-bit port.
  out.OpenNetworkDmxPort(65535 - 4096, 0);
  EXPECT_TRUE(out.PortOpen(0));
  EXPECT_EQ(out.Packet(0).port_number, 65535);
  // 61440 + 4096 = 65536 would overflow, so the port is closed.
  out.OpenNetworkDmxPort(65535 - 4096 + 1, 0);
  EXPECT_FALSE(out.PortOpen(0));
  out.OpenNetworkDmxPort(65535, 1);
  EXPECT_FALSE(out.PortOpen(1));
}

TEST_F(NetworkDmxTest, ArtNetSequencePerUniverseWraps) {
  header.SystemFlags = SystemFlag::ArtNet;
  header.VC[0] = 1;
  header.VC[1] = 2;
  auto out = MakeOutput();
  // Universe 0 is sent 257 times and universe 1 only on the first pass.
  for (int i = 0; i < 257; ++i) out->SendNetworkFrames(levels, {true, i == 0, false, false});
  std::vector<int> seq0;
  int universe1 = 0;
  for (const Datagram& d : SentTo(kArtNetPort)) {
    if (GetU16(d.bytes.data() + 14) == 0) seq0.push_back(d.bytes[12]);
    else ++universe1;
  }
  ASSERT_EQ(seq0.size(), 257u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(seq0[i], i);
  // The sequence is one byte per universe, so the 257th frame wraps to 0. Universe 1 keeps its own
  // count, which is 1 after its single frame.
  EXPECT_EQ(seq0[256], 0);
  EXPECT_EQ(universe1, 1);
  EXPECT_EQ(out->ArtNet().Sequence(1), 1);
}

TEST_F(NetworkDmxTest, FailedArtNetBindIsToldOncePerFailure) {
  header.SystemFlags = SystemFlag::ArtNet;
  config.target = "192.0.2.1";  // another host: the socket binds the Art-Net port
  log.refuse_open = true;
  CNetworkOutput out(config);
  // Two failed reopens in a row give only one report.
  out.ReopenArtNet();
  out.ReopenArtNet();
  EXPECT_FALSE(out.ArtNet().IsOpen());
  EXPECT_TRUE(out.ArtNet().BindFailed());
  EXPECT_TRUE(header.HasFlag(SystemFlag::ArtNet));  // the setting stays for the next save
  ASSERT_EQ(log.reports.size(), 1u);
  // The report names port 6454.
  EXPECT_NE(log.reports[0].find("6454"), std::string::npos);
  EXPECT_EQ(log.bind_ports.back(), kArtNetPort);
  out.SendNetworkFrames(levels, all_used);
  // While the bind has failed, nothing is sent.
  EXPECT_TRUE(log.sent.empty());

  log.refuse_open = false;
  out.ReopenArtNet();
  EXPECT_TRUE(out.ArtNet().IsOpen());
  EXPECT_FALSE(out.ArtNet().BindFailed());
  log.refuse_open = true;
  // A failure after a successful reopen is reported again.
  out.ReopenArtNet();
  EXPECT_EQ(log.reports.size(), 2u);
}

// Real sockets on the loopback: a receiver on this host, bound to the
// Art-Net port before the console opens its socket, gets every frame whole.
TEST(NetworkDmxLoopback, AReceiverStartedFirstGetsEveryArtDmxFrame) {
  UdpSocket receiver;
  ASSERT_TRUE(receiver.Open(0, "127.0.0.1"));

  ShowHeader header;
  header.SystemFlags = SystemFlag::ArtNet;
  header.VC[0] = 5;
  NetworkOutputConfig config;
  config.target = "127.0.0.1";
  config.bind_address = "127.0.0.1";
  config.art_net_port = receiver.LocalPort();
  // With receiver ports in place of 6454, the console's socket can send to this receiver.
  config.art_net_bind_port = receiver.LocalPort();  // the receiver's port stands for 6454
  config.make_socket = [] { return std::make_unique<UdpDatagramSocket>(); };
  config.report = [](const std::string& t) { ADD_FAILURE() << t; };
  config.header = &header;
  CNetworkOutput out(config);
  out.ReopenArtNet();
  ASSERT_TRUE(out.ArtNet().IsOpen());

  DmxFrame levels;
  for (int i = 0; i < 512; ++i) levels[i] = static_cast<std::uint8_t>(i ^ 0x5A);
  constexpr int kFrames = 3;
  for (int k = 0; k < kFrames; ++k) out.SendNetworkFrames(levels, {true, false, false, false});

  for (int k = 0; k < kFrames; ++k) {
    SCOPED_TRACE(k);
    std::vector<std::uint8_t> got;
    UdpPeer from;
    ASSERT_EQ(receiver.Receive(got, &from, 5000), UdpReceive::Ok);
    // With the target on this host, the console's socket is bound elsewhere, so frames arrive from
    // another port.
    EXPECT_NE(from.port, receiver.LocalPort());
    std::uint8_t expected[kArtDmxSize];
    // VC 5 is universe 4, and the sequence starts at 0 with the first frame.
    SerializeArtDmx(static_cast<std::uint8_t>(k), 4, levels.UniverseLevels(0), expected);
    ASSERT_EQ(got.size(), kArtDmxSize);
    EXPECT_EQ(0, std::memcmp(got.data(), expected, kArtDmxSize));
  }
  out.CloseAll();
}

TEST(NetworkOutputConfigTest, ArtNetPortComesFromItsSetting) {
  const struct {
    const char* value;  // null: unset
    std::uint16_t port;
  } cases[] = {{nullptr, kArtNetPort}, {"7001", 7001}, {"0", kArtNetPort}, {"port", kArtNetPort}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    if (c.value)
      setenv("KELVO_ARTNET_PORT", c.value, 1);
    else
      unsetenv("KELVO_ARTNET_PORT");
    const NetworkOutputConfig config = NetworkOutputConfig::FromSettings();
    EXPECT_EQ(config.art_net_port, c.port);
    // The bind port follows the same setting.
    EXPECT_EQ(config.art_net_bind_port, c.port);
  }
  // Cleared so that no later test sees the setting.
  unsetenv("KELVO_ARTNET_PORT");
}

}  // namespace
}  // namespace kelvo
