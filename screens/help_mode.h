// Help mode: HELP arms it, the next key shows its "Help:" text instead of acting,
// and the key after that closes the text and acts.
#pragma once

#include <cstdint>

#include "engine/input_event.h"
#include "platform/kelvo_types.h"

enum HelpModeState : std::uint32_t {
  kHelpOff = 0,
  kHelpArmed = 1,    // the next key shows its help
  kHelpShowing = 2,  // a help text is on screen
};

// Where a help text goes: the info area of the console screen and the PC's
// message popup.
class HelpDisplay {
 public:
  virtual ~HelpDisplay() = default;
  // Shows the text (without its "Help:" prefix) and empties the screen message.
  virtual void ShowHelp(const char* text) = 0;
  virtual void ClosePopup() = 0;
};

// The "Help:" hook: 92 and nothing changed for a text without the prefix,
// else the text is shown, help mode becomes 2 and the result is 57.
MessageCode ShowHelpText(std::uint32_t& help_mode, HelpDisplay& display, const char* text);

// The HELP key: off arms, armed cancels (closing the popup), showing re-arms.
MessageCode OnHelpKey(std::uint32_t& help_mode, HelpDisplay& display);

// What the help path needs of the console for one pressed key.
class HelpPathHost {
 public:
  virtual ~HelpPathHost() = default;
  virtual void RequestFullRedraw() = 0;
  // A wheel in help mode: remembered as the last wheel, only the wheel area redrawn.
  virtual void NoteHelpWheel(const InputEvent& event) = 0;
  // A soft key becomes the key of its slot on the soft-key bar.
  virtual void RewriteSoftKey(InputEvent& event) = 0;
  virtual void ClearInfoText() = 0;
  // Remembers the event as the last one and runs the global keys and, when they
  // pass it on, the current screen's handler; may set the re-dispatch flag.
  virtual MessageCode DispatchKey(InputEvent& event, bool& redispatch) = 0;
  virtual void RebuildSoftKeys() = 0;
  virtual MessageCode ShowHelpText(const char* text) = 0;
};

// The help path, run for a pressed key while help mode is not off. On return
// with `redispatch` set and help mode off, the key still has to be handled by the
// normal passes.
MessageCode RunHelpPath(std::uint32_t& help_mode, HelpPathHost& host, InputEvent& event,
                        bool& redispatch);
