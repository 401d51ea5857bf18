// The fixture of the main panel keys' and the fixture selection keys'
// tests: channels 1..6, spot 1 and extra 1 (built-in dimmers) and a console
// core on them, driven by keys.
#pragma once

#include <vector>

#include "controller/tests/core_test_rig.h"
#include "show_data/tests/rig_test_util.h"

// Channels 1..6, spot 1 and extra 1 (built-in dimmers) and a console core on them.
class PanelKeys : public CoreOnRig {
 public:
  PanelKeys() {
    for (std::uint32_t k = 0; k < 6; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    kelvo::test::Place(rig_, 1, 0, 0, 10);
    kelvo::test::Place(rig_, 2, 0, 0, 20);
    Start({.show = false});
  }

  // A key pressed or, with `press` false, released.
  MessageCode Key(std::uint8_t code, std::uint32_t argument, bool press = true) {
    return Send({code, argument, 0, press ? event_flags::kKeyEvent : 0u});
  }
  // The selected channels (numbers from 1) in selection order.
  std::vector<std::uint32_t> Selected() {
    std::vector<std::uint32_t> out;
    for (std::uint16_t f : core->Features().WorkingSelection()->Order().Ids()) out.push_back(Number(f));
    return out;
  }
  // Channels count from 1, spots from 101, extras from 201.
  std::uint32_t Number(std::uint16_t f) {
    const kelvo::FixtureRecord* r = rig_.Fixture(f);
    return r == nullptr ? 0 : r->OfstInSet + 1u + 100u * r->Set;
  }
};
