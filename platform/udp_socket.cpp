/*
 * Wraps IPv4 UDP sockets and rate-limits the logging of refused datagrams. UdpSocket keeps its
 * descriptor in a WakeableFd. Each send, receive or option call brackets its use of the descriptor
 * between Enter and Leave, so Close can wake a blocked Receive and wait for the other calls to
 * leave before the descriptor is released. DatagramRefusals counts refusals, tells the first eight
 * in full, and after that emits at most one summary line per 60-second interval, either from Add
 * or from TellDue.
 */
#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "platform/settings.h"

namespace kelvo {

namespace {

bool ParseIpv4(const std::string& text, in_addr* out) {
  return inet_pton(AF_INET, text.c_str(), out) == 1;
}

}  // namespace

std::string UdpPeer::Address() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", ipv4 >> 24, (ipv4 >> 16) & 0xFF, (ipv4 >> 8) & 0xFF,
                ipv4 & 0xFF);
  return buf;
}

std::string UdpPeer::Text() const { return Address() + ":" + std::to_string(port); }

void DatagramRefusals::Add(const std::string& what, std::uint32_t now_ms, const Report& report) {
  // The count is atomic, so Count() can be read without the lock; n is this refusal's number,
  // starting at 1.
  const std::uint32_t n = count_.fetch_add(1) + 1;
  std::string line;
  {
    std::lock_guard lock(m_);
    // Refusals 1 through 8 each get a full line and restart the summary interval; from the 9th on
    // they only add to the next summary.
    if (n <= kToldInFull) {
      last_told_ms_ = now_ms;
      line = "refused a datagram " + what + "; " + std::to_string(n) + " refused so far";
    } else {
      ++untold_;
      last_what_ = what;
      line = SumLocked(now_ms);
    }
  }
  // The report callback runs outside the lock, so a slow or reentrant logger does not hold up
  // other refusals.
  Tell(line, report);
}

void DatagramRefusals::TellDue(std::uint32_t now_ms, const Report& report) {
  std::string line;
  {
    std::lock_guard lock(m_);
    line = SumLocked(now_ms);
  }
  Tell(line, report);
}

void DatagramRefusals::Tell(const std::string& line, const Report& report) const {
  if (report && !line.empty()) report(protocol_ + ": " + line);
}

std::string DatagramRefusals::SumLocked(std::uint32_t now_ms) {
  // Unsigned subtraction survives the clock wrap: last 0xFFFFFF00 and now 0x100 give 0x200 = 512
  // ms.
  const std::uint32_t since = now_ms - last_told_ms_;  // wraps with the clock
  // Example: the 9th refusal comes 30 s after the 8th, so nothing is told yet. A TellDue 61 s
  // after the 8th then tells "refused 1 datagrams in the last 61 s".
  if (untold_ == 0 || since < kSumIntervalMs) return {};
  const std::string line = "refused " + std::to_string(untold_) + " datagrams in the last " +
                           std::to_string(since / 1000) + " s, the last " + last_what_ + "; " +
                           std::to_string(count_.load()) + " refused so far";
  untold_ = 0;
  last_told_ms_ = now_ms;
  return line;
}

std::string NetBindAddress() { return Settings::Instance().Get("KELVO_NET_BIND"); }

std::string NetTargetAddress(const std::string& protocol_default) {
  return Settings::Instance().Get("KELVO_NET_TARGET", protocol_default);
}

bool IsAddressOfThisHost(const std::string& address) {
  in_addr a{};
  if (!ParseIpv4(address, &a)) return false;
  const std::uint32_t host = ntohl(a.s_addr);
  // The whole 127/8 block counts as loopback; INADDR_ANY counts too. Both are answered without
  // asking the interfaces.
  if (host >> 24 == 127 || host == INADDR_ANY) return true;
  ifaddrs* list = nullptr;
  // If the interface list cannot be read, the address is treated as not local.
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* i = list; i != nullptr && !found; i = i->ifa_next) {
    // Entries without an address or of another family (IPv6, link layer) are skipped.
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    found = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr == a.s_addr;
  }
  ::freeifaddrs(list);
  return found;
}

