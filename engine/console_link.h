// The UDP link to other consoles and to a remote-control client. As master
// the console sends a keep-alive every output cycle and forwards its front
// panel's raw messages; as slave it feeds a master's raw messages into its
// own serial input; with remote control a client connects, presses keys and
// turns wheels, and gets the command line, the wheel labels and the lamps.
//
// Every datagram is checked before it acts: keys and wheels only from the
// connected client while remote control or slave mode is on, raw panel messages and
// keep-alives only from the master while in slave mode, nothing from this
// console's own sockets. A second client cannot take over a connection.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "engine/output_tick.h"
#include "platform/clock.h"
#include "platform/given_or_own.h"
#include "platform/thread.h"
#include "show_data/show_header.h"
#include "platform/udp_socket.h"

namespace kelvo {

struct ShowHeader;

constexpr std::uint16_t kLinkListenPort = 3028;
constexpr std::uint16_t kLinkClientPort = 3027;
constexpr std::size_t kLinkReceiveSize = 4096;
constexpr std::size_t kLinkRawMessageMax = 133;
constexpr std::uint32_t kLinkConnectionMs = 5000;
constexpr std::uint32_t kLinkStateKeepAliveMs = 1000;
constexpr std::size_t kLinkLampPacketSize = 20;
constexpr std::size_t kLinkWheelLabelMax = 63;
constexpr std::uint32_t kLinkLampKeys = 234;

namespace linkmsg {
constexpr std::uint8_t kKey = 11;
constexpr std::uint8_t kWheel91 = 91;
constexpr std::uint8_t kWheel92 = 92;
constexpr std::uint8_t kWheel93 = 93;
constexpr std::uint8_t kWheel96 = 96;
constexpr std::uint8_t kWheel97 = 97;
constexpr std::uint8_t kWheel98 = 98;
constexpr std::uint8_t kConnectRequest = 234;
constexpr std::uint8_t kConnect = 235;
constexpr std::uint8_t kKeepAlive = 254;
constexpr std::uint8_t kRawPanel = 201;
constexpr std::uint8_t kCommandLine = 230;
constexpr std::uint8_t kWheelLabel = 3;
constexpr std::uint8_t kLamps = 32;
}  // namespace linkmsg

// Sum of the bytes modulo 256.
std::uint8_t LinkChecksum(const std::uint8_t* p, std::size_t n);
// {type, b1, b2, checksum}.
std::array<std::uint8_t, 4> LinkMessage4(std::uint8_t type, std::uint8_t b1, std::uint8_t b2);
// Length of a checked message type; 0 for a type the link does not know.
std::size_t LinkMessageLength(std::uint8_t type);

// Key index -> panel control (0xFFFF none), 128 rows.
const std::array<std::uint16_t, 128>& RemoteKeyTable();
// Lamp bits of a panel key code: {steady colour, flashing colour}, 0xFFFF none.
struct LampBitPair {
  std::uint16_t steady = 0xFFFF;
  std::uint16_t flashing = 0xFFFF;
};
constexpr std::uint32_t kLampBitRows = 208;
const std::array<LampBitPair, kLampBitRows>& LampBitTable();

// {230, 0, n, text with its NUL (n bytes), checksum}; a text longer than 254
// characters is cut. Returns the size written (at most 259).
std::size_t BuildCommandLinePacket(const char* text, std::uint8_t* out);
// {3, wheel, len, label (at most 63 characters), NUL, checksum}: len + 5 bytes.
std::size_t BuildWheelLabelPacket(std::uint8_t wheel, const char* label, std::uint8_t* out);
// The key code whose lamp bits a lamp word lights: playback keys (138 and up)
// move with the panel's page size; kNone32 when the key is dropped.
std::uint32_t LampPacketKey(std::uint32_t code, std::uint32_t page_size_mode);
// {32, 0, 16, 128 lamp bits, checksum} from the lamp words of the key codes
// 0 .. 233 (low byte state, high byte colours).
void BuildLampPacket(const std::uint16_t* lamps, std::uint32_t page_size_mode,
                     std::uint8_t blink_phase, std::uint8_t out[kLinkLampPacketSize]);

// What became of a datagram.
enum class LinkVerdict {
  Taken,
  Off,          // neither slave mode nor remote control is on
  Own,          // one of this console's own datagrams
  WrongSource,  // not the connected client, not the master
  NotAllowed,   // a message the current mode does not take
  Malformed,    // empty, unknown type, short or oversized
  BadChecksum,
};
const char* LinkVerdictText(LinkVerdict v);

struct ConsoleLinkConfig {
  std::string target;        // where broadcasts go (KELVO_NET_TARGET, else 255.255.255.255)
  std::string bind_address;  // "" any
  std::uint16_t listen_port = kLinkListenPort;  // KELVO_LINK_PORT
  std::uint16_t peer_port = kLinkListenPort;    // the other consoles' port, KELVO_LINK_PEER_PORT
  std::uint16_t client_port = kLinkClientPort;  // answers and state packets, KELVO_LINK_CLIENT_PORT
  // The master a slave follows (KELVO_LINK_MASTER); empty: the first console
  // whose keep-alive reaches it in slave mode, until slave mode ends.
  std::string master;
  std::function<void(const std::string&)> report;
  ShowHeader* header = nullptr;  // the link's own when null
  IClock* clock = nullptr;       // the process clock when null

