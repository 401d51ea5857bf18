// The main area of the console screen: the grid of touch cells that the
// renderers fill, and the free text that replaces it when not empty. The
// screen painter keeps a copy of both to redraw only what changed.
#pragma once

#include <cstdint>

struct ScreenRect {
  std::int16_t x, y, width, height;
};

// Cell flag bits.
constexpr std::uint32_t kCellEmpty = 0x01;             // only the frame is drawn
constexpr std::uint32_t kCellSelected = 0x02;          // drawn inverted
constexpr std::uint32_t kCellTextOnly = 0x04;          // no number in front of the text
constexpr std::uint32_t kCellDecimalNumbering = 0x10;  // prefix "first.index "
constexpr std::uint32_t kCellLightFont = 0x100;        // draw with the light font

constexpr std::uint32_t kCellNumberUnset = 0xFFFFFFFF;
constexpr int kGridCellTextSize = 32;
constexpr int kGridCellCount = 20;

struct GridCell {
  std::uint32_t Flags = 0;
  std::uint32_t Number = kCellNumberUnset;
  char NumberSuffix = '.';
  char Text[kGridCellTextSize] = {};

  bool operator==(const GridCell&) const = default;
  // Copies text into Text, cut to fit, always terminated.
  void SetText(const char* text);
};

struct CellGrid {
  std::uint32_t Rows = 0;
  std::uint32_t Columns = 0;
  std::uint32_t FirstNumber = 0;
  std::uint32_t Spare = 0;
  std::uint32_t RowMajor = 0;
  GridCell Cells[kGridCellCount];

  bool operator==(const CellGrid&) const = default;

  // Every cell back to its cleared state and the shape to 0 x 0; the first
  // number, the spare word and the fill order stay.
  void Clear();
  std::uint32_t CellCount() const;  // Rows x Columns, at most 20
};

constexpr int kCellLabelMax = 32;

// The label a cell shows: unless the cell is text-only, its number (or the
// decimal prefix) in front of its text, cut to 32 characters. Empty cells
// show nothing. out must hold 33 bytes.
void GridCellLabel(const GridCell& cell, std::uint32_t index, std::uint32_t firstNumber,
                   char (&out)[kCellLabelMax + 1]);

constexpr int kScreenMessageSize = 404;

// Free text of the main area with the painter's scroll position.
struct ScreenMessage {
  char Text[kScreenMessageSize] = {};
  std::uint32_t FirstShownLine = 0;
  std::uint32_t FirstShownOffset = 0;
  std::uint32_t ReachedOffset = 0;

  bool Empty() const { return Text[0] == '\0'; }
  // Copies text in, cut to fit; the scroll position starts again at the top.
  void SetText(const char* text);
  // Equal texts (up to the terminator) and equal first shown line.
  bool SameAs(const ScreenMessage& other) const;
  bool operator==(const ScreenMessage&) const = default;
};
