/*
 * Draws text, glyphs and framed boxes onto the ScreenSurface given to SetDrawTarget, offsetting
 * coordinates by its origin. Character codes below kGlyphFirst are drawn from bitmap font rows;
 * codes from kGlyphFirst up are copied from a glyph strip. DrawRun places both at their own pitch.
 * The text layouts (word-wrapped centred rectangles, one line per newline with tail or head
 * cutting, and a scrolling wrapped message) all end in DrawChar or DrawRun. Text and back colours
 * are shared state that the inverted paths change and then restore, and DrawBox likewise restores
 * the font.
 */
#include "screens/screen_draw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "screens/cell_grid.h"

namespace {

bool IsTailBreak(char c) { return c == ' ' || c == ','; }

// Where the tail of a text of length n shown in max characters starts: from
// position n - max forward to the first blank or comma (which is shown). The
// count shrinks by every character skipped, so a tail without one shows nothing.
void TailStart(const char* text, int n, int max, int& start, int& count) {
  start = n - max;
  count = max;
  // Example: "RED, BLUE" (n = 9) in 6 characters starts at 3, already a comma, so ", BLUE" shows
  // with count 6. With no blank or comma, start reaches n and count drops to 0.
  while (start < n && !IsTailBreak(text[start])) {
    ++start;
    --count;
  }
}

}  // namespace

// A null surface makes DrawRun, DrawTextInRect, DrawBox and FillBox do nothing.
void ScreenDrawContext::SetDrawTarget(ScreenSurface* surface, int originX, int originY) {
  surface_ = surface;
  originX_ = originX;
  originY_ = originY;
}

int ScreenDrawContext::SelectScreenFont(int index) {
  // Either way, the font in use before the call is returned.
  if (index == font_) return font_;
  int previous = font_;
  font_ = index;
  return previous;
}

void ScreenDrawContext::SetInvertedColours(std::uint32_t colour) {
  backColour_ = kColourBlack;
  // The back always turns black; an out-of-range colour keeps the current text colour.
  if (colour < kScreenColourCount) textColour_ = static_cast<std::uint8_t>(colour);
}

ScreenDrawContext::Clip ScreenDrawContext::WholeTarget() const {
  return {0, 0, surface_->Width(), surface_->Height()};
}

void ScreenDrawContext::PutClipped(int x, int y, std::uint8_t colour, const Clip& clip) {
  // The right and bottom edges are exclusive.
  if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
    surface_->Set(x, y, colour);
  }
}

void ScreenDrawContext::DrawChar(std::uint8_t c, int x, int y, const Clip& clip) {
  // Glyph codes are drawn at font width, using their inverted picture when the back is black.
  if (c >= kGlyphFirst) {
    DrawGlyph(c, x, y, backColour_ == kColourBlack, kFontCharWidth, clip);
    return;
  }
  // A negative font falls back to the light font. Bit 0x80 of each row is the leftmost column.
  const std::uint8_t* rows = FontRows(font_ < 0 ? kFontLight : font_, c);
  for (int r = 0; r < kFontLineHeight; ++r) {
    for (int b = 0; b < kFontCharWidth; ++b) {
      PutClipped(x + b, y + r, (rows[r] & (0x80 >> b)) ? textColour_ : backColour_, clip);
    }
  }
}

void ScreenDrawContext::DrawGlyph(std::uint8_t c, int x, int y, bool inverted, int width,
                                  const Clip& clip) {
  const ScreenSurface& strip = GlyphStrip();
  int k = c - kGlyphFirst;
  for (int r = 0; r < kFontLineHeight; ++r) {
    for (int b = 0; b < width; ++b) {
      std::uint8_t colour = inverted ? kColourBlack : kColourBackground;
      // Codes past the strip have no picture and show as a blank.
      if (k < kGlyphCount && b < kGlyphWidth) {
        // Each glyph slot holds the normal picture at offset 0 and the inverted one at offset 8.
        // Columns beyond kGlyphWidth, as when DrawChar asks for font width, stay blank.
        colour = strip.At(k * kGlyphSlotWidth + (inverted ? 8 : 0) + b, r);
      }
      PutClipped(x + b, y + r, colour, clip);
    }
  }
}

