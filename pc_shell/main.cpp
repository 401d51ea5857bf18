// KelvoVGA: the console program.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controller/shell_port.h"
#include "pc_shell/console_thread.h"
#include "pc_shell/qt/shell_options.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
  ShellOptions options = ParseShellOptions(std::vector<std::string>(argv + 1, argv + argc));

  // SIGTERM and SIGINT are taken by this thread alone (sigwait below), so no
  // console thread is ever interrupted by them; block them before any starts.
  sigset_t quit_signals;
  sigemptyset(&quit_signals);
  sigaddset(&quit_signals, SIGTERM);
  sigaddset(&quit_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &quit_signals, nullptr);

  NullShellPort shell;
  ConsoleThread console(shell, kelvo::DefaultClock());
  if (!console.Start()) {
    std::fprintf(stderr, "KelvoVGA: the console could not be started\n");
    return 1;
  }
  std::fprintf(stderr, "KelvoVGA: console running%s\n", options.headless ? " (headless)" : "");

  int signal_number = 0;
  sigwait(&quit_signals, &signal_number);
  console.Stop();
  std::fprintf(stderr, "KelvoVGA: stopped\n");
  return 0;
}
