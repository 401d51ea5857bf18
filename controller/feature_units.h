// The features and composers built over a console context, found by their
// class. The composition root puts each one in once; a unit's `Of(core)`
// gets it back. The context names none of them: every class that is put in
// takes the next free slot the first time it is asked for, the same slot for
// every context of the program.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

class CFeatureUnits {
 public:
  static constexpr std::size_t kSlots = 32;

  template <class Unit>
  void Put(Unit& unit) {
    slots_[SlotOf<Unit>()] = &unit;
  }
  // The unit of that class; it must have been put in.
  template <class Unit>
  Unit& Get() const {
    return *static_cast<Unit*>(slots_[SlotOf<Unit>()]);
  }

 private:
  // The next slot for a class not seen before; throws once all are taken.
  static std::size_t NextSlot();
  template <class Unit>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }

  std::array<void*, kSlots> slots_{};
};
