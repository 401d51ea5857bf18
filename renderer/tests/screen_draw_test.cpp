#include "renderer/screen_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "renderer/cell_grid.h"
#include "renderer/tests/screen_test_util.h"

using screen_test::Blank;
using screen_test::CellShows;
using screen_test::ReadClose;
using screen_test::ReadText;
using screen_test::Region;
using Rows = std::vector<std::string>;

namespace {

struct Canvas {
  ScreenSurface surface;
  ScreenDrawContext dc;
  Canvas(int w = kScreenWidth, int h = kScreenHeight) : surface(w, h) {
    dc.SetDrawTarget(&surface, 0, 0);
    dc.SelectScreenFont(kFontLight);
  }
};

// Column of the first non-background pixel in row band [y, y + 15), or -1.
int FirstInk(const ScreenSurface& s, int y) {
  for (int x = 0; x < s.Width(); ++x)
    for (int r = 0; r < kFontLineHeight; ++r)
      if (s.At(x, y + r) != kColourBackground) return x;
  return -1;
}

TEST(ScreenFont, EveryPrintableCharacterHasItsOwnPictureInBothFaces) {
  for (int font : {kFontBold, kFontLight}) {
    for (int a = 33; a < 127; ++a) {
      const std::uint8_t* pa = FontRows(font, static_cast<std::uint8_t>(a));
      EXPECT_NE(0, std::memcmp(pa, FontRows(font, ' '), kFontLineHeight)) << char(a);
      for (int b = a + 1; b < 127; ++b) {
        EXPECT_NE(0, std::memcmp(pa, FontRows(font, static_cast<std::uint8_t>(b)),
                                 kFontLineHeight))
            << char(a) << " and " << char(b) << " look alike";
      }
      // The first and last columns stay clear so that neighbours never touch.
      for (int r = 0; r < kFontLineHeight; ++r) EXPECT_EQ(0, pa[r] & 0x81) << char(a);
    }
  }
}

TEST(GlyphStrip, RightHalfOfEverySlotIsTheInverseOfTheLeft) {
  const ScreenSurface& strip = GlyphStrip();
  ASSERT_EQ(kGlyphStripWidth, strip.Width());
  for (int k = 0; k < kGlyphCount; ++k) {
    bool hasInk = false;
    for (int r = 0; r < kFontLineHeight; ++r) {
      for (int x = 0; x < 8; ++x) {
        std::uint8_t left = strip.At(k * 16 + x, r), right = strip.At(k * 16 + 8 + x, r);
        ASSERT_TRUE(left == kColourBlack || left == kColourBackground);
        EXPECT_EQ(left == kColourBlack ? kColourBackground : kColourBlack, right)
            << "glyph " << k << " row " << r << " column " << x;
        hasInk |= left == kColourBlack;
      }
    }
    EXPECT_TRUE(hasInk) << "glyph " << k << " has no picture";
  }
}

TEST(ScreenDraw, GlyphIsCopiedSevenColumnsWideInNormalAndInvertedForm) {
  Canvas c(16, 30);
  const char arrow[] = {char(128), 0};
  c.dc.DrawTextClipped(arrow, 0, 0, 39, -1);
  c.dc.DrawTextLines(arrow, 0, 15, 39, 1, kColourBackground, -1, true);
  Rows normal = {"........", "........", "........", "........", "........",
                 "....#...", "....##..", "#######.", "....##..", "....#...",
                 "........", "........", "........", "........", "........"};
  EXPECT_EQ(normal, Region(c.surface, 0, 0, 8, 15));
  Rows inverted = Region(c.surface, 0, 15, 8, 15);
  for (int r = 0; r < kFontLineHeight; ++r) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(normal[r][x] == '#' ? '.' : '#', inverted[r][x]) << r << "," << x;
    }
    EXPECT_EQ('.', inverted[r][7]) << "only seven columns are copied";
  }
}

