/*
 * Tests CSystemWindow, which takes link messages through SystemWndProc. It turns them into calls
 * on an ISystemWindowConsole and into the shell hooks for showing, closing, quitting and placing
 * the panel. FakeConsole logs every console call as text, and Window pairs it with a log of hook
 * calls, so each test compares logs. The first tests call SystemWndProc directly. The later ones
 * put it behind a real LinkConnection on a socket pair, with the console queue on its own thread.
 * They check the attach handshake, the replacement of a silent panel, a flood of unanswered
 * attaches, and the panel frame reaching the shell.
 */
#include "pc_shell/system_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/link/panel_link.h"
#include "platform/tests/patience.h"

using namespace kelvo::link;

namespace {

// Each override logs its call with its arguments; OnKeyboardKey and OnTouch report the input as
// handled.
class FakeConsole : public ISystemWindowConsole {
 public:
  bool exists = true;
  bool textEntry = false;
  bool ignoreFaders = false;
  std::vector<std::string> calls;
  std::vector<std::vector<std::uint8_t>> records;

  // Destroy clears exists, and this is what makes a second close do nothing.
  bool Exists() override { return exists; }
  void OnPanelControl(std::int32_t c, std::uint32_t s) override {
    calls.push_back("panel " + std::to_string(c) + " " + std::to_string(s));
  }
  bool OnKeyboardKey(std::uint16_t vk, std::uint32_t down) override {
    calls.push_back("pc key " + std::to_string(vk) + " " + std::to_string(down));
    return true;
  }
  bool TextEntryActive() override { return textEntry; }
  void PostCharacter(std::int8_t c) override { calls.push_back("char " + std::to_string(c)); }
  bool OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t left,
               std::uint8_t releaseToo) override {
    calls.push_back("touch " + std::to_string(x) + "," + std::to_string(y) + " down " +
                    std::to_string(down) + " left " + std::to_string(left) + " release " +
                    std::to_string(releaseToo));
    return true;
  }
  bool FaderRecordsIgnored() override { return ignoreFaders; }
  void TakeFaderRecord(std::span<const std::uint8_t> record) override {
    records.emplace_back(record.begin(), record.end());
  }
  void Destroy() override {
    calls.push_back("destroy");
    exists = false;
  }
  void RequestFullRepaint() override { calls.push_back("full repaint"); }
};

// Every message is addressed to the system window, and its data is moved in.
LinkMessage Msg(std::uint32_t message, std::uint64_t w = 0, std::int64_t l = 0,
                std::vector<std::uint8_t> data = {}) {
  LinkMessage m;
  m.target = window_id::System;
  m.message = message;
  m.wparam = w;
  m.lparam = l;
  m.data = std::move(data);
  return m;
}

struct Window {
  FakeConsole console;
  std::vector<std::string> hooks;
  // console and hooks are declared before window, so both exist when the window's constructor
  // takes them; the hooks go in order: visibility, close main window, quit with a code, panel
  // frame.
  CSystemWindow window{console,
                       {[this](bool v) { hooks.push_back(v ? "show" : "hide"); },
                        [this] { hooks.push_back("close main window"); },
                        [this](int code) { hooks.push_back("quit " + std::to_string(code)); },
                        [this](const WindowFrame& f) {
                          hooks.push_back("panel at " + std::to_string(f.x) + "," + std::to_string(f.y) + " " +
                                          std::to_string(f.width) + "x" + std::to_string(f.height));
                        }}};
};

}  // namespace

