#include "tests/e2e/lcd_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "renderer/display_page.h"
#include "renderer/screen_font.h"
#include "renderer/screen_painter.h"

namespace flow {

namespace {

using kelvo::link::kLcdHeight;
using kelvo::link::kLcdWidth;

// The rows of a character cell that are matched: the font leaves rows 0 and
// 1 blank, and they may lie under a box's frames, as rows 12 and 13 (the
// descenders) may lie under a box's bottom frame or the next label line.
// Those two rows decide between characters that differ there only.
constexpr int kFirstRow = 2;
constexpr int kLastRow = 11;
constexpr int kTieRows[] = {12, 13};
constexpr int kRows = kLastRow - kFirstRow + 1;
// Columns 0 and 7 are blank in both faces and may lie under a frame too.
constexpr int kFirstColumn = 1;
constexpr int kLastColumn = 6;

using CellKey = std::array<std::uint8_t, kRows>;

struct FontChar {
  char c;
  std::array<std::uint8_t, 2> tie;
  int ink;
};

// Every printable character of both faces by the bits of its matched rows.
const std::map<CellKey, std::vector<FontChar>>& FontIndex() {
  static const auto index = [] {
    std::map<CellKey, std::vector<FontChar>> m;
    for (int font : {kFontLight, kFontBold}) {
      for (int c = 33; c < 127; ++c) {
        const std::uint8_t* rows = FontRows(font, static_cast<std::uint8_t>(c));
        CellKey key{};
        int ink = 0;
        for (int r = 0; r < kRows; ++r) {
          key[r] = rows[kFirstRow + r] & 0x7E;
          ink += __builtin_popcount(key[r]);
        }
        if (ink == 0) continue;
        const std::array<std::uint8_t, 2> tie{static_cast<std::uint8_t>(rows[kTieRows[0]] & 0x7E),
                                              static_cast<std::uint8_t>(rows[kTieRows[1]] & 0x7E)};
        auto& list = m[key];
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&](const FontChar& f) { return f.c == c && f.tie == tie; });
        if (!known) list.push_back({static_cast<char>(c), tie, ink});
      }
    }
    return m;
  }();
  return index;
}

struct Match {
  int x, y;
  char c;
  int ink;
};

std::uint8_t Pixel(const kelvo::link::LcdFrame& f, int x, int y) {
  return f.pixels[static_cast<std::size_t>(y) * kLcdWidth + x];
}

// Whether a matched row of the cell at (x, y) is inked from its column 0
// through its column 7: a frame's line, which no character draws, since both
// faces leave those columns blank (the double line between two rows of cells
// would read as '=').
bool LineThrough(const kelvo::link::LcdFrame& f, int x, int y, int ink) {
  if (x < 0 || x + 7 >= kLcdWidth) return false;
  for (int r = kFirstRow; r <= kLastRow; ++r) {
    bool through = true;
    for (int b = 0; b <= 7 && through; ++b) through = Pixel(f, x + b, y + r) == ink;
    if (through) return true;
  }
  return false;
}

// The character whose cell has its top-left corner at (x, y), if one does:
// its set bits in one colour, every other pixel of the matched rows and
// columns in another.
bool MatchAt(const kelvo::link::LcdFrame& f, int x, int y, Match& out) {
  const std::uint8_t first = Pixel(f, x + kFirstColumn, y + kFirstRow);
  int other = -1;
  for (int r = kFirstRow; r <= kLastRow; ++r)
    for (int b = kFirstColumn; b <= kLastColumn; ++b) {
      const std::uint8_t p = Pixel(f, x + b, y + r);
      if (p == first) continue;
      if (other < 0) other = p;
      else if (p != other) return false;
    }
  if (other < 0) return false;  // one colour: a blank or a filled box
  for (const int ink : {static_cast<int>(first), other}) {
    if (LineThrough(f, x, y, ink)) continue;
    CellKey key{};
    for (int r = 0; r < kRows; ++r)
      for (int b = kFirstColumn; b <= kLastColumn; ++b)
        if (Pixel(f, x + b, y + kFirstRow + r) == ink) key[r] |= static_cast<std::uint8_t>(0x80 >> b);
    const auto found = FontIndex().find(key);
    if (found == FontIndex().end()) continue;
    // The character that matches the most of the rows below wins, else the first.
    const FontChar* pick = &found->second.front();
    int best = -1;
    for (const FontChar& fc : found->second) {
      int agree = 0;
      for (int t = 0; t < 2; ++t) {
        if (y + kTieRows[t] >= kLcdHeight) continue;
        std::uint8_t row = 0;
        for (int b = kFirstColumn; b <= kLastColumn; ++b)
          if (Pixel(f, x + b, y + kTieRows[t]) == ink) row |= static_cast<std::uint8_t>(0x80 >> b);
        if (row == fc.tie[static_cast<std::size_t>(t)]) agree += 2 - t;  // row 13 is more often covered
      }
      if (agree > best) {
        best = agree;
        pick = &fc;
      }
    }
    out = {x, y, pick->c, pick->ink};
    return true;
  }
  return false;
}