TEST(ScreenDraw, ClippedTextPlacement) {
  const std::string longText = "abcdefg hijklmnopqrstuvwxyz0123456789ABCDEFGH";  // 45
  ASSERT_EQ(45u, longText.size());
  struct Case {
    const char* name;
    std::string text;
    int max, mode;
    int firstX;            // -1: nothing drawn
    std::string shown;
  } cases[] = {
      {"short centred", "ABC", 39, kTextCentred, 1 + (39 - 3) * 8 / 2, "ABC"},
      {"short left", "ABC", 39, kTextTail, 1, "ABC"},
      {"exact fit", std::string(39, 'x'), 39, kTextCentred, 1, std::string(39, 'x')},
      {"tail from the first blank", longText, 39, kTextTail, 1, longText.substr(7)},
      {"tail without blank or comma", std::string(45, 'x'), 39, kTextTail, -1, ""},
      {"tail keeps the comma", "aaaa,bb", 4, kTextTail, 1, ",bb"},
      {"cut at the end", longText, 39, -1, 1, longText.substr(0, 39)},
      {"empty", "", 39, kTextCentred, -1, ""},
  };
  for (const Case& k : cases) {
    Canvas c;
    c.dc.DrawTextClipped(k.text.c_str(), 1, 100, k.max, k.mode);
    int first = FirstInk(c.surface, 100);
    if (k.firstX < 0) {
      EXPECT_EQ(-1, first) << k.name;
      continue;
    }
    // The first character may begin with blank columns (a comma, say).
    EXPECT_EQ(k.shown, ReadText(c.surface, k.firstX, 100, static_cast<int>(k.shown.size())))
        << k.name;
    EXPECT_TRUE(Blank(c.surface, 0, 100, k.firstX, 15)) << k.name;
    int end = k.firstX + 8 * static_cast<int>(k.shown.size());
    EXPECT_TRUE(Blank(c.surface, end, 100, kScreenWidth - end, 15)) << k.name;
  }
  // A null text draws nothing.
  Canvas c;
  c.dc.DrawTextClipped(nullptr, 1, 100, 39, kTextCentred);
  EXPECT_TRUE(Blank(c.surface, 0, 0, kScreenWidth, kScreenHeight));
}

TEST(ScreenDraw, GlyphAfterLettersDoesNotCoverThem) {
  Canvas c;
  const char text[] = {'A', 'B', 'C', char(139), 'D', 0};
  c.dc.DrawTextClipped(text, 0, 0, 39, -1);
  EXPECT_EQ("ABC", ReadText(c.surface, 0, 0, 3));
  // The solid glyph covers columns 24..30 on rows 2..12; D follows at 31.
  EXPECT_EQ(Rows({"#######"}), Region(c.surface, 24, 2, 7, 1));
  EXPECT_EQ('.', Region(c.surface, 23, 2, 1, 1)[0][0]);
  EXPECT_TRUE(CellShows(c.surface, 31, 0, kFontLight, 'D'));
}

TEST(ScreenDraw, TextLinesBreakLongLinesOrShowTheirTail) {
  std::string text(85, 'x');
  for (int i = 0; i < 85; ++i) text[i] = static_cast<char>('a' + i % 26);
  Canvas c;
  c.dc.DrawTextLines(text.c_str(), 0, 0, 40, 16, kColourBackground, -1, false);
  EXPECT_EQ(text.substr(0, 40), ReadText(c.surface, 0, 0, 40));
  EXPECT_EQ(text.substr(40, 40), ReadText(c.surface, 0, 15, 40));
  EXPECT_EQ(text.substr(80, 5) + "   ", ReadText(c.surface, 0, 30, 8));
  EXPECT_TRUE(Blank(c.surface, 0, 45, kScreenWidth, kScreenHeight - 45));

  // Leading and doubled newlines are skipped; the line count is a limit.
  Canvas d;
  d.dc.DrawTextLines("\n\nab\n\n\ncd\nef", 0, 0, 40, 2, kColourBackground, -1, false);
  EXPECT_EQ("ab", ReadText(d.surface, 0, 0, 2));
  EXPECT_EQ("cd", ReadText(d.surface, 0, 15, 2));
  EXPECT_TRUE(Blank(d.surface, 0, 30, kScreenWidth, 15));

  // Tail mode shows each long line from a word start and drops the rest.
  Canvas e;
  e.dc.DrawTextLines("one two three\nfour", 0, 0, 8, 4, kColourBackground, kTextTail, false);
  EXPECT_EQ(" three", ReadText(e.surface, 0, 0, 6));
  EXPECT_EQ("four", ReadText(e.surface, 0, 15, 4));

  // Inverted: background-coloured letters on black.
  Canvas f;
  f.dc.DrawTextLines("Hi", 0, 0, 40, 1, kColourBackground, -1, true);
  EXPECT_EQ("Hi", ReadText(f.surface, 0, 0, 2, kFontLight, kColourBackground, kColourBlack));
}

