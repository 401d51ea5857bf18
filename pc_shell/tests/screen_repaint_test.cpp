/*
 * Drives CScreenRepaint ticks against a fake panel at the far end of a Unix socket pair, and
 * checks what each tick sends and in which order the hooks run. The fixture builds a
 * CConsoleSystem whose screen shows "ON AIR". Its hooks stand in for the panel's values, the
 * system window and the view update, and each one logs to order. A tick with a panel sends the LCD
 * frame, the lamp record, the page and the cues, then updates the views. An unchanged screen skips
 * the frame, and without a panel the screen goes to the system window instead. The last tests run
 * the same path from the console's own timer through ScreenShellPort, and with no console at all.
 */
#include "pc_shell/screen_repaint.h"
#include "pc_shell/screen_shell_port.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/panel_control_state.h"
#include "platform/clock.h"
#include "platform/tests/patience.h"
#include "renderer/tests/screen_test_util.h"

using namespace kelvo::link;
using screen_test::ReadText;

namespace {

// A panel at the far end of a socket pair that records what reaches its LCD.
struct FakePanel {
  // The panel side's messages are handled on this queue, run by loop, which is started last in the
  // constructor once every other member exists.
  LinkThreadQueue queue;
  std::unique_ptr<LinkConnection> panelSide;
  std::unique_ptr<LinkConnection> consoleSide;
  std::mutex m;
  std::vector<LinkMessage> seen;
  kelvo::Event tickDone{false};  // set when a tick's last message arrived
  std::thread loop;

  FakePanel() {
    int fds[2];
    EXPECT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds));
    // Only the panel side gets a queue and a handler; the console side never receives and is used
    // only to send, through Lcd.
    panelSide = std::make_unique<LinkConnection>(
        std::make_shared<LinkChannel>(fds[0], LinkTimeouts{}), &queue,
        std::make_shared<const LinkHandler>([this](const LinkMessage& msg) {
          std::lock_guard lock(m);
          seen.push_back(msg);
          // 0x405 is the last of a tick's messages in the order the first test checks, so tickDone
          // marks a tick that arrived whole.
          if (msg.message == 0x405) tickDone.Set();
          return std::int64_t{0};
        }));
    consoleSide = std::make_unique<LinkConnection>(
        std::make_shared<LinkChannel>(fds[1], LinkTimeouts::ConsoleToPanel()), nullptr, nullptr);
    loop = std::thread([this] { queue.Run(); });
  }
  ~FakePanel() {
    // Quitting first makes Run return; without it the join would wait forever.
    queue.Quit(0);
    loop.join();
  }
  RemoteWindow Lcd() const { return RemoteWindow{consoleSide->Channel(), window_id::PanelLcd}; }
  std::vector<LinkMessage> Take() {
    std::lock_guard lock(m);
    // Swapping under the lock hands back everything seen so far and leaves the list empty for the
    // next tick.
    return std::exchange(seen, {});
  }
};

class ScreenRepaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built here after shell and clock, which are declared before system and so are destroyed
    // after it.
    system = std::make_unique<CConsoleSystem>(shell, clock);
    // In the message area too, so the refresh's composition keeps it.
    system->Core().Mutex.Lock();
    system->Core().InfoText.SetText("ON AIR");
    system->Core().Screen.MessageArea.SetText("ON AIR");
    system->Core().PublishScreen();  // as the refresh does
    system->Core().Mutex.Unlock();
  }
  CScreenRepaint::Hooks Hooks(bool withPanel) {
    CScreenRepaint::Hooks hooks;
    if (withPanel) hooks.panelLcd = [this] { return panel.Lcd(); };
    // The tick's panel values are replaced by the fixture's values, so tests set page, lamps and
    // cues directly.
    hooks.readPanelValues = [this](const CPanelControlState&, PanelTickValues& v) {
      v = values;
      order.push_back("values");
    };
    hooks.showOnSystemWindow = [this](const ScreenSurface& s) {
      shown = s;
      order.push_back("system window");
    };
    // Counts what the panel received since the last Take, which is the whole tick because each
    // send completes before the next step.
    hooks.updateViews = [this] {
      // The sends are synchronous: everything reached the panel before this.
      order.push_back("view " + std::to_string(panel.Take().size()));
    };
    return hooks;
  }

  NullShellPort shell;
  kelvo::ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
  FakePanel panel;
  PanelTickValues values;
  std::vector<std::string> order;
  ScreenSurface shown{1, 1};
};