void ScreenDrawContext::DrawRun(const char* text, int count, int x, int y, bool inverted) {
  if (!surface_) return;
  int penX = x + originX_;
  int penY = y + originY_;
  // Clipping here is to the whole surface, not to any rectangle.
  const Clip clip = WholeTarget();
  int i = 0;
  while (i < count) {
    auto c = static_cast<std::uint8_t>(text[i]);
    // Glyphs advance the pen by kGlyphWidth, text characters by kFontCharWidth.
    if (c >= kGlyphFirst) {
      DrawGlyph(c, penX, penY, inverted, kGlyphWidth, clip);
      penX += kGlyphWidth;
      ++i;
      continue;
    }
    int run = 0;
    while (i + run < count && static_cast<std::uint8_t>(text[i + run]) < kGlyphFirst) ++run;
    for (int j = 0; j < run; ++j) {
      DrawChar(static_cast<std::uint8_t>(text[i + j]), penX + j * kFontCharWidth, penY, clip);
    }
    // The pen moves on by the pitch the run was drawn at, so a glyph after
    // it never covers its last letters.
    penX += run * kFontCharWidth;
    i += run;
  }
}

void ScreenDrawContext::DrawTextInRect(const char* text, int x, int y, int width, int height,
                                       std::uint32_t colour, bool inverted) {
  if (!text || !surface_) return;
  std::uint8_t oldText = textColour_, oldBack = backColour_;
  if (inverted) SetInvertedColours(colour);
  const int left = x + originX_, top = y + originY_;
  const int right = left + width, bottom = top + height;
  const Clip clip{left, top, right, bottom};
  // With 10 characters per line, "LAMP ON STAGE" breaks after "LAMP ON" (7), because adding "
  // STAGE" would make 13.
  const int perLine = std::max(width / kFontCharWidth, 0);
  const char* p = text;
  int lineY = top;
  while (lineY < bottom) {
    // One paragraph up to the next newline, broken at blanks where a word
    // would pass the rectangle's width; a word longer than the width stands
    // alone on its line and is clipped.
    const char* end = p;
    while (*end && *end != '\n') ++end;
    const char* lineStart = p;
    const char* lineEnd = p;
    const char* q = p;
    while (q < end) {
      const char* wordEnd = q;
      while (wordEnd < end && *wordEnd == ' ') ++wordEnd;
      while (wordEnd < end && *wordEnd != ' ') ++wordEnd;
      // A word that overflows ends the line only when the line already holds something.
      if (wordEnd - lineStart > perLine && lineEnd > lineStart) break;
      lineEnd = wordEnd;
      q = wordEnd;
      // A word longer than the whole line was taken alone, so the line ends after it.
      if (wordEnd - lineStart > perLine) break;
    }
    if (lineEnd == lineStart) lineEnd = end;  // an empty or blank paragraph
    int n = static_cast<int>(lineEnd - lineStart);
    // A line wider than the rectangle gets a negative offset, centring it and clipping both sides.
    int startX = left + (width - n * kFontCharWidth) / 2;
    for (int j = 0; j < n; ++j) {
      DrawChar(static_cast<std::uint8_t>(lineStart[j]), startX + j * kFontCharWidth, lineY, clip);
    }
    lineY += kFontLineHeight;
    p = lineEnd;
    if (p < end) {
      while (*p == ' ') ++p;  // the blank at a break is not carried over
      continue;
    }
    // The text's end stops drawing even if rows remain.
    if (*p == '\0') break;
    ++p;  // past the newline
  }
  textColour_ = oldText;
  backColour_ = oldBack;
}

// Short text is centred only in centred mode. Long text keeps its tail in tail mode, or its first
// maxChars characters otherwise. Null or empty text, or a tail with no break, draws nothing.
void ScreenDrawContext::DrawTextClipped(const char* text, int x, int y, int maxChars, int mode) {
  int n = text ? static_cast<int>(std::strlen(text)) : 0;
  int start = 0, count = n;
  if (n < maxChars && mode == kTextCentred) {
    x += (maxChars - n) * kFontCharWidth / 2;
  } else if (n > maxChars) {
    if (mode == kTextTail) {
      TailStart(text, n, maxChars, start, count);
    } else {
      count = maxChars;
    }
  }
  if (count < 1) return;
  DrawRun(text + start, count, x, y, false);
}