TEST(ScreenDraw, TextInBoxFitsCharactersAndLinesOfTheBox) {
  // A 56 x 30 cell: 6 characters a line, two lines; words stay whole, and a
  // word longer than a line is drawn closer.
  Canvas c;
  c.dc.DrawTextInBox("24.Scene 1", 1, 0, 54, 30, kColourBackground, -1, false);
  EXPECT_EQ("24.Scene", ReadClose(c.surface, 1, 0, 8, 6));
  EXPECT_EQ("1 ", ReadText(c.surface, 1, 15, 2));
  Canvas w;
  w.dc.DrawTextInBox("Front wash", 1, 0, 54, 30, kColourBackground, -1, false);
  EXPECT_EQ("Front ", ReadText(w.surface, 1, 0, 6));
  EXPECT_EQ("wash  ", ReadText(w.surface, 1, 15, 6));
  Canvas n;
  n.dc.DrawTextInBox("Channel", 1, 0, 54, 30, kColourBackground, -1, false);
  EXPECT_EQ("Channel", ReadClose(n.surface, 1, 0, 7, 6));
  EXPECT_TRUE(Blank(n.surface, 0, 15, kScreenWidth, 15)) << "on one line";
  Canvas d;
  d.dc.DrawTextInBox("a\nb\nc", 1, 0, 54, 30, kColourBackground, -1, false);
  EXPECT_TRUE(Blank(d.surface, 0, 30, kScreenWidth, 15)) << "a third line does not fit";
}

TEST(ScreenDraw, TextInRectIsCentredAndBrokenAtWords) {
  Canvas c;
  c.dc.DrawTextInRect("Last Level", 3, 1, 40, 40, kColourBackground, false);
  EXPECT_EQ("Last", ReadText(c.surface, 3 + (40 - 32) / 2, 1, 4));
  EXPECT_EQ("Level", ReadText(c.surface, 3 + (40 - 40) / 2, 16, 5));

  // Clipped to its rectangle: a 14-pixel line keeps its top 14 rows only.
  Canvas d;
  d.dc.DrawTextInRect("Go\nGone", 0, 0, 16, 14, kColourBackground, false);
  EXPECT_TRUE(Blank(d.surface, 0, 14, kScreenWidth, kScreenHeight - 14));
  EXPECT_TRUE(Blank(d.surface, 16, 0, kScreenWidth - 16, 14));

  // Inverted in colour 3; the context's own colours come back afterwards.
  Canvas e;
  e.dc.DrawTextInRect("R", 0, 0, 8, 15, 3, true);
  e.dc.DrawTextInRect("B", 8, 0, 8, 15, 3, false);
  EXPECT_TRUE(CellShows(e.surface, 0, 0, kFontLight, 'R', 3, kColourBlack));
  EXPECT_TRUE(CellShows(e.surface, 8, 0, kFontLight, 'B'));
}

TEST(ScreenDraw, BoxStyles) {
  struct Case {
    const char* name;
    std::uint8_t style;
    std::uint32_t colour;
    Rows expected;
  } cases[] = {
      {"plain", 0, kColourBackground,
       {"#############.", "#...........#.", "#.#########.#.", "#.#.......#.#.",
        "#.#.......#.#.", "#.#.......#.#.", "#.#.......#.#.", "#.#.......#.#.",
        "#.#.......#.#.", "#.#.......#.#.", "#.#.......#.#.", "#.#########.#.",
        "#...........#.", "#############.", ".............."}},
      {"marked", 1, 3,
       {"#############.", "#333333333333.", "#.#########.#.", "#.#########.#.",
        "#.#########.#.", "#.#########.#.", "#.#########.#.", "#.#########.#.",
        "#.#########.#.", "#.#########.#.", "#.#########.#.", "#.#########.#.",
        "#..########.#.", "#############.", "...########..."}},
      {"inverted", 7, kColourBackground,
       {"..............", "..............", "...########...", "...########...",
        "...########...", "...########...", "...########...", "...########...",
        "...########...", "...########...", "...########...", "...########...",
        "..............", "..............", ".............."}},
  };
  for (const Case& k : cases) {
    Canvas c(14, 15);
    ScreenZone zone{0, 0, 14, 15, kZoneFrame, 0};
    c.dc.DrawBox(zone, "", k.colour, true, k.style);
    EXPECT_EQ(k.expected, Region(c.surface, 0, 0, 14, 15)) << k.name;
  }
  // Without the frame flag, or on a zone without the frame bit, no outline.
  for (auto [flag, zoneFlags] : {std::pair{false, kZoneFrame}, std::pair{true, std::uint8_t{1}}}) {
    Canvas c(14, 15);
    ScreenZone zone{0, 0, 14, 15, zoneFlags, 0};
    c.dc.DrawBox(zone, "", kColourBackground, flag, 0);
    EXPECT_TRUE(Blank(c.surface, 0, 0, 14, 15));
  }
}