TEST_F(ScreenRepaintTest, EachTickSendsScreenLampsPageAndCuesThenUpdatesTheView) {
  CScreenRepaint repaint(Hooks(true));
  values.PageNumber = 1;
  values.Lamps[58] = {lamp::Steady, lamp::Green};
  // The request is made and then the pending mask is zeroed, so a 0x20 bit found after the tick
  // was handed on by the tick itself.
  system->RequestViewUpdates(0x20);
  system->PendingViewUpdates = 0;

  // Collect the first tick's messages before the view hook takes them.
  std::vector<LinkMessage> first;
  CScreenRepaint::Hooks hooks = Hooks(true);
  hooks.updateViews = [&] { first = panel.Take(); };
  CScreenRepaint recording(hooks);
  EXPECT_EQ(0, recording.RepaintTick());
  // Four messages: the frame, the lamp record, the page and the cues.
  ASSERT_EQ(4u, first.size());
  std::vector<std::uint32_t> numbers;
  for (const LinkMessage& m : first) numbers.push_back(m.message);
  EXPECT_EQ((std::vector<std::uint32_t>{wm::LcdFrame, wm::CopyData, 0x403, 0x405}), numbers);

  LcdFrame frame;
  ASSERT_TRUE(DecodeLcdFrame(first[0].lparam, first[0].data, frame));
  EXPECT_EQ((Rgb{192, 247, 251}), frame.palette[8]);
  ScreenSurface decoded;
  // The frame's pixels are row-major, 320 to a row and 240 rows, copied into a surface so the text
  // reader can scan it.
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) decoded.Set(x, y, frame.pixels[y * 320 + x]);
  EXPECT_EQ("ON AIR", ReadText(decoded, 0, 30, 6)) << "the painted screen reached the panel";

  std::vector<LedEntry> lamps(kLedEntryCount);
  ASSERT_EQ(kLedEntryCount, DecodeLedRecord(first[1].data, lamps));
  EXPECT_EQ((LedEntry{lamp::Steady, lamp::Green}), lamps[58]);
  EXPECT_EQ(window_id::System, first[1].wparam);
  EXPECT_EQ(1u, first[2].wparam);
  EXPECT_EQ(2, first[2].lparam);
  EXPECT_EQ(0u, first[3].wparam);
  EXPECT_EQ(0, first[3].lparam);
  EXPECT_EQ(1, recording.RepaintTickCount());
  EXPECT_EQ(0x20u, system->PendingViewUpdates.load() & 0x20) << "view requests handed on";

  // Unchanged screen: the next tick sends the three messages only.
  recording.RepaintTick();
  // The recording hook refilled first, and its three entries start with the lamp record, because
  // the frame is left out when the screen did not change.
  ASSERT_EQ(3u, first.size());
  EXPECT_EQ(wm::CopyData, first[0].message);

  // Another repaint object sends its first screen in full.
  order.clear();
  // repaint has sent nothing yet, so it sends all four; the values are read before the view hook
  // counts them.
  repaint.RepaintTick();
  EXPECT_EQ((std::vector<std::string>{"values", "view 4"}), order);
}

TEST_F(ScreenRepaintTest, PageAndCueValuesAsTheyAreSent) {
  struct Case {
    std::uint8_t page;
    std::uint32_t faderPage, cueA, cueB;
    std::uint64_t wPage;
    std::uint64_t wCue;
    std::int64_t lCue;
  } cases[] = {
      {3, 1, kNoCue, kNoCue, 1, 0, 0},
      {2, 2, 1205, 7, 2, 1205, 7},
      {5, 3, 0, kNoCue, 5, 0, 0},
  };
  std::vector<LinkMessage> sent;
  CScreenRepaint::Hooks hooks = Hooks(true);
  hooks.updateViews = [&] { sent = panel.Take(); };
  CScreenRepaint repaint(hooks);
  for (const Case& c : cases) {
    values.PageNumber = c.page;
    values.FaderPage = c.faderPage;
    values.CueA = c.cueA;
    values.CueB = c.cueB;
    repaint.RepaintTick();
    ASSERT_GE(sent.size(), 3u);
    // Indexed from the end, because the frame message appears only on ticks whose screen changed.
    const LinkMessage& page = sent[sent.size() - 2];
    const LinkMessage& cues = sent[sent.size() - 1];
    // Page 3 on fader page 1 goes out as 1, while pages 2 and 5 on fader pages 2 and 3 go
    // unchanged; in every case lparam is the fader page.
    EXPECT_EQ(c.wPage, page.wparam);
    EXPECT_EQ(static_cast<std::int64_t>(c.faderPage), page.lparam);
    // A cue A of kNoCue sends 0 and 0, as does a cue A of 0 with no cue B; real cues 1205 and 7
    // pass through as they are.
    EXPECT_EQ(c.wCue, cues.wparam);
    EXPECT_EQ(c.lCue, cues.lparam);
  }
}

