// The question (4): a press that reaches it by another road asks again.
#include "controller/console_context.h"

// While a question is open the question itself takes the keys from the
// queue; a press that reaches the screen by another road asks again.
MessageCode CConsoleContext::AskAgain(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::KeepMessage;
  return AskUser(0, msg::LoadSuccessful, 0, 0);
}
