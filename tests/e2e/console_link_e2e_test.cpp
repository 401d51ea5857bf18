// Starts the real KelvoVGA headless and drives it as the panel does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unzip.h>

#include "platform/link/link_transport.h"
#include "platform/link/panel_link.h"
#include "show_data/handle_heap.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_lpr_view.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "show_data/snap_record.h"
#include "show_data/warm_image.h"
#include "tests/e2e/flow_console.h"


using namespace kelvo::link;
using namespace std::chrono_literals;

namespace {

// KelvoVGA in a world of its own, reached over the link as a bare peer.
class Console {
 public:
  explicit Console(const flow::World& world) : linkDir(world.LinkDir().string()) {
    spawned = process.Start(world);
    pid = process.Pid();
  }

  // Connects to the "System" window the console has made (its socket is
  // there a moment before it listens).
  std::unique_ptr<LinkConnection> WaitForSystemWindow(LinkThreadQueue* queue, LinkHandler handler) {
    const auto deadline = std::chrono::steady_clock::now() + flow::kDeadline;
    std::unique_ptr<LinkConnection> found;
    while (!found && process.Running() && std::chrono::steady_clock::now() < deadline) {
      found = FindWindow(linkDir, kSystemWindowClass, kSystemWindowCaption, queue, handler,
                         LinkTimeouts::PanelToConsole());
      if (!found) poll(nullptr, 0, 20);
    }
    return found;
  }
  int WaitForExit() { return process.WaitForExit(); }

  std::string linkDir;
  flow::ConsoleProcess process;
  pid_t pid = -1;
  bool spawned = false;
};

// Pixels other than the background colour in rows [top, bottom] between the
// screen's side frames (x 1 to 318).
int InkInRows(const LcdFrame& screen, int top, int bottom) {
  constexpr std::uint8_t kBackground = 8;
  int ink = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = 1; x <= 318; ++x) ink += screen.pixels[y * 320 + x] != kBackground;
  return ink;
}

// Pixels other than the background colour in the rectangle at (x, y).
int InkInRect(const LcdFrame& screen, int x, int y, int width, int height) {
  constexpr std::uint8_t kBackground = 8;
  int ink = 0;
  for (int r = y; r < y + height; ++r)
    for (int c = x; c < x + width; ++c) ink += screen.pixels[r * 320 + c] != kBackground;
  return ink;
}

// Serves the panel's side of the link until `done` holds or the flow
// tests' deadline has passed.
template <class Pred>
bool PumpUntil(LinkThreadQueue& queue, Pred done, std::chrono::milliseconds limit = flow::kDeadline) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    pollfd p{queue.WakeFd(), POLLIN, 0};
    poll(&p, 1, 100);
    queue.Pump();
  }
  return done();
}