TEST(ScreenDraw, ZoneLabelLinesAndBoldStyle) {
  // Two lines in a 48 x 45 zone and in a 64 x 30 zone: rows y + 1 and y + 14.
  for (ScreenZone zone : {ScreenZone{0, 30, 48, 45, kZoneFrame, 0},
                          ScreenZone{64, 210, 64, 30, kZoneFrame, 0}}) {
    Canvas c;
    c.dc.DrawBox(zone, "Last\nLevel", kColourBackground, true, 0);
    int inner = zone.width - 8;
    // Line 0 starts at y + 1; its last row is covered by line 1's rectangle
    // and row 1 by the inner frame, so compare the rows that carry ink.
    int lx = zone.x + 3 + (inner - 32) / 2;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t* rows = FontRows(kFontLight, static_cast<std::uint8_t>("Last"[i]));
      for (int r = 2; r < 13; ++r)
        for (int b = 0; b < 8; ++b)
          ASSERT_EQ((rows[r] & (0x80 >> b)) ? kColourBlack : kColourBackground,
                    c.surface.At(lx + 8 * i + b, zone.y + 1 + r));
    }
    // Line 1 at y + 14, compared on the rows above the frames of a low zone.
    EXPECT_EQ("Level", ReadText(c.surface, zone.x + 3 + (inner - 40) / 2, zone.y + 14, 5,
                                kFontLight, kColourBlack, kColourBackground, 0, 12));
  }
  // Bit 3 draws bold and gives the font back afterwards; line 1 inverted.
  Canvas c;
  ScreenZone zone{0, 0, 80, 30, kZoneFrame, 0};
  c.dc.DrawBox(zone, "Ab\nCd", kColourBackground, true, kBoxStyleBold | 2);
  EXPECT_EQ(kFontLight, c.dc.CurrentFont());
  EXPECT_TRUE(CellShows(c.surface, 3 + (72 - 16) / 2, 14, kFontBold, 'C', kColourBackground,
                        kColourBlack));
  EXPECT_EQ(kColourBlack, c.surface.At(4, 20)) << "the inverted line's band is filled";
}

// A label wider than its zone is broken at a blank while the zone has a free
// line, and drawn closer where a word alone is too wide; nothing is cut.
TEST(ScreenDraw, ZoneLabelsFitTheirZone) {
  Canvas c;
  const ScreenZone side{0, 30, 48, 45, kZoneFrame, 0};
  c.dc.DrawBox(side, "Upload Files", kColourBackground, true, 0);
  EXPECT_EQ("Upload", ReadClose(c.surface, 3 + (41 - 36 + 1) / 2, 31, 6, 6));
  EXPECT_EQ("Files", ReadText(c.surface, 3, 44, 5, kFontLight, kColourBlack, kColourBackground, 1, 12));
  Canvas t;
  const ScreenZone top{0, 0, 80, 30, kZoneFrame, 0};
  t.dc.DrawBox(top, "Preview Chase", kColourBackground, true, 0);
  EXPECT_EQ("Preview", ReadText(t.surface, 3 + (72 - 56) / 2, 1, 7, kFontLight, kColourBlack,
                                kColourBackground, 2, 12));
  EXPECT_EQ("Chase", ReadText(t.surface, 3 + (72 - 40) / 2, 14, 5, kFontLight, kColourBlack,
                              kColourBackground, 1, 12));
  // A single word too wide: drawn closer, whole.
  Canvas r;
  r.dc.DrawBox(side, "Chasers", kColourBackground, true, 0);
  EXPECT_EQ("Chasers", ReadClose(r.surface, 3, 31, 7, 6));
}

