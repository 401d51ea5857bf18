#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

#include "panel/qt/panel_window.h"
#include "panel/tests/panel_test_util.h"
#include "platform/tests/patience.h"
#include "platform/tests/temp_dir.h"

using namespace kelvo;
using namespace kelvo::panel;
using namespace std::chrono_literals;
using kelvo::panel::testing::RecordingClick;
using kelvo::panel::testing::ScriptedDialogs;

namespace {

// The console's "System" window in a private link folder. It answers the
// panel's attach from inside the send, as the console does, and records
// every message it is sent.
class FakeConsole {
 public:
  explicit FakeConsole(const std::filesystem::path& linkDir) {
    std::string error;
    server_ = link::LinkServer::Open(
        linkDir.string(), "System", "System", queue_,
        [this](const link::LinkMessage& m) { return Handle(m); },
        link::LinkTimeouts{5000ms, 15000ms}, &error);
    EXPECT_TRUE(server_) << error;
    loop_ = std::thread([this] { queue_.Run(); });
  }
  ~FakeConsole() {
    if (server_) server_->Close();
    queue_.Quit(0);
    loop_.join();
  }

  std::vector<link::LinkMessage> Messages() {
    std::lock_guard lock(m_);
    return seen_;
  }
  std::size_t Count(std::uint32_t message) {
    std::lock_guard lock(m_);
    return static_cast<std::size_t>(std::count_if(
        seen_.begin(), seen_.end(), [&](const link::LinkMessage& s) { return s.message == message; }));
  }
  link::RemoteWindow Lcd() {
    std::lock_guard lock(m_);
    return lcd_;
  }
  std::function<void(const link::LinkMessage&)> onMessage;
  // What the attach is answered: kAttachRefused plays a console that has
  // another panel.
  std::int64_t attachAnswer = 0;

 private:
  std::int64_t Handle(const link::LinkMessage& m) {
    if (onMessage) onMessage(m);
    link::RemoteWindow lcd;
    {
      std::lock_guard lock(m_);
      seen_.push_back(m);
      if (m.message == link::panel_msg::AttachPanel) {
        lcd_ = link::RemoteWindow{m.from, static_cast<std::uint32_t>(m.wparam)};
        lcd = lcd_;
      }
    }
    if (m.message == link::panel_msg::AttachPanel && attachAnswer != 0) return attachAnswer;
    if (lcd) attachedAnswer_ = lcd.Send(link::panel_msg::Attached, 0, 0);
    return 0;
  }

  link::LinkThreadQueue queue_;
  std::unique_ptr<link::LinkServer> server_;
  std::thread loop_;
  std::mutex m_;
  std::vector<link::LinkMessage> seen_;
  link::RemoteWindow lcd_;
  std::optional<std::int64_t> attachedAnswer_;
};

// Runs the panel's event loop until `done` holds or the test's patience runs out.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kelvo::testing::kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(5);
  }
  return true;
}

// One tick of the console: a red dot at (7, 5), the lamps of STORE and of
// the first playback key, page 3 of fader page 1 and cue 12.34; true once the
// panel shows the cue.
bool SendConsoleTick(FakeConsole& console, PanelWindow& panel) {
  link::LcdFrame frame;
  frame.palette[1] = {255, 0, 0};
  frame.pixels[5 * link::kLcdWidth + 7] = 1;
  const link::EncodedLcdFrame encoded = link::EncodeLcdFrame(frame, true);
  std::vector<link::LedEntry> lamps(316);
  lamps[41] = {128, 0};
  lamps[98] = {128, 4};
  link::PanelTick tick;
  tick.screen = &encoded;
  tick.lamps = lamps;
  tick.pageNumber = 3;
  tick.faderPage = 1;
  tick.cueA = 1234;
  tick.cueB = link::kNoCue;
  std::thread sender([&] { link::SendPanelTick(console.Lcd(), tick); });
  const bool shown = PumpUntil([&] { return panel.Segment(4)->Value() == 12; });
  sender.join();
  return shown;
}

class PanelWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "test_panel";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
  void SetUp() override {
    setenv("KELVO_LINK_DIR", (dir.path() / "link").c_str(), 1);
    std::filesystem::create_directories(dir.path() / "link");
    std::filesystem::permissions(dir.path() / "link", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(dir.path() / "panel");
  }
  void TearDown() override { unsetenv("KELVO_LINK_DIR"); }

  PanelOptions Options() {
    PanelOptions o;
    o.folder = dir.path() / "panel";
    o.dialogs = &dialogs;
    o.click = &click;
    o.clock = &clock;
    o.settings = &settings;
    return o;
  }
  // Beside the settings file, not in the panel's folder.
  std::filesystem::path FaderFile() { return dir.path() / "config" / "Kelvo.ini"; }

  kelvo::testing::TempDir dir;
  ScriptedDialogs dialogs;
  RecordingClick click;
  ManualClock clock;
  Settings settings{dir.path() / "config" / "kelvo.conf"};
};

}  // namespace

TEST_F(PanelWindowTest, StartUpWritesTheRootThenHidesAndAttachesTheConsole) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  EXPECT_EQ(panel.objectName(), "Kelvo");
  ASSERT_TRUE(panel.Load());
  EXPECT_EQ(panel.windowTitle(), "Kelvo Offline Panel");
  // The root is the data folder's, not the panel's own folder.
  EXPECT_EQ(settings.Get("KELVO_ROOT"), DefaultRootFolder().string() + "/");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "panel" / "Kelvo.ini"));

  const auto seen = console.Messages();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, link::wm::ShowWindow);
  EXPECT_EQ(seen[0].wparam, 0u);
  EXPECT_EQ(seen[1].message, link::panel_msg::AttachPanel);
  EXPECT_EQ(seen[1].wparam, link::window_id::PanelLcd);
  EXPECT_TRUE(dialogs.informed.empty());
  EXPECT_EQ(clock.TickCount(), 0u);  // found at once: nothing started, no waiting

  EXPECT_EQ(panel.FaderTimer().interval(), 100);
  EXPECT_EQ(panel.JoystickTimer().interval(), 200);
  EXPECT_EQ(panel.LampTimer().interval(), 400);
  EXPECT_TRUE(panel.FaderTimer().isActive());
}

TEST_F(PanelWindowTest, FaderRecordGoesOutOnItsTimerWithTheSliderPositions) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.Fader(0)->setValue(0);       // playback fader 1 at the top
  panel.Fader(52)->setValue(32767);  // the inverted one at the bottom
  ASSERT_TRUE(PumpUntil([&] { return console.Count(link::wm::CopyData) >= 2; }));
  for (const auto& m : console.Messages()) {
    if (m.message != link::wm::CopyData) continue;
    EXPECT_EQ(m.wparam, link::window_id::PanelForm);
    ASSERT_EQ(m.data.size(), 53u);
    EXPECT_EQ(m.data[0], 255);  // grand master default
    EXPECT_EQ(m.data[1], 255);
    EXPECT_EQ(m.data[2], 0);
    EXPECT_EQ(m.data[52], 255);
  }
}

