// STAND-IN until the help texts and the info text are built: a "Help:" text
// only moves help mode to its shown state. Replace this file with the real
// CConsoleCore::ShowHelpText.
#include <cstring>

#include "controller/console_core.h"

void CConsoleCore::ShowHelpText(const char* text) {
  if (text && std::strncmp(text, "Help:", 5) == 0) HelpState = 2;
}
