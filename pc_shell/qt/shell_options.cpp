/*
 * Sets headless when any argument is "--headless"; other arguments are ignored.
 */
#include "pc_shell/qt/shell_options.h"

ShellOptions ParseShellOptions(const std::vector<std::string>& args) {
  ShellOptions o;
  for (const auto& a : args)
    if (a == "--headless") o.headless = true;
  return o;
}
