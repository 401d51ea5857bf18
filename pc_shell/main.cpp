// KelvoVGA: the console program.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "pc_shell/qt/shell_options.h"

namespace {
volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }
}  // namespace

int main(int argc, char** argv) {
  ShellOptions options = ParseShellOptions(std::vector<std::string>(argv + 1, argv + argc));
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  std::fprintf(stderr, "KelvoVGA started%s\n", options.headless ? " (headless)" : "");
  while (!g_quit) pause();
  return 0;
}
