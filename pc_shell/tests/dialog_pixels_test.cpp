// The view's dialogs and the title band's menu as they reach the screen:
// their pixels are grabbed from the display, under an X server of the test's
// own (Xvfb, where installed) or on the offscreen platform otherwise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "pc_shell/qt/main_frame.h"
#include "pc_shell/qt/settings_sheet.h"
#include "pc_shell/qt/view_dialogs.h"
#include "pc_shell/tests/qt_test_app.h"
#include "pc_shell/view_notifiers.h"
#include "platform/tests/patience.h"
#include "show_data/show_header.h"

extern char** environ;

// On an X server Qt asks the session bus for its desktop settings; libdbus
// keeps a buffer of that for the life of the process, which the leak check
// would report at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// An Xvfb on a display number it finds free itself, stopped with the test.
// Without Xvfb on the PATH the test stays on the platform ctest gives it.
class XvfbServer {
 public:
  XvfbServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                          "-nolisten", "tcp", "-nolisten", "unix-abstract", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool started =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (!started) {
      pid_ = -1;
      close(fds[0]);
      return;
    }
    const std::string display = ReadDisplay(fds[0]);
    close(fds[0]);
    if (display.empty()) return;
    Keep("DISPLAY");
    Keep("QT_QPA_PLATFORM");
    setenv("DISPLAY", (":" + display).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  ~XvfbServer() {
    for (const auto& [name, value] : kept_)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  // The server writes its display number once it takes connections.
  static std::string ReadDisplay(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kelvo::testing::kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char c;
      if (read(fd, &c, 1) != 1) break;
      if (c == '\n') return number;
      number += c;
    }
    return {};
  }

  void Keep(const char* name) {
    const char* value = std::getenv(name);
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  pid_t pid_ = -1;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// Nothing of the console: the frame and the view over an absent one.
class AbsentConsole : public IViewSource {
 public:
  bool Exists() override { return false; }
  std::uint32_t TakeRequests() override { return 0; }
  void OrRequests(std::uint32_t) override {}
  ViewConsoleState State() override { return {}; }
  bool EngineBusy() override { return true; }
  LiveGridSnapshot Live() override { return {}; }
  UKeysSnapshot UKeys() override { return {}; }
  QlistSnapshot Qlist() override { return {}; }
  MapSnapshot Map() override { return {}; }
  bool CopyScreen(ScreenSurface&) override { return false; }
  void PostEvent(const InputEvent&) override {}
  void PressPanelRow(std::uint32_t, std::uint32_t) override {}
  bool KeyboardKey(std::uint16_t, bool) override { return false; }
  bool TextEntryActive() override { return false; }
  void PostCharacter(char) override {}
  void TouchScreen(int, int) override {}
  void GoToMainScreen() override {}
  void RequestFullRedraw() override {}
  bool SceneExists(std::uint32_t) override { return false; }
  SmpteClockBytes Smpte() override { return {}; }
  void SetSmpte(const SmpteClockBytes&) override {}
  kelvo::ShowHeader& Header() override { return header; }
  bool MayChangeSystemOptions() override { return true; }
  void ShowConsoleMessage(MessageCode) override {}
  kelvo::ShowHeader header;
};

// What the display shows of a window's client area.
QImage ScreenPixels(QWidget* w) {
  const QRect r = w->geometry();
  return w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// The display shows the window as it paints itself in `area` (client
// coordinates), and what it paints there is more than a plain fill.
bool ShowsItsRendering(QWidget* w, QRect area) {
  const QImage shown = ScreenPixels(w);
  const QImage own = w->grab().toImage();
  if (shown.size() != own.size()) return false;
  bool drawn = false;
  const QRgb fill = own.pixel(area.topLeft()) & 0xFFFFFF;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((shown.pixel(x, y) & 0xFFFFFF) != (own.pixel(x, y) & 0xFFFFFF)) return false;
      drawn = drawn || (own.pixel(x, y) & 0xFFFFFF) != fill;
    }
  return drawn;
}

// Waits, with a deadline, for the window to show on the display as it paints.
bool WaitUntilShown(QWidget* w, QRect area) {
  const auto deadline = std::chrono::steady_clock::now() + kelvo::testing::kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (ShowsItsRendering(w, area)) return true;
  }
  return false;
}

class DialogPixelsTest : public ::testing::Test {
 protected:
  DialogPixelsTest() {
    frame.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }

  XvfbServer xvfb;  // before the application, which connects to it
  QtTestApp app;
  AbsentConsole source;
  CMainFrame frame{source, {}};
};

TEST_F(DialogPixelsTest, DisplaySelectionDialogPaintsItsControls) {
  frame.View().OnViewMessage(view_msg::OpenDisplaySelect, 0, 0);
  CDisplaySelectDialog* d = frame.View().DisplaySelect();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  // The radio column with its labels.
  const QRect radios = d->LayoutButton(0)->geometry().united(d->LayoutButton(10)->geometry());
  EXPECT_TRUE(WaitUntilShown(d, radios)) << "on " << QGuiApplication::platformName().toStdString();
}

TEST_F(DialogPixelsTest, TitleBandMenuPaintsAndReachesTheSettingsSheet) {
  bool shown = false;
  // The menu runs a loop of its own: it is looked at, and its item chosen, from in there.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* item = menu->actions().value(0);
    shown = item && QTest::qWaitForWindowExposed(menu) && WaitUntilShown(menu, menu->actionGeometry(item));
    menu->close();
    if (item) item->trigger();
  });
  QWidget& view = frame.View();
  const QPoint at(400, 10);  // on the title band
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
  QApplication::sendEvent(&view, &event);
  EXPECT_TRUE(shown) << "on " << QGuiApplication::platformName().toStdString();
  CPropSheetSystemSettings* sheet = frame.View().SettingsSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
}

}  // namespace
