#include "platform/link/link_transport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/link/link_dir.h"
#include "platform/thread.h"

namespace kelvo::link {

namespace {

using Clock = std::chrono::steady_clock;

thread_local LinkThreadQueue* t_currentQueue = nullptr;
thread_local int t_servingWaits = 0;

// Counts a send's wait that serves the thread's queue, for as long as it waits.
class ServingWait {
 public:
  explicit ServingWait(bool serving) : serving_(serving) {
    if (serving_) ++t_servingWaits;
  }
  ~ServingWait() {
    if (serving_) --t_servingWaits;
  }
  ServingWait(const ServingWait&) = delete;
  ServingWait& operator=(const ServingWait&) = delete;

 private:
  bool serving_;
};

int NewEventFd() { return eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

void Signal(int fd) {
  const std::uint64_t one = 1;
  ssize_t r;
  do {
    r = write(fd, &one, sizeof one);
  } while (r < 0 && errno == EINTR);
}

void Drain(int fd) {
  std::uint64_t value;
  ssize_t r;
  do {
    r = read(fd, &value, sizeof value);
  } while (r < 0 && errno == EINTR);
}

// The descriptor a thread waits on for the replies to its sends; one per
// thread, closed when the thread ends.
struct ThreadWaker {
  int fd = NewEventFd();
  ~ThreadWaker() {
    if (fd >= 0) close(fd);
  }
};
int ThreadWakeFd() {
  thread_local ThreadWaker waker;
  return waker.fd;
}

// How long the acceptor leaves the listening socket alone once descriptors
// have run out, doubled while they stay out.
constexpr int kFirstAcceptBackoffMs = 50;
constexpr int kMaxAcceptBackoffMs = 1000;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  return left > 60000 ? 60000 : static_cast<int>(left);
}

bool OutOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

bool PeerIsSameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == getuid();
}

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

LinkFrame MakeFrame(FrameKind kind, std::uint32_t target, std::uint32_t message,
                    std::uint64_t wparam, std::int64_t lparam,
                    std::span<const std::uint8_t> data) {
  LinkFrame frame;
  frame.kind = kind;
  frame.target = target;
  frame.message = message;
  frame.wparam = wparam;
  frame.lparam = lparam;
  frame.data.assign(data.begin(), data.end());
  return frame;
}

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

}  // namespace

// ---------------------------------------------------------------------------
// LinkThreadQueue

namespace {
// What the posts of one peer may hold in a thread's queue before its oldest go.
constexpr std::size_t kMaxQueuedPeerPosts = 256;
constexpr std::size_t kMaxQueuedPeerPostBytes = std::size_t{16} << 20;
// Sends of one peer queued before its reader stops taking more from the socket.
constexpr std::size_t kMaxQueuedPeerSends = 256;
}  // namespace

LinkThreadQueue::LinkThreadQueue() : wakeFd_(NewEventFd()) {}

LinkThreadQueue::~LinkThreadQueue() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

LinkThreadQueue::Bind::Bind(LinkThreadQueue& queue) : previous_(t_currentQueue) {
  t_currentQueue = &queue;
}
LinkThreadQueue::Bind::~Bind() { t_currentQueue = previous_; }

LinkThreadQueue* LinkThreadQueue::Current() { return t_currentQueue; }

void LinkThreadQueue::Push(Item item) {
  {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }
  Signal(wakeFd_);
}

// A peer that posts faster than this thread handles its posts loses the
// oldest of them: the queue keeps its newest, the latest fader record among
// them. Sends are never dropped; the reader holds them back instead.
void LinkThreadQueue::Deliver(LinkMessage message, std::uint32_t sequence,
                              std::shared_ptr<const LinkHandler> handler) {
  if (!message.posted || !message.from) {
    Push(Item{std::move(message), sequence, std::move(handler)});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    const LinkChannel* from = message.from.get();
    items_.push_back(Item{std::move(message), sequence, std::move(handler)});
    std::size_t count = 0, bytes = 0;
    for (const Item& i : items_) {
      if (i.message.from.get() != from || !i.message.posted) continue;
      ++count;
      bytes += i.message.data.size();
    }
    for (auto it = items_.begin();
         (count > kMaxQueuedPeerPosts || bytes > kMaxQueuedPeerPostBytes) &&
         std::next(it) != items_.end();) {
      if (it->message.from.get() != from || !it->message.posted) {
        ++it;
        continue;
      }
      --count;
      bytes -= it->message.data.size();
      it = items_.erase(it);
    }
  }
  Signal(wakeFd_);
}

