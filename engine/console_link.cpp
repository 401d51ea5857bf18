/*
 * Links this console to remote clients and to a master console over UDP, and builds the
 * fixed-format messages both sides exchange. Start opens a send socket and a receive thread. The
 * thread opens or closes the listening socket by the show header's flags and passes each datagram
 * through Checked, which sorts it by source, length and checksum into FromMaster or FromClient.
 * Connection state (connected_, peer_, master_, connection_ms_) is shared under m_ between that
 * thread and SendStatePackets. SendStatePackets keeps the connection timed, sends keep-alives, and
 * pushes the selected screen zones to the connected client.
 */
#include "engine/console_link.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/kelvo_types.h"
#include "platform/settings.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
constexpr const char* kBroadcast = "255.255.255.255";
constexpr int kReceivePollMs = 100;

// Gives 0 for empty or unparsable text and otherwise the address in host byte order, so it can be
// compared with UdpPeer::ipv4.
std::uint32_t ParseAddress(const std::string& text) {
  in_addr a{};
  if (text.empty() || ::inet_pton(AF_INET, text.c_str(), &a) != 1) return 0;
  return ntohl(a.s_addr);
}

}  // namespace

// This is the byte sum modulo 256. Every message ends with the sum of the bytes before it.
std::uint8_t LinkChecksum(const std::uint8_t* p, std::size_t n) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + p[i]);
  return sum;
}

// The fourth byte is the checksum of the first three.
std::array<std::uint8_t, 4> LinkMessage4(std::uint8_t type, std::uint8_t b1, std::uint8_t b2) {
  std::array<std::uint8_t, 4> m{type, b1, b2, 0};
  m[3] = LinkChecksum(m.data(), 3);
  return m;
}

// Lists only the types this side accepts with a fixed length. Any other type gives 0, which
// Checked treats as malformed.
std::size_t LinkMessageLength(std::uint8_t type) {
  switch (type) {
    case linkmsg::kKey:
    case linkmsg::kWheel91:
    case linkmsg::kWheel92:
    case linkmsg::kWheel93:
    case linkmsg::kWheel96:
    case linkmsg::kWheel97:
    case linkmsg::kWheel98:
    case linkmsg::kConnectRequest:
    case linkmsg::kConnect:
    case linkmsg::kKeepAlive:
      return 4;
    default:
      return 0;
  }
}

// Built once on first use. Slots missing from the rows stay kNone16, which FromClient ignores. An
// index may appear in several rows, and the later row wins.
const std::array<std::uint16_t, 128>& RemoteKeyTable() {
  static const std::array<std::uint16_t, 128> table = [] {
    std::array<std::uint16_t, 128> t;
    t.fill(kNone16);
    static const std::uint16_t rows[][2] = {
        {1, 43},   {2, 44},   {3, 45},   {16, 21},  {17, 22},  {18, 28},  {19, 29},  {20, 51},
        {21, 52},  {22, 57},  {23, 56},  {24, 60},  {25, 6},   {26, 38},  {27, 39},  {28, 8},
        {30, 13},  {31, 35},  {32, 36},  {33, 8},   {34, 18},  {35, 19},  {36, 20},  {37, 25},
        {38, 26},  {39, 27},  {40, 48},  {41, 49},  {42, 50},  {43, 54},  {44, 55},  {45, 6},
        {46, 11},  {47, 30},  {50, 40},  {51, 37},  {52, 59},  {55, 23},  {59, 16},  {60, 9},
        {62, 32},  {63, 17},  {67, 31},  {68, 15},  {72, 53},  {73, 5},   {91, 116}, {92, 117},
        {93, 118}, {97, 120}, {98, 119}, {103, 14}, {120, 37}, {121, 7},  {122, 7},  {123, 6},
        {124, 12}};
    for (const auto& r : rows) t[r[0]] = r[1];
    return t;
  }();
  return table;
}

// Built once on first use. Each row pairs a flashing bit and a steady bit in the lamp packet, and
// unlisted fields stay 0.
const std::array<LampBitPair, kLampBitRows>& LampBitTable() {
  static const std::array<LampBitPair, kLampBitRows> table = [] {
    std::array<LampBitPair, kLampBitRows> t{};
    static const std::uint16_t flashing[][2] = {
        {4, 1},   {6, 2},   {7, 0},   {9, 31},  {10, 49}, {16, 23}, {17, 21}, {19, 22},
        {21, 18}, {22, 3},  {23, 4},  {24, 5},  {32, 9},  {37, 30}, {39, 65}, {40, 20},
        {41, 16}, {42, 17}, {74, 23}};
    for (const auto& r : flashing) t[r[0]].flashing = r[1];
    t[55].steady = 291;
    t[56].steady = 293;
    for (std::uint16_t i = 0; i < 10; ++i) {
      t[95 + i].steady = static_cast<std::uint16_t>(193 + 2 * i);
      t[105 + i].steady = static_cast<std::uint16_t>(97 + 2 * i);
    }
    return t;
  }();
  return table;
}