TEST_F(PanelWindowTest, ConsoleTickShowsScreenLampsAndNumbers) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  ASSERT_TRUE(SendConsoleTick(console, panel));

  const QImage& image = panel.Lcd()->Image();
  ASSERT_EQ(image.size(), QSize(320, 240));
  EXPECT_EQ(image.pixel(7, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(8, 5), qRgb(0, 0, 0));
  const int digits[8] = {3, 37, 4, 48, 12, 34, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(panel.Segment(i)->Value(), digits[i]) << i;

  panel.Core().LampTick();
  panel.ShowLamps();
  EXPECT_EQ(panel.Key("ComStore")->FacePicture(), picture::LedButtonOn);
  EXPECT_EQ(panel.Key("HerePBCommand0")->FacePicture(), picture::PlaybackGreen);
  EXPECT_EQ(panel.Key("ComGo")->FacePicture(), picture::GoOff);
}

TEST_F(PanelWindowTest, ButtonsSendTheirKeysWithTheShiftLatch) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  QTest::mouseClick(panel.Key("ComShift"), Qt::LeftButton);
  QTest::mouseClick(panel.Key("ComStore"), Qt::LeftButton);
  QTest::mouseClick(panel.Key("ComStore"), Qt::RightButton);  // picture keys answer the left button
  panel.Key("ComShift")->setFocus();
  QTest::mouseClick(panel.Key("HereCommand20"), Qt::RightButton);  // plain keys answer any
  std::vector<std::uint64_t> keys;
  for (const auto& m : console.Messages())
    if (m.message == link::panel_msg::PanelKey) keys.push_back(m.wparam);
  EXPECT_EQ(keys, (std::vector<std::uint64_t>{65536 + 15, 65536 + 41, 41, 15, 65536 + 118, 118}));
  EXPECT_EQ(panel.focusWidget(), panel.Lcd());  // a plain key hands the focus back
}

TEST_F(PanelWindowTest, KeypadButtonsSendTheirDigitsAndNeighboursTheirOwnCodes) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  const std::pair<const char*, std::uint16_t> buttons[] = {
      {"Com0", 61}, {"Com1", 62}, {"Com5", 66}, {"Com9", 70}, {"ComDot", 71},
      {"ComCE", 72}, {"ComNext", 79}, {"ComEnter", 44}, {"ComChan", 17}, {"ComFull", 46}};
  std::vector<std::uint64_t> expected;
  for (const auto& [name, code] : buttons) {
    QTest::mouseClick(panel.Key(name), Qt::LeftButton);
    expected.push_back(65536 + code);
    expected.push_back(code);
  }
  std::vector<std::uint64_t> keys;
  for (const auto& m : console.Messages())
    if (m.message == link::panel_msg::PanelKey) keys.push_back(m.wparam);
  EXPECT_EQ(keys, expected);
}

// Mouse events through the panel's window, as the platform delivers them:
// the widget under the pointer, the mouse grab and the context-menu event.
class WindowMouse {
 public:
  explicit WindowMouse(PanelWindow& panel) : panel_(panel) {}
  QPoint At(QWidget* w) const { return w->mapTo(&panel_, w->rect().center()); }
  void Press(QPoint p, Qt::MouseButton b) { Watch(); QTest::mousePress(panel_.windowHandle(), b, {}, p); }
  void Release(QPoint p, Qt::MouseButton b) { QTest::mouseRelease(panel_.windowHandle(), b, {}, p); }
  // Menus seen (and closed) since the last call.
  int Menus() { return std::exchange(menus_, 0); }

 private:
  // A menu opened by the press runs its own loop: close it from there.
  void Watch() {
    QTimer::singleShot(0, &panel_, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        ++menus_;
        popup->close();
      }
    });
  }
  PanelWindow& panel_;
  int menus_ = 0;
};

std::vector<std::string> PanelKeys(FakeConsole& console) {
  std::vector<std::string> wire;
  for (const auto& m : console.Messages())
    if (m.message == link::panel_msg::PanelKey)
      wire.push_back(std::to_string(link::PanelKeyCode(m.wparam)) +
                     (link::PanelKeyState(m.wparam) ? "p" : "r"));
  return wire;
}

