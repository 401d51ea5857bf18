// The nine rig files of a show folder (Config.csv, the device files, the
// fixture and cell files), one input holding them apart by NUL bytes. A rig
// the load accepts saves and loads back equal, and so does its serial copy.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/rig_check.h"
#include "show_data/rig_setup.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 20) return 0;
  const auto parts = fuzz::SplitParts(data, size, fuzz::kRigFileCount);
  const auto& in = fuzz::ScratchFolder("rig-files-in");
  for (std::size_t i = 0; i < fuzz::kRigFileCount; ++i)
    fuzz::WriteFile(in / fuzz::kRigFiles[i], parts[i]);
  CRigSetup rig;
  if (fuzz::LoadRigFolder(rig, in) != msg::Done) return 0;
  fuzz::ExpectRoundTrip(rig, fuzz::ScratchFolder("rig-files-out"));
  // What a show load then keeps: its serial copy, which the warm image holds.
  if (rig.RebuildSerialCopy() != msg::Done) return 0;
  fuzz::ExpectSerialRoundTrip(rig);
  return 0;
}
