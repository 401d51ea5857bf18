// The fixture of the editor keys' and the park screens' tests: a console
// core over channels 1..6 and four movers, driven by keys, with the output
// frame as the stage sees it.
#pragma once

#include <algorithm>
#include <array>

#include "controller/tests/core_test_rig.h"
#include "show_data/cells.h"
#include "show_data/tests/rig_test_util.h"
#include "tables/screen_records.h"

// Channels 1..6 on addresses 1..6 and spots 1..4: movers (X 16-bit, Y,
// dimmer) from address 101 on, four addresses apart.
class EditorKeys : public CoreOnRig {
 public:
  EditorKeys() {
    for (std::uint32_t k = 0; k < 6; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    const std::uint16_t mover = AddFocusMover();
    for (std::uint32_t k = 0; k < 4; ++k) kelvo::test::Place(rig_, 1, k, mover, 100 + 4 * k);
    for (auto& m : map_) m.flags = 0xFF | kelvo::dmx_flag::Dimmer | kelvo::dmx_flag::GrandMaster;
    stage_.SetDmxMap(map_.data());
    Start({.show = false, .stage = true});
  }

  // The mover with X and Y in the Focus bank, so the parameter list holds them.
  std::uint16_t AddFocusMover() {
    kelvo::DeviceType d;
    kelvo::test::MakeMover(d);
    d.Parameter(1).Bank = 0;
    d.Parameter(2).Bank = 0;
    auto stream = kelvo::test::DeviceStream(d);
    std::uint16_t slot = 65535;
    EXPECT_EQ(rig_.AddDeviceFromStream(*stream, slot), msg::Done);
    return slot;
  }

  MessageCode Key(std::uint8_t code, std::uint32_t argument, std::int32_t value = 0) {
    return Send({code, argument, value, event_flags::kKeyEvent});
  }
  void Select(std::uint32_t set, std::initializer_list<std::uint32_t> numbers) {
    EXPECT_EQ(Key(kFnSelectionKind, set), msg::Done);
    for (std::uint32_t n : numbers) EXPECT_EQ(Key(kFnUKey, n), msg::Done);
  }
  std::uint16_t Fixture(std::uint32_t set, std::uint32_t number) { return rig_.FixtureAt(set, number - 1); }
  // A fixture's parameter value in one of the programmer's banks (the
  // tests hand the active bank).
  std::uint16_t ValueIn(const kelvo::ParamValueArray& bank, std::uint32_t set, std::uint32_t number,
                        std::uint16_t code) {
    std::uint16_t out = 0;
    core->Services.RigCells.ForEachCellOfFixture(Fixture(set, number), [&](std::uint16_t c) {
      if (core->Services.RigCells.CellParameterId(c) == code) out = bank[c].value;
    });
    return out;
  }
  void ParameterWheels() {
    for (std::uint32_t w = 0; w < 5; ++w) core->Screen.WheelSlots[w].Function = kWheelParameter;
  }
  // One output pass: every address at the playbacks' 200, then the park
  // and test-level step.
  std::uint8_t Frame(std::uint32_t address) {
    std::ranges::fill(stage_.Output().Levels(), std::uint8_t{200});
    stage_.ApplyMasterAndCurves(255, park_mask_);
    stage_.ApplyPark(park_mask_, 0);
    return stage_.Output()[address];
  }

  std::array<kelvo::DmxMapEntry, 2048> map_{};
};
