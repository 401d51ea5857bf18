/*
 * Sends and receives show and device files between consoles over UDP with stop-and-wait packets: a
 * begin carrying the file's relative name, numbered data blocks, and an end carrying a byte
 * checksum of everything sent. A receive thread runs ReceiveLoop, which hands each datagram to
 * OnDatagram. Begin, data and end packets drive the single Incoming transfer. Ack, success and
 * exists answers wake a sender waiting in SendPacket or SendFile through the answered_ condition
 * variable. The send state and the base folder are shared under m_. The socket must be opened by
 * Start or ListenForAnswers before any answer can arrive.
 */
#include "engine/file_transfer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/bytes.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/settings.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {
// The limited broadcast address is the default target; while it is the send address, OnAnswer
// takes answers from any console.
constexpr const char* kBroadcast = "255.255.255.255";
constexpr std::size_t kMaxPlainName = 64;
// How often the receive thread looks for a transfer that has gone quiet.
constexpr int kQuietCheckMs = 500;
// What a file being received is called until it arrives whole: in the kind
// folder (shows, devices), beside the folder it goes to.
constexpr const char* kReceivingTail = ".receiving";

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Letters, digits, space, '.', '_' and '-', not starting with '.'.
bool IsPlainName(const std::string& s) {
  // Rejecting a leading '.' keeps out '.' and '..', so a part cannot climb out of its folder. It
  // also means no accepted name can clash with the hidden temporary names.
  if (s.empty() || s.size() > kMaxPlainName || s[0] == '.') return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '.' || c == '_' ||
           c == '-';
  });
}

