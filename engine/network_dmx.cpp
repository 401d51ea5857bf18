/*
 * Sends DMX levels over UDP in two formats: one packet with a 24-byte header per network DMX port,
 * sent to a base port plus that port's number, and ArtDmx packets per Art-Net universe.
 * CNetworkOutput reads which outputs the show header asks for and opens or closes sockets when
 * that changes. On each send cycle it copies each used port's universe into its packet and sends
 * it. apply_m_ orders the applying of settings and m_ guards sockets and packets; the send path
 * only tries both, skipping the cycle when m_ is busy.
 */
#include "engine/network_dmx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/settings.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
constexpr const char* kBroadcast = "255.255.255.255";

// Art-Net's protocol version and data length go high byte first.
void PutU16BigEndian(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v & 0xFF);
}
}  // namespace

bool UdpDatagramSocket::Open(std::uint16_t bind_port, const std::string& bind_address) {
  return socket_.Open(bind_port, bind_address);
}

// Sends go to the target setting, or to broadcast when it is unset, through real UDP sockets, and
// reports are written to standard error.
NetworkOutputConfig NetworkOutputConfig::FromSettings() {
  NetworkOutputConfig c;
  c.target = NetTargetAddress(kBroadcast);
  c.bind_address = NetBindAddress();
  // Both ends of Art-Net use the one port; a test picks a free one.
  c.art_net_port = PortSetting("KELVO_ARTNET_PORT", kArtNetPort);
  c.art_net_bind_port = c.art_net_port;
  c.make_socket = [] { return std::make_unique<UdpDatagramSocket>(); };
  c.report = [](const std::string& text) { std::fprintf(stderr, "KelvoVGA: %s\n", text.c_str()); };
  return c;
}

// The universe is summed as 16-bit words, keeping only the low 16 bits of the total; words 0x0102
// and 0xFFFF give 0x10101, which is sent as 0x0101.
std::uint16_t NetworkDmxChecksum(DmxFrame::Universe levels) {
  std::uint32_t sum = 0;
  for (std::uint32_t i = 0; i < kDmxUniverseSize; i += 2) sum += GetU16(levels.data() + i);
  return static_cast<std::uint16_t>(sum);
}

std::size_t SerializeVcDmx(const VcDmxPacket& packet, std::uint8_t* out) {
  // Clearing the header first leaves the bytes without a field zero: 4, 5, 8, 11 to 20 and 23.
  std::memset(out, 0, 24);
  PutU16(out + 0, packet.port_number);
  PutU16(out + 2, packet.sequence);
  PutU16(out + 6, packet.length);
  out[9] = packet.kind;
  out[10] = packet.header_size;
  PutU16(out + 21, packet.checksum);
  std::memcpy(out + 24, packet.levels, kDmxUniverseSize);
  return kVcDmxSize;
}

// ArtDmx layout: ID, opcode, version 14, sequence, the universe's low byte in the physical field,
// the 16-bit universe and data length, then the levels at 18.
std::size_t SerializeArtDmx(std::uint8_t sequence, std::uint16_t universe,
                            DmxFrame::Universe levels, std::uint8_t* out) {
  std::memcpy(out, "Art-Net", 8);  // with its NUL
  PutU16(out + 8, 0x5000);
  PutU16BigEndian(out + 10, 14);
  out[12] = sequence;
  out[13] = static_cast<std::uint8_t>(universe & 0xFF);
  PutU16(out + 14, universe);
  PutU16BigEndian(out + 16, static_cast<std::uint16_t>(kDmxUniverseSize));
  std::ranges::copy(levels, out + 18);
  return kArtDmxSize;
}

// ---- Art-Net ----

