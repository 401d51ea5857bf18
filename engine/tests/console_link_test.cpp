/*
 * Checks the console's UDP link: the byte layout of its packets, how one link instance judges each
 * incoming datagram, and real pairs of links talking over loopback. The packet builders are tested
 * as free functions writing into fixed buffers. ConsoleLinkTest hands datagrams straight to
 * OnDatagram with no socket and reads back the verdicts, the callback vectors, the watchdog
 * counter and the report lines. The ConsoleLinkPair tests open real sockets on ephemeral loopback
 * ports, so their callbacks arrive on another thread and are awaited through Signal. Everywhere
 * the link is steered by the SystemFlags of the ShowHeader it is given, which tests change between
 * sends.
 */
#include "engine/console_link.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/tests/patience.h"
#include "show_data/show_header.h"

namespace kelvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the four bytes of LinkMessage4 into a vector, so whole messages compare with EXPECT_EQ
// and can be corrupted by index.
Bytes Msg4(std::uint8_t type, std::uint8_t b1, std::uint8_t b2) {
  const auto m = LinkMessage4(type, b1, b2);
  return Bytes(m.begin(), m.end());
}

UdpPeer Peer(const char* address, std::uint16_t port) {
  UdpPeer p;
  p.port = port;
  unsigned a, b, c, d;
  std::sscanf(address, "%u.%u.%u.%u", &a, &b, &c, &d);
  p.ipv4 = a << 24 | b << 16 | c << 8 | d;
  return p;
}

// The fourth byte is the low byte of the sum of the first three: 11+0+0x02 = 0x0D, while 91+0+0xFF
// = 346 wraps to 90 = 0x5A.
TEST(ConsoleLinkPackets, FourByteMessagesCarryTheirByteSum) {
  struct Case {
    std::uint8_t type, b1, b2;
    Bytes bytes;
  } cases[] = {
      {11, 0, 0x02, {11, 0, 0x02, 0x0D}},
      {11, 0, 0x82, {11, 0, 0x82, 0x8D}},
      {234, 0, 0, {234, 0, 0, 234}},
      {254, 0, 0, {254, 0, 0, 254}},
      {91, 0, 0xFF, {91, 0, 0xFF, 0x5A}},
  };
  for (const Case& c : cases) EXPECT_EQ(Msg4(c.type, c.b1, c.b2), c.bytes) << int(c.type);
}

TEST(ConsoleLinkPackets, CommandLineAndWheelLabelBytes) {
  std::uint8_t out[300];
  // The length byte counts the text and its terminating zero (3 for "AB"), and the last byte is
  // the truncated sum of every byte before it.
  ASSERT_EQ(BuildCommandLinePacket("AB", out), 7u);
  EXPECT_EQ(Bytes(out, out + 7), (Bytes{230, 0, 3, 'A', 'B', 0, static_cast<std::uint8_t>(230 + 3 + 'A' + 'B')}));
  // A wheel label's length byte counts only the characters (3 for "Pan"); with the type byte 3,
  // the wheel index, the zero and the checksum that makes 8 bytes.
  ASSERT_EQ(BuildWheelLabelPacket(2, "Pan", out), 8u);
  EXPECT_EQ(Bytes(out, out + 8),
            (Bytes{3, 2, 3, 'P', 'a', 'n', 0, static_cast<std::uint8_t>(3 + 2 + 3 + 'P' + 'a' + 'n')}));
  // Labels and lines that do not fit the length byte or the client are cut.
  const std::string long_label(100, 'x');
  // A 100-character label is cut to 63 characters: 3 header bytes + 63 + zero + checksum = 68.
  EXPECT_EQ(BuildWheelLabelPacket(0, long_label.c_str(), out), 63u + 5u);
  EXPECT_EQ(out[2], 63);
  const std::string long_line(400, 'y');
  // A 400-character line caps the length byte at 255, which includes the zero, so 254 characters
  // remain; the zero lands at index 3+254 and the packet is 3+255+1 = 259 bytes.
  EXPECT_EQ(BuildCommandLinePacket(long_line.c_str(), out), 255u + 4u);
  EXPECT_EQ(out[2], 255);
  EXPECT_EQ(out[3 + 254], 0);
}

