#include "platform/link/link_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/bytes.h"
#include "platform/link/link_dir.h"
#include "platform/link/panel_link.h"
#include "platform/tests/patience.h"

using namespace kelvo;
using namespace kelvo::link;
using namespace std::chrono_literals;

namespace {

constexpr LinkTimeouts kLong{5000ms, 5000ms};

// A temporary link folder, removed with everything in it.
struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/kelvo-link-test-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// One end whose messages are handled on a thread of its own, as the console's
// "System" window is.
struct ServedEnd {
  LinkThreadQueue queue;
  std::unique_ptr<LinkConnection> connection;
  std::thread loop;

  ServedEnd(int fd, LinkHandler handler, LinkTimeouts timeouts = kLong) {
    connection = std::make_unique<LinkConnection>(
        std::make_shared<LinkChannel>(fd, timeouts), &queue,
        std::make_shared<const LinkHandler>(std::move(handler)));
    loop = std::thread([this] { queue.Run(); });
  }
  ~ServedEnd() {
    queue.Quit(0);
    loop.join();
  }
};

std::pair<int, int> SocketPair() {
  int fds[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  return {fds[0], fds[1]};
}

std::unique_ptr<LinkConnection> Connect(int fd, LinkThreadQueue* queue, LinkHandler handler,
                                        LinkTimeouts timeouts = kLong) {
  return std::make_unique<LinkConnection>(std::make_shared<LinkChannel>(fd, timeouts), queue,
                                          std::make_shared<const LinkHandler>(std::move(handler)));
}


// A link server whose messages are handled on a thread of its own; it answers
// wParam + 1.
struct ServedWindow {
  TempDir tmp;
  LinkThreadQueue queue;
  std::unique_ptr<LinkServer> server;
  std::thread loop;

  ServedWindow() {
    std::string error;
    server = LinkServer::Open(tmp.path, "System", "System", queue,
                              [](const LinkMessage& m) { return static_cast<std::int64_t>(m.wparam + 1); },
                              kLong, &error);
    EXPECT_TRUE(server) << error;
    loop = std::thread([this] { queue.Run(); });
  }
  ~ServedWindow() {
    server->Close();
    queue.Quit(0);
    loop.join();
  }
  std::unique_ptr<LinkConnection> Find() {
    return FindWindow(tmp.path, "System", "System", nullptr, nullptr, kLong);
  }
  sockaddr_un Address() const {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", server->Path().c_str());
    return addr;
  }
  // A socket to connect once the process has run out of descriptors. Under
  // the sanitizers the first end of a connection checks the types of its
  // thread and channel through a pipe: one ends here, before they run out.
  static int PanelSocketForOutOfDescriptors();
  // True when the window answers a send on that connection.
  static bool Answers(LinkConnection& c) { return c.Channel()->Send(1, wm::User + 2, 6, 0) == 7; }
};

int ServedWindow::PanelSocketForOutOfDescriptors() {
  {
    auto [a, b] = SocketPair();
    Connect(a, nullptr, nullptr);
    Connect(b, nullptr, nullptr);
  }
  return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// A send written and its reply read by hand, for a socket made before the
// process ran out of descriptors.
std::optional<std::int64_t> RawSend(int fd, std::uint64_t wparam, int timeoutMs) {
  const std::vector<std::uint8_t> frame =
      EncodeFrame(LinkFrame{FrameKind::Send, 9, window_id::System, wm::User + 2, wparam, 0, {}});
  if (send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size()))
    return std::nullopt;
  std::uint8_t header[kFrameHeaderSize];
  std::size_t got = 0;
  while (got < sizeof header) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    const ssize_t n = recv(fd, header + got, sizeof header - got, 0);
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  LinkFrame reply;
  std::uint32_t length = 0;
  if (DecodeFrameHeader(header, reply, length) != FrameHeaderStatus::Ok || length != 0 ||
      reply.kind != FrameKind::Reply)
    return std::nullopt;
  return reply.lparam;
}

// Takes every descriptor the process may still open, under a limit lowered
// for the test, and gives them back (and the limit) at the end.
class DescriptorHog {
 public:
  DescriptorHog() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    if (lowered.rlim_cur > 1024) lowered.rlim_cur = 1024;
    setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fds_.push_back(fd);
    exhausted_ = errno == EMFILE && !fds_.empty();
  }
  ~DescriptorHog() {
    for (int fd : fds_) close(fd);
    setrlimit(RLIMIT_NOFILE, &saved_);
  }
  DescriptorHog(const DescriptorHog&) = delete;
  DescriptorHog& operator=(const DescriptorHog&) = delete;
  bool Exhausted() const { return exhausted_; }

 private:
  rlimit saved_{};
  bool exhausted_ = false;
  std::vector<int> fds_;
};

// The time the process's threads ran on a processor. The figures are opened
// beforehand, as they are read while descriptors have run out; where the
// kernel keeps none, Total() gives nothing.
class ThreadRunTimes {
 public:
  ThreadRunTimes() {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
      const int fd = open((task.path() / "schedstat").c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) fds_.push_back(fd);
    }
  }
  ~ThreadRunTimes() {
    for (int fd : fds_) close(fd);
  }
  ThreadRunTimes(const ThreadRunTimes&) = delete;
  ThreadRunTimes& operator=(const ThreadRunTimes&) = delete;

