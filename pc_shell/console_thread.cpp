#include "pc_shell/console_thread.h"

#include <cstdio>
#include <new>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "engine/panel_control_state.h"
#include "platform/link/panel_link.h"
#include "platform/settings.h"
#include "show_data/show_header.h"

// The "System" window's view of the system object.
class ConsoleThread::WindowConsole : public ISystemWindowConsole {
 public:
  explicit WindowConsole(std::unique_ptr<CConsoleSystem>& system) : system_(system) {}

  bool Exists() override { return system_ != nullptr; }
  void OnPanelControl(std::int32_t control, std::uint32_t state) override {
    system_->OnPanelControl(control, state);
  }
  bool OnKeyboardKey(std::uint16_t virtualKey, std::uint32_t down) override {
    return system_->OnKeyboardKey(virtualKey, down);
  }
  bool TextEntryActive() override { return system_ && system_->Core().MapperContext.TextEntryActive != 0; }
  void PostCharacter(std::int8_t character) override { system_->PostCharacter(character); }
  bool OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t left,
               std::uint8_t releaseToo) override {
    return system_->OnTouch(x, y, down, left, releaseToo);
  }
  bool FaderRecordsIgnored() override {
    return system_ && system_->Header().HasFlag(kelvo::SystemFlag::SlaveEna | kelvo::SystemFlag::RemoteEna);
  }
  void TakeFaderRecord(std::span<const std::uint8_t> record) override {
    if (system_) system_->PanelState().ApplyFaderRecord(record);
  }
  void Destroy() override {
    system_->Teardown();
    system_.reset();
  }
  void RequestFullRepaint() override { system_->RequestScreenRepaint(0xFF); }

 private:
  std::unique_ptr<CConsoleSystem>& system_;
};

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

  WindowConsole console(system_);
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
