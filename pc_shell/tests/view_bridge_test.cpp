/*
 * ViewBridge runs each call on the GUI thread. From the GUI thread it runs the call at once; from
 * another thread it queues the call for the GUI's event loop and blocks that thread until the call
 * has run. Cancel wakes a waiting caller with 0, drops its queued work, and makes later calls
 * return 0. Window wraps a sender so the view notifiers reach it through the bridge.
 */
#include "pc_shell/qt/view_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include <QCoreApplication>

namespace {
// The argc and argv members are declared before app, so they exist before QCoreApplication is
// built from them.
struct App {
  int argc = 1;
  char name[8] = "test";
  char* argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
};
}  // namespace

TEST(ViewBridgeTest, RunsOnTheGuiThreadDirectlyOrQueued) {
  App app;
  ViewBridge bridge;
  const auto gui = std::this_thread::get_id();
  std::thread::id ranOn;
  EXPECT_EQ(bridge.Call([&] {
    ranOn = std::this_thread::get_id();
    return std::int64_t{1};
  }), 1);
  EXPECT_EQ(ranOn, gui);

  auto other = std::async(std::launch::async, [&] {
    return bridge.Call([&] {
      ranOn = std::this_thread::get_id();
      return std::int64_t{2};
    });
  });
  // This thread is the GUI thread and runs the queued call, so it pumps events until the other
  // thread's Call returns.
  while (other.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(other.get(), 2);
  EXPECT_EQ(ranOn, gui);
}

TEST(ViewBridgeTest, CancelWakesAWaitingCallerWithZero) {
  App app;
  ViewBridge bridge;
  std::atomic<bool> ran{false};
  std::promise<void> queued;
  auto waiting = std::async(std::launch::async, [&] {
    // The GUI thread below never runs its events, as at shut-down.
    queued.set_value();
    return bridge.Call([&] {
      ran = true;
      return std::int64_t{5};
    });
  });
  queued.get_future().wait();
  // No events have been processed, so the lambda is still queued when Cancel runs.
  bridge.Cancel();
  EXPECT_EQ(waiting.get(), 0);
  // Pumping events after Cancel shows the queued lambda was dropped, not merely delayed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran.load());
  EXPECT_EQ(bridge.Call([] { return std::int64_t{9}; }), 0);
}

TEST(ViewBridgeTest, NotifiersReachTheViewThroughTheBridge) {
  App app;
  ViewBridge bridge;
  std::vector<std::uint32_t> seen;
  SetViewWindow(bridge.Window([&](std::uint32_t m, std::uint64_t, std::int64_t) {
    seen.push_back(m);
    return std::int64_t{3};
  }));
  // The call from another thread is queued to this thread, so events are pumped until it returns.
  auto other = std::async(std::launch::async, [] { return UpdateViews(0, 0); });
  while (other.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(other.get(), 3);
  EXPECT_EQ(CloseViewPopup(), 3);
  SetViewWindow(nullptr);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{view_msg::Update, view_msg::Message}));
}