bool ArtNetSender::OpenArtNet() {
  // Close clears bind_failed_; a failure sets it again and is reported only once until an open
  // succeeds.
  Close();
  // A receiver on this host listens on the Art-Net port too. A socket of
  // ours bound there as well would take the datagrams sent to this host
  // (and never read them) whenever it was bound after the receiver.
  const std::uint16_t port = IsAddressOfThisHost(config_.target) ? 0 : config_.art_net_bind_port;
  // A missing socket factory counts as a failed open.
  std::unique_ptr<IDatagramSocket> s = config_.make_socket ? config_.make_socket() : nullptr;
  if (!s || !s->Open(port, config_.bind_address)) {
    // Without its port the socket would only fail every send; say so once
    // instead of going quiet.
    if (!failure_told_ && config_.report) {
      char text[96];
      std::snprintf(text, sizeof text, "Art-Net output off: UDP port %u cannot be bound",
                    static_cast<unsigned>(port));
      config_.report(text);
    }
    failure_told_ = true;
    bind_failed_ = true;
    return false;
  }
  failure_told_ = false;
  s->EnableBroadcast(true);
  socket_ = std::move(s);
  return true;
}

void ArtNetSender::Close() {
  bind_failed_ = false;
  if (socket_) socket_->Close();
  socket_.reset();
}

bool ArtNetSender::SendArtDmx(std::uint16_t universe, DmxFrame::Universe levels) {
  if (!socket_ || universe >= kArtNetUniverseCount) return false;
  // Each universe keeps its own 8-bit sequence, which wraps from 255 to 0.
  const std::uint8_t sequence = sequence_[universe]++;
  const std::size_t n = SerializeArtDmx(sequence, universe, levels, buffer_);
  return socket_->SendTo(config_.target, config_.art_net_port, buffer_, n);
}

// ---- Both protocols ----

CNetworkOutput::CNetworkOutput(NetworkOutputConfig config)
    : config_(std::move(config)), header_(config_.header) {}

const ShowHeader& CNetworkOutput::Header() const {
  return *header_;
}

void CNetworkOutput::Tell(const std::string& text) {
  if (config_.report) config_.report(text);
}

// Any existing socket is closed first, so 0xFFFF or any out-of-range number leaves the port
// closed. A failure is reported once until an open succeeds.
void CNetworkOutput::OpenNetworkDmxPort(std::uint16_t n, std::uint32_t p) {
  if (p >= kNetworkPortCount) return;
  std::lock_guard lock(m_);
  Port& port = ports_[p];
  if (port.socket) port.socket->Close();
  port.socket.reset();
  // 4096 + n must still be a UDP port, on the wire and as destination.
  if (n == 0xFFFF || n > 0xFFFF - kNetworkDmxBasePort ||
      n > 0xFFFF - config_.network_dmx_base_port)
    return;
  std::unique_ptr<IDatagramSocket> s = config_.make_socket ? config_.make_socket() : nullptr;
  if (!s || !s->Open(0, config_.bind_address)) {
    if (!port.failure_told) {
      char text[96];
      std::snprintf(text, sizeof text, "network DMX port %u cannot be opened",
                    static_cast<unsigned>(n));
      Tell(text);
    }
    port.failure_told = true;
    return;
  }
  port.failure_told = false;
  s->SetSendBuffer(kNetworkDmxSendBuffer);  // a refusal leaves the system's size
  s->EnableBroadcast(true);
  port.socket = std::move(s);
  port.network_port = n;
  // A fresh packet restarts the sequence; SendNetworkFrames raises it before each send, so the
  // first frame carries 1.
  port.packet = VcDmxPacket{};
  // With n 0 this equals kNetworkDmxBasePort, which SendNetworkFrames copies levels into but never
  // sends.
  port.packet.port_number = static_cast<std::uint16_t>(kNetworkDmxBasePort + n);
}

void CNetworkOutput::ReopenArtNet() {
  std::lock_guard lock(m_);
  art_net_.Close();
  if (Header().HasFlag(SystemFlag::ArtNet)) art_net_.OpenArtNet();
}

CNetworkOutput::OutputSettings CNetworkOutput::Wanted() const {
  const ShowHeader& h = Header();
  OutputSettings s;
  s.net = h.HasFlag(SystemFlag::Net);
  s.art_net = h.HasFlag(SystemFlag::ArtNet);
  for (std::uint32_t p = 0; p < kNetworkPortCount; ++p) s.ports[p] = h.VC[p];
  return s;
}

