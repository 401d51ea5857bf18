// The screen's two fixed-pitch fonts (8 x 15 cells, bold and light) and the
// strip of glyph pictures that stand for the characters 128 to 149.
#pragma once

#include <cstdint>

#include "renderer/screen_surface.h"

constexpr int kFontCharWidth = 8;
constexpr int kFontLineHeight = 15;
constexpr int kFontBold = 0;
constexpr int kFontLight = 1;

// Fifteen rows of the character's cell, bit 7 the leftmost pixel. Characters
// without a picture (controls, 127 and up) give a blank cell.
const std::uint8_t* FontRows(int font, std::uint8_t c);

constexpr int kGlyphFirst = 128;
constexpr int kGlyphCount = 22;
constexpr int kGlyphSlotWidth = 16;
constexpr int kGlyphWidth = 7;  // what a text copies of a glyph
constexpr int kGlyphStripWidth = 368;

// Slot k at x = 16k: the left 8 columns hold glyph k in black on the screen
// background, the right 8 columns the same glyph inverted.
const ScreenSurface& GlyphStrip();
