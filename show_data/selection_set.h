// Two small containers over the object directory: the numbers the command
// line selects (one kind, one page of 10000), and a grid of show objects
// kept pinned so the playback engine reads their records without a lookup.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/kelvo_types.h"
#include "show_data/containers.h"

class CObjectDirectory;

namespace kelvo {

class CSelectionSet {
 public:

  // Add checks numbers against the directory; null refuses every Add.
  explicit CSelectionSet(::CObjectDirectory* directory);

  void Clear();
  MessageCode Add(std::uint32_t kind, std::uint32_t n, std::uint32_t tag);
  MessageCode AddNumber(std::uint32_t n);
  MessageCode AddRange(std::uint32_t kind, std::uint32_t tag, std::uint32_t first,
                       std::uint32_t last);
  MessageCode RemoveNumber(std::uint32_t n);
  MessageCode Remove(std::uint32_t kind, std::uint32_t n);
  // Reached by no key: no command asks for it.
  MessageCode RemoveRange(std::uint32_t kind, std::uint32_t first, std::uint32_t last);
  // n moved by count steps of the set's kind (negative: back).
  std::uint32_t Step(std::uint32_t n, std::int32_t count) const;
  std::uint32_t First() const;
  std::uint32_t Last() const;
  std::uint32_t Next(std::uint32_t n) const;
  bool IsSingleOrTag(std::uint32_t tag) const { return tag == tag_ || count_ < 2; }
  bool IsNextSelected(std::uint32_t n) const;

  bool IsSelected(std::uint32_t n) const { return bits_.Test(NumberInPage(n)); }
  std::uint32_t Kind() const { return kind_; }
  std::uint32_t Page() const { return page_; }
  std::uint32_t Count() const { return count_; }
  std::uint32_t Tag() const { return tag_; }
  bool RemoveMode() const { return remove_mode_ != 0; }
  void SetRemoveMode(bool on) { remove_mode_ = on ? 1 : 0; }

 private:
  ::CObjectDirectory* directory_;
  std::uint32_t kind_ = kNone32;
  std::uint32_t page_ = kNone32;
  CBitArray bits_{kPageSpan};
  std::uint32_t remove_mode_ = 0;
  std::uint32_t count_ = 0;
  std::uint32_t tag_ = 0;
};

// Cell (row, column), columns from 1, holds object row x 10000 + column.
class CPinnedObjectMatrix {
 public:
  static constexpr std::uint32_t kNoKind = 0xFFFFFFFF;

  CPinnedObjectMatrix(::CObjectDirectory& directory, std::uint32_t kind, std::uint32_t rows,
                      std::uint32_t columns);
  // Lets go of every record still pinned.
  ~CPinnedObjectMatrix();
  CPinnedObjectMatrix(const CPinnedObjectMatrix&) = delete;
  CPinnedObjectMatrix& operator=(const CPinnedObjectMatrix&) = delete;

  MessageCode PinCell(std::uint32_t row, std::uint32_t column);
  void PinAll();
  MessageCode UnpinCell(std::uint32_t row, std::uint32_t column);
  void UnpinAll();
  // 1 with the cell of a pinned record, else 0.
  std::uint32_t Find(const std::uint8_t* record, std::uint32_t& row, std::uint32_t& column) const;

  // The pinned record of a cell, null when none or a bad cell.
  std::uint8_t* Cell(std::uint32_t row, std::uint32_t column) const {
    return Good(row, column) ? cells_[row * columns_ + column - 1] : nullptr;
  }
  std::uint32_t Kind() const { return kind_; }
  std::uint32_t Rows() const { return rows_; }
  std::uint32_t Columns() const { return columns_; }

 private:
  bool Good(std::uint32_t row, std::uint32_t column) const {
    return cells_ != nullptr && row < rows_ && column >= 1 && column <= columns_;
  }

  ::CObjectDirectory& directory_;
  std::uint32_t kind_;
  std::uint32_t rows_;
  std::uint32_t columns_;
  std::unique_ptr<std::uint8_t*[]> cells_;
};

}  // namespace kelvo
