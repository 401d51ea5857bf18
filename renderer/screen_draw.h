// Text and box drawing on the console screen. Texts are cut, centred, scrolled
// and wrapped by character counts: every character is 8 pixels wide and 15
// high, glyphs 7. Zone labels and cell texts keep their words whole: a label
// too wide for its zone is broken at a blank while the zone has a free line,
// a cell's line is broken at a blank, and either is drawn at a closer pitch
// where it would not fit otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "renderer/cell_grid.h"
#include "renderer/screen_font.h"
#include "renderer/screen_surface.h"

// One soft-key or wheel-label field of the screen.
struct ScreenZone {
  std::int16_t x, y, width, height;
  std::uint8_t flags;  // bit 1 (2): draw a frame; bit 0 (1): lamp position
  std::uint8_t zero;
};
constexpr std::uint8_t kZoneFrame = 0x02;
constexpr std::uint8_t kZoneLamp = 0x01;

// Style byte of a soft key: bits 0 to 2 invert single label lines and, all
// three together, the whole box; bit 3 selects the bold font.
constexpr std::uint8_t kBoxStyleMask = 0x07;
constexpr std::uint8_t kBoxStyleMarked = 1;
constexpr std::uint8_t kBoxStyleInverted = 7;
constexpr std::uint8_t kBoxStyleBold = 0x08;

// Text modes of DrawTextClipped and DrawTextLines.
constexpr int kTextCentred = 0;  // a short text is centred, a long one cut at its end
constexpr int kTextTail = 1;     // a long text shows its tail from a word start

constexpr int kZoneLabelMax = 27;
// Columns a letter of each face inks (from its second column on).
constexpr int kLightInkWidth = 5;
constexpr int kBoldInkWidth = 6;

class ScreenDrawContext {
 public:
  // Where the next drawing goes. Text coordinates are relative to the origin.
  void SetDrawTarget(ScreenSurface* surface, int originX, int originY);
  ScreenSurface* Target() const { return surface_; }
  // Answers the font that was current before (-1 when none was).
  int SelectScreenFont(int index);
  int CurrentFont() const { return font_; }

  void DrawTextInRect(const char* text, int x, int y, int width, int height,
                      std::uint32_t colour, bool inverted);
  void DrawTextClipped(const char* text, int x, int y, int maxChars, int mode);
  void DrawTextLines(const char* text, int x, int y, int maxChars, int maxLines,
                     std::uint32_t colour, int mode, bool inverted);
  void DrawTextInBox(const char* text, int x, int y, int width, int height,
                     std::uint32_t colour, int mode, bool inverted);
  void DrawWrappedText(const ScreenRect& rect, ScreenMessage& message);

  void DrawZoneLabel(const ScreenZone& zone, const char* label, std::uint32_t colour,
                     std::uint8_t style, int lineCount);
  void DrawBox(const ScreenZone& zone, const char* label, std::uint32_t colour, bool frame,
               std::uint8_t style, int lamp = -1);
  // Absolute coordinates, not moved by the origin.
  void FillBox(int x, int y, int width, int height, std::uint32_t colour);

 private:
  // Draws count characters of one line: runs of letters at the font's pitch,
  // characters from 128 up as glyph pictures.
  void DrawRun(const char* text, int count, int x, int y, bool inverted, int pitch = kFontCharWidth);
  // One line of a zone label centred in width pixels at the given pitch.
  void DrawLabelLine(const std::string& text, int x, int y, int width, int pitch);
  int FittingPitch(const std::string& text, int textWidth, int room) const;
  struct Clip {
    int left, top, right, bottom;
  };
  Clip WholeTarget() const;
  // One pixel of a character cell: skipped outside the clip.
  void PutClipped(int x, int y, std::uint8_t colour, const Clip& clip);
  void DrawChar(std::uint8_t c, int x, int y, const Clip& clip, int pitch = kFontCharWidth);
  void DrawGlyph(std::uint8_t c, int x, int y, bool inverted, int width, const Clip& clip);
  void SetInvertedColours(std::uint32_t colour);

  ScreenSurface* surface_ = nullptr;
  int originX_ = 0;
  int originY_ = 0;
  int font_ = -1;
  std::uint8_t textColour_ = kColourBlack;
  std::uint8_t backColour_ = kColourBackground;
};