// For the text "GO": len 2 and n 3, so the text goes at offsets 3 to 4, its NUL at 5 and the
// checksum of the first 6 bytes at 6, and 7 bytes are returned. The length byte counts the NUL.
// Text is cut at 254 characters, so the largest packet is 259 bytes.
std::size_t BuildCommandLinePacket(const char* text, std::uint8_t* out) {
  std::size_t len = text ? ::strnlen(text, 254) : 0;
  const std::size_t n = len + 1;  // with the NUL
  out[0] = linkmsg::kCommandLine;
  out[1] = 0;
  out[2] = static_cast<std::uint8_t>(n);
  if (len) std::memcpy(out + 3, text, len);
  out[3 + len] = 0;
  out[3 + n] = LinkChecksum(out, 3 + n);
  return n + 4;
}

// Unlike the command line, the length byte counts only the label. A NUL follows it and then the
// checksum, so a label of L characters gives L + 5 bytes.
std::size_t BuildWheelLabelPacket(std::uint8_t wheel, const char* label, std::uint8_t* out) {
  const std::size_t len = label ? ::strnlen(label, kLinkWheelLabelMax) : 0;
  out[0] = linkmsg::kWheelLabel;
  out[1] = wheel;
  out[2] = static_cast<std::uint8_t>(len);
  if (len) std::memcpy(out + 3, label, len);
  out[3 + len] = 0;
  out[4 + len] = LinkChecksum(out, 4 + len);
  return len + 5;
}

// Codes below the first playback key go through unchanged, and so do modes above 3. In mode 2,
// code 150 gives i = 12, which is past the first 24 but below 48, so it maps to 138 + 12 + 24 =
// 174. Keys past second_below have no place on the panel, and mode 0 maps no playback key at all.
std::uint32_t LampPacketKey(std::uint32_t code, std::uint32_t page_size_mode) {
  constexpr std::uint32_t kFirstPlaybackKey = 138;
  if (code < kFirstPlaybackKey) return code;
  const std::uint32_t i = code - kFirstPlaybackKey;
  // The client's panel shows fewer playback keys than the page holds: each
  // page size moves the keys the panel has onto its own.
  struct Shift {
    std::uint32_t first_below, first_add, second_below, second_add;
  };
  static const Shift shifts[4] = {{0, 0, 0, 0}, {12, 36, 24, 72}, {24, 24, 48, 48}, {36, 12, 72, 24}};
  if (page_size_mode > 3) return code;
  const Shift& s = shifts[page_size_mode];
  if (i < s.first_below) return kFirstPlaybackKey + i + s.first_add;
  if (i < s.second_below) return kFirstPlaybackKey + i + s.second_add;
  return kNone32;
}