// Every character cell whose matched rows and columns lie inside the rectangle.
std::vector<Match> MatchesIn(const kelvo::link::LcdFrame& f, const LcdRect& r) {
  std::vector<Match> found;
  const int left = std::max(r.x, 0), right = std::min(r.x + r.width, kLcdWidth);
  const int top = std::max(r.y, 0), bottom = std::min(r.y + r.height, kLcdHeight);
  for (int y = top - kFirstRow; y + kLastRow < bottom; ++y) {
    if (y + kFirstRow < 0) continue;
    for (int x = left - kFirstColumn; x + kLastColumn < right; ++x) {
      Match m;
      if (MatchAt(f, x, y, m)) found.push_back(m);
    }
  }
  return found;
}

// The matches of one line, left to right: where two overlap, the one with
// more ink, or the one in step with the character before. A text too wide
// for its place is drawn closer than the font's pitch, down to the six
// columns a character's strokes take.
constexpr int kInkWidth = kLastColumn - kFirstColumn + 1;
std::string LineText(std::vector<Match> line) {
  std::sort(line.begin(), line.end(), [](const Match& a, const Match& b) { return a.x < b.x; });
  std::string text;
  int lastX = -1000;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t best = i;
    std::size_t j = i + 1;
    for (; j < line.size() && line[j].x < line[i].x + kInkWidth; ++j) {
      const bool more = line[j].ink > line[best].ink;
      const bool inStep = line[j].ink == line[best].ink && (line[j].x - lastX) % 8 == 0;
      if (more || inStep) best = j;
    }
    const Match& m = line[best];
    if (!text.empty()) text.append(static_cast<std::size_t>(std::max(0, (m.x - lastX - 4) / 8)), ' ');
    text += m.c;
    lastX = m.x;
    // Past everything this character covers.
    i = best + 1;
    while (i < line.size() && line[i].x < m.x + kInkWidth) ++i;
  }
  return text;
}

std::string JoinLines(const std::vector<std::string>& lines, char sep) {
  std::string out;
  for (const std::string& l : lines) {
    if (!out.empty()) out += sep;
    out += l;
  }
  return out;
}

bool Black(const kelvo::link::LcdFrame& f, int x, int y) { return Pixel(f, x, y) == kColourBlack; }

// Columns where the row `at` is black inside [from, to).
std::vector<int> BlackColumns(const kelvo::link::LcdFrame& f, int at, int from, int to) {
  std::vector<int> hits;
  for (int x = from; x < to; ++x)
    if (Black(f, x, at)) hits.push_back(x);
  return hits;
}

// Rows inside [from, to) that are black from x to x + width - 1: a cell's
// frames. No single column will do, since a port glyph at a cell's left edge
// is a black block.
std::vector<int> BlackRows(const kelvo::link::LcdFrame& f, int x, int width, int from, int to) {
  std::vector<int> hits;
  for (int y = from; y < to; ++y) {
    bool across = true;
    for (int i = x; i < x + width && across; ++i) across = Black(f, i, y);
    if (across) hits.push_back(y);
  }
  return hits;
}

}  // namespace

LcdRect ZoneRect(int k) {
  const ScreenZone& z = ScreenZoneTable[k];
  return {z.x, z.y, z.width, z.height};
}

LcdRect MainAreaOf(const kelvo::link::LcdFrame& frame) {
  const ScreenRect narrow = MainAreaRect(false);
  bool framed = true;
  for (int y = narrow.y; y < narrow.y + narrow.height && framed; ++y)
    framed = Black(frame, narrow.x, y) && Black(frame, narrow.x + narrow.width - 1, y);
  const ScreenRect r = framed ? narrow : MainAreaRect(true);
  return {r.x, r.y, r.width, r.height};
}

