// Two consoles on one machine linked as master and slave over 127.0.0.1, on
// ports picked here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/udp_socket.h"
#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// Whether a UDP socket of this machine is bound to the port.
bool UdpPortBound(std::uint16_t port) {
  char wanted[8];
  std::snprintf(wanted, sizeof wanted, ":%04X", port);
  for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local;
      fields >> slot >> local;
      if (local.size() >= 5 && local.compare(local.size() - 5, 5, wanted) == 0) return true;
    }
  }
  return false;
}

// A UDP port that nothing on this machine holds now, below the range the
// system hands out for port 0: the consoles' own senders and other tests bind
// port 0, and one of them must not be given a port picked here meanwhile.
std::uint16_t FreeUdpPort() {
  static std::uint16_t next = static_cast<std::uint16_t>(20000 + getpid() % 10000);
  for (int tries = 0; tries < 2000; ++tries) {
    const std::uint16_t port = next;
    next = static_cast<std::uint16_t>(next + 1 < 32000 ? next + 1 : 20000);
    kelvo::UdpSocket probe;
    if (!UdpPortBound(port) && probe.Open(port, "127.0.0.1")) return port;
  }
  return 0;
}

void OpenIoScreen(FlowConsole& console) {
  console.Keys("Setup");
  for (const char* key : {"System Options", "I/O"})
    ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
}

// Whether the slave still listens after `ticks` of its screen ticks.
bool StillListeningAfter(FlowConsole& slave, std::uint16_t port, int settles) {
  for (int i = 0; i < settles; ++i) {
    if (!slave.Settle() || !UdpPortBound(port)) return false;
  }
  return true;
}

// A slave follows a master that is sending: switched on in the I/O screen
// while the keep-alives already come, and started again with slave mode
// stored. Once the master goes, the slave leaves slave mode.
TEST(MasterSlave, ASlaveFollowsAMasterThatIsSending) {
  const std::uint16_t slavePort = FreeUdpPort();
  const std::uint16_t masterPort = FreeUdpPort();
  ASSERT_NE(slavePort, 0);
  ASSERT_NE(masterPort, 0);
  const std::string clientPort = std::to_string(FreeUdpPort());
  FlowConsole master({{"KELVO_LINK_PORT", std::to_string(masterPort)},
                      {"KELVO_LINK_PEER_PORT", std::to_string(slavePort)},
                      {"KELVO_LINK_CLIENT_PORT", clientPort}});
  ASSERT_TRUE(master.Started()) << master.Describe();
  FlowConsole slave({{"KELVO_LINK_PORT", std::to_string(slavePort)},
                     {"KELVO_LINK_PEER_PORT", std::to_string(masterPort)},
                     {"KELVO_LINK_CLIENT_PORT", clientPort}});
  ASSERT_TRUE(slave.Started()) << slave.Describe();

  OpenIoScreen(master);
  ASSERT_TRUE(master.SoftKey("Master")) << master.Describe();
  master.Settle();
  EXPECT_FALSE(UdpPortBound(slavePort)) << "a console listens only as slave or remote";

  OpenIoScreen(slave);
  ASSERT_TRUE(slave.SoftKey("Slave")) << slave.Describe();
  EXPECT_TRUE(slave.WaitFor([&] { return UdpPortBound(slavePort); }))
      << "the slave opens its port\n" << slave.Describe();
  EXPECT_TRUE(StillListeningAfter(slave, slavePort, 10)) << "the slave stays with its master";

  ASSERT_TRUE(slave.Restart()) << slave.Describe();
  EXPECT_TRUE(slave.WaitFor([&] { return UdpPortBound(slavePort); }))
      << "slave mode is stored and opens the port at the start\n" << slave.Describe();
  EXPECT_TRUE(StillListeningAfter(slave, slavePort, 10)) << "the started slave stays with its master";

  EXPECT_EQ(master.Quit(), 0);
  EXPECT_TRUE(slave.WaitFor([&] { return !UdpPortBound(slavePort); }))
      << "a slave whose master has gone leaves slave mode";
  EXPECT_EQ(slave.Quit(), 0);
}

}  // namespace
