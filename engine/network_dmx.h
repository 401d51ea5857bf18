// The console's levels over UDP: Art-Net ArtDmx and the console's own network
// DMX packets, one datagram per used universe and cycle. Both are switched by
// SystemFlags bits and stay silent while the console is a slave.
//
// Every send goes through an IDatagramSocket so the bytes can be checked
// exactly; the real one is a UdpSocket.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/dmx_frame.h"
#include "platform/given_or_own.h"
#include "platform/udp_socket.h"
#include "show_data/show_header.h"

namespace kelvo {

struct ShowHeader;

constexpr std::uint16_t kArtNetPort = 6454;
constexpr std::uint16_t kNetworkDmxBasePort = 4096;
constexpr std::uint32_t kNetworkPortCount = 4;
constexpr int kNetworkDmxSendBuffer = 4096;
constexpr std::size_t kArtDmxSize = 530;
constexpr std::size_t kVcDmxSize = 536;
// Art-Net port addresses are 15 bits wide.
constexpr std::uint32_t kArtNetUniverseCount = 0x8000;

// One datagram endpoint of a sender.
class IDatagramSocket {
 public:
  virtual ~IDatagramSocket() = default;
  // Binds to the port (0: any) on the address ("" any); SO_REUSEADDR first.
  virtual bool Open(std::uint16_t bind_port, const std::string& bind_address) = 0;
  virtual bool EnableBroadcast(bool on) = 0;
  virtual bool SetSendBuffer(int bytes) = 0;
  virtual bool SendTo(const std::string& address, std::uint16_t port, const std::uint8_t* data,
                      std::size_t n) = 0;
  virtual void Close() = 0;
};

// The real endpoint over a UdpSocket.
class UdpDatagramSocket final : public IDatagramSocket {
 public:
  bool Open(std::uint16_t bind_port, const std::string& bind_address) override;
  bool EnableBroadcast(bool on) override { return socket_.EnableBroadcast(on); }
  bool SetSendBuffer(int bytes) override { return socket_.SetSendBuffer(bytes); }
  bool SendTo(const std::string& address, std::uint16_t port, const std::uint8_t* data,
              std::size_t n) override {
    return socket_.SendTo(address, port, data, n);
  }
  void Close() override { socket_.Close(); }

 private:
  UdpSocket socket_;
};

using DatagramSocketFactory = std::function<std::unique_ptr<IDatagramSocket>()>;

// Where and how the senders reach the network. The defaults come from the
// settings (KELVO_NET_TARGET, KELVO_NET_BIND) and the protocols' own ports;
// tests point everything at 127.0.0.1 and ports of their own.
struct NetworkOutputConfig {
  std::string target;        // destination address of both protocols
  std::string bind_address;  // "" any
  std::uint16_t art_net_port = kArtNetPort;           // destination port
  std::uint16_t art_net_bind_port = kArtNetPort;      // local port of the Art-Net socket
  std::uint16_t network_dmx_base_port = kNetworkDmxBasePort;  // destination 4096 + n
  DatagramSocketFactory make_socket;
  // Whether the current user may send network DMX; none sends nothing.
  std::function<bool()> network_output_right;
  // Where an open failure is told (once per failure, not per cycle).
  std::function<void(const std::string&)> report;
  // Flags and port numbers; the sender's own when null.
  const ShowHeader* header = nullptr;

  static NetworkOutputConfig FromSettings();
};

// The packet of one network DMX port, kept as fields and serialised field by
// field in front of every send.
struct VcDmxPacket {
  std::uint16_t port_number = 0;  // 4096 + n
  std::uint16_t sequence = 0;
  std::uint16_t length = 0;
  std::uint8_t kind = 0x65;  // byte 9
  std::uint8_t header_size = 0;  // byte 10, 20 once sent
  std::uint16_t checksum = 0;
  std::uint8_t levels[kDmxUniverseSize] = {};
};

// Sum modulo 65536 of the 256 little-endian words of the levels.
std::uint16_t NetworkDmxChecksum(DmxFrame::Universe levels);
// Writes the 536 bytes of the packet; returns the count written.
std::size_t SerializeVcDmx(const VcDmxPacket& packet, std::uint8_t* out);
// Writes the 530 bytes of an ArtDmx packet for the universe.
std::size_t SerializeArtDmx(std::uint8_t sequence, std::uint16_t universe,
                            DmxFrame::Universe levels, std::uint8_t* out);

class ArtNetSender {
 public:
  explicit ArtNetSender(NetworkOutputConfig& config) : config_(config) {}

