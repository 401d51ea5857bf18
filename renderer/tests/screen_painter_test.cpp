#include "renderer/screen_painter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "renderer/tests/screen_test_util.h"

using screen_test::Blank;
using screen_test::ReadClose;
using screen_test::ReadText;
using screen_test::Region;

namespace {

class FakeSource : public IScreenSource {
 public:
  FakeSource() {
    content.HasGrid = true;
    content.HasCommandLine = true;
    for (int k = 0; k < kSoftKeyZones; ++k) SetKey(k, 1, "Key");
  }
  void ReadScreen(ScreenContent& out) override {
    out = content;
    out.Message = message;
    ++reads;
  }
  void SetKey(int k, std::uint32_t code, const char* label, std::uint8_t style = 0) {
    content.SoftKeys[k].FunctionCode = code;
    std::strncpy(content.SoftKeys[k].Label, label, kScreenLabelSize - 1);
    content.SoftKeys[k].Style = style;
  }
  void Grid(std::uint32_t rows, std::uint32_t columns, std::uint32_t rowMajor,
            std::uint32_t first) {
    content.Grid.Clear();
    content.Grid.Rows = rows;
    content.Grid.Columns = columns;
    content.Grid.RowMajor = rowMajor;
    content.Grid.FirstNumber = first;
  }
  void Line(char (&line)[kCommandLineSize], const std::string& text) {
    std::memset(line, 0, sizeof line);
    std::memcpy(line, text.data(), text.size());
  }

  ScreenContent content;
  ScreenMessage message;
  int reads = 0;
};

struct Rig {
  FakeSource source;
  CScreenPainter painter;
  ScreenSurface screen;
  std::vector<ChangedRect> changed;

