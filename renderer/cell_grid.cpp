/*
 * Fills the fixed-size text fields of grid cells and screen messages, and builds the label of a
 * grid cell. The label is a numbering prefix chosen by the cell's flags followed by the cell's
 * text, cut to kCellLabelMax characters.
 */
#include "renderer/cell_grid.h"

#include <cstdio>
#include <cstring>

namespace {
// Copies at most size - 1 bytes and zero-fills the rest, so dst always ends in a terminator; a
// null src gives an empty string.
void CopyCut(char* dst, std::size_t size, const char* src) {
  std::size_t n = src ? strnlen(src, size - 1) : 0;
  std::memcpy(dst, src ? src : "", n);
  std::memset(dst + n, 0, size - n);
}
}  // namespace

void GridCell::SetText(const char* text) { CopyCut(Text, sizeof Text, text); }

void CellGrid::Clear() {
  for (GridCell& c : Cells) c = GridCell{};
  Rows = 0;
  Columns = 0;
}

std::uint32_t CellGrid::CellCount() const {
  // Multiplied in 64 bits so a large Rows * Columns cannot wrap, then capped at kGridCellCount.
  std::uint64_t n = std::uint64_t{Rows} * Columns;
  return n > kGridCellCount ? kGridCellCount : static_cast<std::uint32_t>(n);
}

void ScreenMessage::SetText(const char* text) {
  CopyCut(Text, sizeof Text, text);
  // New text resets the scroll position, so the message starts again from its top.
  FirstShownLine = 0;
  FirstShownOffset = 0;
  ReachedOffset = 0;
}

bool ScreenMessage::SameAs(const ScreenMessage& other) const {
  return std::strncmp(Text, other.Text, sizeof Text) == 0 &&
         FirstShownLine == other.FirstShownLine;
}

void GridCellLabel(const GridCell& cell, std::uint32_t index, std::uint32_t firstNumber,
                   char (&out)[kCellLabelMax + 1]) {
  out[0] = '\0';
  if (cell.Flags & kCellEmpty) return;
  char prefix[24] = "";
  if (cell.Flags & kCellTextOnly) {
    // no prefix
  } else if (cell.Flags & kCellDecimalNumbering) {
    if (index < 10) {
      if (firstNumber <= 999) {
        // Example: firstNumber 3 and index 4 give "3.4 ". From firstNumber 1000 on it is only ".4
        // ", and index 10 or more gets no prefix.
        std::snprintf(prefix, sizeof prefix, "%u.%u ", firstNumber, index);
      } else {
        std::snprintf(prefix, sizeof prefix, ".%u ", index);
      }
    }
  } else {
    // A set Number is shown one-based (6 becomes "7"). Otherwise index is counted from
    // firstNumber: index 2 with firstNumber 1 gives "3".
    std::uint32_t n = cell.Number != kCellNumberUnset ? cell.Number + 1 : index + firstNumber;
    if (n <= 99999) std::snprintf(prefix, sizeof prefix, "%u", n);
    std::size_t len = std::strlen(prefix);
    // A missing suffix must not end the label before the text.
    if (cell.NumberSuffix != '\0') {
      prefix[len] = cell.NumberSuffix;
      prefix[len + 1] = '\0';
    }
  }
  std::size_t len = std::strlen(prefix);
  std::size_t text = strnlen(cell.Text, sizeof cell.Text);
  // The text gives way to the prefix: whatever the prefix takes is cut from the end of the text.
  if (len + text > kCellLabelMax) text = kCellLabelMax - len;
  std::memcpy(out, prefix, len);
  std::memcpy(out + len, cell.Text, text);
  out[len + text] = '\0';
}