TEST_F(PanelWindowTest, RightButtonOnAControlOpensNoMenuAndEveryPressIsReleased) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  WindowMouse mouse(panel);

  // A right click on a plain key, a wheel, the LCD and a picture key.
  for (QWidget* w : std::initializer_list<QWidget*>{panel.Key("HereCommand20"), panel.Wheel(0),
                                                    panel.Lcd(), panel.Key("ComStore")}) {
    mouse.Press(mouse.At(w), Qt::RightButton);
    QCoreApplication::processEvents();
    mouse.Release(mouse.At(w), Qt::RightButton);
    EXPECT_EQ(mouse.Menus(), 0) << w->objectName().toStdString();
  }
  EXPECT_EQ(PanelKeys(console), (std::vector<std::string>{"118p", "118r", "25p", "25r"}));
  EXPECT_EQ(console.Count(link::wm::LButtonDown), 1u);  // the LCD's touch
  EXPECT_EQ(console.Count(link::wm::LButtonUp), 1u);

  // The panel's surface still offers the sound switch; a key held meanwhile
  // is let go before the menu takes the mouse.
  QPoint background(panel.width() - 3, panel.height() - 3);
  ASSERT_EQ(panel.childAt(background), nullptr);
  mouse.Press(mouse.At(panel.Key("ComGo")), Qt::LeftButton);
  mouse.Press(background, Qt::RightButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(mouse.Menus(), 1);
  mouse.Release(background, Qt::RightButton);
  mouse.Release(mouse.At(panel.Key("ComGo")), Qt::LeftButton);
  EXPECT_FALSE(panel.Key("ComGo")->IsDown());
  const auto wire = PanelKeys(console);
  EXPECT_EQ(std::vector<std::string>(wire.begin() + 4, wire.end()),
            (std::vector<std::string>{"10p", "10r"}));
}

TEST_F(PanelWindowTest, KeyFacesFollowTheTagsNotTheLamps) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  EXPECT_EQ(panel.Key("ComPark")->Tag(), "LedButton");  // no lamp, an LED face
  EXPECT_EQ(panel.Key("ComPark")->FaceList(), PictureList::LedButtons);
  for (const char* lock : {"ComXLock", "ComYLock"}) {   // a lamp, a plain face
    EXPECT_EQ(panel.Key(lock)->Tag(), "Button") << lock;
    EXPECT_EQ(panel.Key(lock)->FaceList(), PictureList::Buttons) << lock;
  }
  EXPECT_EQ(panel.Key("ComShift")->Tag(), "BigButton");
  EXPECT_EQ(panel.Key("ComGo")->Tag(), "BigLedButton");
  EXPECT_EQ(panel.Key("ComStore")->Tag(), "LedButton");
  EXPECT_EQ(panel.Key("ComCopy")->Tag(), "Button");
}

