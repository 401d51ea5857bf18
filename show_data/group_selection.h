// Selections for the patch editor's working copy: places in the three
// fixture sets, selectable whether or not a fixture stands there yet, and
// DMX addresses for the DMX patch screens.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/kelvo_types.h"
#include "show_data/fixture_selection.h"
#include "show_data/view_updates.h"

namespace kelvo {

class CGroupBitSelection : public CPatchSelection {
 public:
  explicit CGroupBitSelection(CRigSetup& rig);

  void Clear();
  // 98 for a set of 3 or more, 140 for a place beyond the set.
  MessageCode SelectInSet(std::uint32_t set, std::uint32_t i) override;
  MessageCode SelectRange(std::uint32_t set, std::uint32_t from, std::uint32_t to) override;
  MessageCode Select(std::uint32_t fixture) override;
  MessageCode DeselectRange(std::uint32_t set, std::uint32_t from, std::uint32_t to) override;
  MessageCode DeselectInSet(std::uint32_t set, std::uint32_t i) override;
  MessageCode Deselect(std::uint32_t fixture) override;
  std::uint32_t IsSelectedInSet(std::uint32_t set, std::uint32_t i) const override;

  std::uint8_t LastUsedSet() const { return last_set_; }

 private:
  template <typename F>
  MessageCode Removing(F&& f) {
    const std::uint8_t was = remove_mode_;
    remove_mode_ = 1;
    const MessageCode rc = f();
    remove_mode_ = was;
    return rc;
  }

  std::bitset<512> places_[3];
  std::uint8_t last_set_ = 255;
};

class CChannelSelection {
 public:
  CChannelSelection() { Clear(); }

  // Where a change of the selection is reported.
  ViewUpdateSink ViewUpdates;

  void Clear();
  // 114 for an address beyond the map.
  MessageCode Apply(std::uint32_t address);
  MessageCode Remove(std::uint32_t address);

  bool IsSelected(std::uint32_t address) const { return address < 2048 && bits_.test(address); }
  std::uint32_t Count() const { return count_; }
  std::uint16_t LastAdded() const { return last_added_; }
  std::uint16_t Lowest() const { return lowest_; }
  std::uint16_t Highest() const { return highest_; }
  bool RemoveMode() const { return remove_mode_ != 0; }
  void SetRemoveMode(bool on) { remove_mode_ = on ? 1 : 0; }

 private:
  std::uint8_t remove_mode_ = 0;
  std::uint32_t count_ = 0;
  std::uint16_t last_added_ = 0;
  std::uint16_t lowest_ = 2048;
  std::uint16_t highest_ = 0;
  std::bitset<2048> bits_;
};

}  // namespace kelvo