  Rig() {
    painter.SetSource(&source);
    painter.SetScreenUpdateHook([this](const ChangedRect& r) { changed.push_back(r); });
  }
  // The bits the paint answers it took.
  std::uint8_t Paint(std::uint8_t flags) {
    changed.clear();
    painter.RequestScreenRepaint(flags);
    return painter.Paint(screen);
  }
};

// The narrow 5 x 4 grid: cells of 56 x 30 from (48, 30), filled column by column.
TEST(ScreenPainter, CellGridInTheNarrowArea) {
  Rig rig;
  rig.source.Grid(5, 4, 0, 11);
  rig.source.content.Grid.Cells[5].SetText("Scene 1");
  rig.source.content.Grid.Cells[6].Flags = kCellSelected;
  rig.source.content.Grid.Cells[7].Flags = kCellEmpty;
  rig.Paint(repaint::kAll);

  CellLayout layout = rig.painter.Layout();
  EXPECT_EQ(20u, layout.Count);
  EXPECT_EQ(56u, layout.CellWidth);
  EXPECT_EQ(30u, layout.CellHeight);
  // Cell 0 at the area's corner; cell 5 is row 0 of column 1, cell 1 row 1 of column 0.
  EXPECT_EQ("11.", ReadText(rig.screen, 49, 30, 3));
  EXPECT_EQ("12.", ReadText(rig.screen, 49, 60, 3));
  // A name is broken at its blank; a word too long for the line is drawn closer.
  EXPECT_EQ("16.Scene", ReadClose(rig.screen, 48 + 56 + 1, 30, 8, 6));
  EXPECT_EQ("1   ", ReadText(rig.screen, 48 + 56 + 1, 45, 4, kFontLight, kColourBlack,
                             kColourBackground, 1, 13));
  // Selected cell 6 (row 1, column 1): black with inverted text inside.
  EXPECT_EQ("17.", ReadText(rig.screen, 48 + 56 + 2, 60, 3, kFontLight, kColourBackground,
                            kColourBlack, 2, 14));
  // Empty cell 7: only its frame.
  EXPECT_TRUE(Blank(rig.screen, 48 + 56 + 1, 90 + 1, 53, 27));
  EXPECT_EQ(kColourBlack, rig.screen.At(48 + 56, 90 + 5));

  for (auto [x, y, code] : {std::tuple{48, 30, 138}, std::tuple{48 + 56 + 3, 30 + 1, 143},
                            std::tuple{48 + 3 * 56 + 55, 30 + 4 * 30 + 29, 157},
                            std::tuple{100, 185, 255},
                            std::tuple{10, 40, 88}, std::tuple{300, 5, 92},
                            std::tuple{200, 215, 96}, std::tuple{5, 215, 255}}) {
    EXPECT_EQ(code, rig.painter.HitTest(x, y)) << x << "," << y;
    EXPECT_EQ(1, rig.painter.TouchFlag());
  }
  EXPECT_EQ(255, rig.painter.HitTest(320, 5));
  EXPECT_EQ(0, rig.painter.TouchFlag());
  EXPECT_EQ(255, rig.painter.HitTest(-1, 5));
}

TEST(ScreenPainter, MessageTakesTheMainArea) {
  Rig rig;
  rig.source.Grid(5, 4, 0, 1);
  rig.source.message.SetText("ARE YOU SURE?");
  rig.Paint(repaint::kAll);
  EXPECT_EQ("ARE YOU SURE?", ReadText(rig.screen, 48, 30, 13));
  EXPECT_EQ(255, rig.painter.HitTest(100, 100)) << "no cells under a message";
  EXPECT_EQ(86, rig.painter.HitTest(10, 130));
  EXPECT_EQ(97, rig.painter.HitTest(70, 220));

  // The message goes: the grid comes back over a cleared area.
  rig.source.message.SetText("");
  rig.Paint(repaint::kMainArea);
  EXPECT_EQ("1.   ", ReadText(rig.screen, 49, 30, 5));
  EXPECT_EQ(138, rig.painter.HitTest(50, 31));
  EXPECT_EQ(std::vector<ChangedRect>{(ChangedRect{48, 30, 224, 150})}, rig.changed);

  // Neither message nor cells: the area is emptied down to its frame.
  rig.source.content.Grid.Rows = 0;
  rig.Paint(repaint::kMainArea);
  EXPECT_TRUE(Blank(rig.screen, 49, 31, 222, 148));
  EXPECT_EQ(kColourBlack, rig.screen.At(48, 100));
  EXPECT_EQ(255, rig.painter.HitTest(50, 31));
}

TEST(ScreenPainter, OnlyChangedZonesAndCellsAreRedrawn) {
  Rig rig;
  rig.source.Grid(5, 4, 0, 1);
  rig.Paint(repaint::kAll);
  // A full paint lists only the redrawn main area.
  EXPECT_EQ(std::vector<ChangedRect>{(ChangedRect{48, 30, 224, 150})}, rig.changed);

  rig.source.SetKey(4, 1, "New");
  rig.source.content.Wheels[1].Style = 7;
  rig.source.content.Grid.Cells[9].SetText("x");
  rig.Paint(repaint::kZones | repaint::kMainArea);
  std::vector<ChangedRect> expected = {
      {128, 210, 64, 30},  // wheel 2
      {80, 0, 80, 31},     // soft key 4, one pixel higher
      {48 + 56, 30 + 4 * 30, 56, 30},  // cell 9: column 1, row 4
  };
  // Cells are listed while drawn, zones after.
  std::vector<ChangedRect> got = rig.changed;
  ASSERT_EQ(3u, got.size());
  EXPECT_EQ(expected[2], got[0]);
  EXPECT_EQ(expected[0], got[1]);
  EXPECT_EQ(expected[1], got[2]);
  // The cell is drawn with its new text, its neighbours untouched.
  EXPECT_EQ("New", ReadText(rig.screen, 80 + 3 + (72 - 24) / 2, 1, 3, kFontLight, kColourBlack,
                            kColourBackground, 2, 13));

  // Nothing changed: nothing listed.
  rig.Paint(repaint::kZones | repaint::kMainArea | repaint::kTextLines);
  EXPECT_TRUE(rig.changed.empty());
}

TEST(ScreenPainter, ZoneBitAloneWaitsForTheNextPaint) {
  Rig rig;
  rig.Paint(repaint::kAll);
  rig.source.SetKey(3, 1, "Zz");
  ScreenSurface before = rig.screen;
  EXPECT_EQ(repaint::kZones, rig.Paint(repaint::kZones));
  EXPECT_EQ(0, rig.painter.PendingChanges());
  EXPECT_EQ(0, std::memcmp(before.Data(), rig.screen.Data(), kScreenWidth * kScreenHeight));
  rig.Paint(repaint::kZones | repaint::kMainArea);
  EXPECT_EQ(std::vector<ChangedRect>{(ChangedRect{0, 0, 80, 31})}, rig.changed);
}

// The engine's screen thread and the timer's refresh each compose, publish,
// then hand the painter the parts they changed. Between one thread's publish
// and its hand-over the other may paint the parts it asked for, reading the
// newer screen already: whatever that paint was not asked to draw waits for
// the paint that is, and is drawn then, however the bits arrived.
TEST(ScreenPainter, APartAPaintLeftUndrawnIsDrawnByThePaintThatAsksForIt) {
  struct Case {
    const char* name;
    std::function<void(FakeSource&)> change;  // before the paint of other parts
    std::uint8_t first;                        // the bits of that paint
    std::function<void(FakeSource&)> then;     // before the paint that asks for the part
    std::uint8_t second;
  };
  const auto nothing = [](FakeSource&) {};
  const std::vector<Case> cases = {
      {"command line, the main area painted first",
       [](FakeSource& s) { s.Line(s.content.CommandLine, ">Edit: Snap 2"); }, repaint::kMainArea,
       nothing, repaint::kScreen},
      {"extra line, the main area and the zones painted first",
       [](FakeSource& s) { s.Line(s.content.ExtraLine, "SMPTE: 0:0:1:2"); },
       repaint::kMainArea | repaint::kZones, nothing, repaint::kScreen},
      {"soft key, the lines and the main area painted first",
       [](FakeSource& s) { s.SetKey(4, 1, "New"); }, repaint::kTextLines | repaint::kMainArea,
       nothing, repaint::kScreen},
      {"cell, the lines and the zones painted first",
       [](FakeSource& s) { s.content.Grid.Cells[9].SetText("Snap 2"); },
       repaint::kTextLines | repaint::kZones, nothing, repaint::kScreen},
      {"message, the lines painted first",
       [](FakeSource& s) { s.message.SetText("Snap 2: Press 'Text' to name"); },
       repaint::kTextLines, nothing, repaint::kScreen},
      {"extra line under the progress bar, drawn once the bar ends",
       [](FakeSource& s) {
         s.content.ProgressFlag = 1;
         s.Line(s.content.ExtraLine, "SMPTE: 0:0:1:2");
       },
       repaint::kTextLines, [](FakeSource& s) { s.content.ProgressFlag = 0; }, repaint::kTextLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.source.Grid(5, 4, 0, 1);
    rig.source.Line(rig.source.content.CommandLine, ">Edit: Snap 1");
    rig.Paint(repaint::kAll);
    c.change(rig.source);
    rig.Paint(c.first);
    c.then(rig.source);
    rig.Paint(c.second);

    Rig fresh;
    fresh.source.content = rig.source.content;
    fresh.source.message = rig.source.message;
    fresh.Paint(repaint::kAll);
    EXPECT_EQ(0, std::memcmp(fresh.screen.Data(), rig.screen.Data(), kScreenWidth * kScreenHeight))
        << "the screen differs from a whole paint of what the source shows";
  }
}

TEST(ScreenPainter, FreeSideColumnsWidenTheAreaAndRepaintEverything) {
  Rig rig;
  rig.source.Grid(3, 4, 1, 1);
  rig.Paint(repaint::kAll);
  for (int k : {0, 1, 2, 7, 8, 9}) rig.source.SetKey(k, 0, "");
  rig.source.content.SideColumnsFree = 1;
  rig.Paint(repaint::kMainArea);
  EXPECT_EQ(std::vector<ChangedRect>{(ChangedRect{0, 30, 320, 150})}, rig.changed)
      << "a full repaint: no zone or line listed";
  CellLayout layout = rig.painter.Layout();
  EXPECT_EQ(80u, layout.CellWidth);
  EXPECT_EQ(50u, layout.CellHeight);
  EXPECT_EQ(0u, layout.OriginX);
  // Row-major: cell 1 is to the right of cell 0.
  EXPECT_EQ("2.", ReadText(rig.screen, 81, 30, 2));
  // Touches on the side zones reach the cells.
  EXPECT_EQ(138, rig.painter.HitTest(10, 40));
  EXPECT_EQ(138 + 11, rig.painter.HitTest(300, 170));
  EXPECT_EQ(90, rig.painter.HitTest(100, 10));
  // A side key without a function has no frame.
  rig.source.content.SideColumnsFree = 0;
  rig.source.SetKey(1, 0x100, "Off");
  rig.source.SetKey(2, 0x101, "On");
  rig.Paint(repaint::kZones | repaint::kMainArea);
  EXPECT_EQ(kColourBackground, rig.screen.At(2, 100)) << "no inner outline";
  EXPECT_EQ(kColourBlack, rig.screen.At(2, 50)) << "zone 2 keeps its function and frame";
}

TEST(ScreenPainter, CommandAndExtraLines) {
  Rig rig;
  rig.source.Line(rig.source.content.CommandLine, "ABC");
  rig.source.content.CommandLineCentred = 1;
  std::string longExtra = "0123456 89 123456789012345678901234567890123";  // 44
  rig.source.Line(rig.source.content.ExtraLine, longExtra);
  rig.Paint(repaint::kAll);
  EXPECT_EQ("ABC", ReadText(rig.screen, 1 + (39 - 3) * 8 / 2, 181, 3, kFontLight, kColourBlack,
                            kColourBackground, 0, 13));
  EXPECT_EQ(" 89 1", ReadText(rig.screen, 1, 195, 5, kFontLight, kColourBlack, kColourBackground,
                               0, 13));

  rig.source.content.CommandLineCentred = 0;
  rig.source.Line(rig.source.content.CommandLine, "Scene 5");
  rig.Paint(repaint::kTextLines);
  EXPECT_EQ("Scene 5", ReadText(rig.screen, 1, 181, 7, kFontLight, kColourBlack,
                                kColourBackground, 0, 13));
  EXPECT_EQ(std::vector<ChangedRect>{(ChangedRect{1, 181, 319, 15})}, rig.changed);
  EXPECT_TRUE(Blank(rig.screen, 1 + 7 * 8, 181, 318 - 7 * 8, 13)) << "old text cleared";
}

// A shorter line leaves nothing of the longer one, down to the font's last
// rows (the descenders').
TEST(ScreenPainter, ShorterLinesClearTheFontsWholeHeight) {
  Rig rig;
  rig.source.Line(rig.source.content.CommandLine, "Scene 1 gjpqy");
  rig.source.Line(rig.source.content.ExtraLine, "Chn 1. gjpqy");
  rig.Paint(repaint::kAll);
  ASSERT_FALSE(Blank(rig.screen, 1 + 8 * 8, 181, 8, kFontLineHeight));
  rig.source.Line(rig.source.content.CommandLine, "Chn 1.");
  rig.source.Line(rig.source.content.ExtraLine, "Chn 1.");
  rig.Paint(repaint::kTextLines);
  EXPECT_TRUE(Blank(rig.screen, 1 + 6 * 8, 181, 318 - 6 * 8, kFontLineHeight));
  EXPECT_TRUE(Blank(rig.screen, 1 + 6 * 8, 195, 318 - 6 * 8, kFontLineHeight));
}

TEST(ScreenPainter, ProgressBarGrowsAndRestartsThenTheLineComesBack) {
  Rig rig;
  rig.source.Line(rig.source.content.CommandLine, "Load");
  rig.Paint(repaint::kAll);
  rig.source.content.ProgressFlag = 1;
  auto barGlyphs = [&] {
    int n = 0;
    while (rig.screen.At(1 + n * 7, 181 + 5) == kColourBlack) ++n;
    return n;
  };
  rig.Paint(repaint::kTextLines);
  EXPECT_EQ(0, barGlyphs()) << "counter 1: 39 / 100 rounds to none";
  for (int i = 2; i <= 99; ++i) rig.Paint(repaint::kTextLines);
  EXPECT_EQ(99u, rig.painter.ProgressCounter());
  EXPECT_EQ(38, barGlyphs());
  rig.Paint(repaint::kTextLines);
  EXPECT_EQ(0u, rig.painter.ProgressCounter());
  EXPECT_EQ(0, barGlyphs());
  for (int i = 0; i < 50; ++i) rig.Paint(repaint::kTextLines);
  EXPECT_EQ(19, barGlyphs());

  // The same command line as before the bar: drawn again all the same.
  rig.source.content.ProgressFlag = 0;
  rig.Paint(repaint::kTextLines);
  EXPECT_EQ("Load  ", ReadText(rig.screen, 1, 181, 6, kFontLight, kColourBlack,
                               kColourBackground, 0, 13));
}

TEST(ScreenPainter, HoldKeepsTheScreen) {
  Rig rig;
  rig.Paint(repaint::kAll);
  rig.painter.SetScreenHold(1);
  rig.source.SetKey(5, 1, "Held");
  rig.source.message.SetText("hidden");
  ScreenSurface before = rig.screen;
  EXPECT_EQ(repaint::kScreen, rig.Paint(repaint::kZones | repaint::kMainArea | repaint::kTextLines))
      << "what waits is answered";
  rig.Paint(repaint::kAll);
  EXPECT_EQ(0, std::memcmp(before.Data(), rig.screen.Data(), kScreenWidth * kScreenHeight))
      << "not even a full repaint clears a held screen";
  rig.painter.SetScreenHold(0);
  EXPECT_EQ(repaint::kAll, rig.painter.Paint(rig.screen));  // what was asked during the hold
  EXPECT_EQ(0, rig.painter.Paint(rig.screen)) << "taken by the paint before";
  EXPECT_EQ("hidden", ReadText(rig.screen, 48, 30, 6));
  EXPECT_TRUE(rig.changed.empty()) << "it was the full repaint";
}

TEST(ScreenPainter, FirstPaintIsFullAndFramesTheScreen) {
  Rig rig;
  rig.painter.Paint(rig.screen);  // no bits requested: the first paint draws all
  EXPECT_EQ(1, rig.source.reads);
  EXPECT_EQ(kColourBlack, rig.screen.At(319, 239));
  EXPECT_EQ(kColourBlack, rig.screen.At(160, 0));
  EXPECT_EQ("Key", ReadText(rig.screen, 3 + (72 - 24) / 2, 1, 3, kFontLight, kColourBlack,
                            kColourBackground, 2, 13));
}

TEST(ScreenPainter, FullTextFillsTheScreenFromTheTopLeft) {
  CScreenPainter painter;
  ScreenSurface screen;
  screen.Clear(kColourBlack);
  std::string text(85, 'q');
  EXPECT_EQ(1, painter.ShowFullText(screen, text.c_str()));
  EXPECT_EQ(std::string(40, 'q'), ReadText(screen, 0, 0, 40));
  EXPECT_EQ(std::string(40, 'q'), ReadText(screen, 0, 15, 40));
  EXPECT_EQ("qqqqq ", ReadText(screen, 0, 30, 6));
  EXPECT_TRUE(Blank(screen, 0, 45, kScreenWidth, kScreenHeight - 45));
}

}  // namespace
