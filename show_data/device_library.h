// Device types (the kinds of fixture in the rig) and the library of 24 of
// them. A device type is read from Device.csv, Parameter.csv and Steps.csv
// or from the rig's run-length coded binary form.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kelvo_types.h"
#include "show_data/parameters.h"

namespace kelvo {

class CCsvFile;
class RunLengthCodec;

struct ControlStep {
  std::uint8_t value = 0;
  std::uint16_t Time = 0;
  char Name[8] = {};
};

// The extra parameter every device type carries beside its parameters.
struct ControlParameter {
  static constexpr std::uint8_t kMaxSteps = 8;
  static constexpr std::uint32_t kStreamSize = 100;

  std::uint8_t Msb = 255;  // 255 or 254 = no address
  std::uint8_t Home = 0;
  std::uint8_t NofSteps = 0;
  ControlStep steps[kMaxSteps] = {};
};

class DeviceType {
 public:
  static constexpr std::uint32_t kFreeId = 65535;
  // The highest id a device type takes: its parameters' ids (DeviceId x 1024
  // + KelvoId) must stay whole numbers of the files.
  static constexpr std::uint32_t kLastId = 65534;
  static constexpr std::uint32_t kHeaderSize = 32;
  static constexpr std::uint32_t kMovingHead = 1;

  DeviceType() { Reset(); }
  ~DeviceType() { Free(); }
  DeviceType(const DeviceType&) = delete;
  DeviceType& operator=(const DeviceType&) = delete;

  std::uint32_t DeviceId = kFreeId;
  std::uint8_t AddressCount = 0;
  std::int8_t DimmerIndex = -1;
  std::uint8_t ExternalIndex = 255;
  char FullName[13] = {};
  char ShortName[3] = {};
  std::uint32_t flags = 0;
  std::uint16_t SpanPan = 65535;
  std::uint16_t SpanTilt = 65535;
  ControlParameter Control;

  std::uint8_t NofPars() const { return nof_pars_; }
  ParameterRecord& Parameter(std::uint32_t i) { return params_[i]; }
  const ParameterRecord& Parameter(std::uint32_t i) const { return params_[i]; }
  OffsetPair& Offsets(std::uint32_t i) { return offsets_[i]; }
  const OffsetPair& Offsets(std::uint32_t i) const { return offsets_[i]; }
  bool IsFree() const { return DeviceId == kFreeId; }
  // Index of the first parameter with the code, -1 when none.
  int FindParameter(std::uint16_t kelvo_id) const;

  void Free();
  void Reset();
  MessageCode ResizeParameters(std::uint32_t n);
  MessageCode CopyFrom(const DeviceType& other);
  void SwapWith(DeviceType& other);

  // 92 for a stream that ends early or holds counts beyond its tables.
  MessageCode Load(RunLengthCodec& stream);
  MessageCode Save(RunLengthCodec& stream) const;
  std::uint32_t StreamSize() const;

  MessageCode SaveCsv(CCsvFile& devices, CCsvFile& parameters, CCsvFile& steps) const;
  // 92 for rows that are missing, refused or belong to another record;
  // `why`, when given, then names the file, row and column.
  MessageCode LoadCsv(CCsvFile& devices, CCsvFile& parameters, CCsvFile& steps, std::string* why = nullptr);

  void SwapParameters(std::uint32_t i, std::uint32_t j);
  void SortParameters();

 private:
  MessageCode ReadControlCsv(CCsvFile& parameters, CCsvFile& steps, std::string* why);
  void ComputeAddressCount();
  void ComputeDimmerIndex();
  void LinkTwins();

  std::uint8_t nof_pars_ = 0;
  std::unique_ptr<ParameterRecord[]> params_;
  std::unique_ptr<OffsetPair[]> offsets_;
};

// The "Channel" device type that every rig has: a plain dimmer, id 5001.
MessageCode BuildChannelDevice(DeviceType& device);

class CDeviceLibrary {
 public:
  static constexpr std::uint32_t kSlots = 24;
  static constexpr std::uint8_t kFileMark = 0x30;

  CDeviceLibrary() = default;

  std::uint8_t mark = 0;
  std::uint8_t second_mark = 0;

  std::uint16_t Count() const { return count_; }
  // 92 for more device types than the library has slots.
  MessageCode SetCount(std::uint32_t n);
  DeviceType& Slot(std::uint32_t i) { return slots_[i]; }
  const DeviceType& Slot(std::uint32_t i) const { return slots_[i]; }
  // Slot holding the id, -1 when none.
  int FindDevice(std::uint32_t id) const;

  // The 8-byte head and all 24 slots; mark = the stream's patching flag.
  MessageCode Load(RunLengthCodec& stream, std::uint8_t patching_flag);
  MessageCode Save(RunLengthCodec& stream) const;
  std::uint32_t StreamSize() const;

  MessageCode AddFromStream(RunLengthCodec& stream, std::uint16_t& slot);
  // Frees the slot: the types after it stay where they are until Compact.
  MessageCode DeleteDevice(std::uint32_t id);
  // Moves the device types down into the free slots before them, so that
  // they fill slots 0 to count - 1 as the rig files and the serial copy hold
  // them. Gives the slot each slot's type went to (65535 for a free slot).
  std::array<std::uint16_t, kSlots> Compact();

  // Device.csv, Parameter.csv and Steps.csv in the folder. The caller holds
  // the CSV table. A failed save leaves the old files; a failed load leaves
  // the library as it was.
  MessageCode SaveFiles(const std::filesystem::path& folder) const;
  // `why`, when given, names the file, row and column of a refusal.
  MessageCode LoadFiles(const std::filesystem::path& folder, std::string* why = nullptr);

 private:
  std::uint16_t count_ = 0;
  DeviceType slots_[kSlots];
};

// A device name from a file or a received show becomes a folder name only
// when it cannot reach outside the devices folder: no separators, no "..",
// no control characters, not empty.
bool IsSafeDeviceFolderName(std::string_view name);
// devices / "<name>.dev", or nothing for an unsafe name.
std::optional<std::filesystem::path> DeviceFolder(const std::filesystem::path& devices,
                                                  std::string_view name);

}  // namespace kelvo