  static ConsoleLinkConfig FromSettings();
};

struct ConsoleLinkCallbacks {
  std::function<bool(std::uint32_t control, std::uint8_t state, std::uint32_t extra,
                     std::uint32_t auto_release)>
      remote_key;
  std::function<bool(const std::uint8_t* data, std::int32_t n)> raw_message;
};

// What the state packets carry, read by the screen tick.
struct LinkScreenState {
  std::uint8_t zones = 0;  // 0x01 lamps, 0x08 command line, 0x10 wheel labels
  const char* command_line = nullptr;
  const char* wheel_labels[3] = {};
  const std::uint16_t* lamps = nullptr;  // kLinkLampKeys words
  std::uint8_t blink_phase = 0;
  std::uint32_t page_size_mode = 1;
};

class CConsoleLink {
 public:
  CConsoleLink(ConsoleLinkConfig config, ConsoleLinkCallbacks callbacks,
               LinkWatchdogCounters& watchdog);
  ~CConsoleLink() { Stop(); }
  CConsoleLink(const CConsoleLink&) = delete;
  CConsoleLink& operator=(const CConsoleLink&) = delete;

  // Opens the send socket and starts the receive thread, which listens only
  // while slave mode or remote control is on.
  bool Start();
  void Stop();
  // Opens or closes the listening socket as the flags ask; the receive
  // thread calls it between datagrams. True while listening.
  bool FollowFlags();
  bool Listening() const { return receive_.IsOpen(); }
  std::uint16_t ListenPort() const { return receive_.LocalPort(); }
  std::uint16_t SendPort() const { return send_.LocalPort(); }

  // Sends nothing unless master mode or remote control is on.
  bool SendTo(const std::uint8_t* data, std::size_t n, const std::string& address,
              std::uint16_t port);
  // Counted and sent to the other consoles ({201, message}).
  bool SendRaw(const std::uint8_t* data, std::size_t n);
  bool SendKeepAlive();

  LinkVerdict OnDatagram(const std::uint8_t* data, std::size_t n, const UdpPeer& from);
  // Run on every screen tick: the state packets to the connected client, and
  // the keep-alive of this path once a second. 1 when packets went out.
  std::uint32_t SendStatePackets(const LinkScreenState& state);

  bool Connected() const;
  UdpPeer Peer() const;
  std::uint32_t RawReceived() const { return raw_received_.load(); }
  std::uint32_t RawSent() const { return raw_sent_.load(); }
  std::uint32_t Refused() const { return refused_.Count(); }
  // In a quiet moment: tells the refusals summed since the last line, once
  // the interval is over (the receive loop calls it).
  void TellRefusals();

 private:
  const ShowHeader& Header() const;
  IClock& Clock() const;
  bool IsOwn(const UdpPeer& from) const;
  LinkVerdict Checked(const std::uint8_t* data, std::size_t n, const UdpPeer& from);
  LinkVerdict FromClient(const std::uint8_t* m, const UdpPeer& from);
  LinkVerdict FromMaster(std::uint8_t type, const std::uint8_t* data, std::size_t n,
                         const UdpPeer& from);
  bool IsMaster(const UdpPeer& from);
  bool SendToPeer(const std::uint8_t* data, std::size_t n);
  void Refuse(LinkVerdict v, const UdpPeer& from);
  std::uint32_t RefusalClockMs() const { return Clock().TickCount(); }
  void ReceiveLoop(std::stop_token stop);

  ConsoleLinkConfig config_;
  GivenOrOwn<ShowHeader> header_;
  ConsoleLinkCallbacks callbacks_;
  LinkWatchdogCounters& watchdog_;
  UdpSocket send_;
  UdpSocket receive_;
  WorkerThread thread_;
  std::atomic<bool> listen_failure_told_{false};

  // The connection and the master: the link's thread, the output tick and
  // the screen's repaint. A leaf: the callbacks run after it is let go.
  mutable std::mutex m_;
  bool connected_ = false;
  UdpPeer peer_;
  std::uint32_t connection_ms_ = 0;
  bool has_master_ = false;
  UdpPeer master_;
  // State-packet path, timer thread only.
  bool has_previous_call_ = false;
  std::uint32_t previous_call_ = 0;
  bool was_connected_ = false;
  bool has_keep_alive_ = false;
  std::uint32_t last_keep_alive_ = 0;

  std::atomic<std::uint32_t> raw_received_{0};
  std::atomic<std::uint32_t> raw_sent_{0};
  DatagramRefusals refused_{"Console link"};
};

}  // namespace kelvo
