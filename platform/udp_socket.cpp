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

std::string NetBindAddress() { return Settings::Instance().Get("KELVO_NET_BIND"); }

std::string NetTargetAddress(const std::string& protocol_default) {
  return Settings::Instance().Get("KELVO_NET_TARGET", protocol_default);
}

bool IsAddressOfThisHost(const std::string& address) {
  in_addr a{};
  if (!ParseIpv4(address, &a)) return false;
  const std::uint32_t host = ntohl(a.s_addr);
  if (host >> 24 == 127 || host == INADDR_ANY) return true;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* i = list; i != nullptr && !found; i = i->ifa_next) {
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
  if (!bind_address.empty() && !ParseIpv4(bind_address, &addr.sin_addr)) return false;

  std::lock_guard lock(m_);
  if (fd_ >= 0) return false;
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int one = 1;
  sockaddr_in bound{};
  socklen_t len = sizeof bound;
  if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
      ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) != 0) {
    ::close(fd);
    return false;
  }
  // Close() writes here to wake a blocked receive.
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  wake_fd_ = wake;
  closing_ = false;
  local_port_ = ntohs(bound.sin_port);
  return true;
}

bool UdpSocket::IsOpen() const {
  std::lock_guard lock(m_);
  return fd_ >= 0 && !closing_;
}

std::uint16_t UdpSocket::LocalPort() const {
  std::lock_guard lock(m_);
  return local_port_;
}

bool UdpSocket::Enter() {
  std::lock_guard lock(m_);
  if (fd_ < 0 || closing_) return false;
  ++users_;
  return true;
}

void UdpSocket::Leave() {
  std::lock_guard lock(m_);
  if (--users_ == 0) idle_.notify_all();
}

bool UdpSocket::EnableBroadcast(bool on) {
  if (!Enter()) return false;
  const int v = on ? 1 : 0;
  const bool ok = ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &v, sizeof v) == 0;
  Leave();
  return ok;
}

bool UdpSocket::SetSendBuffer(int bytes) {
  if (!Enter()) return false;
  const bool ok = ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) == 0;
  Leave();
  return ok;
}

bool UdpSocket::SendTo(const std::string& address, std::uint16_t port, const std::uint8_t* data,
                       std::size_t n) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  if (!ParseIpv4(address, &to.sin_addr)) return false;
  if (!Enter()) return false;
  ssize_t sent;
  do {
    sent = ::sendto(fd_, data, n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  } while (sent < 0 && errno == EINTR);
  Leave();
  return sent >= 0 && static_cast<std::size_t>(sent) == n;
}

UdpReceive UdpSocket::Receive(std::vector<std::uint8_t>& out, UdpPeer* from, int timeout_ms) {
  if (!Enter()) return UdpReceive::Closed;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  UdpReceive result = UdpReceive::Error;
  for (;;) {
    int wait = -1;
    if (timeout_ms >= 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    const int r = ::poll(fds, 2, wait);
    if (r < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents != 0) {
      result = UdpReceive::Closed;
      break;
    }
    if (r == 0) {
      result = UdpReceive::Timeout;
      break;
    }
    out.resize(65536);
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    const ssize_t got = ::recvfrom(fd_, out.data(), out.size(), MSG_DONTWAIT,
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
  Leave();
  return result;
}

void UdpSocket::Close() {
  std::unique_lock lock(m_);
  if (fd_ < 0 || closing_) return;
  closing_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t w = ::write(wake_fd_, &one, sizeof one);
  // The descriptors stay valid until no thread uses them, so a number
  // reused by the system can never be read by a late receive.
  idle_.wait(lock, [this] { return users_ == 0; });
  ::close(fd_);
  ::close(wake_fd_);
  fd_ = -1;
  wake_fd_ = -1;
  local_port_ = 0;
  closing_ = false;
}

}  // namespace kelvo
