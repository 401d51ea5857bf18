// The rig's serialised copy (the run-length stream stored as the show's rig
// object): a copy the load accepts must also save as rig files and load back
// equal, so whatever the file load refuses, the copy refuses too.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/rig_check.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  // The first byte picks the live setup or the patch editor's working copy.
  const bool patching = (data[0] & 1) != 0;
  RunLengthCodec stream;
  if (stream.Load(data + 1, static_cast<std::uint32_t>(size - 1)) != msg::Done) return 0;
  CRigSetup rig;
  if (rig.LoadFromSerialCopy(stream, patching) != msg::Done) return 0;
  if (!patching) fuzz::ExpectRoundTrip(rig, fuzz::ScratchFolder("rig-serial"));
  return 0;
}
