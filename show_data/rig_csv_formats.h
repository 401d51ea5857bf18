// Format bytes of the rig files' record kinds (see the CSV engine): 0xFF
// until a load or save maps them. The show load and save reset them before
// each run, together with the column table.
#pragma once

#include <cstdint>

namespace kelvo {

struct RigCsvFormats {
  std::uint8_t device = 0xFF;
  std::uint8_t parameter = 0xFF;
  std::uint8_t steps = 0xFF;
  std::uint8_t config = 0xFF;
  std::uint8_t sets = 0xFF;
  std::uint8_t fixture = 0xFF;
  std::uint8_t fixture_addresses = 0xFF;
  std::uint8_t cells = 0xFF;
  std::uint8_t address = 0xFF;

  void Reset() { *this = RigCsvFormats{}; }
};

RigCsvFormats& RigFormats();

}  // namespace kelvo