TEST_F(ScreenRepaintTest, PageBytesAndFaderPageComeFromTheConsole) {
  std::vector<LinkMessage> sent;
  CScreenRepaint::Hooks hooks;
  // There is no readPanelValues hook, so the tick takes the page from the console's published page
  // bytes and the fader page from its panel state.
  hooks.panelLcd = [this] { return panel.Lcd(); };
  hooks.updateViews = [&] { sent = panel.Take(); };
  CScreenRepaint repaint(hooks);
  // Held through the tick, so no refresh picks the display's own page in
  // between.
  system->Core().Mutex.Lock();
  system->Core().PageBytes = {3, 1};
  system->Core().PublishScreen();
  // With fader layout 1, page byte 3 reaches the panel as 3/2 = 1 in integer division, and the
  // fader page as lparam 1.
  system->PanelState().FaderLayout = 1;
  repaint.RepaintTick();
  system->Core().Mutex.Unlock();
  ASSERT_EQ(4u, sent.size());
  EXPECT_EQ(1u, sent[2].wparam) << "page 3 on fader page 1 is sent halved";
  EXPECT_EQ(1, sent[2].lparam);
}

TEST_F(ScreenRepaintTest, WithoutAPanelTheSystemWindowShowsTheScreen) {
  CScreenRepaint repaint(Hooks(false));
  // Without panelLcd the tick neither reads panel values nor sends; the screen goes to
  // showOnSystemWindow, and the view hook finds no messages.
  repaint.RepaintTick();
  EXPECT_EQ((std::vector<std::string>{"system window", "view 0"}), order);
  EXPECT_EQ(kScreenWidth, shown.Width());
  EXPECT_EQ("ON AIR", ReadText(shown, 0, 30, 6));
}

TEST_F(ScreenRepaintTest, AfterASizeChangeTheCopyWaitsForThePaint) {
  CScreenRepaint repaint(Hooks(true));
  repaint.SetSurfaceReady(false);
  // While the surface is not ready, the tick only updates the views.
  repaint.RepaintTick();
  EXPECT_EQ((std::vector<std::string>{"view 0"}), order);
  repaint.SetSurfaceReady(true);
  repaint.RepaintTick();
  // Once the surface is ready, the next tick reads the values and sends all four messages.
  EXPECT_EQ((std::vector<std::string>{"view 0", "values", "view 4"}), order);
}

TEST(ScreenShellPort, TheConsoleTimerPaintsAndSendsToThePanel) {
  ScreenShellPort shell;
  kelvo::ManualClock clock{0};
  FakePanel panel;
  CScreenRepaint::Hooks hooks;
  hooks.panelLcd = [&] { return panel.Lcd(); };
  // The hooks go on before the console is built, because the console ticks on its own once
  // constructed, as the wait on tickDone below relies on.
  shell.ScreenRepaint().SetHooks(hooks);
  CConsoleSystem system(shell, clock);
  ASSERT_TRUE(panel.tickDone.WaitFor(kelvo::testing::kPatienceMs));
  // Touches find the zones of the last paint.
  EXPECT_EQ(90, system.ScreenPainter().HitTest(100, 10));
  // Teardown before Take, so no further tick adds messages while they are checked.
  system.Teardown();
  std::vector<LinkMessage> seen = panel.Take();
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(wm::LcdFrame, seen[0].message);
  EXPECT_EQ(wm::CopyData, seen[1].message);
  LcdFrame frame;
  ASSERT_TRUE(DecodeLcdFrame(seen[0].lparam, seen[0].data, frame));
  EXPECT_NE(std::count(frame.pixels.begin(), frame.pixels.end(), kColourBackground),
            static_cast<long>(frame.pixels.size()))
      << "the screen was painted";
}

TEST(ScreenRepaint, NothingWithoutAConsole) {
  int views = 0;
  CScreenRepaint::Hooks hooks;
  hooks.updateViews = [&] { ++views; };
  CScreenRepaint repaint(hooks);
  // With no console system alive, the tick returns 0 before any hook runs and is not counted.
  EXPECT_EQ(0, repaint.RepaintTick());
  EXPECT_EQ(0, views);
  EXPECT_EQ(0, repaint.RepaintTickCount());
  RequestScreenRepaint(0xFF);  // no console: nothing to do, nothing breaks
}

}  // namespace
