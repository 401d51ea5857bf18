// Parameters of a device type and their steps: how wheels step a value,
// how a fader level maps to a value, and how an inverted parameter runs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/kelvo_types.h"
#include "show_data/parameter_codes.h"

namespace kelvo {

class CCsvFile;
class RunLengthCodec;
class DeviceType;

struct StepRecord {
  static constexpr std::uint32_t kDiscrete = 1;
  static constexpr std::uint32_t kStopUp = 2;
  static constexpr std::uint32_t kStopDown = 4;
  static constexpr std::uint32_t kNormalised = 0x80000000u;
  static constexpr std::uint32_t kStreamSize = 16;

  std::uint16_t MinValue = 0;
  std::uint16_t MaxValue = 0;
  std::uint32_t flags = 0;
  char Name[8] = {};

  bool Has(std::uint32_t f) const { return (flags & f) != 0; }
  std::uint16_t Middle() const { return static_cast<std::uint16_t>((MinValue + MaxValue) / 2); }
  // Where a step starts for the wheels: its middle when it is one position.
  std::uint16_t Start() const { return Has(kDiscrete) ? Middle() : MinValue; }
};

class StepList {
 public:
  static constexpr std::uint32_t kMaxSteps = 128;

  StepList() = default;
  ~StepList();
  StepList(const StepList&) = delete;
  StepList& operator=(const StepList&) = delete;
  // Takes a copy of other's steps; 100 when they cannot be had.
  MessageCode CopyFrom(const StepList& other);
  void SwapWith(StepList& other) {
    std::swap(count_, other.count_);
    std::swap(steps_, other.steps_);
  }

  std::uint8_t Count() const { return count_; }
  StepRecord& operator[](std::uint32_t i) { return steps_[i]; }
  const StepRecord& operator[](std::uint32_t i) const { return steps_[i]; }

  MessageCode SetDefault();  // one step 1..255; 92 when out of memory
  MessageCode Resize(std::uint32_t n);  // min(n, 128) zeroed steps; 100 on failure

  // count Steps.csv rows of the parameter; each row must carry the
  // parameter's ids, or the load fails (92) instead of shifting every later
  // row onto the wrong parameter. `why`, when given, names the row refused.
  MessageCode ReadCsv(CCsvFile& steps, std::uint32_t parameter_id, std::string* why = nullptr);
  MessageCode WriteCsv(CCsvFile& steps, std::uint32_t parameter_id) const;

  MessageCode Load(RunLengthCodec& stream);
  MessageCode Save(RunLengthCodec& stream) const;
  std::uint32_t StreamSize() const;

  void Normalise();
  MessageCode Invert(std::uint16_t first, std::uint16_t last);
  // Index of the step holding a value; -1 for an empty list.
  int StepOf(std::uint32_t value) const;
  std::uint16_t NextStepValue(std::uint16_t value, bool stop) const;
  std::uint16_t PreviousStepValue(std::uint16_t value, bool stop) const;
  std::uint16_t LowerStop(int index) const;
  std::uint16_t UpperStop(int index) const;

 private:
  void Free();

  std::uint8_t count_ = 0;
  StepRecord* steps_ = nullptr;
};

// DMX offsets of a parameter from its fixture's first address; 255 = none.
struct OffsetPair {
  std::uint8_t Msb = 255;
  std::uint8_t Lsb = 255;
};

struct ParameterRecord {
  static constexpr std::uint32_t kJmpOnFade = 1;
  static constexpr std::uint32_t kInvert = 2;
  static constexpr std::uint32_t kExcFromLib = 4;
  static constexpr std::uint32_t kTrack = 8;
  static constexpr std::uint32_t kLtp = 16;
  static constexpr std::uint32_t kResolution = 32;
  static constexpr std::uint32_t kCurrentFormat = 0x80000000u;
  static constexpr std::uint32_t kRecordSize = 24;

  std::uint16_t KelvoId = kNoParameter;
  std::uint32_t Type = 9999;
  std::uint32_t Bank = 9999;
  std::uint16_t Home = 0;
  std::uint16_t RestValue = 0;
  std::uint32_t flags = 0;
  std::uint8_t twin = 255;
  StepList Steps;

  bool Has(std::uint32_t f) const { return (flags & f) != 0; }
  void Reset();
  MessageCode CopyFrom(const ParameterRecord& other);
  MessageCode SetDefaultDimmer();

  MessageCode Load(RunLengthCodec& stream);
  MessageCode Save(RunLengthCodec& stream) const;
  std::uint32_t StreamSize() const;

  // One Parameter.csv row and its Steps.csv rows. `external` is set when the
  // row marks the device's external parameter. `why`, when given, names the
  // row refused.
  MessageCode ReadCsv(CCsvFile& parameters, CCsvFile& steps, OffsetPair& offsets,
                      const char* device_sw_version, bool& external, std::string* why = nullptr);
  MessageCode WriteCsv(CCsvFile& parameters, CCsvFile& steps, std::uint32_t device_id,
                       OffsetPair offsets, bool external) const;

  // A wheel moving the value from base by delta: 1 held at an upper stop,
  // 2 held at a lower stop, else 0.
  std::uint8_t MoveWithinSteps(std::uint16_t base, std::int32_t delta,
                               std::uint16_t& value) const;
  std::uint16_t LevelToValue(std::uint8_t level) const;

 private:
  void SetRestValue();
};

// The parameter codes of the selected fixtures' device types, in bank order.
class CParameterBankList {
 public:
  static constexpr std::uint32_t kMaxEntries = 200;

  CParameterBankList() { Clear(); }
  void Clear();
  std::uint32_t Count() const;
  std::uint16_t IdAt(std::uint32_t i) const { return i < kMaxEntries ? ids_[i] : kNoParameter; }
  bool Contains(std::uint16_t code) const;
  void Append(std::uint16_t code, std::uint32_t bank);
  void AddDevice(const DeviceType& device, std::uint32_t index);
  void SortByBank();

 private:
  std::uint32_t merged_ = 0;
  std::uint8_t present_[64] = {};
  std::uint16_t ids_[kMaxEntries];
  std::uint32_t banks_[kMaxEntries];
};

}  // namespace kelvo
