// Where a dialog of the console opens so that it does not cover the panel: the
// console's own window sits under the panel at the start, and a dialog
// centred over it would hide the LCD and the keys that drive it.
#pragma once

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The area two rectangles share, in pixels (0 when they do not cross).
long long OverlapArea(const WindowRect& a, const WindowRect& b);

// `dialog` where it was placed when it does not cross `panel`; otherwise moved
// beside the panel, trying right, left, below and above in that order and
// taking the first that lies wholly on `screen`. When none does, below the
// panel as far as the screen allows: over its faders, clear of its LCD and
// keys.
WindowRect PlaceBesidePanel(const WindowRect& dialog, const WindowRect& panel, const WindowRect& screen);