// Callers hold apply_m_. A port reopens when forced or when the Net switch or its number changed,
// and Net off passes 0xFFFF to close it. applied_ takes the wanted settings even after a failed
// open, so that open waits for the next change or ApplySettings.
void CNetworkOutput::Apply(const OutputSettings& want, bool all) {
  for (std::uint32_t p = 0; p < kNetworkPortCount; ++p) {
    if (all || want.net != applied_.net || want.ports[p] != applied_.ports[p])
      OpenNetworkDmxPort(want.net ? want.ports[p] : std::uint16_t{0xFFFF}, p);
  }
  // The Art-Net universes are read at every send; only the switch reopens.
  if (all || want.art_net != applied_.art_net) ReopenArtNet();
  applied_ = want;
}

void CNetworkOutput::ApplySettings() {
  std::lock_guard lock(apply_m_);
  Apply(Wanted(), true);
  // Only after a full apply does FollowSettings start tracking changes.
  following_ = true;
}

void CNetworkOutput::FollowSettings() {
  // A try-lock: while another apply or CloseAll runs, the caller goes on with the sockets as they
  // are.
  std::unique_lock lock(apply_m_, std::try_to_lock);
  if (!lock.owns_lock() || !following_) return;
  const OutputSettings want = Wanted();
  if (!(want == applied_)) Apply(want, false);
}

void CNetworkOutput::CloseAll() {
  std::lock_guard apply(apply_m_);
  // Cleared first so a send cycle stops following and cannot reopen ports; m_ is taken only after
  // the loop because each close takes it.
  following_ = false;
  for (std::uint32_t p = 0; p < kNetworkPortCount; ++p) OpenNetworkDmxPort(0xFFFF, p);
  std::lock_guard lock(m_);
  art_net_.Close();
}

void CNetworkOutput::SendNetworkFrames(const DmxFrame& levels,
                                       const std::array<bool, kNetworkPortCount>& used) {
  // Called before m_ is taken, since the opens in Apply take m_ themselves.
  FollowSettings();
  // A reopen in progress: this cycle sends nothing rather than wait.
  std::unique_lock lock(m_, std::try_to_lock);
  if (!lock.owns_lock()) return;
  const ShowHeader& h = Header();
  const std::uint32_t flags = h.SystemFlags.load();
  // With SlaveEna set, neither protocol sends anything.
  if (flags & SystemFlag::SlaveEna) return;

  if (flags & SystemFlag::Net) {
    // The right is asked once per cycle; without a check function nothing is sent on Net ports.
    const bool may_send = config_.network_output_right && config_.network_output_right();
    for (std::uint32_t p = 0; p < kNetworkPortCount; ++p) {
      Port& port = ports_[p];
      // Unused ports keep their last levels and sequence.
      if (!port.socket || !used[p]) continue;
      VcDmxPacket& packet = port.packet;
      std::ranges::copy(levels.UniverseLevels(p), packet.levels);
      if (packet.port_number == kNetworkDmxBasePort) continue;
      ++packet.sequence;
      packet.header_size = 20;
      packet.length = kDmxUniverseSize;
      packet.checksum = NetworkDmxChecksum(packet.levels);
      const std::size_t n = SerializeVcDmx(packet, send_buffer_);
      // Without the right the sequence still runs on, so a receiver sees
      // the gap when sending resumes.
      if (may_send)
        port.socket->SendTo(config_.target,
                            static_cast<std::uint16_t>(config_.network_dmx_base_port +
                                                       port.network_port),
                            send_buffer_, n);
    }
  }

  if ((flags & SystemFlag::ArtNet) && art_net_.IsOpen()) {
    for (std::uint32_t p = 0; p < kNetworkPortCount; ++p) {
      if (!used[p]) continue;
      // Port number 0 has no universe; the universe is the port number - 1.
      const std::uint16_t vc = h.VC[p];
      if (vc == 0 || vc > kArtNetUniverseCount) continue;
      art_net_.SendArtDmx(static_cast<std::uint16_t>(vc - 1), levels.UniverseLevels(p));
    }
  }
}

}  // namespace kelvo
