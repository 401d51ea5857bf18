// A UDP socket for the console's network protocols (IPv4).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/wakeable_fd.h"

namespace kelvo {

struct UdpPeer {
  std::uint32_t ipv4 = 0;  // host byte order
  std::uint16_t port = 0;
  std::string Address() const;  // dotted quad
  std::string Text() const;     // dotted quad and port
  bool operator==(const UdpPeer& o) const { return ipv4 == o.ipv4 && port == o.port; }
};

// Refused datagrams of a protocol: counted, the first few told in full, then
// summed into one line an interval, so a flood cannot flood the log too.
class DatagramRefusals {
 public:
  using Report = std::function<void(const std::string&)>;
  static constexpr std::uint32_t kSumIntervalMs = 60000;

  // `protocol` starts every line told ("Console link").
  explicit DatagramRefusals(std::string protocol) : protocol_(std::move(protocol)) {}

  // Counts one refusal at `now_ms` (a millisecond clock); `what` says from
  // whom and why ("from 10.0.0.1:3028 (a stranger)"). Tells a line when one
  // is due.
  void Add(const std::string& what, std::uint32_t now_ms, const Report& report);
  // In a quiet moment: tells the line that sums the refusals not told yet
  // once the interval since the last line is over.
  void TellDue(std::uint32_t now_ms, const Report& report);
  std::uint32_t Count() const { return count_.load(); }

 private:
  std::string SumLocked(std::uint32_t now_ms);
  void Tell(const std::string& line, const Report& report) const;

  static constexpr std::uint32_t kToldInFull = 8;
  const std::string protocol_;
  std::atomic<std::uint32_t> count_{0};
  std::mutex m_;
  std::uint32_t untold_ = 0;
  std::uint32_t last_told_ms_ = 0;
  std::string last_what_;
};

enum class UdpReceive { Ok, Timeout, Closed, Error };

// The bind address of the console's sockets: the setting KELVO_NET_BIND,
// empty (any) when it is not set.
std::string NetBindAddress();
// The destination of a protocol: the setting KELVO_NET_TARGET, else the
// protocol's own default (its broadcast address).
std::string NetTargetAddress(const std::string& protocol_default);

// True for a loopback address, 0.0.0.0 and an address of one of this host's
// interfaces: datagrams sent there stay on this machine.
bool IsAddressOfThisHost(const std::string& address);

// Sends and receives datagrams. Close() may be called from any thread: it
// wakes a thread blocked in Receive (which answers Closed) and waits until
// no other thread still uses the socket before it releases it.
class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket() { Close(); }
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Binds to the port (0: any free port) on the address, with SO_REUSEADDR.
  // An empty bind address takes NetBindAddress(); "" there means any.
  bool Open(std::uint16_t bind_port, std::string bind_address = {});
  // Sending to a broadcast address needs this first.
  bool EnableBroadcast(bool on);
  // The socket's send buffer (SO_SNDBUF); false when the system refuses it.
  bool SetSendBuffer(int bytes);
  bool IsOpen() const;
  // The bound port (the one the system chose for port 0).
  std::uint16_t LocalPort() const;

  // True when the whole datagram was handed to the system.
  bool SendTo(const std::string& address, std::uint16_t port, const std::uint8_t* data,
              std::size_t n);
  bool SendTo(const std::string& address, std::uint16_t port,
              const std::vector<std::uint8_t>& bytes) {
    return SendTo(address, port, bytes.data(), bytes.size());
  }

  // Waits for one datagram (timeout_ms < 0: without a time limit) and puts
  // it into `out`.
  UdpReceive Receive(std::vector<std::uint8_t>& out, UdpPeer* from = nullptr, int timeout_ms = -1);

  void Close();

 private:
  WakeableFd fd_;
  std::atomic<std::uint16_t> local_port_{0};
};

}  // namespace kelvo