  std::optional<std::chrono::nanoseconds> Total() const {
    if (fds_.empty()) return std::nullopt;
    std::chrono::nanoseconds total{0};
    for (int fd : fds_) {
      char text[128] = {};
      long long ran = 0;
      if (pread(fd, text, sizeof text - 1, 0) <= 0 || std::sscanf(text, "%lld", &ran) != 1)
        return std::nullopt;
      total += std::chrono::nanoseconds(ran);
    }
    return total;
  }

 private:
  std::vector<int> fds_;
};

// A thread that, once told to, spins until it has run `ran` on a processor:
// a window as long as a spinning thread is given on the machine as it is
// now, in real time the longer the busier the machine. Made after the
// ThreadRunTimes that should not count it and before descriptors run out,
// and ended after they are back: under the sanitizers a thread's start and
// end are checked with the help of files.
class Spinner {
 public:
  explicit Spinner(std::chrono::nanoseconds ran)
      : thread_([this, ran, go = go_.get_future(), leave = leave_.get_future()]() mutable {
          started_.set_value();
          go.wait();
          const auto runTime = [] {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
          };
          for (const auto start = runTime(); runTime() - start < ran;) {
          }
          spun_.set_value();
          leave.wait();
        }) {
    started_.get_future().wait();
  }
  ~Spinner() {
    if (!ran_) go_.set_value();
    leave_.set_value();
    thread_.join();
  }
  Spinner(const Spinner&) = delete;
  Spinner& operator=(const Spinner&) = delete;
  // Spins, and returns once the thread has run its time.
  void Run() {
    ran_ = true;
    go_.set_value();
    spun_.get_future().wait();
  }

 private:
  bool ran_ = false;
  std::promise<void> go_, leave_, started_, spun_;
  std::thread thread_;
};

}  // namespace

TEST(LinkFrame, EncodesTheFortyByteHeaderLittleEndian) {
  LinkFrame f;
  f.kind = FrameKind::Post;
  f.sequence = 0x01020304;
  f.target = 3;
  f.message = wm::CopyData;
  f.wparam = 0x1122334455667788ull;
  f.lparam = -2;
  f.data = {0xAA, 0xBB};
  const std::vector<std::uint8_t> bytes = EncodeFrame(f);
  const std::vector<std::uint8_t> expected = {
      0x4B, 0x4E, 0x4C, 0x4B,  // "KNLK"
      0x01, 0x00,              // version
      0x01, 0x00,              // post
      0x04, 0x03, 0x02, 0x01,  // sequence
      0x03, 0x00, 0x00, 0x00,  // target
      0x4A, 0x00, 0x00, 0x00,  // message
      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,
      0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0x02, 0x00, 0x00, 0x00,  // length
      0xAA, 0xBB};
  EXPECT_EQ(bytes, expected);

  LinkFrame back;
  std::uint32_t length = 0;
  ASSERT_EQ(DecodeFrameHeader(bytes.data(), back, length), FrameHeaderStatus::Ok);
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(back.kind, FrameKind::Post);
  EXPECT_EQ(back.sequence, f.sequence);
  EXPECT_EQ(back.wparam, f.wparam);
  EXPECT_EQ(back.lparam, -2);
}

TEST(LinkFrame, RejectsForeignHeaders) {
  const std::vector<std::uint8_t> good = EncodeFrame(LinkFrame{});
  struct Case {
    std::size_t offset;
    std::uint32_t value;
    FrameHeaderStatus status;
  } cases[] = {
      {0, 0x12345678, FrameHeaderStatus::BadMagic},
      {4, 2, FrameHeaderStatus::BadVersion},
      {6, 3, FrameHeaderStatus::BadKind},
      {36, kMaxFrameData + 1, FrameHeaderStatus::TooLong},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    if (c.offset == 4 || c.offset == 6)
      PutU16(bytes.data() + c.offset, static_cast<std::uint16_t>(c.value));
    else
      PutU32(bytes.data() + c.offset, c.value);
    LinkFrame f;
    std::uint32_t length;
    EXPECT_EQ(DecodeFrameHeader(bytes.data(), f, length), c.status) << "offset " << c.offset;
  }
}

