/*
 * Text setters copy into fixed-size buffers and zero-fill the rest; CellCount caps the grid's
 * size, and a message's new text restarts its shown line, offset and reached offset.
 */
#include "screens/cell_grid.h"

#include <cstring>

namespace {
void CopyCut(char* dst, std::size_t size, const char* src) {
  // At most size - 1 characters are copied and the rest is zero-filled, so the buffer always ends
  // in a zero; a null source leaves it all zeros.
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
  // The product is taken in 64 bits so that large Rows and Columns cannot wrap before the clamp to
  // kGridCellCount.
  std::uint64_t n = std::uint64_t{Rows} * Columns;
  return n > kGridCellCount ? kGridCellCount : static_cast<std::uint32_t>(n);
}

void ScreenMessage::SetText(const char* text) {
  CopyCut(Text, sizeof Text, text);
  FirstShownLine = 0;
  FirstShownOffset = 0;
  ReachedOffset = 0;
}

bool ScreenMessage::SameAs(const ScreenMessage& other) const {
  return std::strncmp(Text, other.Text, sizeof Text) == 0 &&
         FirstShownLine == other.FirstShownLine;
}
