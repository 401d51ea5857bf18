// KelvoVGA's side of the console's shell interface: the screen's repaint, and
// the view's requests, which go to the view window through the notifiers.
#pragma once

#include "pc_shell/screen_shell_port.h"
#include "pc_shell/view_notifiers.h"

class KelvoShellPort : public ScreenShellPort {
 public:
  void CloseViewPopup() override { ::CloseViewPopup(); }
  void ShowViewMessage(MessageCode message, std::uint32_t kind) override {
    ::ShowViewMessage(message, kind);
  }
  void ShowViewText(const char* text) override { ::ShowViewPopup(text); }
  void SetDisplayLayout(std::uint32_t layout, bool close) override {
    ::SetDisplayLayout(layout, close ? 1 : 0);
  }
  void OpenDisplaySelectDialog() override { ::OpenDisplaySelectDialog(); }
  void StepDisplaySelect(std::uint32_t virtualKey) override { ::StepDisplaySelect(virtualKey); }
  void OpenMapGrid(std::uint32_t kind) override { ::OpenMapGrid(kind); }
  void CloseMapGrid() override { ::CloseMapGrid(); }
  void CloseSoftKeyDialog() override { ::CloseSoftKeyDialog(0, 0); }
  void ApplyColourScheme() override { ::ApplyViewColourScheme(); }
  void SendDisplayScroll(std::uint32_t display, std::uint32_t axis, std::int32_t delta) override {
    ::SendDisplayScroll(display, static_cast<std::uint8_t>(axis), delta);
  }
};
