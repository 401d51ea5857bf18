// What the console asks of the PC shell (windows and view). The console core
// and the system object reach the shell only through this interface:
// KelvoVGA's Qt shell implements it, tests record it, and a headless console
// uses NullShellPort. The screen painter is plain code inside the system
// object and is not reached through here.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/kelvo_types.h"

class IShellPort {
 public:
  virtual ~IShellPort() = default;

  // The repaint of every timer tick: paints the screen, copies it to the
  // panel, hands the requested view updates to the view.
  virtual void Repaint() = 0;
  // Between ticks, after keys: paints the screen and sends it to the panel
  // at once; the views follow on the next tick.
  virtual void RepaintScreen() {}

  // View.
  virtual void CloseViewPopup() = 0;
  // Kind 1 a note, 2 an error.
  virtual void ShowViewMessage(MessageCode message, std::uint32_t kind) = 0;
  // A text (a help text) in the view's message popup.
  virtual void ShowViewText(const char* text) {}
  virtual void SetDisplayLayout(std::uint32_t layout, bool close) = 0;
  // The display-selection dialog: opened when not open; stepped by the
  // display-select screen as the user's Up (38), Down (40) and Enter (13)
  // would, through the program and never through the desktop.
  virtual void OpenDisplaySelectDialog() {}
  virtual void StepDisplaySelect(std::uint32_t virtualKey) {}
  // Opens the fixture (kind 1) or DMX (kind 2) map grid of the patch screens.
  virtual void OpenMapGrid(std::uint32_t kind) {}
  // Closes the fixture or DMX map grid when one is open.
  virtual void CloseMapGrid() {}
  virtual void CloseSoftKeyDialog() = 0;
  virtual void ApplyColourScheme() = 0;
  virtual void SendDisplayScroll(std::uint32_t display, std::uint32_t axis,
                                 std::int32_t delta) = 0;
  // Whether the desktop-synchronisation program's link window is open.
  virtual bool FindPcLinkWindow() { return false; }
  // The painter draws the grand master's display again on its next paint.
  virtual void RequestGrandMasterRedraw() {}
};

// A shell without windows: everything does nothing.
class NullShellPort : public IShellPort {
 public:
  void Repaint() override {}
  void CloseViewPopup() override {}
  void ShowViewMessage(MessageCode, std::uint32_t) override {}
  void SetDisplayLayout(std::uint32_t, bool) override {}
  void CloseSoftKeyDialog() override {}
  void ApplyColourScheme() override {}
  void SendDisplayScroll(std::uint32_t, std::uint32_t, std::int32_t) override {}
};
