// The rig's fixtures: instances of device types placed in the three fixture
// sets (0 channels, 1 spots, 2 extras) and patched to DMX addresses, with a
// main address block and an extern block for the device's external
// parameter. Read and written as Sets.csv, Fixture.csv and FixtAdd.csv and
// as part of the rig's binary form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/dmx_address.h"

namespace kelvo {

class CCsvFile;
class CDeviceLibrary;
class DeviceType;
class LoadRefusal;
class RunLengthCodec;

constexpr std::uint32_t kDmxAddresses = 2048;

enum AddressPart : std::uint8_t { kMainPart = 0, kExternPart = 1 };

struct FixtureRecord {
  static constexpr std::uint32_t kRecordSize = 28;
  static constexpr std::uint32_t kPanInverted = 1;
  static constexpr std::uint32_t kTiltInverted = 2;
  static constexpr std::uint32_t kPanTiltExchanged = 4;

  const DeviceType* device = nullptr;  // null = free record
  std::uint16_t DeviceIndex = 65535;
  std::uint32_t MirrorPatch = 0;
  std::uint16_t StartCell = 65535;
  std::uint8_t Set = 255;
  std::uint16_t OfstInSet = 65535;
  std::vector<std::uint16_t> addresses[2];  // main, extern; kNoAddress = none
  std::uint16_t FlipMemory = 65535;

  bool IsFree() const { return device == nullptr; }
  std::uint16_t AddressCount(AddressPart part) const {
    return static_cast<std::uint16_t>(addresses[part].size());
  }
  std::uint16_t Address(AddressPart part, std::uint32_t k) const {
    return k < addresses[part].size() ? addresses[part][k] : kNoAddress;
  }

  void Reset();
  void SetAddressCount(AddressPart part, std::uint32_t n);
  MessageCode SetAddress(AddressPart part, std::uint32_t k, std::uint16_t address);
  MessageCode ClearAddresses();
  bool HasAddress(AddressPart part, std::uint16_t address) const;
  // 114 for an address beyond the map.
  MessageCode AddAddress(AddressPart part, std::uint16_t address);
  MessageCode RemoveAddressContaining(std::uint16_t address);

  // Fixture.csv row and its FixtAdd.csv rows; the rows must carry this
  // record's index, or the load fails (92).
  MessageCode ReadCsv(CCsvFile& fixtures, CCsvFile& addresses_file, const CDeviceLibrary& library,
                      std::uint32_t index);
  MessageCode WriteCsv(CCsvFile& fixtures, CCsvFile& addresses_file, std::uint32_t index) const;

  MessageCode Load(RunLengthCodec& stream, const CDeviceLibrary& library);
  MessageCode Save(RunLengthCodec& stream) const;
  std::uint32_t StreamSize() const;

  // The same spot position with pan turned half a circle and tilt mirrored.
  // 131 when the device's spans (or its pan range) make that impossible.
  MessageCode FlipPanTilt(std::uint16_t& pan, std::uint16_t& tilt);
};

struct FixtureSet {
  std::uint16_t capacity = 0;
  std::uint16_t used = 0;
  std::uint16_t NofActiveEntry = 0;
  std::vector<std::uint16_t> slots;  // fixture index, 0xFFFF = empty

  void Resize(std::uint32_t n);
  MessageCode Clear(std::uint32_t offset);
  MessageCode Set(std::uint32_t offset, std::uint16_t fixture);
  std::uint16_t At(std::uint32_t offset) const {
    return offset < slots.size() ? slots[offset] : 0xFFFF;
  }

  MessageCode Load(RunLengthCodec& stream, std::uint32_t capacity);
  MessageCode Save(RunLengthCodec& stream) const;
  std::uint32_t StreamSize() const;
};

class CFixtureTable {
 public:
  static constexpr std::uint32_t kSets = 3;
  static constexpr std::uint16_t kPatchRecords = 788;
  static constexpr std::uint16_t kSetCapacity[kSets] = {512, 252, 24};

  CFixtureTable() = default;

  std::uint16_t Count() const { return count_; }
  std::uint16_t Capacity() const { return static_cast<std::uint16_t>(records_.size()); }
  std::uint8_t SetCount() const { return set_count_; }
  FixtureRecord& Record(std::uint32_t i) { return records_[i]; }
  const FixtureRecord& Record(std::uint32_t i) const { return records_[i]; }
  FixtureSet& SetAt(std::uint32_t s) { return sets_[s]; }
  const FixtureSet& SetAt(std::uint32_t s) const { return sets_[s]; }
  // The fixture in a set slot; 0xFFFF when none.
  std::uint16_t FixtureAt(std::uint32_t set, std::uint32_t offset) const;

  // A table that allows patching: 788 records and sets of full size.
  void MakePatchable();
  // From Config.csv before LoadFiles; 92 beyond 788 fixtures or 3 sets.
  MessageCode SetCounts(std::uint32_t fixtures, std::uint32_t sets);

  MessageCode Load(RunLengthCodec& stream, const CDeviceLibrary& library, bool patching);
  MessageCode Save(RunLengthCodec& stream) const;
  std::uint32_t StreamSize() const;

  MessageCode AddFixture(std::uint32_t set, std::uint32_t offset, std::uint16_t device_index,
                         const DeviceType* device);
  void RemoveFixtureAt(std::uint32_t set, std::uint32_t offset);
  MessageCode SetDevice(std::uint32_t fixture, std::uint16_t device_index, const DeviceType* device);
  MessageCode AddAddress(std::uint32_t fixture, AddressPart part, std::uint16_t address);
  MessageCode ClearAddresses(std::uint32_t fixture);
  MessageCode RemoveAddressContaining(std::uint32_t fixture, std::uint16_t address);
  // Reached by no key: no command of the patch asks for it.
  bool RemoveFixturesOfDevice(std::uint16_t device_index);
  MessageCode SetOrientation(std::uint32_t fixture, std::uint32_t bits, bool replace);
  MessageCode Compact();
  MessageCode FlipPanTilt(std::uint32_t fixture, std::uint16_t& pan, std::uint16_t& tilt);

  // Fixture.csv, FixtAdd.csv and Sets.csv in the folder. A failed load
  // leaves the table as it was and names the file and row in `refusal`
  // when given.
  MessageCode SaveFiles(const std::filesystem::path& folder) const;
  MessageCode LoadFiles(const std::filesystem::path& folder, const CDeviceLibrary& library,
                        LoadRefusal* refusal = nullptr);

 private:
  bool Valid(std::uint32_t fixture) const {
    return fixture < records_.size() && !records_[fixture].IsFree();
  }

  std::uint16_t count_ = 0;
  std::uint8_t fixed_capacity_ = 0;
  std::uint8_t set_count_ = kSets;
  FixtureSet sets_[kSets];
  std::vector<FixtureRecord> records_;
};

}  // namespace kelvo