TEST(LinkFrame, StreamCutsFramesArrivingByteByByteAndStopsAtForeignBytes) {
  std::vector<std::uint8_t> bytes = EncodeFrame(LinkFrame{FrameKind::Send, 1, 1, 0x401, 3, 0, {}});
  const auto second = EncodeFrame(LinkFrame{FrameKind::Post, 0, 1, wm::CopyData, 2, 0, {7, 8, 9}});
  bytes.insert(bytes.end(), second.begin(), second.end());
  bytes.insert(bytes.end(), {'G', 'E', 'T', ' '});
  bytes.resize(bytes.size() + kFrameHeaderSize);  // a whole header's worth of it

  FrameStream stream;
  std::vector<LinkFrame> frames;
  FrameStream::Result last = FrameStream::Result::NeedMore;
  for (std::uint8_t b : bytes) {
    stream.Append(&b, 1);
    LinkFrame f;
    while ((last = stream.Next(f)) == FrameStream::Result::Frame) frames.push_back(f);
  }
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].message, 0x401u);
  EXPECT_EQ(frames[1].data, (std::vector<std::uint8_t>{7, 8, 9}));
  EXPECT_EQ(last, FrameStream::Result::Broken);
  stream.Append(second.data(), second.size());  // nothing after foreign bytes is trusted
  LinkFrame f;
  EXPECT_EQ(stream.Next(f), FrameStream::Result::Broken);
}

TEST(LinkDir, CreatesPrivateFolderAndRefusesSymlinks) {
  TempDir tmp;
  const std::string dir = tmp.path + "/link";
  std::string error;
  ASSERT_TRUE(PrepareLinkDir(dir, &error)) << error;
  struct stat st {};
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(PrepareLinkDir(dir, &error));  // an existing folder of ours is fine

  const std::string link = tmp.path + "/alias";
  ASSERT_EQ(symlink(dir.c_str(), link.c_str()), 0);
  EXPECT_FALSE(PrepareLinkDir(link, &error));
  EXPECT_NE(error.find("symlink"), std::string::npos);

  const std::string file = tmp.path + "/file";
  close(creat(file.c_str(), 0600));
  EXPECT_FALSE(PrepareLinkDir(file, &error));
}

TEST(LinkDir, NamesSocketsByClassAndCaption) {
  EXPECT_EQ(LinkSocketPath("/run/k", "System", "System"), "/run/k/System.System.sock");
  EXPECT_EQ(LinkSocketPath("/run/k", "../x", "System"), "");
  EXPECT_EQ(LinkSocketPath("/run/k", "System", ""), "");
  EXPECT_EQ(LinkSocketPath("/run/k", "..", "System"), "");
  EXPECT_EQ(LinkSocketPath(std::string(120, 'd'), "System", "System"), "");  // too long
}

TEST(LinkTransport, SendCarriesParametersAndDataAndAnswersTheResult) {
  auto [a, b] = SocketPair();
  LinkMessage seen;
  ServedEnd console(a, [&](const LinkMessage& m) {
    seen = m;
    return std::int64_t{-7};
  });
  auto panel = Connect(b, nullptr, nullptr);
  const std::vector<std::uint8_t> data = {1, 2, 3};
  const auto result = panel->Channel()->Send(window_id::System, wm::CopyData, 2, 0, data);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, -7);
  EXPECT_EQ(seen.target, window_id::System);
  EXPECT_EQ(seen.message, wm::CopyData);
  EXPECT_EQ(seen.wparam, 2u);
  EXPECT_EQ(seen.data, data);
  EXPECT_FALSE(seen.posted);
}

TEST(LinkTransport, MessagesArriveInTheOrderTheyWereSentOrPosted) {
  auto [a, b] = SocketPair();
  std::vector<std::uint64_t> order;
  ServedEnd console(a, [&](const LinkMessage& m) {
    order.push_back(m.wparam);
    return std::int64_t{0};
  });
  auto panel = Connect(b, nullptr, nullptr);
  for (std::uint64_t i = 0; i < 50; ++i) {
    if (i % 3 == 0)
      panel->Channel()->Send(1, wm::User + 2, i, 0);
    else
      panel->Channel()->Post(1, wm::User + 2, i, 0);
  }
  panel->Channel()->Send(1, wm::User + 2, 50, 0);  // returns after everything before it ran
  ASSERT_EQ(order.size(), 51u);
  for (std::uint64_t i = 0; i <= 50; ++i) EXPECT_EQ(order[i], i);
}

