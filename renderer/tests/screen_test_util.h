// Helpers that read drawings back from a screen surface.
#pragma once

#include <string>
#include <vector>

#include "renderer/screen_draw.h"
#include "renderer/screen_font.h"
#include "renderer/screen_surface.h"

namespace screen_test {

// One character per pixel: '.' background, '#' black, other colours as digits.
inline std::vector<std::string> Region(const ScreenSurface& s, int x, int y, int w, int h) {
  std::vector<std::string> rows;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c) {
      std::uint8_t v = s.At(x + c, y + r);
      row += v == kColourBackground ? '.' : v == kColourBlack ? '#' : char('0' + v);
    }
    rows.push_back(row);
  }
  return rows;
}

// True when the 8 x 15 cell at (x, y) shows character c of the font in the
// given colours, on its rows [firstRow, endRow).
inline bool CellShows(const ScreenSurface& s, int x, int y, int font, unsigned char c,
                      std::uint8_t fg = kColourBlack, std::uint8_t bg = kColourBackground,
                      int firstRow = 0, int endRow = kFontLineHeight, int firstColumn = 0) {
  const std::uint8_t* rows = FontRows(font, c);
  for (int r = firstRow; r < endRow; ++r) {
    for (int b = firstColumn; b < kFontCharWidth; ++b) {
      if (s.At(x + b, y + r) != ((rows[r] & (0x80 >> b)) ? fg : bg)) return false;
    }
  }
  return true;
}

// Reads n cells starting at (x, y) at the 8-pixel pitch; '?' where no
// character of the font matches. Column 0 of a cell, blank in both faces,
// is not compared, nor its blank top row, so that a frame drawn along the
// text does not hide it.
inline std::string ReadText(const ScreenSurface& s, int x, int y, int n, int font = kFontLight,
                            std::uint8_t fg = kColourBlack, std::uint8_t bg = kColourBackground,
                            int firstRow = 1, int endRow = kFontLineHeight) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    char found = '?';
    for (int c = 32; c < 127; ++c) {
      if (CellShows(s, x + i * kFontCharWidth, y, font, static_cast<unsigned char>(c), fg, bg,
                    firstRow, endRow, 1)) {
        found = static_cast<char>(c);
        break;
      }
    }
    out += found;
  }
  return out;
}

// Reads n letters drawn at a closer pitch from (x, y): each letter's inked
// columns, its blank first column left out, on rows 2 to 12 (clear of a
// zone's frame).
inline std::string ReadClose(const ScreenSurface& s, int x, int y, int n, int pitch,
                      std::uint8_t fg = kColourBlack, std::uint8_t bg = kColourBackground) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    char found = '?';
    for (int c = 33; c < 127 && found == '?'; ++c) {
      const std::uint8_t* rows = FontRows(kFontLight, static_cast<std::uint8_t>(c));
      bool same = true;
      for (int r = 2; r < 13 && same; ++r)
        for (int b = 0; b < (pitch < kLightInkWidth ? pitch : kLightInkWidth) && same; ++b)
          same = s.At(x + i * pitch + b, y + r) == ((rows[r] & (0x80 >> (b + 1))) ? fg : bg);
      if (same) found = static_cast<char>(c);
    }
    out += found;
  }
  return out;
}

// True when nothing but the background lies in the rectangle.
inline bool Blank(const ScreenSurface& s, int x, int y, int w, int h) {
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (s.At(x + c, y + r) != kColourBackground) return false;
  return true;
}

}  // namespace screen_test
