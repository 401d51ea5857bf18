#include "pc_shell/console_thread.h"

#include <cstdio>
#include <new>

#include "console/console_system.h"
#include "pc_shell/system_window_console.h"
#include "platform/link/panel_link.h"
#include "platform/settings.h"

ConsoleThread::ConsoleThread(IShellPort& shell, kelvo::IClock& clock, ConsoleShowFolders folders,
                             kelvo::ShowHeader* header)
    : shell_(shell), clock_(clock), folders_(std::move(folders)), header_(header) {
  handler_ = std::make_shared<const kelvo::link::LinkHandler>(
      [this](const kelvo::link::LinkMessage& m) -> std::int64_t {
        CSystemWindow* window = window_;
        return window ? window->SystemWndProc(m) : 0;
      });
}

ConsoleThread::~ConsoleThread() { Stop(); }

bool ConsoleThread::Start() {
  built_.Reset();
  exit_code_ = 0;
  if (!thread_.Start("kelvo-console", kelvo::ThreadPriority::Normal,
                     [this](std::stop_token st) { Run(st); }))
    return false;
  built_.Wait();
  return exit_code_ == 0;
}

void ConsoleThread::RequestClose() {
  kelvo::link::LinkMessage close;
  close.target = kelvo::link::window_id::System;
  close.message = kelvo::link::wm::Close;
  queue_.PostLocal(std::move(close), handler_);
}

void ConsoleThread::Stop() {
  if (running_) RequestClose();
  thread_.RequestStop();
  thread_.Join();
}

void ConsoleThread::Run(std::stop_token) {
  // The constructor builds every member and starts the engine and timer
  // threads; the window exists only once the whole console stands.
  // Show 0 is loaded as the system object is built and saved as it is torn
  // down.
  system_.reset(new (std::nothrow) CConsoleSystem(shell_, clock_, folders_, header_));
  if (!system_) {
    exit_code_ = -1;
    built_.Set();
    return;
  }

  SystemWindowConsole console(system_);
  SystemWindowHooks hooks = hooks_;
  hooks.quit = [this](int code) { queue_.Quit(code); };
  CSystemWindow window(console, std::move(hooks));
  window_ = &window;

  std::string error;
  auto endpoint = kelvo::link::LinkServer::Open(
      kelvo::LinkFolder().string(), kelvo::link::kSystemWindowClass,
      kelvo::link::kSystemWindowCaption, queue_,
      [handler = handler_](const kelvo::link::LinkMessage& m) { return (*handler)(m); },
      kelvo::link::LinkTimeouts::ConsoleToPanel(), &error);
  if (!endpoint)
    std::fprintf(stderr, "KelvoVGA: no panel link: %s\n", error.c_str());

  // Received files go below the root folder.
  system_->FileTransfer().SetBaseFolder(kelvo::RootFolder());
  // From here on the warm image follows the show a few seconds behind.
  system_->WarmWriter().Start();

  running_ = true;
  built_.Set();
  queue_.Run();
  running_ = false;

  if (endpoint) endpoint->Close();
  window_ = nullptr;
  if (system_) console.Destroy();
}