// The attach handshake: the console answers the panel's AttachPanel with a
// send of its own before it replies, and the waiting panel must serve it.
TEST(LinkTransport, PeerMaySendBackWhileTheSenderWaits) {
  auto [a, b] = SocketPair();
  std::optional<std::int64_t> innerResult;
  ServedEnd console(a, [&](const LinkMessage& m) {
    if (m.message == wm::User + 1)
      innerResult = RemoteWindow{m.from, static_cast<std::uint32_t>(m.wparam)}.Send(wm::User + 4, 0, 0);
    return std::int64_t{11};
  });

  LinkThreadQueue panelQueue;
  LinkThreadQueue::Bind bind(panelQueue);
  std::vector<std::string> panelLog;
  auto panel = Connect(b, &panelQueue, [&](const LinkMessage& m) {
    panelLog.push_back("target " + std::to_string(m.target) + " msg " + std::to_string(m.message));
    return std::int64_t{44};
  });
  const auto result = panel->Channel()->Send(window_id::System, wm::User + 1, window_id::PanelLcd, 0);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, 11);
  ASSERT_TRUE(innerResult.has_value());
  EXPECT_EQ(*innerResult, 44);
  EXPECT_EQ(panelLog, std::vector<std::string>{"target 3 msg 1028"});
}

// Sends from two threads at once (the console's timer thread and its console
// thread) each get their own reply.
TEST(LinkTransport, ConcurrentSendersGetTheirOwnReplies) {
  auto [a, b] = SocketPair();
  ServedEnd panel(a, [](const LinkMessage& m) { return static_cast<std::int64_t>(m.wparam * 2); });
  auto console = Connect(b, nullptr, nullptr);
  std::atomic<int> wrong{0};
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t)
    senders.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        const std::uint64_t w = static_cast<std::uint64_t>(t * 1000 + i);
        const auto r = console->Channel()->Send(3, wm::User + 3, w, 0);
        if (!r || *r != static_cast<std::int64_t>(w * 2)) ++wrong;
      }
    });
  for (auto& s : senders) s.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(LinkTransport, SendGivesUpAfterItsTimeOutAndIgnoresTheLateReply) {
  auto [a, b] = SocketPair();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ServedEnd console(a, [&](const LinkMessage& m) {
    if (m.wparam == 1) released.wait();
    return static_cast<std::int64_t>(m.wparam);
  });
  auto panel = Connect(b, nullptr, nullptr, LinkTimeouts{30ms, 60ms});
  EXPECT_FALSE(panel->Channel()->Send(1, wm::User + 2, 1, 0).has_value());
  release.set_value();
  // The late reply to the first send must not be taken for this one's.
  const auto r = panel->Channel()->SendWithTimeout(1, wm::User + 2, 2, 0, {}, 5000ms);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(*r, 2);
  EXPECT_TRUE(panel->Alive());
}

// A peer that lets sends in a row run out their time-out is taken as hung:
// later sends still reach it but are not waited for, until it answers again.
TEST(LinkTransport, HungPeerIsNotWaitedForUntilItAnswersAgain) {
  auto [a, b] = SocketPair();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> unwaitedArrived{false};
  ServedEnd console(a, [&](const LinkMessage& m) {
    released.wait();
    if (m.wparam == 100) unwaitedArrived = true;
    return static_cast<std::int64_t>(m.wparam);
  });
  auto panel = Connect(b, nullptr, nullptr, LinkTimeouts{30ms, 30ms});
  for (std::uint64_t w = 1; w <= kMaxMissedReplies; ++w)
    EXPECT_FALSE(panel->Channel()->Send(1, wm::User + 2, w, 0).has_value());
  // An hour's time-out: it only returns because it is not waited for.
  EXPECT_FALSE(panel->Channel()->SendWithTimeout(1, wm::User + 2, 100, 0, {}, 3600s).has_value());

  release.set_value();
  // Once its late replies are in, a send is waited for and gets its own reply.
  std::optional<std::int64_t> r;
  std::uint64_t w = 101;
  for (; !r && w < 100000; ++w) r = panel->Channel()->SendWithTimeout(1, wm::User + 2, w, 0, {}, 60s);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(static_cast<std::uint64_t>(*r), w - 1);
  EXPECT_TRUE(unwaitedArrived.load());
  EXPECT_TRUE(panel->Alive());
}