bool LinkThreadQueue::HasRoomForSendsFrom(const LinkChannel* from) const {
  std::lock_guard lock(mutex_);
  std::size_t sends = 0;
  for (const Item& i : items_)
    if (i.message.from.get() == from && !i.message.posted) ++sends;
  return sends < kMaxQueuedPeerSends;
}

void LinkThreadQueue::PostLocal(LinkMessage message, std::shared_ptr<const LinkHandler> handler) {
  message.posted = true;
  message.from.reset();
  Push(Item{std::move(message), 0, std::move(handler)});
}

int LinkThreadQueue::Pump() {
  Drain(wakeFd_);
  int handled = 0;
  for (;;) {
    Item item;
    {
      std::lock_guard lock(mutex_);
      if (items_.empty()) break;
      item = std::move(items_.front());
      items_.pop_front();
    }
    // Handlers may send and so pump this queue again: nothing is held here.
    const std::int64_t result = item.handler && *item.handler ? (*item.handler)(item.message) : 0;
    if (!item.message.posted && item.message.from)
      item.message.from->WriteReply(item.message, item.sequence, result);
    ++handled;
  }
  return handled;
}

int LinkThreadQueue::Run() {
  Bind bind(*this);
  for (;;) {
    Pump();
    {
      std::lock_guard lock(mutex_);
      if (quit_) return quitCode_;
    }
    pollfd p{wakeFd_, POLLIN, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
  }
}

void LinkThreadQueue::Quit(int code) {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    quitCode_ = code;
  }
  Signal(wakeFd_);
}

bool LinkThreadQueue::HasPending() const {
  std::lock_guard lock(mutex_);
  return !items_.empty();
}

// ---------------------------------------------------------------------------
// LinkChannel

LinkChannel::LinkChannel(int fd, LinkTimeouts timeouts)
    : fd_(fd), timeouts_(timeouts), lastHeard_(Clock::now().time_since_epoch().count()) {
  SetNonBlocking(fd_);
}

LinkChannel::~LinkChannel() {
  MarkDead();
  close(fd_);
}

bool LinkChannel::Alive() const {
  std::lock_guard lock(mutex_);
  return !dead_;
}

bool LinkChannel::PeerHasLeft() const {
  pollfd p{fd_, POLLRDHUP, 0};
  if (poll(&p, 1, 0) != 1 || !(p.revents & (POLLHUP | POLLRDHUP))) return false;
  int unread = 0;
  return ioctl(fd_, FIONREAD, &unread) == 0 && unread == 0;
}

void LinkChannel::MarkSpoken() {
  lastHeard_ = Clock::now().time_since_epoch().count();
  spoken_ = true;
}

bool LinkChannel::HasSpoken() const { return spoken_; }

Clock::time_point LinkChannel::LastHeard() const {
  return Clock::time_point(Clock::duration(lastHeard_.load()));
}

void LinkChannel::MarkDead() {
  {
    std::lock_guard lock(mutex_);
    if (dead_) return;
    dead_ = true;
    for (auto& [sequence, waiter] : waiters_) Signal(waiter->wakeFd);
  }
  // Wakes the reader and tells the peer at once.
  shutdown(fd_, SHUT_RDWR);
}

bool LinkChannel::WriteFrame(const LinkFrame& frame, Clock::time_point deadline) {
  const std::vector<std::uint8_t> bytes = EncodeFrame(frame);
  std::lock_guard lock(writeMutex_);
  if (!Alive()) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      const int r = poll(&p, 1, MillisecondsUntil(deadline));
      if (r > 0 || (r < 0 && errno == EINTR)) continue;
      // A peer that takes nothing for a whole time-out is as good as gone;
      // after a partial frame the stream cannot be used any more anyway.
    }
    MarkDead();
    return false;
  }
  return true;
}

std::optional<std::int64_t> LinkChannel::Send(std::uint32_t target, std::uint32_t message,
                                              std::uint64_t wparam, std::int64_t lparam,
                                              std::span<const std::uint8_t> data) {
  return SendWithTimeout(target, message, wparam, lparam, data, timeouts_.For(message));
}