std::vector<std::string> LcdText::Lines(const LcdRect& r) const {
  std::vector<Match> all = MatchesIn(frame_, r);
  // Lines by the height that holds the most ink; a height within a line's
  // reach of a taken one is a shifted reading of it.
  std::map<int, int> inkAt;
  for (const Match& m : all) inkAt[m.y] += m.ink;
  std::vector<std::pair<int, int>> heights(inkAt.begin(), inkAt.end());
  std::sort(heights.begin(), heights.end(),
            [](const auto& a, const auto& b) { return a.second > b.second || (a.second == b.second && a.first < b.first); });
  std::vector<int> taken;
  for (const auto& [y, ink] : heights) {
    const bool near = std::any_of(taken.begin(), taken.end(), [&](int t) { return std::abs(t - y) < 11; });
    if (!near) taken.push_back(y);
  }
  std::sort(taken.begin(), taken.end());
  std::vector<std::string> lines;
  for (int y : taken) {
    std::vector<Match> line;
    for (const Match& m : all)
      if (m.y == y) line.push_back(m);
    lines.push_back(LineText(std::move(line)));
  }
  return lines;
}

std::string LcdText::Text(const LcdRect& r) const { return JoinLines(Lines(r), '\n'); }

std::string LcdText::CommandLine() const { return Text({1, 181, 318, 14}); }

std::string LcdText::ExtraLine() const { return Text({1, 195, 318, 14}); }

std::vector<std::string> LcdText::ZoneLines(int k) const {
  // With the side keys off the main area covers their places.
  const bool side = (k >= 0 && k <= 2) || (k >= 7 && k <= 9);
  if (side && MainAreaOf(frame_).x == 0) return {};
  const LcdRect z = ZoneRect(k);
  return Lines({z.x + 3, z.y, z.width - 6, z.height});
}

std::string LcdText::Zone(int k) const { return JoinLines(ZoneLines(k), ' '); }

bool LabelMatches(std::string_view label, const std::vector<std::string>& lines) {
  if (lines.empty()) return label.empty();
  if (JoinLines(lines, ' ') == label) return true;
  const auto bare = [](std::string_view s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += c;
    return out;
  };
  const std::string whole = bare(label);
  std::size_t at = 0, missing = 0;
  for (const std::string& line : lines) {
    const std::string part = bare(line);
    const std::size_t found = whole.find(part, at);
    if (part.empty() || found == std::string::npos) return false;
    missing += found - at;
    at = found + part.size();
  }
  missing += whole.size() - at;
  return missing <= 2 * lines.size();
}

std::string LcdText::MainArea() const {
  const LcdRect r = MainAreaOf(frame_);
  return Text({r.x, r.y, r.width, r.height});
}

std::vector<LcdCell> LcdText::Cells() const {
  // Each cell is framed in black (columns x and x + w - 2, rows y and
  // y + h - 2) from the main area's corner on; just inside the first cell
  // only those frames are black.
  const LcdRect area = MainAreaOf(frame_);
  const auto columns = BlackColumns(frame_, area.y + 1, area.x, area.x + area.width);
  const int across = static_cast<int>(columns.size() / 2);
  std::vector<LcdCell> cells;
  if (across == 0) return cells;
  const int w = area.width / across;
  const auto rows = BlackRows(frame_, area.x, w - 1, area.y, area.y + area.height);
  const int down = static_cast<int>(rows.size() / 2);
  if (down == 0) return cells;
  const int h = area.height / down;
  if (columns[1] != area.x + w - 2 || rows[1] != area.y + h - 2) return cells;  // not a grid
  for (int row = 0; row < down; ++row)
    for (int col = 0; col < across; ++col) {
      const LcdRect r{area.x + col * w, area.y + row * h, w, h};
      cells.push_back({r, Text({r.x + 1, r.y + 1, r.width - 2, r.height - 2})});
    }
  return cells;
}

std::string LcdText::Describe() const {
  std::string out;
  for (int k = 0; k < kScreenZoneCount; ++k) out += "zone " + std::to_string(k) + ": " + Zone(k) + "\n";
  out += "command line: " + CommandLine() + "\nextra line: " + ExtraLine() + "\nmain area:\n" + MainArea() + "\n";
  return out;
}

}  // namespace flow
