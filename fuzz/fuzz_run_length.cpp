// The run-length decoder over a stored stream, and the encoder over raw
// bytes, which must decode back to them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "show_data/run_length_codec.h"

using kelvo::RunLengthCodec;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 20) return 0;
  const auto n = static_cast<std::uint32_t>(size);
  RunLengthCodec stored;
  if (stored.Load(data, n) == msg::Done) {
    // Decode in uneven pieces, as the record loaders do, until it runs dry.
    std::uint8_t out[300];
    for (std::int32_t piece = 1; stored.Decode(out, piece) == msg::Done && piece < 1 << 20;)
      piece = piece * 3 % 299 + 1;
    stored.Rewind();
    static_cast<void>(stored.Decode(nullptr, 1000));  // skipping past the end fails; no crash is what counts
  }

  if (size == 0) return 0;  // nothing to encode; a read at the end of a stream fails
  RunLengthCodec fresh;
  if (fresh.Allocate(RunLengthCodec::EncodedSize(data, static_cast<std::int32_t>(n)) + 24) !=
      msg::Done)
    return 0;
  if (fresh.Encode(data, n) != msg::Done) kelvo::fuzz::Broken("encode into its own size");
  fresh.Rewind();
  std::vector<std::uint8_t> back(size);
  if (fresh.Decode(back.data(), static_cast<std::int32_t>(n)) != msg::Done ||
      (size != 0 && std::memcmp(back.data(), data, size) != 0))
    kelvo::fuzz::Broken("encoded bytes decode back");
  return 0;
}