// Codes below 138 keep their number in every mode; from 138 on, the key shifts by a mode-dependent
// amount or becomes kNone32. In mode 1, 138 gives 174, 150 gives 222 and 162 gives none, while
// mode 0 has no key for 138.
TEST(ConsoleLinkPackets, PlaybackKeysMoveWithThePageSize) {
  struct Case {
    std::uint32_t code, mode, key;
  } cases[] = {
      {4, 0, 4},         {137, 2, 137},      {138, 0, kNone32},  {138, 1, 174},
      {149, 1, 185},     {150, 1, 222},      {162, 1, kNone32},  {138 + 30, 2, 138 + 78},
      {138 + 48, 2, kNone32}, {138 + 40, 3, 138 + 64}, {138 + 5, 7, 138 + 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LampPacketKey(c.code, c.mode), c.key) << c.code << " mode " << c.mode;
}

TEST(ConsoleLinkPackets, LampBitsFollowColourAndBlink) {
  std::uint16_t lamps[kLinkLampKeys] = {};
  lamps[4] = 0x1000;         // colour 1 in the high nibble: flashing bit 1
  lamps[105] = 0x0440;       // blinking, low nibble 4: steady bit 97 while the blink is on
  lamps[6] = 0x4080;         // state 128: the low nibble (0) counts, so no bit 2
  lamps[55] = 0x4000;        // steady bit 291 never reaches the packet
  std::uint8_t out[kLinkLampPacketSize];
  BuildLampPacket(lamps, 1, 1, out);
  // Type 32 comes first, byte 2 says 16 bitmap bytes (128 bits, so bit 291 cannot appear), bytes
  // 3..18 hold the bits and byte 19 the checksum of the 19 before it.
  EXPECT_EQ(out[0], 32);
  EXPECT_EQ(out[2], 16);
  Bytes bits(out + 3, out + 19);
  Bytes expect(16, 0);
  expect[0] = 0x02;          // bit 1
  // Bit 97 falls in byte 12 as 1 << 1 = 0x02.
  expect[97 / 8] = 1 << (97 % 8);
  EXPECT_EQ(bits, expect);
  EXPECT_EQ(out[19], LinkChecksum(out, 19));
  // With the blink phase off the high nibble of the blinking lamp (0) counts.
  BuildLampPacket(lamps, 1, 0, out);
  EXPECT_EQ(out[3 + 97 / 8], 0);
}

// One link without sockets; datagrams are handed to it directly.
class ConsoleLinkTest : public ::testing::Test {
 protected:
  // RemoteEna and SlaveEna both start on, so a connected client and a master can coexist; tests
  // that need sockets call Start themselves.
  ConsoleLinkTest() {
    header.SystemFlags = SystemFlag::RemoteEna | SystemFlag::SlaveEna;
    config.target = "127.0.0.1";
    config.bind_address = "127.0.0.1";
    config.listen_port = 0;
    config.header = &header;
    config.clock = &clock;
    // Every refusal the link tells lands here, so tests can count lines and search their text.
    config.report = [this](const std::string& t) { reports.push_back(t); };
    ConsoleLinkCallbacks cb;
    cb.remote_key = [this](std::uint32_t control, std::uint8_t state, std::uint32_t extra,
                           std::uint32_t auto_release) {
      // extra is cast to signed so a backward wheel step compares as a negative number.
      keys.push_back({control, state, static_cast<std::int32_t>(extra), auto_release});
      return true;
    };
    cb.raw_message = [this](const std::uint8_t* d, std::int32_t n) {
      raw.push_back(Bytes(d, d + n));
      return true;
    };
    link = std::make_unique<CConsoleLink>(config, cb, watchdog);
  }
  // Hands the bytes to the link as if they came from `from` and returns the verdict it reached.
  LinkVerdict Send(const Bytes& b, const UdpPeer& from) {
    return link->OnDatagram(b.data(), b.size(), from);
  }

  struct Key {
    std::uint32_t control;
    std::uint8_t state;
    std::int32_t extra;
    std::uint32_t auto_release;
    // Defaulted equality lets the whole recorded key list be compared with the expected one.
    bool operator==(const Key&) const = default;
  };
  ShowHeader header;
  ManualClock clock{1000};
  ConsoleLinkConfig config;
  LinkWatchdogCounters watchdog;
  std::vector<Key> keys;
  std::vector<Bytes> raw;
  std::vector<std::string> reports;
  std::unique_ptr<CConsoleLink> link;
  // Client and master share the loopback host and differ only by port, so source checks must look
  // at the port as well as the address.
  const UdpPeer client = Peer("127.0.0.1", 40000);
  const UdpPeer master = Peer("127.0.0.1", 41000);
};

// With remote control and with slave mode alike.
TEST_F(ConsoleLinkTest, ConnectedClientPressesKeysAndTurnsWheels) {
  // Each pass sets the flags to one mode and reconnects the same client with 235, so the five
  // messages must give identical keys under either mode.
  for (const std::uint32_t mode : {SystemFlag::RemoteEna, SystemFlag::SlaveEna}) {
    SCOPED_TRACE(mode);
    header.SystemFlags = mode;
    keys.clear();
    ASSERT_EQ(Send(Msg4(235, 0, 0), client), LinkVerdict::Taken);
    EXPECT_TRUE(link->Connected());
    EXPECT_EQ(Send(Msg4(11, 0, 0x02), client), LinkVerdict::Taken);
    EXPECT_EQ(Send(Msg4(11, 0, 0x82), client), LinkVerdict::Taken);
    EXPECT_EQ(Send(Msg4(91, 0, 0xFF), client), LinkVerdict::Taken);
    EXPECT_EQ(Send(Msg4(96, 0, 3), client), LinkVerdict::Taken);
    EXPECT_EQ(Send(Msg4(98, 0, 2), client), LinkVerdict::Taken);
    // In type 11, 0x80 marks the release: 0x02 presses control 44 and 0x82 releases it, both with
    // auto_release 1. Wheels step in units of 32: 0xFF read as -1 gives -32 on control 116, 3
    // gives 96, and under type 98, 2 gives 64 on control 119.
    EXPECT_EQ(keys, (std::vector<Key>{{44, 1, 0, 1}, {44, 0, 0, 1}, {116, 1, -32, 0},
                                      {116, 1, 96, 0}, {119, 1, 64, 0}}));
  }
}

TEST_F(ConsoleLinkTest, SlaveTakesRawMessagesOnlyFromTheMasterThatKeepsItAlive) {
  watchdog.silence_ms = 300;
  // The preset 300 lets the test see the keep-alive clear the silence count to 0; until a
  // keep-alive arrives there is no master, so raw data is refused.
  EXPECT_EQ(Send(Bytes{201, 1, 2}, master), LinkVerdict::WrongSource);  // no master yet
  ASSERT_EQ(Send(Msg4(254, 0, 0), master), LinkVerdict::Taken);
  EXPECT_EQ(watchdog.silence_ms, 0u);
  // A raw message is type 201 followed by its payload, with no checksum; only the type byte is
  // stripped, so {1,2,3} is passed on.
  EXPECT_EQ(Send(Bytes{201, 1, 2, 3}, master), LinkVerdict::Taken);
  EXPECT_EQ(raw, (std::vector<Bytes>{{1, 2, 3}}));
  EXPECT_EQ(link->RawReceived(), 1u);
  // Slave mode ends and starts again: the next master is whoever keeps it alive.
  header.SetFlag(SystemFlag::SlaveEna, false);
  // FollowFlags lets the link see slave mode end and forget its master; the next keep-alive, here
  // from the client's port, picks the new master and the old one is refused.
  link->FollowFlags();
  header.SetFlag(SystemFlag::SlaveEna, true);
  EXPECT_EQ(Send(Msg4(254, 0, 0), client), LinkVerdict::Taken);
  EXPECT_EQ(Send(Bytes{201, 9}, master), LinkVerdict::WrongSource);
}

TEST_F(ConsoleLinkTest, HostileDatagramsChangeNothing) {
  // A connected client and a master exist before the cases, so each refusal can be shown to leave
  // both untouched.
  ASSERT_EQ(Send(Msg4(235, 0, 0), client), LinkVerdict::Taken);
  ASSERT_EQ(Send(Msg4(254, 0, 0), master), LinkVerdict::Taken);
  // Set after the master's keep-alive, so any later keep-alive that got through would show up as a
  // drop from 300.
  watchdog.silence_ms = 300;
  const UdpPeer stranger = Peer("127.0.0.1", 40002);
  const UdpPeer same_host_other_port = Peer("127.0.0.1", 40001);
  Bytes bad_sum = Msg4(11, 0, 0x02);
  // Flipping the checksum's low bit leaves the other three bytes valid, so only the checksum check
  // can fail.
  bad_sum[3] ^= 1;
  struct Case {
    const char* what;
    std::uint32_t flags;
    Bytes bytes;
    UdpPeer from;
    LinkVerdict verdict;
  } cases[] = {
      {"key from a stranger", SystemFlag::RemoteEna, Msg4(11, 0, 2), stranger, LinkVerdict::WrongSource},
      {"key from another port", SystemFlag::RemoteEna, Msg4(11, 0, 2), same_host_other_port, LinkVerdict::WrongSource},
      {"take-over by connect", SystemFlag::RemoteEna, Msg4(235, 0, 0), stranger, LinkVerdict::WrongSource},
      {"take-over by request", SystemFlag::RemoteEna, Msg4(234, 0, 0), stranger, LinkVerdict::WrongSource},
      {"bad checksum", SystemFlag::RemoteEna, bad_sum, client, LinkVerdict::BadChecksum},
      {"short", SystemFlag::RemoteEna, Bytes{11, 0, 2}, client, LinkVerdict::Malformed},
      {"empty", SystemFlag::RemoteEna, Bytes{}, client, LinkVerdict::Malformed},
      {"unknown type", SystemFlag::RemoteEna, Msg4(7, 0, 0), client, LinkVerdict::Malformed},
      {"oversized", SystemFlag::RemoteEna | SystemFlag::SlaveEna, Bytes(4097, 11), client, LinkVerdict::Malformed},
      {"raw too long", SystemFlag::SlaveEna, Bytes(135, 201), master, LinkVerdict::Malformed},
      {"raw outside slave mode", SystemFlag::RemoteEna, Bytes{201, 1}, master, LinkVerdict::NotAllowed},
      {"raw from a stranger", SystemFlag::SlaveEna, Bytes{201, 1}, stranger, LinkVerdict::WrongSource},
      {"keep-alive from a stranger", SystemFlag::SlaveEna, Msg4(254, 0, 0), stranger, LinkVerdict::WrongSource},
      {"key from a stranger in slave mode", SystemFlag::SlaveEna, Msg4(11, 0, 2), stranger, LinkVerdict::WrongSource},
      {"link off", 0, Msg4(11, 0, 2), client, LinkVerdict::Off},
      {"address outside the taken range", SystemFlag::RemoteEna, Msg4(11, 0, 2), Peer("0.0.0.1", 40000), LinkVerdict::WrongSource},
  };
  for (const Case& c : cases) {
    // Each case sets its own flags, so its verdict does not depend on the case before it.
    header.SystemFlags = c.flags;
    EXPECT_EQ(Send(c.bytes, c.from), c.verdict) << c.what;
  }
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(raw.empty());
  EXPECT_EQ(watchdog.silence_ms, 300u);
  EXPECT_TRUE(link->Connected());
  EXPECT_EQ(link->Peer().ipv4, client.ipv4);
  EXPECT_EQ(link->Peer().port, client.port);
  // Each refusal says what it was; the link-off case is not a refusal.
  EXPECT_EQ(link->Refused(), std::size(cases) - 1);
  ASSERT_FALSE(reports.empty());
  // The first case comes from the stranger on port 40002, so the first report names that address
  // and port.
  EXPECT_NE(reports[0].find("127.0.0.1:40002"), std::string::npos) << reports[0];
}

// A flood of refused datagrams is told in full for the first few, then in
// one line an interval that sums the rest; a quiet moment tells what is left.
TEST_F(ConsoleLinkTest, AFloodOfRefusalsIsSummedIntoALineAnInterval) {
  const UdpPeer stranger = Peer("127.0.0.1", 40002);
  // Ten thousand refusals on a clock that does not move give eight full lines; the other 9992 are
  // only counted.
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(Send(Msg4(11, 0, 2), stranger), LinkVerdict::WrongSource);
  EXPECT_EQ(reports.size(), 8u) << reports.back();
  // A minute later the next refusal closes the interval: the 9992 held back plus this 10001st are
  // summed as 9993 in one line.
  clock.Advance(60000);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Send(Msg4(11, 0, 2), stranger), LinkVerdict::WrongSource);
  ASSERT_EQ(reports.size(), 9u);
  EXPECT_NE(reports[8].find("refused 9993 datagrams"), std::string::npos) << reports[8];
  EXPECT_NE(reports[8].find("127.0.0.1:40002"), std::string::npos) << reports[8];
  EXPECT_NE(reports[8].find("10001 refused so far"), std::string::npos) << reports[8];
  // The remaining nine refusals wait for TellRefusals, which speaks only after a further interval
  // and stays silent when none are pending.
  link->TellRefusals();
  EXPECT_EQ(reports.size(), 9u) << "told before the interval is over";
  clock.Advance(60000);
  link->TellRefusals();
  ASSERT_EQ(reports.size(), 10u);
  EXPECT_NE(reports[9].find("refused 9 datagrams"), std::string::npos) << reports[9];
  EXPECT_NE(reports[9].find("10010 refused so far"), std::string::npos) << reports[9];
  link->TellRefusals();
  EXPECT_EQ(reports.size(), 10u) << "nothing left to tell";
}