TEST(SystemWindow, TurnsPanelMessagesIntoConsoleInput) {
  Window w;
  struct Case {
    LinkMessage message;
    std::string call;
  } cases[] = {
      {Msg(panel_msg::PanelKey, PanelKeyWParam(41, 1)), "panel 41 1"},
      {Msg(panel_msg::PanelKey, PanelKeyWParam(41, 0)), "panel 41 0"},
      {Msg(wm::KeyDown, 65), "pc key 65 1"},
      {Msg(wm::SysKeyDown, 18), "pc key 18 1"},
      {Msg(wm::KeyUp, 65), "pc key 65 0"},
      {Msg(wm::SysKeyUp, 18), "pc key 18 0"},
      {Msg(wm::LButtonDown, 0, LcdClickLParam(10, 200)), "touch 10,200 down 1 left 1 release 0"},
      {Msg(wm::LButtonUp, 0, LcdClickLParam(10, 200)), "touch 10,200 down 0 left 1 release 0"},
      {Msg(wm::RButtonDown, 0, LcdClickLParam(319, 239)), "touch 319,239 down 1 left 0 release 0"},
      {Msg(wm::RButtonUp, 0, LcdClickLParam(0, 0)), "touch 0,0 down 0 left 0 release 0"},
  };
  // Each case starts from an empty log, must give exactly one call and must be answered 0. Down
  // messages give 1 and up messages 0; left buttons give left 1, right buttons left 0, and none
  // asks for release.
  for (const Case& c : cases) {
    w.console.calls.clear();
    EXPECT_EQ(w.window.SystemWndProc(c.message), 0);
    EXPECT_EQ(w.console.calls, std::vector<std::string>{c.call}) << c.call;
  }
}

TEST(SystemWindow, CharactersOnlyInTextEntry) {
  Window w;
  // Text entry is off, so the character is dropped without a call.
  w.window.SystemWndProc(Msg(wm::Char, 'a'));
  EXPECT_TRUE(w.console.calls.empty());
  w.console.textEntry = true;
  w.window.SystemWndProc(Msg(wm::Char, 'a'));
  // 'a' reaches the console as its code, 97.
  EXPECT_EQ(w.console.calls, std::vector<std::string>{"char 97"});
}

TEST(SystemWindow, FaderRecordIsTakenUnlessFadersFollowALink) {
  Window w;
  // 53 bytes of 200, which must reach the console whole.
  const std::vector<std::uint8_t> record(53, 200);
  w.window.SystemWndProc(Msg(wm::CopyData, window_id::PanelForm, 0, record));
  ASSERT_EQ(w.console.records.size(), 1u);
  EXPECT_EQ(w.console.records[0], record);

  w.window.SystemWndProc(Msg(wm::CopyData, window_id::PanelForm, 0, {}));  // empty: nothing
  w.console.ignoreFaders = true;
  w.window.SystemWndProc(Msg(wm::CopyData, window_id::PanelForm, 0, record));
  // With ignoreFaders set, the record is dropped and the count stays 1.
  EXPECT_EQ(w.console.records.size(), 1u);
}

TEST(SystemWindow, WithoutTheConsoleEverythingIsAnsweredZeroAndIgnored) {
  Window w;
  w.console.exists = false;
  // Close is included: without a console it neither destroys nor calls any hook.
  for (std::uint32_t message : {panel_msg::AttachPanel, panel_msg::PanelKey, wm::KeyDown,
                                wm::CopyData, wm::LButtonDown, wm::Close})
    EXPECT_EQ(w.window.SystemWndProc(Msg(message, 1, 1, {1, 2, 3})), 0);
  EXPECT_TRUE(w.console.calls.empty());
  EXPECT_TRUE(w.hooks.empty());
}

TEST(SystemWindow, CloseTearsTheConsoleDownThenTheWindowsThenTheLoop) {
  Window w;
  w.window.SystemWndProc(Msg(wm::Close));
  // The console is destroyed first, then the main window is closed, then the loop quits with code
  // 0.
  EXPECT_EQ(w.console.calls, std::vector<std::string>{"destroy"});
  EXPECT_EQ(w.hooks, (std::vector<std::string>{"close main window", "quit 0"}));
  // A second close finds no console and does nothing.
  w.window.SystemWndProc(Msg(wm::Close));
  EXPECT_EQ(w.hooks.size(), 2u);
}