bool UdpSocket::Open(std::uint16_t bind_port, std::string bind_address) {
  if (bind_address.empty()) bind_address = NetBindAddress();
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(bind_port);
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  // The address is parsed before anything is opened, so a bad bind address fails without creating
  // a socket.
  if (!bind_address.empty() && !ParseIpv4(bind_address, &addr.sin_addr)) return false;

  if (fd_.IsOpen()) return false;
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int one = 1;
  sockaddr_in bound{};
  socklen_t len = sizeof bound;
  // SO_REUSEADDR has to be set before bind for another socket to share the port. getsockname reads
  // back the port the system chose when bind_port is 0.
  if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
      ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) != 0) {
    ::close(fd);
    return false;
  }
  // Adopt closes fd itself when it fails, so this path has nothing to close.
  if (!fd_.Adopt(fd)) return false;
  local_port_ = ntohs(bound.sin_port);
  return true;
}

bool UdpSocket::IsOpen() const { return fd_.IsOpen(); }

std::uint16_t UdpSocket::LocalPort() const { return local_port_.load(); }

bool UdpSocket::EnableBroadcast(bool on) {
  const int fd = fd_.Enter();
  if (fd < 0) return false;
  const int v = on ? 1 : 0;
  const bool ok = ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &v, sizeof v) == 0;
  fd_.Leave();
  return ok;
}

bool UdpSocket::SetSendBuffer(int bytes) {
  const int fd = fd_.Enter();
  if (fd < 0) return false;
  const bool ok = ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) == 0;
  fd_.Leave();
  return ok;
}

bool UdpSocket::SendTo(const std::string& address, std::uint16_t port, const std::uint8_t* data,
                       std::size_t n) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  if (!ParseIpv4(address, &to.sin_addr)) return false;
  const int fd = fd_.Enter();
  if (fd < 0) return false;
  ssize_t sent;
  do {
    sent = ::sendto(fd, data, n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  } while (sent < 0 && errno == EINTR);
  fd_.Leave();
  // A datagram is sent whole or not at all, so anything short of n counts as failure.
  return sent >= 0 && static_cast<std::size_t>(sent) == n;
}

UdpReceive UdpSocket::Receive(std::vector<std::uint8_t>& out, UdpPeer* from, int timeout_ms) {
  const int fd = fd_.Enter();
  if (fd < 0) return UdpReceive::Closed;
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once, so retries after a wake with no data do not extend the total wait.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  UdpReceive result = UdpReceive::Error;
  for (;;) {
    int wait = -1;
    if (timeout_ms >= 0) {
      // Rounded up, so a remainder of, say, 0.4 ms waits 1 ms instead of polling with 0 and timing
      // out early.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    const WakeableFd::Wait w = fd_.WaitReadable(wait);
    if (w == WakeableFd::Wait::Error) break;
    if (w == WakeableFd::Wait::Closed) {
      result = UdpReceive::Closed;
      break;
    }
    if (w == WakeableFd::Wait::Timeout) {
      result = UdpReceive::Timeout;
      break;
    }
    // 65536 bytes holds any IPv4 UDP datagram, so none is cut short; the buffer is shrunk to the
    // real size below.
    out.resize(65536);
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    // MSG_DONTWAIT: if another reader took the datagram after poll, recvfrom fails with EAGAIN and
    // the loop waits again, instead of blocking where Close could not wake it.
    const ssize_t got = ::recvfrom(fd, out.data(), out.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&peer), &len);
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      out.clear();
      break;
    }
    out.resize(static_cast<std::size_t>(got));
    if (from != nullptr) {
      from->ipv4 = ntohl(peer.sin_addr.s_addr);
      from->port = ntohs(peer.sin_port);
    }
    result = UdpReceive::Ok;
    break;
  }
  fd_.Leave();
  return result;
}

void UdpSocket::Close() {
  fd_.Close();
  // Reset after the descriptor is released, so LocalPort reads 0 on a closed socket.
  local_port_ = 0;
}

}  // namespace kelvo