TEST_F(ConsoleLinkTest, ConnectionLapsesAfterFiveSecondsWithoutARequest) {
  LinkScreenState screen;
  ASSERT_EQ(Send(Msg4(234, 0, 0), client), LinkVerdict::Taken);
  // Requests every four seconds keep it.
  for (int i = 0; i < 100; ++i) {
    link->SendStatePackets(screen);
    clock.Advance(100);
    if (i % 40 == 39) {
      EXPECT_EQ(Send(Msg4(234, 0, 0), client), LinkVerdict::Taken);
    }
  }
  EXPECT_TRUE(link->Connected());
  // Another 5100 ms on top of the 2000 ms since the last request passes five seconds; after that
  // SendStatePackets returns 0.
  for (int i = 0; i < 51; ++i) {
    link->SendStatePackets(screen);
    clock.Advance(100);
  }
  EXPECT_FALSE(link->Connected());
  EXPECT_EQ(link->SendStatePackets(screen), 0u);
  // Now another client may connect.
  EXPECT_EQ(Send(Msg4(235, 0, 0), Peer("127.0.0.1", 40002)), LinkVerdict::Taken);
}

TEST_F(ConsoleLinkTest, SendsNothingUnlessMasterOrRemote) {
  header.SystemFlags = SystemFlag::SlaveEna;
  // Under slave mode neither the keep-alive nor an explicit SendTo goes out; switching to master
  // mode lets SendTo through.
  ASSERT_TRUE(link->Start());
  const std::uint8_t m[4] = {254, 0, 0, 254};
  EXPECT_FALSE(link->SendKeepAlive());
  EXPECT_FALSE(link->SendTo(m, 4, "127.0.0.1", 9));
  header.SystemFlags = SystemFlag::MasterEna;
  EXPECT_TRUE(link->SendTo(m, 4, "127.0.0.1", 9));
}

