// Reads what the console core composed for its screen, for the painter: the
// copy the core published under the console mutex, never its live fields
// (the painter runs on another thread and takes no console lock).
#pragma once

#include "controller/console_core.h"
#include "renderer/screen_painter.h"

class ConsoleScreenSource : public IScreenSource {
 public:
  explicit ConsoleScreenSource(CConsoleCore& core) : core_(core) {}
  void ReadScreen(ScreenContent& out) override;

 private:
  CConsoleCore& core_;
  PublishedScreen screen_;  // the copy taken at each read
};
