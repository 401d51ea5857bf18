// The repaint of every timer tick as the console's shell interface sees it.
// KelvoVGA's shell port builds on this one and adds the view's part.
#pragma once

#include "controller/shell_port.h"
#include "pc_shell/screen_repaint.h"

class ScreenShellPort : public NullShellPort {
 public:
  void Repaint() override { repaint_.RepaintTick(); }
  void RepaintScreen() override { repaint_.SendScreenNow(); }

  CScreenRepaint& ScreenRepaint() { return repaint_; }

 private:
  CScreenRepaint repaint_;
};
