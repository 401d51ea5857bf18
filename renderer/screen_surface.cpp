/*
 * A software raster for the console screen: a byte buffer of colour indices sized by Resize. Set
 * and FillRect clip their writes against the buffer, and FrameRect, Line, Polyline and FillBox are
 * built on those two calls.
 */
#include "renderer/screen_surface.h"

#include <algorithm>
#include <cstdlib>

// Pixel bytes index this table; 2 is black, 6 white and 8 the screen background, as named in the
// header.
const std::array<ScreenRgb, kScreenColourCount> ScreenColourTable = {{
    {90, 90, 90},
    {130, 130, 130},
    {0, 0, 0},
    {140, 0, 0},
    {0, 255, 0},
    {255, 255, 128},
    {255, 255, 255},
    {0, 0, 255},
    {192, 247, 251},
    {255, 128, 0},
}};

ScreenSurface::ScreenSurface(int width, int height, std::uint8_t fill) {
  width_ = 0;
  height_ = 0;
  Resize(width, height, fill);
}

void ScreenSurface::Resize(int width, int height, std::uint8_t fill) {
  // Negative sizes become 0, which gives an empty buffer where every Set is ignored and every At
  // answers 0xFF.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

std::uint8_t ScreenSurface::At(int x, int y) const {
  // 0xFF lies outside the ten colour indices, so a read outside the buffer cannot be mistaken for
  // a pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFF;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void ScreenSurface::Set(int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void ScreenSurface::Clear(std::uint8_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void ScreenSurface::FillRect(int left, int top, int right, int bottom, std::uint8_t colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  // Right and bottom are exclusive: FillRect(1, 181, 319, 196) fills columns 1 to 318 and rows 181
  // to 195. An empty or inverted rectangle fills nothing.
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + left,
                std::max(right - left, 0), colour);
  }
}

void ScreenSurface::FrameRect(int left, int top, int right, int bottom, std::uint8_t colour) {
  // Each of the four strips is one pixel thick, at rows top and bottom - 1 and at columns left and
  // right - 1.
  if (right <= left || bottom <= top) return;
  FillRect(left, top, right, top + 1, colour);
  FillRect(left, bottom - 1, right, bottom, colour);
  FillRect(left, top, left + 1, bottom, colour);
  FillRect(right - 1, top, right, bottom, colour);
}

void ScreenSurface::Line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  // The loop stops on reaching the end point before setting it: (0, 0) to (3, 0) sets x 0, 1 and 2
  // only.
  while (x1 != x2 || y1 != y2) {
    Set(x1, y1, colour);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void ScreenSurface::Polyline(const int (*points)[2], int count, std::uint8_t colour) {
  for (int i = 1; i < count; ++i) {
    Line(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1], colour);
  }
}

void FillBox(ScreenSurface& surface, int x, int y, int width, int height, std::uint32_t colour) {
  // Since FillRect excludes its right and bottom edge, a width of 10 fills 9 columns, x to x + 8.
  if (colour >= kScreenColourCount) return;
  surface.FillRect(x, y, x + width - 1, y + height - 1, static_cast<std::uint8_t>(colour));
}