std::optional<std::int64_t> LinkChannel::SendWithTimeout(std::uint32_t target,
                                                         std::uint32_t message,
                                                         std::uint64_t wparam, std::int64_t lparam,
                                                         std::span<const std::uint8_t> data,
                                                         std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  Waiter waiter;
  waiter.wakeFd = ThreadWakeFd();
  LinkFrame frame = MakeFrame(FrameKind::Send, target, message, wparam, lparam, data);
  bool hung = false;
  {
    std::lock_guard lock(mutex_);
    if (dead_ || waiter.wakeFd < 0) return std::nullopt;
    frame.sequence = ++nextSequence_;
    hung = missedReplies_ >= kMaxMissedReplies;
    if (!hung) waiters_[frame.sequence] = &waiter;
  }
  if (hung) {
    // Delivered all the same: a peer that comes back still gets it.
    WriteFrame(frame, deadline);
    return std::nullopt;
  }
  auto finish = [&]() -> std::optional<std::int64_t> {
    std::lock_guard lock(mutex_);
    waiters_.erase(frame.sequence);
    if (waiter.done) return waiter.result;
    if (!dead_) ++missedReplies_;
    return std::nullopt;
  };
  if (!WriteFrame(frame, deadline)) return finish();
  WaitForReply(waiter, deadline);
  return finish();
}

void LinkChannel::WaitForReply(Waiter& waiter, Clock::time_point deadline) {
  // Only a few waits of a thread serve its queue: every message served may
  // send and wait in turn, and a flood of them would nest past the stack.
  LinkThreadQueue* queue = t_servingWaits < kMaxServingWaits ? LinkThreadQueue::Current() : nullptr;
  ServingWait serving(queue != nullptr);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (waiter.done || dead_) return;
    }
    // Messages queued before an outer Pump took the wake-up are served too.
    if (queue && queue->HasPending()) {
      queue->Pump();
      continue;
    }
    const int wait = MillisecondsUntil(deadline);
    if (wait == 0) return;
    pollfd p[2] = {{waiter.wakeFd, POLLIN, 0}, {queue ? queue->WakeFd() : -1, POLLIN, 0}};
    const int r = poll(p, 2, wait);
    if (r < 0 && errno != EINTR) return;
    if (r <= 0) continue;
    if (p[0].revents) Drain(waiter.wakeFd);
    // Serve the messages for our own windows while we wait, as the peer may
    // need an answer from us before it can reply.
    if (p[1].revents && queue) queue->Pump();
  }
}

bool LinkChannel::Post(std::uint32_t target, std::uint32_t message, std::uint64_t wparam,
                       std::int64_t lparam, std::span<const std::uint8_t> data) {
  return WriteFrame(MakeFrame(FrameKind::Post, target, message, wparam, lparam, data),
                    Clock::now() + timeouts_.send);
}

void LinkChannel::DeliverReply(std::uint32_t sequence, std::int64_t result) {
  std::lock_guard lock(mutex_);
  missedReplies_ = 0;  // it answers again, even if late
  auto it = waiters_.find(sequence);
  if (it == waiters_.end()) return;  // late: its sender has given up
  it->second->done = true;
  it->second->result = result;
  Signal(it->second->wakeFd);
}

void LinkChannel::WriteReply(const LinkMessage& request, std::uint32_t sequence,
                             std::int64_t result) {
  LinkFrame frame;
  frame.kind = FrameKind::Reply;
  frame.sequence = sequence;
  frame.target = request.target;
  frame.message = request.message;
  frame.lparam = result;
  WriteFrame(frame, Clock::now() + timeouts_.send);
}

// ---------------------------------------------------------------------------
// LinkConnection

LinkConnection::LinkConnection(std::shared_ptr<LinkChannel> channel, LinkThreadQueue* queue,
                               std::shared_ptr<const LinkHandler> handler,
                               std::function<void()> ended)
    : channel_(std::move(channel)), queue_(queue), handler_(std::move(handler)),
      ended_(std::move(ended)), stopFd_(NewEventFd()) {
  reader_ = std::thread([this] {
    NameThisThread("kelvo-wm-read");
    ReadLoop();
  });
}

LinkConnection::~LinkConnection() {
  Signal(stopFd_);
  channel_->MarkDead();  // also wakes a reader that waits to write a reply
  if (reader_.joinable()) reader_.join();
  close(stopFd_);
}

void LinkConnection::ReadLoop() {
  const int fd = channel_->Fd();
  FrameStream stream;
  std::uint8_t chunk[65536];
  for (;;) {
    pollfd p[2] = {{fd, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (p[1].revents) break;
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n == 0) break;  // the peer has gone
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      break;
    }
    stream.Append(chunk, static_cast<std::size_t>(n));
    LinkFrame frame;
    FrameStream::Result result;
    bool ended = false;
    while (!ended && (result = stream.Next(frame)) == FrameStream::Result::Frame) {
      ended = frame.kind == FrameKind::Send && !WaitForRoom();
      if (!ended) Dispatch(std::move(frame));
    }
    if (ended || result == FrameStream::Result::Broken) break;  // Broken: not our protocol
  }
  channel_->MarkDead();
  if (ended_) ended_();
}

