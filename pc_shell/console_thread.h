// The console thread of KelvoVGA: it builds the system object, then owns the
// "System" window through which the panel drives the console, and runs that
// window's message loop until the window is closed. Closing it (WM_CLOSE
// from the panel, a quit signal, Stop) tears the system object down in order.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "console/show_folders.h"
#include "show_data/show_header.h"
#include "pc_shell/system_window.h"
#include "platform/clock.h"
#include "platform/link/link_transport.h"
#include "platform/sync.h"
#include "platform/thread.h"

class IShellPort;
class CConsoleSystem;

class ConsoleThread {
 public:
  // The system object keeps its shows under `folders` (none: in memory only).
  // `header`, when given, is the program's settings record the system uses.
  ConsoleThread(IShellPort& shell, kelvo::IClock& clock, ConsoleShowFolders folders = {},
                kelvo::ShowHeader* header = nullptr);
  ~ConsoleThread();
  ConsoleThread(const ConsoleThread&) = delete;
  ConsoleThread& operator=(const ConsoleThread&) = delete;

  // What the "System" window asks of the GUI; set before Start.
  void SetWindowHooks(SystemWindowHooks hooks) { hooks_ = std::move(hooks); }

  // Starts the thread and returns once the system object is built and its
  // "System" window listens; false when the thread could not start or the
  // object could not be built.
  bool Start();
  // Closes the "System" window as the panel's WM_CLOSE does, without waiting.
  void RequestClose();
  // Closes the window (when still open) and joins the thread.
  void Stop();
  // True while the window's message loop runs.
  bool Running() const { return running_; }
  // -1 when the system object could not be allocated, else 0.
  int ExitCode() const { return exit_code_; }
  // The window, while the loop runs; for the repaint on the timer thread.
  CSystemWindow* SystemWindow() const { return window_; }

 private:
  void Run(std::stop_token stop);

  IShellPort& shell_;
  kelvo::IClock& clock_;
  ConsoleShowFolders folders_;
  kelvo::ShowHeader* header_;
  SystemWindowHooks hooks_;
  kelvo::link::LinkThreadQueue queue_;
  std::shared_ptr<const kelvo::link::LinkHandler> handler_;
  std::unique_ptr<CConsoleSystem> system_;  // touched on the console thread only
  std::atomic<CSystemWindow*> window_{nullptr};
  std::atomic<bool> running_{false};
  kelvo::Event built_{true};
  std::atomic<int> exit_code_{0};
  kelvo::WorkerThread thread_;
};
