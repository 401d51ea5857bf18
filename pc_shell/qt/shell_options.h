// Command-line options of KelvoVGA.
#pragma once

#include <string>
#include <vector>

struct ShellOptions {
  bool headless = false;  // run the whole console without any window
};

ShellOptions ParseShellOptions(const std::vector<std::string>& args);
