// KelvoPanel: the offline front panel. It finds or starts the console and
// drives it; SIGTERM and SIGINT quit it as its close button does.
#include <QApplication>
#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

#include "panel/qt/panel_window.h"

namespace {
int g_signalFd[2] = {-1, -1};

void OnQuitSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(g_signalFd[1], &byte, 1);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KelvoPanel");

  kelvo::panel::PanelWindow panel(kelvo::panel::PanelOptions{});

  // The signal only wakes the event loop; the quit runs on the window's thread.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalFd) == 0) {
    auto* notifier = new QSocketNotifier(g_signalFd[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &panel, [&panel] {
      char byte;
      [[maybe_unused]] ssize_t n = read(g_signalFd[0], &byte, 1);
      panel.QuitFromOutside();
      // A box shown before the event loop runs (a console that refuses this
      // panel) has a loop of its own that the quit does not end: it closes.
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
      QApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
  }

  if (!panel.Load()) return 0;
  panel.show();
  return app.exec();
}
