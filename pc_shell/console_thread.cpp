#include "pc_shell/console_thread.h"

#include <new>

#include "engine/console_system.h"

bool ConsoleThread::Start() {
  built_.Reset();
  stop_event_.Reset();
  exit_code_ = 0;
  if (!thread_.Start("kelvo-console", kelvo::ThreadPriority::Normal,
                     [this](std::stop_token st) { Run(st); }))
    return false;
  built_.Wait();
  return exit_code_ == 0;
}

void ConsoleThread::Stop() {
  thread_.RequestStop();
  stop_event_.Set();
  thread_.Join();
}

void ConsoleThread::Run(std::stop_token stop) {
  // The constructor publishes the object; the "System" window and the file
  // transfer's base folder follow once they exist.
  auto* system = new (std::nothrow) CConsoleSystem(shell_, clock_);
  if (!system) {
    exit_code_ = -1;
    built_.Set();
    return;
  }
  built_.Set();
  stop_event_.Wait();
  system->Teardown();
  delete system;
}