void ScreenDrawContext::DrawTextLines(const char* text, int x, int y, int maxChars, int maxLines,
                                      std::uint32_t colour, int mode, bool inverted) {
  if (!text) return;
  std::uint8_t oldText = textColour_, oldBack = backColour_;
  if (inverted) SetInvertedColours(colour);
  const char* p = text;
  while (*p == '\n') ++p;
  for (int line = 0; line < maxLines && *p; ++line) {
    const char* end = p;
    while (*end && *end != '\n') ++end;
    int n = static_cast<int>(end - p);
    if (n > maxChars) {
      if (mode == kTextTail) {
        int start, count;
        TailStart(p, n, maxChars, start, count);
        if (count > 0) DrawRun(p + start, count, x, y, inverted);
        p = end;
      } else {
        // Example: maxChars 8 with a 20-character line gives rows of 8, 8 and 4. At least one
        // character is always consumed, so maxChars 0 still makes progress.
        if (maxChars > 0) DrawRun(p, maxChars, x, y, inverted);
        p += std::max(maxChars, 1);  // the rest continues on the next line
      }
    } else {
      DrawRun(p, n, x, y, inverted);
      p = end;
    }
    y += kFontLineHeight;
    while (*p == '\n') ++p;
  }
  textColour_ = oldText;
  backColour_ = oldBack;
}

void ScreenDrawContext::DrawTextInBox(const char* text, int x, int y, int width, int height,
                                      std::uint32_t colour, int mode, bool inverted) {
  if (!text) return;
  // Partial character cells and partial lines of the box are dropped.
  DrawTextLines(text, x, y, width / kFontCharWidth, height / kFontLineHeight, colour, mode,
                inverted);
}

// Lines break at the last blank within the width, or hard at the width when there is none. Lines
// before FirstShownLine are counted but not drawn. FirstShownOffset and ReachedOffset record where
// the shown text starts and where drawing stopped.
void ScreenDrawContext::DrawWrappedText(const ScreenRect& rect, ScreenMessage& message) {
  const char* text = message.Text;
  const char* textEnd = text + strnlen(text, sizeof message.Text);
  if (text == textEnd) return;
  const int perLine = rect.width / kFontCharWidth;
  if (perLine < 1) return;  // nothing would fit, and the scan would not move
  for (int pass = 0; pass < 2; ++pass) {
    std::uint32_t line = 0;
    int y = rect.y;
    const char* p = text;
    while (y < rect.y + rect.height && p < textEnd) {
      const char* q = p;
      const char* lastSpace = nullptr;
      // The blank that ends a line is not drawn; the skip below steps over it and any following
      // blanks.
      for (int k = 0; k < perLine && q < textEnd && *q != '\n'; ++k, ++q) {
        if (*q == ' ') lastSpace = q;
      }
      const char* lineEnd = (q == textEnd || *q == '\n' || !lastSpace) ? q : lastSpace;
      if (line >= message.FirstShownLine) {
        DrawRun(p, static_cast<int>(lineEnd - p), rect.x, y, false);
        y += kFontLineHeight;
        if (line == message.FirstShownLine) {
          message.FirstShownOffset = static_cast<std::uint32_t>(p - text);
        }
      }
      p = lineEnd;
      if (p < textEnd && *p == '\n') {
        ++p;
      } else {
        while (p < textEnd && *p == ' ') ++p;
      }
      ++line;
    }
    message.ReachedOffset = static_cast<std::uint32_t>(p - text);
    // Scrolled past the end: pull back so that the last line shows.
    if (line == 0 || message.FirstShownLine < line) break;
    // Example: FirstShownLine 7 on a five-line text draws nothing in the first pass, becomes 4,
    // and the second pass draws the last line.
    message.FirstShownLine = line - 1;
  }
}

