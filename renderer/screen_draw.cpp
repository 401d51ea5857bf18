#include "renderer/screen_draw.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "renderer/cell_grid.h"

namespace {

bool IsTailBreak(char c) { return c == ' ' || c == ','; }

// Where the tail of a text of length n shown in max characters starts: from
// position n - max forward to the first blank or comma (which is shown). The
// count shrinks by every character skipped, so a tail without one shows nothing.
void TailStart(const char* text, int n, int max, int& start, int& count) {
  start = n - max;
  count = max;
  while (start < n && !IsTailBreak(text[start])) {
    ++start;
    --count;
  }
}

// Characters of the longest run of whole words (ended by a blank or the
// line's end) within max characters of a line of n; 0 when the first word
// alone is longer.
int WordsThatFit(const char* text, int n, int max) {
  if (n <= max) return n;
  for (int k = max; k > 0; --k)
    if (text[k] == ' ') {
      while (k > 0 && text[k - 1] == ' ') --k;
      return k;
    }
  return 0;
}

}  // namespace

void ScreenDrawContext::SetDrawTarget(ScreenSurface* surface, int originX, int originY) {
  surface_ = surface;
  originX_ = originX;
  originY_ = originY;
}

int ScreenDrawContext::SelectScreenFont(int index) {
  if (index == font_) return font_;
  int previous = font_;
  font_ = index;
  return previous;
}

void ScreenDrawContext::SetInvertedColours(std::uint32_t colour) {
  backColour_ = kColourBlack;
  if (colour < kScreenColourCount) textColour_ = static_cast<std::uint8_t>(colour);
}

ScreenDrawContext::Clip ScreenDrawContext::WholeTarget() const {
  return {0, 0, surface_->Width(), surface_->Height()};
}

void ScreenDrawContext::PutClipped(int x, int y, std::uint8_t colour, const Clip& clip) {
  if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
    surface_->Set(x, y, colour);
  }
}

void ScreenDrawContext::DrawChar(std::uint8_t c, int x, int y, const Clip& clip, int pitch) {
  if (c >= kGlyphFirst) {
    DrawGlyph(c, x, y, backColour_ == kColourBlack, kFontCharWidth, clip);
    return;
  }
  // A closer pitch leaves out the letter's blank first column.
  const int skip = pitch < kFontCharWidth ? 1 : 0;
  const std::uint8_t* rows = FontRows(font_ < 0 ? kFontLight : font_, c);
  for (int r = 0; r < kFontLineHeight; ++r) {
    for (int b = 0; b < pitch; ++b) {
      const int column = b + skip;
      const bool ink = column < kFontCharWidth && (rows[r] & (0x80 >> column));
      PutClipped(x + b, y + r, ink ? textColour_ : backColour_, clip);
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
        colour = strip.At(k * kGlyphSlotWidth + (inverted ? 8 : 0) + b, r);
      }
      PutClipped(x + b, y + r, colour, clip);
    }
  }
}

void ScreenDrawContext::DrawRun(const char* text, int count, int x, int y, bool inverted, int pitch) {
  if (!surface_) return;
  int penX = x + originX_;
  int penY = y + originY_;
  const Clip clip = WholeTarget();
  int i = 0;
  while (i < count) {
    auto c = static_cast<std::uint8_t>(text[i]);
    if (c >= kGlyphFirst) {
      DrawGlyph(c, penX, penY, inverted, kGlyphWidth, clip);
      penX += kGlyphWidth;
      ++i;
      continue;
    }
    int run = 0;
    while (i + run < count && static_cast<std::uint8_t>(text[i + run]) < kGlyphFirst) ++run;
    for (int j = 0; j < run; ++j) {
      DrawChar(static_cast<std::uint8_t>(text[i + j]), penX + j * pitch, penY, clip, pitch);
    }
    // The pen moves on by the pitch the run was drawn at, so a glyph after
    // it never covers its last letters.
    penX += run * pitch;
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
      if (wordEnd - lineStart > perLine && lineEnd > lineStart) break;
      lineEnd = wordEnd;
      q = wordEnd;
      if (wordEnd - lineStart > perLine) break;
    }
    if (lineEnd == lineStart) lineEnd = end;  // an empty or blank paragraph
    int n = static_cast<int>(lineEnd - lineStart);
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
    if (*p == '\0') break;
    ++p;  // past the newline
  }
  textColour_ = oldText;
  backColour_ = oldBack;
}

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
  bool midWord = false;  // the line goes on with a word broken above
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
        // Whole words on the line; a first word too long for it is drawn
        // closer together.
        const int close = font_ == kFontBold ? kBoldInkWidth + 1 : kLightInkWidth + 1;
        int pitch = kFontCharWidth;
        int words = WordsThatFit(p, n, maxChars);
        if (words == 0 && !midWord) {
          pitch = close;
          words = WordsThatFit(p, n, (maxChars * kFontCharWidth + 1) / close);
        }
        midWord = words == 0;
        if (words > 0) {
          DrawRun(p, words, x, y, inverted, pitch);
          p += words;
          while (*p == ' ') ++p;
        } else {
          if (maxChars > 0) DrawRun(p, maxChars, x, y, inverted);
          p += std::max(maxChars, 1);  // a word longer than the line goes on below
        }
      }
    } else {
      DrawRun(p, n, x, y, inverted);
      p = end;
    }
    if (p == end) midWord = false;
    y += kFontLineHeight;
    while (*p == '\n') ++p;
  }
  textColour_ = oldText;
  backColour_ = oldBack;
}

