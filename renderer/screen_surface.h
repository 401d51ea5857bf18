// The console's LCD as a plain image: one byte a pixel, each an index into the
// ten-colour table. Rectangles given as (left, top, right, bottom) leave out
// their right and bottom edge, as on the console's original display code.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kScreenColourCount = 10;

// Colour indices with a fixed role.
constexpr std::uint8_t kColourBlack = 2;       // text, frames, inverted background
constexpr std::uint8_t kColourWhite = 6;       // picture colour turned into background
constexpr std::uint8_t kColourBackground = 8;  // screen background, inverted text

struct ScreenRgb {
  std::uint8_t r, g, b;
};
extern const std::array<ScreenRgb, kScreenColourCount> ScreenColourTable;

class ScreenSurface {
 public:
  explicit ScreenSurface(int width = kScreenWidth, int height = kScreenHeight,
                         std::uint8_t fill = kColourBackground);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint8_t* Data() const { return pixels_.data(); }
  std::uint8_t At(int x, int y) const;  // 0xFF outside
  void Set(int x, int y, std::uint8_t colour);  // ignored outside

  void Resize(int width, int height, std::uint8_t fill = kColourBackground);
  void Clear(std::uint8_t colour);
  void FillRect(int left, int top, int right, int bottom, std::uint8_t colour);
  // Outline of the rectangle: columns left and right - 1, rows top and bottom - 1.
  void FrameRect(int left, int top, int right, int bottom, std::uint8_t colour);
  // Straight line that leaves out its end point.
  void Line(int x1, int y1, int x2, int y2, std::uint8_t colour);
  // Lines through the points in turn; a closed path draws every corner.
  void Polyline(const int (*points)[2], int count, std::uint8_t colour);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

// Fills (x, y)-(x + width - 1, y + height - 1); a colour of 10 or more draws nothing.
void FillBox(ScreenSurface& surface, int x, int y, int width, int height, std::uint32_t colour);
