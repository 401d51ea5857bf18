/*
 * Holds a selection of numbers of one kind, one page and one tag as one bit per place in the page,
 * and keeps a grid of directory records pinned. Add checks each number against the directory and
 * empties the set when the kind, page or tag changes. It then has AddNumber set the number's bit
 * or, in remove mode, clear it. First, Last and Next scan the same bits and give places in the
 * page, not whole numbers. CPinnedObjectMatrix keeps one pinned record pointer per cell in a
 * row-major array, unpins a cell before pinning it again, and unpins every cell when destroyed.
 */
#include "show_data/selection_set.h"

#include <new>

#include "platform/kelvo_types.h"
#include "show_data/object_directory.h"

namespace kelvo {

namespace {
constexpr std::uint32_t kSceneKind = 1;
constexpr std::uint32_t kSnapKind = 5;
// Add refuses scene numbers above this even when the directory holds the object.
constexpr std::uint32_t kHighestScene = 240;
}  // namespace

// ------------------------------------------------------------ CSelectionSet

CSelectionSet::CSelectionSet(::CObjectDirectory* directory) : directory_(directory) { Clear(); }

// Kind and page go to kNone32 so the next Add never matches them and starts a fresh set; remove
// mode is switched off too.
void CSelectionSet::Clear() {
  bits_.ClearAll();
  kind_ = page_ = kNone32;
  remove_mode_ = 0;
  count_ = 0;
  tag_ = 0;
}

// The directory check comes first, so an unknown number leaves the set as it was; the scene cap is
// checked after the reset, so a refused high scene has already emptied a set of another kind, page
// or tag.
MessageCode CSelectionSet::Add(std::uint32_t kind, std::uint32_t n, std::uint32_t tag) {
  if (directory_ == nullptr) return msg::Error;
  if (directory_->FindObject(kind, 0, n) == kNoHandle) return msg::RecordNotFound;
  // Example: a set of kind 1 with tag 0 that is given a number of kind 1 on the same page with tag
  // 2 is emptied first and then holds that number alone.
  if (kind != kind_ || PageOf(n) != page_ || tag != tag_) {
    bits_.ClearAll();
    count_ = 0;
    kind_ = kind;
    page_ = PageOf(n);
    tag_ = tag;
  }
  if (kind == kSceneKind && n > kHighestScene) return msg::RecordNotFound;
  return AddNumber(n);
}

// Takes the set's current kind and page as given; the count goes up only for a bit not yet set, so
// adding a number twice counts it once.
MessageCode CSelectionSet::AddNumber(std::uint32_t n) {
  if (remove_mode_) {
    // A number that is not in the set stays out of it.
    static_cast<void>(RemoveNumber(n));
    return msg::Done;
  }
  if (!bits_.Test(NumberInPage(n))) {
    bits_.Set(NumberInPage(n));
    ++count_;
  }
  return msg::Done;
}

// rc is the result of the last Add only, so a number with no object does not stop the walk.
// Example: first 5, last 3 adds 5, 4 and 3.
MessageCode CSelectionSet::AddRange(std::uint32_t kind, std::uint32_t tag, std::uint32_t first,
                                    std::uint32_t last) {
  MessageCode rc = msg::Done;
  const bool up = first <= last;
  // At most one page's worth of numbers: the walk ends on last's place.
  for (std::uint32_t n = first, i = 0; i < kPageSpan; ++i) {
    rc = Add(kind, n, tag);
    if (NumberInPage(n) == NumberInPage(last)) break;
    // Going down, the walk stops at 0 rather than wrapping to the largest unsigned value.
    if (!up && n == 0) break;
    n = up ? n + 1 : n - 1;
  }
  return rc;
}

// Error when the number's bit is clear; the count never goes below 0.
MessageCode CSelectionSet::RemoveNumber(std::uint32_t n) {
  if (!bits_.Test(NumberInPage(n))) return msg::Error;
  bits_.Clear(NumberInPage(n));
  if (count_ > 0) --count_;
  return msg::Done;
}

// The tag is not compared: only kind and page must match the set.
MessageCode CSelectionSet::Remove(std::uint32_t kind, std::uint32_t n) {
  if (kind != kind_ || PageOf(n) != page_) return msg::Error;
  return RemoveNumber(n);
}

// Stops at the first refused number and returns its code, keeping the removals already made;
// unlike AddRange it ends only when n equals last exactly.
MessageCode CSelectionSet::RemoveRange(std::uint32_t kind, std::uint32_t first,
                                       std::uint32_t last) {
  const bool up = first <= last;
  for (std::uint32_t n = first;; n = up ? n + 1 : n - 1) {
    const MessageCode rc = Remove(kind, n);
    if (rc != msg::Done) return rc;
    if (n == last) break;
  }
  return msg::Done;
}

std::uint32_t CSelectionSet::Step(std::uint32_t n, std::int32_t count) const {
  // Snaps number their variants with a decimal digit: 3.0 is 30, 3.1 is 31.
  // A whole snap steps to the next whole one.
  const bool forward = count >= 0;
  for (std::int32_t i = 0; i < (forward ? count : -count); ++i) {
    // Example for snaps: 30 forward 2 gives 40 then 50, 31 forward 1 gives 32, and 40 back 1 gives
    // 30. A step back never goes below 0.
    const std::uint32_t d = kind_ == kSnapKind && n % 10 == 0 ? 10 : 1;
    if (forward) n += d;
    else n = n >= d ? n - d : 0;
  }
  return n;
}

// Returns a place in the page, or kNone32 for an empty set.
std::uint32_t CSelectionSet::First() const {
  for (std::uint32_t n = 0; n < kPageSpan; ++n)
    if (bits_.Test(n)) return n;
  return kNone32;
}

// Scans from the top place down to place 1; kNone32 when none of those is set.
std::uint32_t CSelectionSet::Last() const {
  for (std::uint32_t n = kPageSpan - 1; n >= 1; --n)
    if (bits_.Test(n)) return n;
  return kNone32;
}

// n is a place in the page; kNone32 when n is at the last place or no later bit is set.
std::uint32_t CSelectionSet::Next(std::uint32_t n) const {
  if (n >= kPageSpan - 1) return kNone32;
  for (std::uint32_t m = n + 1; m < kPageSpan; ++m)
    if (bits_.Test(m)) return m;
  return kNone32;
}

// The step is 1 for snaps and 10 for other kinds; n must be below kPageSpan - 10 so that n + d
// stays inside the bits.
bool CSelectionSet::IsNextSelected(std::uint32_t n) const {
  const std::uint32_t d = kind_ == kSnapKind ? 1 : 10;
  return n < kPageSpan - 10 && bits_.Test(n + d);
}

// ------------------------------------------------------------ CPinnedObjectMatrix

CPinnedObjectMatrix::CPinnedObjectMatrix(::CObjectDirectory& directory, std::uint32_t kind,
                                         std::uint32_t rows, std::uint32_t columns)
    : directory_(directory), kind_(kind), rows_(rows), columns_(columns) {
  // The product is taken in 64 bits so rows x columns cannot wrap; zero cells or more than 0x10000
  // allocate nothing, and the trailing () starts every cell as null.
  const std::uint64_t n = static_cast<std::uint64_t>(rows) * columns;
  if (n != 0 && n <= 0x10000) cells_.reset(new (std::nothrow) std::uint8_t*[n]());
  // kNoKind marks a matrix with no cells; Good then refuses every cell, so pins and lookups all
  // fail.
  if (cells_ == nullptr) kind_ = kNoKind;
}

CPinnedObjectMatrix::~CPinnedObjectMatrix() { UnpinAll(); }

MessageCode CPinnedObjectMatrix::PinCell(std::uint32_t row, std::uint32_t column) {
  if (!Good(row, column)) return msg::Error;
  const ObjectHandle h = directory_.FindObject(kind_, 0, PagedNumber(row, column));
  if (h == kNoHandle) return msg::RecordNotFound;
  msg::CannotFail(UnpinCell(row, column));  // the cell was checked just above
  // A record the heap cannot pin leaves the cell empty; the directory keeps
  // the failure in its status bits.
  cells_[row * columns_ + column - 1] = directory_.PinRecord(h);
  return msg::Done;
}

void CPinnedObjectMatrix::PinAll() {
  // A number without an object has nothing to pin.
  for (std::uint32_t r = 0; r < rows_; ++r)
    for (std::uint32_t c = 1; c <= columns_; ++c) static_cast<void>(PinCell(r, c));
}

// Column 0 passes the bound check and returns Done without touching a cell; the cell is nulled
// after unpinning so a second unpin does nothing.
MessageCode CPinnedObjectMatrix::UnpinCell(std::uint32_t row, std::uint32_t column) {
  if (cells_ == nullptr || row >= rows_ || column > columns_) return msg::Error;
  if (column == 0) return msg::Done;
  std::uint8_t*& cell = cells_[row * columns_ + column - 1];
  if (cell != nullptr) directory_.UnpinRecord(cell);
  cell = nullptr;
  return msg::Done;
}

void CPinnedObjectMatrix::UnpinAll() {
  // Every cell walked here is in the matrix; a matrix without cells has
  // nothing to unpin.
  if (cells_ == nullptr) return;
  for (std::uint32_t r = 0; r < rows_; ++r)
    for (std::uint32_t c = 1; c <= columns_; ++c) msg::CannotFail(UnpinCell(r, c));
}

// Scans row by row and reports the first cell holding record; row and column keep their old values
// when 0 is returned.
std::uint32_t CPinnedObjectMatrix::Find(const std::uint8_t* record, std::uint32_t& row,
                                        std::uint32_t& column) const {
  if (record == nullptr || cells_ == nullptr) return 0;
  for (std::uint32_t r = 0; r < rows_; ++r)
    for (std::uint32_t c = 1; c <= columns_; ++c)
      if (cells_[r * columns_ + c - 1] == record) {
        row = r;
        column = c;
        return 1;
      }
  return 0;
}

}  // namespace kelvo