void ScreenDrawContext::DrawTextInBox(const char* text, int x, int y, int width, int height,
                                      std::uint32_t colour, int mode, bool inverted) {
  if (!text) return;
  DrawTextLines(text, x, y, width / kFontCharWidth, height / kFontLineHeight, colour, mode,
                inverted);
}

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
    message.FirstShownLine = line - 1;
  }
}

namespace {

// One line of a zone label and the label line it came from.
struct LabelLine {
  std::string text;
  int source = 0;
};

// Pixels a line takes at a pitch (glyphs from 128 up keep their own width).
int LineWidth(const std::string& text, int pitch) {
  int w = 0;
  for (char c : text) w += static_cast<std::uint8_t>(c) >= kGlyphFirst ? kGlyphWidth : pitch;
  return w;
}

// Breaks the first line that `fits` refuses at a blank: at the last blank
// whose part fits, else at the first.
bool BreakAtBlank(std::vector<LabelLine>& lines, const std::function<bool(const std::string&)>& fits) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& t = lines[i].text;
    if (fits(t)) continue;
    std::size_t at = std::string::npos;
    for (std::size_t b = t.find(' ', 1); b != std::string::npos; b = t.find(' ', b + 1)) {
      if (at == std::string::npos || fits(t.substr(0, b))) at = b;
    }
    if (at == std::string::npos) continue;
    std::size_t rest = t.find_first_not_of(' ', at);
    if (rest == std::string::npos) continue;
    LabelLine tail{t.substr(rest), lines[i].source};
    lines[i].text = t.substr(0, at);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
    return true;
  }
  return false;
}

// Breaks the first word that `fits` refuses and that has no blank in the
// middle, its first half the longer.
bool BreakInsideWord(std::vector<LabelLine>& lines, const std::function<bool(const std::string&)>& fits) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string t = lines[i].text;
    if (fits(t) || t.size() < 2) continue;
    const std::size_t at = (t.size() + 1) / 2;
    lines[i].text = t.substr(0, at);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, LabelLine{t.substr(at), lines[i].source});
    return true;
  }
  return false;
}

// Two label lines as one: a word broken with a hyphen is whole again.
std::string JoinedLines(const std::string& a, const std::string& b) {
  if (a.size() > 1 && a.back() == '-' && !b.empty() && std::isalpha(static_cast<unsigned char>(b.front())) &&
      std::isalpha(static_cast<unsigned char>(a[a.size() - 2])))
    return a.substr(0, a.size() - 1) + b;
  return a + " " + b;
}

// The label's lines as the zone shows them, every character of the label on
// one of at most `lineCount` lines: a label of more lines than the zone has
// joins its narrowest neighbours; a line too wide even drawn close is broken
// at a blank, else inside the word, while the zone has a free line; then a
// line wider than the font's own pitch allows is broken at a blank while a
// line is free.
std::vector<LabelLine> LayOutLabel(const std::string& text, int lineCount, int closePitch, int room,
                                   int textWidth) {
  std::vector<LabelLine> lines;
  if (lineCount < 1) return lines;
  for (std::size_t from = 0;;) {
    const std::size_t nl = text.find('\n', from);
    lines.push_back({text.substr(from, nl == std::string::npos ? std::string::npos : nl - from),
                     static_cast<int>(lines.size())});
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  const auto count = static_cast<std::size_t>(lineCount);
  while (lines.size() > count) {
    std::size_t best = 0;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
      if (LineWidth(JoinedLines(lines[i].text, lines[i + 1].text), closePitch) <
          LineWidth(JoinedLines(lines[best].text, lines[best + 1].text), closePitch))
        best = i;
    }
    lines[best].text = JoinedLines(lines[best].text, lines[best + 1].text);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(best) + 1);
  }
  const auto fitsClose = [&](const std::string& t) { return LineWidth(t, closePitch) <= room + 1; };
  const auto fitsFont = [&](const std::string& t) { return LineWidth(t, kFontCharWidth) <= textWidth; };
  while (lines.size() < count && (BreakAtBlank(lines, fitsClose) || BreakInsideWord(lines, fitsClose))) {
  }
  while (lines.size() < count && BreakAtBlank(lines, fitsFont)) {
  }
  return lines;
}

}  // namespace

