// KelvoVGA's windows on the GUI thread: the main frame with its view, the
// "System" window, the bridge the console's threads reach the view through,
// and the quit signals.
#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QMainWindow>
#include <QWidget>

#include "pc_shell/qt/main_frame.h"
#include "pc_shell/qt/view_bridge.h"
#include "pc_shell/system_window.h"
#include "pc_shell/view_source.h"

class QSocketNotifier;
class ScreenSurface;

// The console's "System" window: shows the console screen while no panel has
// taken it over.
class SystemWindowWidget : public QWidget {
 public:
  SystemWindowWidget();
  void SetScreen(QImage image);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage screen_;
};

class KelvoShell : public QObject {
 public:
  // `onQuitRequest` is called on the GUI thread when the user or a signal
  // (SIGTERM, SIGINT) asks the program to end; the console then takes its
  // close path. The signals must be blocked in every thread beforehand.
  // `header` is the program's settings record; it outlives the windows.
  KelvoShell(bool headless, kelvo::ShowHeader& header, std::function<void()> onQuitRequest);
  ~KelvoShell() override;

  // For the console thread: shows or hides the "System" window and closes the
  // main window, both on the GUI thread.
  SystemWindowHooks Hooks();
  // The console's view messages reach the view from here on. Not while the
  // console is being built: this thread waits for that and could not answer.
  void ConnectView();
  // The console's "System" window exists: show it, as the console does when
  // no panel has hidden it yet.
  void ShowSystemWindow();
  // Ends the program's windows and wakes every thread waiting on the GUI.
  void Quit();
  // The console screen for the "System" window; any thread.
  void ShowScreen(const ScreenSurface& screen);

  ViewBridge& Bridge() { return bridge_; }
  SystemWindowWidget& SystemWindow() { return *systemWindow_; }

 private:
  void WatchQuitSignals();

  bool headless_;
  std::function<void()> onQuitRequest_;
  ViewBridge bridge_;
  ConsoleViewSource source_;
  std::unique_ptr<CMainFrame> mainWindow_;
  std::unique_ptr<SystemWindowWidget> systemWindow_;
  int signalFd_ = -1;
  QSocketNotifier* signalNotifier_ = nullptr;
};