// A show memory of the console's size.
struct ShowMemory {
  std::unique_ptr<std::uint8_t[]> arena{new std::uint8_t[CHandleHeap::kShowArenaSize]()};
  CHandleHeap heap{arena.get(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles};
  CObjectDirectory dir{heap};
};

// Show 0 of a root folder as another console would have stored it: two
// channels on addresses 1 and 2 and scene 3 with their levels.
void StoreShowZero(const std::filesystem::path& root, std::uint16_t first, std::uint16_t second) {
  using namespace kelvo;
  CRigSetup rig;
  ASSERT_EQ(rig.RebuildSerialCopy(), msg::Done);
  CRigSetup work(rig, true);
  for (std::uint32_t i = 0; i < 2; ++i) {
    ASSERT_EQ(work.SetFixtureDevice(0, i, 0), msg::Done);
    ASSERT_EQ(work.PatchFixture(0, i, 0, i), msg::Done);
  }
  ASSERT_EQ(work.Commit(), msg::Done);
  ASSERT_EQ(work.RebuildSerialCopy(), msg::Done);
  RunLengthCodec copy;
  ASSERT_EQ(copy.Load(work.SerialCopy()->Data(), work.SerialCopy()->DataSize()), msg::Done);
  ASSERT_EQ(rig.LoadFromSerialCopy(copy, false), msg::Done);

  ShowMemory show;
  const RigLprView view(rig);
  const std::uint32_t room = LprMaxRecordSize(0, 2, 1, 2, 0, nullptr);
  ObjectHandle h;
  show.dir.AllocRecord(h, room);
  std::uint8_t* p = show.dir.PinRecord(h);
  LprRecord look(p, room);
  ASSERT_EQ(look.Init(0, 0), msg::Done);
  ParamValueArray levels(2, nullptr);
  levels[0].value = first;
  levels[1].value = second;
  ASSERT_EQ(look.PackCells(levels, 9999, nullptr, view.View()), msg::Done);
  show.dir.UnpinRecord(p);
  ASSERT_EQ(show.dir.Insert(h, CObjectDirectory::kScene, 0, 3), msg::Done);
  CShowStorage storage(&show.dir, root, root / "floppy");
  ShowHeader header;
  ASSERT_EQ(storage.SaveShow(0, "restart", rig, header), msg::Done);
}

// A scene's levels (scene 3 unless named) in a console's shut-down image;
// empty when it is missing.
std::vector<std::uint16_t> SceneLevelsInWarmImage(const std::filesystem::path& root,
                                                  std::uint32_t scene = 3) {
  using namespace kelvo;
  ShowMemory show;
  if (LoadWarmData(show.dir, root / "shows/0.bin/warmdata.bin") != msg::Done) return {};
  CRigSetup rig;
  if (rig.LoadFromDirectory(show.dir, false) != msg::Done) return {};
  const ObjectHandle h = show.dir.FindObject(CObjectDirectory::kScene, 0, scene);
  CObjectDirectory::Entry e;
  if (h == kNoHandle || !show.dir.ReadEntry(h, e)) return {};
  const RigLprView view(rig);
  ParamValueArray values(rig.CellCount(), nullptr);
  std::uint8_t* p = show.dir.PinRecord(h);
  LprRecord(p, e.record_size).UnpackCells(values, true, false, nullptr, view.View());
  show.dir.UnpinRecord(p);
  std::vector<std::uint16_t> levels;
  for (std::uint32_t c = 0; c < values.Count(); ++c) levels.push_back(values[c].value);
  return levels;
}

// What snap 0 of a shut-down image gives playback p (from 0): {kind,
// number}, {kEmpty, 0} when the image or the snap is missing.
std::pair<kelvo::PlaybackKind, std::uint32_t> PlaybackInWarmImage(const std::filesystem::path& root,
                                                                  std::uint32_t p) {
  using namespace kelvo;
  ShowMemory show;
  if (LoadWarmData(show.dir, root / "shows/0.bin/warmdata.bin") != msg::Done) return {PlaybackKind::kEmpty, 0};
  const ObjectHandle h = show.dir.FindObject(CObjectDirectory::kSnap, 0, 0);
  CObjectDirectory::Entry e;
  if (h == kNoHandle || !show.dir.ReadEntry(h, e)) return {PlaybackKind::kEmpty, 0};
  std::uint8_t* rec = show.dir.PinRecord(h);
  const PotState entry = SnapRecord(rec, e.record_size).Entry(p);
  show.dir.UnpinRecord(rec);
  return {entry.Mode, entry.AssignmentNum};
}

// A file of a zip archive, empty when the archive or the file is missing.
std::string ZippedFile(const std::filesystem::path& zip, const char* name) {
  std::string text;
  unzFile z = unzOpen(zip.c_str());
  if (z == nullptr) return text;
  if (unzLocateFile(z, name, 1) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
    char buffer[4096];
    int n = 0;
    while ((n = unzReadCurrentFile(z, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    unzCloseCurrentFile(z);
  }
  unzClose(z);
  return text;
}

std::vector<std::uint8_t> CommandLineRows(const LcdFrame& screen) {
  return std::vector<std::uint8_t>(screen.pixels.begin() + 181 * 320,
                                   screen.pixels.begin() + 194 * 320);
}

// A panel attached to a console, keeping the screen it was sent last, with
// the keys and touches of its buttons and LCD.
class AttachedPanel {
 public:
  // Connects to the console's System window and attaches; true once the
  // first screen has come.
  bool Attach(Console& console) {
    link_ = console.WaitForSystemWindow(&queue, [this](const LinkMessage& m) {
      LcdFrame screen;
      if (m.target == window_id::PanelLcd && m.message == wm::LcdFrame &&
          DecodeLcdFrame(m.lparam, m.data, screen)) {
        ++screens;
        lastScreen = screen;
      }
      return std::int64_t{0};
    });
    if (!link_) return false;
    system_.emplace(RemoteWindow{link_->Channel(), window_id::System});
    return system_->Send(panel_msg::AttachPanel, window_id::PanelLcd, 0).has_value() &&
           PumpUntil(queue, [this] { return screens > 0; });
  }
  const RemoteWindow& System() const { return *system_; }

  void Click(std::uint16_t code) {
    keys_.SendPanelKey(code, 1);
    queue.Pump();
    keys_.SendPanelKey(code, 0);
  }
  // Soft keys are touched on the LCD: key 1 at the left side, keys 3 to 6
  // along the top from the left, keys 10 ("Back") and 11 along the bottom.
  void Touch(std::uint16_t x, std::uint16_t y) {
    EXPECT_TRUE(System().Send(wm::LButtonDown, 0, LcdClickLParam(x, y)).has_value());
    EXPECT_TRUE(System().Send(wm::LButtonUp, 0, LcdClickLParam(x, y)).has_value());
  }
  // A touch lands on the soft keys of the screen last painted, so the steps
  // before one wait until the command line shows the screen they lead to.
  bool ThenNewLine(const std::function<void()>& step) {
    const std::vector<std::uint8_t> before = CommandLineRows(lastScreen);
    step();
    return PumpUntil(queue, [&] { return CommandLineRows(lastScreen) != before; });
  }

  LinkThreadQueue queue;
  LcdFrame lastScreen;
  int screens = 0;

 private:
  LinkThreadQueue::Bind bind_{queue};
  std::unique_ptr<LinkConnection> link_;
  std::optional<RemoteWindow> system_;
  PanelKeySender keys_{[this](std::uint16_t code, std::uint16_t state) {
    EXPECT_TRUE(System().Send(panel_msg::PanelKey, PanelKeyWParam(code, state), 0).has_value());
  }};
};

}  // namespace

TEST(ConsoleE2E, PanelAttachesDrivesTheConsoleAndClosesIt) {
  flow::World tmp;
  Console console(tmp);
  ASSERT_TRUE(console.spawned);

  LinkThreadQueue panelQueue;
  LinkThreadQueue::Bind bind(panelQueue);
  std::vector<std::uint32_t> toLcd;
  int screensShown = 0;
  LcdFrame lastScreen;
  auto link = console.WaitForSystemWindow(&panelQueue, [&](const LinkMessage& m) {
    if (m.target != window_id::PanelLcd) return std::int64_t{0};
    toLcd.push_back(m.message);
    LcdFrame screen;
    if (m.message == wm::LcdFrame && DecodeLcdFrame(m.lparam, m.data, screen)) {
      ++screensShown;
      lastScreen = screen;
    }
    return std::int64_t{0};
  });
  ASSERT_TRUE(link) << "KelvoVGA made no System window";
  const RemoteWindow system{link->Channel(), window_id::System};

  // Attach: hide the System window, register the LCD, get Attached back
  // before the send returns.
  EXPECT_TRUE(system.Send(wm::ShowWindow, 0, 0).has_value());
  ASSERT_TRUE(system.Send(panel_msg::AttachPanel, window_id::PanelLcd, 0).has_value());
  ASSERT_FALSE(toLcd.empty());
  EXPECT_EQ(toLcd.front(), panel_msg::Attached);

  // From then on every tick brings the screen, the lamps, the fader page and
  // the cue numbers, in that order.
  PumpUntil(
      panelQueue,
      [&] { return std::count(toLcd.begin(), toLcd.end(), panel_msg::CueDisplays) != 0; });
  const std::vector<std::uint32_t> firstTick(toLcd.begin() + 1,
                                             toLcd.begin() + std::min<std::size_t>(toLcd.size(), 5));
  EXPECT_EQ(firstTick, (std::vector<std::uint32_t>{wm::LcdFrame, wm::CopyData,
                                                   panel_msg::FaderPage, panel_msg::CueDisplays}));
  EXPECT_GE(screensShown, 1);
  // The screen is the painted one: the black frame round it and the soft
  // keys' outlines on the background.
  EXPECT_EQ(lastScreen.palette[8], (Rgb{192, 247, 251}));
  EXPECT_EQ(lastScreen.pixels[239 * 320 + 319], 2);
  EXPECT_EQ(lastScreen.pixels[2 * 320 + 40], 2) << "inner outline of the first top soft key";
  EXPECT_EQ(lastScreen.pixels[180 * 320 + 160], 8) << "between the main area and the command line";
  // The command line shows the prompt; the extra line the default times of
  // the main screen.
  EXPECT_GT(InkInRows(lastScreen, 181, 193), 0) << "the command line is blank";
  EXPECT_GT(InkInRows(lastScreen, 195, 207), 0) << "no TIME line on the extra line";

  // SHIFT clicked, then STORE clicked; a PC key; the fader record.
  PanelKeySender keys([&](std::uint16_t code, std::uint16_t state) {
    EXPECT_TRUE(system.Send(panel_msg::PanelKey, PanelKeyWParam(code, state), 0).has_value());
  });
  keys.PressShiftButton();
  keys.ReleaseShiftButton();
  keys.SendPanelKey(panel_key::Store, 1);
  keys.SendPanelKey(panel_key::Store, 0);
  EXPECT_TRUE(system.Send(wm::KeyDown, 'A', 0).has_value());
  EXPECT_TRUE(system.Send(wm::KeyUp, 'A', 0).has_value());
  EXPECT_TRUE(system.Send(wm::LButtonDown, 0, LcdClickLParam(10, 200)).has_value());
  EXPECT_TRUE(system.Send(wm::LButtonUp, 0, LcdClickLParam(10, 200)).has_value());
  std::array<std::uint16_t, kFaderCount> sliders{};
  sliders.fill(kSliderMax);
  const auto record = BuildFaderRecord(sliders);
  EXPECT_TRUE(system.Send(wm::CopyData, window_id::PanelForm, 0, record).has_value());

  // Quit: the console goes down and ends by itself.
  EXPECT_TRUE(system.Send(wm::Close, 0, 0).has_value());
  EXPECT_EQ(console.WaitForExit(), 0);
  // And the window is gone with it.
  EXPECT_FALSE(FindWindow(console.linkDir, kSystemWindowClass, kSystemWindowCaption, nullptr,
                          nullptr, LinkTimeouts{}));
}

TEST(ConsoleE2E, DigitKeyOnThePanelIsTypedOnTheCommandLine) {
  flow::World tmp;
  Console console(tmp);
  ASSERT_TRUE(console.spawned);
  AttachedPanel panel;
  ASSERT_TRUE(panel.Attach(console)) << "KelvoVGA made no System window or screen";
  const std::vector<std::uint8_t> prompt = CommandLineRows(panel.lastScreen);
  const int promptInk = InkInRows(panel.lastScreen, 181, 193);

  // The pause key opens the playback control screen, where digit 7 is typed
  // (on the main screen a digit picks a selection screen first).
  panel.Click(panel_key::Pause);
  panel.Click(panel_key::Digit0 + 7);
  EXPECT_TRUE(PumpUntil(
      panel.queue,
      [&] {
        return CommandLineRows(panel.lastScreen) != prompt &&
               InkInRows(panel.lastScreen, 181, 193) > promptInk;
      }))
      << "no number behind the prompt";

  EXPECT_TRUE(panel.System().Send(wm::Close, 0, 0).has_value());
  EXPECT_EQ(console.WaitForExit(), 0);
}

TEST(ConsoleE2E, ChanOneFullFromThePanelSelectsChannelOne) {
  flow::World tmp;
  Console console(tmp);
  ASSERT_TRUE(console.spawned);
  AttachedPanel panel;
  ASSERT_TRUE(panel.Attach(console)) << "KelvoVGA made no System window or screen";

  // The keys as the panel's buttons send them, with the lamp and screen
  // traffic of the ticks flowing in between.
  panel.Click(panel_key::Chan);
  panel.Click(panel_key::Digit0 + 1);
  panel.Click(panel_key::Full);
  // The channel screen's first cell (of the 56 x 50 cells from (48, 30))
  // turns inverse once channel 1 is selected and at full; the second stays.
  const auto cellOneSelected = [&] {
    return InkInRect(panel.lastScreen, 49, 31, 54, 48) >
           2 * InkInRect(panel.lastScreen, 105, 31, 54, 48);
  };
  EXPECT_TRUE(PumpUntil(panel.queue, cellOneSelected)) << "channel 1 is not selected";

  EXPECT_TRUE(panel.System().Send(wm::Close, 0, 0).has_value());
  EXPECT_EQ(console.WaitForExit(), 0);
}

TEST(ConsoleE2E, AKeyThatChangesTheScreenReachesTheLcdAndTheLampsWithinTwoRefreshes) {
  flow::World tmp;
  Console console(tmp);
  ASSERT_TRUE(console.spawned);
  LinkThreadQueue panelQueue;
  LinkThreadQueue::Bind bind(panelQueue);
  int ticks = 0;  // the cue numbers close every tick
  int frames = 0;
  LcdFrame lastScreen;
  std::vector<std::uint8_t> lamps;
  auto link = console.WaitForSystemWindow(&panelQueue, [&](const LinkMessage& m) {
    if (m.target != window_id::PanelLcd) return std::int64_t{0};
    LcdFrame screen;
    if (m.message == wm::LcdFrame && DecodeLcdFrame(m.lparam, m.data, screen)) {
      ++frames;
      lastScreen = screen;
    } else if (m.message == wm::CopyData) {
      lamps = m.data;
    } else if (m.message == panel_msg::CueDisplays) {
      ++ticks;
    }
    return std::int64_t{0};
  });
  ASSERT_TRUE(link) << "KelvoVGA made no System window";
  const RemoteWindow system{link->Channel(), window_id::System};
  ASSERT_TRUE(system.Send(panel_msg::AttachPanel, window_id::PanelLcd, 0).has_value());
  ASSERT_TRUE(PumpUntil(panelQueue, [&] { return ticks >= 3 && frames > 0; }));
  ASSERT_EQ(lamps.size(), kLedRecordSize);
  const std::vector<std::uint8_t> screenBefore = lastScreen.pixels;
  const std::vector<std::uint8_t> lampsBefore = lamps;
  const auto helpLamp = [&] { return lamps[2 * panel_key::Help]; };
  EXPECT_EQ(helpLamp(), 0);

  // HELP arms help mode: its lamp flashes and the wheels give way to
  // "Scroll" on the screen.
  ASSERT_TRUE(system.Send(panel_msg::PanelKey, PanelKeyWParam(panel_key::Help, 1), 0).has_value());
  ASSERT_TRUE(system.Send(panel_msg::PanelKey, PanelKeyWParam(panel_key::Help, 0), 0).has_value());
  // The key's drain asks the next tick for a refresh; one tick may already be
  // on its way with the old state, so two refreshes take at most three ticks.
  const int sent = ticks;
  const auto changed = [&] { return lastScreen.pixels != screenBefore && helpLamp() != 0; };
  PumpUntil(panelQueue, [&] { return changed() || ticks > sent + 3; });
  EXPECT_TRUE(changed()) << "screen or lamp record unchanged after " << ticks - sent << " ticks";
  EXPECT_LE(ticks - sent, 3);
  EXPECT_EQ(helpLamp(), 64) << "armed help flashes";
  EXPECT_NE(lamps, lampsBefore);

  EXPECT_TRUE(system.Send(wm::Close, 0, 0).has_value());
  EXPECT_EQ(console.WaitForExit(), 0);
}

TEST(ConsoleE2E, TermSignalTakesTheClosePath) {
  flow::World tmp;
  Console console(tmp);
  ASSERT_TRUE(console.spawned);
  auto link = console.WaitForSystemWindow(nullptr, nullptr);
  ASSERT_TRUE(link);
  ASSERT_EQ(kill(console.pid, SIGTERM), 0);
  EXPECT_EQ(console.WaitForExit(), 0);
  EXPECT_FALSE(std::filesystem::exists(console.linkDir + "/System.System.sock"));
}

// The show outlives the program: show 0 is read at the first start, the
// shut-down writes the warm image, and the next start (with show 0's folder
// gone) comes back from that image alone, whichever way the program is quit.
class ShowRestartE2E : public ::testing::TestWithParam<bool> {
 protected:
  // Attaches a panel, then quits with WM_CLOSE or SIGTERM.
  static void RunAndQuit(const flow::World& tmp, bool by_signal) {
    Console console(tmp);
    ASSERT_TRUE(console.spawned);
    LinkThreadQueue panelQueue;
    LinkThreadQueue::Bind bind(panelQueue);
    auto link = console.WaitForSystemWindow(&panelQueue, [](const LinkMessage&) { return std::int64_t{0}; });
    ASSERT_TRUE(link) << "KelvoVGA made no System window";
    const RemoteWindow system{link->Channel(), window_id::System};
    ASSERT_TRUE(system.Send(panel_msg::AttachPanel, window_id::PanelLcd, 0).has_value());
    if (by_signal)
      ASSERT_EQ(kill(console.pid, SIGTERM), 0);
    else
      EXPECT_TRUE(system.Send(wm::Close, 0, 0).has_value());
    EXPECT_EQ(console.WaitForExit(), 0);
  }
};

TEST_P(ShowRestartE2E, StoredSceneIsThereAfterQuittingAndStartingAgain) {
  flow::World tmp;
  const std::filesystem::path root = tmp.Root();
  StoreShowZero(root, 180, 77);
  RunAndQuit(tmp, GetParam());
  EXPECT_EQ(SceneLevelsInWarmImage(root), (std::vector<std::uint16_t>{180, 77}));

  std::filesystem::remove_all(root / "shows/0.csv");
  RunAndQuit(tmp, GetParam());
  EXPECT_EQ(SceneLevelsInWarmImage(root), (std::vector<std::uint16_t>{180, 77}))
      << "the second start came back from the warm image";
  EXPECT_FALSE(std::filesystem::exists(root / "shows/0.bin/warmdata.rejected"));
}

INSTANTIATE_TEST_SUITE_P(QuitPaths, ShowRestartE2E, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sigterm" : "WmClose"; });

// The road of a first show over the panel link: CHANNEL 1 FULL, STORE 1 and
// playback 1's key store scene 1 onto that playback, its fader goes up; the
// console stops and starts again and has the scene on the playback.
TEST(ConsoleE2E, SceneStoredOntoAPlaybackIsThereAfterARestart) {
  flow::World tmp;
  const std::filesystem::path root = tmp.Root();
  StoreShowZero(root, 0, 0);  // channels 1 and 2 on addresses 1 and 2

  constexpr std::uint16_t kPlaybackOneKey = panel_key::PlaybackKeyFirst;
  // Runs the console with a panel attached until `done` holds for the lamp
  // record, after `drive` has pressed its keys; then quits it by SIGTERM.
  const auto run = [&](const std::function<void(const RemoteWindow&)>& drive,
                       const std::function<bool(const std::vector<std::uint8_t>&)>& done) {
    Console console(tmp);
    ASSERT_TRUE(console.spawned);
    LinkThreadQueue panelQueue;
    LinkThreadQueue::Bind bind(panelQueue);
    std::vector<std::uint8_t> lamps;
    auto link = console.WaitForSystemWindow(&panelQueue, [&](const LinkMessage& m) {
      if (m.target == window_id::PanelLcd && m.message == wm::CopyData) lamps = m.data;
      return std::int64_t{0};
    });
    ASSERT_TRUE(link) << "KelvoVGA made no System window";
    const RemoteWindow system{link->Channel(), window_id::System};
    ASSERT_TRUE(system.Send(panel_msg::AttachPanel, window_id::PanelLcd, 0).has_value());
    ASSERT_TRUE(PumpUntil(panelQueue, [&] { return lamps.size() == kLedRecordSize; }));
    drive(system);
    EXPECT_TRUE(PumpUntil(panelQueue, [&] { return done(lamps); }));
    ASSERT_EQ(kill(console.pid, SIGTERM), 0);
    EXPECT_EQ(console.WaitForExit(), 0);
  };
  const auto playbackOneLit = [&](const std::vector<std::uint8_t>& lamps) {
    return lamps.size() == kLedRecordSize && lamps[2 * kPlaybackOneKey] != lamp::Off;
  };

  run(
      [&](const RemoteWindow& system) {
        const auto click = [&](std::uint16_t code) {
          ASSERT_TRUE(system.Send(panel_msg::PanelKey, PanelKeyWParam(code, 1), 0).has_value());
          ASSERT_TRUE(system.Send(panel_msg::PanelKey, PanelKeyWParam(code, 0), 0).has_value());
        };
        for (std::uint16_t code : {panel_key::Chan, std::uint16_t(panel_key::Digit0 + 1), panel_key::Full,
                                   panel_key::Store, std::uint16_t(panel_key::Digit0 + 1), kPlaybackOneKey})
          click(code);
        // The grand master and playback 1's fader up (0 is a slider's top).
        std::array<std::uint16_t, kFaderCount> sliders{};
        sliders.fill(kSliderMax);
        sliders[20] = 0;
        sliders[0] = 0;
        EXPECT_TRUE(system.Send(wm::CopyData, window_id::PanelForm, 0, BuildFaderRecord(sliders)).has_value());
      },
      playbackOneLit);
  const std::vector<std::uint16_t> scene = SceneLevelsInWarmImage(root, 1);
  ASSERT_EQ(scene.size(), 2u) << "scene 1 was not stored";
  EXPECT_EQ(scene[0], 255) << "channel 1 at full";
  EXPECT_EQ(scene[1], 0);
  EXPECT_EQ(PlaybackInWarmImage(root, 0), (std::pair{kelvo::PlaybackKind::kLook, 1u}))
      << "playback 1 holds scene 1";

  // The next start comes back from the image alone and plays scene 1 on
  // playback 1 again.
  std::filesystem::remove_all(root / "shows/0.csv");
  run([](const RemoteWindow&) {}, playbackOneLit);
  EXPECT_EQ(SceneLevelsInWarmImage(root, 1), scene);
  EXPECT_EQ(PlaybackInWarmImage(root, 0), (std::pair{kelvo::PlaybackKind::kLook, 1u}));
}

// The patch wizard from the panel: SETUP, "Create And Patch" answered yes to
// "USE WIZARD?", CHANNEL, 1 0 and STORE patch ten channels behind the two the
// show has; back in the wizard, "Save As Default" writes show 0, whose
// Address.csv then holds all twelve.
TEST(ConsoleE2E, WizardPatchesTenChannelsIntoTheSavedShow) {
  flow::World tmp;
  const std::filesystem::path root = tmp.Root();
  StoreShowZero(root, 0, 0);  // channels 1 and 2 on addresses 1 and 2
  Console console(tmp);
  ASSERT_TRUE(console.spawned);
  AttachedPanel panel;
  ASSERT_TRUE(panel.Attach(console)) << "KelvoVGA made no System window or screen";
  const auto step = [&](const std::function<void()>& f) { ASSERT_TRUE(panel.ThenNewLine(f)); };
  step([&] { panel.Click(panel_key::Setup); });
  step([&] { panel.Touch(24, 97); });  // "Create And Patch"
  step([&] { panel.Click(panel_key::Enter); });  // "USE WIZARD?" yes
  step([&] { panel.Click(panel_key::Chan); });
  panel.Click(panel_key::Digit0 + 1);  // "Add #" 10: the line stays as it is
  panel.Click(panel_key::Digit0);
  step([&] { panel.Click(panel_key::Store); });  // the address menu
  step([&] { panel.Touch(224, 225); });  // "Back": the address menu back to the wizard
  panel.Touch(40, 15);  // "Save As Default"

  // The saved show keeps its CSV files in ShowData.zip.
  const std::filesystem::path archive = root / "shows/0.csv/ShowData.zip";
  const auto patched = [&] {
    std::size_t rows = 0;
    std::istringstream lines(ZippedFile(archive, "Address.csv"));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] >= '0' && line[0] <= '9') ++rows;
    return rows;
  };
  EXPECT_TRUE(PumpUntil(panel.queue, [&] { return patched() == 12; }))
      << "Address.csv holds " << patched() << " addresses";
  ASSERT_EQ(kill(console.pid, SIGTERM), 0);
  EXPECT_EQ(console.WaitForExit(), 0);
}
