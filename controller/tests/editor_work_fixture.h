// The fixture of the programmer operations' tests: channels 1..5 and three
// movers on a console core over a show memory, with the output stage.
#pragma once

#include <initializer_list>

#include "controller/tests/core_test_rig.h"
#include "show_data/tests/rig_test_util.h"

// Channels 1..5 (fixtures and cells 0..4) and three movers in set 1 (Dimmer,
// X and Y cells each), over a show memory.
class EditorWork : public CoreOnRig {
 protected:
  EditorWork() {
    for (std::uint32_t k = 0; k < 5; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    const std::uint16_t mover = kelvo::test::AddMover(rig_);
    for (std::uint32_t k = 0; k < 3; ++k) kelvo::test::Place(rig_, 1, k, mover, 100 + 10 * k);
    Start({.queue = true, .wake = true, .libraries = true, .stage = true, .sized_stage = true});
  }
  void Select(std::initializer_list<std::uint16_t> fixtures) {
    kelvo::CFixtureCellSelection* selection = core->Features().WorkingSelection();
    selection->Clear(false);
    for (const std::uint16_t f : fixtures) EXPECT_EQ(selection->Select(f), msg::Done);
  }
  std::uint16_t Mover(std::uint32_t k) const { return rig_.FixtureAt(1, k); }
  std::uint16_t MoverCell(std::uint32_t k, std::uint32_t p) const { return Cell(Mover(k), p); }
};