  // Opens the socket bound to the Art-Net port, or to a port of the system's
  // choice when the target is this host. A failed bind closes it and is told
  // once until an open succeeds again.
  bool OpenArtNet();
  void Close();
  bool IsOpen() const { return socket_ != nullptr; }
  // True from a failed open until the socket is closed or opened again; read
  // by the screens while the output side reopens.
  bool BindFailed() const { return bind_failed_; }

  // Sends the levels as the universe's ArtDmx; a universe outside the 15-bit
  // range is skipped. The universe's sequence counter advances with every
  // datagram prepared.
  bool SendArtDmx(std::uint16_t universe, DmxFrame::Universe levels);
  std::uint8_t Sequence(std::uint16_t universe) const {
    return universe < kArtNetUniverseCount ? sequence_[universe] : 0;
  }

 private:
  NetworkOutputConfig& config_;
  std::unique_ptr<IDatagramSocket> socket_;
  bool failure_told_ = false;
  std::atomic<bool> bind_failed_{false};
  std::uint8_t sequence_[kArtNetUniverseCount] = {};
  std::uint8_t buffer_[kArtDmxSize] = {};
};

// Both protocols for the four output ports. Opened from the command side
// (engine thread), sent from the output thread; a cycle that meets a port
// being reopened skips it.
class CNetworkOutput {
 public:
  explicit CNetworkOutput(NetworkOutputConfig config);
  CNetworkOutput(const CNetworkOutput&) = delete;
  CNetworkOutput& operator=(const CNetworkOutput&) = delete;

  // Closes port p and opens it again for network port n (65535: stays
  // closed; so does an n whose UDP port 4096 + n would not exist).
  void OpenNetworkDmxPort(std::uint16_t n, std::uint32_t p);
  // Closes the Art-Net socket and opens it again while "ArtNet" is set.
  void ReopenArtNet();
  // Opens what the show header's flags and port numbers ask for, and from
  // then on follows them: every send first reopens what a change of the
  // "Net" or "ArtNet" switch or of a port number touched (a show load and
  // the I/O screens change them).
  void ApplySettings();
  // Closes everything and stops following the settings.
  void CloseAll();

  // The per-cycle send of the output levels; `used` tells which of the four
  // universes the rig patches.
  void SendNetworkFrames(const DmxFrame& levels,
                         const std::array<bool, kNetworkPortCount>& used);

  bool PortOpen(std::uint32_t p) const { return p < kNetworkPortCount && ports_[p].socket; }
  const VcDmxPacket& Packet(std::uint32_t p) const { return ports_[p].packet; }
  ArtNetSender& ArtNet() { return art_net_; }

 private:
  struct Port {
    std::unique_ptr<IDatagramSocket> socket;
    std::uint16_t network_port = 0;  // n
    VcDmxPacket packet;
    bool failure_told = false;
  };
  // What the senders are open for.
  struct OutputSettings {
    bool net = false;
    bool art_net = false;
    std::uint16_t ports[kNetworkPortCount] = {};
    friend bool operator==(const OutputSettings&, const OutputSettings&) = default;
  };
  OutputSettings Wanted() const;
  // Reopens what differs from the applied settings (all of it when none
  // are); apply_m_ held.
  void Apply(const OutputSettings& want, bool all);
  void FollowSettings();
  const ShowHeader& Header() const;
  void Tell(const std::string& text);

  NetworkOutputConfig config_;
  GivenOrOwn<const ShowHeader> header_;
  // Held while settings are applied: by the command side, and tried by the
  // sender, which leaves a change to the next cycle rather than wait.
  std::mutex apply_m_;
  OutputSettings applied_;
  bool following_ = false;
  // Held by the sender for a whole cycle and by a reopen, so a cycle never
  // uses a socket while it is replaced.
  std::mutex m_;
  Port ports_[kNetworkPortCount];
  ArtNetSender art_net_{config_};
  std::uint8_t send_buffer_[kVcDmxSize + 2] = {};
};

}  // namespace kelvo