// A show slot is one to five digits, optionally followed by .csv or .bin in any case. For example,
// "00012.CSV" strips to "00012" and passes, while "123456" fails on length.
bool IsShowSlot(const std::string& s) {
  std::string digits = s;
  const std::string lower = Lower(s);
  if (EndsWith(lower, ".csv") || EndsWith(lower, ".bin")) digits.resize(s.size() - 4);
  return !digits.empty() && digits.size() <= 5 &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Both separators split, and empty parts are kept. So a leading separator or two separators in a
// row give an empty part, which IsPlainName then refuses.
std::vector<std::string> SplitName(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : name) {
    if (c == '\\' || c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}


// Opens the folder chain below `base`, creating what is missing; never
// follows a link on the way. -1 on failure.
int OpenFolderChain(const fs::path& base, const fs::path& relative) {
  // The base is opened without O_NOFOLLOW. Each later part uses O_NOFOLLOW, so a link part fails,
  // and each step closes its parent so at most one descriptor stays open. An empty relative path
  // returns the base itself.
  int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const fs::path& part : relative) {
    // Also catches a failed open of the base or of the previous part.
    if (fd < 0) return -1;
    if (::mkdirat(fd, part.c_str(), 0755) != 0 && errno != EEXIST) {
      ::close(fd);
      return -1;
    }
    const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  return fd;
}

// Renames without replacing an existing file.
bool RenameNoReplace(int from_dir, const std::string& from, int to_dir, const std::string& to) {
  // RENAME_NOREPLACE fails when the target exists. On EINVAL or ENOSYS, where the flag is not
  // supported, it falls back to link then unlink, and linkat likewise refuses an existing target.
  if (::renameat2(from_dir, from.c_str(), to_dir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::linkat(from_dir, from.c_str(), to_dir, to.c_str(), 0) != 0) return false;
  ::unlinkat(from_dir, from.c_str(), 0);
  return true;
}

// Opens a folder inside `dir` without following a link; -1 when it is not there
// or is no folder.
int OpenSubfolder(int dir, const std::string& name) {
  return ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Moves a received file into its folder, making the folder if need be; a
// folder made here is taken away again when the move fails.
bool MoveIntoFolder(int dir, const std::string& temp, const std::string& folder,
                    const std::string& name) {
  // made records whether this call created the folder, so a failed move removes only a folder made
  // here, never one that was already there.
  const bool made = ::mkdirat(dir, folder.c_str(), 0755) == 0;
  if (!made && errno != EEXIST) return false;
  const int into = OpenSubfolder(dir, folder);
  const bool moved = into >= 0 && RenameNoReplace(dir, temp, into, name);
  if (into >= 0) ::close(into);
  if (!moved && made) ::unlinkat(dir, folder.c_str(), AT_REMOVEDIR);
  return moved;
}

// Removes the files left by transfers that never ended (the program may have
// stopped in the middle of one).
void RemoveLeftReceivingFiles(int dir) {
  // A second descriptor is opened because fdopendir takes it over and closedir closes it, leaving
  // dir open for the caller.
  const int scan = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (scan < 0) return;
  DIR* d = ::fdopendir(scan);
  if (!d) {
    ::close(scan);
    return;
  }
  std::vector<std::string> left;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // Matches only hidden names with the receiving tail, the form OnBegin gives its temporary
    // files. Names are collected first so nothing is removed while readdir walks the folder.
    if (name.size() > 1 && name[0] == '.' && EndsWith(name, kReceivingTail)) left.push_back(name);
  }
  ::closedir(d);
  for (const std::string& name : left) {
    struct stat st {};
    // Removes only regular files, checked without following links.
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(dir, name.c_str(), 0);
  }
}

// Loops over partial writes and retries on EINTR. A zero-byte write counts as failure, so the loop
// cannot spin.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}
}  // namespace

// The file being received: written under a temporary name in the kind folder
// and moved into its own folder (made then, not before) only once its checksum
// matched; removed otherwise.
struct CFileTransfer::Incoming {
  UdpPeer from;
  // Lets a resent begin from the same sender be recognised and acknowledged again.
  std::uint32_t begin_sequence = 0;
  int dir = -1;  // the kind folder
  int fd = -1;
  std::string temp_name;
  std::string folder;
  std::string final_name;
  // Blocks must arrive strictly in order from 0; this is the index expected next.
  std::uint32_t next_block = 0;
  // Together with next_block - 1, this tells a resent block from a stray one.
  std::uint32_t last_data_sequence = 0;
  // A running byte sum of the begin packet and every data packet, compared with the checksum in
  // the end packet.
  std::uint32_t checksum = 0;
  std::uint64_t bytes = 0;
  // The time of the last packet from the sender, measured against the quiet limit.
  std::chrono::steady_clock::time_point heard;
  // Set once the temporary file has been moved, so the destructor does not unlink the moved name.
  bool renamed = false;

  // Abandon relies on this destructor to close the file and, unless the move succeeded, remove the
  // temporary file.
  ~Incoming() {
    if (fd >= 0) ::close(fd);
    if (dir >= 0) {
      if (!renamed) ::unlinkat(dir, temp_name.c_str(), 0);
      ::close(dir);
    }
  }
};

// Lays out the magic, type and sequence as 32-bit fields at offsets 0, 4 and 8.
std::size_t BuildTransferHeader(std::uint8_t type, std::uint32_t sequence, std::uint8_t* out) {
  PutU32(out, kTransferMagic);
  PutU32(out + 4, type);
  PutU32(out + 8, sequence);
  return kTransferHeaderSize;
}

std::size_t BuildBeginPacket(std::uint32_t sequence, const std::string& name,
                             std::uint8_t out[kTransferBeginSize]) {
  // Zeroing first pads the name. Copying at most kTransferBeginSize - 13 bytes always leaves a
  // zero after it, which the receiver's strnlen reads up to.
  std::memset(out, 0, kTransferBeginSize);
  BuildTransferHeader(transfer::kBegin, sequence, out);
  std::memcpy(out + 12, name.data(), std::min(name.size(), kTransferBeginSize - 13));
  return kTransferBeginSize;
}

std::size_t BuildEndPacket(std::uint32_t sequence, std::uint32_t checksum,
                           std::uint8_t out[kTransferEndSize]) {
  BuildTransferHeader(transfer::kEnd, sequence, out);
  PutU32(out + 12, checksum);
  return kTransferEndSize;
}

std::size_t BuildDataPacket(std::uint32_t sequence, std::uint32_t block, const std::uint8_t* data,
                            std::size_t n, std::uint8_t* out) {
  BuildTransferHeader(transfer::kData, sequence, out);
  PutU32(out + 12, block);
  // The length field counts the head as well as the payload, and OnData checks it against the
  // datagram size.
  PutU32(out + 16, static_cast<std::uint32_t>(kTransferDataHead + n));
  if (n) std::memcpy(out + kTransferDataHead, data, n);
  return kTransferDataHead + n;
}

std::string TransferName(const fs::path& path) {
  std::vector<std::string> parts;
  for (const fs::path& p : path.relative_path()) parts.push_back(p.string());
  const std::size_t first = parts.size() > 3 ? parts.size() - 3 : 0;
  std::string name;
  for (std::size_t i = first; i < parts.size(); ++i) {
    if (!name.empty()) name += '\\';
    name += parts[i];
  }
  return name;
}

fs::path AcceptedTransferName(const std::string& name) {
  const std::vector<std::string> parts = SplitName(name);
  if (parts.size() != 3 || !IsPlainName(parts[1]) || !IsPlainName(parts[2])) return {};
  const std::string kind = Lower(parts[0]);
  const std::string file = Lower(parts[2]);
  if (kind == "shows" && IsShowSlot(parts[1])) {
    static const char* const extensions[] = {".csv", ".zip", ".bin", ".txt"};
    for (const char* e : extensions)
      if (EndsWith(file, e)) return fs::path("shows") / parts[1] / parts[2];
    return {};
  }
  if (kind == "devices" && EndsWith(Lower(parts[1]), ".dev") &&
      (file == "device.csv" || file == "parameter.csv" || file == "steps.csv"))
    return fs::path("devices") / parts[1] / parts[2];
  return {};
}

std::string TransferAddressText(const std::string& address) {
  in_addr a{};
  if (::inet_pton(AF_INET, address.c_str(), &a) != 1) return address;
  const std::uint32_t v = ntohl(a.s_addr);
  char text[16];
  std::snprintf(text, sizeof text, "%03u.%03u.%03u.%03u", v >> 24, (v >> 16) & 0xFF,
                (v >> 8) & 0xFF, v & 0xFF);
  return text;
}

// Appends to a fixed status buffer whose last byte is forced to zero, so strnlen stays bounded.
// When the text would not fit, writing restarts at the start of the buffer. For example, with size
// 10, 6 bytes used and a 5-byte text, the text lands at offset 0.
void AppendStatus(const char* text, char* status, std::uint32_t size) {
  if (!status || size == 0) return;
  status[size - 1] = 0;
  std::size_t used = ::strnlen(status, size - 1);
  const std::size_t n = std::strlen(text);
  if (used + n > size - 1) used = 0;
  const std::size_t copy = std::min<std::size_t>(n, size - 1 - used);
  std::memcpy(status + used, text, copy);
  status[used + copy] = 0;
}

const char* TransferVerdictText(TransferVerdict v) {
  switch (v) {
    case TransferVerdict::Taken: return "taken";
    case TransferVerdict::Own: return "own datagram";
    case TransferVerdict::Malformed: return "malformed";
    case TransferVerdict::ReceiverOff: return "receiving is off";
    case TransferVerdict::Refused: return "name or size not accepted";
    case TransferVerdict::WrongSource: return "not the peer of the transfer under way";
    case TransferVerdict::WriteFailed: return "the file could not be written";
  }
  return "?";
}

// Receiving stays off unless its flag setting is set, and both ports default to kTransferPort.
FileTransferConfig FileTransferConfig::FromSettings() {
  FileTransferConfig c;
  c.target = NetTargetAddress(kBroadcast);
  c.bind_address = NetBindAddress();
  c.listen_port = PortSetting("KELVO_TRANSFER_PORT", kTransferPort);
  c.peer_port = PortSetting("KELVO_TRANSFER_PEER_PORT", kTransferPort);
  c.receive_enabled = FlagSetting("KELVO_TRANSFER_RECEIVE");
  // The base stays empty: the root folder is looked up when it is needed.
  c.report = [](const std::string& text) { std::fprintf(stderr, "KelvoVGA: %s\n", text.c_str()); };
  return c;
}

// send_address_ starts as the target, and SendFolder sets it from the target again for each
// folder.
CFileTransfer::CFileTransfer(FileTransferConfig config)
    : config_(std::move(config)), send_address_(config_.target) {}

CFileTransfer::~CFileTransfer() { Stop(); }

bool CFileTransfer::Start() {
  // With receiving off, the socket opens on port 0 instead of the listen port.
  return Listen(config_.receive_enabled ? config_.listen_port : 0);
}

// Answers come to the listen port of the sending console, so a console that
// does not receive files takes that port only once it sends.
bool CFileTransfer::ListenForAnswers() {
  // There is nothing to do when no listen port is set or the socket already has it. Otherwise Stop
  // closes everything, dropping any incoming transfer, and the socket is reopened on the listen
  // port.
  if (config_.listen_port == 0 || socket_.LocalPort() == config_.listen_port) return true;
  Stop();
  return Listen(config_.listen_port);
}

bool CFileTransfer::Listen(std::uint16_t port) {
  // An open socket is kept; only the thread is started on it.
  if (!socket_.IsOpen()) {
    if (!socket_.Open(port, config_.bind_address)) {
      if (config_.report)
        config_.report("File transfer: cannot use UDP port " + std::to_string(port));
      return false;
    }
    socket_.EnableBroadcast(true);
  }
  return thread_.Start("kelvo-transfer", ThreadPriority::Highest,
                       [this](std::stop_token st) { ReceiveLoop(st); });
}

void CFileTransfer::Stop() {
  // The order matters. Closing the socket makes a blocked Receive return Closed so the join can
  // finish, and the incoming transfer, used by that thread, is dropped only after it ends.
  thread_.RequestStop();
  socket_.Close();
  thread_.Join();
  incoming_.reset();
}

void CFileTransfer::SetBaseFolder(const fs::path& folder) {
  std::lock_guard lock(m_);
  config_.base = folder;
}

// The caller holds m_. An empty base means the root folder, looked up on every call.
fs::path CFileTransfer::BaseLocked() const {
  return config_.base.empty() ? RootFolder() : config_.base;
}

void CFileTransfer::ReceiveLoop(std::stop_token stop) {
  std::vector<std::uint8_t> buffer;
  while (!stop.stop_requested()) {
    UdpPeer from;
    // Receive waits at most kQuietCheckMs, so quiet transfers are dropped and refusals reported
    // even when no traffic arrives.
    const UdpReceive r = socket_.Receive(buffer, &from, kQuietCheckMs);
    if (r == UdpReceive::Closed) return;
    // Also runs before each datagram is judged, so a transfer that went quiet is gone before a new
    // begin from another console arrives.
    AbandonQuietTransfer();
    if (r == UdpReceive::Timeout) {
      TellRefusals();
      continue;
    }
    if (r != UdpReceive::Ok) {
      // Other receive errors back off for 100 ms so a lasting error does not spin the thread.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    OnDatagram(buffer.data(), buffer.size(), from);
  }
}

bool CFileTransfer::IsOwn(const UdpPeer& from) const {
  // A broadcast also reaches this console's own socket; datagrams from its own port and address
  // are dropped without a report.
  return from.port == socket_.LocalPort() && IsAddressOfThisHost(from.Address());
}

// The count is truncated to 32 bits, so it wraps after about 49.7 days.
std::uint32_t CFileTransfer::RefusalClockMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Own datagrams are never reported. Others go to refused_, whose Add and TellDue decide when the
// report goes out.
void CFileTransfer::Refuse(TransferVerdict v, const UdpPeer& from) {
  if (v == TransferVerdict::Own) return;
  refused_.Add("from " + from.Text() + " (" + TransferVerdictText(v) + ")", RefusalClockMs(),
               config_.report);
}

void CFileTransfer::TellRefusals() { refused_.TellDue(RefusalClockMs(), config_.report); }

// Answers go to the sender's address but to the configured peer port, not to the port the packet
// came from.
void CFileTransfer::Answer(std::uint8_t type, std::uint32_t sequence, const UdpPeer& to) {
  std::uint8_t packet[kTransferHeaderSize];
  BuildTransferHeader(type, sequence, packet);
  socket_.SendTo(to.Address(), config_.peer_port, packet, sizeof packet);
}

TransferVerdict CFileTransfer::OnDatagram(const std::uint8_t* data, std::size_t n,
                                          const UdpPeer& from) {
  // A datagram that is too short, too long, has the wrong magic or an unknown type stays
  // Malformed.
  TransferVerdict v = TransferVerdict::Malformed;
  if (IsOwn(from)) {
    v = TransferVerdict::Own;
  } else if (n >= kTransferHeaderSize && n <= kTransferReceiveSize &&
             GetU32(data) == kTransferMagic) {
    const std::uint8_t type = data[4];
    const std::uint32_t sequence = GetU32(data + 8);
    switch (type) {
      case transfer::kBegin: v = OnBegin(data, n, from); break;
      case transfer::kData: v = OnData(data, n, from); break;
      case transfer::kEnd: v = OnEnd(data, n, from); break;
      case transfer::kAck:
      case transfer::kSuccess:
      case transfer::kExists: v = OnAnswer(type, sequence, from); break;
      default: break;
    }
    // Every file packet that was taken is acknowledged to its sender.
    if (v == TransferVerdict::Taken && type <= transfer::kData && sequence != 0)
      Answer(transfer::kAck, sequence, from);
  }
  if (v != TransferVerdict::Taken) Refuse(v, from);
  return v;
}

void CFileTransfer::Abandon() { incoming_.reset(); }

std::chrono::milliseconds CFileTransfer::QuietLimit() const {
  return std::chrono::milliseconds(config_.quiet_limit_ms);
}

void CFileTransfer::AbandonQuietTransfer() {
  // The transfer is dropped once its sender has been silent for quiet_limit_ms, and its destructor
  // removes the partial file.
  if (incoming_ && std::chrono::steady_clock::now() - incoming_->heard >= QuietLimit()) {
    if (config_.report)
      config_.report("File transfer: " + incoming_->final_name + " from " +
                     incoming_->from.Text() + " stopped before its end and was removed");
    Abandon();
  }
}

TransferVerdict CFileTransfer::OnBegin(const std::uint8_t* data, std::size_t n,
                                       const UdpPeer& from) {
  if (!config_.receive_enabled) return TransferVerdict::ReceiverOff;
  if (n < kTransferBeginSize) return TransferVerdict::Malformed;
  const std::uint32_t sequence = GetU32(data + 8);
  const auto now = std::chrono::steady_clock::now();
  if (incoming_) {
    // The same sender with the same sequence is a resent begin, acknowledged again without
    // reopening the file.
    if (incoming_->from == from && incoming_->begin_sequence == sequence)
      return TransferVerdict::Taken;  // a repeat whose acknowledgement was lost
    // Another sender is turned away while the current transfer is live. Once that transfer has
    // gone quiet, or when its own sender begins anew, it is abandoned.
    if (incoming_->from != from && now - incoming_->heard < QuietLimit())
      return TransferVerdict::WrongSource;
    Abandon();
  }
  const char* name_start = reinterpret_cast<const char*>(data + 12);
  // strnlen stops at the zero padding, or at the end of the name area when the name fills it.
  const std::string name(name_start, ::strnlen(name_start, kTransferBeginSize - 12));
  const fs::path relative = AcceptedTransferName(name);
  if (relative.empty()) return TransferVerdict::Refused;
  fs::path base;
  {
    std::lock_guard lock(m_);
    base = BaseLocked();
  }
  const std::string relative_name = relative.generic_string();
  if (base.empty()) return TransferVerdict::WriteFailed;
  // A file that exists in any case is never overwritten. kExists goes out first, then OnDatagram
  // acknowledges the begin, so the sender's SendPacket wakes with exists_ already set when the
  // packets arrive in order.
  if (FindCaseInsensitive(base, relative_name)) {
    // The receiver keeps what it has; the sender hears so and sends nothing.
    Answer(transfer::kExists, 0, from);
    return TransferVerdict::Taken;
  }
  // A folder that exists in another case is written into, not doubled.
  fs::path folder = relative.parent_path();
  // The folder's on-disk case is reused, so a file sent as shows\00012 lands in an existing
  // Shows/00012.
  if (const auto found = FindCaseInsensitive(base, folder.generic_string()))
    folder = found->lexically_relative(base);
  auto in = std::make_unique<Incoming>();
  in->from = from;
  in->begin_sequence = sequence;
  // Only the last folder part is kept by name. The parts above it are opened now, and the last is
  // made only when the file arrives whole.
  in->folder = folder.filename().string();
  in->final_name = relative.filename().string();
  // For example, .00012.show.csv.receiving in the kind folder. This is unique per folder and file,
  // and it never matches an accepted name, since those cannot start with '.'.
  in->temp_name = "." + in->folder + "." + in->final_name + kReceivingTail;
  in->dir = OpenFolderChain(base, folder.parent_path());
  if (in->dir < 0) return TransferVerdict::WriteFailed;
  // The show or device folder is made only once a file has arrived whole;
  // one that is there must be a real folder.
  const int existing = OpenSubfolder(in->dir, in->folder);
  if (existing >= 0) ::close(existing);
  // A folder that is there must open as a real folder without following links. Any error except
  // its absence refuses the transfer.
  if (existing < 0 && errno != ENOENT) return TransferVerdict::WriteFailed;
  // Leftovers of earlier unfinished transfers in this kind folder are removed before the new file
  // is created.
  RemoveLeftReceivingFiles(in->dir);
  // O_EXCL with O_NOFOLLOW creates a fresh file and fails on anything already under the name, a
  // link included.
  in->fd = ::openat(in->dir, in->temp_name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (in->fd < 0) return TransferVerdict::WriteFailed;
  // The checksum starts with the whole begin packet, matching how SendFile starts its own.
  in->checksum = ByteSum(data, kTransferBeginSize);
  in->heard = now;
  incoming_ = std::move(in);
  return TransferVerdict::Taken;
}

TransferVerdict CFileTransfer::OnData(const std::uint8_t* data, std::size_t n,
                                      const UdpPeer& from) {
  if (!config_.receive_enabled) return TransferVerdict::ReceiverOff;
  if (n < kTransferDataHead) return TransferVerdict::Malformed;
  // Data is taken only from the sender of the transfer under way.
  if (!incoming_ || incoming_->from != from) return TransferVerdict::WrongSource;
  const std::uint32_t sequence = GetU32(data + 8);
  const std::uint32_t block = GetU32(data + 12);
  const std::uint32_t length = GetU32(data + 16);
  // The declared length must cover the head, fit one block and not exceed the datagram; bytes past
  // it are ignored.
  if (length < kTransferDataHead || length > kTransferDataHead + kTransferBlockSize || length > n)
    return TransferVerdict::Malformed;
  Incoming& in = *incoming_;
  // Any well-formed packet from the sender refreshes its quiet time, even a resend or an
  // out-of-order block.
  in.heard = std::chrono::steady_clock::now();
  // A resend of the last written block, matched by index and sequence, is acknowledged again but
  // not written twice. For example, block 4 arrives again after next_block became 5.
  if (in.next_block > 0 && block == in.next_block - 1 && sequence == in.last_data_sequence)
    return TransferVerdict::Taken;  // a repeat: acknowledged again, written once
  // A gap or jump is refused without abandoning the transfer, and it gets no acknowledgement, so
  // the sender retries.
  if (block != in.next_block) return TransferVerdict::Malformed;
  const std::size_t payload = length - kTransferDataHead;
  // Going over max_file_bytes abandons the whole transfer and removes the partial file.
  if (in.bytes + payload > config_.max_file_bytes) {
    Abandon();
    return TransferVerdict::Refused;
  }
  if (!WriteAll(in.fd, data + kTransferDataHead, payload)) {
    Abandon();
    return TransferVerdict::WriteFailed;
  }
  in.bytes += payload;
  // Sums the packet up to its declared length, head included, as SendBlocks sums each packet it
  // builds.
  in.checksum += ByteSum(data, length);
  in.next_block = block + 1;
  in.last_data_sequence = sequence;
  return TransferVerdict::Taken;
}

TransferVerdict CFileTransfer::OnEnd(const std::uint8_t* data, std::size_t n, const UdpPeer& from) {
  if (!config_.receive_enabled) return TransferVerdict::ReceiverOff;
  if (n < kTransferEndSize) return TransferVerdict::Malformed;
  const std::uint32_t sequence = GetU32(data + 8);
  // With no transfer open, only an exact repeat of the last end from the same sender is taken.
  // kSuccess is resent only when that end had succeeded.
  if (!incoming_) {
    // A repeated end whose answer was lost gets the same answer again.
    if (last_end_from_ != from || sequence != last_end_sequence_)
      return TransferVerdict::WrongSource;
    if (last_end_ok_) Answer(transfer::kSuccess, 0, from);
    return TransferVerdict::Taken;
  }
  if (incoming_->from != from) return TransferVerdict::WrongSource;
  Incoming& in = *incoming_;
  // The file is kept only when the checksum matches and fsync reports the data on disk. The file
  // is closed either way before the move.
  bool ok = in.checksum == GetU32(data + 12) && ::fsync(in.fd) == 0;
  ::close(in.fd);
  in.fd = -1;
  ok = ok && MoveIntoFolder(in.dir, in.temp_name, in.folder, in.final_name);
  // Keeps Abandon's destructor from unlinking a moved file. A failed move leaves the temporary
  // file, which is then removed.
  in.renamed = ok;
  if (!ok && config_.report)
    config_.report("File transfer: " + in.final_name + " from " + from.Text() +
                   " was not kept (checksum or write failed)");
  // The outcome is remembered so a repeated end gets the same answer.
  last_end_from_ = from;
  last_end_sequence_ = sequence;
  last_end_ok_ = ok;
  Abandon();
  // A failed end is still acknowledged but never gets kSuccess, so the sender's wait for success
  // times out.
  if (ok) Answer(transfer::kSuccess, 0, from);
  return TransferVerdict::Taken;
}

TransferVerdict CFileTransfer::OnAnswer(std::uint8_t type, std::uint32_t sequence,
                                        const UdpPeer& from) {
  std::lock_guard lock(m_);
  // Answers that arrive while nothing is being sent are refused.
  if (!sending_) return TransferVerdict::WrongSource;
  // Sent to one console, only that console answers.
  if (send_address_ != kBroadcast && from.Address() != send_address_)
    return TransferVerdict::WrongSource;
  // Only the latest acknowledged sequence is kept; SendPacket waits until it equals its own.
  if (type == transfer::kAck) last_ack_ = sequence;
  if (type == transfer::kSuccess) success_ = true;
  if (type == transfer::kExists) exists_ = true;
  answered_.notify_all();
  return TransferVerdict::Taken;
}

// Waits at most ack_timeout_ms for done, under m_. It returns false when the time runs out with
// done still false.
bool CFileTransfer::WaitFor(const std::function<bool()>& done) {
  std::unique_lock lock(m_);
  return answered_.wait_for(lock, std::chrono::milliseconds(config_.ack_timeout_ms), done);
}

bool CFileTransfer::SendPacket(const std::uint8_t* packet, std::size_t n) {
  const std::uint32_t sequence = GetU32(packet + 8);
  // Each try sends, then waits for this packet's own sequence to be acknowledged, and at least one
  // try is made even when tries is 0. A packet with sequence 0 needs no acknowledgement.
  for (std::uint32_t t = 0; t < std::max<std::uint32_t>(config_.tries, 1); ++t) {
    std::string address;
    {
      std::lock_guard lock(m_);
      address = send_address_;
    }
    if (!socket_.SendTo(address, config_.peer_port, packet, n)) return false;
    if (sequence == 0) return true;
    if (WaitFor([&] { return last_ack_ == sequence; })) return true;
  }
  return false;
}

// Reads until a block is full or the file ends, so every block but the last is full. A short block
// ends the file, and a file that is an exact multiple of the block size ends on an empty read,
// with no empty block sent. Each packet takes the next sequence and adds its whole bytes to the
// checksum.
bool CFileTransfer::SendBlocks(int fd, std::uint32_t& sequence, std::uint32_t& checksum) {
  std::uint8_t block[kTransferBlockSize];
  std::uint8_t packet[kTransferDataHead + kTransferBlockSize];
  for (std::uint32_t index = 0;; ++index) {
    std::size_t got = 0;
    while (got < sizeof block) {
      const ssize_t r = ::read(fd, block + got, sizeof block - got);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    if (got == 0) return true;
    const std::size_t n = BuildDataPacket(++sequence, index, block, got, packet);
    checksum += ByteSum(packet, static_cast<std::uint32_t>(n));
    if (!SendPacket(packet, n)) return false;
    if (got < sizeof block) return true;
  }
}

bool CFileTransfer::SendFile(const std::string& name, bool full_path, char* status,
                             std::uint32_t size) {
  AppendStatus("\nSending ", status, size);
  AppendStatus(name.c_str(), status, size);
  fs::path path;
  {
    std::lock_guard lock(m_);
    success_ = exists_ = false;
    last_ack_ = 0;
    path = full_path ? fs::path(name) : JoinWindowsName(BaseLocked(), name);
  }
  // Regular files only: no link out of the root, and no FIFO to wait on.
  const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    AppendStatus("\nFailed to open file", status, size);
    return false;
  }
  if (!ListenForAnswers()) {
    ::close(fd);
    AppendStatus("\nSend failed, no response", status, size);
    return false;
  }
  {
    std::lock_guard lock(m_);
    sending_ = true;
  }
  // Sequences start at a random value and go up by one for each packet after the begin.
  std::uint32_t sequence = static_cast<std::uint32_t>(Rand()) + 1;
  std::uint8_t begin[kTransferBeginSize];
  // The name is the last three parts of the path, which the receiver accepts only in its shows or
  // devices form.
  BuildBeginPacket(sequence, TransferName(path), begin);
  std::uint32_t checksum = ByteSum(begin, kTransferBeginSize);
  bool ok = SendPacket(begin, sizeof begin);
  bool exists = false;
  {
    std::lock_guard lock(m_);
    // exists_ is set by the receiver's kExists answer, which that receiver sends ahead of the
    // begin's acknowledgement.
    exists = exists_;
  }
  if (ok && !exists) {
    ok = SendBlocks(fd, sequence, checksum);
    std::uint8_t end[kTransferEndSize];
    BuildEndPacket(++sequence, checksum, end);
    // Success needs every block and the end acknowledged, then a kSuccess answer within one ack
    // timeout.
    ok = ok && SendPacket(end, sizeof end) && WaitFor([this] { return success_; });
  }
  ::close(fd);
  {
    std::lock_guard lock(m_);
    sending_ = false;
  }
  if (ok && !exists) {
    AppendStatus("\nSuccessful!", status, size);
    return true;
  }
  AppendStatus(exists ? "\nFailed: file exists!" : "\nSend failed, no response", status, size);
  return false;
}

bool CFileTransfer::SendFolder(const std::string& folder, bool full_path, char* status,
                               std::uint32_t size) {
  std::string address;
  fs::path path;
  {
    std::lock_guard lock(m_);
    // Every folder goes to the configured target, which may be the broadcast address.
    send_address_ = config_.target;
    address = send_address_;
    path = full_path ? fs::path(folder) : JoinWindowsName(BaseLocked(), folder);
  }
  // A folder send clears the status buffer, while SendFile only appends to it.
  if (status && size) status[0] = 0;
  AppendStatus("Sending folder: ", status, size);
  AppendStatus(folder.c_str(), status, size);
  std::vector<fs::path> entries;
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (path.empty() || ec) {
    AppendStatus("\nFailed to begin folder scan.", status, size);
    return false;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    // Links are skipped, and sorting sends the entries in name order. A subfolder is listed as
    // well, and SendFile turns it down as not a regular file, which stops the folder.
    if (it->is_symlink(ec)) continue;
    entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end());
  bool ok = true;
  for (const fs::path& entry : entries) {
    // The first file that fails stops the folder; files sent before it stay on the receiver.
    ok = SendFile(entry.string(), true, status, size);
    if (!ok) break;
  }
  AppendStatus(ok ? "\nFinished sending to " : "\nFailed sending to ", status, size);
  AppendStatus(TransferAddressText(address).c_str(), status, size);
  return ok;
}

}  // namespace kelvo
