/*
 * Keeps track of which fixtures and which cells of the rig are selected. CSelectionOrderList is a
 * doubly linked list kept in an array indexed by id, and it records the order in which fixtures
 * were picked. CFixtureSelection pairs that list with a bitmap and a count, maps set and offset
 * places to fixture numbers through the rig, and reports each change through Touch.
 * CFixtureCellSelection adds a cell bitmap and a bitmap of parameter codes, and optional child
 * selections that hold the previous selection and one per set 0..2 for Recall. After the rig's
 * size changes, ResizeToRig must run before any selecting.
 */
#include "show_data/fixture_selection.h"

#include <algorithm>

#include "platform/kelvo_types.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"

namespace kelvo {

namespace {
constexpr std::uint32_t kSelectionViews = 0x200;

// A set number past the table gives capacity 0, which SelectRange refuses.
std::uint32_t SetCapacity(std::uint32_t set) {
  return set < CFixtureTable::kSets ? CFixtureTable::kSetCapacity[set] : 0;
}
}  // namespace

// ------------------------------------------------------------ order list

void CSelectionOrderList::Resize(std::uint32_t n) {
  // Capping the size at kNone16 keeps every id below the end marker, so kNone16 never names a
  // member.
  links_.assign(std::min<std::uint32_t>(n, kNone16), Link{});
  first_ = last_ = kNone16;
}

void CSelectionOrderList::Clear() {
  std::fill(links_.begin(), links_.end(), Link{});
  first_ = last_ = kNone16;
}

bool CSelectionOrderList::Contains(std::uint16_t id) const {
  // Every member except the first has a previous link, so the first plus the previous links covers
  // every member.
  return id < links_.size() && (id == first_ || links_[id].previous != kNone16);
}

void CSelectionOrderList::Append(std::uint16_t id) {
  if (id >= links_.size() || Contains(id)) return;
  // The new id becomes the tail: no next link, and the old tail as its previous.
  links_[id] = Link{kNone16, last_};
  if (last_ != kNone16) links_[last_].next = id;
  else first_ = id;
  last_ = id;
}

void CSelectionOrderList::Unlink(std::uint16_t id) {
  if (!Contains(id)) return;
  const Link l = links_[id];
  if (l.previous != kNone16) links_[l.previous].next = l.next;
  else first_ = l.next;
  if (l.next != kNone16) links_[l.next].previous = l.previous;
  else last_ = l.previous;
  // Resetting the links makes Contains report the id as absent.
  links_[id] = Link{};
}

void CSelectionOrderList::CopyFrom(const CSelectionOrderList& other) {
  if (this == &other) return;
  // Rebuilt id by id, so a shorter list keeps only the ids it can hold.
  Clear();
  // The walk follows the other list's chain from its first id, and Append drops any id at or past
  // this list's size.
  for (std::uint16_t id = other.first_; id != kNone16; id = other.links_[id].next) Append(id);
}

std::vector<std::uint16_t> CSelectionOrderList::Ids() const {
  std::vector<std::uint16_t> ids;
  for (std::uint16_t id = first_; id != kNone16; id = links_[id].next) ids.push_back(id);
  return ids;
}

void CPatchSelection::ResetOrder() {
  order_.Clear();
  count_ = 0;
  remove_mode_ = 0;
  last_selected_ = 0xFFFFFFFF;
}

// ------------------------------------------------------------ fixtures

CFixtureSelection::CFixtureSelection(CRigSetup& rig) : CPatchSelection(rig) {
  order_.Resize(rig.FixtureCapacity());
  // A bitmap that cannot be had stays empty, and Select refuses every
  // fixture beyond it.
  static_cast<void>(fixtures_.Resize(rig.FixtureCapacity()));
  Clear();
}

void CFixtureSelection::Touch() {
  changed_ = 1;
  // Every change marks the selection as changed and reports it to the rig's views.
  rig_.ReportViewUpdates(kSelectionViews);
}

void CFixtureSelection::Clear() {
  fixtures_.ClearAll();
  order_.Clear();
  count_ = 0;
  last_selected_ = 0xFFFFFFFF;
  Touch();
}

MessageCode CFixtureSelection::Select(std::uint32_t fixture) {
  // In remove mode every selecting call deselects instead.
  if (remove_mode_) return Deselect(fixture);
  // Both bounds are checked because a bitmap that failed to resize can be smaller than the order
  // list.
  if (fixture >= order_.Size() || fixture >= fixtures_.ByteCount() * 8u)
    return msg::IllegalFixture;
  // Selecting a fixture again keeps its place in the order and the count, but it still becomes the
  // last selected.
  if (!fixtures_.Test(fixture)) {
    fixtures_.Set(fixture);
    order_.Append(static_cast<std::uint16_t>(fixture));
    ++count_;
  }
  last_selected_ = fixture;
  Touch();
  return msg::Done;
}

MessageCode CFixtureSelection::Deselect(std::uint32_t fixture) {
  // Deselecting a fixture that is not selected reports Error and reports no change.
  if (!fixtures_.Test(fixture)) return msg::Error;
  fixtures_.Clear(fixture);
  order_.Unlink(static_cast<std::uint16_t>(fixture));
  // The guard keeps the count from wrapping below zero.
  if (count_ > 0) --count_;
  Touch();
  return msg::Done;
}

MessageCode CFixtureSelection::SelectInSet(std::uint32_t set, std::uint32_t offset) {
  const std::uint16_t f = rig_.FixtureAt(set, offset);
  if (f == kNoFixture) return msg::IllegalFixture;
  return Select(f);
}

MessageCode CFixtureSelection::SelectInSetNoResult(std::uint32_t set, std::uint32_t offset) {
  // This form is for callers that pass over empty places.
  static_cast<void>(SelectInSet(set, offset));
  return msg::Done;
}

MessageCode CFixtureSelection::SelectRange(std::uint32_t set, std::uint32_t first,
                                           std::uint32_t last) {
  const std::uint32_t capacity = SetCapacity(set);
  if (capacity == 0) return msg::IllegalFixture;
  // Only the far end is clamped. With capacity 10, first 3 and last 20 select places 3..9. With
  // first 5 and last 2 the places go 5, 4, 3, 2, and the pick order follows. The result is that of
  // the last place only.
  last = std::min(last, capacity - 1);
  MessageCode rc = msg::Done;
  const int step = first <= last ? 1 : -1;
  for (std::uint32_t o = first;; o += step) {
    rc = SelectInSet(set, o);
    if (o == last) break;
  }
  return rc;
}

MessageCode CFixtureSelection::DeselectInSet(std::uint32_t set, std::uint32_t offset) {
  const std::uint16_t f = rig_.FixtureAt(set, offset);
  // f was found selected: deselecting it cannot fail.
  if (f != kNoFixture && IsSelected(f)) msg::CannotFail(Deselect(f));
  return msg::Done;
}

MessageCode CFixtureSelection::DeselectRange(std::uint32_t set, std::uint32_t first,
                                             std::uint32_t last) {
  // Both ends are included, in either direction, as in SelectRange.
  const int step = first <= last ? 1 : -1;
  for (std::uint32_t o = first;; o += step) {
    const MessageCode rc = DeselectInSet(set, o);
    if (rc != msg::Done) return rc;
    if (o == last) break;
  }
  return msg::Done;
}

std::uint32_t CFixtureSelection::IsSelectedInSet(std::uint32_t set, std::uint32_t offset) const {
  const std::uint16_t f = rig_.FixtureAt(set, offset);
  return f != kNoFixture && IsSelected(f) ? 1 : 0;
}

void CFixtureSelection::Assign(const CFixtureSelection& other) {
  fixtures_.ClearAll();
  fixtures_.CopyFrom(other.fixtures_);
  order_.CopyFrom(other.order_);
  count_ = other.count_;
  last_selected_ = other.last_selected_;
  Touch();
}

void CFixtureSelection::ResizeToRig() {
  order_.Resize(rig_.FixtureCapacity());
  // A bitmap that cannot be had stays empty, and Select refuses every
  // fixture beyond it.
  static_cast<void>(fixtures_.Resize(rig_.FixtureCapacity()));
  // Resize has already emptied the order list, so the count and the last selected fixture start
  // again.
  count_ = 0;
  last_selected_ = 0xFFFFFFFF;
  Touch();
}

std::uint16_t CFixtureSelection::MiddleOfOrder(bool ask) const {
  if (count_ == 0) return kNone16;
  // With count 4, position 2 is picked, or 3 when ask is set. With count 5, position 3 is picked
  // either way.
  const std::uint32_t position = ask || (count_ & 1) ? count_ / 2 + 1 : count_ / 2;
  std::uint16_t id = order_.First();
  // The walk follows the pick order, not the fixture numbers.
  for (std::uint32_t i = 1; i < position && id != kNone16; ++i) id = order_.Next(id);
  return id;
}

std::vector<std::uint16_t> CFixtureSelection::SelectedInFixtureOrder() const {
  std::vector<std::uint16_t> out;
  // Fixture numbers without a record are skipped, so callers can dereference rig_.Fixture(f) for
  // each result.
  const std::uint32_t n = std::min<std::uint32_t>(rig_.FixtureCapacity(), fixtures_.ByteCount() * 8u);
  for (std::uint32_t f = 0; f < n; ++f)
    if (fixtures_.Test(f) && rig_.Fixture(f) != nullptr) out.push_back(static_cast<std::uint16_t>(f));
  return out;
}

// The return value is the KelvoId of the first matching parameter, whereas SelectParameterCells
// returns a cell number.
std::uint16_t CFixtureSelection::SelectTypeCells(std::uint32_t type) {
  std::uint16_t first = kNone16;
  for (std::uint16_t f : SelectedInFixtureOrder()) {
    const FixtureRecord& r = *rig_.Fixture(f);
    for (std::uint32_t p = 0; p < r.device->NofPars(); ++p) {
      const ParameterRecord& param = r.device->Parameter(p);
      // A cell that fails to select is skipped without ending the walk.
      if (param.Type != type || msg::IsFailure(SelectCell(r.StartCell + p))) continue;
      if (first == kNone16) first = param.KelvoId;
    }
  }
  return first;
}

std::uint16_t CFixtureSelection::SelectParameterCells(std::uint16_t code) {
  std::uint16_t first = kNone16;
  for (std::uint16_t f : SelectedInFixtureOrder()) {
    const FixtureRecord& r = *rig_.Fixture(f);
    const int p = r.device->FindParameter(code);
    if (p < 0) continue;
    const std::uint32_t cell = r.StartCell + static_cast<std::uint32_t>(p);
    if (msg::IsFailure(SelectCell(cell))) continue;
    if (first == kNone16) first = static_cast<std::uint16_t>(cell);
  }
  return first;
}

MessageCode CFixtureSelection::SelectAllCells() {
  for (std::uint16_t f : SelectedInFixtureOrder()) {
    const FixtureRecord& r = *rig_.Fixture(f);
    for (std::uint32_t p = 0; p < r.device->NofPars(); ++p) {
      const MessageCode rc = SelectCell(r.StartCell + p);
      // The first failure ends the walk. The cells selected before it stay selected.
      if (rc != msg::Done) return rc;
    }
  }
  return msg::Done;
}

MessageCode CFixtureSelection::SelectParameterIndexCells(std::uint32_t p) {
  for (std::uint16_t f : SelectedInFixtureOrder()) {
    const FixtureRecord& r = *rig_.Fixture(f);
    // A fixture with too few parameters ends the walk, and the cells already selected for earlier
    // fixtures stay selected.
    if (p >= r.device->NofPars()) return msg::IllegalParameter;
    const MessageCode rc = SelectCell(r.StartCell + p);
    if (rc != msg::Done) return rc;
  }
  return msg::Done;
}

std::uint32_t CFixtureSelection::CellAt(std::uint32_t set, std::uint32_t offset,
                                        std::uint32_t p) const {
  const FixtureRecord* r = rig_.Fixture(rig_.FixtureAt(set, offset));
  // A StartCell of 65535 marks a fixture without cells. kNone16 is returned for every place that
  // has no such cell.
  if (r == nullptr || p >= r->device->NofPars() || r->StartCell == 65535) return kNone16;
  return r->StartCell + p;
}

MessageCode CFixtureSelection::SelectCellInSet(std::uint32_t set, std::uint32_t offset,
                                               std::uint32_t p) {
  const std::uint32_t cell = CellAt(set, offset, p);
  return cell == kNone16 ? msg::IllegalParameter : SelectCell(cell);
}

std::uint32_t CFixtureSelection::IsCellSelectedInSet(std::uint32_t set, std::uint32_t offset,
                                                     std::uint32_t p) const {
  const std::uint32_t cell = CellAt(set, offset, p);
  return cell != kNone16 && IsCellSelected(cell) ? 1 : 0;
}

bool CFixtureSelection::AnySelectedInSet(std::uint32_t set) const {
  for (std::uint16_t f : SelectedInFixtureOrder())
    if (rig_.Fixture(f)->Set == set) return true;
  return false;
}

void CFixtureSelection::SelectStepped(std::uint32_t set, std::uint32_t start, std::uint32_t step) {
  // A step of 0 would never advance.
  if (step == 0) return;
  // Stepping passes over what cannot be selected (an empty place, a number
  // beyond the bitmap, in remove mode one not selected); the rest is taken.
  if (set == 255) {
    for (std::uint32_t f = start; f < rig_.FixtureCount(); f += step) static_cast<void>(Select(f));
    return;
  }
  if (set >= CFixtureTable::kSets || rig_.Fixtures() == nullptr) return;
  // The walk covers only the set's active places.
  const std::uint32_t count = rig_.Fixtures()->SetAt(set).NofActiveEntry;
  for (std::uint32_t o = start; o < count; o += step) static_cast<void>(SelectInSet(set, o));
}

MessageCode CFixtureSelection::ThinOut(std::uint32_t first, std::uint32_t step, std::uint32_t last,
                                       std::uint32_t mode, std::uint32_t width) {
  // Nothing happens for step 0, last 0xFFFF or a mode outside 1..4.
  if (step == 0 || last == 0xFFFF || mode < 1 || mode > 4) return msg::Done;
  // Deselect fails only for a fixture that is not selected, which thinning
  // leaves as it is.
  if (mode <= 3) {
    // With first 0, step 3 and last 9, places 0, 3, 6 and 9 are deselected. Mode 3 also deselects
    // 1, 4, 7 and 10; the last of these, id + 1, can pass last.
    for (std::uint32_t id = first; id <= last; id += step) {
      static_cast<void>(Deselect(id));
      if (mode == 3) static_cast<void>(Deselect(id + 1));
    }
    return msg::Done;
  }
  // With first 0, width 1, step 3 and last 8, each selected k of 1, 4 and 7 clears the selected
  // others from k - width up to k + step - 1. Only 1, 4 and 7 are kept. The check on k >= width
  // keeps from below zero.
  if (width < step) {
    for (std::uint32_t k = first + width; k <= last; k += step) {
      if (!IsSelected(k)) continue;
      const std::uint32_t from = k >= width ? k - width : 0;
      for (std::uint32_t id = from; id < k + step && id <= last; ++id)
        if (id != k && IsSelected(id)) static_cast<void>(Deselect(id));
    }
    return msg::Done;
  }
  // With first 0, width 3, step 2 and last 7, places 0..2 are cleared. Then each selected k of 3,
  // 5 and 7 clears the places up to the next step. That keeps 3, 5 and 7.
  for (std::uint32_t id = first; id < first + width; ++id) static_cast<void>(Deselect(id));
  for (std::uint32_t k = first + width; k <= last; k += step) {
    if (!IsSelected(k)) continue;
    for (std::uint32_t id = k + 1; id < k + step && id <= last; ++id)
      if (IsSelected(id)) static_cast<void>(Deselect(id));
  }
  return msg::Done;
}

MessageCode CFixtureSelection::SelectByDevice(std::uint16_t device_index) {
  // Fixtures are taken in number order, so they join the pick order in ascending order.
  for (std::uint32_t f = 0; f < rig_.FixtureCapacity(); ++f) {
    const FixtureRecord* r = rig_.Fixture(f);
    // A fixture of the table has its bit (unless the bitmap could not be
    // had); in remove mode one that was not selected stays so.
    if (r != nullptr && r->DeviceIndex == device_index) static_cast<void>(Select(f));
  }
  return msg::Done;
}

void CFixtureSelection::SelectAll() {
  // Remove mode is switched off and stays off after the call.
  remove_mode_ = 0;
  for (std::uint32_t f = 0; f < rig_.FixtureCapacity(); ++f) {
    const FixtureRecord* r = rig_.Fixture(f);
    // A fixture is at its own place and remove mode is off: selecting it
    // fails only when the bitmap could not be had, and then nothing can be.
    if (r != nullptr) static_cast<void>(SelectInSet(r->Set, r->OfstInSet));
  }
}

// ------------------------------------------------------------ fixtures and cells

CFixtureCellSelection::CFixtureCellSelection(CRigSetup& rig, bool with_children)
    : CFixtureSelection(rig) {
  // Children are built without children of their own, so the nesting stops at one level.
  SizeCells();
  if (with_children) {
    for (auto& child : children_) child = std::make_unique<CFixtureCellSelection>(rig, false);
  }
  // Both counts are still zero here, so Clear(true) saves nothing.
  Clear(true);
}

void CFixtureCellSelection::SizeCells() {
  // A bitmap that cannot be had (no cells, or no memory) stays empty, and
  // SelectCell refuses every cell beyond it.
  static_cast<void>(cells_.Resize(rig_.CellCount()));
  static_cast<void>(codes_.Resize(kCodeBits));
  cell_count_ = 0;
}

MessageCode CFixtureCellSelection::SelectCell(std::uint32_t cell) {
  // The cell must be inside both the rig's cell count and the bitmap.
  if (cell >= rig_.CellCount() || cell >= cells_.ByteCount() * 8u) return msg::IllegalParameter;
  // Selecting a cell again leaves the count as it is.
  if (cells_.Test(cell)) return msg::Done;
  cells_.Set(cell);
  const ParameterRecord* p = rig_.Cells()->Cell(cell).parameter;
  // The codes bitmap records the KelvoId of each selected cell's parameter, but only below
  // kCodeBits. Its bits stay set until ClearCells.
  if (p != nullptr && p->KelvoId < kCodeBits) codes_.Set(p->KelvoId);
  ++cell_count_;
  return msg::Done;
}

void CFixtureCellSelection::Clear(bool save) {
  // Only a non-empty selection is saved, so clearing an empty one leaves the previous selection as
  // it was.
  if (save && (count_ != 0 || cell_count_ != 0)) SaveAsPrevious();
  CFixtureSelection::Clear();
  ClearCells();
}

void CFixtureCellSelection::ClearCells() {
  cells_.ClearAll();
  codes_.ClearAll();
  cell_count_ = 0;
}

void CFixtureCellSelection::Assign(const CFixtureCellSelection& other) {
  CFixtureSelection::Assign(other);
  ClearCells();
  cells_.CopyFrom(other.cells_);
  codes_.CopyFrom(other.codes_);
  cell_count_ = other.cell_count_;
}

void CFixtureCellSelection::ResizeToRig() {
  CFixtureSelection::ResizeToRig();
  SizeCells();
  for (auto& child : children_)
    if (child) child->ResizeToRig();
  // The resizes zeroed both counts, so Clear(true) does not save the previous selection here.
  Clear(true);
}

void CFixtureCellSelection::SaveAsPrevious() {
  // The previous child takes the fixtures, the pick order, the cells and the codes.
  if (!children_[kPrevious]) return;
  children_[kPrevious]->Assign(*this);
  const CFixtureTable* table = rig_.Fixtures();
  if (table == nullptr) return;
  // Sets are visited in the order 1, 0, 2. Each child gets only that set's selected fixtures, in
  // place order, and no cells.
  constexpr std::pair<std::uint32_t, Child> kSetChildren[] = {{1, kSet1}, {0, kSet0}, {2, kSet2}};
  for (const auto& [set, child] : kSetChildren) {
    if (!AnySelectedInSet(set)) continue;
    CFixtureCellSelection& c = *children_[child];
    // Clear(false) empties the child without saving it anywhere.
    c.Clear(false);
    const FixtureSet& slots = table->SetAt(set);
    for (std::uint32_t o = 0; o < slots.slots.size(); ++o) {
      const std::uint16_t f = rig_.FixtureAt(set, o);
      // The child is sized for the same rig and never in remove mode: a
      // fixture of the table always fits, unless its bitmap could not be had.
      if (f != kNoFixture && IsSelected(f)) static_cast<void>(c.Select(f));
    }
  }
}

MessageCode CFixtureCellSelection::Recall(bool by_set, std::uint32_t set) {
  Child which;
  // Set 255, or a recall not by set, picks the previous selection. Sets past 2 change nothing and
  // report Done.
  if (!by_set || set == 255) which = kPrevious;
  else if (set == 0) which = kSet0;
  else if (set == 1) which = kSet1;
  else if (set == 2) which = kSet2;
  else return msg::Done;
  const CFixtureCellSelection* child = children_[which].get();
  // A missing or empty child reports Error and leaves the current selection as it is.
  if (child == nullptr || (child->Count() == 0 && !child->HasSelectedCells())) return msg::Error;
  Clear(true);
  Assign(*children_[which]);
  return msg::Done;
}

std::uint16_t CFixtureCellSelection::FirstSelectedCell() const {
  // The result is the first selected cell, in parameter order, of the earliest picked fixture that
  // has one.
  for (std::uint16_t f = order_.First(); f != kNone16; f = order_.Next(f)) {
    const FixtureRecord* r = rig_.Fixture(f);
    if (r == nullptr || r->StartCell == 65535) continue;
    for (std::uint32_t p = 0; p < r->device->NofPars(); ++p)
      if (cells_.Test(r->StartCell + p)) return static_cast<std::uint16_t>(r->StartCell + p);
  }
  return kNone16;
}

MessageCode CFixtureCellSelection::DeselectCellInSet(std::uint32_t set, std::uint32_t offset,
                                                     std::uint32_t p) {
  const std::uint32_t cell = CellAt(set, offset, p);
  if (cell == kNone16) return msg::IllegalParameter;
  DeselectCell(cell);
  return msg::Done;
}

void CFixtureCellSelection::DeselectCell(std::uint32_t cell) {
  // Only the cell bitmap and the count change: the codes bitmap keeps its bit, and no change is
  // reported.
  if (!cells_.Test(cell)) return;
  cells_.Clear(cell);
  if (cell_count_ > 0) --cell_count_;
}

}  // namespace kelvo