void BuildLampPacket(const std::uint16_t* lamps, std::uint32_t page_size_mode,
                     std::uint8_t blink_phase, std::uint8_t out[kLinkLampPacketSize]) {
  // The packet carries 16 bytes of lamp bits from offset 3, which is 128 bits, and its checksum at
  // offset 19.
  std::memset(out, 0, kLinkLampPacketSize);
  out[0] = linkmsg::kLamps;
  out[2] = 16;
  const auto set_bit = [out](std::uint16_t bit) {
    if (bit < 128) out[3 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  };
  for (std::uint32_t k = 0; k < kLinkLampKeys; ++k) {
    const std::uint32_t key = LampPacketKey(k, page_size_mode);
    if (key >= kLampBitRows) continue;
    // The low byte of a lamp word is its state and the high byte holds two colour nibbles. The
    // high nibble is shown when the state is below 128 and either the 0x40 blink bit is clear or
    // the blink phase is 0. Otherwise the low nibble is shown.
    const std::uint8_t state = static_cast<std::uint8_t>(lamps[k]);
    const std::uint8_t colours = static_cast<std::uint8_t>(lamps[k] >> 8);
    const bool first = state < 128 && (!(state & 0x40) || blink_phase == 0);
    const std::uint8_t colour = first ? colours >> 4 : colours & 0x0F;
    const LampBitPair& bits = LampBitTable()[key];
    // A lamp word of 0x4140 in blink phase 0 gives colour 4, which sets only the steady bit. In
    // phase 1 it gives colour 1, which sets only the flashing bit.
    if (colour & 0x03) set_bit(bits.flashing);
    if (colour & 0x04) set_bit(bits.steady);
  }
  out[19] = LinkChecksum(out, 19);
}

const char* LinkVerdictText(LinkVerdict v) {
  switch (v) {
    case LinkVerdict::Taken: return "taken";
    case LinkVerdict::Off: return "link off";
    case LinkVerdict::Own: return "own datagram";
    case LinkVerdict::WrongSource: return "not from the connected client or the master";
    case LinkVerdict::NotAllowed: return "not taken in the current mode";
    case LinkVerdict::Malformed: return "malformed";
    case LinkVerdict::BadChecksum: return "bad checksum";
  }
  return "?";
}

// Each port can be overridden by its setting name, and the master address comes from settings.
ConsoleLinkConfig ConsoleLinkConfig::FromSettings() {
  ConsoleLinkConfig c;
  c.target = NetTargetAddress(kBroadcast);
  c.bind_address = NetBindAddress();
  c.listen_port = PortSetting("KELVO_LINK_PORT", kLinkListenPort);
  c.peer_port = PortSetting("KELVO_LINK_PEER_PORT", kLinkListenPort);
  c.client_port = PortSetting("KELVO_LINK_CLIENT_PORT", kLinkClientPort);
  c.master = Settings::Instance().Get("KELVO_LINK_MASTER");
  c.report = [](const std::string& text) { std::fprintf(stderr, "KelvoVGA: %s\n", text.c_str()); };
  return c;
}

CConsoleLink::CConsoleLink(ConsoleLinkConfig config, ConsoleLinkCallbacks callbacks,
                           LinkWatchdogCounters& watchdog)
    : config_(std::move(config)), header_(config_.header), callbacks_(std::move(callbacks)), watchdog_(watchdog) {}

const ShowHeader& CConsoleLink::Header() const {
  return *header_;
}

IClock& CConsoleLink::Clock() const { return config_.clock ? *config_.clock : DefaultClock(); }

bool CConsoleLink::Start() {
  // Binding to port 0 lets the system pick the send port. Broadcast is enabled only when the
  // socket opened, since the default target is the broadcast address.
  if (!send_.IsOpen() && send_.Open(0, config_.bind_address)) send_.EnableBroadcast(true);
  FollowFlags();
  return thread_.Start("kelvo-link", ThreadPriority::Highest,
                       [this](std::stop_token st) { ReceiveLoop(st); });
}

void CConsoleLink::Stop() {
  thread_.RequestStop();
  receive_.Close();
  thread_.Join();
  receive_.Close();
  send_.Close();
}

bool CConsoleLink::FollowFlags() {
  // The receive socket stays open only while the header's HasFlag accepts SlaveEna | RemoteEna.
  const bool want = Header().HasFlag(SystemFlag::SlaveEna | SystemFlag::RemoteEna);
  if (!Header().HasFlag(SystemFlag::SlaveEna)) {
    // A new slave mode follows whichever master keeps it alive then.
    std::lock_guard lock(m_);
    has_master_ = false;
  }
  if (!want) {
    receive_.Close();
    return false;
  }
  if (receive_.IsOpen()) return true;
  if (!receive_.Open(config_.listen_port, config_.bind_address)) {
    // The failure is reported once, and again only after a later open has succeeded.
    if (!listen_failure_told_.exchange(true) && config_.report)
      config_.report("Console link: cannot listen on UDP port " +
                     std::to_string(config_.listen_port));
    return false;
  }
  listen_failure_told_ = false;
  return true;
}

void CConsoleLink::ReceiveLoop(std::stop_token stop) {
  std::vector<std::uint8_t> buffer;
  while (!stop.stop_requested()) {
    if (!FollowFlags()) {
      // Nothing to listen for: look at the flags again shortly.
      std::this_thread::sleep_for(std::chrono::milliseconds(kReceivePollMs));
      continue;
    }
    UdpPeer from;
    // A receive that times out also gives the batched refusal reports their chance to go out.
    if (receive_.Receive(buffer, &from, kReceivePollMs) == UdpReceive::Ok)
      OnDatagram(buffer.data(), buffer.size(), from);
    else
      TellRefusals();
  }
}

bool CConsoleLink::SendTo(const std::uint8_t* data, std::size_t n, const std::string& address,
                          std::uint16_t port) {
  // Nothing is sent unless the header's HasFlag accepts MasterEna | RemoteEna.
  if (!Header().HasFlag(SystemFlag::MasterEna | SystemFlag::RemoteEna)) return false;
  return send_.SendTo(address, port, data, n);
}

bool CConsoleLink::SendRaw(const std::uint8_t* data, std::size_t n) {
  raw_sent_.fetch_add(1);
  return SendTo(data, n, config_.target, config_.peer_port);
}

bool CConsoleLink::SendKeepAlive() {
  const auto m = LinkMessage4(linkmsg::kKeepAlive, 0, 0);
  return SendTo(m.data(), m.size(), config_.target, config_.peer_port);
}

bool CConsoleLink::SendToPeer(const std::uint8_t* data, std::size_t n) {
  UdpPeer peer = Peer();
  return SendTo(data, n, peer.Address(), config_.client_port);
}

bool CConsoleLink::Connected() const {
  std::lock_guard lock(m_);
  return connected_;
}

UdpPeer CConsoleLink::Peer() const {
  std::lock_guard lock(m_);
  return peer_;
}

bool CConsoleLink::IsOwn(const UdpPeer& from) const {
  const std::uint16_t listen = receive_.LocalPort();
  const std::uint16_t send = send_.LocalPort();
  // Our own broadcasts come back from one of our two local ports on an address of this host, and
  // they are dropped as Own.
  if (from.port != send && from.port != listen) return false;
  return IsAddressOfThisHost(from.Address());
}

void CConsoleLink::Refuse(LinkVerdict v, const UdpPeer& from) {
  // Own and Off datagrams are dropped without a report. Other refusals are added to refused_ with
  // the time and told later by TellDue.
  if (v == LinkVerdict::Off || v == LinkVerdict::Own) return;
  refused_.Add("from " + from.Text() + " (" + LinkVerdictText(v) + ")", RefusalClockMs(),
               config_.report);
}

void CConsoleLink::TellRefusals() { refused_.TellDue(RefusalClockMs(), config_.report); }

LinkVerdict CConsoleLink::OnDatagram(const std::uint8_t* data, std::size_t n,
                                     const UdpPeer& from) {
  const LinkVerdict v = Checked(data, n, from);
  if (v != LinkVerdict::Taken) Refuse(v, from);
  return v;
}

// The order of the checks matters: source, then size, then type. Raw panel messages are forwarded
// to the master path without a checksum, and every other type must carry a valid checksum in its
// fixed length before it is acted on.
LinkVerdict CConsoleLink::Checked(const std::uint8_t* data, std::size_t n, const UdpPeer& from) {
  if (IsOwn(from)) return LinkVerdict::Own;
  if (!Header().HasFlag(SystemFlag::SlaveEna | SystemFlag::RemoteEna)) return LinkVerdict::Off;
  // Addresses whose first octet has none of these bits were never taken.
  if (((from.ipv4 >> 24) & 0x5B) == 0) return LinkVerdict::WrongSource;
  if (n == 0 || n > kLinkReceiveSize) return LinkVerdict::Malformed;
  const std::uint8_t type = data[0];
  if (type == linkmsg::kRawPanel) {
    if (n - 1 > kLinkRawMessageMax) return LinkVerdict::Malformed;
    return FromMaster(type, data, n, from);
  }
  const std::size_t len = LinkMessageLength(type);
  if (len == 0 || n < len) return LinkVerdict::Malformed;
  if (LinkChecksum(data, len - 1) != data[len - 1]) return LinkVerdict::BadChecksum;
  if (type == linkmsg::kKeepAlive) return FromMaster(type, data, n, from);
  return FromClient(data, from);
}

bool CConsoleLink::IsMaster(const UdpPeer& from) {
  std::lock_guard lock(m_);
  // A configured master address overrides the adopted one, and an address that cannot be parsed
  // matches only 0.0.0.0.
  if (!config_.master.empty()) return from.ipv4 == ParseAddress(config_.master);
  return has_master_ && master_ == from;
}

LinkVerdict CConsoleLink::FromMaster(std::uint8_t type, const std::uint8_t* data, std::size_t n,
                                     const UdpPeer& from) {
  if (!Header().HasFlag(SystemFlag::SlaveEna)) return LinkVerdict::NotAllowed;
  if (type == linkmsg::kKeepAlive) {
    {
      std::lock_guard lock(m_);
      // With no configured master, the first keep-alive received in slave mode makes its sender
      // the master until slave mode is switched off.
      if (config_.master.empty() && !has_master_) {
        has_master_ = true;
        master_ = from;
      }
    }
    if (!IsMaster(from)) return LinkVerdict::WrongSource;
    // Each keep-alive from the master resets the watchdog's silence count.
    watchdog_.silence_ms = 0;
    return LinkVerdict::Taken;
  }
  if (!IsMaster(from)) return LinkVerdict::WrongSource;
  raw_received_.fetch_add(1);
  if (callbacks_.raw_message)
    callbacks_.raw_message(data + 1, static_cast<std::int32_t>(n - 1));
  return LinkVerdict::Taken;
}

LinkVerdict CConsoleLink::FromClient(const std::uint8_t* m, const UdpPeer& from) {
  const std::uint8_t type = m[0];
  // Both connect types claim the link for the sender and restart its connection time. The same
  // type is echoed to the client port as the answer.
  if (type == linkmsg::kConnectRequest || type == linkmsg::kConnect) {
    {
      std::lock_guard lock(m_);
      // A connection belongs to its client until it lapses.
      if (connected_ && peer_ != from) return LinkVerdict::WrongSource;
      connected_ = true;
      peer_ = from;
      connection_ms_ = 0;
    }
    const auto answer = LinkMessage4(type, 0, 0);
    SendToPeer(answer.data(), answer.size());
    return LinkVerdict::Taken;
  }
  {
    std::lock_guard lock(m_);
    if (!connected_ || peer_ != from) return LinkVerdict::WrongSource;
  }
  if (!callbacks_.remote_key) return LinkVerdict::Taken;
  if (type == linkmsg::kKey) {
    // The low 7 bits choose the table row, and a set top bit means the key was released (0) rather
    // than pressed (1).
    const std::uint16_t control = RemoteKeyTable()[m[2] & 0x7F];
    if (control != kNone16) callbacks_.remote_key(control, (m[2] & 0x80) ? 0 : 1, 0, 1);
    return LinkVerdict::Taken;
  }
  // kWheel96 reads the kWheel91 row. A wheel passes the low byte of its row as the control and its
  // signed byte times 32 as the delta, so a byte of 0xFE gives -64, handed on as a 32-bit
  // two's-complement value.
  const std::uint8_t row = type == linkmsg::kWheel96 ? linkmsg::kWheel91 : type;
  const std::uint32_t control = RemoteKeyTable()[row] & 0xFF;
  const std::int32_t delta = static_cast<std::int8_t>(m[2]) * 32;
  callbacks_.remote_key(control, 1, static_cast<std::uint32_t>(delta), 0);
  return LinkVerdict::Taken;
}

std::uint32_t CConsoleLink::SendStatePackets(const LinkScreenState& state) {
  const std::uint32_t now = Clock().TickCount();
  bool connected;
  {
    std::lock_guard lock(m_);
    // Time counts towards the connection only between two calls that both found it connected.
    if (has_previous_call_ && was_connected_ && connected_)
      connection_ms_ += TicksBetween(previous_call_, now);
    connected = connected_;
  }
  // Keep-alives go to the target on the client port at most once per kLinkStateKeepAliveMs,
  // whether or not a client is connected.
  if (!has_keep_alive_ || TicksBetween(last_keep_alive_, now) > kLinkStateKeepAliveMs) {
    const auto m = LinkMessage4(linkmsg::kKeepAlive, 0, 0);
    SendTo(m.data(), m.size(), config_.target, config_.client_port);
    has_keep_alive_ = true;
    last_keep_alive_ = now;
  }
  has_previous_call_ = true;
  previous_call_ = now;
  was_connected_ = connected;
  if (!connected) return 0;
  {
    std::lock_guard lock(m_);
    // A connection lapses after kLinkConnectionMs unless the client sends a connect message again,
    // which resets the time to 0.
    if (connection_ms_ >= kLinkConnectionMs) {
      connected_ = false;
      peer_ = UdpPeer{};
      was_connected_ = false;
      return 0;
    }
  }
  // The buffer holds the largest command-line packet of 259 bytes.
  std::uint8_t buffer[260];
  // Zone bit 0x08 sends the command line, 0x10 sends the three wheel labels and 0x01 sends the
  // lamps.
  if ((state.zones & 0x08) && state.command_line)
    SendToPeer(buffer, BuildCommandLinePacket(state.command_line, buffer));
  if (state.zones & 0x10) {
    for (std::uint8_t w = 0; w < 3; ++w)
      if (state.wheel_labels[w])
        SendToPeer(buffer, BuildWheelLabelPacket(w, state.wheel_labels[w], buffer));
  }
  if ((state.zones & 0x01) && state.lamps) {
    BuildLampPacket(state.lamps, state.page_size_mode, state.blink_phase, buffer);
    SendToPeer(buffer, kLinkLampPacketSize);
  }
  // Returns 1 only when the packets went to a connected client.
  return 1;
}

}  // namespace kelvo