TEST(LinkTransport, WmCloseWaitsLongerThanOtherMessages) {
  const LinkTimeouts panel = LinkTimeouts::PanelToConsole();
  const LinkTimeouts console = LinkTimeouts::ConsoleToPanel();
  EXPECT_EQ(panel.For(wm::User + 2), 2000ms);
  EXPECT_EQ(console.For(wm::CopyData), 1000ms);
  EXPECT_EQ(panel.For(wm::Close), 15000ms);
}

TEST(LinkTransport, VanishedPeerEndsAWaitingSendAndLaterCallsAreNoOps) {
  auto [a, b] = SocketPair();
  std::promise<void> entered, release;
  std::shared_future<void> released = release.get_future().share();
  auto console = std::make_unique<ServedEnd>(a, [&](const LinkMessage&) {
    entered.set_value();
    released.wait();
    return std::int64_t{0};
  });
  auto panel = Connect(b, nullptr, nullptr, LinkTimeouts{60000ms, 60000ms});
  auto waiting = std::async(std::launch::async, [&] {
    return panel->Channel()->Send(1, wm::User + 1, 3, 0);
  });
  entered.get_future().wait();
  // The console goes away without replying: its connection closes first.
  console->connection.reset();
  EXPECT_FALSE(waiting.get().has_value());
  EXPECT_FALSE(panel->Alive());
  EXPECT_FALSE(panel->Channel()->Send(1, wm::User + 2, 41, 0).has_value());
  EXPECT_FALSE(panel->Channel()->Post(1, wm::User + 2, 41, 0));
  release.set_value();  // its reply now goes nowhere
  console.reset();
}

TEST(LinkTransport, WritingToAClosedPeerRaisesNoSignal) {
  auto [a, b] = SocketPair();
  close(a);
  LinkChannel channel(b, LinkTimeouts{100ms, 100ms});
  const std::vector<std::uint8_t> big(200000, 1);  // more than the socket buffer
  EXPECT_FALSE(channel.Post(1, wm::CopyData, 0, 0, big));
  EXPECT_FALSE(channel.Alive());
}

TEST(LinkTransport, GarbageFromThePeerEndsTheConnection) {
  auto [a, b] = SocketPair();
  int handled = 0;
  ServedEnd console(a, [&](const LinkMessage&) {
    ++handled;
    return std::int64_t{0};
  });
  const char junk[64] = "GET / HTTP/1.0\r\n\r\n";
  ASSERT_EQ(write(b, junk, sizeof junk), static_cast<ssize_t>(sizeof junk));
  char c;
  EXPECT_EQ(read(b, &c, 1), 0);  // the console hung up
  close(b);
  EXPECT_EQ(handled, 0);
}

TEST(LinkServerTest, FindWindowConnectsByClassAndCaption) {
  TempDir tmp;
  LinkThreadQueue queue;
  std::string error;
  auto server = LinkServer::Open(tmp.path, "System", "System", queue,
                                 [](const LinkMessage& m) { return static_cast<std::int64_t>(m.wparam + 1); },
                                 kLong, &error);
  ASSERT_TRUE(server) << error;
  EXPECT_EQ(server->Path(), tmp.path + "/System.System.sock");
  std::thread loop([&] { queue.Run(); });

  EXPECT_FALSE(FindWindow(tmp.path, "System", "Other", nullptr, nullptr, kLong));
  auto panel = FindWindow(tmp.path, "System", "System", nullptr, nullptr, kLong);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Channel()->Send(1, wm::User + 2, 41, 0).value_or(-1), 42);

  // A second program cannot take a live window's name.
  LinkThreadQueue other;
  EXPECT_FALSE(LinkServer::Open(tmp.path, "System", "System", other, nullptr, kLong, &error));

  server->Close();
  EXPECT_FALSE(panel->Channel()->Send(1, wm::User + 2, 41, 0).has_value());
  EXPECT_FALSE(std::filesystem::exists(tmp.path + "/System.System.sock"));
  EXPECT_FALSE(FindWindow(tmp.path, "System", "System", nullptr, nullptr, kLong));
  queue.Quit(0);
  loop.join();
}

TEST(LinkServerTest, StaleSocketFileIsReplaced) {
  TempDir tmp;
  const std::string path = tmp.path + "/System.System.sock";
  // A socket left behind by a program that died.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);
  ASSERT_TRUE(std::filesystem::exists(path));

  LinkThreadQueue queue;
  std::string error;
  auto server = LinkServer::Open(tmp.path, "System", "System", queue, nullptr, kLong, &error);
  ASSERT_TRUE(server) << error;
  EXPECT_TRUE(FindWindow(tmp.path, "System", "System", nullptr, nullptr, kLong));
}

