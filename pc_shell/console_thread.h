// The console thread of KelvoVGA: it builds the system object, keeps it for
// the whole run and tears it down in order when asked to stop.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/clock.h"
#include "platform/sync.h"
#include "platform/thread.h"

class IShellPort;

class ConsoleThread {
 public:
  ConsoleThread(IShellPort& shell, kelvo::IClock& clock) : shell_(shell), clock_(clock) {}
  ~ConsoleThread() { Stop(); }
  ConsoleThread(const ConsoleThread&) = delete;
  ConsoleThread& operator=(const ConsoleThread&) = delete;

  // Starts the thread and returns once the system object is built; false when
  // the thread could not start or the object could not be built.
  bool Start();
  // Tears the system object down on the console thread and joins it.
  void Stop();
  // -1 when the system object could not be allocated, else 0.
  int ExitCode() const { return exit_code_; }

 private:
  void Run(std::stop_token stop);

  IShellPort& shell_;
  kelvo::IClock& clock_;
  kelvo::Event built_{true};
  kelvo::Event stop_event_{true};
  std::atomic<int> exit_code_{0};
  kelvo::WorkerThread thread_;
};
