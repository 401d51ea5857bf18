#include "screens/help_mode.h"

#include <cstring>

#include "screens/help_texts.h"
#include "screens/mode_table.h"

namespace {

constexpr char kHelpPrefix[] = "Help:";
constexpr std::size_t kHelpPrefixLength = sizeof kHelpPrefix - 1;
// A handler that keeps asking for re-dispatch must not hold the console.
constexpr int kMaxRounds = 10;

}  // namespace

MessageCode ShowHelpText(std::uint32_t& help_mode, HelpDisplay& display, const char* text) {
  if (text == nullptr || std::strncmp(text, kHelpPrefix, kHelpPrefixLength) != 0) {
    return msg::Error;
  }
  display.ShowHelp(text + kHelpPrefixLength);
  help_mode = kHelpShowing;
  return msg::Done;
}

MessageCode OnHelpKey(std::uint32_t& help_mode, HelpDisplay& display) {
  if (help_mode == kHelpArmed) {
    help_mode = kHelpOff;
    display.ClosePopup();
  } else {
    help_mode = kHelpArmed;
  }
  return msg::Done;
}

MessageCode RunHelpPath(std::uint32_t& help_mode, HelpPathHost& host, InputEvent& event,
                        bool& redispatch) {
  MessageCode result = msg::Done;
  for (int round = 0; round < kMaxRounds && help_mode != kHelpOff; ++round) {
    redispatch = false;
    host.RequestFullRedraw();
    if (event.code == kFnShift) return msg::Done;
    if (event.code == kFnWheel) {
      // A wheel keeps the help text up: wheel 3 scrolls it.
      host.NoteHelpWheel(event);
    } else {
      if (event.code == kFnSoftKey) host.RewriteSoftKey(event);
      host.ClearInfoText();
      if (help_mode == kHelpShowing) {
        // The key that closes a help text also acts.
        help_mode = kHelpOff;
        redispatch = true;
        return msg::Done;
      }
    }
    result = host.DispatchKey(event, redispatch);
    if (help_mode == kHelpArmed) {
      // No handler had a text for the key.
      result = host.ShowHelpText(HelpTexts[result <= msg::Done ? kHelpNoHelp : kHelpNotValid]);
    } else if (help_mode == kHelpOff) {
      host.RebuildSoftKeys();
    }
    if (!redispatch) break;
  }
  return result;
}
