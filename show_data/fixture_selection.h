// What the programmer has selected: fixtures, in the order they were
// selected (the order drives fans, spreads and group building), and through
// them cells (one parameter of one fixture).
//
// Fixture bitmaps are sized by the fixture table's capacity, so every
// fixture number the table can hold has its bit; cell bitmaps by the cells.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/containers.h"

namespace kelvo {

class CRigSetup;

// Order of selection of up to n ids, as a doubly linked list over the ids.
class CSelectionOrderList {
 public:
  void Resize(std::uint32_t n);
  void Clear();
  // Appends an id not yet in the order; ids beyond the list are ignored.
  void Append(std::uint16_t id);
  void Unlink(std::uint16_t id);
  void CopyFrom(const CSelectionOrderList& other);

  std::uint32_t Size() const { return static_cast<std::uint32_t>(links_.size()); }
  std::uint16_t First() const { return first_; }
  std::uint16_t Last() const { return last_; }
  std::uint16_t Next(std::uint16_t id) const { return id < links_.size() ? links_[id].next : kNone16; }
  bool Contains(std::uint16_t id) const;
  // The ids in order (for callers that walk it whole).
  std::vector<std::uint16_t> Ids() const;

 private:
  struct Link {
    std::uint16_t next = kNone16;
    std::uint16_t previous = kNone16;
  };
  std::vector<Link> links_;
  std::uint16_t first_ = kNone16;
  std::uint16_t last_ = kNone16;
};

class CPatchSelection {
 public:
  explicit CPatchSelection(CRigSetup& rig) : rig_(rig) {}
  virtual ~CPatchSelection() = default;
  CPatchSelection(const CPatchSelection&) = delete;
  CPatchSelection& operator=(const CPatchSelection&) = delete;

  virtual MessageCode SelectRange(std::uint32_t set, std::uint32_t first, std::uint32_t last) = 0;
  virtual MessageCode SelectInSet(std::uint32_t set, std::uint32_t offset) = 0;
  virtual MessageCode Select(std::uint32_t fixture) = 0;
  // Reached by no key in any selection: the keys deselect one fixture or
  // a range in remove mode (SelectRange).
  virtual MessageCode DeselectRange(std::uint32_t set, std::uint32_t first, std::uint32_t last) = 0;
  virtual MessageCode DeselectInSet(std::uint32_t set, std::uint32_t offset) = 0;
  virtual MessageCode Deselect(std::uint32_t fixture) = 0;
  virtual std::uint32_t IsSelectedInSet(std::uint32_t set, std::uint32_t offset) const = 0;
  virtual MessageCode SelectCell(std::uint32_t) { return msg::Done; }
  virtual bool HasSelectedCells() const { return false; }
  virtual bool IsCellSelected(std::uint32_t) const { return false; }

  void ResetOrder();
  CRigSetup& Rig() const { return rig_; }
  const CSelectionOrderList& Order() const { return order_; }
  std::uint16_t Count() const { return count_; }
  bool RemoveMode() const { return remove_mode_ != 0; }
  void SetRemoveMode(bool on) { remove_mode_ = on ? 1 : 0; }
  std::uint32_t LastSelected() const { return last_selected_; }
  bool Changed() const { return changed_ != 0; }
  void SetChanged(bool c) { changed_ = c ? 1 : 0; }

 protected:
  CRigSetup& rig_;
  CSelectionOrderList order_;
  std::uint8_t remove_mode_ = 0;
  std::uint16_t count_ = 0;
  std::uint32_t last_selected_ = 0xFFFFFFFF;
  std::uint8_t changed_ = 0;
};

class CFixtureSelection : public CPatchSelection {
 public:
  explicit CFixtureSelection(CRigSetup& rig);

  MessageCode SelectRange(std::uint32_t set, std::uint32_t first, std::uint32_t last) override;
  MessageCode SelectInSet(std::uint32_t set, std::uint32_t offset) override;
  // 96 for a fixture number beyond the table.
  MessageCode Select(std::uint32_t fixture) override;
  MessageCode DeselectRange(std::uint32_t set, std::uint32_t first, std::uint32_t last) override;
  MessageCode DeselectInSet(std::uint32_t set, std::uint32_t offset) override;
  MessageCode Deselect(std::uint32_t fixture) override;
  std::uint32_t IsSelectedInSet(std::uint32_t set, std::uint32_t offset) const override;
  // Reached by no key: no command asks for it.
  virtual MessageCode SelectInSetNoResult(std::uint32_t set, std::uint32_t offset);

  void Clear();
  bool IsSelected(std::uint32_t fixture) const { return fixtures_.Test(fixture); }
  void Assign(const CFixtureSelection& other);
  void ResizeToRig();
  std::uint16_t MiddleOfOrder(bool ask) const;

  std::uint16_t SelectTypeCells(std::uint32_t type);
  std::uint16_t SelectParameterCells(std::uint16_t code);
  // Reached by no key, these four: the keys select cells by type and by
  // parameter code (SelectTypeCells, SelectParameterCells).
  MessageCode SelectAllCells();
  MessageCode SelectParameterIndexCells(std::uint32_t p);
  MessageCode SelectCellInSet(std::uint32_t set, std::uint32_t offset, std::uint32_t p);
  std::uint32_t IsCellSelectedInSet(std::uint32_t set, std::uint32_t offset, std::uint32_t p) const;
  bool AnySelectedInSet(std::uint32_t set) const;
  void SelectStepped(std::uint32_t set, std::uint32_t start, std::uint32_t step);
  MessageCode ThinOut(std::uint32_t first, std::uint32_t step, std::uint32_t last,
                      std::uint32_t mode, std::uint32_t width);
  MessageCode SelectByDevice(std::uint16_t device_index);
  void SelectAll();

 protected:
  // The selected fixtures in fixture-number order.
  std::vector<std::uint16_t> SelectedInFixtureOrder() const;
  // Cell of parameter p of the fixture at a set place; 0xFFFF when none.
  std::uint32_t CellAt(std::uint32_t set, std::uint32_t offset, std::uint32_t p) const;
  void Touch();

  CBitArray fixtures_;
};

class CFixtureCellSelection : public CFixtureSelection {
 public:
  static constexpr std::uint32_t kCodeBits = 511;
  enum Child { kPrevious = 0, kSet1 = 1, kSet0 = 2, kSet2 = 3 };

  CFixtureCellSelection(CRigSetup& rig, bool with_children);
  ~CFixtureCellSelection() override = default;

  // 97 for a cell beyond the rig's cells.
  MessageCode SelectCell(std::uint32_t cell) override;
  bool HasSelectedCells() const override { return cell_count_ != 0; }
  bool IsCellSelected(std::uint32_t cell) const override { return cells_.Test(cell); }
  bool IsCodeSelected(std::uint32_t code) const { return codes_.Test(code); }
  std::uint16_t CellCount() const { return cell_count_; }

  void Clear(bool save);
  void ClearCells();
  void Assign(const CFixtureCellSelection& other);
  void ResizeToRig();
  void SaveAsPrevious();
  MessageCode Recall(bool by_set, std::uint32_t set);
  std::uint16_t FirstSelectedCell() const;
  // Reached by no key: cells leave the selection by number (DeselectCell).
  MessageCode DeselectCellInSet(std::uint32_t set, std::uint32_t offset, std::uint32_t p);
  void DeselectCell(std::uint32_t cell);

 private:
  void SizeCells();

  CBitArray cells_;
  CBitArray codes_;
  std::uint16_t cell_count_ = 0;
  std::unique_ptr<CFixtureCellSelection> children_[4];
};

}  // namespace kelvo
