// The small rigs the fuzz targets and their seeds share, so that a seed
// written against a rig is read against the same one.
#pragma once

#include <cstdint>
#include <vector>

#include "show_data/lpr_record.h"

namespace kelvo::fuzz {

// Eight fixtures of six cells in sets 0 and 1, two device types (the
// second with 16-bit parameters): what a look is packed against.
struct LookRig {
  LookRig() {
    devices = {{1, 6, 0}, {2, 6, 0b000110}};
    for (std::uint16_t f = 0; f < 8; ++f) {
      fixtures.push_back({f < 4 ? 1u : 2u, static_cast<std::uint16_t>(6 * f), 6,
                          static_cast<std::uint8_t>(f < 4 ? 0 : 1)});
      for (std::uint16_t p = 0; p < 6; ++p) {
        LprCellInfo c;
        c.type = p % 3;
        c.code = static_cast<std::uint16_t>(p == 0 ? 5 : p);
        c.fixture = f;
        c.wide = f >= 4 && (p == 1 || p == 2);
        c.exc_from_lib = p == 5;
        cells.push_back(c);
      }
    }
  }
  LprRigView View() const { return {cells, fixtures, devices}; }

  std::vector<LprCellInfo> cells;
  std::vector<LprFixtureInfo> fixtures;
  std::vector<LprDeviceInfo> devices;
};

}  // namespace kelvo::fuzz
