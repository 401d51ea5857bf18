// Window messages between the panel and the console over Unix-domain stream
// sockets.
//
// A window that the other program finds by class and caption is a listening
// socket (LinkServer); FindWindow connects to it. Each connection carries
// messages both ways. A send waits for its reply; while it waits, the waiting
// thread keeps handling the messages addressed to its own windows, so a peer
// may answer a send with a send of its own before it replies.
//
// Messages for a program's windows are handled on the thread that owns them:
// the thread of the LinkThreadQueue the server or connection was given. Any
// thread may send; only a thread bound to a queue (LinkThreadQueue::Bind)
// handles incoming messages while it waits, and only up to a few waits deep:
// a peer that floods sends must not nest them without bound.
//
// A peer that lets sends run out their time-out is taken as hung: later sends
// are still delivered to it but not waited for, until it answers again.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/link/link_frame.h"

namespace kelvo::link {

class LinkChannel;

struct LinkMessage {
  std::uint32_t target = 0;
  std::uint32_t message = 0;
  std::uint64_t wparam = 0;
  std::int64_t lparam = 0;
  std::vector<std::uint8_t> data;
  bool posted = false;                 // no reply is expected
  std::shared_ptr<LinkChannel> from;   // the sender's connection; null for a local post
};

// Handles one message and answers its result (ignored for posted messages).
using LinkHandler = std::function<std::int64_t(const LinkMessage&)>;

// Sends of one thread that may wait inside one another while serving its
// queue; a deeper send waits without serving. The attach handshake needs one.
constexpr int kMaxServingWaits = 4;
// Sends in a row whose time-out ran out before a peer counts as hung.
constexpr int kMaxMissedReplies = 2;
// Connections one window serves at once; more are refused.
constexpr std::size_t kMaxLinkConnections = 8;

// How long a send waits for its reply.
struct LinkTimeouts {
  std::chrono::milliseconds send{2000};
  std::chrono::milliseconds close{15000};  // WM_CLOSE: the console saves on the way down

  std::chrono::milliseconds For(std::uint32_t message) const {
    return message == wm::Close ? close : send;
  }
  static LinkTimeouts ConsoleToPanel() { return {std::chrono::milliseconds(1000), std::chrono::milliseconds(15000)}; }
  static LinkTimeouts PanelToConsole() { return {std::chrono::milliseconds(2000), std::chrono::milliseconds(15000)}; }
};

// The incoming messages of one thread's windows. The owning thread runs Run()
// or, inside another event loop, calls Pump() whenever WakeFd() is readable.
class LinkThreadQueue {
 public:
  LinkThreadQueue();
  ~LinkThreadQueue();
  LinkThreadQueue(const LinkThreadQueue&) = delete;
  LinkThreadQueue& operator=(const LinkThreadQueue&) = delete;

  // Makes the queue the calling thread's own for the lifetime of the guard.
  class Bind {
   public:
    explicit Bind(LinkThreadQueue& queue);
    ~Bind();
    Bind(const Bind&) = delete;
    Bind& operator=(const Bind&) = delete;

   private:
    LinkThreadQueue* previous_;
  };
  static LinkThreadQueue* Current();

  // Queues a message from a peer; `sequence` is used for the reply of a send.
  void Deliver(LinkMessage message, std::uint32_t sequence,
               std::shared_ptr<const LinkHandler> handler);
  // Queues a message of the program to itself (no reply).
  void PostLocal(LinkMessage message, std::shared_ptr<const LinkHandler> handler);

  // Handles everything queued so far; answers how many messages ran.
  int Pump();
  // Handles messages until Quit; answers the quit code.
  int Run();
  void Quit(int code);
  bool HasPending() const;
  // False while the sends of that peer waiting here have reached their cap.
  bool HasRoomForSendsFrom(const LinkChannel* from) const;

  int WakeFd() const { return wakeFd_; }

 private:
  struct Item {
    LinkMessage message;
    std::uint32_t sequence = 0;
    std::shared_ptr<const LinkHandler> handler;
  };
  void Push(Item item);

  int wakeFd_ = -1;
  mutable std::mutex mutex_;
  std::deque<Item> items_;
  bool quit_ = false;
  int quitCode_ = 0;
};

// One connected socket, usable from any thread. A peer that has gone makes
// every call a quiet no-op.
class LinkChannel {
 public:
  LinkChannel(int fd, LinkTimeouts timeouts);  // takes the descriptor
  ~LinkChannel();
  LinkChannel(const LinkChannel&) = delete;
  LinkChannel& operator=(const LinkChannel&) = delete;

  // Sends and waits for the reply: the peer's result, or nothing after the
  // time-out or when the peer is gone.
  std::optional<std::int64_t> Send(std::uint32_t target, std::uint32_t message,
                                   std::uint64_t wparam, std::int64_t lparam,
                                   std::span<const std::uint8_t> data = {});
  std::optional<std::int64_t> SendWithTimeout(std::uint32_t target, std::uint32_t message,
                                              std::uint64_t wparam, std::int64_t lparam,
                                              std::span<const std::uint8_t> data,
                                              std::chrono::milliseconds timeout);
  // Queues the message at the peer without waiting; false when the peer is gone.
  bool Post(std::uint32_t target, std::uint32_t message, std::uint64_t wparam,
            std::int64_t lparam, std::span<const std::uint8_t> data = {});

