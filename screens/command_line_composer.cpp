// The command line as the console core composes it. So far it shows the
// prompt (with "REMOTE" in front while the console is remote-controlled) and
// the number being typed; the mode words, the object path, the selections
// and the prompt words join here as their screens are built.
#include "controller/console_core.h"

namespace {
constexpr std::uint8_t kLinesChanged = 0x08;  // redraw request: command and extra line
}  // namespace

bool CConsoleCore::LinePrompt::ScriptRunning() const { return core_.KeyScriptState() != 0; }

bool CConsoleCore::LinePrompt::OperatorLoggedIn() const {
  return core_.UserAccounts().Current() == UserTable::kOperator;
}

void CConsoleCore::ComposeCommandLine() {
  CommandLineCentred = 0;
  const bool remote = RemoteState && RemoteState->load() == 1;
  CommandLine.Clear(1, remote ? "REMOTE" : nullptr);
  if (TypedNumber != keypad::kNoNumber) CommandLine.AppendNumber(TypedNumber, 0, 0, ' ');
  RedrawRequests |= kLinesChanged;
}