TEST(SystemWindow, KeepsPositionSizeAndVisibility) {
  Window w;
  // lparam 0xFFF6'0014 holds x in its low 16 bits, 0x0014 = 20, and y in its high 16 bits read as
  // signed, 0xFFF6 = -10.
  w.window.SystemWndProc(Msg(wm::Move, 0, 0xFFF6'0014));  // (20, -10)
  EXPECT_EQ(w.window.X(), 20);
  EXPECT_EQ(w.window.Y(), -10);
  // wparam 1 marks minimised: the size is ignored, the width stays at 326 and nothing is
  // repainted.
  w.window.SystemWndProc(Msg(wm::Size, 1, (100 << 16) | 50));  // minimised: kept
  EXPECT_EQ(w.window.Width(), 326);
  EXPECT_TRUE(w.console.calls.empty());
  // The height is in the high half and the width in the low; a real size is stored and asks the
  // console for a full repaint.
  w.window.SystemWndProc(Msg(wm::Size, 0, (240 << 16) | 320));
  EXPECT_EQ(w.window.Width(), 320);
  EXPECT_EQ(w.window.Height(), 240);
  EXPECT_EQ(w.console.calls, std::vector<std::string>{"full repaint"});
  // wparam 0 calls the visibility hook with false.
  w.window.SystemWndProc(Msg(wm::ShowWindow, 0));
  EXPECT_EQ(w.hooks, std::vector<std::string>{"hide"});
}

// The attach handshake over a real connection: the panel's AttachPanel is
// answered with Attached while the panel still waits, and the window keeps
// the panel's LCD window for the repaint.
TEST(SystemWindow, AttachAnswersAttachedAndKeepsTheLcdWindow) {
  // fds[0] is the console's end and fds[1] the panel's.
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  Window w;
  LinkThreadQueue consoleQueue;
  LinkConnection console(std::make_shared<LinkChannel>(fds[0], LinkTimeouts::ConsoleToPanel()),
                         &consoleQueue,
                         std::make_shared<const LinkHandler>(
                             [&](const LinkMessage& m) { return w.window.SystemWndProc(m); }));
  std::thread loop([&] { consoleQueue.Run(); });

  LinkThreadQueue panelQueue;
  // Binding the panel queue to this thread lets the panel's handler run here while its Send still
  // waits, so Attached is logged before Send returns.
  LinkThreadQueue::Bind bind(panelQueue);
  std::vector<std::uint32_t> panelSaw;
  LinkConnection panel(std::make_shared<LinkChannel>(fds[1], LinkTimeouts::PanelToConsole()),
                       &panelQueue, std::make_shared<const LinkHandler>([&](const LinkMessage& m) {
                         panelSaw.push_back(m.message);
                         return std::int64_t{0};
                       }));
  // Before attaching, the window holds no LCD window.
  EXPECT_FALSE(w.window.PanelLcd());
  const auto r = panel.Channel()->Send(window_id::System, panel_msg::AttachPanel,
                                       window_id::PanelLcd, 0);
  // 0 means the attach was accepted; value_or(-1) turns a failed send into -1.
  EXPECT_EQ(r.value_or(-1), 0);
  EXPECT_EQ(panelSaw, std::vector<std::uint32_t>{panel_msg::Attached});
  // The LCD window kept is the one named in the AttachPanel wparam.
  const RemoteWindow lcd = w.window.PanelLcd();
  EXPECT_TRUE(lcd);
  EXPECT_EQ(lcd.id, window_id::PanelLcd);

  // Quit, then join: the loop thread must end before the connection and the queues go out of
  // scope.
  consoleQueue.Quit(0);
  loop.join();
}

// A panel that has fallen silent gives its place to a newcomer and is kept
// no longer, so at the cap of connections it gives way like any quiet one;
// the newcomer is the one kept.
TEST(SystemWindow, APanelReplacedAfterFallingSilentIsNoLongerKept) {
  Window w;
  LinkThreadQueue consoleQueue;
  LinkThreadQueue panelQueue;
  LinkThreadQueue::Bind bind(panelQueue);
  struct Ends {
    std::unique_ptr<LinkConnection> console;
    std::unique_ptr<LinkConnection> panel;
  };
  // Each call makes a fresh socket pair: a console end on consoleQueue answered by the window, and
  // a panel end that answers 0.
  const auto connect = [&] {
    int fds[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    Ends e;
    e.console = std::make_unique<LinkConnection>(
        std::make_shared<LinkChannel>(fds[0], LinkTimeouts::ConsoleToPanel()), &consoleQueue,
        std::make_shared<const LinkHandler>([&](const LinkMessage& m) { return w.window.SystemWndProc(m); }));
    e.panel = std::make_unique<LinkConnection>(
        std::make_shared<LinkChannel>(fds[1], LinkTimeouts::PanelToConsole()), &panelQueue,
        std::make_shared<const LinkHandler>([](const LinkMessage&) { return std::int64_t{0}; }));
    return e;
  };
  std::thread loop([&] { consoleQueue.Run(); });
  const auto attach = [](Ends& e) {
    return e.panel->Channel()->Send(window_id::System, panel_msg::AttachPanel, window_id::PanelLcd, 0);
  };

  Ends first = connect();
  EXPECT_EQ(attach(first).value_or(-1), 0);
  // Kept marks the console end of the attached panel.
  EXPECT_TRUE(first.console->Channel()->Kept());
  Ends second = connect();
  // The first panel spoke within the silence limit, so the second is refused with kAttachRefused
  // and not kept.
  EXPECT_EQ(attach(second).value_or(-1), kAttachRefused) << "the first panel still speaks";
  EXPECT_FALSE(second.console->Channel()->Kept());

  // Longer than the silence limit: more is no harm.
  std::this_thread::sleep_for(CSystemWindow::kPanelSilenceLimit + std::chrono::milliseconds(200));
  // After the limit, the same second panel attaches and takes the first one's place, and the first
  // is no longer kept.
  EXPECT_EQ(attach(second).value_or(-1), 0);
  EXPECT_TRUE(second.console->Channel()->Kept());
  EXPECT_FALSE(first.console->Channel()->Kept()) << "the replaced panel is still kept";

  consoleQueue.Quit(0);
  loop.join();
}

// A client on the link that floods AttachPanel and reads everything the
// console sends but never replies. Every AttachPanel makes the console send
// Attached and wait; those waits must neither nest without bound nor add up
// to a second each, and the console must still take what comes after.
TEST(SystemWindow, FloodOfUnansweredAttachPanelNeitherNestsNorStallsTheConsoleThread) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  Window w;
  LinkThreadQueue consoleQueue;
  // depth counts the handler calls in progress on the console thread, and deepest records the most
  // nested.
  int depth = 0, deepest = 0;
  std::promise<void> markerTaken;
  LinkConnection console(
      std::make_shared<LinkChannel>(fds[0], LinkTimeouts::ConsoleToPanel()), &consoleQueue,
      std::make_shared<const LinkHandler>([&](const LinkMessage& m) {
        // The marker is the only PanelKey sent, so set_value runs once.
        if (m.message == panel_msg::PanelKey) markerTaken.set_value();
        deepest = std::max(deepest, ++depth);
        const std::int64_t r = w.window.SystemWndProc(m);
        --depth;
        return r;
      }));
  std::thread loop([&] { consoleQueue.Run(); });

  // Draining everything the console writes keeps its sends from blocking on a full socket, while
  // no reply ever goes back.
  std::thread reader([fd = fds[1]] {
    char sink[65536];
    while (read(fd, sink, sizeof sink) > 0) {
    }
  });
  constexpr std::uint32_t kFrames = 20000;
  std::vector<std::uint8_t> flood;
  // Frames numbered 1 to 20000, each an AttachPanel Send that expects a reply.
  for (std::uint32_t i = 1; i <= kFrames; ++i) {
    const auto f = EncodeFrame(LinkFrame{FrameKind::Send, i, window_id::System,
                                         panel_msg::AttachPanel, window_id::PanelLcd, 0, {}});
    flood.insert(flood.end(), f.begin(), f.end());
  }
  // A Post after the flood: reaching it shows the console got through every attach.
  const auto marker = EncodeFrame(LinkFrame{FrameKind::Post, 0, window_id::System,
                                            panel_msg::PanelKey, PanelKeyWParam(41, 1), 0, {}});
  flood.insert(flood.end(), marker.begin(), marker.end());
  std::size_t done = 0;
  // send may write only part of the buffer, so the loop carries on from done until every byte is
  // out; MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
  while (done < flood.size()) {
    const ssize_t n = send(fds[1], flood.data() + done, flood.size() - done, MSG_NOSIGNAL);
    ASSERT_GT(n, 0);
    done += static_cast<std::size_t>(n);
  }

  // Unbounded, this takes 20,000 one-second time-outs (or the stack first).
  const bool taken =
      markerTaken.get_future().wait_for(kelvo::testing::kPatience) == std::future_status::ready;
  shutdown(fds[1], SHUT_RDWR);  // the client leaves: whatever still waits ends
  reader.join();
  consoleQueue.Quit(0);
  loop.join();
  // fds[1] is closed only after reader has joined, so its read never runs on a closed descriptor.
  close(fds[1]);
  ASSERT_TRUE(taken);
  // At most eight handlers were nested at once, and only the marker reached the console, since the
  // attaches stay in the window.
  EXPECT_LE(deepest, 8);
  EXPECT_EQ(w.console.calls, std::vector<std::string>{"panel 41 1"});
}

// The panel tells where its window stands, so the console's dialogs can open
// beside it; a second panel, refused, places nothing.
TEST(SystemWindow, TheAttachedPanelsFrameReachesTheShell) {
  Window w;
  LinkThreadQueue consoleQueue;
  LinkThreadQueue panelQueue;
  LinkThreadQueue::Bind bind(panelQueue);
  std::vector<std::unique_ptr<LinkConnection>> ends;
  const auto connect = [&] {
    int fds[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    ends.push_back(std::make_unique<LinkConnection>(
        std::make_shared<LinkChannel>(fds[0], LinkTimeouts::ConsoleToPanel()), &consoleQueue,
        std::make_shared<const LinkHandler>([&](const LinkMessage& m) { return w.window.SystemWndProc(m); })));
    ends.push_back(std::make_unique<LinkConnection>(
        std::make_shared<LinkChannel>(fds[1], LinkTimeouts::PanelToConsole()), &panelQueue,
        std::make_shared<const LinkHandler>([](const LinkMessage&) { return std::int64_t{0}; })));
    return ends.back()->Channel();
  };
  std::thread loop([&] { consoleQueue.Run(); });

  const auto first = connect();
  // x -4, y 20, width 1016 and height 734, packed into one lparam.
  const std::int64_t frame = PackWindowFrame({-4, 20, 1016, 734});
  first->Send(window_id::System, wm::PanelFrame, 0, frame);
  // Send returns after the handler has run, so an empty hook log shows the frame of a panel not
  // yet attached was dropped.
  EXPECT_TRUE(w.hooks.empty()) << "a panel not yet attached";
  EXPECT_EQ(first->Send(window_id::System, panel_msg::AttachPanel, window_id::PanelLcd, 0).value_or(-1), 0);
  first->Send(window_id::System, wm::PanelFrame, 0, frame);
  const auto second = connect();
  EXPECT_EQ(second->Send(window_id::System, panel_msg::AttachPanel, window_id::PanelLcd, 0).value_or(-1),
            kAttachRefused);
  second->Send(window_id::System, wm::PanelFrame, 0, PackWindowFrame({500, 500, 1016, 734}));
  // Only the attached panel's second frame reaches the hook; the refused panel's frame at 500,500
  // does not.
  EXPECT_EQ(w.hooks, std::vector<std::string>{"panel at -4,20 1016x734"});

  consoleQueue.Quit(0);
  loop.join();
}
