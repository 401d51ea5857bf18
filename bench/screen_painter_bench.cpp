// The console screen's repaint, ten times a second on the timer thread: a
// paint with nothing changed, one cell and one line changed, and a full one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "renderer/screen_painter.h"

namespace {

// Serves one fixed screen, with soft keys, a 5 by 4 grid of scene cells and a command line, that a
// benchmark may edit between paints. ReadScreen copies the whole of `content`, so each Paint reads
// whatever the benchmark last wrote there.
class BusyScreen : public IScreenSource {
 public:
  BusyScreen() {
    content.HasGrid = true;
    content.HasCommandLine = true;
    for (int k = 0; k < kSoftKeyZones; ++k) {
      content.SoftKeys[k].FunctionCode = 1;
      std::snprintf(content.SoftKeys[k].Label, kScreenLabelSize, "Key %d\nLine", k);
    }
    content.Grid.Rows = 5;
    content.Grid.Columns = 4;
    content.Grid.FirstNumber = 1;
    for (int i = 0; i < kGridCellCount; ++i) {
      std::snprintf(content.Grid.Cells[i].Text, kGridCellTextSize, "Scene %d", i + 1);
    }
    std::strcpy(content.CommandLine, "Chn 1\x80" "12 @ 50");
  }
  void ReadScreen(ScreenContent& out) override { out = content; }
  ScreenContent content;
};

void BM_PaintUnchanged(benchmark::State& state) {
  BusyScreen source;
  CScreenPainter painter;
  painter.SetSource(&source);
  ScreenSurface screen;
  // This untimed first paint draws the screen once, so every timed paint below requests the same
  // zones over content that has not changed since.
  painter.Paint(screen);
  for (auto _ : state) {
    painter.RequestScreenRepaint(repaint::kZones | repaint::kTextLines | repaint::kMainArea);
    painter.Paint(screen);
  }
}
BENCHMARK(BM_PaintUnchanged);

void BM_PaintOneCellAndTheCommandLine(benchmark::State& state) {
  BusyScreen source;
  CScreenPainter painter;
  painter.SetSource(&source);
  ScreenSurface screen;
  painter.Paint(screen);
  int n = 0;
  // Consecutive values of n differ modulo 100 (99 is followed by 100, which gives 0), so every
  // iteration writes new text into cell 7 and the command line.
  for (auto _ : state) {
    ++n;
    std::snprintf(source.content.Grid.Cells[7].Text, kGridCellTextSize, "Level %d", n % 100);
    std::snprintf(source.content.CommandLine, kCommandLineSize, "Chn 8 @ %d", n % 100);
    painter.RequestScreenRepaint(repaint::kZones | repaint::kTextLines | repaint::kMainArea);
    painter.Paint(screen);
  }
}
BENCHMARK(BM_PaintOneCellAndTheCommandLine);

void BM_PaintFull(benchmark::State& state) {
  BusyScreen source;
  CScreenPainter painter;
  painter.SetSource(&source);
  ScreenSurface screen;
  // There is no first paint here, and kAll asks for the whole screen on every iteration.
  for (auto _ : state) {
    painter.RequestScreenRepaint(repaint::kAll);
    painter.Paint(screen);
  }
}
BENCHMARK(BM_PaintFull);

}  // namespace
