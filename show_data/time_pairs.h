// Six {time, delay} pairs in hundredths of a second that looks, snaps and
// playbacks carry; pair 2 is the fade time. 0xFFFFFFFF = none.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"

namespace kelvo {

class CsvLine;
struct ShowHeader;

struct TimePair {
  std::uint32_t time = 0xFFFFFFFFu;
  std::uint32_t delay = 0xFFFFFFFFu;
  friend bool operator==(const TimePair&, const TimePair&) = default;
};

struct TimePairRecord {
  static constexpr std::uint32_t kPairs = 6;
  static constexpr std::uint32_t kBytes = 48;

  TimePair pairs[kPairs];

  // Pair 2's time = the kind's default time, every other half none.
  void SetDefaults(std::uint32_t kind, const ShowHeader& header);
  // "Time0".."Time5", "Delay0".."Delay5" after SetDefaults; a missing Time2
  // keeps the kind's default, any other missing column none.
  void ReadColumns(std::uint8_t format, const char* line, std::uint32_t kind,
                          const ShowHeader& header);
  void WriteColumns(std::uint8_t format, CsvLine& line) const;
  void Put(std::uint8_t* p) const;
  void Get(const std::uint8_t* p);
  friend bool operator==(const TimePairRecord&, const TimePairRecord&) = default;
};

}  // namespace kelvo