TEST(LinkServerTest, RefusesAFolderOfAnotherKind) {
  TempDir tmp;
  const std::string link = tmp.path + "/alias";
  ASSERT_EQ(symlink(tmp.path.c_str(), link.c_str()), 0);
  LinkThreadQueue queue;
  std::string error;
  EXPECT_FALSE(LinkServer::Open(link, "System", "System", queue, nullptr, kLong, &error));
  EXPECT_FALSE(error.empty());
}

// Idle connections cannot take the console's descriptors and threads: past the
// cap a peer is refused, and a connection whose peer has gone is let go at
// once, making room for the next.
// At its cap the window lets a newcomer in: the connection heard from
// longest ago gives way, whatever it sent once, unless the window keeps it.
// With every place kept the newcomer is refused; a dead connection frees its
// place.
TEST(LinkServerTest, AtItsCapTheQuietestConnectionGivesWayUnlessKept) {
  TempDir tmp;
  LinkThreadQueue queue;
  // wParam 1 asks the window to keep the connection.
  auto server = LinkServer::Open(tmp.path, "System", "System", queue,
                                 [](const LinkMessage& m) {
                                   if (m.wparam == 1 && m.from) m.from->Keep();
                                   return static_cast<std::int64_t>(m.wparam + 1);
                                 },
                                 kLong, nullptr);
  ASSERT_TRUE(server);
  std::thread loop([&] { queue.Run(); });
  auto find = [&] { return FindWindow(tmp.path, "System", "System", nullptr, nullptr, kLong); };
  auto send = [](LinkConnection& c, std::uint64_t w) { return c.Channel()->Send(1, wm::User + 2, w, 0); };

  std::vector<std::unique_ptr<LinkConnection>> idle;
  for (std::size_t i = 0; i < kMaxLinkConnections; ++i) {
    idle.push_back(find());
    ASSERT_TRUE(idle.back() && send(*idle.back(), i == 0 ? 1 : 6) == (i == 0 ? 2 : 7)) << i;
  }
  // Connection 1 is the quietest now: 0 is kept, and 2 speaks again.
  ASSERT_EQ(send(*idle[2], 6), 7);
  auto next = find();
  ASSERT_TRUE(next);
  EXPECT_EQ(send(*next, 6), 7);
  EXPECT_FALSE(send(*idle[1], 6).has_value());
  EXPECT_EQ(send(*idle[0], 6), 7);
  EXPECT_EQ(send(*idle[2], 6), 7);

  // Every place kept: the next one is refused until one of them ends.
  idle[1] = std::move(next);
  for (auto& c : idle) ASSERT_EQ(send(*c, 1), 2);
  auto refused = find();
  ASSERT_TRUE(refused);  // the connect itself lands in the listen queue
  EXPECT_FALSE(send(*refused, 6).has_value());
  EXPECT_FALSE(refused->Alive());
  idle.front().reset();
  auto last = find();
  ASSERT_TRUE(last);
  EXPECT_EQ(send(*last, 6), 7);

  server->Close();
  queue.Quit(0);
  loop.join();
}

