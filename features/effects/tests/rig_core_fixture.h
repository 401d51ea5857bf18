// A console core over a rig the test builds first (Build), with the cells
// of its fixtures at hand.
#pragma once

#include "controller/tests/core_test_rig.h"
#include "features/programmer/programmer.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"

class RigCore : public CoreOnRig {
 protected:
  void Build() { Start({}); }
  std::uint16_t Value(std::uint16_t fixture, std::uint32_t p) { return CProgrammer::Of(*core).BankA()[Cell(fixture, p)].value; }
  kelvo::CellEffect& Effect(std::uint16_t fixture, std::uint32_t p) {
    return CProgrammer::Of(*core).BankA()[Cell(fixture, p)].effect;
  }
};