// Waits for a test's condition, signalled by another thread.
struct Signal {
  std::mutex m;
  std::condition_variable cv;
  template <class F>
  bool WaitFor(F done) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, kelvo::testing::kPatience, done);
  }
  void Notify() {
    std::lock_guard lock(m);
    cv.notify_all();
  }
};

TEST(ConsoleLinkPair, SlaveFollowsAMasterOnThisHost) {
  ShowHeader slave_header, master_header;
  slave_header.SystemFlags = SystemFlag::SlaveEna;
  master_header.SystemFlags = SystemFlag::MasterEna;
  Signal signal;
  std::vector<Bytes> raw;
  LinkWatchdogCounters slave_watchdog, master_watchdog;
  slave_watchdog.silence_ms = 400;

  ConsoleLinkConfig slave_config;
  slave_config.bind_address = "127.0.0.1";
  slave_config.listen_port = 0;
  slave_config.header = &slave_header;
  ConsoleLinkCallbacks slave_cb;
  slave_cb.raw_message = [&](const std::uint8_t* d, std::int32_t n) {
    // Pushing under the Signal's mutex keeps the vector in step with the predicate that WaitFor
    // reads on the test thread.
    std::lock_guard lock(signal.m);
    raw.push_back(Bytes(d, d + n));
    signal.cv.notify_all();
    return true;
  };
  CConsoleLink slave(slave_config, slave_cb, slave_watchdog);
  ASSERT_TRUE(slave.Start());
  ASSERT_TRUE(slave.Listening());

  ConsoleLinkConfig master_config;
  master_config.target = "127.0.0.1";
  master_config.bind_address = "127.0.0.1";
  master_config.listen_port = 0;
  // The master sends to the slave's ephemeral listen port, known only after the slave's Start.
  master_config.peer_port = slave.ListenPort();
  master_config.header = &master_header;
  CConsoleLink master(master_config, {}, master_watchdog);
  ASSERT_TRUE(master.Start());
  EXPECT_FALSE(master.Listening());  // a master takes nothing in

  // The keep-alive must come before the raw message: it makes this master the slave's source and
  // clears the watchdog's 400 to 0, and raw data sent before it would be refused.
  ASSERT_TRUE(master.SendKeepAlive());
  const std::uint8_t message[] = {201, 0x10, 0x20, 0x30};
  ASSERT_TRUE(master.SendRaw(message, sizeof message));
  ASSERT_TRUE(signal.WaitFor([&] { return !raw.empty(); }));
  EXPECT_EQ(raw[0], (Bytes{0x10, 0x20, 0x30}));
  EXPECT_EQ(slave_watchdog.silence_ms, 0u);
  EXPECT_EQ(master.RawSent(), 1u);
}