// With the process out of descriptors the listening socket stays readable and
// every accept fails: the acceptor must not spin on it, and connections that
// die must give their descriptors back on their own so a waiting panel gets in.
TEST(LinkServerTest, OutOfDescriptorsItWaitsWithoutSpinningAndRecoversWhenConnectionsDie) {
  ServedWindow window;
  std::vector<std::unique_ptr<LinkConnection>> idle;
  for (std::size_t i = 0; i + 1 < kMaxLinkConnections; ++i) {  // room for the panel
    idle.push_back(window.Find());
    ASSERT_TRUE(idle.back() && ServedWindow::Answers(*idle.back())) << i;
  }
  const int panel = window.PanelSocketForOutOfDescriptors();
  ASSERT_GE(panel, 0);
  const sockaddr_un addr = window.Address();
  // Nothing is checked while descriptors are out: a failing check needs some.
  bool exhausted = false;
  std::optional<std::chrono::nanoseconds> before, after;
  std::optional<std::int64_t> answer;
  {
    const ThreadRunTimes runTimes;
    Spinner spinner(400ms);
    DescriptorHog hog;
    exhausted = hog.Exhausted();
    if (exhausted && connect(panel, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
      before = runTimes.Total();
      spinner.Run();  // a window in which to spin, if it does
      after = runTimes.Total();
      // The idle peers go away, but their descriptors on this side stay taken.
      for (auto& c : idle) c->Channel()->MarkDead();
      answer = RawSend(panel, 41, static_cast<int>(kelvo::testing::kPatienceMs));
    }
  }
  close(panel);
  ASSERT_TRUE(exhausted);
  EXPECT_EQ(answer.value_or(-1), 42);
  ASSERT_EQ(before.has_value(), after.has_value());
  // An acceptor that spun would have run about as long as the spinner beside
  // it, however busy the machine.
  if (before) {
    EXPECT_LT(*after - *before, 50ms);
  }
}

TEST(LinkThreadQueueTest, LocalPostRunsOnTheOwningThreadAndQuitEndsTheLoop) {
  LinkThreadQueue queue;
  std::thread::id ranOn;
  auto handler = std::make_shared<const LinkHandler>([&](const LinkMessage& m) {
    ranOn = std::this_thread::get_id();
    queue.Quit(static_cast<int>(m.wparam));
    return std::int64_t{0};
  });
  std::thread::id loopThread;
  int code = -1;
  std::thread loop([&] {
    loopThread = std::this_thread::get_id();
    code = queue.Run();
  });
  LinkMessage close;
  close.target = window_id::System;
  close.message = wm::Close;
  close.wparam = 5;
  queue.PostLocal(close, handler);
  loop.join();
  EXPECT_EQ(code, 5);
  EXPECT_EQ(ranOn, loopThread);
}

// A peer that posts faster than the queue is served loses its oldest posts:
// what is queued stays bounded, the newest are handled in order, and neither
// the program's own posts nor another peer's are dropped for it.
TEST(LinkThreadQueueTest, APeerFloodKeepsItsNewestPostsAndOthersMessages) {
  auto [a, b] = SocketPair();
  auto flooder = std::make_shared<LinkChannel>(a, LinkTimeouts{});
  auto [c, d] = SocketPair();
  auto panel = std::make_shared<LinkChannel>(c, LinkTimeouts{});
  LinkThreadQueue queue;
  std::vector<std::uint64_t> seen;
  auto handler = std::make_shared<const LinkHandler>([&](const LinkMessage& m) {
    seen.push_back(m.wparam);
    return std::int64_t{0};
  });
  auto deliver = [&](const std::shared_ptr<LinkChannel>& from, std::uint64_t w) {
    LinkMessage m;
    m.wparam = w;
    m.posted = true;
    m.data.assign(kFaderRecordSize, static_cast<std::uint8_t>(w));
    m.from = from;
    queue.Deliver(std::move(m), 0, handler);
  };
  LinkMessage local;
  local.wparam = 100000;
  queue.PostLocal(local, handler);
  deliver(panel, 200000);
  constexpr std::uint64_t kSent = 5000;
  for (std::uint64_t i = 0; i < kSent; ++i) deliver(flooder, i);
  queue.Pump();
  ASSERT_GT(seen.size(), 3u);
  EXPECT_LT(seen.size(), 1000u);
  EXPECT_EQ(seen[0], 100000u);
  EXPECT_EQ(seen[1], 200000u);
  EXPECT_EQ(seen.back(), kSent - 1);
  for (std::size_t i = 3; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1);
  ::close(b);
  ::close(d);
}

// A peer that sends without waiting for its replies is read no further once
// its sends fill its share of the queue; none is lost, and each is answered
// in order once the queue is served again.
TEST(LinkTransport, SendsPiledUpByAPeerAreHeldBackNotDropped) {
  auto [a, b] = SocketPair();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ServedEnd console(a, [&](const LinkMessage& m) {
    released.wait();
    return static_cast<std::int64_t>(m.wparam);
  });
  constexpr std::uint64_t kSends = 5000;
  const std::vector<std::uint8_t> data(1024, 7);
  std::uint64_t written = 0;
  for (; written < kSends; ++written) {
    const std::vector<std::uint8_t> frame = EncodeFrame(
        LinkFrame{FrameKind::Send, static_cast<std::uint32_t>(written + 1), window_id::System,
                  wm::User + 2, written, 0, data});
    std::size_t done = 0;
    while (done < frame.size()) {
      const ssize_t n = send(b, frame.data() + done, frame.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      pollfd p{b, POLLOUT, 0};
      if (poll(&p, 1, 300) <= 0) break;  // the console takes nothing more
    }
    if (done < frame.size()) break;
  }
  EXPECT_LT(written, kSends);

  release.set_value();
  FrameStream stream;
  std::uint64_t answered = 0;
  std::uint8_t chunk[4096];
  while (answered < written) {
    pollfd p{b, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(kelvo::testing::kPatienceMs)) <= 0) break;
    const ssize_t n = recv(b, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    stream.Append(chunk, static_cast<std::size_t>(n));
    LinkFrame reply;
    while (stream.Next(reply) == FrameStream::Result::Frame) {
      EXPECT_EQ(reply.kind, FrameKind::Reply);
      EXPECT_EQ(reply.lparam, static_cast<std::int64_t>(answered));
      ++answered;
    }
  }
  EXPECT_EQ(answered, written);
  EXPECT_TRUE(console.connection->Alive());
  ::close(b);
}

// Connections held open without a word give way to a newcomer, so they cannot
// keep the panel out: neither at the window's cap nor with the process out of
// descriptors.
TEST(LinkServerTest, SilentConnectionsMakeRoomForTheNextPeer) {
  ServedWindow window;
  std::vector<std::unique_ptr<LinkConnection>> silent;
  for (std::size_t i = 0; i < kMaxLinkConnections; ++i) silent.push_back(window.Find());
  auto panel = window.Find();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(ServedWindow::Answers(*panel));
  const auto gone = std::count_if(silent.begin(), silent.end(), [](const auto& c) {
    return !c->Channel()->Send(1, wm::User + 2, 6, 0).has_value();
  });
  EXPECT_EQ(gone, 1);
}

TEST(LinkServerTest, SilentConnectionsMakeRoomForThePanelWhileDescriptorsAreOut) {
  ServedWindow window;
  std::vector<std::unique_ptr<LinkConnection>> silent;
  for (std::size_t i = 0; i + 1 < kMaxLinkConnections; ++i) silent.push_back(window.Find());
  auto spoken = window.Find();
  ASSERT_TRUE(spoken && ServedWindow::Answers(*spoken));  // every one accepted by now
  const int panel = window.PanelSocketForOutOfDescriptors();
  ASSERT_GE(panel, 0);
  const sockaddr_un addr = window.Address();
  bool exhausted = false;
  std::optional<std::int64_t> answer;
  {
    DescriptorHog hog;
    exhausted = hog.Exhausted();
    if (exhausted && connect(panel, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0)
      answer = RawSend(panel, 41, static_cast<int>(kelvo::testing::kPatienceMs));
  }
  close(panel);
  ASSERT_TRUE(exhausted);
  EXPECT_EQ(answer.value_or(-1), 42);
}

namespace {

// The errno of a child of this process that tries to become `uid`; 0 when
// it can. Root in a user namespace that maps root alone (unshare -r, a
// rootless container) has no other user to become.
int ChildSetUidError(uid_t uid) {
  const pid_t child = fork();
  if (child == 0) _exit(setuid(uid) == 0 ? 0 : errno);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

TEST(LinkServerTest, RefusesAPeerOfAnotherUser) {
  constexpr uid_t kStranger = 65534;
  if (getuid() != 0) GTEST_SKIP() << "needs to run a peer under another user";
  const int no_stranger = ChildSetUidError(kStranger);
  ASSERT_GE(no_stranger, 0) << "the child that tries to change user did not end by itself";
  if (no_stranger != 0)
    GTEST_SKIP() << "a child cannot change to user " << kStranger << " (" << std::strerror(no_stranger)
                 << "): this machine has no second user to run a peer under";
  TempDir tmp;
  chmod(tmp.path.c_str(), 0755);
  LinkThreadQueue queue;
  std::atomic<int> handled{0};
  auto server = LinkServer::Open(tmp.path, "System", "System", queue,
                                 [&](const LinkMessage&) {
                                   ++handled;
                                   return std::int64_t{0};
                                 },
                                 kLong, nullptr);
  ASSERT_TRUE(server);
  chmod(server->Path().c_str(), 0777);  // reachable, so only the peer check stands
  std::thread loop([&] { queue.Run(); });

  const std::vector<std::uint8_t> frame = EncodeFrame(LinkFrame{FrameKind::Post, 0, 1, 0x402, 41, 0, {}});
  const pid_t child = fork();
  if (child == 0) {
    // Another user knocks: it must get nothing but a closed connection.
    if (setuid(kStranger) != 0) _exit(2);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", server->Path().c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(3);
    (void)!send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    char c;
    _exit(read(fd, &c, 1) <= 0 ? 0 : 4);  // closed (or reset: it left our frame unread)
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // Our own user still gets in, and the stranger's message never ran.
  auto own = FindWindow(tmp.path, "System", "System", nullptr, nullptr, kLong);
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->Channel()->Send(1, 0x402, 41, 0).has_value());
  EXPECT_EQ(handled.load(), 1);
  queue.Quit(0);
  loop.join();
}