void ScreenDrawContext::DrawZoneLabel(const ScreenZone& zone, const char* label,
                                      std::uint32_t colour, std::uint8_t style, int lineCount) {
  if (!label) return;
  char copy[kZoneLabelMax + 1];
  // The label is copied into a local buffer of at most kZoneLabelMax characters, so it can be
  // split at newlines without writing to the caller's text.
  std::size_t n = strnlen(label, kZoneLabelMax);
  std::memcpy(copy, label, n);
  copy[n] = '\0';
  const char* lines[3] = {};
  int count = 0;
  // At most three lines are split off; the last one keeps any newlines that remain.
  lineCount = std::min(lineCount, 3);
  char* p = copy;
  while (count < lineCount) {
    lines[count++] = p;
    char* nl = std::strchr(p, '\n');
    if (!nl) break;
    *nl = '\0';
    p = nl + 1;
  }
  // Rows are 13 pixels apart but 14 tall, so neighbouring rows overlap by one pixel.
  auto lineTop = [&](int j) { return zone.y + 13 * j + 1; };
  for (int j = 0; j < count; ++j) {
    // Style bits 0 to 2 mark lines drawn inverted. Plain lines are drawn first, then the inverted
    // ones on their black bars.
    if (style & (1 << j)) continue;
    DrawTextInRect(lines[j], zone.x + 3, lineTop(j), zone.width - 8, 14, colour, false);
  }
  for (int j = 0; j < count; ++j) {
    if (!(style & (1 << j))) continue;
    // An inverted box is already black inside, so no bar is filled. The third bar is one pixel
    // taller.
    if ((style & kBoxStyleMask) != kBoxStyleInverted && surface_) {
      int top = lineTop(j) + originY_;
      int left = zone.x + 3 + originX_;
      surface_->FillRect(left, top, left + zone.width - 6, top + 14 + (j == 2 ? 1 : 0),
                         kColourBlack);
    }
    DrawTextInRect(lines[j], zone.x + 3, lineTop(j), zone.width - 8, 14, colour, true);
  }
}

void ScreenDrawContext::DrawBox(const ScreenZone& zone, const char* label, std::uint32_t colour,
                                bool frame, std::uint8_t style, int lamp) {
  if (!surface_) return;
  const int x = zone.x + originX_, y = zone.y + originY_;
  const int w = zone.width, h = zone.height;
  const int box = style & kBoxStyleMask;
  // Inverted boxes fill a black inset; all others fill the background colour over the whole zone.
  if (box == kBoxStyleInverted) {
    surface_->FillRect(x + 3, y + 1, x + w - 3, y + h - 2, kColourBlack);
  } else {
    surface_->FillRect(x, y, x + w - 1, y + h - 1, kColourBackground);
  }
  int previousFont = font_;
  if (style & kBoxStyleBold) SelectScreenFont(kFontBold);
  DrawZoneLabel(zone, label, colour, style, zone.height / kFontLineHeight);
  // A frame needs both the frame argument and the zone's frame flag. Inverted boxes get one
  // coloured frame; others get a double black frame, plus a coloured top line when marked.
  if (frame && (zone.flags & kZoneFrame)) {
    if (box == kBoxStyleInverted && colour < kScreenColourCount) {
      surface_->FrameRect(x + 1, y + 1, x + w - 2, y + h - 2, static_cast<std::uint8_t>(colour));
    } else {
      surface_->FrameRect(x, y, x + w - 1, y + h - 1, kColourBlack);
      surface_->FrameRect(x + 2, y + 2, x + w - 3, y + h - 3, kColourBlack);
      if (box == kBoxStyleMarked && colour < kScreenColourCount) {
        surface_->Line(x + 1, y + 1, x + w - 1, y + 1, static_cast<std::uint8_t>(colour));
      }
    }
  }
  SelectScreenFont(previousFont);
}

void ScreenDrawContext::FillBox(int x, int y, int width, int height, std::uint32_t colour) {
  // Forwards to the free FillBox on the current surface; without a surface, nothing is drawn.
  if (surface_) ::FillBox(*surface_, x, y, width, height, colour);
}
