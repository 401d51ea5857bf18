/*
 * Loopback tests for UdpSocket. They check that datagrams arrive whole and in order with their
 * sender, including an empty one. They check the timeout, that Close wakes a Receive with no time
 * limit, and that a closed socket refuses calls and can be opened again. They also cover port
 * sharing, bind-address parsing with KELVO_NET_BIND, and which addresses IsAddressOfThisHost
 * counts as this host.
 */
#include "platform/udp_socket.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <thread>

#include "platform/sync.h"
#include "platform/tests/patience.h"

namespace kelvo {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

TEST(UdpSocket, DatagramsArriveWithTheirSender) {
  // Both sockets bind port 0, so the system picks a free port for each and LocalPort reports it.
  UdpSocket a, b;
  ASSERT_TRUE(a.Open(0, kLoopback));
  ASSERT_TRUE(b.Open(0, kLoopback));
  ASSERT_NE(b.LocalPort(), 0);

  // The payload includes a zero byte and 0xFF to show that bytes pass through unchanged and that a
  // zero does not end the datagram.
  const std::vector<std::uint8_t> payload = {0x41, 0x00, 0xFF, 0x10};
  ASSERT_TRUE(a.SendTo(kLoopback, b.LocalPort(), payload));
  // A zero-length datagram is still a datagram: Receive must answer Ok with an empty buffer, not
  // Timeout.
  ASSERT_TRUE(a.SendTo(kLoopback, b.LocalPort(), nullptr, 0));
  std::vector<std::uint8_t> got;
  UdpPeer from;
  ASSERT_EQ(b.Receive(got, &from, 5000), UdpReceive::Ok);
  EXPECT_EQ(got, payload);
  EXPECT_EQ(from.Address(), kLoopback);
  EXPECT_EQ(from.port, a.LocalPort());
  ASSERT_EQ(b.Receive(got, &from, 5000), UdpReceive::Ok);
  EXPECT_TRUE(got.empty());
  // Both datagrams have been read, so a 10 ms wait finds nothing and must answer Timeout.
  EXPECT_EQ(b.Receive(got, nullptr, 10), UdpReceive::Timeout);

  // The address fails to parse before the socket is used, so nothing is sent.
  EXPECT_FALSE(a.SendTo("not an address", b.LocalPort(), payload));
}

TEST(UdpSocket, CloseWakesABlockedReceive) {
  UdpSocket s;
  ASSERT_TRUE(s.Open(0, kLoopback));
  Event entering(true);
  UdpReceive result = UdpReceive::Ok;
  std::thread receiver([&] {
    std::vector<std::uint8_t> buf;
    entering.Set();
    // Blocks with no time limit, so only Close can end this call.
    result = s.Receive(buf);  // no time limit
  });
  ASSERT_TRUE(entering.WaitFor(kelvo::testing::kPatienceMs));
  s.Close();
  receiver.join();
  EXPECT_EQ(result, UdpReceive::Closed);
  EXPECT_FALSE(s.IsOpen());
  std::vector<std::uint8_t> buf;
  // Once closed, WakeableFd::Enter hands out -1, so Receive answers Closed at once, even with a
  // zero timeout.
  EXPECT_EQ(s.Receive(buf, nullptr, 0), UdpReceive::Closed);
  EXPECT_FALSE(s.SendTo(kLoopback, 9, {1}));
  // It can be opened again.
  EXPECT_TRUE(s.Open(0, kLoopback));
}

TEST(UdpSocket, BindAddressAndReuse) {
  UdpSocket a;
  ASSERT_TRUE(a.Open(0, kLoopback));
  // A socket that is already open refuses Open; the first binding stays in place.
  EXPECT_FALSE(a.Open(0, kLoopback));  // open already
  // Address reuse is set before the bind, so a second socket shares the port.
  UdpSocket b;
  // Both sockets set SO_REUSEADDR before they bind, so binding the port `a` already holds
  // succeeds.
  EXPECT_TRUE(b.Open(a.LocalPort(), kLoopback));

  UdpSocket bad;
  // 300 is not a valid IPv4 octet, so parsing fails and no socket is made.
  EXPECT_FALSE(bad.Open(0, "300.1.2.3"));

  // Without an address the setting decides.
  const char* old = getenv("KELVO_NET_BIND");
  // The current value is saved so the process environment can be put back for later tests.
  const std::string saved = old ? old : "";
  setenv("KELVO_NET_BIND", "not-an-address", 1);
  UdpSocket from_setting;
  // An empty bind address takes the setting, and a setting that does not parse makes Open fail.
  EXPECT_FALSE(from_setting.Open(0));
  setenv("KELVO_NET_BIND", kLoopback, 1);
  EXPECT_TRUE(from_setting.Open(0));
  if (old) {
    setenv("KELVO_NET_BIND", saved.c_str(), 1);
  } else {
    unsetenv("KELVO_NET_BIND");
  }
  UdpSocket sender;
  ASSERT_TRUE(sender.Open(0, kLoopback));
  // Proves the socket opened from the setting really listens on loopback.
  ASSERT_TRUE(sender.SendTo(kLoopback, from_setting.LocalPort(), {7}));
  std::vector<std::uint8_t> got;
  EXPECT_EQ(from_setting.Receive(got, nullptr, 5000), UdpReceive::Ok);
}

TEST(UdpSocket, AddressesOfThisHost) {
  const struct {
    const char* address;
    bool local;
  } cases[] = {
      {"127.0.0.1", true}, {"127.1.2.3", true},        {"0.0.0.0", true},
      {"192.0.2.1", false}, {"255.255.255.255", false}, {"localhost", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAddressOfThisHost(c.address), c.local) << c.address;
}

}  // namespace
}  // namespace kelvo