  bool Alive() const;
  // True once the peer has closed its end and nothing it sent is left unread.
  bool PeerHasLeft() const;
  // Ends the connection: wakes every waiting sender and the reader.
  void MarkDead();
  // Whether anything has come from the peer yet, and when it last did (the
  // connection's start until it speaks).
  void MarkSpoken();
  bool HasSpoken() const;
  std::chrono::steady_clock::time_point LastHeard() const;
  // The window keeps this connection when a newcomer needs its place (the
  // attached panel's); one that stops being that gives way like any other.
  void Keep() { kept_ = true; }
  void Release() { kept_ = false; }
  bool Kept() const { return kept_; }

  // Used by the connection's reader.
  int Fd() const { return fd_; }
  void DeliverReply(std::uint32_t sequence, std::int64_t result);
  void WriteReply(const LinkMessage& request, std::uint32_t sequence, std::int64_t result);

 private:
  struct Waiter {
    bool done = false;
    std::int64_t result = 0;
    int wakeFd = -1;
  };
  bool WriteFrame(const LinkFrame& frame, std::chrono::steady_clock::time_point deadline);
  void WaitForReply(Waiter& waiter, std::chrono::steady_clock::time_point deadline);

  const int fd_;
  const LinkTimeouts timeouts_;
  std::mutex writeMutex_;
  mutable std::mutex mutex_;
  bool dead_ = false;
  std::atomic<bool> spoken_{false};
  std::atomic<std::chrono::steady_clock::rep> lastHeard_;
  std::atomic<bool> kept_{false};
  int missedReplies_ = 0;  // sends in a row that ran out their time-out
  std::uint32_t nextSequence_ = 0;
  std::map<std::uint32_t, Waiter*> waiters_;
};

// A channel with the thread that reads it. Requests go to `queue` (handled by
// `handler` on the queue's thread); replies go to the senders that wait.
// `ended` runs on the reader thread once the connection is dead.
class LinkConnection {
 public:
  LinkConnection(std::shared_ptr<LinkChannel> channel, LinkThreadQueue* queue,
                 std::shared_ptr<const LinkHandler> handler, std::function<void()> ended = {});
  ~LinkConnection();
  LinkConnection(const LinkConnection&) = delete;
  LinkConnection& operator=(const LinkConnection&) = delete;

  const std::shared_ptr<LinkChannel>& Channel() const { return channel_; }
  bool Alive() const { return channel_->Alive(); }

 private:
  void ReadLoop();
  bool WaitForRoom();
  void Dispatch(LinkFrame frame);

  static constexpr int kRoomPollMs = 10;

  std::shared_ptr<LinkChannel> channel_;
  LinkThreadQueue* queue_;
  std::shared_ptr<const LinkHandler> handler_;
  std::function<void()> ended_;
  int stopFd_ = -1;
  std::thread reader_;
};

// A window of the other program: the connection it was reached by and its id.
struct RemoteWindow {
  std::shared_ptr<LinkChannel> channel;
  std::uint32_t id = 0;

  explicit operator bool() const { return channel && channel->Alive(); }
  std::optional<std::int64_t> Send(std::uint32_t message, std::uint64_t wparam,
                                   std::int64_t lparam,
                                   std::span<const std::uint8_t> data = {}) const {
    if (!channel) return std::nullopt;
    return channel->Send(id, message, wparam, lparam, data);
  }
  bool Post(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
            std::span<const std::uint8_t> data = {}) const {
    return channel && channel->Post(id, message, wparam, lparam, data);
  }
};

// A window that the other program finds by class and caption. It serves up to
// kMaxLinkConnections at once and lets a connection go as soon as it is dead.
// At the limit a newcomer always gets in: the connection heard from longest
// ago gives way (one that has said nothing yet first), unless it is kept.
class LinkServer {
 public:
  static std::unique_ptr<LinkServer> Open(const std::string& linkDir, std::string_view windowClass,
                                          std::string_view caption, LinkThreadQueue& queue,
                                          LinkHandler handler, LinkTimeouts timeouts,
                                          std::string* error);
  ~LinkServer();
  LinkServer(const LinkServer&) = delete;
  LinkServer& operator=(const LinkServer&) = delete;

  // Stops accepting, ends every connection and removes the socket file.
  void Close();
  const std::string& Path() const { return path_; }

 private:
  LinkServer() = default;
  void AcceptLoop();
  int AcceptOne(int backoffMs);
  bool Full();
  bool EvictQuietestConnection(bool neverSpoken);
  std::size_t ReapDeadConnections();

  std::string path_;
  int listenFd_ = -1;
  int stopFd_ = -1;
  int reapFd_ = -1;  // a connection has died
  unsigned long long inode_ = 0;
  LinkThreadQueue* queue_ = nullptr;
  std::shared_ptr<const LinkHandler> handler_;
  LinkTimeouts timeouts_;
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<LinkConnection>> connections_;
};

// Connects to the window of that class and caption; null when there is none
// (no socket, refused, or owned by another user). Messages the peer sends back
// go to `queue` and `handler`; without a queue they are answered 0.
std::unique_ptr<LinkConnection> FindWindow(const std::string& linkDir, std::string_view windowClass,
                                           std::string_view caption, LinkThreadQueue* queue,
                                           LinkHandler handler, LinkTimeouts timeouts);

}  // namespace kelvo::link
