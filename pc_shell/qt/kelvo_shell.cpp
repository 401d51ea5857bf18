#include "pc_shell/qt/kelvo_shell.h"

#include <csignal>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QSocketNotifier>
#include <sys/signalfd.h>
#include <unistd.h>

KelvoMainWindow::KelvoMainWindow(std::function<void()> onCloseRequest)
    : onCloseRequest_(std::move(onCloseRequest)) {
  setWindowTitle("Kelvo");
  resize(800, 600);
}

void KelvoMainWindow::closeEvent(QCloseEvent* event) {
  if (closeAllowed_) {
    event->accept();
    return;
  }
  // The frame is not closed by itself: the console closes it once it is down.
  event->ignore();
  if (onCloseRequest_) onCloseRequest_();
}

KelvoShell::KelvoShell(bool headless, std::function<void()> onQuitRequest)
    : headless_(headless), onQuitRequest_(std::move(onQuitRequest)) {
  QApplication::setQuitOnLastWindowClosed(false);
  mainWindow_ = std::make_unique<KelvoMainWindow>([this] {
    if (onQuitRequest_) onQuitRequest_();
  });
  systemWindow_ = std::make_unique<QWidget>();
  systemWindow_->setWindowTitle("System");
  systemWindow_->setFixedSize(326, 268);  // the client area of a 328 x 270 bordered window
  systemWindow_->move(0, 0);
  SetMouseMover([](int dx, int dy) { QCursor::setPos(QCursor::pos() + QPoint(dx, dy)); });
  WatchQuitSignals();
  if (!headless_) mainWindow_->show();
}

KelvoShell::~KelvoShell() {
  SetMouseMover(nullptr);
  bridge_.Cancel();
  if (signalFd_ >= 0) close(signalFd_);
}

void KelvoShell::WatchQuitSignals() {
  sigset_t quitSignals;
  sigemptyset(&quitSignals);
  sigaddset(&quitSignals, SIGTERM);
  sigaddset(&quitSignals, SIGINT);
  signalFd_ = signalfd(-1, &quitSignals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signalFd_ < 0) return;
  signalNotifier_ = new QSocketNotifier(signalFd_, QSocketNotifier::Read, this);
  connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
    signalfd_siginfo info;
    while (read(signalFd_, &info, sizeof info) == sizeof info) {
    }
    if (onQuitRequest_) onQuitRequest_();
  });
}

SystemWindowHooks KelvoShell::Hooks() {
  SystemWindowHooks hooks;
  hooks.showWindow = [this](bool visible) {
    QMetaObject::invokeMethod(
        systemWindow_.get(),
        [this, visible] { systemWindow_->setVisible(visible && !headless_); },
        Qt::QueuedConnection);
  };
  hooks.closeMainWindow = [this] {
    QMetaObject::invokeMethod(this, [this] { Quit(); }, Qt::QueuedConnection);
  };
  return hooks;
}

void KelvoShell::ShowSystemWindow() {
  if (!headless_) systemWindow_->show();
}

void KelvoShell::Quit() {
  bridge_.Cancel();
  systemWindow_->hide();
  mainWindow_->AllowClose();
  mainWindow_->close();
  QCoreApplication::quit();
}
