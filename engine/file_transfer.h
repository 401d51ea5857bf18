// Copies files and folders between consoles over UDP with a small
// stop-and-wait protocol: every packet but an acknowledgement carries a
// sequence number and is acknowledged, the end of a file carries a byte-sum
// checksum, and the receiver answers with success or with "file exists".
//
// The receiver is off unless the settings turn it on. It takes only the names
// the upload screens send (a show slot's files, a device folder's files),
// writes below the root folder only, into a temporary file that is moved into
// its show or device folder (made only then) when the checksum matches, caps
// the size, receives one file at a time, drops a transfer that goes quiet with
// what it wrote, and answers the sender's address at the transfer port rather
// than the whole network. The sender retries a lost acknowledgement a few
// times and reports success only when the receiver confirmed it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/thread.h"
#include "platform/udp_socket.h"

namespace kelvo {

constexpr std::uint16_t kTransferPort = 3091;
constexpr std::uint32_t kTransferMagic = 0xA55AA55A;
constexpr std::size_t kTransferHeaderSize = 12;
constexpr std::size_t kTransferBeginSize = 140;
constexpr std::size_t kTransferEndSize = 16;
constexpr std::size_t kTransferDataHead = 20;
constexpr std::size_t kTransferBlockSize = 1004;
constexpr std::size_t kTransferReceiveSize = 4096;

namespace transfer {
constexpr std::uint8_t kBegin = 1;
constexpr std::uint8_t kEnd = 2;
constexpr std::uint8_t kData = 3;
constexpr std::uint8_t kAck = 4;
constexpr std::uint8_t kSuccess = 5;
constexpr std::uint8_t kExists = 6;
}  // namespace transfer

// Packet builders; each returns the size written.
std::size_t BuildTransferHeader(std::uint8_t type, std::uint32_t sequence, std::uint8_t* out);
std::size_t BuildBeginPacket(std::uint32_t sequence, const std::string& name,
                             std::uint8_t out[kTransferBeginSize]);
std::size_t BuildEndPacket(std::uint32_t sequence, std::uint32_t checksum,
                           std::uint8_t out[kTransferEndSize]);
std::size_t BuildDataPacket(std::uint32_t sequence, std::uint32_t block, const std::uint8_t* data,
                            std::size_t n, std::uint8_t* out);

// The name a file travels under: its path from the third-to-last component,
// joined with backslashes (root/shows/5.csv/System.csv -> shows\5.csv\System.csv).
std::string TransferName(const std::filesystem::path& path);
// The folder-relative path a received name may be written to, or empty when
// the name is not one the upload screens send: shows\<n>[.csv|.bin]\<file>
// or devices\<name>.dev\<file>, plain names only.
std::filesystem::path AcceptedTransferName(const std::string& name);
// 192.168.1.5 as 192.168.001.005.
std::string TransferAddressText(const std::string& address);
// Appends to the caller's status; a text that does not fit empties it first.
void AppendStatus(const char* text, char* status, std::uint32_t size);

// What became of a received datagram.
enum class TransferVerdict {
  Taken,
  Own,
  Malformed,     // no magic, short, bad length or block
  ReceiverOff,   // file packets while receiving is off
  Refused,       // a name outside the accepted ones, or over the size cap
  WrongSource,   // not the peer of the transfer under way
  WriteFailed,
};
const char* TransferVerdictText(TransferVerdict v);

struct FileTransferConfig {
  std::string target;        // where sends go: KELVO_NET_TARGET, else 255.255.255.255
  std::string bind_address;  // "" any
  std::uint16_t listen_port = kTransferPort;  // KELVO_TRANSFER_PORT
  std::uint16_t peer_port = kTransferPort;    // the other consoles', KELVO_TRANSFER_PEER_PORT
  bool receive_enabled = false;               // KELVO_TRANSFER_RECEIVE=1
  std::filesystem::path base;                 // received files go below; empty: the root folder
  std::uint32_t ack_timeout_ms = 1000;
  std::uint32_t tries = 3;                    // sends of a packet before giving up
  std::uint64_t max_file_bytes = 256ull << 20;
  // A transfer that hears nothing for this long is dropped with what it wrote
  // (one transfer is received at a time; a quiet one gives way to a new sender).
  std::uint32_t quiet_limit_ms = 10000;
  std::function<void(const std::string&)> report;

  static FileTransferConfig FromSettings();
};

class CFileTransfer {
 public:
  explicit CFileTransfer(FileTransferConfig config);
  ~CFileTransfer();
  CFileTransfer(const CFileTransfer&) = delete;
  CFileTransfer& operator=(const CFileTransfer&) = delete;

  // Opens the socket (the listen port while receiving is on, else one of the
  // system's choice until the first send) and starts the receive thread;
  // false when the port cannot be had (the failure is reported).
  bool Start();
  void Stop();
  std::uint16_t Port() const { return socket_.LocalPort(); }
  void SetBaseFolder(const std::filesystem::path& folder);

  // Without full_path the name is taken below the base folder.
  bool SendFile(const std::string& name, bool full_path, char* status, std::uint32_t size);
  // Sends every entry of the folder in name order, stopping at the first failure.
  bool SendFolder(const std::string& folder, bool full_path, char* status, std::uint32_t size);

  TransferVerdict OnDatagram(const std::uint8_t* data, std::size_t n, const UdpPeer& from);
  std::uint32_t Refused() const { return refused_.Count(); }
  // In a quiet moment: tells the refusals summed since the last line, once
  // the interval is over (the receive loop calls it).
  void TellRefusals();

 private:
  struct Incoming;
  // The base folder, the root folder when none was set; m_ held.
  std::filesystem::path BaseLocked() const;
  bool Listen(std::uint16_t port);
  bool ListenForAnswers();
  bool SendPacket(const std::uint8_t* packet, std::size_t n);
  bool WaitFor(const std::function<bool()>& done);
  bool SendBlocks(int fd, std::uint32_t& sequence, std::uint32_t& checksum);
  bool IsOwn(const UdpPeer& from) const;
  TransferVerdict OnBegin(const std::uint8_t* data, std::size_t n, const UdpPeer& from);
  TransferVerdict OnData(const std::uint8_t* data, std::size_t n, const UdpPeer& from);
  TransferVerdict OnEnd(const std::uint8_t* data, std::size_t n, const UdpPeer& from);
  TransferVerdict OnAnswer(std::uint8_t type, std::uint32_t sequence, const UdpPeer& from);
  void Answer(std::uint8_t type, std::uint32_t sequence, const UdpPeer& to);
  void Abandon();
  std::chrono::milliseconds QuietLimit() const;
  void AbandonQuietTransfer();
  void Refuse(TransferVerdict v, const UdpPeer& from);
  static std::uint32_t RefusalClockMs();
  void ReceiveLoop(std::stop_token stop);

  FileTransferConfig config_;
  UdpSocket socket_;
  WorkerThread thread_;

  // Sender side, shared with the receive thread.
  std::mutex m_;
  std::condition_variable answered_;
  bool sending_ = false;
  std::string send_address_;
  std::uint32_t last_ack_ = 0;
  bool success_ = false;
  bool exists_ = false;

  // Receiver side, receive thread only.
  std::unique_ptr<Incoming> incoming_;
  UdpPeer last_end_from_;
  std::uint32_t last_end_sequence_ = 0;
  bool last_end_ok_ = false;

  DatagramRefusals refused_{"File transfer"};
};

}  // namespace kelvo
