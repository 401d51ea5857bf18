// Builds the text of one grid cell piece by piece, cut to what the cell
// holds; the value forms write straight into its tail.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "renderer/cell_grid.h"

class CellText {
 public:
  static constexpr std::size_t kRoom = kGridCellTextSize - 1;

  void Put(std::string_view text) {
    const std::size_t n = text.size() < Room() ? text.size() : Room();
    if (n == 0) return;
    std::memcpy(buf_ + n_, text.data(), n);
    n_ += n;
  }
  void Put(char c) {
    if (Room() > 0) buf_[n_++] = c;
  }
  // For the forms that write into a buffer and return what they wrote.
  char* Tail() { return buf_ + n_; }
  std::size_t Room() const { return kRoom - n_; }
  void Advance(std::size_t n) { n_ += n < Room() ? n : Room(); }
  std::size_t Length() const { return n_; }
  const char* Data() const { return buf_; }
  void WriteTo(GridCell& cell) const {
    std::memcpy(cell.Text, buf_, n_);
    std::memset(cell.Text + n_, 0, sizeof cell.Text - n_);
  }

 private:
  char buf_[kGridCellTextSize] = {};
  std::size_t n_ = 0;
};