// A peer whose sends pile up unanswered (one that does not wait for its
// replies) is read no further until the queue has handled some: the socket
// fills and the peer waits. False once the connection ends meanwhile.
bool LinkConnection::WaitForRoom() {
  while (queue_ && !queue_->HasRoomForSendsFrom(channel_.get())) {
    if (!channel_->Alive()) return false;
    pollfd p{stopFd_, POLLIN, 0};
    if (poll(&p, 1, kRoomPollMs) > 0) return false;
  }
  return true;
}

void LinkConnection::Dispatch(LinkFrame frame) {
  channel_->MarkSpoken();
  if (frame.kind == FrameKind::Reply) {
    channel_->DeliverReply(frame.sequence, frame.lparam);
    return;
  }
  LinkMessage message;
  message.target = frame.target;
  message.message = frame.message;
  message.wparam = frame.wparam;
  message.lparam = frame.lparam;
  message.data = std::move(frame.data);
  message.posted = frame.kind == FrameKind::Post;
  message.from = channel_;
  if (queue_)
    queue_->Deliver(std::move(message), frame.sequence, handler_);
  else if (!message.posted)
    channel_->WriteReply(message, frame.sequence, 0);
}

// ---------------------------------------------------------------------------
// LinkServer

std::unique_ptr<LinkServer> LinkServer::Open(const std::string& linkDir,
                                              std::string_view windowClass,
                                              std::string_view caption, LinkThreadQueue& queue,
                                              LinkHandler handler, LinkTimeouts timeouts,
                                              std::string* error) {
  auto fail = [&](const std::string& text) -> std::unique_ptr<LinkServer> {
    if (error) *error = text;
    return nullptr;
  };
  if (!PrepareLinkDir(linkDir, error)) return nullptr;
  const std::string path = LinkSocketPath(linkDir, windowClass, caption);
  if (path.empty()) return fail("window name does not fit a link socket");

  // Non-blocking: the acceptor also tries when no peer may be waiting.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return fail(std::string("socket: ") + std::strerror(errno));
  const sockaddr_un addr = AddressOf(path);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EADDRINUSE) {
      const std::string text = std::string("bind ") + path + ": " + std::strerror(errno);
      close(fd);
      return fail(text);
    }
    // A socket file is there: another instance that answers, or one left
    // behind by a program that died.
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answered =
        probe >= 0 && connect(probe, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    if (probe >= 0) close(probe);
    struct stat st {};
    if (answered || lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) {
      close(fd);
      return fail(path + " is in use");
    }
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
      const std::string text = std::string("bind ") + path + ": " + std::strerror(errno);
      close(fd);
      return fail(text);
    }
  }
  if (listen(fd, 16) != 0) {
    const std::string text = std::string("listen: ") + std::strerror(errno);
    close(fd);
    unlink(path.c_str());
    return fail(text);
  }
  std::unique_ptr<LinkServer> server(new LinkServer);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) server->inode_ = st.st_ino;
  server->path_ = path;
  server->listenFd_ = fd;
  server->stopFd_ = NewEventFd();
  server->reapFd_ = NewEventFd();
  server->queue_ = &queue;
  server->handler_ = std::make_shared<const LinkHandler>(std::move(handler));
  server->timeouts_ = timeouts;
  server->acceptor_ = std::thread([s = server.get()] {
    NameThisThread("kelvo-wm-accept");
    s->AcceptLoop();
  });
  return server;
}

LinkServer::~LinkServer() {
  Close();
  if (stopFd_ >= 0) close(stopFd_);
  if (reapFd_ >= 0) close(reapFd_);
}

void LinkServer::AcceptLoop() {
  // While descriptors have run out the listening socket stays readable and
  // every accept fails: it is left alone for a while, or until a connection
  // that died gives its descriptors back.
  int backoffMs = 0;
  for (;;) {
    pollfd p[3] = {{stopFd_, POLLIN, 0},
                   {reapFd_, POLLIN, 0},
                   {backoffMs > 0 ? -1 : listenFd_, POLLIN, 0}};
    const int r = poll(p, 3, backoffMs > 0 ? backoffMs : -1);
    if (r < 0 && errno != EINTR) return;
    if (p[0].revents) return;
    bool tryAccept = r == 0 || p[2].revents;
    if (p[1].revents) {
      Drain(reapFd_);
      if (ReapDeadConnections() > 0) tryAccept = true;
    }
    if (tryAccept) backoffMs = AcceptOne(backoffMs);
  }
}

