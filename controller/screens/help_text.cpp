// The "Help:" hook of the key actions.
#include <cstring>

#include "controller/console_context.h"
#include "controller/shell_port.h"

namespace {
constexpr char kHelpPrefix[] = "Help:";
constexpr std::size_t kHelpPrefixLength = sizeof kHelpPrefix - 1;
}  // namespace

MessageCode CConsoleContext::ShowHelpText(const char* text) {
  if (text == nullptr || std::strncmp(text, kHelpPrefix, kHelpPrefixLength) != 0) {
    return msg::Error;
  }
  const char* body = text + kHelpPrefixLength;
  InfoText.SetText(body);
  if (Services.Shell != nullptr) Services.Shell->ShowViewText(body);
  Refresh.PopupShown = 1;
  // The main area shows the info text from the next refresh on.
  Screen.MessageArea.SetText("");
  Display.MessageTimeout = -1;
  Help.State = HelpModeState::kShowing;
  return msg::Done;
}