TEST(ScreenDraw, FillBoxLeavesOutRightAndBottomEdgeAndIgnoresBadColours) {
  ScreenSurface s(6, 5);
  FillBox(s, 1, 1, 4, 3, kColourBlack);
  FillBox(s, 0, 0, 6, 5, 10);
  EXPECT_EQ(Rows({"......", ".###..", ".###..", "......", "......"}), Region(s, 0, 0, 6, 5));
}

TEST(ScreenDraw, WrappedTextBreaksAtBlanksAndKeepsItsScrollPosition) {
  // 224 pixels: 28 characters a line, 10 lines.
  const ScreenRect area{48, 30, 224, 150};
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i % 10) + " ";  // 6 each
  ScreenMessage m;
  m.SetText(words.c_str());
  Canvas c;
  c.dc.DrawWrappedText(area, m);
  // Four words (24 characters) fit; the fifth would end at 29.
  EXPECT_EQ("word0 word1 word2 word3   ", ReadText(c.surface, 48, 30, 26));
  EXPECT_EQ("word4 word5", ReadText(c.surface, 48, 45, 11));
  EXPECT_FALSE(Blank(c.surface, 48, 30 + 9 * 15, 224, 15)) << "tenth line";
  EXPECT_TRUE(Blank(c.surface, 0, 180, kScreenWidth, 60)) << "no eleventh line";
  EXPECT_EQ(0u, m.FirstShownOffset);
  EXPECT_EQ(10u * 24, m.ReachedOffset);

  // A newline ends a line; a word longer than the line is cut where it falls.
  ScreenMessage n;
  n.SetText("ab\ncd " "0123456789012345678901234567890123");
  Canvas d;
  d.dc.DrawWrappedText(area, n);
  EXPECT_EQ("ab", ReadText(d.surface, 48, 30, 2));
  EXPECT_EQ("cd ", ReadText(d.surface, 48, 45, 3));
  EXPECT_EQ("012345", ReadText(d.surface, 48, 60, 6));
  EXPECT_EQ("890123", ReadText(d.surface, 48, 75, 6)) << "the rest after 28 characters";

  // Scrolled: starts at the first shown line and records where it began.
  ScreenMessage s = m;
  s.FirstShownLine = 2;
  Canvas e;
  e.dc.DrawWrappedText(area, s);
  EXPECT_EQ("word8 word9", ReadText(e.surface, 48, 30, 11));
  EXPECT_EQ(48u, s.FirstShownOffset);

  // Scrolled past the end: pulled back to show the last line.
  ScreenMessage t;
  t.SetText("one\ntwo\nthree");
  t.FirstShownLine = 7;
  Canvas f;
  f.dc.DrawWrappedText(area, t);
  EXPECT_EQ(2u, t.FirstShownLine);
  EXPECT_EQ("three", ReadText(f.surface, 48, 30, 5));
  EXPECT_EQ(8u, t.FirstShownOffset);
  EXPECT_EQ(13u, t.ReachedOffset);

  // An empty message draws nothing; an area too narrow for one character too.
  ScreenMessage empty;
  Canvas g;
  g.dc.DrawWrappedText(area, empty);
  g.dc.DrawWrappedText(ScreenRect{0, 0, 7, 100}, t);
  EXPECT_TRUE(Blank(g.surface, 0, 0, kScreenWidth, kScreenHeight));
}

TEST(ScreenDraw, OriginMovesTextButNotFillBox) {
  Canvas c;
  c.dc.SetDrawTarget(&c.surface, 10, 20);
  c.dc.DrawTextClipped("X", 0, 0, 1, -1);
  c.dc.FillBox(0, 0, 3, 3, kColourBlack);
  EXPECT_TRUE(CellShows(c.surface, 10, 20, kFontLight, 'X'));
  EXPECT_EQ(Rows({"##.", "##.", "..."}), Region(c.surface, 0, 0, 3, 3));
}

}  // namespace
