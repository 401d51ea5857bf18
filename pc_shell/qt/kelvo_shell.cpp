/*
 * Builds and runs the program's Qt windows: the main frame, the "System" window that mirrors the
 * console screen, and the SIGTERM/SIGINT watch. Calls from console threads reach the windows only
 * as queued calls onto the GUI thread. ViewBridge windows route the console's view messages to
 * CKelvoView. Quit and the destructor cancel the bridge before the windows go.
 */
#include "pc_shell/qt/kelvo_shell.h"

#include <csignal>

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <sys/signalfd.h>
#include <unistd.h>

#include "pc_shell/qt/screen_image.h"
#include "pc_shell/qt/settings_sheet.h"
#include "renderer/screen_surface.h"

SystemWindowWidget::SystemWindowWidget() {
  setWindowTitle("System");
  setFixedSize(326, 268);  // the client area of a 328 x 270 bordered window
  move(0, 0);
  QPalette p = palette();
  // The window's background is the background entry of the console colour table.
  const ScreenRgb& background = ScreenColourTable[kColourBackground];
  p.setColor(QPalette::Window, QColor(background.r, background.g, background.b));
  setPalette(p);
  setAutoFillBackground(true);
}

void SystemWindowWidget::SetScreen(QImage image) {
  screen_ = std::move(image);
  update();
}

void SystemWindowWidget::paintEvent(QPaintEvent*) {
  // Until the first screen arrives, only the palette background shows.
  if (screen_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, screen_);
}

KelvoShell::KelvoShell(bool headless, kelvo::ShowHeader& header, std::function<void()> onQuitRequest)
    : headless_(headless), onQuitRequest_(std::move(onQuitRequest)), source_(header) {
  // Closing the last window does not end the event loop; the program ends only through
  // onQuitRequest and Quit.
  QApplication::setQuitOnLastWindowClosed(false);
  mainWindow_ = std::make_unique<CMainFrame>(source_, [this] {
    if (onQuitRequest_) onQuitRequest_();
  });
  systemWindow_ = std::make_unique<SystemWindowWidget>();
  // No mouse mover is installed: the pointer is the user's and is never moved.
  WatchQuitSignals();
  if (!headless_) mainWindow_->show();
}

KelvoShell::~KelvoShell() {
  SetViewWindow(nullptr);
  SetSettingsSheetWindow(nullptr);
  bridge_.Cancel();
  if (signalFd_ >= 0) close(signalFd_);
}

void KelvoShell::WatchQuitSignals() {
  sigset_t quitSignals;
  sigemptyset(&quitSignals);
  sigaddset(&quitSignals, SIGTERM);
  sigaddset(&quitSignals, SIGINT);
  // Pending SIGTERM and SIGINT become readable on this descriptor. If it cannot be made, the
  // signals are not watched.
  signalFd_ = signalfd(-1, &quitSignals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signalFd_ < 0) return;
  signalNotifier_ = new QSocketNotifier(signalFd_, QSocketNotifier::Read, this);
  connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
    signalfd_siginfo info;
    // The non-blocking read drains every queued signal, so several signals arriving together still
    // give one quit request.
    while (read(signalFd_, &info, sizeof info) == sizeof info) {
    }
    if (onQuitRequest_) onQuitRequest_();
  });
}

SystemWindowHooks KelvoShell::Hooks() {
  SystemWindowHooks hooks;
  // In headless mode the window stays hidden even when the console asks for it.
  hooks.showWindow = [this](bool visible) {
    QMetaObject::invokeMethod(
        systemWindow_.get(),
        [this, visible] { systemWindow_->setVisible(visible && !headless_); },
        Qt::QueuedConnection);
  };
  hooks.panelFrame = [this](const kelvo::link::WindowFrame& f) {
    QMetaObject::invokeMethod(
        this, [this, f] { if (mainWindow_) mainWindow_->View().SetPanelFrame({f.x, f.y, f.width, f.height}); },
        Qt::QueuedConnection);
  };
  hooks.closeMainWindow = [this] {
    QMetaObject::invokeMethod(this, [this] { Quit(); }, Qt::QueuedConnection);
  };
  return hooks;
}

void KelvoShell::ConnectView() {
  SetViewWindow(bridge_.Window([view = &mainWindow_->View()](std::uint32_t m, std::uint64_t w,
                                                            std::int64_t l) {
    return view->OnViewMessage(m, w, l);
  }));
  // This window answers only SettingsSelectPage, and only while the settings sheet exists;
  // anything else gets 0.
  SetSettingsSheetWindow(bridge_.Window([view = &mainWindow_->View()](std::uint32_t m, std::uint64_t w,
                                                                     std::int64_t l) -> std::int64_t {
    CPropSheetSystemSettings* sheet = view->SettingsSheet();
    return sheet && m == view_msg::SettingsSelectPage ? sheet->OnSelectPage(w, l) : 0;
  }));
}

void KelvoShell::ShowSystemWindow() {
  if (!headless_) systemWindow_->show();
}

void KelvoShell::Quit() {
  // The bridge is cancelled first to release threads waiting on the view. AllowClose lets the main
  // window accept the close that follows.
  bridge_.Cancel();
  systemWindow_->hide();
  mainWindow_->AllowClose();
  mainWindow_->close();
  QCoreApplication::quit();
}

void KelvoShell::ShowScreen(const ScreenSurface& screen) {
  if (headless_) return;
  const QImage image = ScreenImageOf(screen);
  // A copy goes to the GUI thread; the timer thread does not wait for it.
  QMetaObject::invokeMethod(
      systemWindow_.get(), [this, image] { systemWindow_->SetScreen(image); },
      Qt::QueuedConnection);
}

// Pixels are indices into the console colour table; a value at or past kScreenColourCount is drawn
// as the background.
QImage ScreenImageOf(const ScreenSurface& screen) {
  QImage image(screen.Width(), screen.Height(), QImage::Format_Indexed8);
  QList<QRgb> colours;
  for (const ScreenRgb& c : ScreenColourTable) colours.push_back(qRgb(c.r, c.g, c.b));
  image.setColorTable(colours);
  for (int y = 0; y < screen.Height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < screen.Width(); ++x) {
      const std::uint8_t c = screen.At(x, y);
      line[x] = c < kScreenColourCount ? c : kColourBackground;
    }
  }
  return image;
}
