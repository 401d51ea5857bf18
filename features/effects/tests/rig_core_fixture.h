// A console core over a rig the test builds first (Build), with the cells
// of its fixtures at hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "controller/console_core.h"
#include "controller/tests/core_test_rig.h"
#include "engine/engine_rig_tables.h"
#include "features/programmer/programmer.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

class RigCore : public ::testing::Test {
 protected:
  RigCore() { show_header.SetDefaults(); }
  ~RigCore() override {
    core.reset();
  }
  void Build() {
    core = std::make_unique<CConsoleCore>(CommitRigForCore(rig_, tables_, dir_));
  }
  std::uint16_t Cell(std::uint16_t fixture, std::uint32_t p) {
    return static_cast<std::uint16_t>(rig_.Fixture(fixture)->StartCell + p);
  }
  std::uint16_t Value(std::uint16_t fixture, std::uint32_t p) { return CProgrammer::Of(*core).BankA()[Cell(fixture, p)].value; }
  kelvo::CellEffect& Effect(std::uint16_t fixture, std::uint32_t p) {
    return CProgrammer::Of(*core).BankA()[Cell(fixture, p)].effect;
  }

  ShowMemory show_;
  CObjectDirectory& dir_ = show_.dir;
  kelvo::CRigSetup live_;
  kelvo::CRigSetup rig_{live_, true};
  kelvo::CEngineRigTables tables_;
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};
