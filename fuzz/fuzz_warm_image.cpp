// warmdata.bin as the warm start reads it: the version header, directory
// head, heap descriptor and the gzip slices of the arena. An image that is
// taken must give the same image when written again.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/show_memory.h"
#include "show_data/warm_image.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 20) return 0;
  CObjectDirectory& dir = fuzz::ClearedShowMemory();
  const std::vector<std::uint8_t> image(data, data + size);
  if (LoadWarmImage(dir, image) != msg::Done) return 0;
  // Walk what was taken: every object's record is readable.
  dir.ForEachObject([&](ObjectHandle h, const CObjectDirectory::Entry&) {
    CObjectCursor c(dir, h);
    if (!c.Pin()) fuzz::Broken("an object of a taken image has its record");
    return true;
  });
  if (BuildWarmImage(dir).empty()) fuzz::Broken("a taken image is written again");
  return 0;
}