TEST_F(PanelWindowTest, WheelDragAndJoystickReachTheConsole) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  rotaxa::ObrinRotaxa* wheel = panel.Wheel(0);
  QTest::mousePress(wheel, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), wheel->mapToGlobal(QPointF(40, 30)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(wheel, &move);  // up through the middle
  QTest::mouseRelease(wheel, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));

  PictureView* stick = panel.JoystickPicture();
  QMouseEvent drag(QEvent::MouseMove, QPointF(80, 41), stick->mapToGlobal(QPointF(80, 41)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(stick, &drag);  // far right
  ASSERT_TRUE(PumpUntil([&] { return panel.JoystickPicture()->Picture() == 5; }));

  std::vector<std::string> wire;
  for (const auto& m : console.Messages()) {
    if (m.message == link::panel_msg::PanelKey)
      wire.push_back(std::to_string(link::PanelKeyCode(m.wparam)) +
                     (link::PanelKeyState(m.wparam) ? "p" : "r"));
    if (m.message == link::wm::KeyDown) wire.push_back("kd" + std::to_string(m.wparam));
  }
  ASSERT_GE(wire.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(wire.begin(), wire.begin() + 4),
            // Up from where the wheel was grabbed: Insert, wheel 1's "up".
            (std::vector<std::string>{"25p", "kd45", "25r", "32p"}));
}

TEST_F(PanelWindowTest, CloseAnsweredYesClosesTheConsoleThenWritesTheFaderFile) {
  FakeConsole console(dir.path() / "link");
  bool fileAtClose = true;
  console.onMessage = [&](const link::LinkMessage& m) {
    if (m.message == link::wm::Close) fileAtClose = std::filesystem::exists(FaderFile());
  };
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  panel.Fader(3)->setValue(1234);
  EXPECT_TRUE(panel.close());
  EXPECT_EQ(dialogs.questions, 1);
  EXPECT_EQ(console.Count(link::wm::Close), 1u);
  EXPECT_FALSE(fileAtClose);
  std::ifstream in(FaderFile(), std::ios::binary);
  std::string line;
  for (int i = 0; i < 4; ++i) std::getline(in, line);
  EXPECT_EQ(line, "1234\r");
}

TEST_F(PanelWindowTest, CloseAnsweredNoKeepsRunningAndStillWritesTheFile) {
  FakeConsole console(dir.path() / "link");
  dialogs.answerYes = false;
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  EXPECT_FALSE(panel.close());
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(console.Count(link::wm::Close), 0u);
  EXPECT_TRUE(std::filesystem::exists(FaderFile()));

  panel.QuitFromOutside();  // a signal quits without asking
  EXPECT_EQ(dialogs.questions, 1);
  EXPECT_EQ(console.Count(link::wm::Close), 1u);
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(PanelWindowTest, BadFaderFileIsReportedAndStartUpGoesOn) {
  std::filesystem::create_directories(FaderFile().parent_path());
  std::ofstream(FaderFile(), std::ios::binary) << "0\r\nloud\r\n99999\r\n";
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_NE(dialogs.informed[0].text.find("line 2"), std::string::npos);
  EXPECT_NE(dialogs.informed[0].text.find("line 3"), std::string::npos);
  EXPECT_EQ(panel.Fader(0)->value(), 0);
  EXPECT_EQ(panel.Fader(1)->value(), 32767);
  EXPECT_EQ(panel.Fader(2)->value(), 32767);
  EXPECT_EQ(console.Count(link::panel_msg::AttachPanel), 1u);  // the console was still attached
}

TEST_F(PanelWindowTest, UnwritableSettingsAreReportedAndStartUpGoesOn) {
  std::ofstream(dir.path() / "blocker") << "a file where a folder should be";
  Settings blocked(dir.path() / "blocker" / "kelvo.conf");
  PanelOptions o = Options();
  o.settings = &blocked;
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(o);
  ASSERT_TRUE(panel.Load());
  // The fader file lives in the same folder, so it cannot be read either.
  ASSERT_EQ(dialogs.informed.size(), 2u);
  EXPECT_EQ(dialogs.informed[0].text, "registry failure");
  EXPECT_EQ(dialogs.informed[0].title, "Kelvo Offline Panel");
  EXPECT_NE(dialogs.informed[1].text.find("Kelvo.ini"), std::string::npos);
  EXPECT_EQ(console.Count(link::panel_msg::AttachPanel), 1u);
}

TEST_F(PanelWindowTest, NoConsoleShowsTheBoxThenTheQuitQuestion) {
  // No console in the link folder and none to start: the panel's folder has no KelvoVGA.
  for (bool yes : {false, true}) {
    ScriptedDialogs boxes;
    boxes.answerYes = yes;
    PanelOptions o = Options();
    o.dialogs = &boxes;
    ManualClock waits;
    o.clock = &waits;
    PanelWindow panel(o);
    EXPECT_EQ(panel.Load(), !yes);
    ASSERT_EQ(boxes.informed.size(), 1u);
    EXPECT_EQ(boxes.informed[0].text, "Can't Find the windowLeaving...");
    EXPECT_TRUE(boxes.informed[0].critical);
    EXPECT_EQ(boxes.questions, 1);
    EXPECT_EQ(waits.TickCount(), 100u + 200 * 50);
    EXPECT_TRUE(std::filesystem::exists(FaderFile()));
  }
}

// A console that has a panel refuses a second one: that one says so and
// leaves without closing the console.
TEST_F(PanelWindowTest, ARefusedAttachIsReportedAndLeavesTheConsoleRunning) {
  FakeConsole console(dir.path() / "link");
  console.attachAnswer = link::kAttachRefused;
  PanelWindow panel(Options());
  EXPECT_FALSE(panel.Load());
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_EQ(dialogs.informed[0].text, "Another panel is attached to the console.");
  EXPECT_EQ(dialogs.questions, 0);
  EXPECT_FALSE(panel.FaderTimer().isActive());
  EXPECT_EQ(console.Count(link::wm::Close), 0u);
  EXPECT_FALSE(panel.Console().Attached());
}

// A console that ends under the panel leaves no frozen screen: the LCD, the
// lamps and the numbers let its last state go, the panel asks whether to
// start it again, and a click on the LCD asks again later.
TEST_F(PanelWindowTest, AConsoleThatEndsIsReportedAndOfferedToStartAgain) {
  auto console = std::make_unique<FakeConsole>(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  ASSERT_TRUE(SendConsoleTick(*console, panel));
  panel.Core().LampTick();
  panel.ShowLamps();
  ASSERT_EQ(panel.Key("ComStore")->FacePicture(), picture::LedButtonOn);

  console.reset();  // the console ends
  ASSERT_TRUE(PumpUntil([&] { return dialogs.startQuestions == 1; }));
  EXPECT_FALSE(panel.Console().Attached());
  EXPECT_NE(panel.Lcd()->Image().pixel(7, 5), qRgb(255, 0, 0)) << "the last screen stayed up";
  EXPECT_EQ(panel.Key("ComStore")->FacePicture(), picture::LedButtonOff);
  EXPECT_EQ(panel.Segment(4)->Value(), 0);

  // No: the panel stays without a console; a click on the LCD asks again, and
  // Yes attaches to the console that is there now.
  console = std::make_unique<FakeConsole>(dir.path() / "link");
  dialogs.startYes = true;
  QTest::mouseClick(panel.Lcd(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(dialogs.startQuestions, 2);
  EXPECT_TRUE(panel.Console().Attached());
  EXPECT_EQ(console->Count(link::panel_msg::AttachPanel), 1u);
  EXPECT_EQ(console->Count(link::wm::LButtonDown), 0u) << "the click was not the console's";
  EXPECT_EQ(dialogs.questions, 0);
}

TEST_F(PanelWindowTest, SoundSwitchShowsItsPicture) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  EXPECT_FALSE(panel.SoundPicture()->isVisible());
  panel.ToggleSound();
  EXPECT_TRUE(panel.SoundPicture()->isVisible());
  EXPECT_TRUE(panel.Core().SoundOn());
  QTest::mouseClick(panel.Key("ComGo"), Qt::LeftButton);
  EXPECT_EQ(click.startedAt.size(), 2u);
  panel.ToggleSound();
  EXPECT_FALSE(panel.SoundPicture()->isVisible());
}

// Spot colours of the whole panel; KELVO_TEST_PANEL_GRAB=<file> keeps the picture.
TEST_F(PanelWindowTest, PanelDrawsItsFace) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  panel.show();
  const QImage image = panel.grab().toImage();
  EXPECT_EQ(image.size(), QSize(1016, 734));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(55, 120, 155));
  if (const char* file = std::getenv("KELVO_TEST_PANEL_GRAB")) image.save(file);
}

// The console hears where the panel stands after the attach and after every
// move, so its dialogs can open beside the panel.
TEST_F(PanelWindowTest, TheConsoleHearsWhereThePanelStands) {
  FakeConsole console(dir.path() / "link");
  PanelWindow panel(Options());
  ASSERT_TRUE(panel.Load());
  const auto frames = [&] {
    std::vector<link::WindowFrame> f;
    for (const link::LinkMessage& m : console.Messages())
      if (m.message == link::wm::PanelFrame) f.push_back(link::UnpackWindowFrame(m.lparam));
    return f;
  };
  ASSERT_TRUE(PumpUntil([&] { return !frames().empty(); })) << "nothing told after the attach";
  panel.show();
  panel.move(140, 60);
  const QRect moved = panel.frameGeometry();
  const link::WindowFrame expected{static_cast<std::int16_t>(moved.x()), static_cast<std::int16_t>(moved.y()),
                                   static_cast<std::uint16_t>(moved.width()),
                                   static_cast<std::uint16_t>(moved.height())};
  EXPECT_TRUE(PumpUntil([&] { return !frames().empty() && frames().back() == expected; }))
      << "the move was not told";
}
