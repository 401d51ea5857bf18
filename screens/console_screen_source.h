// Reads what the console core composed for its screen, for the painter. The
// painter reads without the console mutex; a half-composed screen is put
// right by the next paint, which compares again.
#pragma once

#include "screens/screen_painter.h"

class CConsoleCore;

class ConsoleScreenSource : public IScreenSource {
 public:
  explicit ConsoleScreenSource(CConsoleCore& core) : core_(core) {}
  void ReadScreen(ScreenContent& out) override;

 private:
  CConsoleCore& core_;
};