// The pitch a line is drawn at: the font's own, else closer, down to the
// letters' own width, so that a long word still fits its zone.
// A line at the font's pitch is centred in the zone's text width; a closer
// one may use the whole room inside the frame (its last gap falls outside).
int ScreenDrawContext::FittingPitch(const std::string& text, int textWidth, int room) const {
  if (LineWidth(text, kFontCharWidth) <= textWidth) return kFontCharWidth;
  const int ink = font_ == kFontBold ? kBoldInkWidth : kLightInkWidth;
  return LineWidth(text, ink + 1) <= room + 1 ? ink + 1 : ink;
}

void ScreenDrawContext::DrawLabelLine(const std::string& text, int x, int y, int width, int pitch) {
  const int left = x + originX_, top = y + originY_;
  const Clip clip{left, top, left + width, top + kFontLineHeight - 1};
  int penX = left + (width - LineWidth(text, pitch) + (pitch < kFontCharWidth ? 1 : 0)) / 2;
  for (char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c >= kGlyphFirst) {
      DrawGlyph(c, penX, top, backColour_ == kColourBlack, kGlyphWidth, clip);
      penX += kGlyphWidth;
      continue;
    }
    DrawChar(c, penX, top, clip, pitch);
    penX += pitch;
  }
}

void ScreenDrawContext::DrawZoneLabel(const ScreenZone& zone, const char* label,
                                      std::uint32_t colour, std::uint8_t style, int lineCount) {
  if (!label || !surface_) return;
  const std::string text(label, strnlen(label, kZoneLabelMax));
  // The text width, and the room inside the zone's double frame.
  const int textWidth = zone.width - 8, width = zone.width - 7;
  const int closePitch = (font_ == kFontBold ? kBoldInkWidth : kLightInkWidth) + 1;
  const std::vector<LabelLine> lines = LayOutLabel(text, std::min(lineCount, 3), closePitch, width, textWidth);
  auto lineTop = [&](int j) { return zone.y + 13 * j + 1; };
  const std::uint8_t oldText = textColour_, oldBack = backColour_;
  // The inverted lines last: their black reaches a row into the next line.
  for (bool inverted : {false, true}) {
    for (int j = 0; j < static_cast<int>(lines.size()); ++j) {
      if (((style & (1 << lines[j].source)) != 0) != inverted) continue;
      if (inverted) {
        SetInvertedColours(colour);
        if ((style & kBoxStyleMask) != kBoxStyleInverted) {
          const int top = lineTop(j) + originY_;
          const int left = zone.x + 3 + originX_;
          surface_->FillRect(left, top, left + zone.width - 6, top + 14 + (j == 2 ? 1 : 0), kColourBlack);
        }
      }
      const int pitch = FittingPitch(lines[j].text, textWidth, width);
      DrawLabelLine(lines[j].text, zone.x + 3, lineTop(j), pitch == kFontCharWidth ? textWidth : width, pitch);
      textColour_ = oldText;
      backColour_ = oldBack;
    }
  }
}

void ScreenDrawContext::DrawBox(const ScreenZone& zone, const char* label, std::uint32_t colour,
                                bool frame, std::uint8_t style, int lamp) {
  if (!surface_) return;
  const int x = zone.x + originX_, y = zone.y + originY_;
  const int w = zone.width, h = zone.height;
  const int box = style & kBoxStyleMask;
  if (box == kBoxStyleInverted) {
    surface_->FillRect(x + 3, y + 1, x + w - 3, y + h - 2, kColourBlack);
  } else {
    surface_->FillRect(x, y, x + w - 1, y + h - 1, kColourBackground);
  }
  int previousFont = font_;
  if (style & kBoxStyleBold) SelectScreenFont(kFontBold);
  DrawZoneLabel(zone, label, colour, style, zone.height / kFontLineHeight);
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
  if (surface_) ::FillBox(*surface_, x, y, width, height, colour);
}
