#include "pc_shell/dialog_placement.h"

#include <algorithm>

namespace {

bool Inside(const WindowRect& r, const WindowRect& area) {
  return r.x >= area.x && r.y >= area.y && r.Right() <= area.Right() && r.Bottom() <= area.Bottom();
}

// Moves `r` by as little as it takes to lie on `area` (its top left wins when
// it is larger than the area).
WindowRect KeptOn(WindowRect r, const WindowRect& area) {
  r.x = std::max(std::min(r.x, area.Right() - r.width), area.x);
  r.y = std::max(std::min(r.y, area.Bottom() - r.height), area.y);
  return r;
}

}  // namespace

long long OverlapArea(const WindowRect& a, const WindowRect& b) {
  const int w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
  const int h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
}

WindowRect PlaceBesidePanel(const WindowRect& dialog, const WindowRect& panel, const WindowRect& screen) {
  if (OverlapArea(dialog, panel) == 0) return dialog;
  WindowRect right = dialog, left = dialog, below = dialog, above = dialog;
  right.x = panel.Right();
  left.x = panel.x - dialog.width;
  below.y = panel.Bottom();
  above.y = panel.y - dialog.height;
  for (const WindowRect& side : {right, left, below, above})
    if (Inside(side, screen)) return side;
  // No room anywhere: the dialog goes to the bottom of the screen, over the
  // panel's faders, and leaves its LCD and keys, which drive the dialogs, clear.
  return KeptOn(below, screen);
}
