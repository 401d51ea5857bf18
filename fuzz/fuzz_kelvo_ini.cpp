// The panel's fader file "Kelvo.ini" as it may be found: whatever it holds,
// the faders stay on their sliders, and what the panel writes back reads back
// the same.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "panel/fader_bank.h"

using namespace kelvo::panel;
using kelvo::fuzz::Broken;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 20) return 0;
  const auto file = kelvo::fuzz::ScratchFolder("kelvo-ini") / kFaderFileName;
  kelvo::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  FaderBank bank;
  const FaderFileResult read = bank.Load(file);
  DescribeFaderFileProblems(read);
  if ((size > kMaxFaderFileBytes) != !read.refused.empty())
    Broken("only a file past the size cap is refused");
  if (read.linesRead > kFaderCount) Broken("at most one line a fader is read");
  for (std::uint16_t v : bank.All())
    if (v > kFaderMax) Broken("positions stay on the slider");

  if (!bank.Save(file)) Broken("the fader file is written");
  FaderBank back;
  const FaderFileResult again = back.Load(file);
  if (!again.Clean() || again.linesRead != kFaderCount || back.All() != bank.All())
    Broken("the written fader file reads back the same");
  return 0;
}
