// A chase: what its up to 48 steps share (fade and loop settings, the set of
// steps that exist, the blackout step) in a NamedRecord, and the fade and
// loop settings that every playback state and snap entry also begins with.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"
#include "show_data/containers.h"
#include "show_data/named_record.h"

namespace kelvo {

class CCsvFile;
class CsvLine;
struct ShowHeader;

struct FadeSettings {
  std::uint32_t FadeTime = 0xFFFFFFFFu;  // 1/100 s
  std::uint8_t SoftLevel = 0;            // percent of a step spent fading
  std::uint16_t RateAmp = 100;           // rate position, 100 neutral

  MessageCode ReadCsv(std::uint8_t format, const char* line);
  MessageCode WriteCsv(std::uint8_t format, CsvLine& line) const;
  // Bit 0x1 FadeTime, 0x2 SoftLevel, 0x4 RateAmp.
  void CopyMasked(const FadeSettings& src, std::uint32_t mask);
  friend bool operator==(const FadeSettings&, const FadeSettings&) = default;
};

namespace loop_flag {
constexpr std::uint32_t Direction = 1;  // backwards
constexpr std::uint32_t Rewind = 2;
constexpr std::uint32_t Manual = 4;
constexpr std::uint32_t Loop = 8;
constexpr std::uint32_t S2L = 16;
}  // namespace loop_flag

struct LoopSettings {
  std::uint16_t Loops = 0;  // 0 = endless
  std::uint8_t Pattern = 1;
  std::uint32_t flags = loop_flag::Rewind;

  // A flag column that the file lacks reads as clear.
  MessageCode ReadCsv(std::uint8_t format, const char* line);
  MessageCode WriteCsv(std::uint8_t format, CsvLine& line) const;
  // Flag bits the mask's low bits select; Loops with 0x10000, Pattern with 0x20000.
  void CopyMasked(const LoopSettings& src, std::uint32_t mask);
  friend bool operator==(const LoopSettings&, const LoopSettings&) = default;
};

// Record layout after the NamedRecord head (little-endian): 24 u32 FadeTime,
// 28 u8 SoftLevel, 30 u16 RateAmp, 32 u8 First, 33 u8 Last, 34 u8 NofSteps,
// 35 u8 BOStep, 36 u16 Loops, 38 u8 Pattern, 40 u32 flags, 44 seven step
// bytes; 52 bytes fixed, the name behind.
class ChaseRecord {
 public:
  static constexpr std::uint32_t kFixedSize = 52;
  static constexpr std::uint8_t kNoStep = 0xFF;

  ChaseRecord(std::uint8_t* record, std::uint32_t capacity) : rec_(record, capacity) {}

  // A new chase with the show header's chase time and pattern. 92 when the
  // fixed part does not fit.
  MessageCode Init(const ShowHeader& header);

  NamedRecord& Named() { return rec_; }
  FadeSettings Fade() const;
  void SetFade(const FadeSettings& f);
  LoopSettings Loop() const;
  void SetLoop(const LoopSettings& l);
  std::uint8_t First() const;
  std::uint8_t Last() const;
  std::uint8_t NofSteps() const;
  std::uint8_t BOStep() const;
  void SetBOStep(std::uint8_t step);
  bool HasStep(std::uint8_t s) const;
  // The step bytes, First, Last, NofSteps and the Loop flag as a step set.
  ChaseStepSet Steps() const;

  // s outside 1..48: 92. First, Last, NofSteps and the Loop flag follow.
  MessageCode AddStep(std::uint8_t s);
  MessageCode RemoveStep(std::uint8_t s);

  // One Chasers.csv row. First, Last, NofSteps and the Loop flag are
  // recomputed from the step bytes, whatever the row claims.
  MessageCode ReadCsv(std::uint8_t format, const char* line, std::uint32_t& number);
  // Registers the format and writes the header on the first row of a save.
  MessageCode WriteCsv(CCsvFile& file, std::uint8_t& format, std::uint32_t number) const;

 private:
  void PutSteps(const ChaseStepSet& set);

  NamedRecord rec_;
};

}  // namespace kelvo
