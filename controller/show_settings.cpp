/*
 * Puts the show header back to its defaults while carrying the machine bits of SystemFlags and the
 * four VC port numbers through SetDefaults unchanged.
 */
#include "controller/show_settings.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "show_data/show_header.h"

void ResetShowSettings(kelvo::ShowHeader& header) {
  const std::uint32_t machine = header.SystemFlags.load() & kelvo::SystemFlag::kMachineBits;
  std::uint16_t ports[4];
  std::copy(std::begin(header.VC), std::end(header.VC), ports);
  header.SetDefaults();
  header.SystemFlags = (header.SystemFlags.load() & ~kelvo::SystemFlag::kMachineBits) | machine;
  std::copy(std::begin(ports), std::end(ports), header.VC);
}
