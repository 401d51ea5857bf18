/*
 * Holds the patch editor's selections. CGroupBitSelection marks places in the three fixture sets
 * with one bitset per set, and also appends or unlinks the fixture standing there in the inherited
 * order list. CChannelSelection marks DMX addresses in one 2048-bit set and tracks the lowest and
 * highest marked address. Both add or remove according to remove_mode_; the Deselect calls and
 * Remove switch that mode on for a single call and then restore it.
 */
#include "show_data/group_selection.h"

#include "show_data/rig_setup.h"
#include "show_data/view_updates.h"

namespace kelvo {

namespace {
constexpr std::uint32_t kSelectionViews = 0x200;
}  // namespace

// ------------------------------------------------------------ CGroupBitSelection

CGroupBitSelection::CGroupBitSelection(CRigSetup& rig) : CPatchSelection(rig) {
  order_.Resize(rig.FixtureCapacity());
  Clear();
}

void CGroupBitSelection::Clear() {
  for (auto& p : places_) p.reset();
  last_set_ = 255;
  ResetOrder();
}

MessageCode CGroupBitSelection::SelectInSet(std::uint32_t set, std::uint32_t i) {
  // The view update is reported before the checks, so a refused call still reports it.
  rig_.ReportViewUpdates(kSelectionViews);
  if (set >= CFixtureTable::kSets) return msg::IllegalSet;
  if (i >= CFixtureTable::kSetCapacity[set]) return msg::FixtureNumberTooHigh;
  const std::uint16_t f = rig_.FixtureAt(set, i);
  if (!remove_mode_) {
    if (!places_[set].test(i)) {
      ++count_;
      places_[set].set(i);
      // A place with no fixture yet is still marked and counted, but adds nothing to the order
      // list.
      if (f != kNoFixture) order_.Append(f);
    }
  } else if (places_[set].test(i)) {
    if (count_ > 0) --count_;
    places_[set].reset(i);
    if (f != kNoFixture) order_.Unlink(f);
  }
  last_set_ = static_cast<std::uint8_t>(set);
  return msg::Done;
}

MessageCode CGroupBitSelection::SelectRange(std::uint32_t set, std::uint32_t from,
                                            std::uint32_t to) {
  if (set >= CFixtureTable::kSets) return msg::IllegalSet;
  const std::uint32_t capacity = CFixtureTable::kSetCapacity[set];
  if (from >= capacity || to >= capacity) return msg::FixtureNumberTooHigh;
  // The range is walked in either direction and includes both ends: 5 to 3 visits 5, 4, 3, with
  // the unsigned i wrapping to i - 1 when -1 is added.
  const int step = from <= to ? 1 : -1;
  for (std::uint32_t i = from;; i += step) {
    if (const MessageCode r = SelectInSet(set, i); msg::IsFailure(r)) return r;
    if (i == to) break;
  }
  return msg::Done;
}

MessageCode CGroupBitSelection::Select(std::uint32_t fixture) {
  const FixtureRecord* r = rig_.Fixture(fixture);
  // Only a fixture placed in a set can be selected this way, and what gets marked is its place.
  if (r == nullptr || r->Set == 255 || r->OfstInSet == 65535) return msg::IllegalFixture;
  return SelectInSet(r->Set, r->OfstInSet);
}

MessageCode CGroupBitSelection::DeselectRange(std::uint32_t set, std::uint32_t from,
                                              std::uint32_t to) {
  return Removing([&] { return SelectRange(set, from, to); });
}

MessageCode CGroupBitSelection::DeselectInSet(std::uint32_t set, std::uint32_t i) {
  return Removing([&] { return SelectInSet(set, i); });
}

MessageCode CGroupBitSelection::Deselect(std::uint32_t fixture) {
  return Removing([&] { return Select(fixture); });
}

std::uint32_t CGroupBitSelection::IsSelectedInSet(std::uint32_t set, std::uint32_t i) const {
  if (set >= CFixtureTable::kSets || i >= CFixtureTable::kSetCapacity[set]) return 0;
  return places_[set].test(i) ? 1 : 0;
}

// ------------------------------------------------------------ CChannelSelection

void CChannelSelection::Clear() {
  bits_.reset();
  count_ = 0;
  last_added_ = 0;
  highest_ = 0;
  // lowest_ starts at 2048 and highest_ at 0, so the first address added replaces both.
  lowest_ = 2048;
  remove_mode_ = 0;
}

MessageCode CChannelSelection::Apply(std::uint32_t address) {
  if (address >= 2048) return msg::IllegalAddress;
  const auto a = static_cast<std::uint16_t>(address);
  if (!remove_mode_) {
    if (!bits_.test(a)) {
      ++count_;
      bits_.set(a);
      last_added_ = a;
      // 65535 marks a bound left empty by removals, and the extra test lets the next add replace
      // it. For example, after the last address is removed, adding 7 makes 7 the highest even
      // though 7 < 65535.
      if (a < lowest_ || lowest_ == 65535) lowest_ = a;
      if (a > highest_ || highest_ == 65535) highest_ = a;
    }
  } else if (bits_.test(a)) {
    if (count_ > 0) --count_;
    bits_.reset(a);
    // Removing the highest address scans down for the next marked one. With {10, 20} selected,
    // removing 20 finds 10; removing 10 then finds nothing either way, and both bounds become
    // 65535.
    if (a == highest_) {
      highest_ = 65535;
      for (std::uint32_t b = a; b-- > 0;)
        if (bits_.test(b)) {
          highest_ = static_cast<std::uint16_t>(b);
          break;
        }
    }
    if (a == lowest_) {
      lowest_ = 65535;
      for (std::uint32_t b = a + 1; b < 2048; ++b)
        if (bits_.test(b)) {
          lowest_ = static_cast<std::uint16_t>(b);
          break;
        }
    }
  }
  // Reported for every address within the map, whether or not the selection changed.
  if (ViewUpdates) ViewUpdates(kSelectionViews);
  return msg::Done;
}

MessageCode CChannelSelection::Remove(std::uint32_t address) {
  const std::uint8_t was = remove_mode_;
  remove_mode_ = 1;
  const MessageCode rc = Apply(address);
  remove_mode_ = was;
  return rc;
}

}  // namespace kelvo
