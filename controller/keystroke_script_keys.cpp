// The console's side of keystroke scripts: the mode the prompt shows and the
// command that sets it.
#include "controller/console_context.h"
#include "engine/keystroke_script.h"

std::uint32_t CConsoleContext::KeyScriptState() const { return Services.Script ? Services.Script->Mode() : 0; }

MessageCode CConsoleContext::SetScriptState(std::uint32_t state) {
  if (!Services.Script || !Services.Script->SetMode(state)) return msg::IllegalNumber;
  // Playing and recording show the script glyph in the prompt at once.
  if (state == kelvo::CKeystrokeScript::kPlay || state == kelvo::CKeystrokeScript::kRecord)
    Screen.CommandLine.Clear(1);
  return msg::Done;
}
