// The text entry (3), the question (4) and the notice and tip pages (5):
// which key reaches which action on them.
#include "controller/console_context.h"

MessageCode CConsoleContext::OnTextEntryScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnCharacter: return OnTextCharacter(e);
    case kFnWheel: return OnTextCursorWheel(e);
    case kFnLetters: return OnMultiTapKey(e);
    case kFnNext: return MoveTextCursor(e);
    default: return FinishTextEntry(e);
  }
}

// While a question is open the question itself takes the keys from the
// queue; a press that reaches the screen by another road asks again.
MessageCode CConsoleContext::OnQuestionScreenKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::KeepMessage;
  return AskUser(0, msg::LoadSuccessful, 0, 0);
}

MessageCode CConsoleContext::OnNoticeScreenKey(InputEvent* e) { return OnTipScreenKey(e); }