// Accepts one waiting peer; answers the back-off to use next.
// At the limit the quietest connection makes room for a newcomer, so
// connections held open and silent keep no one out, whatever they sent once
// (the panel speaks every 100 ms).
int LinkServer::AcceptOne(int backoffMs) {
  int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  // Out of descriptors only a peer that has never spoken gives its own back.
  if (fd < 0 && OutOfDescriptors(errno) && EvictQuietestConnection(true))
    fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) {
    if (!OutOfDescriptors(errno)) return 0;
    return backoffMs == 0 ? kFirstAcceptBackoffMs : std::min(backoffMs * 2, kMaxAcceptBackoffMs);
  }
  if (!PeerIsSameUser(fd)) {
    close(fd);
    return 0;
  }
  ReapDeadConnections();
  if (Full()) EvictQuietestConnection(false);
  std::lock_guard lock(mutex_);
  if (connections_.size() >= kMaxLinkConnections) {
    close(fd);  // refused: the peer finds the connection closed
    return 0;
  }
  connections_.push_back(std::make_unique<LinkConnection>(
      std::make_shared<LinkChannel>(fd, timeouts_), queue_, handler_,
      [reapFd = reapFd_] { Signal(reapFd); }));
  return 0;
}

bool LinkServer::Full() {
  std::lock_guard lock(mutex_);
  return connections_.size() >= kMaxLinkConnections;
}

// Ends the connection that is not kept and was heard from longest ago; one
// whose peer has sent nothing yet goes first, and with `neverSpoken` only such
// a one goes.
bool LinkServer::EvictQuietestConnection(bool neverSpoken) {
  std::unique_ptr<LinkConnection> quietest;
  {
    std::lock_guard lock(mutex_);
    auto quieter = [](const auto& a, const auto& b) {
      const LinkChannel& x = *a->Channel();
      const LinkChannel& y = *b->Channel();
      if (x.Kept() != y.Kept()) return y.Kept();
      if (x.HasSpoken() != y.HasSpoken()) return !x.HasSpoken();
      return x.LastHeard() < y.LastHeard();
    };
    auto it = std::min_element(connections_.begin(), connections_.end(), quieter);
    if (it == connections_.end() || (*it)->Channel()->Kept()) return false;
    if (neverSpoken && (*it)->Channel()->HasSpoken()) return false;
    quietest = std::move(*it);
    connections_.erase(it);
  }
  quietest.reset();  // its reader is joined here, outside the lock
  return true;
}

std::size_t LinkServer::ReapDeadConnections() {
  std::vector<std::unique_ptr<LinkConnection>> gone;
  {
    std::lock_guard lock(mutex_);
    // A peer that has just left may not have been noticed by its reader yet.
    for (auto& c : connections_)
      if (!c->Alive() || c->Channel()->PeerHasLeft()) gone.push_back(std::move(c));
    std::erase(connections_, nullptr);
  }
  return gone.size();  // their readers are joined here, outside the lock
}

void LinkServer::Close() {
  if (listenFd_ < 0) return;
  Signal(stopFd_);
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::unique_ptr<LinkConnection>> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  connections.clear();
  close(listenFd_);
  listenFd_ = -1;
  // Only our own socket: a later instance may have replaced it.
  struct stat st {};
  if (stat(path_.c_str(), &st) == 0 && st.st_ino == inode_) unlink(path_.c_str());
}

// ---------------------------------------------------------------------------

std::unique_ptr<LinkConnection> FindWindow(const std::string& linkDir,
                                           std::string_view windowClass, std::string_view caption,
                                           LinkThreadQueue* queue, LinkHandler handler,
                                           LinkTimeouts timeouts) {
  const std::string path = LinkSocketPath(linkDir, windowClass, caption);
  if (path.empty()) return nullptr;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  const sockaddr_un addr = AddressOf(path);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      !PeerIsSameUser(fd)) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<LinkConnection>(std::make_shared<LinkChannel>(fd, timeouts), queue,
                                          std::make_shared<const LinkHandler>(std::move(handler)));
}

}  // namespace kelvo::link