TEST(ConsoleLinkPair, RemoteClientConnectsAndGetsTheState) {
  ShowHeader header;
  header.SystemFlags = SystemFlag::RemoteEna;
  UdpSocket client;
  ASSERT_TRUE(client.Open(0, "127.0.0.1"));
  Signal signal;
  std::vector<std::uint32_t> controls;
  ConsoleLinkConfig config;
  config.target = "127.0.0.1";
  config.bind_address = "127.0.0.1";
  config.listen_port = 0;
  // Replies and state packets go to the client socket's ephemeral port.
  config.client_port = client.LocalPort();
  config.header = &header;
  ConsoleLinkCallbacks cb;
  cb.remote_key = [&](std::uint32_t control, std::uint8_t, std::uint32_t, std::uint32_t) {
    std::lock_guard lock(signal.m);
    controls.push_back(control);
    signal.cv.notify_all();
    return true;
  };
  LinkWatchdogCounters watchdog;
  CConsoleLink console(config, cb, watchdog);
  ASSERT_TRUE(console.Start());

  // Reads datagrams until one of the type arrives (the state path's
  // keep-alive may come first).
  const auto receive = [&](std::uint8_t type) {
    Bytes in;
    for (int i = 0; i < 10; ++i) {
      // Each attempt waits up to kPatienceMs; a timeout, or ten datagrams of other types, gives an
      // empty vector, which fails the comparison.
      if (client.Receive(in, nullptr, kelvo::testing::kPatienceMs) != UdpReceive::Ok) return Bytes{};
      if (!in.empty() && in[0] == type) return in;
    }
    return Bytes{};
  };
  ASSERT_TRUE(client.SendTo("127.0.0.1", console.ListenPort(), Msg4(235, 0, 0)));
  // A connect is answered by sending the same four bytes back to the client.
  EXPECT_EQ(receive(235), Msg4(235, 0, 0));
  ASSERT_TRUE(client.SendTo("127.0.0.1", console.ListenPort(), Msg4(11, 0, 0x01)));
  ASSERT_TRUE(signal.WaitFor([&] { return !controls.empty(); }));
  // Key byte 0x01 maps to control 43, one below the 44 that 0x02 gives.
  EXPECT_EQ(controls[0], 43u);
  // The console's own datagrams are known by their address and port.
  const Bytes own = Msg4(235, 0, 0);
  // A datagram from the console's own send address and port is judged Own, not taken as a
  // client's.
  EXPECT_EQ(console.OnDatagram(own.data(), own.size(), Peer("127.0.0.1", console.SendPort())),
            LinkVerdict::Own);

  std::uint16_t lamps[kLinkLampKeys] = {};
  lamps[7] = 0x1000;
  LinkScreenState screen;
  screen.zones = 0x01 | 0x08 | 0x10;
  screen.command_line = "GO";
  screen.wheel_labels[0] = "Pan";
  screen.wheel_labels[1] = "Tilt";
  screen.wheel_labels[2] = "";
  screen.lamps = lamps;
  // With the client connected the call returns 1; among the packets are the command line, a label
  // for wheel 0 and the lamp bitmap, each read back by its type.
  ASSERT_EQ(console.SendStatePackets(screen), 1u);
  EXPECT_EQ(receive(230), (Bytes{230, 0, 3, 'G', 'O', 0, static_cast<std::uint8_t>(230 + 3 + 'G' + 'O')}));
  std::uint8_t label[80];
  const std::size_t n = BuildWheelLabelPacket(0, "Pan", label);
  EXPECT_EQ(receive(3), Bytes(label, label + n));
  const Bytes lamp_packet = receive(32);
  ASSERT_EQ(lamp_packet.size(), kLinkLampPacketSize);
  // Bit 0 is the low bit of the first bitmap byte, at index 3 after the type byte, the second byte
  // and the length byte.
  EXPECT_EQ(lamp_packet[3], 0x01);  // key 7 flashes bit 0
}

}  // namespace
}  // namespace kelvo
